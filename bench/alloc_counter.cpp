/*
 * Replaces the global new and delete with versions over malloc and free, so each plain or nothrow
 * new is counted and, while a trace budget remains, prints its call stack first. The count and
 * budget are shared by the whole process.
 */
#include "alloc_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<int64_t> g_allocations{0};
std::atomic<int> g_trace{0};
// Keeps an allocation made while printing a trace from starting another; it is still counted.
thread_local bool t_tracing = false;

void Trace() {
  if (t_tracing || g_trace.load(std::memory_order_relaxed) <= 0) return;
  t_tracing = true;
  g_trace.fetch_sub(1, std::memory_order_relaxed);
  void* frames[24];
  const int n = backtrace(frames, 24);
  static const char kLine[] = "---- allocation\n";
  (void)!write(2, kLine, sizeof(kLine) - 1);
  // Writes straight to the descriptor, without the malloc that backtrace_symbols needs.
  backtrace_symbols_fd(frames, n, 2);
  t_tracing = false;
}

void* Allocate(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  Trace();
  // malloc(0) may return null, which operator new would report as bad_alloc.
  return std::malloc(size == 0 ? 1 : size);
}
}  // namespace

namespace benchsupport {
int64_t Allocations() { return g_allocations.load(std::memory_order_relaxed); }
void TraceNextAllocations(int count) { g_trace.store(count, std::memory_order_relaxed); }
}  // namespace benchsupport

void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
// Forwards to the throwing form, so an array counts once.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
