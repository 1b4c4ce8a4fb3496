// Sky objects: the defaults and their order, the date of the day, forwarded and mirrored
// parameters, presets, the video post they ask for, old files, copies, and the document's sky.
#include <gtest/gtest.h>

#include <cmath>

#include "c4d_basecontainer.h"
#include "c4d_basedocument.h"
#include "c4d_customdatatype.h"
#include "c4d_datetime.h"
#include "c4d_gedata.h"
#include "c4d_gradient.h"
#include "c4d_parameterpath.h"
#include "c4d_renderdata.h"
#include "c4d_skyobject.h"
#include "c4d_videopost.h"
#include "../objects/objects_fixture.h"
#include "payload_fixture.h"

namespace objtest {
namespace {

// Follows a sky's parameters to the places where they end up. A sky on its own keeps values in its
// container, whereas one made by CreateSky is linked to a material and passes certain ids on to
// it. The first tests look at single defaults, the date, the preset name and the conversion of old
// files. The document test then needs a whole scene, which Document frees through
// FreeSceneDocument; the sky, material and render data in it are plain pointers that must not be
// used after that.
struct DocumentDeleter {
  void operator()(BaseDocument* document) const { FreeSceneDocument(document); }
};
using Document = std::unique_ptr<BaseDocument, DocumentDeleter>;


TEST(Sky, DefaultsInTheirOrder) {
  Owned<BaseObject> sky = MakeObject(OBJECT_SKY);
  ASSERT_TRUE(sky);
  const BaseContainer& c = *sky->GetDataInstance();
  // These are picked from the full table and written out as doubles, so they do not depend on the
  // helpers that build it: 14014 is -0.1 in single precision, hence -0.10000000149011612, while
  // 25003 is a true double 2.2.
  const struct {
    Int32 id;
    Float value;
  } reals[] = {{11001, 2.5299999713897705}, {11002, 0.3499999940395355}, {12001, 5.0}, {14014, -0.10000000149011612},
               {15006, 11.0}, {15009, 8.739999771118164}, {16002, 0.40700000524520874}, {10200, 0.8903118371963501},
               {10535, 0.10000000149011612}, {10503, 6370.0}, {17011, 80000.0}, {19005, 0.6981317400932312},
               {25003, 2.2}, {25010, 0.65}, {26005, 0.5}};
  for (const auto& r : reals) EXPECT_EQ(c.GetFloat(r.id), r.value) << r.id;
  // Booleans are read as integers here too: 11005 is on and gives 1, 16005 is off and gives 0.
  const struct {
    Int32 id, value;
  } ints[] = {{15000, 32}, {16000, 12}, {16005, 0}, {11005, 1}, {10202, -1}, {17005, 99}, {25013, 3}, {25012, 128}};
  for (const auto& i : ints) EXPECT_EQ(c.GetInt32(i.id), i.value) << i.id;
  EXPECT_EQ(c.GetVector(12011), Vector(0.9058823529411765, 0.8941176470588235, 0.9372549019607843));
  EXPECT_EQ(c.GetVector(16011).x, 0.7900000214576721);
  // Comparing with 0.0 could not tell the stored -0.0 from a positive zero.
  EXPECT_TRUE(std::signbit(c.GetFloat(10532)));
  EXPECT_EQ(Text(c.GetString(10206)), "-----custom-----");
  EXPECT_EQ(c.GetData(9006).GetType(), CUSTOMDATATYPE_INTPAIRFLAG);
  EXPECT_EQ(c.GetData(17004).GetType(), CUSTOMDATATYPE_SPLINE);
  const auto* colour = static_cast<const Gradient*>(c.GetValuePointer(10502, CUSTOMDATATYPE_GRADIENT));
  const auto* fade = static_cast<const Gradient*>(c.GetValuePointer(16100, CUSTOMDATATYPE_GRADIENT));
  ASSERT_TRUE(colour && fade);
  EXPECT_EQ(colour->GetKnotCount(), 2);
  EXPECT_EQ(fade->GetKnotCount(), 3);
  EXPECT_EQ(fade->GetData(GRADIENT_MODE).GetInt32(), 1);

  // The date first, then the first list, then each group from its sub-id 5.
  EXPECT_EQ(c.GetIndexId(0), 10000);
  EXPECT_EQ(c.GetIndexId(1), 9003);
  // Positions are taken relative to 11005, the first id of the first group: one before it ends the
  // opening list, and the next two are 11000 and 11011.
  const Int32 groupStart = c.FindIndex(11005);
  EXPECT_EQ(c.GetIndexId(groupStart - 1), 10450);
  EXPECT_EQ(c.GetIndexId(groupStart + 1), 11000);
  EXPECT_EQ(c.GetIndexId(groupStart + 2), 11011);
  // The id 16008 closes the last group, so its successor shows where the rows after the groups
  // begin.
  EXPECT_EQ(c.GetIndexId(c.FindIndex(16008) + 1), 16101);
}

TEST(Sky, DateOfTheDayAtNoon) {
  DateTimeData before, after;
  // The clock is read on both sides of making the sky, since midnight may fall in between.
  GetLocalDateTime(&before);
  Owned<BaseObject> sky = MakeObject(OBJECT_SKY);
  GetLocalDateTime(&after);
  const auto* date =
      static_cast<const DateTimeData*>(sky->GetDataInstance()->GetValuePointer(10000, CUSTOMDATATYPE_DATETIME));
  ASSERT_NE(date, nullptr);
  EXPECT_EQ(date->hour, 12);
  EXPECT_EQ(date->minute, 0);
  EXPECT_EQ(date->second, 0);
  // Matching either reading is enough. For a sky made around midnight, before and after hold
  // different days, and its date may be either one.
  const Bool sameDay = (date->year == before.year && date->month == before.month && date->day == before.day) ||
                       (date->year == after.year && date->month == after.month && date->day == after.day);
  EXPECT_TRUE(sameDay);
}

TEST(Sky, PresetNameFollowsChangedValues) {
  Owned<BaseObject> sky = MakeObject(OBJECT_SKY);
  const BaseContainer& c = *sky->GetDataInstance();
  // The number goes in before the name, and setting the name leaves the number at 3: neither of
  // them counts as a changed value.
  sky->SetParameter(ParameterPath(10202), GeData(Int32(3)), 0);
  sky->SetParameter(ParameterPath(10205), GeData(String("Dawn")), 0);
  EXPECT_EQ(c.GetInt32(10202), 3);
  EXPECT_EQ(Text(c.GetString(10205)), "Dawn");
  // Changing an ordinary value means that the preset no longer applies, so the number falls back
  // to -1 and the name to the custom text.
  sky->SetParameter(ParameterPath(10209), GeData(Float(4.0)), 0);
  EXPECT_EQ(c.GetFloat(10209), 4.0);
  EXPECT_EQ(c.GetInt32(10202), -1);
  EXPECT_EQ(Text(c.GetString(10205)), "-----custom-----");
}

TEST(Sky, OldFilesConvertThreeValues) {
  // The payload's data at level 1 starts with two links, written empty here.
  const Bytes items = WriteItems([&](HyperFile& hf) {
    BaseLink().Write(&hf);
    BaseLink().Write(&hf);
  });
  // The two versions sit on either side of the limit: 10818 is converted, 10819 is left as it is.
  for (const Int32 version : {10818, 10819}) {
    Owned<BaseObject> sky = MakeObject(OBJECT_SKY);
    BaseContainer& c = *sky->GetDataInstance();
    // Starting both values from 1.0 makes the conversion readable: 24003 becomes 1.25 and 25002
    // becomes 2.5. The third value, 10535, keeps its default of 0.1 in single precision and is
    // doubled.
    c.SetFloat(24003, 1.0);
    c.SetFloat(25002, 1.0);
    Reader r(items, version);
    // ReadData is called on the payload directly, yet the results are read from the node's
    // container, because the conversion changes values there.
    ASSERT_TRUE(PayloadOf<SkyShaderObjectData>(*sky).ReadData(&r.hf, 0, 1));
    const Bool old = version == 10818;
    EXPECT_EQ(c.GetFloat(10535), old ? Float(0.1f) * 2.0 : Float(0.1f)) << version;
    EXPECT_EQ(c.GetFloat(24003), old ? 1.25 : 1.0) << version;
    EXPECT_EQ(c.GetFloat(25002), old ? 2.5 : 1.0) << version;
  }
}

TEST(Sky, WrittenReadCopiedAndWrittenAgain) {
  Owned<BaseObject> sky = MakeObject(OBJECT_SKY);
  const Bytes items = WriteNode(*sky);
  Int32 error = 0;
  Owned<BaseObject> read = ReadObject(items, 13000, &error);
  ASSERT_TRUE(read);
  EXPECT_EQ(error, 0);
  EXPECT_NE(dynamic_cast<SkyShaderObjectData*>(read->GetNodeData()), nullptr);
  EXPECT_TRUE(hfbytes::SameBytes(ChunkBytes(items, CHUNK_NODEDATA), ChunkBytes(WriteNode(*read), CHUNK_NODEDATA)));
  // The copy is taken from the read sky, so its bytes have been through both a file and a clone
  // and must still equal those of the first write.
  Owned<BaseObject> copy(static_cast<BaseObject*>(read->GetClone(0, nullptr)));
  ASSERT_TRUE(copy);
  EXPECT_TRUE(hfbytes::SameBytes(ChunkBytes(items, CHUNK_NODEDATA), ChunkBytes(WriteNode(*copy), CHUNK_NODEDATA)));
}

TEST(Sky, DocumentSkyForwardsToItsMaterial) {
  Document doc(NewSceneDocument());
  ASSERT_TRUE(doc);
  BaseList2D* sky = doc->CreateSky();
  // CreateSky does more than add an object: the checks below find a material linked both ways,
  // with the material's 3001 pointing at the sky and the payload's forward link pointing back.
  ASSERT_NE(sky, nullptr);
  EXPECT_EQ(Text(sky->GetName()), "Sky");
  EXPECT_EQ(doc->GetFirstObject(), sky);
  BaseList2D* material = doc->GetFirstMaterial();
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->GetType(), MATERIAL_SKY);
  EXPECT_EQ(material->GetDocument(), doc.get());
  EXPECT_TRUE(material->GetNodeBit(63));
  // A reference into the material's container, so later reads through m see each change made by
  // way of the sky.
  const BaseContainer& m = *material->GetDataInstance();
  EXPECT_EQ(m.GetLink(3001), sky);
  EXPECT_EQ(m.GetFloat(1112), 1.0);
  EXPECT_TRUE(m.GetBool(1101));
  EXPECT_TRUE(m.GetBool(501));
  EXPECT_EQ(PayloadOf<SkyShaderObjectData>(*sky).forward.GetLink(), material);

