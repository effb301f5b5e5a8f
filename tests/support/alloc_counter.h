// Counting of heap allocations for the tests that prove a path allocates
// nothing. Linking `brimblow_alloc_counter` into a test program replaces its
// global operator new and delete with counting versions; counting is on only
// between BeginCounting and EndCounting (or inside CountAllocations).
#pragma once

namespace alloc_counter {

void BeginCounting();
// Stops counting and returns the allocations since BeginCounting.
long EndCounting();

template <class F>
long CountAllocations(F&& work) {
  BeginCounting();
  work();
  return EndCounting();
}

}  // namespace alloc_counter
