/*
 * Copies the cells of one economy table row into typed fields. Each override first hands the row
 * to RefBase::LoadByLine; the getters receive only a column name, so that call has to stay ahead
 * of them.
 */
#include "refdata/ref_economy.h"

namespace game {

void RefFloor::LoadByLine(const TableRow& _value, int32_t _line) {
  RefBase::LoadByLine(_value, _line);
  FloorID = GetInt("FloorID");
  Factory = GetInt("Factory");
  GrindRate = GetInt("GrindRate");
  // Read as an integer, then widened: a cell of 90 becomes 90.0f. A float holds whole numbers
  // exactly only up to 16,777,216; larger ones may be rounded.
  UnlockTime = static_cast<float>(GetInt("UnlockTime"));
  FactoryType = GetEnum<game::FactoryType>("FactoryType");
  ProductID = GetInt("ProductID");
  ProductType = GetEnum<game::ProductType>("ProductType");
  TipModel = GetInt("TipModel");
}

void RefProduct::LoadByLine(const TableRow& _value, int32_t _line) {
  RefBase::LoadByLine(_value, _line);
  Lv = GetInt("Lv");
  Speed = GetFloat("Speed");
}

void RefUnits::LoadByLine(const TableRow& _value, int32_t _line) {
  RefBase::LoadByLine(_value, _line);
  UnitsID = GetInt("UnitsID");
  Part = GetString("Part");
}

void RefWorld::LoadByLine(const TableRow& _value, int32_t _line) {
  RefBase::LoadByLine(_value, _line);
  Index = GetInt("Index");
  WorldID = GetInt("WorldID");
  // The column is MapName although the field is WorldName.
  WorldName = GetString("MapName");
  StartFactory = GetInt("StartFactory");
  EndFactory = GetInt("EndFactory");
}

void RefMap::LoadByLine(const TableRow& _value, int32_t _line) {
  RefBase::LoadByLine(_value, _line);
  Index = GetInt("Index");
  MapName = GetString("MapName");
  ShowZoo = GetBool("ShowZoo");
  FactoryType = GetEnum<game::FactoryType>("FactoryType");
}

}  // namespace game
