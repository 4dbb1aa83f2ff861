// The Java runtime's lookup on a made-up /usr/lib/jvm: the installed game
// finds a runtime that is not where the build machine had it.
#include "engine/jni/jvm_locator.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace eng::jni {
namespace {

namespace fs = std::filesystem;

// Each test gets an empty root folder of its own and a search that points into it, so the
// machine's real Java runtimes play no part.
class JvmLocatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folders. The
    // folder is cleared first, as an id can come round again after a run that never reached
    // TearDown.
    root_ = fs::temp_directory_path() / ("factory-jvm-root-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    search_.jvmRoot = root_;
    // The build machine's runtime is gone (the JDK moved or was never there).
    search_.builtIn = root_ / "build-time-jdk" / "lib" / "server" / "libjvm.so";
  }
  void TearDown() override { fs::remove_all(root_); }

  // A runtime folder holding libjvm.so at rel (below the root).
  fs::path Install(const std::string& rel) {
    // The file's content does not matter, because the lookup finds a library without loading it.
    // The stream is a temporary, closed at the end of its statement, so the file is complete when
    // the path is returned.
    const fs::path lib = root_ / rel;
    fs::create_directories(lib.parent_path());
    std::ofstream(lib) << "not really a library";
    return lib;
  }

  fs::path root_;
  // Its setting and javaHome stay unset here; a test that needs them fills them in.
  JvmSearch search_;
};

struct LookupCase {
  const char* name;
  std::vector<const char*> installed;  // libraries below the root
  // May name a Java home, in which the library is then searched, or the library file itself.
  const char* setting;                 // below the root; "" for none
  const char* javaHome;                // below the root; "" for none
  const char* expected;                // below the root; "" when none is found
};

TEST_F(JvmLocatorTest, FindsTheRuntimeInOrderOfPreference) {
  // Read together, the cases give the order: the setting, $JAVA_HOME, then default-java or the
  // built-in path before the remaining folders by name. A setting or $JAVA_HOME that leads to no
  // library does not end the search. For z-jdk and a-jdk, installed in that order, a-jdk wins, so
  // the order of creation does not count.
  const LookupCase cases[] = {
      {"nothing installed", {}, "", "", ""},
      {"only another distribution's JDK", {"temurin-25/lib/server/libjvm.so"}, "", "", "temurin-25/lib/server/libjvm.so"},
      {"runtimes in name order", {"z-jdk/lib/server/libjvm.so", "a-jdk/lib/server/libjvm.so"}, "", "",
       "a-jdk/lib/server/libjvm.so"},
      {"a JDK 8 layout", {"java-8/jre/lib/server/libjvm.so"}, "", "", "java-8/jre/lib/server/libjvm.so"},
      {"the default Java before the others",
       {"a-jdk/lib/server/libjvm.so", "default-java/lib/server/libjvm.so"}, "", "",
       "default-java/lib/server/libjvm.so"},
      {"$JAVA_HOME before the default",
       {"default-java/lib/server/libjvm.so", "home/lib/server/libjvm.so"}, "", "home", "home/lib/server/libjvm.so"},
      {"$JAVA_HOME without a runtime is passed over", {"a-jdk/lib/server/libjvm.so"}, "", "empty-home",
       "a-jdk/lib/server/libjvm.so"},
      {"the setting, as a Java home, before $JAVA_HOME",
       {"home/lib/server/libjvm.so", "chosen/lib/server/libjvm.so"}, "chosen", "home",
       "chosen/lib/server/libjvm.so"},
      {"the setting, as the library itself", {"odd/place/libjvm.so", "a-jdk/lib/server/libjvm.so"},
       "odd/place/libjvm.so", "", "odd/place/libjvm.so"},
      {"a setting that names nothing is passed over", {"a-jdk/lib/server/libjvm.so"}, "gone/libjvm.so", "",
       "a-jdk/lib/server/libjvm.so"},
      {"the build machine's runtime before the others",
       {"a-jdk/lib/server/libjvm.so", "build-time-jdk/lib/server/libjvm.so"}, "", "",
       "build-time-jdk/lib/server/libjvm.so"},
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The root is emptied for each case; an a-jdk left from an earlier one would otherwise be
    // found where a later case expects something else.
    fs::remove_all(root_);
    fs::create_directories(root_);
    for (const char* lib : c.installed) Install(lib);
    // A copy, so that one case's setting or Java home does not reach the next.
    JvmSearch search = search_;
    // An empty text must leave the field unset: root_ / "" would name the root folder itself as
    // the setting.
    if (*c.setting) search.setting = root_ / c.setting;
    if (*c.javaHome) search.javaHome = root_ / c.javaHome;
    const std::optional<fs::path> found = FindJvmLibrary(search);
    if (*c.expected) {
      // Stops the test here when nothing was found, as the next line dereferences the optional.
      ASSERT_TRUE(found.has_value());
      EXPECT_EQ(*found, root_ / c.expected);
    } else {
      EXPECT_FALSE(found.has_value());
    }
  }
}

TEST_F(JvmLocatorTest, AFolderNamedLikeTheLibraryIsNoRuntime) {
  // Makes libjvm.so itself a folder. A lookup that asked only whether the path exists would accept
  // it, and the failure would come later, on loading.
  fs::create_directories(root_ / "a-jdk" / "lib" / "server" / "libjvm.so");
  EXPECT_FALSE(FindJvmLibrary(search_).has_value());
}

TEST_F(JvmLocatorTest, AMissingRootIsNoError) {
  // Listing a missing folder throws in std::filesystem unless an error code is passed, so the
  // search has to turn this case into an empty result.
  search_.jvmRoot = root_ / "no-such-folder";
  EXPECT_FALSE(FindJvmLibrary(search_).has_value());
}

TEST_F(JvmLocatorTest, TheFailureNamesWhereItLooked) {
  // The description only names places, so this folder need not exist. The setting is unset and
  // does not appear in the text; the rest is listed from $JAVA_HOME to the folders below the root.
  search_.javaHome = "/opt/java";
  EXPECT_EQ(DescribeJvmSearch(search_),
            "no Java runtime found (looked for libjvm.so in $JAVA_HOME (/opt/java), " + root_.string() +
                "/default-java, " + search_.builtIn.string() + ", " + root_.string() + "/*/lib/server)");
}

}  // namespace
}  // namespace eng::jni
