// A fixed clock and fixed node ids for tests that compare written files: nodes made while
// reading or copying then write the same bytes as the ones they stand for.
#pragma once

#include <gtest/gtest.h>

#include "c4d_datetime.h"
#include "c4d_guid.h"

namespace fixedsources {

// 2021-03-04 05:06:07 UTC.
constexpr scenedoc::Int64 kFixedSeconds = 1614834367;

inline scenedoc::Int64 FixedClock(void*) { return kFixedSeconds; }

inline scenedoc::Bool FixedGuid(void*, scenedoc::UChar (&bytes)[16]) {
  for (int i = 0; i < 16; ++i) bytes[i] = scenedoc::UChar(0xA0 + i);
  return true;
}

class FixedSourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scenedoc::SetTimeSource(&FixedClock, nullptr);
    scenedoc::SetGuidSource(&FixedGuid, nullptr);
  }
  void TearDown() override {
    scenedoc::ResetTimeSource();
    scenedoc::ResetGuidSource();
  }
};

}  // namespace fixedsources
