// Strings of the Core Foundation stand-in.
#include <CoreFoundation/CoreFoundation.h>

#include <cstring>
#include <new>

#include "standin_object.h"

using standin::CFStringObject;

namespace {
const CFStringObject* AsString(CFStringRef s) { return static_cast<const CFStringObject*>(s); }
}  // namespace

extern "C" {

CFStringRef CFStringCreateWithCharactersNoCopy(CFAllocatorRef, const UniChar* chars, CFIndex numChars,
                                               CFAllocatorRef contentsDeallocator) {
  if (numChars < 0 || (numChars > 0 && !chars)) return nullptr;
  auto* s = new (std::nothrow) CFStringObject;
  if (!s) return nullptr;
  s->length = numChars;
  if (contentsDeallocator == kCFAllocatorNull && numChars > 0) {
    s->borrowed = chars;
  } else {
    s->owned.assign(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(numChars));
  }
  return s;
}

CFIndex CFStringGetLength(CFStringRef string) { return string ? AsString(string)->length : 0; }

const UniChar* CFStringGetCharactersPtr(CFStringRef string) {
  // Only borrowed units are handed out directly, so callers see both roads.
  return string ? AsString(string)->borrowed : nullptr;
}

void CFStringGetCharacters(CFStringRef string, CFRange range, UniChar* buffer) {
  const CFStringObject* s = AsString(string);
  if (!s || !buffer || range.location < 0 || range.length < 0 || range.location + range.length > s->length) {
    __builtin_trap();  // out of range is undefined on the real system
  }
  if (range.length > 0) {
    std::memcpy(buffer, s->Units() + range.location, static_cast<size_t>(range.length) * sizeof(UniChar));
  }
}

}  // extern "C"
