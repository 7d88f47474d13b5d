// The tests' child processes: a child may be forked after an earlier test's
// parallel regions left their threads, and computes in parallel itself; a
// child never returns into the test runner, and what its body records
// through GoogleTest reaches the parent.
#include <gtest/gtest.h>
#include <omp.h>
#include <sysexits.h>

#include <stdexcept>
#include <string>

#include "support/child.h"

using namespace telvo::test;

namespace {

// The sum of 1..n over a team of `threads`.
long TeamSum(int threads, long n) {
  long sum = 0;
#pragma omp parallel for num_threads(threads) reduction(+ : sum)
  for (long k = 1; k <= n; ++k) sum += k;
  return sum;
}

}  // namespace

// Before, the team that the region left asleep refused the fork ("a child
// forked from a process with 4 threads ..."): a whole test program failed
// every child test after its first parallel test.
TEST(ChildRuns, ForkAfterAParallelRegionAndComputeInParallel) {
  ASSERT_EQ(TeamSum(4, 1000), 500500);
  TempDir d;
  const ChildResult r = RunInChild(d.path, [] {
    int threads = 0;
#pragma omp parallel num_threads(3)
    {
#pragma omp single
      threads = omp_get_num_threads();
    }
    CHILD_EXPECT(threads == 3);
    CHILD_EXPECT(TeamSum(3, 2000) == 2001000);
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.ok()) << r.failures;
  // The parent's regions start a team again.
  EXPECT_EQ(TeamSum(4, 1000), 500500);
}

// Before, an exception took the child back into the test runner, which ran
// the tests after this one a second time while the parent waited for it.
TEST(ChildRuns, ExceptionEndsTheChildWithItsReason) {
  TempDir d;
  const ChildResult r = RunInChild(d.path, [] { throw std::runtime_error("no such key"); });
  EXPECT_EQ(r.status, EX_SOFTWARE);
  EXPECT_NE(r.failures.find("the child ended by an exception: no such key"), std::string::npos) << r.failures;
}

// Before, an EXPECT_ in a child's body failed only in the child's copy of
// the record, and the test passed.
TEST(ChildRuns, GoogleTestFailuresInTheChildReachTheParent) {
  TempDir d;
  const ChildResult r = RunInChild(d.path, [] {
    const int cells = 2;
    EXPECT_EQ(cells, 3) << "cells of the column";
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.failures.find("cells of the column"), std::string::npos) << r.failures;
  EXPECT_NE(r.failures.find("test_child_runs.cpp:"), std::string::npos) << r.failures;
}
