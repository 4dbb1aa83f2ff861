// factory-sim as a designer runs it: on copies of the shipped tables made
// fast or broken, its exit codes, its report's milestones and the CSV and
// SVG it writes.
#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// `code` starts at -1, which no test expects, so a run that never started cannot pass for one that
// ended with 0, 1 or 2.
struct SimRun {
  int code = -1;
  std::string out;
  std::string err;
};

// A file that cannot be opened reads as an empty text and raises no error, so a CSV or SVG that
// was not written shows up later as a search that finds nothing.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces the whole file. The stream is closed when the function returns, so the simulator
// started afterwards reads the complete text.
void WriteAll(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

// Each test runs the real program as a child process, so settings reach it only through the
// arguments and the tables in the test's own folder. Edit the tables before calling Sim.
class FactorySimRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps runs in other build folders (or at once) apart.
    dir_ = fs::path(::testing::TempDir()) /
           ("factory-sim-" + std::to_string(::getpid()) + "-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that was killed leaves its folder behind, and fs::copy below throws on a file that
    // already exists.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "content");
    // Without the recursive option this copies just the files directly inside refdata. It creates
    // the last folder but not its parent, hence create_directories above.
    fs::copy(fs::path(FACTORY_CONTENT_DIR) / "refdata", dir_ / "content" / "refdata");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Every level produces at speed 20 (a product every 0.1 s) and every
  // factory is an oil factory (its digs finish at each press): the three
  // worlds are done within the hour.
  void MakeFast() {
    const fs::path refdata = dir_ / "content" / "refdata";
    std::string product = "Level\tSpeed\nLv\tSpeed\n";
    for (int lv = 1; lv <= 25; ++lv) product += std::to_string(lv) + "\t20\n";
    WriteAll(refdata / "product.tsv", product);
    // The tabs on both sides make a match a whole cell, so a longer name that merely contains
    // "Well" or "Ball" is left alone.
    WriteAll(refdata / "floor.tsv",
             Replaced(ReadAll(refdata / "floor.tsv"), {{"\tWell\t", "\tOil\t"}, {"\tBend\t", "\tOil\t"},
                                                       {"\tBall\t", "\tOilTank\t"}}));
    WriteAll(refdata / "map.tsv", Replaced(ReadAll(refdata / "map.tsv"), {{"\tWell\n", "\tOil\n"}, {"\tBend\n", "\tOil\n"}}));
  }

  static std::string Replaced(std::string text, const std::vector<std::pair<std::string, std::string>>& pairs) {
    // The pairs run one after the other over the whole text, so a later pair also sees what an
    // earlier one wrote. The search goes on behind the inserted text, so a replacement that
    // contains its own pattern is not replaced again. `from` must not be empty: an empty pattern
    // matches everywhere and the loop would not end.
    for (const auto& [from, to] : pairs)
      for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
    return text;
  }

  SimRun Sim(const std::string& args) {
    SimRun r;
    const fs::path err = dir_ / "stderr.txt";
    // popen hands back standard output only, so the shell sends standard error to a file. That
    // keeps the two apart for tests that check which one a message went to.
    const std::string cmd = std::string(FACTORY_SIM_EXE) + " --no-progress --content " + (dir_ / "content").string() +
                            " " + args + " 2>" + err.string();
    FILE* pipe = popen(cmd.c_str(), "r");
    if (pipe == nullptr) return r;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
    // pclose waits for the command to end, so the error file is complete when it is read below.
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code itself; the macros take the code out, and
    // anything but a normal exit gives -1.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = ReadAll(err);
    return r;
  }

  fs::path dir_;
};

// Tags open and close in order; self-closing ones and the declaration aside.
bool TagsBalanced(const std::string& xml) {
  // A stack of the names still open: "<g><text></g>" fails, because "g" closes while "text" is on
  // top.
  std::vector<std::string> open;
  size_t i = 0;
  while ((i = xml.find('<', i)) != std::string::npos) {
    // The tag ends at the first '>', so an attribute value must not contain that character.
    const size_t end = xml.find('>', i);
    if (end == std::string::npos) return false;
    const std::string tag = xml.substr(i + 1, end - i - 1);
    i = end + 1;
    // The test for an empty tag has to come first, as the others read its first and last
    // character.
    if (tag.empty() || tag[0] == '?' || tag.back() == '/') continue;
    if (tag[0] == '/') {
      if (open.empty() || open.back() != tag.substr(1)) return false;
      open.pop_back();
    } else {
      // Only the name is kept: `svg xmlns=...` is pushed as "svg". Without a space, find gives
      // npos and substr takes the whole tag.
      open.push_back(tag.substr(0, tag.find(' ')));
    }
  }
  return open.empty();
}

TEST_F(FactorySimRun, UnknownStrategyExits2WithTheList) {
  // 0.01 hours are 36 simulated seconds, which keeps the test short even if the name were
  // accepted.
  const SimRun r = Sim("--strategy fastest --hours 0.01");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("unknown strategy \"fastest\""), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("greedy, unlock-first, casual"), std::string::npos) << r.err;
  EXPECT_TRUE(r.out.empty());
}

