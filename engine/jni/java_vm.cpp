/*
 * Loads libjvm, starts or adopts the process's one Java VM, and gives each calling thread its
 * JNIEnv. StartAsync checks the files and loads the library on the caller's thread, then leaves
 * the VM's creation to Start on starter_. Both report through Settle, which records the outcome,
 * wakes waiters and posts the queued work. vm_ is written before state_ becomes Ready, so
 * IsReady() must be true before vm_ is used, as in Env.
 */
#include "engine/jni/java_vm.h"

#include <dlfcn.h>
#include <fmt/format.h>

#include <optional>

#include "engine/core/log.h"
#include "engine/jni/jvm_locator.h"


namespace eng::jni {
namespace {

using CreateVmFn = jint (*)(JavaVM**, void**, void*);
using CreatedVmsFn = jint (*)(JavaVM**, jsize, jsize*);

// Detaches a thread we attached when it ends.
struct Attachment {
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  ~Attachment() {
    if (vm && env) vm->DetachCurrentThread();
  }
};
thread_local Attachment t_attachment;


}  // namespace

// Never destroyed: Java threads use it until the process has gone.
JavaVm& GetJavaVm() {
  static JavaVm* vm = new JavaVm;
  return *vm;
}

std::filesystem::path DefaultJavaDir() { return FACTORY_JAVA_DIR; }

JavaVm::~JavaVm() {
  // Destroying a joinable std::thread would terminate the program; a start that failed before the
  // thread was made leaves nothing to join.
  if (starter_.joinable()) starter_.join();
  // The VM itself stays: a process cannot start a second one, and its
  // daemon threads end with the process.
}

void JavaVm::StartAsync(VmOptions options) {
  VmState expected = VmState::NotStarted;
  // Only the caller that moves NotStarted to Starting goes on, so library_ and starter_ are set
  // once. A failed start stays Failed, and a later call does not retry it.
  if (!state_.compare_exchange_strong(expected, VmState::Starting)) return;
  for (const auto& entry : options.classPath) {
    std::error_code ec;
    if (!std::filesystem::exists(entry, ec)) {
      Settle(VmState::Failed, fmt::format("the Java classes {} are missing", entry.filename().string()));
      return;
    }
  }
  std::filesystem::path lib = options.library;
  if (lib.empty()) {
    const JvmSearch search = JvmSearchOfProcess(options.runtimeSetting);
    std::optional<std::filesystem::path> found = FindJvmLibrary(search);
    if (!found) {
      Settle(VmState::Failed, DescribeJvmSearch(search));
      return;
    }
    lib = std::move(*found);
  }
  // RTLD_GLOBAL lets libraries loaded later resolve symbols against libjvm. The handle stays open
  // because the VM's code runs from it.
  library_ = dlopen(lib.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (!library_) {
    Settle(VmState::Failed, fmt::format("no Java runtime ({} cannot be loaded)", lib.filename().string()));
    return;
  }
  starter_ = std::thread([this, options = std::move(options)]() mutable { Start(std::move(options)); });
}

void JavaVm::Start(VmOptions options) {
  const auto began = std::chrono::steady_clock::now();
  auto created = reinterpret_cast<CreatedVmsFn>(dlsym(library_, "JNI_GetCreatedJavaVMs"));
  auto create = reinterpret_cast<CreateVmFn>(dlsym(library_, "JNI_CreateJavaVM"));
  if (!created || !create) {
    Settle(VmState::Failed, "the Java runtime has no JNI entry points");
    return;
  }
  JavaVM* existing = nullptr;
  jsize count = 0;
  // A VM that already runs keeps its own settings: the class path and heap in options do not reach
  // it.
  if (created(&existing, 1, &count) == JNI_OK && count > 0) {
    vm_ = existing;
  } else {
    std::string classPath = "-Djava.class.path=";
    for (size_t i = 0; i < options.classPath.size(); ++i) {
      if (i) classPath += ':';
      classPath += options.classPath[i].string();
    }
    std::string heap = fmt::format("-Xmx{}m", options.maxHeapMiB > 0 ? options.maxHeapMiB : 64);
    // -Xrs: the game owns SIGINT/SIGTERM (save and quit), not the VM.
    // -XX:-UsePerfData: writing its statistics file, the VM briefly changes
    // the process's working directory (to /tmp/hsperfdata_<user>), which
    // makes the game's relative paths fail on the main thread meanwhile.
    std::vector<std::string> texts = {classPath,         heap,           "-Xrs", "-Xss1m", "-XX:+UseSerialGC",
                                      "-XX:-UsePerfData", "-XX:TieredStopAtLevel=1", "-Xshare:auto"};
    std::vector<JavaVMOption> vmOptions(texts.size());
    // optionString points into the strings of texts, so texts must stay unchanged until create has
    // returned.
    for (size_t i = 0; i < texts.size(); ++i) vmOptions[i].optionString = texts[i].data();
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_10;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    args.ignoreUnrecognized = JNI_TRUE;
    JNIEnv* env = nullptr;
    const jint rc = create(&vm_, reinterpret_cast<void**>(&env), &args);
    if (rc != JNI_OK) {
      vm_ = nullptr;
      Settle(VmState::Failed, fmt::format("the Java runtime did not start (code {})", rc));
      return;
    }
    // The starting thread leaves the VM; threads attach as they need it.
    vm_->DetachCurrentThread();
  }
  startMillis_ = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began)
                     .count();
  Settle(VmState::Ready, "");
}

// state_ changes under mutex_ so that WaitUntilSettled cannot miss the wake-up between its check
// and its wait. The queue is swapped out in the same locked step, and its work is posted after the
// lock is released.
void JavaVm::Settle(VmState state, std::string reason) {
  std::vector<std::pair<std::function<void()>, MainThreadDispatcher::Expected>> waiting;
  {
    std::lock_guard lock(mutex_);
    reason_ = std::move(reason);
    state_ = state;
    waiting.swap(onSettled_);
  }
  settled_.notify_all();
  for (auto& [work, expected] : waiting) GetDispatcher().Post(std::move(work), std::move(expected));
}

// The check and the append share the lock with Settle, so work is either queued before the swap or
// finds the final state and is posted here; none is lost in between.
void JavaVm::PostWhenSettled(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  const VmState s = state_.load();
  if (s == VmState::Ready || s == VmState::Failed) {
    GetDispatcher().Post(std::move(work));
    return;
  }
  onSettled_.emplace_back(std::move(work), GetDispatcher().Expect());
}

std::string JavaVm::FailureReason() const {
  std::lock_guard lock(mutex_);
  return reason_;
}

bool JavaVm::WaitUntilSettled(std::chrono::milliseconds limit) const {
  std::unique_lock lock(mutex_);
  // The predicate covers spurious wake-ups and a VM that settled before the call. One that was
  // never started uses up the limit and gives false.
  return settled_.wait_for(lock, limit, [this] {
    const VmState s = state_.load();
    return s == VmState::Ready || s == VmState::Failed;
  });
}

JNIEnv* JavaVm::Env() {
  if (!IsReady()) return nullptr;
  JNIEnv* env = nullptr;
  // An attached thread returns here without touching t_attachment, so a thread that other code
  // attached is not detached by us when it ends.
  if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_10) == JNI_OK) return env;
  JavaVMAttachArgs args{JNI_VERSION_10, const_cast<char*>("game"), nullptr};
  if (vm_->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
  t_attachment.vm = vm_;
  t_attachment.env = env;
  return env;
}

}  // namespace eng::jni
