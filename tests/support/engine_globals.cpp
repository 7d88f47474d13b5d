#include "support/engine_globals.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <algorithm>


namespace telvo::test {

namespace {

struct Module {
  std::string path;
  uintptr_t base = 0;
};

// The module that holds the engine: the shared library when the program
// loads one, else the program itself.
Module EngineModule() {
  Module found, program;
  std::pair<Module*, Module*> both(&found, &program);
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto* m = static_cast<std::pair<Module*, Module*>*>(data);
        const std::string name = info->dlpi_name ? info->dlpi_name : "";
        if (name.empty() && m->second->path.empty()) *m->second = {"/proc/self/exe", info->dlpi_addr};
        if (name.find("libtelvo_engine") != std::string::npos) *m->first = {name, info->dlpi_addr};
        return 0;
      },
      &both);
  return found.path.empty() ? program : found;
}

std::string Demangled(const char* name) {
  int status = 0;
  char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string text = status == 0 && d ? d : name;
  std::free(d);
  return text;
}

struct Variable {
  std::string name;
  const unsigned char* at;
  size_t size;
};

// Every data object of namespace telvo in the module's symbol table, where
// the running program has it: a global symbol may be defined by the test
// program too (an inline variable), and the dynamic linker then chose one
// definition for the whole process.
std::vector<Variable> FindVariables() {
  const Module m = EngineModule();
  const int fd = open(m.path.c_str(), O_RDONLY);
  if (fd < 0) throw std::runtime_error("cannot open " + m.path);
  struct stat st {};
  fstat(fd, &st);
  void* map = mmap(nullptr, (size_t)st.st_size, PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);
  if (map == MAP_FAILED) throw std::runtime_error("cannot map " + m.path);
  const auto* bytes = static_cast<const unsigned char*>(map);
  const auto* eh = reinterpret_cast<const Elf64_Ehdr*>(bytes);
  const auto* sections = reinterpret_cast<const Elf64_Shdr*>(bytes + eh->e_shoff);
  const Elf64_Shdr* table = nullptr;
  for (int s = 0; s < eh->e_shnum && !table; ++s)
    if (sections[s].sh_type == SHT_SYMTAB) table = &sections[s];
  for (int s = 0; s < eh->e_shnum && !table; ++s)
    if (sections[s].sh_type == SHT_DYNSYM) table = &sections[s];
  if (!table) throw std::runtime_error("no symbol table in " + m.path);
  const char* names = reinterpret_cast<const char*>(bytes + sections[table->sh_link].sh_offset);
  const auto* symbols = reinterpret_cast<const Elf64_Sym*>(bytes + table->sh_offset);
  const size_t count = table->sh_size / sizeof(Elf64_Sym);
  // A position-dependent program has its addresses as they are.
  const uintptr_t base = eh->e_type == ET_DYN ? m.base : 0;
  std::vector<Variable> found;
  std::map<std::string, bool> seen;
  std::string file;
  for (size_t n = 0; n < count; ++n) {
    const Elf64_Sym& s = symbols[n];
    const int type = ELF64_ST_TYPE(s.st_info), bind = ELF64_ST_BIND(s.st_info);
    if (type == STT_FILE) file = names + s.st_name;
    if (type != STT_OBJECT || s.st_size == 0 || s.st_shndx == SHN_UNDEF || s.st_shndx >= eh->e_shnum) continue;
    if (!(sections[s.st_shndx].sh_flags & SHF_WRITE)) continue;
    const char* raw = names + s.st_name;
    std::string name = Demangled(raw);
    if (name.rfind("telvo::", 0) != 0 || name.rfind("telvo::test::", 0) == 0) continue;
    const unsigned char* at = nullptr;
    if (bind == STB_LOCAL) {
      name += " [" + file + "]";
    } else {
      at = static_cast<const unsigned char*>(dlsym(RTLD_DEFAULT, raw));
    }
    if (!at) at = reinterpret_cast<const unsigned char*>(base + s.st_value);
    if (seen[name]) continue;
    seen[name] = true;
    found.push_back({name, at, (size_t)s.st_size});
  }
  munmap(map, (size_t)st.st_size);
  return found;
}