TEST_F(FactorySimRun, BrokenTablesPrintTheCheckersProblemsAndExit1) {
  std::string floor = ReadAll(dir_ / "content" / "refdata" / "floor.tsv");
  const size_t line3 = floor.find('\n', floor.find('\n') + 1) + 1;
  floor.replace(line3, floor.find('\t', line3) - line3, "one");  // FloorID "one"
  WriteAll(dir_ / "content" / "refdata" / "floor.tsv", floor);
  const SimRun r = Sim("--hours 0.01");
  EXPECT_EQ(r.code, 1);
  // Table problems are looked for on standard output, unlike the unknown strategy, which is
  // reported on standard error.
  EXPECT_NE(r.out.find("refdata/floor.tsv:3:"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("nothing simulated"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Floors opened"), std::string::npos);
}

TEST_F(FactorySimRun, FastTablesReportTheFirstWorldInOrderWithCsvAndSvg) {
  MakeFast();
  const fs::path csv = dir_ / "run.csv", svg = dir_ / "run.svg";
  const SimRun r = Sim("--strategy greedy --hours 1 --csv " + csv.string() + " --svg " + svg.string());
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("World 100 \"Green Valley\" complete"), std::string::npos) << r.out;
  const std::string table = ReadAll(csv);
  std::istringstream lines(table);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "time_s,cash,income_per_s,floors_open,event");
  int rows = 0, events = 0;
  double last = -1;
  while (std::getline(lines, line)) {
    ++rows;
    // Four commas before the event; an event's text is quoted.
    size_t commas = 0, p = 0;
    // `p` ends just behind the fourth comma, so commas inside the event text do no harm. With
    // fewer commas it is npos, and the assertion below leaves the test before substr could throw
    // on it.
    for (int k = 0; k < 4 && (p = line.find(',', p)) != std::string::npos; ++k, ++p) ++commas;
    ASSERT_EQ(commas, 4u) << line;
    const std::string event = line.substr(p);
    if (!event.empty()) {
      ++events;
      EXPECT_EQ(event.front(), '"');
      EXPECT_EQ(event.back(), '"');
    }
    const double t = std::stod(line.substr(0, line.find(',')));
    // Equal times pass, so several rows may share one moment.
    EXPECT_GE(t, last) << line;
    last = t;
  }
  EXPECT_GT(rows, 60);
  EXPECT_GE(events, 40);  // four factories of ten floors, and the world
  // Factory 1's floors in the order of the game: each after the one above it.
  size_t previous = table.find("\"Factory 1 (Oil) opened\"");
  ASSERT_NE(previous, std::string::npos);
  for (int p = 2; p <= 10; ++p) {
    // The word after the number is part of the search: without it "floor 1" would also match
    // "floor 10".
    const size_t at = table.find("\"Factory 1 floor " + std::to_string(p) + " opened\"");
    ASSERT_NE(at, std::string::npos) << p;
    EXPECT_GT(at, previous) << p;
    previous = at;
  }

  const std::string chart = ReadAll(svg);
  // rfind with position 0 can match only at the very start, so this is a prefix test.
  EXPECT_EQ(chart.rfind("<?xml", 0), 0u);
  EXPECT_NE(chart.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
  EXPECT_NE(chart.find("W100 done"), std::string::npos);
  // A plain search for letters: a label such as "information" in the chart would fail the "inf"
  // check as well.
  EXPECT_EQ(chart.find("nan"), std::string::npos);
  EXPECT_EQ(chart.find("inf"), std::string::npos);
  EXPECT_TRUE(TagsBalanced(chart));
}

TEST_F(FactorySimRun, GoalsAndDiamondsShowInTheReportAndTheChartUnlessLeftOut) {
  MakeFast();
  const fs::path csv = dir_ / "run.csv", svg = dir_ / "run.svg";
  const SimRun r = Sim("--strategy greedy --hours 0.5 --csv " + csv.string() + " --svg " + svg.string());
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const size_t section = r.out.find("Goals, farm and diamonds (no advertisement watched)");
  ASSERT_NE(section, std::string::npos) << r.out;
  // A count above zero is shown by the absence of the zero text, so these strings must follow any
  // change in the report's wording.
  EXPECT_EQ(r.out.find("missions collected: 0 "), std::string::npos) << r.out;
  // The space after the 1 keeps 10 or more days from matching.
  EXPECT_NE(r.out.find("sign-in days: 1 "), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("farm: 0 pieces"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("diamonds earned: 0;"), std::string::npos) << r.out;
  // Each diamond purchase besides the farm is an event of the CSV and a
  // tick of the chart.
  const std::string table = ReadAll(csv);
  EXPECT_NE(table.find(" diamonds\""), std::string::npos);
  const std::string chart = ReadAll(svg);
  EXPECT_NE(chart.find("diamonds spent"), std::string::npos);
  EXPECT_TRUE(TagsBalanced(chart));

  // Same strategy and hours as above, so the missing section comes from --no-goals.
  const SimRun plain = Sim("--strategy greedy --hours 0.5 --no-goals");
  ASSERT_EQ(plain.code, 0) << plain.out << plain.err;
  EXPECT_EQ(plain.out.find("Goals, farm and diamonds"), std::string::npos) << plain.out;
}

TEST_F(FactorySimRun, AmountsPastTheLargestUnitStopTheRunWithItsTime) {
  MakeFast();
  // Units up to B (10^9): the notation runs out at 10^12.
  WriteAll(dir_ / "content" / "refdata" / "units.tsv", "Step\tSuffix\nUnitsID\tPart\n0\tK\n1\tM\n2\tB\n");
  // Two hours are 7200 s, at 60 frames a second the 432000 frames that must not appear below.
  const SimRun r = Sim("--hours 2");
  // Running out of units is a normal end of the run, not an error code.
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("passed the largest unit of the number notation at "), std::string::npos) << r.out;
  // Stopped early: far fewer frames than two hours' 432000.
  EXPECT_EQ(r.out.find("(432000 frames)"), std::string::npos) << r.out;
}

TEST_F(FactorySimRun, CasualComesBackToOfflineEarnings) {
  MakeFast();
  const SimRun r = Sim("--strategy casual --hours 9 --play-minutes 10 --away-hours 4");
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("3 returns"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("offline earnings are"), std::string::npos) << r.out;
}

}  // namespace
