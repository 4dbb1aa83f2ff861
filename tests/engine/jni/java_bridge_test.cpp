// The Java bridge against a real embedded VM: our proxy classes and a small
// sample class on the class path.
#include "engine/jni/java_bridge.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>

#include "engine/core/dispatcher.h"
#include "engine/core/log.h"
#include "engine/jni/java_vm.h"

namespace eng::jni {
namespace {

// The tests share one VM, started once for the suite, because a process cannot simply create a
// fresh one per test. Java state such as static counters therefore carries over from test to test.
class JavaBridgeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    VmOptions options;
    options.classPath = {DefaultJavaDir() / "engine_jni.jar", BRIDGE_TEST_JAR};
    // Taken before the start, so that the polling below can notice even a short change of
    // directory while the VM comes up.
    const std::filesystem::path cwd = std::filesystem::current_path();
    GetJavaVm().StartAsync(options);
    // The game reads its content by relative paths while the VM starts.
    while (!GetJavaVm().WaitUntilSettled(std::chrono::milliseconds(0)))
      if (std::filesystem::current_path() != cwd) cwdMoved = true;
    // Settled does not mean ready, since a start can also end in failure; SetUp checks for that
    // before each test and prints the reason.
    ASSERT_TRUE(GetJavaVm().WaitUntilSettled(std::chrono::seconds(60)));
  }
  // Static because SetUpTestSuite runs before a fixture object exists; the first test reads it.
  static inline bool cwdMoved = false;
  void SetUp() override { ASSERT_TRUE(GetJavaVm().IsReady()) << GetJavaVm().FailureReason(); }
};

TEST_F(JavaBridgeTest, StartingLeavesTheWorkingDirectoryAlone) { EXPECT_FALSE(cwdMoved); }

