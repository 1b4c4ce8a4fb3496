// The defaults of the payload kinds with plain data (level of detail, cloud group, cloud, point
// generator, instance, hair light tag): every container value their Init stores, in its order,
// and the payloads' own members, on a new node and on one written and read back.
#include <gtest/gtest.h>

#include <vector>

#include "c4d_cloud.h"
#include "c4d_customdatatype.h"
#include "c4d_gedata.h"
#include "c4d_lodobject.h"
#include "c4d_parameterpath.h"
#include "c4d_plainpayloads.h"
#include "c4d_rangedata.h"
#include "../objects/objects_fixture.h"
#include "container_defaults.h"
#include "payload_fixture.h"

namespace objtest {
namespace plaindefaults {
using namespace containerdefaults;
namespace {

// Compares each payload kind with a table of expected values twice: once on a freshly made node,
// and once after WriteNode and ReadObject (or ReadTag) have taken it through a file. ObjectKinds
// supplies the container tables for the object kinds, ExpectContainerDefaults compares a container
// with its table, and ExpectMembers covers what the payload holds outside the container. Where a
// value does not survive the file, the readBack flag picks the other expectation. The hair light
// tag follows the same two steps in a test of its own, because it is made on a holder object.
struct KindDefaults {
  const char* name;
  Int32 type;
  std::vector<Default> container;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid for every caller. A new kind needs a row here, a branch in ExpectMembers if it has
// members to check, and a new term in the row sum at the end of the object test.
const std::vector<KindDefaults>& ObjectKinds() {
  static const std::vector<KindDefaults> kinds = {
      {"level of detail",
       OBJECT_LOD,
       {In(1000, 0), In(1003, 0), Bo(1004, false), In(1001, 0), Re(1005, 200.0), Re(1006, 500.0), Bo(1008, false),
        Re(1009, 100.0), Re(1010, 200.0), Bo(1015, true), In(1007, 1), Cu(1002, CUSTOMDATATYPE_RANGE),
        Cu(12001, CUSTOMDATATYPE_RANGE), Cu(12002, CUSTOMDATATYPE_RANGE), Cu(12003, CUSTOMDATATYPE_RANGE),
        In(12000, -1)}},
      {"cloud group",
       OBJECT_CLOUDGROUP,
       {Re(2009, 550.0), Re(2010, 650.0), Re(2000, 400.0), Re(2001, 500.0), Re(2003, 2600.0), Re(2004, 2800.0),
        Ve(2005, 0.8999999761581421, 0.8999999761581421, 0.8999999761581421), Ve(2006, 1, 1, 1), Re(2007, 2400.0),
        Re(2008, 3000.0)}},
      {"cloud",
       OBJECT_CLOUD,
       {Bo(2002, false), Re(2000, 0.5), Re(2007, 6000.0), Re(2003, 1000.0), Re(2004, 900.0), Re(2006, 2700.0),
        Ve(2005, 0.949999988079071, 0.949999988079071, 0.949999988079071), Bo(2011, false), Re(2009, 500.0),
        In(2012, 0), Re(2013, 0.5699999928474426), Re(2014, 0.7699999809265137), Re(2016, 0.5), Re(2017, 1.0),
        Re(2018, 0.800000011920929), Ve(2015, 10, 10, 10)}},
      {"point generator",
       OBJECT_POINTGENERATOR,
       {In(6002, 1),         Bo(6009, true),   Bo(6038, false),  Ve(6012, 0, 0, 0), Ve(6013, 1, 1, 1),
        Ve(6014, 0, 0, 0),   Re(6003, 0.1599999964237213),       In(6004, 1),       In(6005, 2),
        In(6006, 2),         In(6007, 20),     In(6008, 12345),  In(6022, 830),     Re(6029, 1.0),
        Re(6030, 1.0),       Bo(6031, true),   In(6033, 2),      In(6035, 1),       In(6036, 100),
        In(6019, 20),        In(6020, 12345),  Re(6021, 0.0),    Bo(1036851, true)}},
      {"instance", OBJECT_INSTANCE, {NoLink(1001), In(1002, 0), NoLink(1003)}},
  };
  return kinds;
}

// The rows stand in stored order, not in id order: 1012 and 1013 come before 1007, and 1011 before
// 1010.
const std::vector<Default> kHairLight = {Bo(1000, true), In(1001, 2),    In(1002, 250),  Re(1003, 0.0),
                                         In(1004, 3),    Re(1005, 0.1),  In(1012, 3),    Re(1013, 1.0),
                                         Re(1007, 0.1),  In(1008, 0),    Re(1011, 1.0),  Re(1010, 1.0)};

// The payload's own members that a new node of the kind holds (and that its file keeps).
void ExpectMembers(Int32 type, BaseObject& object, bool readBack) {
  // A type without a branch here passes with no member checked.
  if (type == OBJECT_LOD) {
    // A Cu row in the table gives just an id and a type, so the content of the four range values
    // is checked here.
    for (const Int32 id : {1002, 12001, 12002, 12003}) {
      const auto* ranges =
          static_cast<const RangeData*>(object.GetDataInstance()->GetValuePointer(id, CUSTOMDATATYPE_RANGE));
      // A failed ASSERT leaves this function only; the calling test carries on with its next
      // statement.
      ASSERT_NE(ranges, nullptr) << "id " << id;
      EXPECT_EQ(ranges->GetRangeCount(), 1) << "id " << id << ": table 1 range, built " << ranges->GetRangeCount();
    }
  } else if (type == OBJECT_CLOUDGROUP) {
    EXPECT_FALSE(PayloadOf<CloudGroupData>(object).flag);
  } else if (type == OBJECT_CLOUD) {
    const CloudData& cloud = PayloadOf<CloudData>(object);
    EXPECT_FALSE(cloud.flag);
    EXPECT_EQ(cloud.GetSizeX(), 60);
    EXPECT_EQ(cloud.GetSizeY(), 15);
    EXPECT_EQ(cloud.GetSizeZ(), 50);
    // Each axis has one more cell than its size, so 60, 15 and 50 give 61 * 16 * 51 = 49776 cells.
    EXPECT_EQ(cloud.GetLength(), 61 * 16 * 51);
    // Written at level 0, which holds no values a and b: they read back as -1.
    EXPECT_EQ(cloud.valueA, readBack ? -1 : 0);
    EXPECT_EQ(cloud.valueB, readBack ? -1 : 0);
  } else if (type == OBJECT_POINTGENERATOR) {
    GeData mode;
    // The mode is asked through GetParameter because its answer can differ from the container's
    // value: once 3 is set, the container holds 3 while a new generator still answers -1.
    ASSERT_TRUE(object.GetParameter(ParameterPath(POINTGENERATOR_MODE), mode, 0));
    EXPECT_EQ(mode.GetInt32(), -1) << "mode";
    // The two node bits are expected of a new generator only; nothing is asserted about them after
    // reading.
    if (!readBack) {
      EXPECT_TRUE(object.GetNodeBit(82));
      EXPECT_TRUE(object.GetNodeBit(63));
    }
  } else if (type == OBJECT_INSTANCE) {
    EXPECT_EQ(PayloadOf<InstanceObjectData>(object).matrices.Count(), 0);
    EXPECT_EQ(PayloadOf<InstanceObjectData>(object).vectors.Count(), 0);
  }
}

TEST(PlainPayloads, EveryDefaultOfTheObjectKinds) {
  int rows = 0;
  for (const KindDefaults& kind : ObjectKinds()) {
    SCOPED_TRACE(kind.name);
    rows += int(kind.container.size());
    Owned<BaseObject> object = MakeObject(kind.type);
    // A failed ASSERT here ends the whole test, so the kinds further down the table are then not
    // checked.
    ASSERT_TRUE(object);
    {
      SCOPED_TRACE("new");
      ExpectContainerDefaults(*object->GetDataInstance(), kind.container);
      ExpectMembers(kind.type, *object, false);
    }
    Int32 error = 0;
    Owned<BaseObject> read = ReadObject(WriteNode(*object), 13000, &error);
    ASSERT_TRUE(read);
    EXPECT_EQ(error, 0);
    SCOPED_TRACE("written and read back");
    ExpectContainerDefaults(*read->GetDataInstance(), kind.container);
    ExpectMembers(kind.type, *read, true);
  }
  // The terms are the row counts in table order, 68 in all, so a row dropped from or added to a
  // table by accident fails here.
  EXPECT_EQ(rows, 16 + 10 + 16 + 23 + 3);
}

TEST(PlainPayloads, EveryDefaultOfTheHairLightTag) {
  Owned<BaseObject> holder = MakeObject(OBJECT_PLAIN);
  // The tag pointer is not wrapped in Owned, unlike the tag read back below, so holder has to stay
  // alive while tag is used.
  BaseTag* tag = holder->MakeTag(TAG_HAIRLIGHT);
  ASSERT_NE(tag, nullptr);
  {
    SCOPED_TRACE("new");
    ExpectContainerDefaults(*tag->GetDataInstance(), kHairLight);
    // The level is a member of the payload, not a container value, and it is compared on the new
    // tag only.
    EXPECT_EQ(PayloadOf<HairLightTagData>(*tag).level, 2);
  }
  Int32 error = 0;
  Owned<BaseTag> read = ReadTag(WriteNode(*tag), 13000, &error);
  ASSERT_TRUE(read);
  EXPECT_EQ(error, 0);
  SCOPED_TRACE("written and read back");
  ExpectContainerDefaults(*read->GetDataInstance(), kHairLight);
}

}  // namespace
}  // namespace plaindefaults
}  // namespace objtest
