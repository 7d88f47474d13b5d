// The engine's one array type: 1 to 4 indexes, one zero-filled block with
// contiguous rows, "empty" until allocated.  Element [a][b] is block[a*n1 + b].
// Index checks are compiled in for Debug and sanitizer builds
// (TELVO_INDEX_CHECKS); release builds reduce every access to pointer
// arithmetic.  Offsets are 64-bit.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace telvo {

using idx_t = std::int64_t;

// Test hook: when >= 0, the allocation that brings it to -1 fails.  Lets the
// tests exercise the allocation-failure paths without exhausting memory.
inline std::atomic<long long> ArrayFailCountdown{-1};

[[noreturn]] inline void ArrayIndexFault(idx_t i, idx_t n) {
  std::fprintf(stderr, "array index %lld outside 0..%lld\n", (long long)i, (long long)n - 1);
  std::fflush(stderr);
  std::abort();
}

#ifdef TELVO_INDEX_CHECKS
#define TELVO_CHECK_INDEX(i, n) \
  do { if ((idx_t)(i) < 0 || (idx_t)(i) >= (idx_t)(n)) ::telvo::ArrayIndexFault((idx_t)(i), (idx_t)(n)); } while (0)
#else
#define TELVO_CHECK_INDEX(i, n) do { } while (0)
#endif

// A view of the last R indexes of an array.
template <typename T, int R>
struct ArraySlice {
  T* p;
  const idx_t* dims;  // dims[0] is this slice's first extent
  const idx_t* strides;
  ArraySlice<T, R - 1> operator[](idx_t i) const {
    TELVO_CHECK_INDEX(i, dims[0]);
    return ArraySlice<T, R - 1>{p + i * strides[0], dims + 1, strides + 1};
  }
};

template <typename T>
struct ArraySlice<T, 1> {
  T* p;
  const idx_t* dims;
  const idx_t* strides;
  T& operator[](idx_t i) const {
    TELVO_CHECK_INDEX(i, dims[0]);
    return p[i];
  }
  T* data() const { return p; }
};

template <typename T, int R>
class Array {
  static_assert(R >= 1 && R <= 4, "1 to 4 indexes");
  static_assert(std::is_trivially_copyable_v<T>, "plain elements only");

 public:
  Array() = default;
  Array(const Array&) = delete;
  Array& operator=(const Array&) = delete;
  ~Array() { release(); }

  bool empty() const { return data_ == nullptr; }
  explicit operator bool() const { return data_ != nullptr; }
  T* data() const { return data_; }
  idx_t size() const { return total_; }
  idx_t dim(int k) const { return dims_[k]; }
  std::size_t bytes() const { return (std::size_t)total_ * sizeof(T); }
  bool owns() const { return owned_; }

  // Allocates a zero-filled block of the given extents.  Returns false (and
  // leaves the array empty) when a size overflows 64 bits or memory runs out.
  template <typename... E>
  bool allocate(E... extents) {
    static_assert(sizeof...(E) == R, "one extent per index");
    release();
    idx_t ext[R] = {(idx_t)extents...};
    idx_t total = 1;
    for (int k = 0; k < R; ++k) {
      if (ext[k] < 0) return false;
      if (ext[k] != 0 && total > INT64_MAX / (idx_t)sizeof(T) / ext[k]) return false;
      total *= ext[k];
    }
    long long c = ArrayFailCountdown.load();
    if (c >= 0) {
      ArrayFailCountdown.store(c - 1);
      if (c == 0) return false;
    }
    void* mem = std::calloc(total > 0 ? (std::size_t)total : 1, sizeof(T));
    if (!mem) return false;
    data_ = static_cast<T*>(mem);
    owned_ = true;
    total_ = total;
    for (int k = 0; k < R; ++k) dims_[k] = ext[k];
    set_strides();
    return true;
  }

  // Makes this array a second name of another one (the current-equation
  // variable `Cf` is repointed at the field being solved).
  void alias(const Array& other) {
    release();
    data_ = other.data_;
    total_ = other.total_;
    for (int k = 0; k < R; ++k) { dims_[k] = other.dims_[k]; strides_[k] = other.strides_[k]; }
    owned_ = false;
  }

  // Makes this one-index array a second name of row `row` of a two-index
  // array (`Cf` repointed at the concentrations of one sediment size).
  template <int R1 = R>
    requires(R1 == 1)
  void alias_row(const Array<T, 2>& other, idx_t row) {
    TELVO_CHECK_INDEX(row, other.dim(0));
    release();
    data_ = other.data() + row * other.dim(1);
    total_ = dims_[0] = other.dim(1);
    strides_[0] = 1;
    owned_ = false;
  }

  void release() {
    if (owned_ && data_) std::free(data_);
    data_ = nullptr;
    owned_ = false;
    total_ = 0;
    for (int k = 0; k < R; ++k) { dims_[k] = 0; strides_[k] = 0; }
  }

  void zero() {
    if (data_) std::memset((void*)data_, 0, bytes());
  }
  // Zeroes the first n entries of the first index (whole rows), at most all.
  void zero_first(idx_t n) {
    if (!data_ || n <= 0) return;
    const idx_t rows = n < dims_[0] ? n : dims_[0];
    std::memset((void*)data_, 0, (std::size_t)(rows * (total_ / (dims_[0] > 0 ? dims_[0] : 1))) * sizeof(T));
  }

  decltype(auto) operator[](idx_t i) const {
    TELVO_CHECK_INDEX(i, dims_[0]);
    if constexpr (R == 1) {
      return (data_[i]);
    } else {
      return ArraySlice<T, R - 1>{data_ + i * strides_[0], dims_ + 1, strides_ + 1};
    }
  }

  // Flat access to the whole block.
  T& flat(idx_t i) const {
    TELVO_CHECK_INDEX(i, total_);
    return data_[i];
  }

  void swap(Array& o) {
    std::swap(data_, o.data_);
    std::swap(total_, o.total_);
    std::swap(owned_, o.owned_);
    for (int k = 0; k < R; ++k) { std::swap(dims_[k], o.dims_[k]); std::swap(strides_[k], o.strides_[k]); }
  }

 private:
  void set_strides() {
    idx_t s = 1;
    for (int k = R - 1; k >= 0; --k) { strides_[k] = s; s *= dims_[k]; }
  }

  T* data_ = nullptr;
  idx_t total_ = 0;
  idx_t dims_[R] = {};
  idx_t strides_[R] = {};
  bool owned_ = false;
};

template <typename T> using Array1 = Array<T, 1>;
template <typename T> using Array2 = Array<T, 2>;
template <typename T> using Array3 = Array<T, 3>;
template <typename T> using Array4 = Array<T, 4>;

}  // namespace telvo
