#pragma once
// Heap allocations made so far by the benchmark binary. The counter replaces
// the global operator new once for the whole binary (allocation_counter.cpp):
// benchmarks read it before and after their timed loop instead of defining
// their own replacement.

#include <cstdint>

namespace bench {

uint64_t AllocationCount();

}  // namespace bench
