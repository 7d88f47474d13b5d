// Fuzz targets of the input readers.  A target is one file
// `target_<reader>.cpp` that defines LLVMFuzzerTestOneInput: it writes the
// input to the file name the reader opens, resets what the reader reads and
// calls the reader through CallReader.  Its seeds live in `corpus/<reader>/`,
// its dictionary (optional) in `corpus/<reader>.dict`, the reproducers of
// faults found in `regressions/<reader>/`.  The clang build (TELVO_FUZZ) links
// each target with libFuzzer; the normal build links it with a replay program
// that CTest runs over the seeds and the reproducers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace telvo::fuzz {

// Makes and enters the process's scratch folder on the first call (removed
// when the process exits normally).
void EnterScratch();
// The replay program has made the folder already: use it as it is.
void UseScratch(const std::string& path);

void WriteInput(const char* name, const std::uint8_t* data, std::size_t size);
void WriteText(const char* name, const std::string& text);
// Writes what comes before the first line `marker` (a whole line, without
// its line end) to `first`, and what follows it to `second`; without the
// marker line the whole input goes to `first` and `second` is removed.
void WriteSplitInput(const char* first, const char* marker, const char* second, const std::uint8_t* data,
                     std::size_t size);

// Runs a reader with `boogie` started empty.  In fuzz builds a fatal stop
// inside the reader comes back here, and the files it left open are closed.
void CallReader(void (*reader)());

// The fixed case of a reader that needs one, made once per process: `control`
// read by kread, the cell-list arrays allocated.
void StartFixedCase(const std::string& control);
// The bundled channel (examples/channel) with extra control lines, its grid
// file read as run letter U reads it; once per process.
void StartChannel(const std::string& extraControl = "");
// The same with the small grid of the unstruc seeds (one block of 4 x 3
// columns of two cells, corpus/unstruc/small_grid), for readers whose work
// grows with the grid.
void StartSmallGrid(const std::string& extraControl = "");

}  // namespace telvo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
