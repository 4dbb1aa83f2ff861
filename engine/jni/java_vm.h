#pragma once
// The Java virtual machine the game's Java libraries run in. On the desktop
// we embed one: libjvm is loaded at run time and started on a background
// thread (about a second of work), so the first frame never waits for it and
// a machine without Java still plays. The game asks IsReady() and keeps its
// harmless defaults until then. A process holds at most one VM; one that is
// already running (a phone's) is attached to instead.
#include <jni.h>

#include <functional>
#include <utility>

#include "engine/core/dispatcher.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng::jni {

enum class VmState { NotStarted, Starting, Ready, Failed };

struct VmOptions {
  // Jars (or class folders) the VM loads our classes from; each must exist.
  std::vector<std::filesystem::path> classPath;
  // libjvm.so, used as it is; empty: looked up (engine/jni/jvm_locator.h),
  // runtimeSetting first.
  std::filesystem::path library;
  // A libjvm.so or a Java home the player's settings name (empty: none).
  std::filesystem::path runtimeSetting;
  // Heap ceiling in MiB (the simulated SDK needs little).
  int32_t maxHeapMiB = 64;
};

class JavaVm {
 public:
  JavaVm() = default;
  ~JavaVm();
  JavaVm(const JavaVm&) = delete;
  JavaVm& operator=(const JavaVm&) = delete;

  // Starts the VM on a background thread; returns at once. Later calls do
  // nothing. A missing jar or library fails at once, with the reason.
  void StartAsync(VmOptions options);
  VmState State() const { return state_.load(); }
  bool IsReady() const { return state_.load() == VmState::Ready; }
  // Why the VM is not there (empty while starting or ready).
  std::string FailureReason() const;
  // Blocks until the VM is ready or failed, or the limit passed (tools and
  // tests; the game never waits).
  bool WaitUntilSettled(std::chrono::milliseconds limit) const;
  // Runs work on the main thread (the engine's dispatcher) once the VM is
  // ready or failed. Frame loops off real time wait for it.
  void PostWhenSettled(std::function<void()> work);
  // Milliseconds the background start took (0 until settled).
  int64_t StartMillis() const { return startMillis_.load(); }

  // The calling thread's environment, attaching the thread (as a daemon, so
  // it never holds the process open) on first use; null when not ready.
  JNIEnv* Env();
  JavaVM* Raw() const { return vm_; }

 private:
  void Start(VmOptions options);
  void Settle(VmState state, std::string reason);

  std::atomic<VmState> state_{VmState::NotStarted};
  std::atomic<int64_t> startMillis_{0};
  mutable std::mutex mutex_;
  mutable std::condition_variable settled_;
  std::string reason_;
  std::vector<std::pair<std::function<void()>, MainThreadDispatcher::Expected>> onSettled_;
  std::thread starter_;
  JavaVM* vm_ = nullptr;
  void* library_ = nullptr;
};

// The game's one VM.
JavaVm& GetJavaVm();

// Jar path of our own bridge classes and the default libjvm (build tree).
std::filesystem::path DefaultJavaDir();

}  // namespace eng::jni
