// Test support: counts the allocations of this test
// program (every operator new and every engine array made), so that a test
// can show that a routine allocates nothing.
#pragma once

#include <string>

#include "support/child.h"

namespace telvo::test {

// Allocations so far: operator new calls plus engine arrays allocated.
long long AllocationCount();

// Inside a child: calls `call` twice and reports `name` when the second call
// allocated.
template <typename Call>
void ExpectSecondCallAllocatesNothing(const char* name, Call call) {
  call();
  const long long before = AllocationCount();
  call();
  if (AllocationCount() != before) ChildFail(__FILE__, __LINE__, std::string(name) + " allocated");
}

}  // namespace telvo::test
