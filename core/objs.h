#pragma once
// The untyped argument array of one bus message (and of a formatted text's
// parameters); readers take the values by position. Up to kInline values live
// in the array itself, so sending a message with a few numbers allocates
// nothing; a longer list moves to the heap. A value's own storage is
// std::any's: numbers and pointers sit inside it, a string is on the heap.
#include <any>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace game {

class Objs {
 public:
  static constexpr size_t kInline = 4;

  Objs() = default;
  Objs(std::initializer_list<std::any> values) {
    reserve(values.size());
    for (const std::any& v : values) push_back(v);
  }
  // From a plain list (code that builds its arguments as a vector).
  Objs(const std::vector<std::any>& values) {  // NOLINT(google-explicit-constructor)
    reserve(values.size());
    for (const std::any& v : values) push_back(v);
  }
  Objs(const Objs& other) { *this = other; }
  Objs(Objs&& other) noexcept { *this = std::move(other); }
  Objs& operator=(const Objs& other) {
    if (this == &other) return *this;
    clear();
    reserve(other.size());
    for (const std::any& v : other) push_back(v);
    return *this;
  }
  Objs& operator=(Objs&& other) noexcept {
    if (this == &other) return *this;
    clear();
    if (other.onHeap_) {
      heap_ = std::move(other.heap_);
      onHeap_ = true;
    } else {
      for (size_t i = 0; i < other.size_; ++i) inline_[i] = std::move(other.inline_[i]);
      size_ = other.size_;
    }
    other.clear();
    return *this;
  }

  size_t size() const { return onHeap_ ? heap_.size() : size_; }
  bool empty() const { return size() == 0; }
  const std::any* data() const { return onHeap_ ? heap_.data() : inline_.data(); }
  std::any* data() { return onHeap_ ? heap_.data() : inline_.data(); }
  const std::any& operator[](size_t i) const { return data()[i]; }
  std::any& operator[](size_t i) { return data()[i]; }
  const std::any& at(size_t i) const {
    if (i >= size()) throw std::out_of_range("Objs::at");
    return data()[i];
  }
  const std::any* begin() const { return data(); }
  const std::any* end() const { return data() + size(); }
  std::any* begin() { return data(); }
  std::any* end() { return data() + size(); }

  void push_back(std::any value) {
    if (!onHeap_ && size_ < kInline) {
      inline_[size_++] = std::move(value);
      return;
    }
    MoveToHeap(size() + 1);
    heap_.push_back(std::move(value));
  }
  template <class... A>
  std::any& emplace_back(A&&... args) {
    push_back(std::any(std::forward<A>(args)...));
    return data()[size() - 1];
  }
  void reserve(size_t n) {
    if (n > kInline) MoveToHeap(n);
  }
  void resize(size_t n) {
    while (size() > n) PopBack();
    while (size() < n) push_back(std::any());
  }
  void clear() {
    for (size_t i = 0; i < size_; ++i) inline_[i].reset();
    size_ = 0;
    heap_.clear();
    onHeap_ = false;
  }

 private:
  void MoveToHeap(size_t capacity) {
    if (!onHeap_) {
      heap_.reserve(capacity > kInline ? capacity : kInline * 2);
      for (size_t i = 0; i < size_; ++i) heap_.push_back(std::move(inline_[i]));
      for (size_t i = 0; i < size_; ++i) inline_[i].reset();
      size_ = 0;
      onHeap_ = true;
    } else {
      heap_.reserve(capacity);
    }
  }
  void PopBack() {
    if (onHeap_) {
      heap_.pop_back();
    } else {
      inline_[--size_].reset();
    }
  }

  std::array<std::any, kInline> inline_;
  size_t size_ = 0;  // values in inline_ while not on the heap
  std::vector<std::any> heap_;
  bool onHeap_ = false;
};

}  // namespace game
