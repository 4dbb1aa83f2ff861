// Checks of the language table: every text key the other tables show must be
// a row of it, every row should have every translation, and a translation
// must keep the key's placeholders ({0}, {1}...) and line breaks (\n).
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <vector>

#include "refdata/ref_economy.h"
#include "refdata/ref_goals.h"
#include "refdata/ref_language.h"
#include "refdata/cell_text.h"
#include "refdata/ref_upgrades.h"
#include "refdata/table_check_context.h"

namespace game::check {

namespace {

// Reports the rows of T whose text in one column is not a key of the language table. The member
// pointer picks the column, so one function serves tables of different row types; column is only
// the label printed in the message.
template <class T>
void CheckKeys(CheckContext& ctx, std::string_view column, std::string T::*field) {
  // Without language rows each non-empty text would be reported, so the check is skipped.
  if (RefLanguage::cacheMap.empty()) return;
  for (const auto& [key, row] : T::cacheMap) {
    const std::string& text = (*row).*field;
    // An empty cell shows no text and needs no key.
    if (!text.empty() && !RefLanguage::cacheMap.Contains(text))
      ctx.AddAt(*row, fmt::format("{0} \"{1}\" is not a key of the language table", column, QuotedCell(text)));
  }
}

// What a translation must share with its key. The indices are compared sorted, so word order is
// free: "{1} of {0}" matches "{0} of {1}". Repeats count, so "{0} {0}" does not match "{0}".
struct Marks {
  std::vector<int> placeholders;  // format item indices, sorted
  int breaks = 0;                 // backslash-n pairs
  friend bool operator==(const Marks&, const Marks&) = default;
};

// Index of a format item "{n}", "{n,w}" or "{n:p}" starting at text[i], or
// -1; 'end' is set past the closing brace.
int ItemAt(std::string_view text, size_t i, size_t& end) {
  size_t j = i + 1;
  int index = 0;
  size_t digits = 0;
  // Stopping after six digits keeps index far from int overflow; a seventh digit stays at j and
  // fails the test below.
  while (j < text.size() && text[j] >= '0' && text[j] <= '9' && digits < 6) {
    index = index * 10 + (text[j] - '0');
    ++j;
    ++digits;
  }
  if (digits == 0 || j >= text.size() || (text[j] != '}' && text[j] != ',' && text[j] != ':')) return -1;
  // Width and format after the index are skipped unread: "{1:0.0}" returns 1 and sets end to 7.
  size_t close = text.find('}', j);
  if (close == std::string_view::npos) return -1;
  end = close + 1;
  return index;
}

Marks MarksOf(std::string_view text) {
  Marks m;
  size_t i = 0;
  while (i < text.size()) {
    size_t end = 0;
    // Doubled braces stand for literal ones and must be consumed as a pair before the item test:
    // "{{0}}" yields no placeholder, while "{{{0}}}" yields index 0.
    if (text.substr(i).starts_with("{{") || text.substr(i).starts_with("}}")) {
      i += 2;
    } else if (text[i] == '{' && ItemAt(text, i, end) >= 0) {
      m.placeholders.push_back(ItemAt(text, i, end));
      i = end;
    } else if (text.substr(i).starts_with("\\n")) {
      ++m.breaks;
      i += 2;
    } else {
      ++i;
    }
  }
  std::sort(m.placeholders.begin(), m.placeholders.end());
  return m;
}

// Words the marks for a message: indices 0 and 1 with two breaks read "{0} {1} and 2 \n", the last
// part being a visible backslash and n.
std::string Describe(const Marks& m) {
  std::vector<std::string> items;
  for (int p : m.placeholders) items.push_back(fmt::format("{{{0}}}", p));
  return fmt::format("{0} and {1} \\n", items.empty() ? "no placeholders" : fmt::format("{}", fmt::join(items, " ")),
                     m.breaks);
}

void CheckTranslations(CheckContext& ctx) {
  for (const auto& [key, row] : RefLanguage::cacheMap) {
    const Marks keyMarks = MarksOf(row->Key);
    std::vector<std::string_view> missing;
    for (const auto& column : RefLanguage::TranslationColumns()) {
      const std::string& text = (*row).*column.text;
      // An empty translation is collected instead of compared, so the row gets one message naming
      // the columns it lacks, not a placeholder mismatch for each.
      if (text.empty()) {
        missing.push_back(column.name);
        continue;
      }
      Marks marks = MarksOf(text);
      if (!(marks == keyMarks))
        ctx.AddAt(*row, fmt::format("\"{0}\": {1} has {2}, the key has {3}", QuotedCell(row->Key), column.name, Describe(marks),
                                    Describe(keyMarks)));
    }
    if (!missing.empty())
      ctx.AddAt(*row, fmt::format("\"{0}\" has no translation in {1}", QuotedCell(row->Key), fmt::join(missing, ", ")));
  }
}

}  // namespace

// The label of a column may differ from its member, as MapName does from WorldName. A further
// column that holds language keys needs its own line here to be checked.
void CheckLanguage(CheckContext& ctx) {
  CheckKeys<RefWorld>(ctx, "MapName", &RefWorld::WorldName);
  CheckKeys<RefCEO>(ctx, "Name", &RefCEO::Name);
  CheckKeys<RefCEO>(ctx, "Desc", &RefCEO::Desc);
  CheckKeys<RefCEOSkill>(ctx, "Desc", &RefCEOSkill::Desc);
  CheckKeys<RefShop>(ctx, "Desc", &RefShop::Desc);
  CheckKeys<RefMission>(ctx, "Desc", &RefMission::Desc);
  CheckKeys<RefUpgrade>(ctx, "Name", &RefUpgrade::Name);
  CheckKeys<RefUpgrade>(ctx, "Desc", &RefUpgrade::Desc);
  CheckKeys<RefAchievement>(ctx, "Desc", &RefAchievement::Desc);
  CheckKeys<RefTipGift>(ctx, "Desc", &RefTipGift::Desc);
  CheckKeys<RefTipGuide>(ctx, "Desc", &RefTipGuide::Desc);
  CheckKeys<RefTipNews>(ctx, "Title", &RefTipNews::Title);
  CheckKeys<RefTipNews>(ctx, "Desc", &RefTipNews::Desc);
  CheckKeys<RefFactoryMachine>(ctx, "Desc", &RefFactoryMachine::Desc);
  CheckTranslations(ctx);
}

}  // namespace game::check
