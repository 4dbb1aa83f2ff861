// factory-sim: plays the game's real model on the tables of a content folder
// with a bot, as fast as the machine allows, and prints a progression report
// (optionally also a CSV and an SVG chart). Exits 1 when the tables have
// problems (the table checker's list), 2 for a bad command line or an
// unknown strategy.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

#include "core/util.h"
#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/core/parse_number.h"
#include "sim/sim_runner.h"

namespace {

// Resolves the running program through /proc, or from argv[0] if that fails, and searches from its
// folder; the path compiled into the build is the last resort.
std::filesystem::path DefaultContentRoot(const char* argv0) {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) exe = std::filesystem::absolute(argv0, ec);
  if (auto found = eng::FindDefaultContentRoot(exe.parent_path())) return *found;
  return FACTORY_CONTENT_DIR;
}

// "1/60", "0.05": a step of 1/1000 s to 1 s.
bool ParseStep(const std::string& text, float& step) {
  double value = 0;
  const size_t slash = text.find('/');
  if (slash != std::string::npos) {
    int64_t a = 0, b = 0;
    // Both sides of the slash must be whole numbers, and the divisor is checked before the
    // division, so "1/0" and "1/-60" are refused.
    if (!eng::ParseWholeNumber(std::string_view(text).substr(0, slash), a) ||
        !eng::ParseWholeNumber(std::string_view(text).substr(slash + 1), b) || b <= 0)
      return false;
    // Without the casts this would be integer division, and 1/60 would give 0.
    value = static_cast<double>(a) / static_cast<double>(b);
  } else if (!game::Util::TryDoubleParse(text, value)) {
    return false;
  }
  // Written as a negated range so that NaN, for which both comparisons are false, is refused too.
  // A step such as "0/5" also ends here, and the caller's step is left unchanged.
  if (!(value >= 0.001 && value <= 1)) return false;
  step = static_cast<float>(value);
  return true;
}

// Both bounds are inclusive, and out is written only on success, so a refused text leaves the
// caller's value as it was.
bool ParseAmount(const std::string& text, double low, double high, double& out) {
  double v = 0;
  if (!game::Util::TryDoubleParse(text, v) || !(v >= low && v <= high)) return false;
  out = v;
  return true;
}

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  return static_cast<bool>(file);
}

// Redraws a 40-cell bar over itself with a carriage return, and only when the number of filled
// cells changes: 0.50 and 0.51 both give 20 cells, so the second prints nothing. The share must
// stay within 0 to 1, since a larger one would make the count of empty cells negative.
class ProgressBar {
 public:
  void Show(double share) {
    const int filled = static_cast<int>(share * 40);
    if (filled == last_) return;
    last_ = filled;
    std::cerr << "\r[" << std::string(static_cast<size_t>(filled), '#') << std::string(static_cast<size_t>(40 - filled), '.')
              << "] " << static_cast<int>(share * 100) << "%" << std::flush;
    if (share >= 1) std::cerr << "\n";
  }

 private:
  // No real cell count is -1, so the first call draws even at a share of 0.
  int last_ = -1;
};

}  // namespace

