// A read past the end of an engine global that a program names is reported
// by AddressSanitizer.  Linked with the shared engine, a program compiled as
// a plain position-independent executable reads the engine's globals
// directly: the linker copies each one it names into the program (a copy
// relocation), without the redzone after it, and such a read went unseen.
// The programs are compiled -fPIC and reach the globals in the library;
// this program names both globals that were copied before (the run letters'
// table, an array; the team size threshold, a scalar).
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "model/threads.h"
#include "runctl/startup.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// The byte just past an object, reached through a plain byte pointer: an
// index past a declared bound would be stopped by the bounds check of the
// undefined-behaviour sanitizer first, before the address sanitizer looks.
char ByteAfter(const void* object, std::size_t size) {
  return *(static_cast<const volatile char*>(object) + size);
}

struct GlobalCase {
  const char* name;
  const void* object;
  std::size_t size;
};

TEST(EngineGlobals, ReadPastTheEndIsReported) {
  if (!kAddressSanitizer) GTEST_SKIP() << "built without AddressSanitizer";
  const GlobalCase cases[] = {
      {"LetterTable", &telvo::LetterTable, sizeof telvo::LetterTable},
      {"CellsPerThread", &telvo::CellsPerThread, sizeof telvo::CellsPerThread},
  };
  for (const GlobalCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DEATH(ByteAfter(c.object, c.size),
                 std::string("AddressSanitizer: global-buffer-overflow.*0 bytes to the right of global variable '") +
                     c.name + "'");
  }
}

}  // namespace
