// A 64-bit digest of the bytes of a part of the model, to tell whether it
// changed since an earlier look without keeping a copy.  Equal states give
// equal digests; a change gives another one but for a chance of 2^-64.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace telvo {

class Digest {
 public:
  void Add(const void* data, std::size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t n = 0;
    for (; n + 8 <= bytes; n += 8) {
      std::uint64_t w;
      std::memcpy(&w, p + n, 8);
      Mix(w);
    }
    std::uint64_t tail = 0;
    if (n < bytes) std::memcpy(&tail, p + n, bytes - n);
    Mix(tail ^ (std::uint64_t)bytes << 56);
  }
  template <class T>
  void Value(const T& v) {
    Add(&v, sizeof v);
  }
  // The entries [first, first + count) of an array, as far as it holds them.
  template <class A>
  void Entries(const A& a, long long first, long long count) {
    if (a.empty() || first < 0 || count <= 0 || first >= a.size()) return Value(0);
    if (first + count > a.size()) count = a.size() - first;
    Add(a.data() + first, (std::size_t)count * sizeof(*a.data()));
  }
  template <class A>
  void Whole(const A& a) {
    Entries(a, 0, a.size());
  }
  std::uint64_t Result() const { return h_; }

 private:
  void Mix(std::uint64_t w) {
    h_ = (h_ ^ w) * 0x100000001b3ULL;
    h_ ^= h_ >> 29;
  }
  std::uint64_t h_ = 0xcbf29ce484222325ULL;
};

}  // namespace telvo
