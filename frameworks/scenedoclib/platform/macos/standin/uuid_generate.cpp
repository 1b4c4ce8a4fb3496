// UUID generator of the stand-in: random version-4 identifiers from the kernel's generator.
#include <uuid/uuid.h>

#include <sys/random.h>

#include <cerrno>
#include <cstddef>

extern "C" void uuid_generate(uuid_t out) {
  size_t got = 0;
  while (got < sizeof(uuid_t)) {
    const ssize_t n = getrandom(out + got, sizeof(uuid_t) - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      __builtin_trap();  // the system call cannot fail here; never hand out a non-random id
    }
    got += static_cast<size_t>(n);
  }
  out[6] = static_cast<unsigned char>((out[6] & 0x0F) | 0x40);
  out[8] = static_cast<unsigned char>((out[8] & 0x3F) | 0x80);
}
