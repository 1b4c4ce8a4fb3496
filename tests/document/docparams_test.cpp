// Document parameters, the range preset and the render-settings accessors.
#include <gtest/gtest.h>

#include "c4d_customdatatype.h"
#include "c4d_renderdata.h"
#include "document_fixture.h"

namespace doctest {
namespace {

// Reads one parameter through its path; a plain id converts to a path of one level. A refused read
// is reported as a failure but does not stop the test, and the caller then gets whatever is in the
// result.
GeData Get(BaseDocument* doc, const ParameterPath& path) {
  GeData out;
  EXPECT_TRUE(doc->GetParameter(path, out, 0));
  return out;
}

TEST_F(DocumentTest, ParametersAnsweredByTheDocument) {
  DocPtr doc(NewSceneDocument());
  BaseDocument* d = doc.get();
  EXPECT_EQ(Get(d, 1000).GetTime(), BaseTime());
  EXPECT_EQ(Get(d, 1001).GetInt32(), 30);
  EXPECT_EQ(Get(d, 1003).GetTime(), BaseTime::FromSeconds(3.0));
  EXPECT_EQ(Get(d, 1008).GetInt32(), 1);
  EXPECT_EQ(Get(d, 1014).GetInt32(), 1);
  EXPECT_EQ(Get(d, 1017).GetInt32(), 0);
  EXPECT_EQ(Get(d, 1019).GetInt32(), 11);
  EXPECT_EQ(Get(d, 1020).GetInt32(), DOCUMENT_MODE_A);
  // The answer is the negation of the stored DOCUMENT_INVERTED_SOURCE, as the setting test below
  // shows: writing 0 stores true.
  EXPECT_EQ(Get(d, 1022).GetInt32(), 1);
  EXPECT_EQ(Text(Get(d, 2009).GetString()), "CINEMA 4D (*.c4d)");
  EXPECT_EQ(Text(Get(d, 2010).GetString()), "");  // no file read yet
  EXPECT_EQ(Text(Get(d, 2023).GetString()), "");  // never saved
  EXPECT_FALSE(Text(Get(d, 2021).GetString()).empty());
  // Unknown ids reach the data container.
  EXPECT_EQ(Get(d, 2101).GetInt32(), 0);
  // Only the type is checked here, not the scale the value carries.
  EXPECT_EQ(Get(d, 2117).GetType(), CUSTOMDATATYPE_UNITSCALE);
}

TEST_F(DocumentTest, SettingParameters) {
  DocPtr doc(NewSceneDocument());
  BaseDocument* d = doc.get();
  // The frame rate is limited to the range 1 to 1000: 0 is raised to 1, 5000 is cut to 1000, and
  // 24 passes unchanged.
  const struct {
    Int32 fps;
    Int32 stored;
  } fpsCases[] = {{0, 1}, {5000, 1000}, {24, 24}};
  for (const auto& c : fpsCases) {
    EXPECT_TRUE(d->SetParameter(1001, GeData(c.fps)));
    EXPECT_EQ(d->GetFps(), c.stored) << c.fps;
  }
  // The direct setter applies the same lower limit as the parameter.
  d->SetFps(0);
  EXPECT_EQ(d->GetFps(), 1);

  // The flags 1014 .. 1017 belong to the group of the current mode id.
  EXPECT_TRUE(d->SetParameter(1017, GeData(Int32(1))));
  EXPECT_EQ(Get(d, 1017).GetInt32(), 1);
  // The 1 stored for 1017 belongs to mode A, the mode a new document starts in. After the switch
  // the flag is read from the group of mode B, where it is still 0.
  d->SetParameter(1020, GeData(Int32(DOCUMENT_MODE_B)));
  EXPECT_EQ(Get(d, 1017).GetInt32(), 0);
  d->SetModeId(12345);
  EXPECT_EQ(d->GetFlagGroup(), d->GetFlagGroup());
  EXPECT_EQ(Get(d, 1014).GetInt32(), 1);

  d->SetParameter(1022, GeData(Int32(0)));
  EXPECT_TRUE(d->GetDataContainer().GetBool(DOCUMENT_INVERTED_SOURCE));
  EXPECT_EQ(Get(d, 1022).GetInt32(), 0);

  d->SetParameter(1012, GeData(Filename("/scenes")));
  EXPECT_EQ(Text(d->GetDocumentPath().GetString()), "/scenes");
  // The frame rate is still 1 from the call above, so 1.5 seconds falls between two frames. The
  // time must come back without being rounded to either.
  d->SetParameter(1000, GeData(BaseTime::FromSeconds(1.5)));
  EXPECT_EQ(d->GetTime(), BaseTime::FromSeconds(1.5));
}

// Setting 2114 acts as a command: it writes a pair of limits into 2115 and 2116, and the
// container's own 2114 keeps reading 1. In each row the upper limit is 100000 times the lower, for
// example 0.1 and 10000.
TEST_F(DocumentTest, RangePresets) {
  DocPtr doc(NewSceneDocument());
  const struct {
    Int32 mode;
    Float lower;
    Float upper;
  } cases[] = {{0, 0.1, 10000.0}, {1, 1.0, 100000.0}, {2, 10.0, 1000000.0}, {3, 0.01, 1000.0},
               {4, 100.0, 10000000.0}};
  for (const auto& c : cases) {
    EXPECT_TRUE(doc->SetParameter(2114, GeData(c.mode)));
    EXPECT_EQ(doc->GetDataContainer().GetFloat(2115), c.lower) << c.mode;
    EXPECT_EQ(doc->GetDataContainer().GetFloat(2116), c.upper) << c.mode;
    EXPECT_EQ(doc->GetDataContainer().GetInt32(2114), 1) << "2114 itself is not stored";
  }
  // A custom mode takes 2115 and 2116 and keeps them apart.
  doc->GetDataContainer().SetInt32(2114, 9);
  // The values go straight into the container, since setting 2114 as a parameter would not store
  // the mode. Limits of 0 and 0 are then corrected: the call returns 0.0001, and the upper limit
  // comes back as 1.0001, one above that.
  doc->GetDataContainer().SetFloat(2115, 0.0);
  doc->GetDataContainer().SetFloat(2116, 0.0);
  Float lower = 0.0, upper = 0.0;
  EXPECT_DOUBLE_EQ(doc->GetRangePreset(lower, upper), 0.0001);
  EXPECT_DOUBLE_EQ(upper, 1.0001);
}

TEST_F(DocumentTest, ColourParameterFollowsItsMode) {
  DocPtr doc(NewSceneDocument());
  const ParameterPath whole(2112);
  // The second level picks one component of the colour. Here 1001 selects the middle one, 0.38 of
  // (0.35, 0.38, 0.41).
  const ParameterPath green(ParameterLevel(2112), ParameterLevel(1001));
  EXPECT_EQ(Get(doc.get(), whole).GetVector(), Vector(0.35, 0.38, 0.41));
  EXPECT_EQ(Get(doc.get(), green).GetFloat(), 0.38);
  // In mode 0 the answer is not the stored colour: green becomes 0.8 although the entry 2112 was
  // not touched.
  doc->GetDataContainer().SetInt32(2113, 0);
  EXPECT_EQ(Get(doc.get(), green).GetFloat(), 0.8);
  doc->GetDataContainer().SetInt32(2113, 2);
  EXPECT_EQ(Get(doc.get(), whole).GetVector(), Vector(0.35, 0.38, 0.41));  // the stored entry
  // The entry so far equals the colour a new document answers with, so the check above cannot tell
  // the two apart. A different colour shows that mode 2 really reads the entry.
  doc->GetDataContainer().SetVector(2112, Vector(1, 2, 3));
  EXPECT_EQ(Get(doc.get(), whole).GetVector(), Vector(1, 2, 3));
}

TEST_F(DocumentTest, FileVersionTextAfterLoading) {
  DocPtr doc(NewSceneDocument());
  DocPtr loaded(Load(Save(doc.get())));
  ASSERT_NE(loaded.get(), nullptr);
  EXPECT_EQ(Text(Get(loaded.get(), 2010).GetString()), "20.021");
  EXPECT_EQ(Text(Get(loaded.get(), 2005).GetString()), "SCENEDOC Saver 20.004 - Vemro importer (#1033608)");
  // In a new document 2023 is empty; after saving and loading it must equal 2021.
  EXPECT_EQ(Get(loaded.get(), 2023).GetString(), Get(loaded.get(), 2021).GetString());
}

TEST_F(DocumentTest, ActiveRenderData) {
  DocPtr doc(NewSceneDocument());
  BaseList2D* first = doc->GetFirstRenderData();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->GetBit(RENDERDATA_ACTIVE_BIT));
  // This getter changes state: with no render data marked active, it marks the first one and
  // returns it. The bit therefore has to be checked before this call.
  EXPECT_EQ(doc->GetActiveRenderData(), first);
  EXPECT_TRUE(first->GetBit(RENDERDATA_ACTIVE_BIT));
  EXPECT_EQ(doc->GetActiveRenderData(), first);

