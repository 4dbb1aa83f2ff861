#pragma once
// Where the Java runtime's libjvm.so is. An installed game must not depend
// on the JDK sitting where it was when the game was built, so the library is
// looked up when the game starts: the setting first, then $JAVA_HOME, the
// distribution's default Java, the build machine's, and any other Java under
// /usr/lib/jvm (in name order).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace eng::jni {

struct JvmSearch {
  // A libjvm.so or a Java home (empty: none).
  std::filesystem::path setting;
  // $JAVA_HOME (empty: not set).
  std::filesystem::path javaHome;
  // Where the distribution installs its Java runtimes.
  std::filesystem::path jvmRoot = "/usr/lib/jvm";
  // The library the game was built against.
  std::filesystem::path builtIn;
};

// The search of this process: $JAVA_HOME and the build's library, with the
// given setting first.
JvmSearch JvmSearchOfProcess(const std::filesystem::path& setting);

// Every place the search looks, best first (existing or not).
std::vector<std::filesystem::path> JvmCandidates(const JvmSearch& search);

// The first candidate that is a file; nothing when there is none.
std::optional<std::filesystem::path> FindJvmLibrary(const JvmSearch& search);

// The places a failed search looked, for the one line that says so.
std::string DescribeJvmSearch(const JvmSearch& search);

}  // namespace eng::jni
