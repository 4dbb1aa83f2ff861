/*
 * Builds an ordered list of paths where libjvm.so may be and picks the first that is a regular
 * file. JvmSearchOfProcess gathers the inputs, JvmCandidates turns them into paths, and
 * FindJvmLibrary tests those in order. DescribeJvmSearch words the same inputs for a failure
 * message, so a change to the order or the places belongs in both.
 */
#include "engine/jni/jvm_locator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace eng::jni {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLibrary = "libjvm.so";
// Bounds the folders read under the Java root (a broken mount or a huge
// folder must not stall the start).
constexpr size_t kMaxRuntimes = 64;

// A JDK 9+ home, then a JDK 8 one (its runtime under jre/).
void AddHome(const fs::path& home, std::vector<fs::path>& out) {
  // Without this check an unset home would become the relative path lib/server/libjvm.so and be
  // looked up in the working directory.
  if (home.empty()) return;
  out.push_back(home / "lib" / "server" / kLibrary);
  out.push_back(home / "jre" / "lib" / "server" / kLibrary);
}

bool IsFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

std::vector<fs::path> RuntimesUnder(const fs::path& root) {
  std::vector<fs::path> homes;
  std::error_code ec;
  fs::directory_iterator it(root, ec);
  // An unreadable or absent root sets ec and gives an empty list instead of an exception; an error
  // while stepping ends the loop with the homes found so far.
  for (; !ec && it != fs::directory_iterator() && homes.size() < kMaxRuntimes; it.increment(ec)) {
    // JvmCandidates already lists default-java ahead of the built-in library.
    if (it->path().filename() == "default-java") continue;
    std::error_code dirEc;
    if (it->is_directory(dirEc)) homes.push_back(it->path());
  }
  // Directory iteration has no set order; sorting makes the choice repeatable.
  std::sort(homes.begin(), homes.end());
  return homes;
}

}  // namespace

JvmSearch JvmSearchOfProcess(const fs::path& setting) {
  JvmSearch search;
  search.setting = setting;
  if (const char* home = std::getenv("JAVA_HOME"); home && *home) search.javaHome = home;
  search.builtIn = FACTORY_JVM_LIBRARY;
  return search;
}

std::vector<fs::path> JvmCandidates(const JvmSearch& search) {
  std::vector<fs::path> out;
  if (!search.setting.empty()) {
    // A setting of /opt/jdk adds two candidates, one under lib/server and one under
    // jre/lib/server, while /opt/x/libjvm.so is taken as it stands.
    if (search.setting.filename() == kLibrary)
      out.push_back(search.setting);
    else
      AddHome(search.setting, out);
  }
  AddHome(search.javaHome, out);
  if (!search.jvmRoot.empty()) AddHome(search.jvmRoot / "default-java", out);
  if (!search.builtIn.empty()) out.push_back(search.builtIn);
  if (!search.jvmRoot.empty())
    for (const fs::path& home : RuntimesUnder(search.jvmRoot)) AddHome(home, out);
  return out;
}

std::optional<fs::path> FindJvmLibrary(const JvmSearch& search) {
  for (const fs::path& candidate : JvmCandidates(search))
    if (IsFile(candidate)) return candidate;
  return std::nullopt;
}

std::string DescribeJvmSearch(const JvmSearch& search) {
  std::string places;
  if (!search.setting.empty()) places += fmt::format("{}, ", search.setting.string());
  if (!search.javaHome.empty()) places += fmt::format("$JAVA_HOME ({}), ", search.javaHome.string());
  if (!search.jvmRoot.empty()) places += fmt::format("{}/default-java, ", search.jvmRoot.string());
  if (!search.builtIn.empty()) places += fmt::format("{}, ", search.builtIn.string());
  if (!search.jvmRoot.empty()) places += fmt::format("{}/*/lib/server", search.jvmRoot.string());
  // Only an empty jvmRoot leaves a trailing separator, since the last piece is written without
  // one.
  if (places.ends_with(", ")) places.resize(places.size() - 2);
  return fmt::format("no Java runtime found (looked for {} in {})", kLibrary, places);
}

}  // namespace eng::jni
