// Containers: order, replace-or-append, number kinds, change counting, equality, nesting,
// copying and the walk by parameter path.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "c4d_basecontainer.h"
#include "c4d_containerbrowser.h"
#include "c4d_memory.h"

using namespace scenedoc;

namespace {

// Lists the ids in stored order and keeps duplicates, so it shows position as well as presence.
std::vector<Int32> Ids(const BaseContainer& bc) {
  std::vector<Int32> ids;
  ContainerBrowser browser(&bc);
  Int32 id = 0;
  while (browser.GetNext(&id, nullptr)) ids.push_back(id);
  return ids;
}

// Float whose bit pattern is `steps` units above the given one.
Float Ulps(Float base, Int64 steps) {
  // The bits are copied with memcpy because reading a double through an integer pointer is
  // undefined. For a positive base each step is the next larger double: 7 steps from 1.0 give 1 +
  // 7 * 2^-52.
  Int64 bits;
  std::memcpy(&bits, &base, sizeof bits);
  bits += steps;
  Float out;
  std::memcpy(&out, &bits, sizeof out);
  return out;
}

TEST(BaseContainerEntries, OrderAndReplaceInPlace) {
  BaseContainer bc(7);
  bc.SetInt32(30, 1);
  bc.SetString(10, String("a"));
  bc.SetFloat(20, 0.5);
  bc.SetInt32(10, 5);  // replaces in place, keeps position, takes the new kind
  EXPECT_EQ(Ids(bc), (std::vector<Int32>{30, 10, 20}));
  EXPECT_EQ(bc.GetInt32(10), 5);
  EXPECT_EQ(bc.FindIndex(20), 2);
  EXPECT_EQ(bc.GetIndexId(1), 10);
  // Three entries have indices 0 to 2, so index 3 is past the end and gives -1.
  EXPECT_EQ(bc.GetIndexId(3), -1);
  EXPECT_EQ(bc.GetIndexData(-1), nullptr);

  // Index 0 is entry 30 and 20 is the last, so both ends of the list go and only 10 is left for
  // the next append.
  EXPECT_TRUE(bc.RemoveIndex(0));
  EXPECT_TRUE(bc.RemoveData(20));
  EXPECT_FALSE(bc.RemoveData(20));
  bc.SetInt32(40, 4);  // the last pointer follows removals
  EXPECT_EQ(Ids(bc), (std::vector<Int32>{10, 40}));
}

TEST(BaseContainerEntries, DuplicateAndNegativeIds) {
  BaseContainer bc;
  // InsertData appends without looking for the id, which is how duplicates arise. The Set methods
  // look first and replace the first match.
  bc.InsertData(5, GeData(Int32(1)));
  bc.InsertData(5, GeData(Int32(2)));
  EXPECT_EQ(Ids(bc), (std::vector<Int32>{5, 5}));
  EXPECT_EQ(bc.GetInt32(5), 1) << "lookups take the first";
  bc.SetInt32(5, 3);
  EXPECT_EQ(bc.GetIndexData(0)->GetInt32(), 3);
  EXPECT_EQ(bc.GetIndexData(1)->GetInt32(), 2);
  // Only the first of the two goes, and the second then answers for the id.
  EXPECT_TRUE(bc.RemoveData(5));
  EXPECT_EQ(bc.GetInt32(5), 2);

  bc.InsertData(-7, GeData(Int32(9)));
  // This -1 is the id of a real entry. GetIndexId gives the same number past the end, so only a
  // null from GetIndexData tells the two apart.
  EXPECT_EQ(bc.GetIndexId(1), -1);
  EXPECT_EQ(bc.GetInt32(-1), 9);
  EXPECT_EQ(bc.GetInt32(-42), 9) << "every negative id is stored and found as -1";
}

TEST(BaseContainerEntries, InsertAfter) {
  BaseContainer bc;
  // The returned pointer is the stored value itself, which InsertDataAfter takes as the position
  // to insert behind.
  GeData* a = bc.InsertData(1, GeData(Int32(1)));
  bc.InsertData(2, GeData(Int32(2)));
  bc.InsertDataAfter(3, GeData(Int32(3)), a);
  // Null means the front of the list, which now reads 4, 1, 3, 2.
  bc.InsertDataAfter(4, GeData(Int32(4)), nullptr);
  GeData stranger;
  // A value that is not in this container is treated like null, so 5 goes to the front as well.
  bc.InsertDataAfter(5, GeData(Int32(5)), &stranger);
  bc.InsertDataAfter(6, GeData(Int32(6)), bc.GetIndexData(4));  // after the last entry
  // Appending must land behind 6, which holds only if inserting after the last entry also moved
  // the end of the list.
  bc.SetInt32(7, 7);
  EXPECT_EQ(Ids(bc), (std::vector<Int32>{5, 4, 1, 3, 2, 6, 7}));
}

TEST(BaseContainerEntries, DefaultsAndAbsentIds) {
  const BaseContainer bc;
  EXPECT_EQ(bc.GetInt32(1, 12), 12);
  EXPECT_EQ(bc.GetFloat(1, 1.5), 1.5);
  EXPECT_EQ(bc.GetString(1, String("d")).Compare(String("d")), 0);
  EXPECT_EQ(bc.GetData(1).GetType(), GeDataType::Nil);
  EXPECT_TRUE(bc.GetTime(1).Equals(BaseTime()));
  EXPECT_EQ(bc.GetContainerInstance(1), nullptr);
  EXPECT_EQ(bc.GetLink(1), nullptr);
  // Asked for by value, an absent sub-container comes back as an empty one with id -1, while
  // GetContainerInstance answers null.
  const BaseContainer absent = bc.GetContainer(1);
  EXPECT_EQ(absent.GetId(), -1);
  EXPECT_EQ(absent.GetIndexData(0), nullptr);
}

TEST(BaseContainerSetData, NumberKindsAndChangeCounting) {
  // A number takes on the kind already stored: 2.7 into an Int32 entry is cut to 2, and -2.7 to
  // -2. Floats fewer than 8 units apart do not count as a change, but the new value is stored all
  // the same. +0 and -0 are equal as numbers and still count as one.
  struct Case {
    const char* what;
    GeData stored;
    GeData given;
    Int32 storedTag;
    Float read;
    Int32 changes;
  } cases[] = {
      {"Int32 into Float entry", GeData(2.5), GeData(Int32(1)), GeDataType::Float, 1.0, 1},
      {"Float into Int32 entry", GeData(Int32(4)), GeData(2.7), GeDataType::Int32, 2.0, 1},
      {"negative Float into Int32", GeData(Int32(4)), GeData(-2.7), GeDataType::Int32, -2.0, 1},
      {"7 units away", GeData(1.0), GeData(Ulps(1.0, 7)), GeDataType::Float, Ulps(1.0, 7), 0},
      {"8 units away", GeData(1.0), GeData(Ulps(1.0, 8)), GeDataType::Float, Ulps(1.0, 8), 1},
      {"+0 and -0", GeData(0.0), GeData(-0.0), GeDataType::Float, -0.0, 1},
      {"same Int32", GeData(Int32(3)), GeData(Int32(3)), GeDataType::Int32, 3.0, 0},
  };
  for (const Case& c : cases) {
    BaseContainer bc;
    bc.SetData(5, c.stored);
    const UInt16 before = bc.GetChangeCount();
    bc.SetData(5, c.given);
    EXPECT_EQ(bc.GetData(5).GetType(), c.storedTag) << c.what;
    EXPECT_EQ(bc.GetFloat(5), c.read) << c.what;
    // The first SetData is counted too, so only the rise since then is compared.
    EXPECT_EQ(bc.GetChangeCount() - before, c.changes) << c.what;
  }

  BaseContainer bc;
  bc.SetString(1, String("same"));
  bc.SetVector(2, Vector(1, 2, 3));
  UInt16 before = bc.GetChangeCount();
  bc.SetString(1, String("same"));
  // Three units in one component are below the limit of 8, so the vector counts as unchanged.
  bc.SetVector(2, Vector(1, Ulps(2, 3), 3));
  EXPECT_EQ(bc.GetChangeCount(), before);
  bc.SetVector(2, Vector(1, 2, 3.5));
  EXPECT_EQ(bc.GetChangeCount(), before + 1);
  bc.MarkChanges();
  EXPECT_FALSE(bc.ChangedSinceMark());
  bc.SetInt32(9, 1);
  EXPECT_TRUE(bc.ChangedSinceMark());
}

TEST(BaseContainerEquality, IdsOrderAndValues) {
  BaseContainer a(1), b(1);
  EXPECT_TRUE(a == b);
  b.SetId(2);
  EXPECT_FALSE(a == b) << "container ids differ";
  b.SetId(1);
  a.SetInt32(1, 1);
  a.SetFloat(2, 2.0);
  b.SetFloat(2, 2.0);
  b.SetInt32(1, 1);
  EXPECT_FALSE(a == b) << "order matters";
  BaseContainer c(a);
  EXPECT_TRUE(a == c);
  c.SetInt32(3, 0);
  EXPECT_FALSE(a == c) << "one more entry";
  BaseContainer d(1);
  // Entry 1 is an Int32 in a and a Float here, and equality compares the kind before the number
  // can match.
  d.SetFloat(1, 1.0);  // same number, another tag
  d.SetFloat(2, 2.0);
  EXPECT_FALSE(a == d);
}

TEST(BaseContainerNesting, DeepCopiesAndSelfReference) {
  BaseContainer inner(100);
  inner.SetString(1, String("leaf"));
  BaseContainer outer(1);
  outer.SetContainer(10, inner);
  // Changes the source after it was stored. The leaf inside outer must not follow.
  inner.SetString(1, String("changed"));
  EXPECT_EQ(outer.GetContainerInstance(10)->GetString(1).Compare(String("leaf")), 0) << "stored as a copy";

  BaseContainer copy(outer);
  copy.GetContainerInstance(10)->SetInt32(2, 2);
  EXPECT_EQ(outer.GetContainerInstance(10)->FindIndex(2), -1) << "copies are deep";
  // The copy has one entry at its top level. The edit inside its sub-container counts there and
  // does not reach the parent.
  EXPECT_EQ(copy.GetChangeCount(), 1) << "a copy counts its entries";

  // A sub-container assigned over its parent, and a container copied into its own parent.
  BaseContainer parent(outer);
  // The source lives inside the target, so it has to be copied before the parent's entries are
  // released. The parent also takes over its id, 100.
  parent = *parent.GetContainerInstance(10);
  EXPECT_EQ(parent.GetId(), 100);
  EXPECT_EQ(parent.GetString(1).Compare(String("leaf")), 0);
  BaseContainer host(outer);
  // The same hazard by way of CopyTo: clearing the host first would destroy the container being
  // copied from.
  host.GetContainerInstance(10)->CopyTo(&host, 0, nullptr);
  EXPECT_EQ(host.GetId(), 100);
  EXPECT_EQ(host.GetString(1).Compare(String("leaf")), 0);

  // Setting the very stored container into its own entry stores nothing.
  BaseContainer self(1);
  self.SetContainer(5, inner);
  // A reference to the entry itself, not a copy. Releasing the old value before copying the new
  // one would leave nothing to copy.
  const GeData& stored = self.GetData(5);
  const UInt16 before = self.GetChangeCount();
  self.SetData(5, stored);
  EXPECT_EQ(self.GetChangeCount(), before);
  EXPECT_EQ(self.GetContainerInstance(5)->GetString(1).Compare(String("changed")), 0);
}

TEST(BaseContainerCopy, CopyToMergeAndFlush) {
  BaseContainer src(4);
  src.SetInt32(1, 1);
  src.SetString(2, String("two"));
  BaseContainer dst(9);
  dst.SetInt32(50, 50);
  // CopyTo replaces everything: entry 50 is gone and the id changes from 9 to 4.
  src.CopyTo(&dst, 0, nullptr);
  EXPECT_TRUE(dst == src);

  BaseContainer merged(4);
  merged.SetString(2, String("old"));
  merged.SetInt32(3, 3);
  // Merging works entry by entry like a Set: 2 is replaced where it stands, 3 stays, and 1 is new
  // and goes to the end.
  merged.MergeContainer(src);
  EXPECT_EQ(Ids(merged), (std::vector<Int32>{2, 3, 1}));
  EXPECT_EQ(merged.GetString(2).Compare(String("two")), 0);

  // The caller owns the clone and must release it with DeleteObj, so the pointer carries that as
  // its deleter.
  std::unique_ptr<BaseContainer, void (*)(BaseContainer*)> clone(src.GetClone(0, nullptr),
                                                                 [](BaseContainer* p) { DeleteObj(p); });
  ASSERT_TRUE(clone);
  EXPECT_TRUE(*clone == src);

  const UInt16 before = merged.GetChangeCount();
  merged.FlushAll();
  EXPECT_EQ(merged.GetIndexData(0), nullptr);
  // Flushing counts one change for each of the three entries removed.
  EXPECT_EQ(merged.GetChangeCount(), before + 3);
  // Appending after a flush fails if the end of the list still refers to a released entry.
  merged.SetInt32(8, 8);
  EXPECT_EQ(Ids(merged), (std::vector<Int32>{8}));
}

TEST(ContainerBrowserWalk, YieldsEntriesInOrderAndResets) {
  BaseContainer bc;
  bc.SetInt32(3, 30);
  bc.SetInt32(1, 10);
  ContainerBrowser browser(&bc);
  Int32 id = 0;
  GeData* value = nullptr;
  ASSERT_TRUE(browser.GetNext(&id, &value));
  EXPECT_EQ(id, 3);
  EXPECT_EQ(value->GetInt32(), 30);
  // Either output may be null; the browser moves on by one entry all the same.
  ASSERT_TRUE(browser.GetNext(nullptr, &value));
  EXPECT_EQ(value->GetInt32(), 10);
  EXPECT_FALSE(browser.GetNext(&id, &value));
  browser.Reset();
  EXPECT_TRUE(browser.GetNext(&id, nullptr));
  EXPECT_EQ(id, 3);
  // A browser on no container simply has no entries.
  ContainerBrowser none(nullptr);
  EXPECT_FALSE(none.GetNext(&id, &value));
}

TEST(BaseContainerPaths, SetAndGetThroughSubContainersAndVectors) {
  BaseContainer bc;
  bc.SetInt32(100, 1);  // not a container: replaced by the new sub-container
  // The second number of a level tells how to step into it: 5 enters a sub-container and 23 a
  // vector. The Int32 stored under 100 is lost here.
  ASSERT_TRUE(bc.SetParameterByPath(ParameterPath(ParameterLevel(100, 5), ParameterLevel(7)), GeData(2.5)));
  const BaseContainer* sub = bc.GetContainerInstance(100);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->GetId(), -1);
  EXPECT_EQ(sub->GetFloat(7), 2.5);

