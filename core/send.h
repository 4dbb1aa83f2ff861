#pragma once
// The game's publish/subscribe bus. Delivery is synchronous, on the main
// thread, in registration order, to a snapshot of the listeners: a handler may
// register or unregister (itself or others) and send nested messages safely;
// a change applies from the next message on.
//
// A receiver that can be freed while the game runs (a scene view, a pooled
// object) derives from BusReceiver: when it is destroyed, every registration
// it holds goes, and a delivery in progress skips it instead of calling freed
// memory. Receivers are told apart by a number given once per object, never
// by address: the allocator hands a freed address to the next object at
// once, and that one must not be taken for the freed one.
#include <algorithm>
#include <any>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/objs.h"
#include "core/send_type.h"
#include "core/singleton.h"

namespace game {


// The argument at index when it is a T, else nullptr (absent or of another
// type): for handlers that treat a missing argument as "nothing to do".
template <class T>
const T* Arg(const Objs& objs, size_t index) {
  return index < objs.size() ? std::any_cast<T>(&objs[index]) : nullptr;
}

// A text argument: a std::string, or a pointer to one the sender keeps alive
// for the send (what a sender on a steady-frame path passes, since a string
// inside the argument array is a heap copy). nullptr when absent or neither.
inline const std::string* TextArg(const Objs& objs, size_t index) {
  if (index >= objs.size()) return nullptr;
  if (const auto* text = std::any_cast<std::string>(&objs[index])) return text;
  const auto* kept = std::any_cast<const std::string*>(&objs[index]);
  return kept ? *kept : nullptr;
}

class BusReceiver {
 public:
  // This object's identity on the bus: unique for the process's life.
  uint64_t BusId() const { return busId_; }

 protected:
  BusReceiver() : busId_(NextId()) {}
  // A copy is another receiver; assignment keeps the object's own identity.
  BusReceiver(const BusReceiver&) : busId_(NextId()) {}
  BusReceiver& operator=(const BusReceiver&) { return *this; }
  ~BusReceiver();

 private:
  static uint64_t NextId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
  }
  uint64_t busId_;
};

// A receiver bound to one of its member functions. Two callbacks are equal
// when they name the same receiver and the same member function, so a
// subscriber can unregister with a freshly made callback.
class BroadcastCallBack {
 public:
  template <class R>
  BroadcastCallBack(R* receiver, void (R::*method)(const Objs&)) : receiver_(receiver), type_(typeid(R)) {
    if constexpr (std::is_base_of_v<BusReceiver, R>) life_ = static_cast<const BusReceiver*>(receiver)->BusId();
    static_assert(sizeof(method) <= sizeof(method_), "member function pointer too large");
    std::memcpy(method_, &method, sizeof(method));
    invoke_ = [](void* r, const unsigned char* m, const Objs& objs) {
      void (R::*fn)(const Objs&);
      std::memcpy(&fn, m, sizeof(fn));
      (static_cast<R*>(r)->*fn)(objs);
    };
  }

  void operator()(const Objs& objs) const { invoke_(receiver_, method_, objs); }
  // The receiver's identity when it is a BusReceiver (its BusId), else 0.
  uint64_t Life() const { return life_; }

  friend bool operator==(const BroadcastCallBack& a, const BroadcastCallBack& b) {
    return a.receiver_ == b.receiver_ && a.life_ == b.life_ && a.type_ == b.type_ &&
           std::memcmp(a.method_, b.method_, sizeof(a.method_)) == 0;
  }

 private:
  void* receiver_;
  uint64_t life_ = 0;
  std::type_index type_;
  alignas(void*) unsigned char method_[2 * sizeof(void*)] = {};
  void (*invoke_)(void*, const unsigned char*, const Objs&);
};

template <class T, class K>
class BaseSend : public Singleton<K> {
 public:
  std::unordered_map<T, std::vector<BroadcastCallBack>> broadcastTable;

