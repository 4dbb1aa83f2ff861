#pragma once
// The game's Java bridge: construct a Java object, call its methods and the
// static methods of a class, read a static field, implement a Java interface.
// Class names are written as in Java ("com.example.Outer$Inner"); methods
// take their JNI signature ("(Ljava/lang/String;I)V").
//
// A Java exception in any call is caught here: logged once, with the class
// and the method, and returned as a failed result. Nothing Java throws ever
// unwinds into the game. Every call works from any thread (the thread is
// attached on first use) and fails harmlessly while the VM is not ready.
#include <jni.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng::jni {

// A Java object kept alive across calls and threads (a global reference);
// null when empty. Copies share the reference.
class JObject {
 public:
  JObject() = default;
  // Takes a global reference to a local one.
  static JObject FromLocal(JNIEnv* env, jobject local);
  jobject Get() const { return ref_ ? ref_->object : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { ref_.reset(); }

 private:
  struct Ref {
    jobject object = nullptr;
    ~Ref();
  };
  std::shared_ptr<Ref> ref_;
};

struct Null {};
// One argument: a Java int, long, boolean, double, String (from text), an
// object, or null.
using Value = std::variant<int32_t, int64_t, bool, double, std::string, JObject, Null>;

struct CallResult {
  bool ok = false;
  JObject object;       // object results (a String also fills text)
  int64_t integer = 0;  // int, long, boolean, short, byte, char results
  double real = 0;      // float and double results
  std::string text;
  explicit operator bool() const { return ok; }
};

// new cls(args...) with the constructor of that signature.
CallResult New(std::string_view cls, std::string_view signature, const std::vector<Value>& args = {});
CallResult Call(const JObject& target, std::string_view method, std::string_view signature,
                const std::vector<Value>& args = {});
CallResult CallStatic(std::string_view cls, std::string_view method, std::string_view signature,
                      const std::vector<Value>& args = {});
// A static field; signature is its type ("I", "Ljava/lang/Object;").
CallResult GetStaticField(std::string_view cls, std::string_view field, std::string_view signature);
// The object's toString() ("" for null or on failure).
std::string ToText(const JObject& target);

// One call of an interface method, as the proxy received it.
struct ProxyCall {
  std::string method;
  std::vector<JObject> args;
  std::vector<std::string> texts;  // each argument's toString(), "" for null
};

// How a proxy's calls reach the handler: on the Java thread that made them,
// or queued to the game's main thread (the engine's dispatcher).
enum class Delivery { JavaThread, MainThread };

// A Java object implementing an interface; each call of its methods runs the
// handler. Dropping the last copy releases it: calls after that (a late or
// repeated callback of the Java side) are ignored, also those already queued.
class Proxy {
 public:
  using Handler = std::function<void(const ProxyCall&)>;
  Proxy() = default;
  // iface: the interface's class name. Empty on failure (logged).
  static Proxy Create(std::string_view iface, Handler handler, Delivery delivery);
  const JObject& Object() const { return object_; }
  explicit operator bool() const { return static_cast<bool>(object_); }
  // A call of this proxy is on its way (main-thread delivery): frame loops
  // that do not follow real time wait for it before their next frame, so an
  // answer lands in the same frame on a fast machine and a slow one. The
  // next call forwarded takes it; releasing the proxy ends the wait.
  void ExpectCall();

  // The handler's registration, shared with calls on their way.
  struct Link;

 private:
  std::shared_ptr<Link> link_;
  JObject object_;
};

// Binds the bridge's native methods once the VM is ready; false (logged) when
// our bridge classes are not on its class path. The calls above do it.
bool EnsureBridge();

}  // namespace eng::jni
