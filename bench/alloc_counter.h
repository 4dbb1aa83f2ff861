#pragma once
// Counts every heap allocation of the benchmark program (the global operator
// new is replaced in alloc_counter.cpp), so a benchmark can report how many a
// steady frame makes.
#include <cstdint>

namespace benchsupport {

// Allocations since the program started.
int64_t Allocations();

// Writes the call stack of each of the next count allocations to stderr
// (for finding what a steady frame allocates; symbols need -rdynamic).
void TraceNextAllocations(int count);

// Counts the allocations made while it is alive.
class AllocationScope {
 public:
  AllocationScope() : start_(Allocations()) {}
  int64_t Count() const { return Allocations() - start_; }

 private:
  int64_t start_;
};

}  // namespace benchsupport