TEST_F(JavaBridgeTest, ConstructsAndCallsInstanceMethods) {
  CallResult made = New("bridgetest.Sample", "(Ljava/lang/String;I)V", {std::string("hello"), int32_t{3}});
  ASSERT_TRUE(made);
  // The Chinese characters have to survive the trip into Java and back; the 3 in the answer is the
  // number given to the constructor.
  CallResult greet = Call(made.object, "greet", "(Ljava/lang/String;)Ljava/lang/String;", {std::string("工厂")});
  ASSERT_TRUE(greet);
  EXPECT_EQ(greet.text, "hello 工厂 x3");
  // The second number does not fit in 32 bits, so a J cut down to an int on the way would change
  // the sum.
  CallResult sum = Call(made.object, "sum", "(IJ)J", {int32_t{2}, int64_t{5'000'000'000}});
  ASSERT_TRUE(sum);
  EXPECT_EQ(sum.integer, 5'000'000'002);
  CallResult positive = Call(made.object, "isPositive", "(D)Z", {-1.5});
  // The result's truth says that the call went through, not what Java returned: here it is true
  // while the returned boolean is false, read as integer 0.
  ASSERT_TRUE(positive);
  EXPECT_EQ(positive.integer, 0);
}

TEST_F(JavaBridgeTest, CallsStaticMethodsAndReadsStaticFields) {
  CallResult twice = CallStatic("bridgetest.Sample", "twice", "(I)I", {int32_t{21}});
  ASSERT_TRUE(twice);
  EXPECT_EQ(twice.integer, 42);
  CallResult name = GetStaticField("bridgetest.Sample", "NAME", "Ljava/lang/String;");
  ASSERT_TRUE(name);
  EXPECT_EQ(name.text, "sample");
  // The counter belongs to the class in the shared VM, and other tests create samples too, so the
  // check is on the increase and not on a fixed number.
  const int64_t before = GetStaticField("bridgetest.Sample", "created", "I").integer;
  ASSERT_TRUE(New("bridgetest.Sample", "(Ljava/lang/String;I)V", {std::string("a"), int32_t{1}}));
  EXPECT_EQ(GetStaticField("bridgetest.Sample", "created", "I").integer, before + 1);
}

// Every way a call can go wrong on the Java side fails that call with one
// log line naming the class and the member, and the VM stays usable.
TEST_F(JavaBridgeTest, JavaFailuresBecomeFailedResults) {
  CallResult made = New("bridgetest.Sample", "(Ljava/lang/String;I)V", {std::string("x"), int32_t{1}});
  ASSERT_TRUE(made);
  struct Case {
    const char* name;
    // The call is kept as a function so that it runs inside the loop, while that case's log
    // capture is alive.
    std::function<CallResult()> call;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"thrown", [&] { return Call(made.object, "explode", "()V"); },
       "Java exception in bridgetest.Sample.explode: java.lang.IllegalStateException: boom"},
      {"no such method", [&] { return Call(made.object, "missing", "()V"); }, "bridgetest.Sample.missing"},
      {"no such class", [] { return New("bridgetest.Absent", "()V"); }, "bridgetest.Absent.<class>"},
      {"wrong constructor", [] { return New("bridgetest.Sample", "()V"); }, "bridgetest.Sample.<init>"},
      {"no such field", [] { return GetStaticField("bridgetest.Sample", "nope", "I"); }, "bridgetest.Sample.nope"},
      {"no object", [] { return Call(JObject(), "greet", "()V"); }, "on no object"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so the count of one warning covers this call alone.
    LogCapture log;
    CallResult r = c.call();
    EXPECT_FALSE(r) << c.name;
    EXPECT_FALSE(r.object) << c.name;
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u) << c.name;
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, c.logged)) << c.name;
  }
  // A Java exception left pending would spoil later JNI calls on this thread; a normal call that
  // still works shows that none was.
  EXPECT_EQ(CallStatic("bridgetest.Sample", "twice", "(I)I", {int32_t{1}}).integer, 2);
}

TEST_F(JavaBridgeTest, ProxyForwardsEveryCallOnTheJavaThread) {
  // With JavaThread delivery the handler runs on whichever thread Java calls from, so the list is
  // guarded on both sides.
  std::mutex mutex;
  std::vector<std::string> seen;
  Proxy listener = Proxy::Create(
      "bridgetest.Sample$Listener",
      [&](const ProxyCall& call) {
        std::lock_guard lock(mutex);
        // onEvent brings two arguments, read here as texts; onDone brings none and is recorded by
        // its name alone.
        seen.push_back(call.method + (call.texts.empty() ? "" : ":" + call.texts[0] + "/" + call.texts[1]));
      },
      Delivery::JavaThread);
  ASSERT_TRUE(listener);
  ASSERT_TRUE(CallStatic("bridgetest.Sample", "fire", "(Lbridgetest/Sample$Listener;Ljava/lang/String;)V",
                         {listener.Object(), std::string("ready")}));
  std::lock_guard lock(mutex);
  EXPECT_EQ(seen, (std::vector<std::string>{"onEvent:ready/1", "onEvent:ready/2", "onDone"}));
}

TEST_F(JavaBridgeTest, ProxyDeliversToTheMainThreadAndNothingAfterRelease) {
  std::vector<std::string> seen;
  Proxy listener = Proxy::Create(
      "bridgetest.Sample$Listener", [&](const ProxyCall& call) { seen.push_back(call.method); }, Delivery::MainThread);
  ASSERT_TRUE(listener);
  // A separate reference to the Java object, so that Java can go on calling it after the C++ proxy
  // is released below.
  JObject javaSide = listener.Object();
  ASSERT_TRUE(CallStatic("bridgetest.Sample", "fire", "(Lbridgetest/Sample$Listener;Ljava/lang/String;)V",
                         {javaSide, std::string("a")}));
  EXPECT_TRUE(seen.empty());  // queued, not yet run
  GetDispatcher().Drain();
  EXPECT_EQ(seen, (std::vector<std::string>{"onEvent", "onEvent", "onDone"}));

  // Calls queued before the release and calls made after it are dropped.
  seen.clear();
  ASSERT_TRUE(CallStatic("bridgetest.Sample", "fire", "(Lbridgetest/Sample$Listener;Ljava/lang/String;)V",
                         {javaSide, std::string("b")}));
  // Assigning an empty proxy releases the old one. The calls for "b" are already queued at this
  // point and those for "c" come afterwards; the drain must run the handler for neither.
  listener = Proxy();
  ASSERT_TRUE(CallStatic("bridgetest.Sample", "fire", "(Lbridgetest/Sample$Listener;Ljava/lang/String;)V",
                         {javaSide, std::string("c")}));
  GetDispatcher().Drain();
  EXPECT_TRUE(seen.empty());
}

// Uses a VM object of its own, so the suite's shared one is not touched. The state is checked
// right after StartAsync with no wait, so the missing jar has to be noticed before any work goes
// to the background. The reason names the file without its folder.
TEST(JavaVmStart, MissingJarFailsAtOnceWithTheReason) {
  JavaVm vm;
  VmOptions options;
  options.classPath = {"/nonexistent/vivo_sdk.jar"};
  vm.StartAsync(options);
  EXPECT_EQ(vm.State(), VmState::Failed);
  EXPECT_EQ(vm.FailureReason(), "the Java classes vivo_sdk.jar are missing");
  // Without a running VM there is no JNI environment, and callers get null.
  EXPECT_EQ(vm.Env(), nullptr);
}

TEST(JavaVmStart, MissingRuntimeFailsAtOnceWithTheReason) {
  JavaVm vm;
  VmOptions options;
  // The library is named outright, so a Java runtime installed on the test machine does not change
  // the outcome.
  options.library = "/nonexistent/libjvm.so";
  vm.StartAsync(options);
  EXPECT_EQ(vm.State(), VmState::Failed);
  EXPECT_EQ(vm.FailureReason(), "no Java runtime (libjvm.so cannot be loaded)");
}

}  // namespace
}  // namespace eng::jni
