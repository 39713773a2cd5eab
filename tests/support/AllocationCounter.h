// Counts every heap allocation of the process (malloc family and operator new) between a start
// and a stop. A test binary that links AllocationCounter.cpp replaces the allocator, so it must
// hold nothing else that minds.
#pragma once

namespace aseview::testing {

void StartCountingAllocations();
// Stops counting and returns how many allocations were made since the start.
long StopCountingAllocations();
// Counts one operator new and one malloc: 2 when the counter works. Proves it before a test
// trusts its zero.
long CountProbeAllocations();

}  // namespace aseview::testing
