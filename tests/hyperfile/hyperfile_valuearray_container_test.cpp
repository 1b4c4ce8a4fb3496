// A value array stored as a container entry: type id, the custom chunk with its level, the
// handler's bytes, and the same value back on reading.
#include "c4d_basecontainer.h"
#include "c4d_gedata.h"
#include "c4d_valuearray.h"
#include "hf_fixture.h"

namespace hftest {
namespace {

TEST(HyperFileValueArray, BytesAsAContainerEntryAndBack) {
  DoubleArrayData values;
  ASSERT_TRUE(values.ResetToCapacity(2) && values.SetCount(2));
  values[0] = 0.5;
  values[1] = -1.0;
  BaseContainer bc(9);
  bc.SetData(4, GeData(CUSTOMDATATYPE_DOUBLEARRAY, &values));
  ASSERT_EQ(bc.GetData(4).GetType(), CUSTOMDATATYPE_DOUBLEARRAY);

  const Bytes items = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(hf.WriteContainer(bc)); });
  EXPECT_TRUE(hfbytes::SameBytes(FromHex("01 00000084 00000001  0F 00000009"
                                         "  0F 00000004  0F 0ABA9568"     // entry id, type 180000104
                                         "  01 00000000 00000000"         // custom chunk: id 0, level 0
                                         "  0F 00000002 8C 00000011 06 3FE0000000000000 BFF0000000000000"
                                         "  02  02"),
                                 items));

  auto r = ReadItems(items);
  BaseContainer back;
  ASSERT_TRUE(r->hf.ReadContainer(back, true));
  EXPECT_EQ(r->hf.GetError(), 0);
  ASSERT_EQ(back.GetData(4).GetType(), CUSTOMDATATYPE_DOUBLEARRAY);
  const auto* read = static_cast<const DoubleArrayData*>(back.GetValuePointer(4, CUSTOMDATATYPE_DOUBLEARRAY));
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->GetCount(), 2);
  EXPECT_EQ((*read)[0], 0.5);
  EXPECT_EQ((*read)[1], -1.0);
}

}  // namespace
}  // namespace hftest
