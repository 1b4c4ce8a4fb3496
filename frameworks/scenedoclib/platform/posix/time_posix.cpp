// Clock, time zone and identifiers on POSIX systems: 64-bit time_t, the C library's zone
// database, and random bytes from the kernel.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <random>

#include "platform_time.h"

namespace scenedoc {
namespace platform {

static_assert(sizeof(time_t) >= 8, "the library needs a 64-bit time_t");

namespace {

// localtime_r gives up once the year no longer fits an int; instants are kept well inside.
constexpr Int64 kLargestInstant = 10000000000000000LL;  // about 317 million years

Bool ReadRandom(UChar* bytes, size_t n) {
  int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < n) {
    const ssize_t got = read(fd, bytes + done, n - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  close(fd);
  return done == n;
}

}  // namespace

void TimeZoneInit() { tzset(); }

Int64 TimeNowSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

Bool TimeZoneOffsetAt(Int64 utcSeconds, Int32& offsetSeconds) {
  if (utcSeconds > kLargestInstant) utcSeconds = kLargestInstant;
  if (utcSeconds < -kLargestInstant) utcSeconds = -kLargestInstant;
  const time_t t = static_cast<time_t>(utcSeconds);
  std::tm local;
  if (localtime_r(&t, &local) == nullptr) return false;
  offsetSeconds = static_cast<Int32>(local.tm_gmtoff);
  return true;
}

Bool GenerateGuid(UChar (&bytes)[16]) {
  if (!ReadRandom(bytes, sizeof(bytes))) {
    // No /dev/urandom (a chroot, say): the standard library's entropy source instead.
    try {
      std::random_device device;
      for (size_t i = 0; i < sizeof(bytes); i += 4) {
        const unsigned int r = device();
        for (size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<UChar>(r >> (8 * k));
      }
    } catch (...) {
      return false;
    }
  }
  // A random (version 4, variant 1) identifier, as system generators make them.
  bytes[6] = static_cast<UChar>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<UChar>((bytes[8] & 0x3F) | 0x80);
  return true;
}

}  // namespace platform
}  // namespace scenedoc