  void BaseRegisterMsg(T type, const BroadcastCallBack& callback) {
    auto& list = broadcastTable[type];
    for (const auto& c : list)
      if (c == callback) return;
    list.push_back(callback);
  }

  void BaseUnregisterMsg(T type, const BroadcastCallBack& callback) {
    auto it = broadcastTable.find(type);
    if (it == broadcastTable.end()) return;
    auto& list = it->second;
    for (auto c = list.begin(); c != list.end(); ++c) {
      if (*c == callback) {
        list.erase(c);
        return;
      }
    }
  }

  // Whether a message of this type would reach anyone: a sender whose
  // arguments cost something to build can skip them when nobody listens.
  bool BaseHasListeners(T type) const {
    auto it = broadcastTable.find(type);
    return it != broadcastTable.end() && !it->second.empty();
  }
  void BaseSendMsg(T type, const Objs& args) {
    auto it = broadcastTable.find(type);
    if (it == broadcastTable.end() || it->second.empty()) return;
    if (it->second.size() == 1) {
      // One listener (most messages of a frame): its snapshot is a copy of
      // the one callback.
      const BroadcastCallBack only = it->second.front();
      DepthGuard guard(depth_, gone_);
      if (!(only.Life() && IsGone(only.Life()))) only(args);
      return;
    }
    // Snapshots are reused per nesting depth so a steady frame does not
    // allocate for delivery.
    // One per level reached (a one-listener delivery nests without one).
    while (snapshots_.size() <= depth_) snapshots_.emplace_back();
    snapshots_[depth_].assign(it->second.begin(), it->second.end());
    DepthGuard guard(depth_, gone_);
    // Index afresh on every step: a nested send may grow snapshots_.
    for (size_t i = 0; i < snapshots_[guard.level].size(); ++i) {
      const BroadcastCallBack& cb = snapshots_[guard.level][i];
      if (cb.Life() && IsGone(cb.Life())) continue;
      cb(args);
    }
  }

  // Drops every registration of a receiver that is being destroyed.
  void BaseForgetReceiver(const BusReceiver& receiver) {
    const uint64_t id = receiver.BusId();
    for (auto& [type, list] : broadcastTable)
      list.erase(std::remove_if(list.begin(), list.end(), [id](const BroadcastCallBack& c) { return c.Life() == id; }),
                 list.end());
    if (depth_ > 0) gone_.push_back(id);
  }

 private:
  struct DepthGuard {
    DepthGuard(size_t& d, std::vector<uint64_t>& g) : depth(d), gone(g), level(d) { ++depth; }
    ~DepthGuard() {
      // Receivers freed during the outermost delivery are forgotten with it.
      if (--depth == 0) gone.clear();
    }
    size_t& depth;
    std::vector<uint64_t>& gone;
    size_t level;
  };
  bool IsGone(uint64_t id) const { return std::find(gone_.begin(), gone_.end(), id) != gone_.end(); }
  std::vector<uint64_t> gone_;
  std::vector<std::vector<BroadcastCallBack>> snapshots_;
  size_t depth_ = 0;
};

class Send : public BaseSend<SendType, Send> {
 public:
  static void SendMsg(SendType type, const Objs& objs = {}) { Instance().BaseSendMsg(type, objs); }
  static bool HasListeners(SendType type) { return Instance().BaseHasListeners(type); }
  static void RegisterMsg(SendType type, const BroadcastCallBack& callback) {
    Instance().BaseRegisterMsg(type, callback);
  }
  static void UnregisterMsg(SendType type, const BroadcastCallBack& callback) {
    Instance().BaseUnregisterMsg(type, callback);
  }
  static void ForgetReceiver(const BusReceiver& receiver) {
    if (HasInstance()) Instance().BaseForgetReceiver(receiver);
  }
};

inline BusReceiver::~BusReceiver() { Send::ForgetReceiver(*this); }

}  // namespace game
