// What a File command wrote, for the status line: the regular files of the
// case folder are looked at before and after the writer runs, and each
// whose name is new or which was replaced (another inode, as every output is
// renamed over the old one) or grew is one it wrote.  The writers' numbered
// names (`result.003`) and the several files of one export are found the
// same way; the log `boogie` and the temporaries do not count.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace telvo {

class FolderLook {
 public:
  // The case folder (the working folder) as it stands now.
  FolderLook();
  // The files written since, in the order of their names.
  std::vector<std::string> WrittenSince() const;

 private:
  struct Seen {
    unsigned long long inode, size;
    long long modified;  // nanoseconds
  };
  static std::map<std::string, Seen> LookNow();
  std::map<std::string, Seen> before_;
};

// "Wrote ParaView.vtk", "Wrote telvobed.stl, telvosrf.stl, ...", or, when a
// writer that succeeded changed no file, "Wrote no file".
std::string WroteText(const std::vector<std::string>& files);

// Runs a File command's writer as WriteOrShowRefusal does (a failure is
// shown in the warning box and stays the status text); when it wrote, the
// status text names the files written.  True when it wrote.
bool WriteAndTell(const std::function<bool()>& write);

}  // namespace telvo
