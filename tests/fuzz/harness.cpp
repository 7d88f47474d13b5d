/*
 * Gives the fuzz targets a working folder, input files, fixed model cases and a guarded call of
 * the reader. The folder is entered once per process and the names written are relative, so the
 * readers find their input in the current directory. A target first starts its fixed case, then
 * for each input writes the file and goes through CallReader. A failed step of this setup aborts
 * the process.
 */
#include "harness.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "control/kread.h"
#include "files/unstruc.h"
#include "model/alloc.h"
#include "model/boogie.h"
#include "model/model.h"

namespace telvo {
extern FILE* CurrentControlFile;
}

namespace telvo::fuzz {

// Closes what a reader left open when a fatal stop unwound it (open_files.cpp).
void StartTrackingFiles();
void CloseFilesLeftOpen();

namespace {

// Empty until a folder is entered; a path here makes later EnterScratch calls return at once.
std::string Scratch;

void RemoveScratch() {
  if (Scratch.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(Scratch, ignored);
}

std::string ReadSource(const std::string& relative) {
  std::ifstream in(std::string(TELVO2_SOURCE_DIR) + "/" + relative, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "fuzz: cannot read %s\n", relative.c_str());
    std::abort();
  }
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void Expect(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz: the fixed case failed: %s\n", what);
  std::abort();
}

}  // namespace

void EnterScratch() {
  if (!Scratch.empty()) return;
  // A memory-backed folder where there is one: each input is a file written
  // and read again, many thousand times a second.
  char name[] = "/dev/shm/telvo2-fuzz-XXXXXX";
  // The shorter /tmp template fits in the array sized for the /dev/shm one; mkdtemp then fills in
  // the X's in place.
  if (access("/dev/shm", W_OK) != 0) std::strcpy(name, "/tmp/telvo2-fuzz-XXXXXX");
  Expect(mkdtemp(name) != nullptr && chdir(name) == 0, "no scratch folder");
  Scratch = name;
  std::atexit(RemoveScratch);
}

// Registers no removal at exit, so the folder stays the caller's to delete.
void UseScratch(const std::string& path) {
  Expect(chdir(path.c_str()) == 0, "no scratch folder");
  Scratch = path;
}

void WriteInput(const char* name, const std::uint8_t* data, std::size_t size) {
  EnterScratch();
  FILE* f = std::fopen(name, "wb");
  Expect(f != nullptr, "cannot write an input file");
  // Empty input skips the write, but the open has already truncated the file to zero length.
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

void WriteText(const char* name, const std::string& text) {
  WriteInput(name, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void WriteSplitInput(const char* first, const char* marker, const char* second, const std::uint8_t* data,
                     std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string line = std::string("\n") + marker + "\n";
  std::size_t at = text.find(line);
  if (at == std::string::npos) {
    WriteText(first, text);
    // A second file left by the previous input would otherwise be read with this one.
    std::remove(second);
    return;
  }
  // The newline before the marker stays with the first part: for "a\n#m\nb" and marker "#m", at is
  // 1, first gets "a\n" and second gets "b" from offset 5.
  WriteText(first, text.substr(0, at + 1));
  WriteText(second, text.substr(at + line.size()));
}

void CallReader(void (*reader)()) {
  EnterScratch();
  BoogieClose();
  std::remove("boogie");
#ifdef TELVO_FUZZ
  StartTrackingFiles();
  try {
    reader();
  } catch (const FatalStopUnwind&) {
    // A fatal stop is the reader's answer to its input, not a finding.
  }
  CloseFilesLeftOpen();
  // The stream it pointed to may just have been closed, and the next input runs in the same
  // process.
  CurrentControlFile = nullptr;
#else
  reader();
#endif
}

void StartFixedCase(const std::string& control) {
  EnterScratch();
  WriteText("control", control);
  kread();
  InitDoneFlag = 1;
  Expect(EnsureUnstructuredArrays(), "cell-list arrays");
}

namespace {
void StartGrid(const std::string& control, const std::string& unstruc, const std::string& koordina) {
  EnterScratch();
  WriteText("unstruc", unstruc);
  WriteText("koordina", koordina);
  StartFixedCase(control);
  Expect(ReadUnstrucFile() == 0, "the fixed case's grid file");
  std::remove("unstruc");
  std::remove("koordina");
}
}  // namespace

void StartChannel(const std::string& extraControl) {
  StartGrid(ReadSource("examples/channel/control") + extraControl, ReadSource("examples/channel/unstruc"),
            ReadSource("examples/channel/koordina"));
}

void StartSmallGrid(const std::string& extraControl) {
  const std::string both = ReadSource("tests/fuzz/corpus/unstruc/small_grid");
  const std::size_t at = both.find("\n#koordina\n");
  Expect(at != std::string::npos, "corpus/unstruc/small_grid");
  // The separator is 11 characters long, its first newline ending the unstruc part.
  StartGrid("T small grid\nG 1 6 5 3 1\nG 3 0.0 0.5 1.0\nF 1 Q\nW 1 50.0 1.0 1.0\n" + extraControl,
            both.substr(0, at + 1), both.substr(at + 11));
}

}  // namespace telvo::fuzz
