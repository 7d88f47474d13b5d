// The files a reader opens while it runs, so that the ones a fatal stop
// leaves open can be closed: the fuzz targets are linked with
// --wrap=fopen,--wrap=fopencookie,--wrap=fclose (the text inputs are read
// through a cookie stream; one left open per input would make every later
// flush of all streams slower).  The replay build has nothing to close, since a
// fatal stop ends its child process.
#include <cstdio>
#include <mutex>
#include <vector>

namespace telvo::fuzz {
void StartTrackingFiles();
void CloseFilesLeftOpen();
}

#ifdef TELVO_FUZZ
namespace {
std::mutex Lock;
bool Tracking = false;
std::vector<FILE*> Open;
}  // namespace

extern "C" FILE* __real_fopen(const char* path, const char* mode);
extern "C" FILE* __real_fopencookie(void* cookie, const char* mode, cookie_io_functions_t io);
extern "C" int __real_fclose(FILE* f);

namespace {
FILE* Track(FILE* f) {
  std::lock_guard<std::mutex> g(Lock);
  if (f && Tracking) Open.push_back(f);
  return f;
}
}  // namespace

extern "C" FILE* __wrap_fopen(const char* path, const char* mode) { return Track(__real_fopen(path, mode)); }

extern "C" FILE* __wrap_fopencookie(void* cookie, const char* mode, cookie_io_functions_t io) {
  return Track(__real_fopencookie(cookie, mode, io));
}

extern "C" int __wrap_fclose(FILE* f) {
  {
    std::lock_guard<std::mutex> g(Lock);
    for (auto& o : Open)
      if (o == f) {
        o = Open.back();
        Open.pop_back();
        break;
      }
  }
  return __real_fclose(f);
}

namespace telvo::fuzz {
void StartTrackingFiles() {
  std::lock_guard<std::mutex> g(Lock);
  Tracking = true;
}
void CloseFilesLeftOpen() {
  std::vector<FILE*> left;
  {
    std::lock_guard<std::mutex> g(Lock);
    left.swap(Open);
    Tracking = false;
  }
  for (FILE* f : left) __real_fclose(f);
}
}  // namespace telvo::fuzz
#else
namespace telvo::fuzz {
void StartTrackingFiles() {}
void CloseFilesLeftOpen() {}
}  // namespace telvo::fuzz
#endif
