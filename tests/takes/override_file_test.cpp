// Overrides and override groups in files: a whole document written, read, copied and written
// again byte for byte; the older chunk levels; counts a damaged file cannot hold.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "c4d_basetag.h"
#include "overrides_fixture.h"

namespace takes_test {
namespace {

using memfile::LoadScene;
using memfile::SaveCheckedScene;

class OverrideFiles : public OverrideDocument {
 protected:
  // Red overrides the cube's position (the main take backs it up) and holds a group with the
  // cube as member and a texture tag; red is current, so the group's entry exists too.
  void Populate() {
    BaseList2D* group = TakeNode::AddOverrideGroup(red);
    ASSERT_NE(group, nullptr);
    OverrideGroup::GetMembers(group)->AddEntry(cube, 0);
    group->SetParameter(ParameterPath(ID_BASEOBJECT_901), GeData(Int32(1)), 0);
    ASSERT_NE(dynamic_cast<OverrideTagsData*>(OverrideGroup::GetData(group))->MakeHeldTag(5616), nullptr);
    ASSERT_NE(cube->MakeTag(5616), nullptr);
    for (Int32 c : {1000, 1001, 1002}) ASSERT_NE(Override(red, c, Float(c - 999)), nullptr);
    ASSERT_TRUE(context->SetCurrentTake(red));
  }
};

PluginNode* TakeNamed(BaseDocument* doc, const char* name) {
  PluginNode* main = doc->GetTakeHelper()->GetMainTake();
  for (PluginNode* take = TakeNode::GetDown(main); take; take = TakeNode::GetNext(take))
    if (take->GetName() == String(name)) return take;
  return nullptr;
}

TEST_F(OverrideFiles, DocumentWrittenReadCopiedAndWrittenAgainIsIdentical) {
  Populate();
  const Bytes first = SaveCheckedScene(doc.get());
  // The document fuzz target's seed is this file: set the variable to a path to write it again.
  if (const char* seed = std::getenv("VEMRO_WRITE_TAKES_SEED"))
    std::ofstream(seed, std::ios::binary).write(reinterpret_cast<const char*>(first.data()), long(first.size()));
  DocumentPtr back(LoadScene(first));
  ASSERT_TRUE(back);

  BaseObject* cubeBack = static_cast<BaseObject*>(back->GetFirstObject());
  ASSERT_NE(cubeBack, nullptr);
  TakeContext* ctx = back->GetTakeHelper();
  PluginNode* redBack = TakeNamed(back.get(), "Red");
  ASSERT_NE(redBack, nullptr);
  EXPECT_EQ(ctx->GetCurrentTake(), redBack);
  EXPECT_EQ(OverrideCount(cubeBack), 2);
  PluginNode* x = TakeNode::FindOverride(redBack, ctx, cubeBack);
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(BaseOverride::GetTake(x, back.get()), redBack);
  ASSERT_EQ(BaseOverride::GetParameterCount(x), 1);
  for (Int32 c : {1000, 1001, 1002}) {
    SCOPED_TRACE(c);
    EXPECT_TRUE(BaseOverride::IsParameterOverridden(x, PositionPath(c)));
    EXPECT_EQ(BaseOverride::GetParameterValue(x, PositionPath(c)).GetFloat(), Float(c - 999));
  }
  PluginNode* backup = TakeNode::FindOverride(ctx->GetMainTake(), ctx, cubeBack);
  ASSERT_NE(backup, nullptr);
  EXPECT_EQ(BaseOverride::GetParameterValue(backup, PositionPath(1001)).GetFloat(), 6.0);

  BaseList2D* group = TakeNode::GetFirstOverrideGroup(redBack);
  ASSERT_NE(group, nullptr);
  ASSERT_NE(OverrideGroup::GetData(group), nullptr);
  EXPECT_EQ(BaseOverride::GetGroup(x, back.get()), group);
  EXPECT_TRUE(OverrideGroup::Find(group, ctx, cubeBack));
  EXPECT_EQ(OverrideGroup::GetMode901(group), 1);
  ASSERT_NE(OverrideGroup::GetTag(group, 5616), nullptr);
  const BaseList2D* entry = static_cast<BaseList2D*>(group->GetDown());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->GetDataInstance()->GetLink(OVERRIDEENTRY_ID_OBJECT), cubeBack);
  EXPECT_TRUE(cubeBack->GetNodeBit(OVERRIDEBIT_MEMBER));

