// The files this process has read as inputs, and the case's other inputs
// (input_names.h): an output that reaches one of them through a link would
// change what the input holds.  `result` linked to `unstruc` would put the
// result in the grid's place, and the next run would find a result where its
// grid was; `koordina.t` linked to the `koordina` of another case would
// change that case's grid points.  The writer (output_file.h) and the start
// of the run letters ask here before anything is made, and refuse such an
// output.
//
// What a write changes depends on how it is written.  A file replaced by a
// rename changes the name it is written under (links followed): a second
// hard link of the old file keeps the old contents, and is no concern.  A
// file written in place (`boogie`, the side logs) changes under every name
// it has.  A chain of one kind is the user's own choice and stays allowed:
// the same name read and written again (letter U reads `unstruc`, letter H
// writes it), and an input that is a link to the output that continues it
// (`bedres` to `bedres.t`, `koordina` to `koordina.t`), each stage starting
// from what the last one wrote.
#pragma once

#include <sys/stat.h>

#include <string>
#include <vector>

namespace telvo {

// Notes that `name` (as the reader opened it, in the working folder) is an
// input of this process; a name of the case must be one of input_names.h.
void NoteInputFile(const char* name);

// How an output's writer changes the file behind its name.
enum class OutputWrite {
  Replaced,  // a new file renamed over it
  InPlace,   // emptied or grown where it is
};

// An input as it stands now, where a write could change it: a regular file,
// or a link to a file not made yet.
struct StandingInput {
  std::string name;  // as read, or the case's input name
  std::string path;  // from the root
  std::string place;  // the file behind it, every link resolved
  bool ofThisRun = false;  // read by this process
  bool exists = false;
  struct stat st {};
};
std::vector<StandingInput> StandingInputs();

// Why `output` (a name in the working folder, or a path) may not be written
// as `how` says: the reason of the refusal, naming the output, the file it
// shares and the input, "'result' shares the file 'unstruc' with 'unstruc',
// an input of this case" ("of this run" for an input this process has read,
// "of another case" for a file of an input's name in another folder that
// the output reaches through a link).  "" when it may be written.
// `inputs`: the inputs as StandingInputs found them, for a check of several
// outputs at once (looked at once); null to look at them now.
std::string OutputOverInput(const char* output, OutputWrite how, const std::vector<StandingInput>* inputs = nullptr);

// The file a name stands for: a link is followed as far as it leads, also to
// a file that does not exist yet (the writer makes it there).  The name
// itself when it is no link.
std::string FileBehindName(const char* name);
// Where the file behind a name is, from the root, every link and "." or ".."
// resolved, also where it does not exist (yet): two names whose places are
// equal are one folder entry, and a rename over one changes both.
std::string PlaceOfName(const char* name);

}  // namespace telvo