// Checks the options, then the folder, then the tables, and simulates only when all three pass.
// Exit code 1 also stands for a missing refdata folder or an output file that can't be written.
int main(int argc, char** argv) {
  CLI::App app{"Plays the game's economy with a bot and reports the progression", "factory-sim"};
  // Kept as text so that ParseAmount and ParseStep can apply their ranges after the command line
  // is parsed; the seed is converted by CLI11 directly.
  std::string strategy = "greedy", hours = "8", step = "1/60", playMinutes = "10", awayHours = "4";
  std::string contentDir, csvFile, svgFile, factsFile;
  uint64_t seed = 1;
  bool progress = false, noProgress = false, noReset = false, noGoals = false;
  app.add_option("--strategy", strategy, "Bot: " + game::StrategyList());
  app.add_option("--hours", hours, "Game hours to play (up to 1000)");
  app.add_option("--seed", seed, "Seed of the random generator (CEO hires)");
  app.add_option("--content", contentDir, "Content folder holding refdata/ (default: the game's content)");
  app.add_option("--frame-step", step, "Seconds per frame, as 1/60 or 0.0167");
  app.add_option("--play-minutes", playMinutes, "casual: minutes played per session");
  app.add_option("--away-hours", awayHours, "casual: hours away between sessions");
  app.add_option("--csv", csvFile, "Also write the samples and events as CSV to this file");
  app.add_option("--svg", svgFile, "Also write the chart of cash, income and milestones to this SVG file");
  app.add_option("--facts", factsFile, "Also write the products and unlocks tools/gen-content builds goals from");
  app.add_flag("--progress", progress, "Progress bar on stderr (default: when stderr is a terminal)");
  app.add_flag("--no-progress", noProgress, "No progress bar");
  app.add_flag("--no-reset", noReset, "Stop at the end of the last world instead of starting over");
  app.add_flag("--no-goals", noGoals,
               "The bot leaves missions, sign-in, gift tips, the farm and diamonds alone (factories only)");
  // CallForHelp derives from ParseError, so its handler has to come first; otherwise --help would
  // be reported as an error with exit code 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << "factory-sim: " << e.what() << "\nRun with --help for the options.\n";
    return 2;
  }

  game::SimConfig config;
  auto chosen = game::ParseStrategy(strategy);
  if (!chosen) {
    std::cerr << "factory-sim: unknown strategy \"" << strategy << "\"; the strategies are: " << game::StrategyList()
              << "\n";
    return 2;
  }
  config.strategy = *chosen;
  config.seed = seed;
  double minutes = 0, away = 0;
  // The checks stop at the first bad value, and one message lists the ranges of all four options.
  if (!ParseAmount(hours, 0.001, 1000, config.hours) || !ParseStep(step, config.frameStep) ||
      !ParseAmount(playMinutes, 1, 1440, minutes) || !ParseAmount(awayHours, 0, 240, away)) {
    std::cerr << "factory-sim: --hours takes 0.001 to 1000, --frame-step 1/1000 to 1 s, --play-minutes 1 to 1440, "
                 "--away-hours 0 to 240\n";
    return 2;
  }
  config.playMinutes = minutes;
  config.awayHours = away;
  config.resetAtEnd = !noReset;
  config.goals = !noGoals;
  config.countProducts = !factsFile.empty();

  const std::filesystem::path root = contentDir.empty() ? DefaultContentRoot(argv[0]) : std::filesystem::path(contentDir);
  std::error_code ec;
  if (!std::filesystem::is_directory(root / "refdata", ec)) {
    std::cerr << "factory-sim: no refdata folder in " << root.string() << "\n";
    return 1;
  }
  // Set before the tables load, to keep log lines out of the report and the progress bar.
  eng::SetLogLevel(eng::LogLevel::Off);
  std::vector<game::TableProblem> problems;
  // A null world means the tables were refused; the reasons are then in problems and go to stdout,
  // one per line, followed by their count.
  auto world = game::SimWorld::Create(root, seed, problems);
  if (!world) {
    for (const auto& p : problems) std::cout << game::FormatProblem(p) << "\n";
    std::cout << "factory-sim: " << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in "
              << root.string() << "; nothing simulated\n";
    return 1;
  }
  // The callback below holds a reference to this bar, so it has to outlive RunSim.
  ProgressBar bar;
  // --no-progress wins over --progress. With neither, the bar needs a terminal and at least one
  // game hour: the default 8 hours show it there, --hours 0.5 doesn't.
  if (!noProgress && (progress || (isatty(STDERR_FILENO) && config.hours >= 1)))
    config.progress = [&bar](double share) { bar.Show(share); };
  game::SimReport report = game::RunSim(*world, config);
  report.content = root.string();
  std::cout << game::FormatReport(report);
  // The report is already on stdout, so a failed write doesn't lose it. The files are written in
  // the order CSV, facts, SVG, and the first failure skips the rest.
  if (!csvFile.empty() && !WriteFile(csvFile, game::FormatCsv(report))) {
    std::cerr << "factory-sim: cannot write " << csvFile << "\n";
    return 1;
  }
  if (!factsFile.empty() && !WriteFile(factsFile, game::FormatFacts(report))) {
    std::cerr << "factory-sim: cannot write " << factsFile << "\n";
    return 1;
  }
  if (!svgFile.empty() && !WriteFile(svgFile, game::FormatSvg(report))) {
    std::cerr << "factory-sim: cannot write " << svgFile << "\n";
    return 1;
  }
  return 0;
}
