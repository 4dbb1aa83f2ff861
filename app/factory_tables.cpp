// factory-tables: checks the shipped tables and the language table of a
// content folder and prints every problem as "file:line: message". Exits 1
// when there is any problem, 2 when the folder or the command line is wrong.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>

#include "app/content_location.h"
#include "engine/content/content.h"
#include "engine/core/log.h"
#include "refdata/table_checker.h"

namespace {

std::filesystem::path DefaultContentRoot(const char* argv0) {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) exe = std::filesystem::absolute(argv0, ec);
  if (auto found = game::FindGameContent(exe.parent_path())) return *found;
  return FACTORY_SOURCE_CONTENT_DIR;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Checks the game's reference tables and language table"};
  std::string contentDir;
  app.add_option("--content", contentDir, "content folder holding refdata/ (default: the game's content folder)");
  CLI11_PARSE(app, argc, argv);

  std::filesystem::path root = contentDir.empty() ? DefaultContentRoot(argv[0]) : std::filesystem::path(contentDir);
  std::error_code ec;
  if (!std::filesystem::is_directory(root / "refdata", ec)) {
    std::cerr << "factory-tables: no refdata folder in " << root.string() << "\n";
    return 2;
  }
  // Problems are printed below; the log would only repeat them.
  eng::SetLogLevel(eng::LogLevel::Off);
  auto problems = game::CheckTables(root);
  for (const auto& p : problems) std::cout << game::FormatProblem(p) << "\n";
  if (problems.empty()) {
    std::cout << "factory-tables: no problems in " << root.string() << "\n";
    return 0;
  }
  std::cout << "factory-tables: " << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in "
            << root.string() << "\n";
  return 1;
}
