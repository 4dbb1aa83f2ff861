#pragma once
// Base of every table row type. A row type overrides GetFirstKeyName (its key
// column) and LoadByLine, which calls the base first and then reads each of
// its columns with the typed cell readers below. The readers read the one
// shared current row in lineValue, so rows are read one at a time, from
// LoadByLine to ClearData.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/enum_reflect.h"
#include "refdata/table_map.h"
#include "engine/core/type_name.h"

namespace game {

class RefBase {
 public:
  int32_t line = 0;
  static inline TableRow lineValue;

  RefBase() = default;
  RefBase(const RefBase&) = default;
  RefBase& operator=(const RefBase&) = default;
  virtual ~RefBase() = default;

  virtual std::string GetFirstKeyName() const { return "refbase"; }
  virtual void LoadByLine(const TableRow& _value, int32_t _line);
  // The row type's name as used in messages ("RefFloor").
  virtual std::string_view RefTypeName() const { return "RefBase"; }

  static void ClearData();

  int32_t GetInt(std::string_view key) const;
  float GetFloat(std::string_view key) const;
  bool GetBool(std::string_view key) const;
  std::string GetString(std::string_view key) const;
  template <eng::ReflectedEnum E>
  E GetEnum(std::string_view key) const {
    return static_cast<E>(ReadEnum(key, eng::TableOf<E>(), eng::TypeName<E>()));
  }

  // Where the readers' messages go: the error log by default. The table
  // checker installs a sink to attribute them to file lines; while a sink is
  // installed, numeric cells that do not parse are reported too (the game
  // itself reads them as 0 without a word).
  using IssueSink = std::function<void(std::string_view message)>;
  class IssueScope {
   public:
    explicit IssueScope(IssueSink sink);
    ~IssueScope();
    IssueScope(const IssueScope&) = delete;
    IssueScope& operator=(const IssueScope&) = delete;

   private:
    IssueSink previous_;
  };

 private:
  // The cell of a column, or null (after the column error) when absent.
  const std::string* ColumnCell(std::string_view key) const;
  void ColumnError(std::string_view key, std::string_view cell) const;
  int64_t ReadEnum(std::string_view key, const eng::EnumTable& table, std::string_view enumName) const;
  static void Report(std::string_view message);
  static void ReportStrict(std::string_view message);

  static inline IssueSink issueSink_;
};

// Enum member by name (ASCII case ignored) or by the number of a defined
// member; null when the text names none.
const eng::EnumTable::Member* FindEnumMember(const eng::EnumTable& table, std::string_view text);

}  // namespace game
