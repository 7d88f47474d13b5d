// The engine's array type: shapes of 1 to 4 indexes, zero fill, 64-bit
// offsets, refused sizes, index checks and the second name of `Cf`.
#include <gtest/gtest.h>

#include <cstdint>

#include "model/array.h"

using namespace telvo;

TEST(ArrayType, FourIndexesAreOneZeroFilledBlockWithContiguousRows) {
  Array4<double> a;
  EXPECT_TRUE(a.empty());
  ASSERT_TRUE(a.allocate(3, 2, 4, 5));
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a.size(), 120);
  EXPECT_EQ(a.bytes(), 120u * sizeof(double));
  for (idx_t n = 0; n < a.size(); ++n) EXPECT_EQ(a.flat(n), 0.0);
  // [c][s][p][l] is element ((c*2 + s)*4 + p)*5 + l of the block.
  a[2][1][3][4] = 7.0;
  a[1][0][2][1] = 5.0;
  EXPECT_EQ(a.data()[((2 * 2 + 1) * 4 + 3) * 5 + 4], 7.0);
  EXPECT_EQ(a.data()[((1 * 2 + 0) * 4 + 2) * 5 + 1], 5.0);
  EXPECT_EQ(&a[1][1][0][0] - &a[1][0][0][0], 20);
}

TEST(ArrayType, RefusesSizesThatDoNotFitAndStaysEmpty) {
  struct Case {
    idx_t a, b;
  };
  const Case cases[] = {{INT64_MAX / 4, 3}, {(idx_t)1 << 31, (idx_t)1 << 31}, {-1, 5}};
  for (const Case& c : cases) {
    Array2<double> t;
    EXPECT_FALSE(t.allocate(c.a, c.b)) << c.a << " x " << c.b;
    EXPECT_TRUE(t.empty());
  }
}

#if !defined(__SANITIZE_ADDRESS__)
// More than 2^31 elements: offsets are computed in 64 bits.  Only one page of
// the block is touched.
TEST(ArrayType, OffsetsBeyondTwoToThe31) {
  Array2<char> big;
  ASSERT_TRUE(big.allocate(3, (idx_t)1 << 31));
  const idx_t far = 2 * ((idx_t)1 << 31) + 5;
  EXPECT_EQ(&big[2][5] - big.data(), far);
  big[2][5] = 'x';
  EXPECT_EQ(big.data()[far], 'x');
  Array4<char> four;
  ASSERT_TRUE(four.allocate(2, 1 << 16, 1 << 8, 1 << 8));
  EXPECT_EQ(&four[1][3][2][1] - four.data(), ((((idx_t)1 << 16) + 3) * 256 + 2) * 256 + 1);
}
#endif

TEST(ArrayType, AliasIsASecondNameThatOwnsNothing) {
  Array1<double> field, cf;
  ASSERT_TRUE(field.allocate(10));
  ASSERT_TRUE(cf.allocate(10));
  EXPECT_TRUE(cf.owns());
  cf.alias(field);
  EXPECT_FALSE(cf.owns());
  EXPECT_EQ(cf.data(), field.data());
  EXPECT_EQ(cf.size(), 10);
  cf[4] = 2.5;
  EXPECT_EQ(field[4], 2.5);
  // Dropping the second name leaves the field in place (a sanitizer build
  // would report a double free otherwise).
  cf.release();
  EXPECT_TRUE(cf.empty());
  EXPECT_EQ(field[4], 2.5);

  Array2<double> rows, alias;
  ASSERT_TRUE(rows.allocate(3, 4));
  alias.alias(rows);
  alias[2][3] = 1.5;
  EXPECT_EQ(rows[2][3], 1.5);
}

#ifdef TELVO_INDEX_CHECKS
TEST(ArrayTypeDeathTest, IndexChecksCatchEveryIndex) {
  Array3<int> a;
  ASSERT_TRUE(a.allocate(2, 3, 4));
  EXPECT_DEATH(a[2][0][0] = 1, "array index 2 outside 0..1");
  EXPECT_DEATH(a[0][3][0] = 1, "array index 3 outside 0..2");
  EXPECT_DEATH(a[1][2][-1] = 1, "array index -1 outside 0..3");
  EXPECT_DEATH(a.flat(24) = 1, "array index 24 outside 0..23");
  Array1<double> empty;
  EXPECT_DEATH(empty[0] = 1.0, "array index 0 outside 0..-1");
}
#endif
