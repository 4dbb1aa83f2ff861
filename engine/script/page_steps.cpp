/*
 * Checks every line of a page's script before running any, so a refused last line keeps the
 * earlier steps from running too, and then hands the whole text to a ScriptDriver whose host has
 * lost its acting callbacks.
 */
#include "engine/script/page_steps.h"

#include <array>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace eng {

bool IsReadingStep(std::string_view step) {
  static constexpr std::array<std::string_view, 4> kReading = {"print", "locate", "assert-text", "assert-active"};
  for (std::string_view s : kReading)
    if (s == step) return true;
  return false;
}

bool RunPageSteps(ScriptHost host, std::string_view text, std::ostream& out, std::ostream& err) {
  std::istringstream in{std::string(text)};
  std::string line;
  std::vector<std::string> words;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::string why;
    if (!SplitScriptLine(line, words, why)) {
      err << fmt::format("page:{}: {}: {}\n", number, line, why);
      return false;
    }
    // A blank or comment-only line splits into no words; it passes here but still counts in
    // number, so reported line numbers match the text.
    if (!words.empty() && !IsReadingStep(words[0])) {
      err << fmt::format("page:{}: {}: a page only reads the screen (print, locate, assert-text, assert-active)\n",
                         number, line);
      return false;
    }
  }
  // Nothing that acts, even if a step tried.
  host.runFrame = nullptr;
  host.setFocus = nullptr;
  host.advanceClock = nullptr;
  host.quit = nullptr;
  host.screenshot = nullptr;
  host.message = nullptr;
  ScriptDriver driver(std::move(host), out);
  return driver.RunText(text, "page", err);
}

}  // namespace eng