  GeData out;
  ASSERT_TRUE(bc.GetParameterByPath(ParameterPath(ParameterLevel(100, 5), ParameterLevel(7)), out));
  EXPECT_EQ(out.GetFloat(), 2.5);
  // The call succeeds although nothing is there, so a caller has to look at the type of the
  // result, not at the return value.
  ASSERT_TRUE(bc.GetParameterByPath(ParameterPath(ParameterLevel(101, 5), ParameterLevel(7)), out));
  EXPECT_EQ(out.GetType(), GeDataType::Nil) << "missing sub-container reads nil";

  // Entry 20 does not exist yet, so the vector starts at zero and only the component is set: 1001
  // is y, which gives (0, 0.5, 0).
  ASSERT_TRUE(bc.SetParameterByPath(ParameterPath(ParameterLevel(20, 23), ParameterLevel(1001, 19)), GeData(0.5)));
  EXPECT_TRUE(VectorEqual(bc.GetVector(20), Vector(0, 0.5, 0)));
  // The component id is used up by the vector and must not show up as an entry of its own.
  EXPECT_EQ(bc.FindIndex(1001), -1);
  ASSERT_TRUE(bc.GetParameterByPath(ParameterPath(ParameterLevel(20, 23), ParameterLevel(1001)), out));
  EXPECT_EQ(out.GetFloat(), 0.5);
  // A marker value, to show that the next call does not write its output.
  out.SetInt32(77);
  ASSERT_TRUE(bc.GetParameterByPath(ParameterPath(ParameterLevel(20, 23), ParameterLevel(1005)), out));
  EXPECT_EQ(out.GetInt32(), 77) << "an unknown component leaves out alone";

  // A vector inside a sub-container is addressed where it lives.
  const ParameterPath nested(ParameterLevel(100, 5), ParameterLevel(30, 23), ParameterLevel(1002));
  // Sub-container 100 exists from the first step, while vector 30 is created inside it. Component
  // 1002 is z, which gives (0, 0, 4).
  ASSERT_TRUE(bc.SetParameterByPath(nested, GeData(4.0)));
  EXPECT_TRUE(VectorEqual(bc.GetContainerInstance(100)->GetVector(30), Vector(0, 0, 4)));
  EXPECT_EQ(bc.FindIndex(30), -1);
  ASSERT_TRUE(bc.GetParameterByPath(nested, out));
  EXPECT_EQ(out.GetFloat(), 4.0);

  // One level: plain set and get.
  ASSERT_TRUE(bc.SetParameterByPath(ParameterPath(9), GeData(Int32(9))));
  ASSERT_TRUE(bc.GetParameterByPath(ParameterPath(9), out));
  EXPECT_EQ(out.GetInt32(), 9);
}

}  // namespace
