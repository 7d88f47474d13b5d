/*
 * Lists the open streams under one mutex and numbers each as it is noted, so that a thread can
 * take a mark and later close just its own streams numbered above it.
 */
#include "model/input_streams.h"

#include <mutex>
#include <thread>
#include <vector>

namespace telvo {

namespace {

struct OpenStream {
  FILE* stream;
  const void* key;
  std::thread::id thread;
  unsigned long long serial;
};

std::mutex StreamsLock;
std::vector<OpenStream> Streams;
unsigned long long LastSerial = 0;

}  // namespace

void NoteInputStreamOpened(FILE* stream, const void* key) {
  std::lock_guard<std::mutex> g(StreamsLock);
  Streams.push_back({stream, key, std::this_thread::get_id(), ++LastSerial});
}

void NoteInputStreamClosed(const void* key) {
  std::lock_guard<std::mutex> g(StreamsLock);
  // A key that is not in the list changes nothing.
  for (auto it = Streams.begin(); it != Streams.end(); ++it)
    if (it->key == key) {
      Streams.erase(it);
      return;
    }
}

unsigned long long InputStreamMark() {
  std::lock_guard<std::mutex> g(StreamsLock);
  // Closing never lowers this number: after five opens and two closes the mark is still 5, and the
  // next stream, 6, counts as later.
  return LastSerial;
}

void CloseInputStreamsSince(unsigned long long mark) {
  std::vector<FILE*> left;
  {
    std::lock_guard<std::mutex> g(StreamsLock);
    for (const OpenStream& s : Streams)
      if (s.serial > mark && s.thread == std::this_thread::get_id()) left.push_back(s.stream);
  }
  // Outside the lock: each close forgets its stream.
  for (FILE* f : left) std::fclose(f);
}

int OpenInputStreamCount() {
  std::lock_guard<std::mutex> g(StreamsLock);
  return (int)Streams.size();
}

}  // namespace telvo