const std::vector<Variable>& Variables() {
  static const std::vector<Variable> v = FindVariables();
  return v;
}

// A variable of more than this many bytes (the discharge groups' face
// lists) is kept as its chunks that hold anything but zeros, each by the
// variable's name and the chunk's place: "telvo::DischargeGroups @4096".
constexpr size_t kChunked = 1 << 20, kChunk = 4096;

bool IsChunk(std::string_view name) { return name.find(" @") != std::string_view::npos; }

std::string Hex(std::string_view bytes, size_t from, size_t to) {
  std::string h;
  char two[4];
  for (size_t k = from; k < to && k < bytes.size(); ++k) {
    std::snprintf(two, sizeof two, "%02x", (unsigned char)bytes[k]);
    h += two;
  }
  return h;
}

// The differing bytes of a variable read as the types it may hold: the
// 8-byte words as doubles, the 4-byte words as ints, and printable text.
std::string Readings(std::string_view a, std::string_view b, size_t from, size_t to) {
  std::ostringstream out;
  const size_t word = a.size() % 8 == 0 ? 8 : a.size() % 4 == 0 ? 4 : 1;
  const size_t w0 = from / word * word, w1 = (to + word - 1) / word * word;
  out << " [" << from << ", " << to << ")";
  for (size_t w = w0; w < w1 && w + word <= a.size() && w + word <= b.size(); w += word) {
    if (word == 8) {
      double x, y;
      std::memcpy(&x, a.data() + w, 8);
      std::memcpy(&y, b.data() + w, 8);
      int32_t i[2], j[2];
      std::memcpy(i, a.data() + w, 8);
      std::memcpy(j, b.data() + w, 8);
      out << " @" << w << ": " << x << " / " << y << " (ints " << i[0] << "," << i[1] << " / " << j[0] << "," << j[1]
          << ")";
    } else if (word == 4) {
      int32_t x, y;
      std::memcpy(&x, a.data() + w, 4);
      std::memcpy(&y, b.data() + w, 4);
      out << " @" << w << ": " << x << " / " << y;
    }
    if (out.tellp() > 600) break;
  }
  if (word == 1) out << " '" << a.substr(from, to - from) << "' / '" << b.substr(from, to - from) << "'";
  out << " (hex " << Hex(a, from, std::min(to, from + 32)) << " / " << Hex(b, from, std::min(to, from + 32)) << ")";
  return out.str();
}

// The parts of the bytes from `at` to `at + bytes` that lie on pages the
// kernel holds in memory or in swap, as [from, to) from `at`, in order: a
// page held neither way was never written since the program started (or
// was given back), and reads as zeros.  Reading it would only map the zero
// page, a page fault for each (80 MB of discharge-group faces, read in every
// child of the round-trip tests, took most of their time).  Where the page
// map cannot be read, the whole.
std::vector<std::pair<size_t, size_t>> WrittenParts(const char* at, size_t bytes) {
  const size_t page = (size_t)sysconf(_SC_PAGESIZE);
  const uintptr_t start = reinterpret_cast<uintptr_t>(at), first = start / page, last = (start + bytes - 1) / page;
  const int fd = open("/proc/self/pagemap", O_RDONLY);
  if (fd < 0) return {{0, bytes}};
  constexpr uint64_t kPresent = 1ull << 63, kSwapped = 1ull << 62;
  std::vector<std::pair<size_t, size_t>> parts;
  uint64_t entries[512];
  for (uintptr_t p = first; p <= last;) {
    const size_t n = std::min<size_t>(last + 1 - p, std::size(entries));
    if (pread(fd, entries, n * sizeof(uint64_t), (off_t)(p * sizeof(uint64_t))) != (ssize_t)(n * sizeof(uint64_t))) {
      close(fd);
      return {{0, bytes}};
    }
    for (size_t k = 0; k < n; ++k) {
      if ((entries[k] & (kPresent | kSwapped)) == 0) continue;
      const size_t from = std::max(start, (p + k) * page) - start, to = std::min(start + bytes, (p + k + 1) * page) - start;
      if (!parts.empty() && parts.back().second == from)
        parts.back().second = to;
      else
        parts.push_back({from, to});
    }
    p += n;
  }
  close(fd);
  return parts;
}

