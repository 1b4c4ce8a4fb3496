// Reference counting and allocators of the Core Foundation stand-in.
#include <CoreFoundation/CoreFoundation.h>

#include "standin_object.h"

struct StandinCFAllocator {
  int kind;
};

namespace {
const StandinCFAllocator gDefaultAllocator{0};
const StandinCFAllocator gNullAllocator{1};
}  // namespace

extern "C" {

const CFAllocatorRef kCFAllocatorDefault = &gDefaultAllocator;
const CFAllocatorRef kCFAllocatorNull = &gNullAllocator;

void CFRelease(CFTypeRef object) {
  // Releasing null is a crash on the real system; the stand-in is stricter and aborts loudly.
  if (!object) __builtin_trap();
  auto* obj = const_cast<StandinCFObject*>(static_cast<const StandinCFObject*>(object));
  if (obj->refs.fetch_sub(1) == 1) delete obj;
}

}  // extern "C"
