#include "model/input_files.h"

#include <unistd.h>

#include <mutex>
#include <vector>

#include "model/input_names.h"

namespace telvo {

namespace {

struct Input {
  std::string name;  // as it was read
  std::string path;  // the same from the root, so that it names its file wherever the process stands
};

std::mutex InputsLock;
std::vector<Input> Inputs;

std::string FromRoot(const char* name) {
  if (name[0] == '/') return name;
  char here[4096];
  if (!getcwd(here, sizeof here)) return name;
  return std::string(here) + "/" + name;
}

}  // namespace

void NoteInputFile(const char* name) {
  if (!name || !name[0]) return;
  CheckInputName(name);
  Input in{name, FromRoot(name)};
  std::lock_guard<std::mutex> g(InputsLock);
  for (const Input& known : Inputs)
    if (known.path == in.path) return;
  Inputs.push_back(std::move(in));
}

std::string InputSharingFile(const char* output, const struct stat& st) {
  if (!S_ISREG(st.st_mode)) return "";
  // The inputs are looked at as they stand now: a file that a writer has
  // replaced since it was read (letter H after letter U) is its name's file
  // all the same, and a file removed since cannot lend its inode to another.
  // Nothing is allocated unless a file is shared: the logs that grow are
  // written inside the computations.
  {
    std::lock_guard<std::mutex> g(InputsLock);
    for (const Input& in : Inputs) {
      struct stat now;
      if (stat(in.path.c_str(), &now) != 0 || now.st_dev != st.st_dev || now.st_ino != st.st_ino) continue;
      if (in.path != FromRoot(output)) return "the same file as '" + in.name + "', an input of this run";
    }
  }
  for (int n = 0; const char* name = InputNameAt(n); ++n) {
    struct stat now;
    if (stat(name, &now) != 0 || now.st_dev != st.st_dev || now.st_ino != st.st_ino) continue;
    if (FromRoot(name) != FromRoot(output)) return std::string("the same file as '") + name + "', an input of this case";
  }
  return "";
}

}  // namespace telvo