// Every variable by its name and bytes, a large one by its chunks that hold
// anything but zeros, each handed to `take` where it lies.
template <class Take>
void ForEachPiece(Take take) {
  static const std::string zeros(kChunk, '\0');
  for (const Variable& v : Variables()) {
    const char* at = reinterpret_cast<const char*>(v.at);
    if (v.size <= kChunked) {
      take(v.name, at, v.size);
      continue;
    }
    // The chunks that meet a written part; the others hold zeros, as one
    // compared would.
    size_t next = 0;
    for (const auto& [from, to] : WrittenParts(at, v.size))
      for (size_t c = std::max(next, from / kChunk * kChunk); c < to; c += kChunk) {
        const size_t n = std::min(kChunk, v.size - c);
        if (std::memcmp(at + c, zeros.data(), n) != 0) take(v.name + " @" + std::to_string(c), at + c, n);
        next = c + kChunk;
      }
  }
}

void WritePiece(std::FILE* f, const std::string& name, const char* bytes, size_t size) {
  const uint64_t n = name.size(), b = size;
  std::fwrite(&n, sizeof n, 1, f);
  std::fwrite(name.data(), 1, n, f);
  std::fwrite(&b, sizeof b, 1, f);
  std::fwrite(bytes, 1, b, f);
}

void AppendPiece(std::string& out, const std::string& name, const char* bytes, size_t size) {
  const uint64_t n = name.size(), b = size;
  out.append(reinterpret_cast<const char*>(&n), sizeof n);
  out.append(name);
  out.append(reinterpret_cast<const char*>(&b), sizeof b);
  out.append(bytes, size);
}

}  // namespace

bool MadeAfterReading(const std::string& name) {
  static const std::set<std::string> names = {
      "telvo::GridX",          "telvo::GridY",        "telvo::GridZ",          "telvo::GridWorkX",
      "telvo::GridWorkY",      "telvo::GridPointValues", "telvo::m_armap",     "telvo::RoughnessGrid",
      "telvo::ContourGrid",    "telvo::ContourMarks", "telvo::pointbed",       "telvo::ColumnMarkGrid",
      "telvo::OldBottomCell",  "telvo::NestedParentIJ",
  };
  return names.count(name) > 0;
}

void FindEngineGlobals() { Variables(); }

GlobalsSnapshot SnapshotEngineGlobals() {
  GlobalsSnapshot s;
  ForEachPiece([&](const std::string& name, const char* at, size_t n) { s[name].assign(at, n); });
  return s;
}

void SaveGlobals(const GlobalsSnapshot& s, const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);
  for (const auto& [name, bytes] : s) WritePiece(f, name, bytes.data(), bytes.size());
  if (std::ferror(f) | std::fclose(f)) throw std::runtime_error("cannot write " + path);
}

void SaveEngineGlobals(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);
  ForEachPiece([&](const std::string& name, const char* at, size_t n) { WritePiece(f, name, at, n); });
  if (std::ferror(f) | std::fclose(f)) throw std::runtime_error("cannot write " + path);
}

namespace {

// The pieces of a snapshot in the saved form, by name.
void IndexPieces(std::string_view all, std::vector<GlobalsImage::Piece>& pieces, const std::string& what) {
  pieces.clear();
  uint64_t n = 0, b = 0;
  for (size_t at = 0; at < all.size();) {
    if (all.size() - at < sizeof n) throw std::runtime_error("cut snapshot " + what);
    std::memcpy(&n, all.data() + at, sizeof n);
    at += sizeof n;
    if (all.size() - at < sizeof b || all.size() - at - sizeof b < n) throw std::runtime_error("cut snapshot " + what);
    const std::string_view name = all.substr(at, n);
    at += n;
    std::memcpy(&b, all.data() + at, sizeof b);
    at += sizeof b;
    if (all.size() - at < b) throw std::runtime_error("cut snapshot " + what);
    pieces.push_back({name, all.substr(at, b)});
    at += b;
  }
  std::sort(pieces.begin(), pieces.end());
}

}  // namespace

