// CompositingTag: the tag (type 5637) that holds an object's render visibility and compositing
// switches. Its constructor stores the defaults every such tag is written with.
#pragma once

#include "c4d_basetag.h"
#include "scenedoc_types.h"

namespace scenedoc {

enum : Int32 {
  COMPOSITINGTAG_SEED = 1157,  // the millisecond timer when the tag was made
};

class CompositingTag : public BaseTag {
 public:
  CompositingTag();
  ~CompositingTag() override = default;

  // The node's chunks, and the data chunk of old files converted into container entries.
  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  Int32 GetKindFlags() const override { return 5; }
};

// The clock the tag's seed entry comes from; null restores the system timer. For tests.
using CompositingClock = Int32 (*)();
void SetCompositingClock(CompositingClock clock);

}  // namespace scenedoc
