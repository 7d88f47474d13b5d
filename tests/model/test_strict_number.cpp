// Strict number reading: what it takes, what it refuses, and where it leaves
// the input, from a text and from a stream alike.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "model/strict_number.h"

using telvo::NumberRead;

namespace {

// One row serves the text parser and the stream reader alike, so both must give the same result,
// value and remainder. On a Missing row `rest` has lost the leading blanks but keeps the word
// itself, as in "  N 0 1", which leaves "N 0 1".
struct RealCase {
  const char* text;
  NumberRead result;
  double value;      // when Ok
  const char* rest;  // what is left to read
  const char* word;  // when Bad: the word reported
};

// A word that begins like a number but does not end as one is Bad and is consumed whole up to the
// next blank: "62,5 1.0" leaves " 1.0". A word that never begins as a number is Missing and stays
// unread, its sign included ("-x"); "nan" and "inf" count as Bad, while "nothing" is Missing. Too
// small a value is taken as 0 (1e-400), too large a one is refused (1e400).
const RealCase kReals[] = {
    {"  12.5 x", NumberRead::Ok, 12.5, " x", ""},
    {"-1e-3\n", NumberRead::Ok, -1e-3, "\n", ""},
    {"+.5", NumberRead::Ok, 0.5, "", ""},
    {"3.", NumberRead::Ok, 3.0, "", ""},
    {"7,", NumberRead::Bad, 0, "", "7,"},
    {"62,5 1.0", NumberRead::Bad, 0, " 1.0", "62,5"},
    {"5_0\n", NumberRead::Bad, 0, "\n", "5_0"},
    {"50- 1", NumberRead::Bad, 0, " 1", "50-"},
    {"50+1", NumberRead::Bad, 0, "", "50+1"},
    {"1.5\t2", NumberRead::Ok, 1.5, "\t2", ""},
    {"1e-400 ", NumberRead::Ok, 0.0, " ", ""},
    {"5o.0 1.0", NumberRead::Bad, 0, " 1.0", "5o.0"},
    {"0.0.1 2", NumberRead::Bad, 0, " 2", "0.0.1"},
    {"nan 1", NumberRead::Bad, 0, " 1", "nan"},
    {"-NaN", NumberRead::Bad, 0, "", "-NaN"},
    {"inf\n", NumberRead::Bad, 0, "\n", "inf"},
    {"Infinity", NumberRead::Bad, 0, "", "Infinity"},
    {"1e400 ", NumberRead::Bad, 0, " ", "1e400"},
    {"0x10", NumberRead::Bad, 0, "", "0x10"},
    {"1e+ 3", NumberRead::Bad, 0, " 3", "1e+"},
    {". 3", NumberRead::Bad, 0, " 3", "."},
    {"1.0F 8", NumberRead::Bad, 0, " 8", "1.0F"},
    {"  N 0 1", NumberRead::Missing, 0, "N 0 1", ""},
    {"-x", NumberRead::Missing, 0, "-x", ""},
    {"nothing", NumberRead::Missing, 0, "nothing", ""},
    {"   ", NumberRead::Missing, 0, "", ""},
};

struct IntCase {
  const char* text;
  NumberRead result;
  int value;
  const char* rest;
  const char* word;
};

// The smallest int is written -2147483647 - 1 because the literal 2147483648 is not itself an int.
// The rows on either side of the largest int fix the limit: 2147483647 is taken, 2147483648 is
// Bad. Unlike in the table of reals, a lone "2.5" or "1e3" is Bad here, with the whole word
// consumed.
const IntCase kInts[] = {
    {" 52 7", NumberRead::Ok, 52, " 7", ""},
    {"-2147483648", NumberRead::Ok, -2147483647 - 1, "", ""},
    {"2147483647\n", NumberRead::Ok, 2147483647, "\n", ""},
    {"2147483648 ", NumberRead::Bad, 0, " ", "2147483648"},
    {"99999999999999999999", NumberRead::Bad, 0, "", "99999999999999999999"},
    {"5x2 7", NumberRead::Bad, 0, " 7", "5x2"},
    {"7,5", NumberRead::Bad, 0, "", "7,5"},
    {"3-", NumberRead::Bad, 0, "", "3-"},
    {"2.5", NumberRead::Bad, 0, "", "2.5"},
    {"1e3", NumberRead::Bad, 0, "", "1e3"},
    {"nan", NumberRead::Bad, 0, "", "nan"},
    {"-", NumberRead::Missing, 0, "-", ""},
    {"Grid", NumberRead::Missing, 0, "Grid", ""},
};

// Reads on with getc from where the number reader stopped, so a character that the reader took too
// many and did not put back would be missing from the result. `c` is an int so that EOF stays
// apart from every character.
std::string Rest(FILE* f) {
  std::string s;
  for (int c; (c = std::getc(f)) != EOF;) s.push_back((char)c);
  return s;
}

// The rewind is needed between writing and reading the same stream. The caller owns the stream;
// fclose also removes the temporary file.
FILE* Stream(const char* text) {
  FILE* f = std::tmpfile();
  std::fputs(text, f);
  std::rewind(f);
  return f;
}

}  // namespace

