// The compositing tag's defaults.
#include "c4d_compositingtag.h"

#include "c4d_system.h"
#include "c4d_vector.h"

namespace scenedoc {

namespace {

// The cast narrows the count to Int32, which holds about 24.8 days of milliseconds.
Int32 SystemClock() { return static_cast<Int32>(GetTimerMilliseconds()); }

// Never null, because SetCompositingClock swaps null for SystemClock, so the constructor calls it
// unchecked.
CompositingClock g_clock = &SystemClock;

}  // namespace

void SetCompositingClock(CompositingClock clock) { g_clock = clock ? clock : &SystemClock; }

// CompositingTag::Read stores only the entries its chunk level covers, so the values set here
// stand for the rest.
CompositingTag::CompositingTag() : BaseTag(TAG_COMPOSITING, -1) {
  SetType(TAG_COMPOSITING);
  BaseContainer* data = GetDataInstance();
  data->SetBool(1158, false);
  data->SetFloat(1150, 1.0);
  data->SetFloat(1151, 1.0);
  data->SetFloat(1152, 1.0);
  data->SetFloat(1159, 1.0);
  data->SetBool(1153, false);
  data->SetBool(1154, false);
  data->SetBool(1155, false);
  data->SetBool(1156, false);
  data->SetInt32(COMPOSITINGTAG_SEED, g_clock());
  // Entries 1110 to 1115 get 1 to 6, and 1120 to 1125 get 7 to 12. Old chunks overwrite the first
  // range from level 3 and the second from level 5.
  for (Int32 i = 0; i < 6; ++i) data->SetInt32(1110 + i, 1 + i);
  for (Int32 i = 0; i < 6; ++i) data->SetInt32(1120 + i, 7 + i);
  data->SetBool(1004, false);
  data->SetFloat(1016, 0.1);
  data->SetInt32(1006, 0);
  data->SetInt32(1007, 2);
  data->SetBool(1005, false);
  for (Int32 id : {1000, 1126, 1001, 1127, 1128, 1142, 1017, 1003, 1002, 1129}) data->SetBool(id, true);
  data->SetInt32(1131, 1);
  data->SetBool(1143, false);
  data->SetVector(1144, Vector(0.0, 0.0, 0.0));
}

}  // namespace scenedoc
