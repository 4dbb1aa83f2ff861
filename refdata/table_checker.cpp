/*
 * Loads the tables of a content folder type by type and gathers whatever goes wrong into one list
 * of problems. A table is read, checked for encoding, parsed, and then loaded row by row into the
 * static cacheMap of its row type. Those maps are the shared state: they are emptied at the start,
 * filled by the two load passes and then read by the checks across tables, so both passes have to
 * come first. The CheckContext travels through all steps, holding file and line details and
 * collecting the messages.
 */
#include "refdata/table_checker.h"

#include <fmt/format.h>

#include <set>

#include "engine/content/content.h"
#include "refdata/cell_text.h"
#include "refdata/ref_data_mgr.h"
#include "refdata/table_check_context.h"

namespace game {

namespace check {
namespace {

// Numbers lines the way the parser does (empty pieces are not counted) and
// reports those that are not UTF-8.
void CheckEncoding(CheckContext& ctx, std::string_view table, std::string_view text) {
  int32_t number = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t lf = text.find('\n', start);
    size_t end = lf == std::string_view::npos ? text.size() : lf;
    // In "a\n\nb" the piece between the two line feeds is empty, so b gets number 2.
    if (end > start) {
      ++number;
      if (!IsValidUtf8(text.substr(start, end - start))) ctx.Add(table, number, "line is not valid UTF-8");
    }
    if (lf == std::string_view::npos) break;
    start = lf + 1;
  }
}

void CheckFieldNames(CheckContext& ctx, std::string_view table, const TableMap& rows) {
  // All rows share one field list, so the first row's is enough; a table without rows has none to
  // look at.
  if (rows.empty() || !rows.begin()->second.fields) return;
  std::set<std::string> seen;
  for (const auto& name : rows.begin()->second.fields->Names()) {
    if (name.empty()) continue;
    if (!seen.insert(name).second)
      ctx.Add(table, D2TableMgr::fieldLine, fmt::format("field name {0} appears twice; the first column is read", name));
  }
}

// Loads one row type's table like the game does, row by row, so each
// message can be given the file line of its row.
template <class T>
void LoadChecked(CheckContext& ctx, const eng::Content& content) {
  const std::string table = RefTableName(eng::TypeName<T>());
  const std::string logical = "refdata/" + table;
  auto asset = content.Load(logical, eng::AssetKind::Text);
  if (!asset) {
    ctx.Add(table, 0, "Failed Load_RefData from " + logical);
    return;
  }
  ctx.SetFile(table, asset->file.string());
  CheckEncoding(ctx, table, asset->text);
  TableMap rows = D2TableMgr::ParseTableText(asset->name, asset->text, D2TableMgr::fieldLine, D2TableMgr::contentLine,
                                             [&](const TableIssue& i) { ctx.Add(table, i.line, i.message); });
  CheckFieldNames(ctx, table, rows);
  if (rows.empty()) ctx.Add(table, 0, "table has no rows");
  int32_t counter = D2TableMgr::contentLine;
  for (const auto& [rowKey, row] : rows) {
    const int32_t line = row.sourceLine;
    // counter numbers the parsed rows from contentLine on, while line is the row's place in the
    // file; the two drift apart when lines are skipped.
    ctx.SetSourceLine(table, counter, line);
    RefBase::IssueScope scope([&](std::string_view m) { ctx.Add(table, line, std::string(m)); });
    // A load that succeeds without growing the map met a key that was already there. This counts
    // on the map being empty before the first row.
    size_t before = T::cacheMap.size();
    if (auto failure = D2TableMgr::LoadGenericLineBySelf(T::cacheMap, row, counter)) {
      ctx.Add(table, line, *failure);
      ctx.Add(table, line, D2TableMgr::RowFailureMessage(table, counter));
    } else if (T::cacheMap.size() == before) {
      ctx.Add(table, line,
              fmt::format("key \"{0}\" gives the same key as an earlier row, which this row replaces", QuotedCell(rowKey)));
    }
    // Advances after a failed row too, so that it stays in step with rows.
    ++counter;
  }
}

template <class... T>
void LoadAll(CheckContext& ctx, const eng::Content& content, RefTypeList<T...>) {
  (LoadChecked<T>(ctx, content), ...);
}

}  // namespace
}  // namespace check

std::vector<TableProblem> CheckTables(const std::filesystem::path& contentRoot) {
  // Rows left from an earlier load would make good rows look like repeated keys.
  RefDataMgr::ClearAll();
  check::CheckContext ctx(contentRoot);
  eng::Content content(contentRoot);
  check::LoadAll(ctx, content, StartupRefTables{});
  check::LoadAll(ctx, content, LateRefTables{});
  check::CheckWorldsAndFloors(ctx);
  check::CheckReferences(ctx);
  check::CheckKeySequences(ctx);
  check::CheckLanguage(ctx);
  check::CheckRetention(ctx);
  return std::move(ctx.Problems());
}

std::string FormatProblem(const TableProblem& problem) {
  if (problem.line > 0) return fmt::format("{0}:{1}: {2}", problem.file, problem.line, problem.message);
  return fmt::format("{0}: {1}", problem.file, problem.message);
}

}  // namespace game