TEST(StrictNumber, RealsFromTextAndStream) {
  for (const RealCase& c : kReals) {
    const char* p = c.text;
    // No row has -7 as its value, so finding it afterwards shows that the reader stored nothing on
    // Bad or Missing.
    double x = -7.0;
    EXPECT_EQ(telvo::ParseStrictReal(p, x), c.result) << c.text;
    EXPECT_STREQ(p, c.rest) << c.text;
    EXPECT_EQ(x, c.result == NumberRead::Ok ? c.value : -7.0) << c.text << ": stored only when sound";
    if (c.result == NumberRead::Bad) {
      EXPECT_EQ(telvo::LastBadNumber(), c.word) << c.text;
    }

    FILE* f = Stream(c.text);
    double y = -7.0;
    EXPECT_EQ(telvo::ReadStrictReal(f, y), c.result) << c.text;
    // Checks the separator too: after "1.5\t2" the stream must still give the tab before the 2.
    EXPECT_EQ(Rest(f), c.rest) << c.text;
    EXPECT_EQ(y, c.result == NumberRead::Ok ? c.value : -7.0) << c.text;
    std::fclose(f);
  }
}

TEST(StrictNumber, IntegersFromTextAndStream) {
  for (const IntCase& c : kInts) {
    const char* p = c.text;
    int n = -7;
    EXPECT_EQ(telvo::ParseStrictInt(p, n), c.result) << c.text;
    EXPECT_STREQ(p, c.rest) << c.text;
    EXPECT_EQ(n, c.result == NumberRead::Ok ? c.value : -7) << c.text;
    if (c.result == NumberRead::Bad) {
      EXPECT_EQ(telvo::LastBadNumber(), c.word) << c.text;
      // The wording is checked only after a Bad, right after the text parse, before the stream
      // read can record a word of its own.
      EXPECT_STREQ(telvo::LastBadNumberExpected(), "an integer");
    }
    FILE* f = Stream(c.text);
    int m = -7;
    EXPECT_EQ(telvo::ReadStrictInt(f, m), c.result) << c.text;
    EXPECT_EQ(Rest(f), c.rest) << c.text;
    std::fclose(f);
  }
}

