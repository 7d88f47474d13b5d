#include "model/input_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

#include "model/input_names.h"

namespace telvo {

namespace {

namespace fs = std::filesystem;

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

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where the file behind a name is, from the root, every link and "." or ".."
// resolved, also where it does not exist (yet): two names whose places are
// equal are one folder entry, and a rename over one changes both.
std::string Place(const std::string& name) {
  std::error_code ec;
  const fs::path behind = fs::absolute(FileBehindName(name.c_str()), ec);
  if (ec) return FromRoot(name.c_str());
  const fs::path found = fs::weakly_canonical(behind, ec);
  return (ec ? behind.lexically_normal() : found).string();
}

// The place as the user knows it: within the case folder its name there,
// elsewhere from the root.
std::string Shown(const std::string& place, const std::string& folder) {
  if (place.size() > folder.size() + 1 && place.compare(0, folder.size(), folder) == 0 && place[folder.size()] == '/')
    return place.substr(folder.size() + 1);
  return place;
}

// The output carries the input on: the same name written again, or the file
// that the next stage of a chain reads under the input's name (a bed, the
// grid points, a grid, a result or a restart file of the same layout,
// numbered copies included).  Anything else is another kind of file.
bool Continues(const std::string& input, const std::string& output) {
  if (input == output) return true;
  struct Chain {
    const char* input;
    const char* output;
  };
  static constexpr Chain kChains[] = {{"koordina", "koordina.t"}, {"koomin", "koomin.bed"},
                                      {"bedrough", "bedrough.t"}, {"bedres", "bedres.t"},
                                      {"unstruc", "unstruc.dbg"}, {"result", "result.csh"}};
  for (const Chain& c : kChains)
    if (input == c.input && output == c.output) return true;
  // NAME.<digits>: a numbered copy of NAME.
  if (output.size() < input.size() + 2 || output.compare(0, input.size(), input) != 0 || output[input.size()] != '.')
    return false;
  for (size_t k = input.size() + 1; k < output.size(); ++k)
    if (output[k] < '0' || output[k] > '9') return false;
  return true;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The quick answer for the logs that grow, written inside the computations
// (nothing allocated): an output that is no link, in the working folder,
// whose file no input has, changes no input: false then.
bool MayChangeAnInput(const char* output, const struct stat& out) {
  struct stat st;
  if (std::strchr(output, '/') || lstat(output, &st) != 0 || S_ISLNK(st.st_mode)) return true;
  {
    std::lock_guard<std::mutex> g(InputsLock);
    for (const Input& in : Inputs)
      if (stat(in.path.c_str(), &st) == 0 && SameFile(st, out)) return true;
  }
  for (int n = 0; const char* name = InputNameAt(n); ++n)
    if (stat(name, &st) == 0 && SameFile(st, out)) return true;
  return false;
}

std::string Reason(const std::string& output, const std::string& place, const std::string& folder,
                   const std::string& input, const char* whose) {
  return "'" + output + "' shares the file '" + Shown(place, folder) + "' with '" + input + "', an input of " + whose;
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

std::string PlaceOfName(const char* name) { return Place(name); }

std::string FileBehindName(const char* name) {
  std::error_code ec;
  const fs::path link(name);
  if (!fs::is_symlink(fs::symlink_status(link, ec))) return name;
  const fs::path to = fs::read_symlink(link, ec);
  if (ec) return name;
  const fs::path full = to.is_absolute() ? to : link.parent_path() / to;
  // A file behind further links is found as far as it exists.
  const fs::path found = fs::weakly_canonical(full, ec);
  return (ec ? full : found).string();
}

std::vector<StandingInput> StandingInputs() {
  // The inputs of this run as read, then the case's input names not read
  // (yet).
  std::vector<Input> inputs;
  {
    std::lock_guard<std::mutex> g(InputsLock);
    inputs = Inputs;
  }
  const size_t read = inputs.size();
  for (int n = 0; const char* name = InputNameAt(n); ++n) inputs.push_back({name, FromRoot(name)});
  std::vector<StandingInput> standing;
  std::error_code ec;
  for (size_t k = 0; k < inputs.size(); ++k) {
    // An input that is a regular file, or a link to a file not made yet.
    StandingInput in;
    in.exists = stat(inputs[k].path.c_str(), &in.st) == 0;
    if (in.exists ? !S_ISREG(in.st.st_mode) : !fs::is_symlink(fs::symlink_status(inputs[k].path, ec))) continue;
    in.name = inputs[k].name;
    in.path = inputs[k].path;
    in.place = Place(in.path);
    in.ofThisRun = k < read;
    standing.push_back(std::move(in));
  }
  return standing;
}

std::string OutputOverInput(const char* output, OutputWrite how, const std::vector<StandingInput>* inputs) {
  // Only a regular file (or a name of none yet) can be an input's content:
  // /dev/null, which is both an empty input and a thrown-away output, and
  // the devices the writers refuse are no concern here.
  struct stat out;
  const bool outExists = stat(output, &out) == 0;
  if (outExists && !S_ISREG(out.st_mode)) return "";
  if (outExists && !MayChangeAnInput(output, out)) return "";
  const std::string outName = BaseName(output);
  const std::string outPlace = Place(output);
  std::error_code ec;
  const std::string folder = fs::current_path(ec).string();

  // Each input that the write would change, unless the output carries it on.
  std::vector<StandingInput> own;
  if (!inputs) {
    own = StandingInputs();
    inputs = &own;
  }
  bool carriedOn = false;
  for (const StandingInput& in : *inputs) {
    const bool changed = in.place == outPlace || (how == OutputWrite::InPlace && in.exists && outExists && SameFile(in.st, out));
    if (!changed) continue;
    if (how == OutputWrite::Replaced && Continues(BaseName(in.name), outName)) {
      carriedOn = true;
      continue;
    }
    // Written in place, a file shared with an input changes it whatever
    // the kinds: only the input's own name written again is the user's.
    if (how == OutputWrite::InPlace && in.place == outPlace && in.path == FromRoot(output)) continue;
    return Reason(outName, in.place, folder, in.name, in.ofThisRun ? "this run" : "this case");
  }
  // Reached through a link, a file of an input's name in another folder is
  // another case's input: its own output written there (`result` kept in a
  // shared folder) is not.
  const std::string behind = BaseName(outPlace);
  const std::string placeFolder = outPlace.substr(0, outPlace.rfind('/'));
  if (!carriedOn && IsInputName(behind) && behind != outName && placeFolder != folder)
    return Reason(outName, outPlace, folder, behind, "another case");
  return "";
}

}  // namespace telvo
