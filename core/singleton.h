#pragma once
// Single-instance holders. Managers derive from Singleton<T>; the instance is
// created on first use and lives until SingletonRegistry::ResetAll(), which
// only tests and application shutdown call.
#include <functional>
#include <vector>

namespace game {

class ISingleton {};

class SingletonRegistry {
 public:
  // Records how to destroy one instance; ResetAll runs them newest first.
  static void Register(void* instance, std::function<void()> destroy);
  // Destroys every registered instance in reverse creation order. An instance
  // created while this runs (a destructor touching another manager) is
  // destroyed too.
  static void ResetAll();
  static size_t Count();

 private:
  struct Entry {
    void* instance;
    std::function<void()> destroy;
  };
  static std::vector<Entry>& Entries();
};

template <class T>
class Singleton : public ISingleton {
 public:
  static T& Instance() {
    if (_instance == nullptr) {
      _instance = new T();
      SingletonRegistry::Register(_instance, [] {
        T* doomed = _instance;
        _instance = nullptr;
        delete doomed;
      });
    }
    return *_instance;
  }
  static bool HasInstance() { return _instance != nullptr; }

 protected:
  Singleton() = default;
  ~Singleton() = default;

 private:
  static inline T* _instance = nullptr;
};

}  // namespace game
