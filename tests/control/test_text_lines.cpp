// The line of a reading position in a text file, which refusals name.
#include <gtest/gtest.h>

#include <cstdio>

#include "model/text_input.h"
#include "support/child.h"

using namespace telvo::test;

// CRLF line ends count once; a place given explicitly may lie behind the
// last one asked for; a stream the reader did not open has no line.
TEST(TextLines, LineOfThePlace) {
  TempDir d;
  WriteFile(d.file("text"), "a 1\r\nb 2\r\n\r\nc 3\n");
  FILE* f = telvo::OpenTextForReading(d.file("text").c_str());
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(telvo::TextLineAt(f), 1);
  char word[8];
  int n;
  ASSERT_EQ(std::fscanf(f, "%7s %d", word, &n), 2);
  EXPECT_EQ(telvo::TextLineAt(f), 1);
  ASSERT_EQ(std::fscanf(f, "%7s %d", word, &n), 2);
  EXPECT_EQ(telvo::TextLineAt(f), 2);
  ASSERT_EQ(std::fscanf(f, "%7s %d", word, &n), 2);
  EXPECT_EQ(telvo::TextLineAt(f), 4);
  EXPECT_EQ(telvo::TextLineAt(f, 4), 2);
  EXPECT_EQ(telvo::TextLineAt(f, 0), 1);
  std::fclose(f);
  FILE* plain = std::fopen(d.file("text").c_str(), "r");
  EXPECT_EQ(telvo::TextLineAt(plain), 0);
  std::fclose(plain);
}
