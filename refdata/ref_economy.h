#pragma once
// Rows of the economy tables: floors, product speeds, number units, worlds and
// factory maps. Field names follow the column names; where a field is named
// after its own enumeration type, the type is written qualified.
#include <cstdint>
#include <string>

#include "refdata/ref_enums.h"
#include "refdata/ref_table.h"

namespace game {

// Floors; factories are the distinct Factory ids, in order of first row.
class RefFloor : public RefTable<RefFloor> {
 public:
  int32_t FloorID = 0;
  int32_t Factory = 0;
  int32_t GrindRate = 0;
  float UnlockTime = 0;  // written as a whole number
  game::FactoryType FactoryType{};
  int32_t ProductID = 0;
  game::ProductType ProductType{};
  int32_t TipModel = 0;

  std::string GetFirstKeyName() const override { return "FloorID"; }
  void LoadByLine(const TableRow& _value, int32_t _line) override;
};

// Production speed per floor level.
class RefProduct : public RefTable<RefProduct> {
 public:
  int32_t Lv = 0;
  float Speed = 0;

  std::string GetFirstKeyName() const override { return "Lv"; }
  void LoadByLine(const TableRow& _value, int32_t _line) override;
};

// Suffix of the number notation for one power step.
class RefUnits : public RefTable<RefUnits> {
 public:
  int32_t UnitsID = 0;
  std::string Part;

  std::string GetFirstKeyName() const override { return "UnitsID"; }
  void LoadByLine(const TableRow& _value, int32_t _line) override;
};

// A world: one range of factory ids.
class RefWorld : public RefTable<RefWorld> {
 public:
  int32_t Index = 0;
  int32_t WorldID = 0;
  std::string WorldName;  // column MapName
  int32_t StartFactory = 0;
  int32_t EndFactory = 0;

  std::string GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const TableRow& _value, int32_t _line) override;
};

// The scene of one factory.
class RefMap : public RefTable<RefMap> {
 public:
  int32_t Index = 0;
  std::string MapName;
  bool ShowZoo = false;
  game::FactoryType FactoryType{};

  std::string GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const TableRow& _value, int32_t _line) override;
};

}  // namespace game
