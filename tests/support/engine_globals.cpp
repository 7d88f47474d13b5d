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
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>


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

bool IsChunk(const std::string& name) { return name.find(" @") != std::string::npos; }

std::string Hex(const std::string& bytes, size_t from, size_t to) {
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
std::string Readings(const std::string& a, const std::string& b, size_t from, size_t to) {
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

GlobalsSnapshot SnapshotEngineGlobals() {
  GlobalsSnapshot s;
  static const std::string zeros(kChunk, '\0');
  for (const Variable& v : Variables()) {
    const char* at = reinterpret_cast<const char*>(v.at);
    if (v.size <= kChunked) {
      s[v.name].assign(at, v.size);
      continue;
    }
    for (size_t c = 0; c < v.size; c += kChunk) {
      const size_t n = std::min(kChunk, v.size - c);
      if (std::memcmp(at + c, zeros.data(), n) != 0) s[v.name + " @" + std::to_string(c)].assign(at + c, n);
    }
  }
  return s;
}

void SaveGlobals(const GlobalsSnapshot& s, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  for (const auto& [name, bytes] : s) {
    const uint64_t n = name.size(), b = bytes.size();
    out.write(reinterpret_cast<const char*>(&n), sizeof n);
    out.write(name.data(), (std::streamsize)n);
    out.write(reinterpret_cast<const char*>(&b), sizeof b);
    out.write(bytes.data(), (std::streamsize)b);
  }
  if (!out) throw std::runtime_error("cannot write " + path);
}

GlobalsSnapshot LoadGlobals(const std::string& path) {
  GlobalsSnapshot s;
  std::ifstream in(path, std::ios::binary);
  for (uint64_t n = 0; in.read(reinterpret_cast<char*>(&n), sizeof n);) {
    std::string name(n, '\0');
    in.read(name.data(), (std::streamsize)n);
    uint64_t b = 0;
    in.read(reinterpret_cast<char*>(&b), sizeof b);
    std::string bytes(b, '\0');
    in.read(bytes.data(), (std::streamsize)b);
    if (!in) throw std::runtime_error("cut snapshot " + path);
    s[name] = bytes;
  }
  return s;
}

namespace {

GlobalDifference Difference(const std::string& name, const std::string& x, const std::string& y) {
  GlobalDifference d{name, {}, name + " (" + std::to_string(x.size()) + " bytes):"};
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

}  // namespace

std::vector<GlobalDifference> GlobalDifferences(const GlobalsSnapshot& a, const GlobalsSnapshot& b) {
  std::vector<GlobalDifference> out;
  for (const auto& [name, x] : a) {
    const auto it = b.find(name);
    if (it != b.end()) {
      if (x != it->second) out.push_back(Difference(name, x, it->second));
    } else if (IsChunk(name)) {
      out.push_back(Difference(name, x, std::string(x.size(), '\0')));
    } else {
      out.push_back({name, {{0, x.size()}}, name + ": only in the first"});
    }
  }
  for (const auto& [name, y] : b) {
    if (a.count(name)) continue;
    if (IsChunk(name))
      out.push_back(Difference(name, std::string(y.size(), '\0'), y));
    else
      out.push_back({name, {{0, y.size()}}, name + ": only in the second"});
  }
  return out;
}

}  // namespace telvo::test