void GlobalsImage::Take() {
  buffer_.clear();
  ForEachPiece([&](const std::string& name, const char* at, size_t n) { AppendPiece(buffer_, name, at, n); });
  IndexPieces(buffer_, pieces_, "in memory");
}

void GlobalsImage::Load(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) throw std::runtime_error("cannot read snapshot " + path);
  buffer_.clear();
  char chunk[1 << 16];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) buffer_.append(chunk, n);
  const bool failed = std::ferror(f);
  std::fclose(f);
  if (failed) throw std::runtime_error("cannot read snapshot " + path);
  IndexPieces(buffer_, pieces_, path);
}

namespace {

using Piece = GlobalsImage::Piece;

GlobalDifference Difference(std::string_view name, std::string_view x, std::string_view y) {
  GlobalDifference d{std::string(name), {}, std::string(name) + " (" + std::to_string(x.size()) + " bytes):"};
  for (size_t k = 0; k < x.size() && k < y.size();) {
    if (x[k] == y[k]) {
      ++k;
      continue;
    }
    size_t end = k;
    while (end < x.size() && end < y.size() && x[end] != y[end]) ++end;
    d.ranges.push_back({k, end});
    k = end;
  }
  if (x.size() != y.size()) d.ranges.push_back({std::min(x.size(), y.size()), std::max(x.size(), y.size())});
  // The first few ranges, read.
  for (size_t r = 0; r < d.ranges.size() && r < 4; ++r) d.text += Readings(x, y, d.ranges[r].first, d.ranges[r].second);
  if (d.ranges.size() > 4) d.text += " ... and " + std::to_string(d.ranges.size() - 4) + " more ranges";
  return d;
}

// A variable or chunk that stands in one snapshot only: a chunk left out
// holds zeros.
GlobalDifference OnlyIn(std::string_view name, std::string_view bytes, bool first) {
  if (!IsChunk(name))
    return {std::string(name), {{0, bytes.size()}}, std::string(name) + (first ? ": only in the first" : ": only in the second")};
  const std::string zeros(bytes.size(), '\0');
  return first ? Difference(name, bytes, zeros) : Difference(name, zeros, bytes);
}

// The pieces of two snapshots, each sorted by name.
std::vector<GlobalDifference> Differences(const std::vector<Piece>& a, const std::vector<Piece>& b) {
  std::vector<GlobalDifference> out;
  size_t i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    if (j == b.size() || (i < a.size() && a[i].first < b[j].first)) {
      out.push_back(OnlyIn(a[i].first, a[i].second, true));
      ++i;
    } else if (i == a.size() || b[j].first < a[i].first) {
      out.push_back(OnlyIn(b[j].first, b[j].second, false));
      ++j;
    } else {
      if (a[i].second != b[j].second) out.push_back(Difference(a[i].first, a[i].second, b[j].second));
      ++i;
      ++j;
    }
  }
  // In the order of the names, each variable's chunks by their place.
  return out;
}

std::vector<Piece> Pieces(const GlobalsSnapshot& s) {
  std::vector<Piece> pieces;
  pieces.reserve(s.size());
  for (const auto& [name, bytes] : s) pieces.push_back({name, bytes});
  return pieces;
}

}  // namespace

GlobalsSnapshot LoadGlobals(const std::string& path) {
  GlobalsImage image;
  image.Load(path);
  GlobalsSnapshot s;
  for (const auto& [name, bytes] : image.pieces()) s.emplace_hint(s.end(), name, bytes);
  return s;
}

std::vector<GlobalDifference> GlobalDifferences(const GlobalsSnapshot& a, const GlobalsSnapshot& b) {
  return Differences(Pieces(a), Pieces(b));
}

std::vector<GlobalDifference> GlobalDifferences(const GlobalsImage& a, const GlobalsImage& b) {
  return Differences(a.pieces(), b.pieces());
}

}  // namespace telvo::test
