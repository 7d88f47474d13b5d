#include "control/control_new_lines.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "control/given_values.h"
#include "control/kept_as_given.h"
#include "model/exact_real.h"
#include "model/model.h"

namespace telvo::control_new {

namespace {

// The defaults by the address of their variable.
std::map<const void*, std::string>& Defaults() {
  static std::map<const void*, std::string> kept;
  return kept;
}

}  // namespace

// Six decimals lose small values (a time step of 1e-20 would be read back
// as 0 and refused) and the digits after the sixth (a roughness of
// 0.0123456): the shorter forms are kept where they are exact, so that a
// file of such values stays as it was written before.
std::string Real(double v) {
  const double a = std::fabs(v);
  if (a > 0.0 && a < 1e-3) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%e", v);
    if (ReadsBackAs(buf, v)) return buf;
  }
  return a < 1e15 ? ExactReal(v) : ShortestReal(v);
}

std::string Shown(const Slot& s) {
  switch (s.kind) {
    case Slot::Int:
      return std::to_string(*static_cast<const int*>(s.at));
    case Slot::Double:
      return Real(*static_cast<const double*>(s.at));
    case Slot::Char:
      return std::string(1, *static_cast<const char*>(s.at));
  }
  return "";
}

size_t Bytes(const Slot& s) {
  return s.kind == Slot::Int ? sizeof(int) : s.kind == Slot::Double ? sizeof(double) : sizeof(char);
}

void KeepDefault(const void* at, size_t bytes) {
  Defaults()[at].assign(static_cast<const char*>(at), bytes);
}

bool AtDefault(const void* at, size_t bytes) { return IsDefaultOf(at, at, bytes); }

bool IsDefaultOf(const void* at, const void* value, size_t bytes) {
  const auto& kept = Defaults();
  // The variable kept whole that holds this place (an element of a table).
  auto it = kept.upper_bound(at);
  if (it == kept.begin()) return false;
  --it;
  const size_t offset = (size_t)(static_cast<const char*>(at) - static_cast<const char*>(it->first));
  if (offset + bytes > it->second.size()) return false;
  return std::memcmp(it->second.data() + offset, value, bytes) == 0;
}

void KeepDefault(const Slot& s) { KeepDefault(s.at, Bytes(s)); }

bool AtDefault(const Slot& s) { return AtDefault(s.at, Bytes(s)); }

bool AllAtDefault(const std::vector<Slot>& slots) {
  for (const Slot& s : slots)
    if (!AtDefault(s)) return false;
  return true;
}

std::string ReplacedBelow(const std::string& line, const std::string& stays) {
  return line + "   " + kReplacedBelow + (stays.empty() ? "" : ", " + stays);
}

bool NamedTemperature() { return std::strncmp(WqNames[0], kTemperatureName, WqNameSize) == 0; }

void WriteLine(FILE* f, const std::string& name, const std::vector<Slot>& values) {
  std::string line = name;
  for (const Slot& s : values) line += " " + Shown(s);
  std::fprintf(f, "%s\n", line.c_str());
}

}  // namespace telvo::control_new