  // Copied before the read document's first write: objects record a checksum into their
  // container while they are written, so a copy made later would carry one more entry.
  GeListNode* clone = back->GetClone(0, nullptr);
  ASSERT_NE(clone, nullptr);
  DocumentPtr copy(static_cast<BaseDocument*>(clone));
  const Bytes second = SaveCheckedScene(back.get());
  // Leaving the main take stored a link to the view's own camera, which the file cannot hold:
  // it is saved empty, as it reads back.
  EXPECT_TRUE(hfbytes::SameBytes(second, first));
  DocumentPtr third(LoadScene(second));
  ASSERT_TRUE(third);
  EXPECT_TRUE(hfbytes::SameBytes(SaveCheckedScene(third.get()), second));
  EXPECT_TRUE(hfbytes::SameBytes(SaveCheckedScene(copy.get()), second));

  // The read document switches back: values, group and all.
  ASSERT_TRUE(ctx->SetCurrentTake(ctx->GetMainTake()));
  EXPECT_EQ(Position(1000, cubeBack), 5.0);
  EXPECT_FALSE(cubeBack->GetNodeBit(OVERRIDEBIT_MEMBER));
  EXPECT_EQ(group->GetDown(), nullptr);
}

// One override body (the payload chunk's contents) as a given chunk level lays it out.
Bytes OldOverrideBody(Int32 level) {
  return WriteToMemory([&](HyperFile& hf) {
    BaseLink none;
    Bool ok = hf.WriteInt32(1) && hf.WriteInt32(903) && hf.WriteInt32(1) && PositionPath(1000).Write(&hf) &&
              hf.WriteInt32(7);
    if (level == 1) ok = ok && hf.WriteInt32(44);
    ok = ok && none.Write(&hf) && none.Write(&hf);
    if (level == 1) ok = ok && hf.WriteInt32(1) && hf.WriteInt32(905) && PositionPath(1001).Write(&hf) &&
                         hf.WriteInt32(0) && hf.WriteInt32(0);
    return ok;
  });
}

TEST(OverrideFileLevels, OlderLevelsReadIdKeysAndSecondPaths) {
  for (Int32 level : {0, 1}) {
    SCOPED_TRACE(level);
    BaseOverrideData data;
    ASSERT_TRUE(ReadFromMemory(OldOverrideBody(level), [&](HyperFile& hf) { return data.ReadData(&hf, 110064, level); }));
    ASSERT_EQ(data.GetParameterCount(), 1);
    const OverrideParamGroup& group = data.GetGroups()[0];
    EXPECT_TRUE(group.key == ParameterPath(903));
    ASSERT_EQ(group.entries.size(), 1u);
    EXPECT_TRUE(group.entries[0].path == PositionPath(1000));
    EXPECT_EQ(group.entries[0].value, 7);
    EXPECT_TRUE(group.entries[0].second == (level == 1 ? ParameterPath(44) : ParameterPath()));
  }
}

TEST(OverrideFileLevels, CountsADamagedFileCannotHoldAreRefused) {
  const struct {
    const char* what;
    Int32 groups, entries;
  } cases[] = {{"negative groups", -1, 0}, {"groups beyond the file", 0x40000000, 0},
               {"negative entries", 1, -5}, {"entries beyond the file", 1, 0x7fffffff}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes body = WriteToMemory([&](HyperFile& hf) {
      return hf.WriteInt32(c.groups) && PositionPath(1000).Write(&hf) && hf.WriteInt32(c.entries);
    });
    BaseOverrideData data;
    Int32 error = 0;
    EXPECT_FALSE(ReadFromMemory(body, [&](HyperFile& hf) { return data.ReadData(&hf, 110064, 3); }, kCurrentVersion,
                                nullptr, &error));
    EXPECT_EQ(error, HYPERFILE_ERROR_FORMAT);
  }
}

}  // namespace
}  // namespace takes_test
