// Objects behind the stand-in's Core Foundation references: reference-counted, released by
// CFRelease. Private to the stand-in.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <atomic>
#include <string>

struct StandinCFObject {
  virtual ~StandinCFObject() = default;
  std::atomic<int> refs{1};
};

namespace standin {

struct CFStringObject : StandinCFObject {
  std::u16string owned;              // used when the units are not borrowed
  const UniChar* borrowed = nullptr;  // units read in place (NoCopy strings)
  CFIndex length = 0;

  const UniChar* Units() const {
    return borrowed ? borrowed : reinterpret_cast<const UniChar*>(owned.data());
  }
};

struct CFURLObject : StandinCFObject {
  std::string posixPath;  // UTF-8
  bool isDirectory = false;
};

struct CFTimeZoneObject : StandinCFObject {};

// Seconds between the POSIX epoch and the Core Foundation epoch (2001-01-01 UTC).
constexpr double kAbsoluteTimeEpoch = 978307200.0;

}  // namespace standin
