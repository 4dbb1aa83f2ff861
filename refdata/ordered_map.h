#pragma once
// A map that remembers insertion order. Tables are walked in file order by
// many readers (floors build factories, the spin wheel picks by weight), so
// every registry and every parsed table keeps its rows in the order they came.
// Replacing a value keeps the key's original position.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

namespace detail {
// Lets string-keyed maps be searched with a string_view without a copy.
struct OrderedKeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <class K>
using OrderedKeyHashOf = std::conditional_t<std::is_same_v<K, std::string>, OrderedKeyHash, std::hash<K>>;
template <class K>
using OrderedKeyEqualOf = std::conditional_t<std::is_same_v<K, std::string>, std::equal_to<>, std::equal_to<K>>;
}  // namespace detail

template <class K, class V>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;
  using const_iterator = typename std::vector<Entry>::const_iterator;
  using iterator = typename std::vector<Entry>::iterator;

  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const Entry& at_index(size_t i) const { return entries_[i]; }

  template <class Q>
  bool Contains(const Q& key) const {
    return index_.find(key) != index_.end();
  }

  template <class Q>
  const V* Find(const Q& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  template <class Q>
  V* Find(const Q& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }

  // Adds a new key at the end; false (and nothing changes) when it exists.
  bool TryAdd(K key, V value) {
    if (index_.find(key) != index_.end()) return false;
    index_.emplace(key, entries_.size());
    entries_.emplace_back(std::move(key), std::move(value));
    return true;
  }

  // Adds at the end, or replaces the value in place when the key exists.
  void Set(K key, V value) {
    auto it = index_.find(key);
    if (it != index_.end()) {
      entries_[it->second].second = std::move(value);
      return;
    }
    index_.emplace(key, entries_.size());
    entries_.emplace_back(std::move(key), std::move(value));
  }

  void Clear() {
    entries_.clear();
    index_.clear();
  }

  void Reserve(size_t n) {
    entries_.reserve(n);
    index_.reserve(n);
  }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<K, size_t, detail::OrderedKeyHashOf<K>, detail::OrderedKeyEqualOf<K>> index_;
};

}  // namespace game
