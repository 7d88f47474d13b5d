/*
 * Finds out which files a writer produced by comparing two listings of the working folder, and
 * names them in the status text. WriteAndTell has to build its FolderLook before the writer runs,
 * since that first listing is what WrittenSince later compares a fresh one with. A writer that
 * fails leaves early, so no second listing is taken.
 */
#include "gui/shell/written_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include "gui/dialogs/cwarning.h"
#include "model/runstate.h"

namespace telvo {

namespace {

// Neither the log nor a writer's temporary (NAME.tmp-<process>-<n>) is a
// file the command wrote for the user.
bool Counts(const std::string& name) { return name != "boogie" && name.find(".tmp-") == std::string::npos; }

}  // namespace

std::map<std::string, FolderLook::Seen> FolderLook::LookNow() {
  std::map<std::string, Seen> files;
  DIR* d = opendir(".");
  if (!d) return files;
  while (dirent* e = readdir(d)) {
    struct stat st;
    // stat follows symbolic links, so a link to a regular file is listed with its target's values.
    if (stat(e->d_name, &st) != 0 || !S_ISREG(st.st_mode)) continue;
    files[e->d_name] = {(unsigned long long)st.st_ino, (unsigned long long)st.st_size,
                        (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
  }
  closedir(d);
  return files;
}

FolderLook::FolderLook() : before_(LookNow()) {}

std::vector<std::string> FolderLook::WrittenSince() const {
  std::vector<std::string> written;
  // Only names present now are visited, so a file the writer deleted is not reported.
  for (const auto& [name, now] : LookNow()) {
    if (!Counts(name)) continue;
    const auto was = before_.find(name);
    if (was == before_.end() || was->second.inode != now.inode || was->second.size != now.size ||
        was->second.modified != now.modified)
      written.push_back(name);
  }
  return written;
}

std::string WroteText(const std::vector<std::string>& files) {
  if (files.empty()) return "Wrote no file";
  std::string text = "Wrote";
  for (size_t k = 0; k < files.size(); ++k) text += (k == 0 ? " " : ", ") + files[k];
  return text;
}

bool WriteAndTell(const std::function<bool()>& write) {
  const FolderLook before;
  if (!WriteOrShowRefusal(write)) return false;
  SetMessageText("%s", WroteText(before.WrittenSince()).c_str());
  return true;
}

}  // namespace telvo