  // Forwarded ids go to the material and are mirrored at 4170; 9004 lands at the material's 501.
  sky->SetParameter(ParameterPath(1108), GeData(Int32(1)), 0);
  sky->SetParameter(ParameterPath(9004), GeData(Int32(0)), 0);
  EXPECT_EQ(m.GetInt32(1108), 1);
  EXPECT_EQ(m.GetInt32(501), 0);
  const BaseContainer& s = *sky->GetDataInstance();
  // A forwarded value is also kept in the sky's own container, so 1108 ends up in three places:
  // sky, material and mirror.
  EXPECT_EQ(s.GetInt32(1108), 1);
  // Fetched only after both SetParameter calls, as mirror is an object of its own and would not
  // follow later changes.
  const BaseContainer mirror = s.GetContainer(SKY_MIRROR);
  EXPECT_EQ(mirror.GetInt32(1108), 1);
  EXPECT_EQ(mirror.GetInt32(501), 0);
  // The test never sets 500, yet it is the mirror's first entry and equals the material's value,
  // so the mirror holds more than the ids that were set.
  EXPECT_EQ(mirror.GetIndexId(0), 500);
  EXPECT_TRUE(mirror.GetData(500) == m.GetData(500));

  GeData value;
  // Written into the material behind the sky's back; the 0.25 coming out of the sky shows that
  // 1110 is answered by the material.
  const_cast<BaseContainer&>(m).SetFloat(1110, 0.25);
  ASSERT_TRUE(sky->GetParameter(ParameterPath(1110), value, 0));
  EXPECT_EQ(value.GetFloat(), 0.25);
  // The opposite case: 1105 is changed in the sky's container alone, and the 7 that comes back
  // shows that this id is answered from there.
  const_cast<BaseContainer&>(s).SetInt32(1105, 7);
  ASSERT_TRUE(sky->GetParameter(ParameterPath(1105), value, 0));
  EXPECT_EQ(value.GetInt32(), 7);

