/*
 * Calls Java through JNI and routes calls made on Java proxy objects back to C++ handlers.
 * Outgoing calls fetch the thread's environment, open a LocalFrame, resolve class and member, and
 * run; Caught clears and logs exceptions between the steps, and object results leave as global
 * references because the frame frees its locals. Incoming calls enter at Forward with an id, which
 * a table of weak links maps to a handler, run there or posted to the dispatcher. Proxy::Create
 * first has EnsureBridge register Forward.
 */
#include "engine/jni/java_bridge.h"

#include <fmt/format.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>

#include "engine/core/dispatcher.h"
#include "engine/core/log.h"
#include "engine/jni/java_vm.h"

namespace eng::jni {
namespace {

constexpr const char* kProxyClass = "eng/jni/NativeProxy";

// FindClass wants slashes where Java source has dots: com.example.Outer$Inner becomes
// com/example/Outer$Inner, the dollar sign untouched.
std::string Slashed(std::string_view cls) {
  std::string out(cls);
  for (char& c : out)
    if (c == '.') c = '/';
  return out;
}

// A pending Java exception becomes one log line and a failure.
bool Caught(JNIEnv* env, std::string_view cls, std::string_view member) {
  if (!env->ExceptionCheck()) return false;
  jthrowable thrown = env->ExceptionOccurred();
  // Cleared before anything else is asked of Java, since JNI allows few calls while an exception
  // is pending; the local reference in thrown keeps the object usable.
  env->ExceptionClear();
  std::string what = "unknown";
  if (jclass tc = env->GetObjectClass(thrown)) {
    jmethodID toString = env->GetMethodID(tc, "toString", "()Ljava/lang/String;");
    jobject text = toString ? env->CallObjectMethod(thrown, toString) : nullptr;
    if (env->ExceptionCheck()) {
      env->ExceptionClear();
    } else if (text) {
      const char* chars = env->GetStringUTFChars(static_cast<jstring>(text), nullptr);
      if (chars) {
        what = chars;
        env->ReleaseStringUTFChars(static_cast<jstring>(text), chars);
      }
    }
  }
  LogWarning(fmt::format("Java exception in {}.{}: {}", cls, member, what));
  return true;
}

// Null and a failed copy both give an empty string. The cast is unchecked, so str must be a
// java.lang.String.
std::string TextOf(JNIEnv* env, jobject str) {
  if (!str) return {};
  const char* chars = env->GetStringUTFChars(static_cast<jstring>(str), nullptr);
  if (!chars) return {};
  std::string out(chars);
  env->ReleaseStringUTFChars(static_cast<jstring>(str), chars);
  return out;
}

// Locals of one bridge call, freed when it returns.
class LocalFrame {
 public:
  explicit LocalFrame(JNIEnv* env) : env_(env), ok_(env && env->PushLocalFrame(32) == JNI_OK) {}
  ~LocalFrame() {
    // Popping with nullptr carries no reference out, so whatever must outlive the call has to be a
    // global reference by now.
    if (ok_) env_->PopLocalFrame(nullptr);
  }
  bool ok() const { return ok_; }

