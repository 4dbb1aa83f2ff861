#pragma once
// The table parser: turns the text of a tab-separated table into rows of
// named cells (line 1 free for titles, line 2 the field names, data from line
// 3), and builds typed row objects from those rows into a registry.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "engine/content/content.h"
#include "engine/core/enum_reflect.h"
#include "engine/core/log.h"
#include "refdata/cell_text.h"
#include "refdata/ref_base.h"
#include "refdata/table_map.h"
#include "engine/core/type_name.h"

namespace game {

// A problem met while cutting a table text into rows; line is the numbered
// line it concerns, or 0 when it concerns the table as a whole.
struct TableIssue {
  int32_t line = 0;
  std::string message;
};
using TableIssueSink = std::function<void(const TableIssue&)>;

template <class TKey, class TValue>
using RefRegistry = OrderedMap<TKey, std::unique_ptr<TValue>>;

// "RefFloor" -> "floor": the file of a row type is its name without the
// "Ref" prefix, in lower case.
std::string RefTableName(std::string_view refTypeName);

class D2TableMgr {
 public:
  static constexpr int32_t fieldLine = 2;
  static constexpr int32_t contentLine = 3;

  // An absent asset gives an empty table, without a message.
  static TableMap LoadTable(const std::optional<eng::Asset>& tableText, int32_t fieldLine, int32_t contentLine);
  // Problems go to the error log; tableName is used only in messages.
  static TableMap LoadTableByText(std::string_view tableName, std::string_view tableText, int32_t fieldLine,
                                  int32_t contentLine);
  // The same parse, handing each problem to sink instead of the log.
  static TableMap ParseTableText(std::string_view tableName, std::string_view tableText, int32_t fieldLine,
                                 int32_t contentLine, const TableIssueSink& sink);

  // Builds one row object per row into _table; always true.
  template <class TKey, class TValue>
  static bool LoadByTable(RefRegistry<TKey, TValue>& _table, const TableMap& tableInfo) {
    const std::string tableName = RefTableName(eng::TypeName<TValue>());
    int32_t counter = contentLine;
    for (const auto& [rowKey, row] : tableInfo) {
      if (auto failure = LoadGenericLineBySelf(_table, row, counter)) {
        eng::LogError(*failure);
        eng::LogError(RowFailureMessage(tableName, counter));
      }
      ++counter;
    }
    eng::LogInfo(fmt::format("LoadTable:<{0}> end !!! cnt:{1}", tableName, _table.size()));
    return true;
  }

  // The error that follows a row's own failure message.
  static std::string RowFailureMessage(std::string_view tableName, int32_t counter) {
    return fmt::format("{0}表第{1}行解析错误 字段填写错误或是枚举不存在或是存在空行", tableName, counter);
  }

  // Builds and stores one row object; the failure text when the row's key
  // cannot be made (nothing is stored then). A later row with the same key
  // replaces the earlier one.
  template <class TKey, class TValue>
  static std::optional<std::string> LoadGenericLineBySelf(RefRegistry<TKey, TValue>& _table, const TableRow& _value,
                                                          int32_t _line) {
    auto item = std::make_unique<TValue>();
    const std::string keyName = item->GetFirstKeyName();
    TKey key{};
    if (auto failure = ConvertKey(_value.Find(keyName), keyName, key)) return failure;
    item->LoadByLine(_value, _line);
    RefBase::ClearData();
    _table.Set(std::move(key), std::move(item));
    return std::nullopt;
  }

 private:
  static std::optional<std::string> ConvertKey(const std::string* text, std::string_view keyName, int32_t& key);
  static std::optional<std::string> ConvertKey(const std::string* text, std::string_view keyName, std::string& key);
  template <eng::ReflectedEnum E>
  static std::optional<std::string> ConvertKey(const std::string* text, std::string_view keyName, E& key) {
    if (text == nullptr) return MissingKeyColumn(keyName);
    const auto* member = FindEnumMember(eng::TableOf<E>(), *text);
    if (member == nullptr || !EqualsIgnoreCase(member->name, *text))
      return fmt::format("Key \"{0}\" is not a member of {1}", QuotedCell(*text), eng::TypeName<E>());
    key = static_cast<E>(member->value);
    return std::nullopt;
  }
  static std::string MissingKeyColumn(std::string_view keyName);
};

}  // namespace game