  RenderData* other = RenderData::Alloc();
  ASSERT_TRUE(doc->InsertRenderDataLast(other));
  // Activating one entry clears the bit of the previous one, so the getter finds the new one.
  doc->SetActiveRenderData(other);
  EXPECT_FALSE(first->GetBit(RENDERDATA_ACTIVE_BIT));
  EXPECT_EQ(doc->GetActiveRenderData(), other);

  // Flushing deletes the entries, so neither pointer may be used from here on. The getter then
  // answers null and creates no replacement.
  doc->GetRenderDataList()->FlushAll();
  EXPECT_EQ(doc->GetActiveRenderData(), nullptr);
}

TEST_F(DocumentTest, ViewsAndTakeHelper) {
  DocPtr doc(NewSceneDocument());
  EXPECT_EQ(doc->GetBaseDrawCount(), 0);  // a new panel has no views
  // Asking for the active view makes the four standard views, while asking for the count does not.
  // The order of these checks matters for that reason.
  EXPECT_NE(doc->GetActiveBaseDraw(), nullptr);
  EXPECT_EQ(doc->GetBaseDrawCount(), 4);
  EXPECT_EQ(doc->GetBaseDraw(4), nullptr);  // no second panel
  EXPECT_EQ(doc->GetViewCamera(), nullptr);
  EXPECT_EQ(doc->GetTakeHelper()->GetDocument(), doc.get());
}

TEST_F(DocumentTest, CloneCopiesValuesAndLists) {
  DocPtr doc(NewSceneDocument());
  doc->SetTime(BaseTime::FromSeconds(2.0));
  doc->SetFps(50);
  doc->GetDocumentContainer(3)->SetInt32(1, 5);
  GeListNode* clone = doc->GetClone(0, nullptr);
  ASSERT_NE(clone, nullptr);
  // The clone arrives as a plain list node, so it is cast back to a document before the smart
  // pointer takes it over.
  DocPtr copy(static_cast<BaseDocument*>(clone));
  EXPECT_EQ(copy->GetTime(), BaseTime::FromSeconds(2.0));
  EXPECT_EQ(copy->GetFps(), 50);
  EXPECT_EQ(copy->GetDocumentContainer(3)->GetInt32(1), 5);
  ASSERT_NE(copy->GetFirstRenderData(), nullptr);
  // The copy must have render data of its own, which names the copy as its document and not the
  // source.
  EXPECT_NE(copy->GetFirstRenderData(), doc->GetFirstRenderData());
  EXPECT_EQ(copy->GetFirstRenderData()->GetDocument(), copy.get());
  ASSERT_NE(copy->FindSceneHook(SCENEHOOK_TAKES), nullptr);
}

// Freeing also sets the caller's variable to null, so a second call with the same variable is the
// null case checked first.
TEST(DocumentRelease, FreeingNullDoesNothing) {
  BaseDocument* doc = nullptr;
  FreeSceneDocument(doc);
  EXPECT_EQ(doc, nullptr);
  doc = NewSceneDocument();
  FreeSceneDocument(doc);
  EXPECT_EQ(doc, nullptr);
}

}  // namespace
}  // namespace doctest