  // The sky's video post is added once, and only when asked for.
  auto* render = dynamic_cast<RenderData*>(doc->GetActiveRenderData());
  ASSERT_NE(render, nullptr);
  auto countPosts = [&] {
    int n = 0;
    // Walks the whole chain of video posts and counts only those of the sky's type, so others in
    // the render data do not matter.
    for (BaseVideoPost* p = render->GetFirstVideoPost(); p; p = static_cast<BaseVideoPost*>(p->GetNext()))
      n += p->GetType() == VIDEOPOST_SKY;
    return n;
  };
  sky->SetParameter(ParameterPath(SKY_VIDEOPOST), GeData(Int32(0)), 0);
  EXPECT_EQ(countPosts(), 0);
  sky->SetParameter(ParameterPath(SKY_VIDEOPOST), GeData(Int32(1)), 0);
  // Asking a second time must find the post already there and add no other.
  sky->SetParameter(ParameterPath(SKY_VIDEOPOST), GeData(Int32(1)), 0);
  EXPECT_EQ(countPosts(), 1);
}

TEST(Sky, UnlinkedSkyKeepsItsOwnValues) {
  Owned<BaseObject> sky = MakeObject(OBJECT_SKY);
  sky->SetParameter(ParameterPath(9004), GeData(Int32(0)), 0);
  EXPECT_EQ(sky->GetDataInstance()->GetInt32(9004), 0);
  // Without a linked material no mirror is made, so its id is absent from the container.
  EXPECT_EQ(sky->GetDataInstance()->FindIndex(SKY_MIRROR), -1);
  // The 5 is a marker. GetParameter returns true here without writing a result, so a caller must
  // not take true as proof that value was filled.
  GeData value(Int32(5));
  EXPECT_TRUE(sky->GetParameter(ParameterPath(1108), value, 0));
  EXPECT_EQ(value.GetInt32(), 5);  // nothing to ask: the result stays
}

}  // namespace
}  // namespace objtest