// A letter that starts the file's next record may follow a number directly.
TEST(StrictNumber, RecordLetterEndsANumber) {
  // The third argument names the letters that may end a number. Without it a letter attached to
  // the digits spoils the word, as "1.0F 8" in kReals shows; with it the letter stays unread for
  // the next record.
  const char* p = "1W 6 1 2";
  int n = 0;
  EXPECT_EQ(telvo::ParseStrictInt(p, n, "FGW"), NumberRead::Ok);
  EXPECT_EQ(n, 1);
  EXPECT_STREQ(p, "W 6 1 2");
  const char* q = "0.5Wx";
  double x = 0.0;
  EXPECT_EQ(telvo::ParseStrictReal(q, x, "FGW"), NumberRead::Ok);
  EXPECT_STREQ(q, "Wx");
  // The "o" is not among the letters given, so this word stays Bad as it is in kReals.
  const char* r = "5o.0";
  EXPECT_EQ(telvo::ParseStrictReal(r, x, "FGW"), NumberRead::Bad);
  const char* t = "2.5W";
  EXPECT_EQ(telvo::ParseStrictInt(t, n, "FGW"), NumberRead::Bad) << "a point is never a record letter";
}

// The scan counts the values before a bad one, says that it stopped there,
// and gives EOF only when the input ended before the first value.
TEST(StrictNumber, ScanLikeFscanf) {
  using Scan = std::function<int(FILE*, NumberRead*)>;
  // All the scans write into these same variables, captured by reference, so a value stays from
  // one row to the next until another scan overwrites it.
  double d[3];
  int i[3];
  char ch, word[40];
  const Scan points = [&](FILE* f, NumberRead* s) { return telvo::StrictScanf(f, s, "E %lf %lf %lf\n", &d[0], &d[1], &d[2]); };
  const Scan line = [&](FILE* f, NumberRead* s) { return telvo::StrictScanf(f, s, "%d %d %lf\n", &i[0], &i[1], &d[0]); };
  const Scan one = [&](FILE* f, NumberRead* s) { return telvo::StrictScanf(f, s, "%d", &i[0]); };
  const Scan letter = [&](FILE* f, NumberRead* s) { return telvo::StrictScanf(f, s, "%c %d %d", &ch, &i[0], &i[1]); };
  // The width 39 leaves the last of the 40 characters for the terminating zero.
  const Scan name = [&](FILE* f, NumberRead* s) { return telvo::StrictScanf(f, s, "%39s", word); };
  const Scan three = [&](FILE* f, NumberRead* s) { return telvo::StrictScanf(f, s, "%d%d%d", &i[0], &i[1], &i[2]); };
  const struct {
    const char* text;
    // Refers to one of the named scans above, which outlive the table.
    const Scan& scan;
    int got;
    NumberRead stop;
    const char* rest;
  } cases[] = {
      {"E 1 2.5 3\nE", points, 3, NumberRead::Ok, "E"},
      {"E 1 nan 3\n", points, 1, NumberRead::Bad, " 3\n"},
      {"D 1", points, 0, NumberRead::Ok, "D 1"},
      {"", line, EOF, NumberRead::Ok, ""},
      {"  \n", one, EOF, NumberRead::Ok, ""},
      {"4 5", line, 2, NumberRead::Ok, ""},
      {"4 5 x", line, 2, NumberRead::Ok, "x"},
      {"D 3 4", letter, 3, NumberRead::Ok, ""},
      {"word rest", name, 1, NumberRead::Ok, " rest"},
      {"5x2 7 8", three, 0, NumberRead::Bad, " 7 8"},
  };
  // A literal that does not match gives 0 with nothing consumed ("D 1" against "E"), and a value
  // that is merely absent leaves `stop` at Ok ("4 5 x" gives 2 and leaves "x"). Only a malformed
  // value sets Bad: "E 1 nan 3" counts the 1, consumes "nan" and leaves " 3".
  for (const auto& c : cases) {
    FILE* f = Stream(c.text);
    // No row expects Missing, so a scan that fails to set `stop` is caught.
    NumberRead stop = NumberRead::Missing;
    EXPECT_EQ(c.scan(f, &stop), c.got) << c.text;
    EXPECT_EQ(stop, c.stop) << c.text;
    EXPECT_EQ(Rest(f), c.rest) << c.text;
    std::fclose(f);
  }
  // Still the text of the "word rest" row: the one row after it reads integers only.
  EXPECT_STREQ(word, "word");
}
