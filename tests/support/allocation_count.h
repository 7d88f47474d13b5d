// Test support: counts the allocations of this test
// program (every operator new and every engine array made), so that a test
// can show that a routine allocates nothing.
#pragma once

namespace telvo::test {

// Allocations so far: operator new calls plus engine arrays allocated.
long long AllocationCount();

}  // namespace telvo::test
