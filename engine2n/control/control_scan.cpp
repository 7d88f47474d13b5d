#include "control/control_scan.h"

#include <cstdarg>
#include <cstring>
#include <string>

#include "model/boogie.h"

namespace telvo {

FILE* CurrentControlFile = nullptr;  // set by kread for the running pass

namespace {
struct TextCookie {
  std::string data;
  size_t pos = 0;
};

ssize_t CookieRead(void* c, char* buf, size_t size) {
  auto* t = static_cast<TextCookie*>(c);
  size_t n = std::min(size, t->data.size() - t->pos);
  std::memcpy(buf, t->data.data() + t->pos, n);
  t->pos += n;
  return (ssize_t)n;
}

int CookieClose(void* c) {
  delete static_cast<TextCookie*>(c);
  return 0;
}
}  // namespace

FILE* OpenTextForReading(const char* path) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return nullptr;
  auto* cookie = new TextCookie;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) cookie->data.append(buf, n);
  std::fclose(f);
  // A CR right before an LF is part of a CRLF line end and is dropped.
  std::string& d = cookie->data;
  size_t w = 0;
  for (size_t r = 0; r < d.size(); ++r) {
    if (d[r] == '\r' && r + 1 < d.size() && d[r + 1] == '\n') continue;
    d[w++] = d[r];
  }
  d.resize(w);
  cookie_io_functions_t io{CookieRead, nullptr, nullptr, CookieClose};
  FILE* s = fopencookie(cookie, "r", io);
  if (!s) delete cookie;
  return s;
}

FILE* ControlFile() { return CurrentControlFile; }

int ControlGetc() { return CurrentControlFile ? std::fgetc(CurrentControlFile) : EOF; }

int ScanControl(const char* fmt, ...) {
  if (!CurrentControlFile) return 0;
  va_list ap;
  va_start(ap, fmt);
  int n = std::vfscanf(CurrentControlFile, fmt, ap);
  va_end(ap);
  return n < 0 ? 0 : n;
}

void ScanCounted(int expected, const char* failMessage, const char* fmt, ...) {
  int n = 0;
  if (CurrentControlFile) {
    va_list ap;
    va_start(ap, fmt);
    n = std::vfscanf(CurrentControlFile, fmt, ap);
    va_end(ap);
  }
  if (n < expected) DataSetFail(failMessage, 1);
}

void DataSetFail(const char* message, int code) { FatalStop(code, "%s", message); }

void DataSetFailf(int code, const char* fmt, ...) {
  char buf[2048];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  FatalStop(code, "%s", buf);
}

void RequireValue(bool ok, const char* message) {
  if (!ok) DataSetFail(message);
}

int ScanInt(const char* message) {
  int n = 0;
  ScanCounted(1, message, "%d", &n);
  return n;
}

double ScanReal(const char* message) {
  double x = 0.0;
  ScanCounted(1, message, "%lf", &x);
  return x;
}

int ScanIntAtLeast(int lo, const char* message) {
  int n = ScanInt(message);
  RequireValue(n >= lo, message);
  return n;
}

int ScanIntBetween(int lo, int hi, const char* message) {
  int n = ScanInt(message);
  RequireValue(n >= lo && n <= hi, message);
  return n;
}

double ScanRealAtLeast(double lo, const char* message) {
  double x = ScanReal(message);
  RequireValue(x >= lo, message);
  return x;
}

void RefuseF(int n) { DataSetFailf(1, "Error for F %d in control", n); }

void NeedValues(int got, int k, int n) {
  if (got < k) RefuseF(n);
}

void ScanIntF(int n, int& setting, int lo, int hi) {
  ScanControl("%d", &setting);
  if (!(setting >= lo && setting <= hi)) RefuseF(n);
}

void ScanRealF(int n, double& setting, double lo, double hi) {
  ScanControl("%lf", &setting);
  if (!(setting >= lo && setting <= hi)) RefuseF(n);
}

void ScanCountedIntF(int n, int& setting, int lo, int hi) {
  NeedValues(ScanControl("%d", &setting), 1, n);
  if (!(setting >= lo && setting <= hi)) RefuseF(n);
}

void ScanCountedRealF(int n, double& setting, double lo, double hi) {
  NeedValues(ScanControl("%lf", &setting), 1, n);
  if (!(setting >= lo && setting <= hi)) RefuseF(n);
}

bool IsPrintable(int c) { return c >= 32 && c <= 126; }

}  // namespace telvo
