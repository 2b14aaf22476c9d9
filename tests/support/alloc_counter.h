#pragma once
// Counts heap allocations made by this thread, for tests that prove a path allocates nothing.
//
//   AllocationCounter counter;
//   RunFrames();
//   EXPECT_EQ(counter.Count(), 0);

#include <cstdint>

namespace quarrow::test {

// Allocations (operator new of any form) made by the calling thread since the process started.
int64_t AllocationsSoFar();

class AllocationCounter {
public:
    AllocationCounter() : _start(AllocationsSoFar()) {}
    int64_t Count() const { return AllocationsSoFar() - _start; }
    void Restart() { _start = AllocationsSoFar(); }

private:
    int64_t _start;
};

}  // namespace quarrow::test