 private:
  JNIEnv* env_;
  bool ok_;
};

// Sets the jvalue union member for each variant alternative, so the values must match the
// signature in type and order: an int32_t sets i, but a J parameter is read from j. New strings
// are local references, freed by the caller's LocalFrame.
std::vector<jvalue> ToJava(JNIEnv* env, const std::vector<Value>& args) {
  std::vector<jvalue> out(args.size());
  for (size_t i = 0; i < args.size(); ++i) {
    const Value& v = args[i];
    if (auto* n = std::get_if<int32_t>(&v)) out[i].i = *n;
    else if (auto* l = std::get_if<int64_t>(&v)) out[i].j = *l;
    else if (auto* b = std::get_if<bool>(&v)) out[i].z = *b ? JNI_TRUE : JNI_FALSE;
    else if (auto* d = std::get_if<double>(&v)) out[i].d = *d;
    else if (auto* s = std::get_if<std::string>(&v)) out[i].l = env->NewStringUTF(s->c_str());
    else if (auto* o = std::get_if<JObject>(&v)) out[i].l = o->Get();
    else out[i].l = nullptr;
  }
  return out;
}

// Takes the letter after the last parenthesis: (Ljava/lang/String;I)V gives V and
// ()Ljava/lang/String; gives L. With nothing there the result is '?', which Invoke rejects.
char ReturnKind(std::string_view signature) {
  const size_t close = signature.rfind(')');
  return close == std::string_view::npos || close + 1 >= signature.size() ? '?' : signature[close + 1];
}

// Promotes the local reference to a JObject and, for a java.lang.String, also copies its
// characters into text, which ToText relies on. A null local leaves both empty.
void TakeObject(JNIEnv* env, jobject local, CallResult& out) {
  out.object = JObject::FromLocal(env, local);
  if (local) {
    jclass stringClass = env->FindClass("java/lang/String");
    if (stringClass && env->IsInstanceOf(local, stringClass)) out.text = TextOf(env, local);
  }
}

// Calls through a method id; kind is the return type's letter.
CallResult Invoke(JNIEnv* env, jobject target, jclass cls, jmethodID id, char kind, const jvalue* args,
                  std::string_view className, std::string_view method) {
  CallResult out;
  // A null target selects the static variants, which use cls; the instance variants use target and
  // ignore cls.
  const bool isStatic = target == nullptr;
  switch (kind) {
    case 'V':
      isStatic ? env->CallStaticVoidMethodA(cls, id, args) : env->CallVoidMethodA(target, id, args);
      break;
    case 'Z':
      out.integer = isStatic ? env->CallStaticBooleanMethodA(cls, id, args) : env->CallBooleanMethodA(target, id, args);
      break;
    case 'I':
      out.integer = isStatic ? env->CallStaticIntMethodA(cls, id, args) : env->CallIntMethodA(target, id, args);
      break;
    case 'J':
      out.integer = isStatic ? env->CallStaticLongMethodA(cls, id, args) : env->CallLongMethodA(target, id, args);
      break;
    case 'D':
      out.real = isStatic ? env->CallStaticDoubleMethodA(cls, id, args) : env->CallDoubleMethodA(target, id, args);
      break;
    case 'F':
      out.real = isStatic ? env->CallStaticFloatMethodA(cls, id, args) : env->CallFloatMethodA(target, id, args);
      break;
    case 'L':
    case '[': {
      jobject r = isStatic ? env->CallStaticObjectMethodA(cls, id, args) : env->CallObjectMethodA(target, id, args);
      if (!env->ExceptionCheck()) TakeObject(env, r, out);
      break;
    }
    default:
      LogWarning(fmt::format("Java call {}.{}: return type '{}' is not supported", className, method, kind));
      return out;
  }
  out.ok = !Caught(env, className, method);
  if (!out.ok) out = CallResult{};
  return out;
}

// ---- proxies ----

struct ProxyTable {
  std::mutex mutex;
  std::map<int64_t, std::weak_ptr<void>> links;
  std::atomic<int64_t> next{1};
};

// Never destroyed: the VM's daemon threads may call in while the process
// exits.
ProxyTable& Proxies() {
  static ProxyTable* table = new ProxyTable;
  return *table;
}

// Set once exit has begun: calls from Java threads are dropped from then on
// (the dispatcher they would post to is going away).
std::atomic<bool> g_exiting{false};

// A global reference, because a local one from FindClass is tied to its thread and native call.
// Null means not bound yet.
jclass g_proxyClass = nullptr;
std::mutex g_bridgeMutex;

}  // namespace

JObject::Ref::~Ref() {
  if (!object) return;
  // The last copy may go away on any thread and a JNIEnv belongs to one thread, so the environment
  // is fetched here rather than stored.
  if (JNIEnv* env = GetJavaVm().Env()) env->DeleteGlobalRef(object);
}

JObject JObject::FromLocal(JNIEnv* env, jobject local) {
  JObject out;
  if (!env || !local) return out;
  out.ref_ = std::make_shared<Ref>();
  out.ref_->object = env->NewGlobalRef(local);
  return out;
}

CallResult New(std::string_view cls, std::string_view signature, const std::vector<Value>& args) {
  JNIEnv* env = GetJavaVm().Env();
  LocalFrame frame(env);
  if (!frame.ok()) return {};
  const std::string name = Slashed(cls);
  jclass c = env->FindClass(name.c_str());
  if (Caught(env, cls, "<class>") || !c) return {};
  jmethodID id = env->GetMethodID(c, "<init>", std::string(signature).c_str());
  if (Caught(env, cls, "<init>") || !id) return {};
  std::vector<jvalue> values = ToJava(env, args);
  jobject made = env->NewObjectA(c, id, values.data());
  if (Caught(env, cls, "<init>") || !made) return {};
  CallResult out;
  out.ok = true;
  TakeObject(env, made, out);
  return out;
}

CallResult Call(const JObject& target, std::string_view method, std::string_view signature,
                const std::vector<Value>& args) {
  if (!target) {
    LogWarning(fmt::format("Java call {} on no object", method));
    return {};
  }
  JNIEnv* env = GetJavaVm().Env();
  LocalFrame frame(env);
  if (!frame.ok()) return {};
  jclass c = env->GetObjectClass(target.Get());
  std::string className = "?";
  {
    // The class name is only for log lines. c is itself a java.lang.Class object, so getName is
    // called on it; if that throws, Caught clears the exception and the name stays "?", leaving
    // the method lookup below free to run.
    jclass classClass = env->FindClass("java/lang/Class");
    jmethodID getName = classClass ? env->GetMethodID(classClass, "getName", "()Ljava/lang/String;") : nullptr;
    jobject n = getName ? env->CallObjectMethod(c, getName) : nullptr;
    if (!Caught(env, "java.lang.Class", "getName")) className = TextOf(env, n);
  }
  jmethodID id = env->GetMethodID(c, std::string(method).c_str(), std::string(signature).c_str());
  if (Caught(env, className, method) || !id) return {};
  std::vector<jvalue> values = ToJava(env, args);
  return Invoke(env, target.Get(), c, id, ReturnKind(signature), values.data(), className, method);
}

CallResult CallStatic(std::string_view cls, std::string_view method, std::string_view signature,
                      const std::vector<Value>& args) {
  JNIEnv* env = GetJavaVm().Env();
  LocalFrame frame(env);
  if (!frame.ok()) return {};
  jclass c = env->FindClass(Slashed(cls).c_str());
  if (Caught(env, cls, method) || !c) return {};
  jmethodID id = env->GetStaticMethodID(c, std::string(method).c_str(), std::string(signature).c_str());
  if (Caught(env, cls, method) || !id) return {};
  std::vector<jvalue> values = ToJava(env, args);
  return Invoke(env, nullptr, c, id, ReturnKind(signature), values.data(), cls, method);
}

CallResult GetStaticField(std::string_view cls, std::string_view field, std::string_view signature) {
  JNIEnv* env = GetJavaVm().Env();
  LocalFrame frame(env);
  if (!frame.ok()) return {};
  jclass c = env->FindClass(Slashed(cls).c_str());
  if (Caught(env, cls, field) || !c) return {};
  jfieldID id = env->GetStaticFieldID(c, std::string(field).c_str(), std::string(signature).c_str());
  if (Caught(env, cls, field) || !id) return {};
  CallResult out;
  // Only the first letter picks the getter, so Ljava/lang/Object; goes to case 'L'. An unsupported
  // type returns before any field is read.
  switch (signature.empty() ? '?' : signature[0]) {
    case 'Z': out.integer = env->GetStaticBooleanField(c, id); break;
    case 'I': out.integer = env->GetStaticIntField(c, id); break;
    case 'J': out.integer = env->GetStaticLongField(c, id); break;
    case 'D': out.real = env->GetStaticDoubleField(c, id); break;
    case 'F': out.real = env->GetStaticFloatField(c, id); break;
    case 'L':
    case '[': TakeObject(env, env->GetStaticObjectField(c, id), out); break;
    default:
      LogWarning(fmt::format("Java field {}.{}: type {} is not supported", cls, field, signature));
      return {};
  }
  out.ok = !Caught(env, cls, field);
  return out.ok ? out : CallResult{};
}

std::string ToText(const JObject& target) {
  if (!target) return {};
  CallResult r = Call(target, "toString", "()Ljava/lang/String;");
  return r.ok ? r.text : std::string();
}

// ---- proxies ----

struct Proxy::Link {
  int64_t id = 0;
  Handler handler;
  Delivery delivery = Delivery::JavaThread;
  std::mutex mutex;
  std::vector<MainThreadDispatcher::Expected> expected;
  ~Link() {
    std::lock_guard lock(Proxies().mutex);
    Proxies().links.erase(id);
  }
};

namespace {

void JNICALL Forward(JNIEnv* env, jclass, jlong handle, jstring method, jobjectArray args, jobjectArray texts) {
  if (g_exiting.load()) return;
  // Declared outside the locked block: if the proxy is dropped meanwhile this becomes the last
  // reference, and ~Link locks the same non-recursive mutex.
  std::shared_ptr<Proxy::Link> link;
  {
    std::lock_guard lock(Proxies().mutex);
    auto it = Proxies().links.find(handle);
    if (it != Proxies().links.end()) link = std::static_pointer_cast<Proxy::Link>(it->second.lock());
  }
  if (!link || !link->handler) return;
  ProxyCall call;
  call.method = TextOf(env, method);
  const jsize count = args ? env->GetArrayLength(args) : 0;
  const jsize textCount = texts ? env->GetArrayLength(texts) : 0;
  for (jsize i = 0; i < count; ++i) {
    jobject a = env->GetObjectArrayElement(args, i);
    call.args.push_back(JObject::FromLocal(env, a));
    // Freed in each round because there is no LocalFrame here and a long argument list could fill
    // the local reference table.
    if (a) env->DeleteLocalRef(a);
    // texts runs parallel to args; a missing or null entry gives an empty string, so call.texts
    // keeps the length of call.args.
    jobject t = i < textCount ? env->GetObjectArrayElement(texts, i) : nullptr;
    call.texts.push_back(TextOf(env, t));
    if (t) env->DeleteLocalRef(t);
  }
  if (link->delivery == Delivery::JavaThread) {
    // link is held through the call, so the handler survives even if the last Proxy copy is
    // dropped while it runs.
    link->handler(call);
    return;
  }
  MainThreadDispatcher::Expected expected;
  {
    std::lock_guard lock(link->mutex);
    if (!link->expected.empty()) {
      expected = std::move(link->expected.front());
      link->expected.erase(link->expected.begin());
    }
  }
  GetDispatcher().Post(
      [weak = std::weak_ptr<Proxy::Link>(link), call = std::move(call)] {
        // The queued call holds only a weak reference, so a proxy released before the main thread
        // gets here has its call dropped.
        if (auto live = weak.lock(); live && live->handler) live->handler(call);
      },
      std::move(expected));
}

}  // namespace

bool EnsureBridge() {
  std::lock_guard lock(g_bridgeMutex);
  if (g_proxyClass) return true;
  JNIEnv* env = GetJavaVm().Env();
  if (!env) return false;
  jclass c = env->FindClass(kProxyClass);
  if (Caught(env, "eng.jni.NativeProxy", "<class>") || !c) return false;
  // The descriptor must match Forward's parameters after env and class: J is the handle, then come
  // the method name, the arguments and their texts.
  JNINativeMethod natives[] = {
      {const_cast<char*>("forward"),
       const_cast<char*>("(JLjava/lang/String;[Ljava/lang/Object;[Ljava/lang/String;)V"),
       reinterpret_cast<void*>(&Forward)},
  };
  if (env->RegisterNatives(c, natives, 1) != JNI_OK || Caught(env, "eng.jni.NativeProxy", "forward")) {
    env->DeleteLocalRef(c);
    return false;
  }
  g_proxyClass = static_cast<jclass>(env->NewGlobalRef(c));
  env->DeleteLocalRef(c);
  std::atexit([] { g_exiting = true; });
  return true;
}

// Queues one token for Forward to attach to the next posted call. With Java-thread delivery
// nothing would take it, so none is made; with eight already waiting, a ninth is not added.
void Proxy::ExpectCall() {
  if (!link_ || link_->delivery != Delivery::MainThread) return;
  std::lock_guard lock(link_->mutex);
  // Bounded: a proxy whose calls never come cannot hold frames for ever.
  if (link_->expected.size() < 8) link_->expected.push_back(GetDispatcher().Expect());
}

Proxy Proxy::Create(std::string_view iface, Handler handler, Delivery delivery) {
  Proxy out;
  if (!EnsureBridge()) return out;
  JNIEnv* env = GetJavaVm().Env();
  LocalFrame frame(env);
  if (!frame.ok()) return out;
  jclass ifaceClass = env->FindClass(Slashed(iface).c_str());
  if (Caught(env, iface, "<class>") || !ifaceClass) return out;
  auto link = std::make_shared<Link>();
  // Ids count up from 1 and are not reused, so a late call with an old id finds no entry rather
  // than another proxy's handler.
  link->id = Proxies().next++;
  link->handler = std::move(handler);
  link->delivery = delivery;
  {
    // Registered before the Java object exists, because Java may call it as soon as it is created.
    // If a later step fails, the local link goes away and ~Link removes the entry.
    std::lock_guard lock(Proxies().mutex);
    Proxies().links[link->id] = link;
  }
  jmethodID create = env->GetStaticMethodID(g_proxyClass, "create", "(Ljava/lang/Class;J)Ljava/lang/Object;");
  if (Caught(env, "eng.jni.NativeProxy", "create") || !create) return out;
  jobject made = env->CallStaticObjectMethod(g_proxyClass, create, ifaceClass, static_cast<jlong>(link->id));
  if (Caught(env, "eng.jni.NativeProxy", "create") || !made) return out;
  out.object_ = JObject::FromLocal(env, made);
  out.link_ = std::move(link);
  return out;
}

}  // namespace eng::jni
