// Whatever state the geometry operations leave polygon, point and spline objects in, a save
// either gives a file that loads back with the same geometry, or fails naming the object,
// writes nothing and leaves the document as it was. A file from elsewhere that holds an object
// the reader refuses is refused as a whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "c4d_basedocument.h"
#include "c4d_docsave.h"
#include "c4d_takecontext.h"
#include "c4d_takenode.h"
#include "c4d_takesystemhook.h"
#include "c4d_pointobject.h"
#include "c4d_scenehook.h"
#include "c4d_splineobject.h"
#include "c4d_vertexcolortag.h"
#include "geometry_fixture.h"
#include "hf_bytes.h"
#include "objects_fixture.h"

namespace objtest {
namespace {

// What a document holds of its objects' geometry, in order: per object its name, type, spline
// type and n-gon edges, per tag its type, per-point colour mode and element bytes.
std::string GeometryOf(const BaseDocument* doc) {
  // Writes one line per top-level object and an indented line per tag. Children of objects are not
  // visited, so geometry placed below another object would go uncompared. The tests treat two
  // documents as equal when these texts are equal.
  std::string out;
  for (const GeListNode* n = doc->GetFirstObject(); n; n = n->GetNext()) {
    const auto* object = static_cast<const BaseObject*>(n);
    out += "object " + Text(object->GetName()) + " " + std::to_string(object->GetType());
    if (object->GetType() == OBJECT_SPLINE)
      out += " spline type " + std::to_string(object->GetDataContainer().GetInt32(SPLINEOBJECT_TYPE));
    const PolygonObjectData* payload = GetPolygonObjectData(object);
    // The word is written for an empty table too, so a mesh whose table was merely asked for
    // differs here from one without a table. StateOf takes that difference out again.
    if (const NgonArray* ngons = payload ? payload->GetNgons() : nullptr) {
      out += " ngons";
      for (Int32 i = 0; i < ngons->GetCount(); ++i) {
        out += " [";
        for (Int32 k = 0; k < ngons->GetNgon(i)->GetCount(); ++k) out += std::to_string(ngons->GetNgon(i)->GetEdges()[k]) + ",";
        out += "]";
      }
    }
    out += "\n";
    for (const BaseTag* tag = object->GetFirstTag(); tag; tag = tag->GetNext()) {
      out += "  tag " + std::to_string(tag->GetType());
      if (const auto* colors = dynamic_cast<const VertexColorTag*>(tag))
        out += colors->IsPerPointMode() ? " per point" : " per polygon";
      Int64 size = 0;
      // Elements are compared as raw bytes, so floating-point values have to come back bit for
      // bit, not just nearly equal. A tag that gives no bytes still gets its size written.
      const auto* bytes = static_cast<const UChar*>(tag->GetElementBytes(size));
      out += " bytes " + std::to_string(size) + ":";
      for (Int64 i = 0; bytes && i < size; ++i) out += std::to_string(bytes[i]) + ".";
      out += "\n";
    }
  }
  return out;
}

using GeometrySaveLoad = DeterministicDocument;

// The spline starts with three points and three tangents. Each case makes the two counts differ,
// and the file has to keep that difference instead of evening it out.
TEST_F(GeometrySaveLoad, SplineTangentsLeftByResizesLoadBackAndFollowTheNextResize) {
  const struct {
    const char* what;
    // An ASSERT inside one of these functions leaves only that function, not the test; the failure
    // is still recorded.
    void (*change)(SplineObject* spline);
    Int32 points, tangents;
  } cases[] = {
      {"emptied: the tangents stay", [](SplineObject* s) { ASSERT_TRUE(s->ResizeObject(0, 0)); }, 0, 3},
      {"points resized alone: the tangents keep their size", [](SplineObject* s) { ASSERT_TRUE(s->ResizePoints(5)); }, 5,
       3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BaseDocument* doc = geomtest::MakeGeometryDocument();
    auto* spline = dynamic_cast<SplineObject*>(doc->GetFirstObject()->GetNext());
    ASSERT_NE(spline, nullptr);
    c.change(spline);
    // Taken after the change, so the loaded document is compared with the uneven state and not
    // with the fixture's.
    const std::string before = GeometryOf(doc);
    BaseDocument* back = memfile::LoadScene(memfile::SaveCheckedScene(doc));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(GeometryOf(back), before);
    auto* read = dynamic_cast<SplineObject*>(back->GetFirstObject()->GetNext());
    ASSERT_NE(read, nullptr);
    // The counts are also checked as numbers, since equal texts alone would not show that the
    // resize left the state the case is about.
    EXPECT_EQ(read->GetPointCount(), c.points);
    EXPECT_EQ(read->GetTangentCount(), c.tangents);
    // The spline's resize rule: a positive point count takes the tangents along.
    ASSERT_TRUE(read->ResizeObject(4, 0));
    // The loaded spline must behave like one never saved: from 0 or 5 points and 3 tangents, a
    // resize to 4 points gives 4 tangents.
    EXPECT_EQ(read->GetTangentCount(), 4);
    FreeSceneDocument(back);
    FreeSceneDocument(doc);
  }
}

TEST_F(GeometrySaveLoad, PolygonsBeyondThePointsAreNotSavedAndNotRead) {
  BaseDocument* doc = geomtest::MakeGeometryDocument();
  PolygonObject* quad = PolygonObject::Alloc(4, 1);
  ASSERT_NE(quad, nullptr);
  quad->SetName(String("quad"));
  quad->GetPolygons()[0] = CPolygon(0, 1, 2, 3);
  doc->InsertObject(quad, nullptr, nullptr);
  // The -1 leaves the polygons alone, so polygon (0, 1, 2, 3) still names point 3 while only
  // points 0 to 2 remain.
  ASSERT_TRUE(quad->ResizeObject(3, -1));
  const std::string before = GeometryOf(doc);

  const geomtest::Saved saved = geomtest::SaveWithError(doc);
  EXPECT_FALSE(saved.ok);
  EXPECT_TRUE(saved.file.empty());
  // The message has to hold the object's name in quotes, so that a user can find the object among
  // the healthy ones.
  EXPECT_NE(saved.error.find("\"quad\""), std::string::npos) << saved.error;
  EXPECT_EQ(GeometryOf(doc), before);

  // The same document from a program that writes it anyway: the reader keeps nothing of it,
  // the healthy objects included.
  Bytes elsewhere;
  {
    // The inner block ends before the load below. Reader and writer share the check, so with this
    // object still alive the reader would not apply it either.
    geomtest::WriterWithoutCheck unchecked;
    elsewhere = memfile::SaveCheckedScene(doc);
  }
  EXPECT_EQ(memfile::LoadScene(elsewhere), nullptr);
  FreeSceneDocument(doc);
}

// Four points, four polygons: colour counts alone cannot tell the two modes apart.
PolygonObject* FourAndFour() {
  PolygonObject* quad = PolygonObject::Alloc(4, 4);
  if (!quad) return nullptr;
  quad->SetName(String("fan"));
  // Each polygon repeats its third corner as the fourth, which makes it a triangle. The modulo
  // wraps the indices: i = 0 gives (0, 1, 2, 2) and i = 3 gives (3, 0, 1, 1), so all stay below
  // the four points.
  for (Int32 i = 0; i < 4; ++i) quad->GetPolygons()[i] = CPolygon(i, (i + 1) % 4, (i + 2) % 4, (i + 2) % 4);
  return quad;
}

TEST_F(GeometrySaveLoad, FailedColourModeSwitchChangesNothingAndTheDocumentLoads) {
  VertexColorTag* colors = VertexColorTag::Alloc(4);
  ASSERT_NE(colors, nullptr);
  static_cast<ColorRGBA*>(colors->GetDataW())[2] = ColorRGBA{0.25f, 0.5f, 0.75f, 1.0f};
  // Not on an object: the conversion has no polygons to go by and fails.
  EXPECT_FALSE(colors->SetPerPointColor(false));
  // A failed switch must leave no half-made state: the mode, both container entries, the count,
  // the element width and the colours are each checked, as a change to just one of them would make
  // the tag contradict itself.
  EXPECT_TRUE(colors->IsPerPointMode());
  EXPECT_EQ(colors->GetDataContainer().FindIndex(VERTEXCOLOR_PERPOLYGON), -1);
  EXPECT_EQ(colors->GetDataContainer().FindIndex(VERTEXCOLOR_PREVIOUSMODE), -1);
  EXPECT_EQ(colors->GetCount(), 4);
  EXPECT_EQ(colors->GetElementWidth(), Int32(sizeof(ColorRGBA)));
  EXPECT_EQ(static_cast<const ColorRGBA*>(colors->GetData())[2].g, 0.5f);

  BaseDocument* doc = geomtest::MakeGeometryDocument();
  ASSERT_NE(doc, nullptr);
  PolygonObject* fan = FourAndFour();
  ASSERT_NE(fan, nullptr);
  doc->InsertObject(fan, nullptr, nullptr);
  // The same tag now goes onto an object with four points and four polygons, where its count fits
  // both modes. Only a mode and width that still agree let the save below succeed. From here the
  // tag is freed with the document.
  fan->InsertTag(colors, nullptr);
  const std::string before = GeometryOf(doc);
  const geomtest::Saved saved = geomtest::SaveWithError(doc);
  ASSERT_TRUE(saved.ok) << saved.error;
  BaseDocument* back = memfile::LoadScene(saved.file);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(GeometryOf(back), before);
  FreeSceneDocument(back);
  FreeSceneDocument(doc);
}

TEST_F(GeometrySaveLoad, ColoursOfTheOtherModesWidthAreNotSaved) {
  // The width in each row belongs to the opposite mode. The count of 4 is right for both modes on
  // this object, so the width is the only thing for the writer to refuse.
  const struct {
    const char* what;
    Bool perPoint;
    Int32 width;
  } cases[] = {{"per point holding corner colours", true, Int32(sizeof(PolygonColors))},
               {"per polygon holding point colours", false, Int32(sizeof(ColorRGBA))}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BaseDocument* doc = geomtest::MakeGeometryDocument();
    ASSERT_NE(doc, nullptr);
    PolygonObject* fan = FourAndFour();
    ASSERT_NE(fan, nullptr);
    doc->InsertObject(fan, nullptr, nullptr);
    auto* colors = dynamic_cast<VertexColorTag*>(fan->MakeTag(TAG_VERTEXCOLOR));
    ASSERT_NE(colors, nullptr);
    // The mode is set first and the width second, so that the resize has the last word and leaves
    // the mismatch in place.
    ASSERT_TRUE(colors->SetPerPointColor(c.perPoint));
    ASSERT_TRUE(colors->Resize(4, c.width));
    const std::string before = GeometryOf(doc);
    const geomtest::Saved saved = geomtest::SaveWithError(doc);
    EXPECT_FALSE(saved.ok);
    EXPECT_TRUE(saved.file.empty());
    EXPECT_NE(saved.error.find("\"fan\""), std::string::npos) << saved.error;
    EXPECT_EQ(GeometryOf(doc), before);
    FreeSceneDocument(doc);
  }
}

// --- The operations in random order

using Rng = std::mt19937;

// Gives 0 to n - 1. n must be positive: zero would divide by zero, and a negative n would turn
// into a huge unsigned one. Callers check for empty lists or point counts first.
Int32 Pick(Rng& rng, Int32 n) { return Int32(rng() % UInt32(n)); }

// A tag of the object at random; null when it has none.
BaseTag* AnyTag(BaseObject* object, Rng& rng) {
  // Counts the tags, then walks a random number of steps from the first: with three tags the walk
  // is 0, 1 or 2 steps long. An object without tags uses up no random number.
  Int32 count = 0;
  for (BaseTag* t = object->GetFirstTag(); t; t = t->GetNext()) ++count;
  if (count == 0) return nullptr;
  BaseTag* tag = object->GetFirstTag();
  for (Int32 i = Pick(rng, count); i > 0; --i) tag = tag->GetNext();
  return tag;
}

const Int32 kTagKinds[] = {TAG_UVW,     TAG_NORMAL,  TAG_VERTEXMAP,       TAG_VERTEXCOLOR,    TAG_TANGENT,
                           TAG_SEGMENT, TAG_TEXTURE, TAG_POLYGONSELECTION, TAG_POINTSELECTION, TAG_EDGESELECTION};

// The name goes into the trace of a run, so a failure shows the operations that led to it. The
// functions get objects of every kind in the document and have to cope with those they do not fit.
struct Operation {
  const char* name;
  void (*apply)(BaseObject* object, Rng& rng);
};

// The object's own operations; each leaves the object in a state a user's calls can reach.
const Operation kOperations[] = {
    {"resize points", [](BaseObject* o, Rng& r) { PointObject::ResizePointsOf(o, Pick(r, 7)); }},
    {"resize points and polygons",
     [](BaseObject* o, Rng& r) { PolygonObject::ResizeObjectOf(o, Pick(r, 8) - 1, Pick(r, 5), -1); }},
    {"resize with n-gons",
     [](BaseObject* o, Rng& r) { PolygonObject::ResizeObjectOf(o, Pick(r, 8) - 1, Pick(r, 5), Pick(r, 3)); }},
    {"fill polygons and n-gons",
     [](BaseObject* o, Rng& r) {
       // Corners are drawn below the current point count, so the polygons are valid when written;
       // a later resize of the points can still leave them pointing too far. Objects without
       // points or polygons skip the loop, which also keeps Pick from getting zero.
       const Int32 points = PointObject::GetPointCountOf(o);
       CPolygon* polygons = PolygonObject::GetPolygonsOf(o);
       for (Int32 i = 0; polygons && points > 0 && i < PolygonObject::GetPolygonCountOf(o); ++i)
         polygons[i] = CPolygon(Pick(r, points), Pick(r, points), Pick(r, points), Pick(r, points));
       // Only polygon objects are asked for a table, because asking makes one. The edges drawn
       // below run from 0 to 7, that is, over polygons 0 and 1, whether or not the mesh still has
       // them.
       NgonArray* ngons = o->GetType() == OBJECT_POLYGON ? PolygonObject::GetNgonTableOf(o) : nullptr;
       NgonEdgeList* ngon = ngons ? ngons->GetNgon(0) : nullptr;
       if (!ngon) return;
       ngon->Free();  // an edge list's Alloc expects an empty list
       if (ngon->Alloc(2)) {
         *ngon->GetEdgeAddress(0) = UInt32(Pick(r, 8));
         *ngon->GetEdgeAddress(1) = UInt32(Pick(r, 8));
       }
     }},
    {"add a tag sized to the object",
     [](BaseObject* o, Rng& r) {
       // Kinds that match none of the casts below, such as texture and selection tags, stay as
       // they were made.
       BaseTag* tag = o->MakeTag(kTagKinds[Pick(r, Int32(std::size(kTagKinds)))]);
       const Int32 points = PointObject::GetPointCountOf(o), polygons = PolygonObject::GetPolygonCountOf(o);
       if (auto* uvw = dynamic_cast<UVWTag*>(tag)) uvw->Resize(polygons);
       if (auto* normals = dynamic_cast<NormalTag*>(tag)) normals->Resize(polygons);
       if (auto* map = dynamic_cast<VertexMapTag*>(tag)) map->Resize(points);
       if (auto* tangents = dynamic_cast<TangentTag*>(tag)) tangents->Resize(points);
       if (auto* segments = dynamic_cast<SegmentTag*>(tag)) segments->Resize(points, 1);
       if (auto* colors = dynamic_cast<VertexColorTag*>(tag)) {
         const Bool perPoint = Pick(r, 2) == 0;
         // Count and element width are chosen together: with 5 points and 2 polygons the tag gets
         // either five ColorRGBA or two PolygonColors.
         colors->Resize(perPoint ? points : polygons, perPoint ? Int32(sizeof(ColorRGBA)) : Int32(sizeof(PolygonColors)));
         colors->SetPerPointColor(perPoint);
       }
     }},
    {"resize a tag", [](BaseObject* o, Rng& r) {
       // The new count, 0 to 5, ignores the object's own counts, so tag and object can come to
       // disagree. For colours the width follows the current mode, which leaves only the count to
       // go wrong.
       if (auto* tag = dynamic_cast<VariableTag*>(AnyTag(o, r))) {
         const Int32 n = Pick(r, 6);
         if (auto* colors = dynamic_cast<VertexColorTag*>(tag))
           colors->Resize(n, colors->IsPerPointMode() ? Int32(sizeof(ColorRGBA)) : Int32(sizeof(PolygonColors)));
         else if (auto* uvw = dynamic_cast<UVWTag*>(tag))
           uvw->Resize(n);
         else if (auto* normals = dynamic_cast<NormalTag*>(tag))
           normals->Resize(n);
         else if (auto* map = dynamic_cast<VertexMapTag*>(tag))
           map->Resize(n);
         else if (auto* tangents = dynamic_cast<TangentTag*>(tag))
           tangents->Resize(n);
       }
     }},
    {"remove a tag",
     [](BaseObject* o, Rng& r) {
       if (BaseTag* tag = AnyTag(o, r)) {
         // Taken out of the object's list before it is freed, so the list never holds a dead tag.
         tag->Remove();
         BaseTag::Free(tag);
       }
     }},
    {"spline type",
     [](BaseObject* o, Rng& r) {
       if (auto* spline = dynamic_cast<SplineObject*>(o)) spline->SetType(Pick(r, 5));
     }},
    {"spline points and segments",
     [](BaseObject* o, Rng& r) {
       if (auto* spline = dynamic_cast<SplineObject*>(o)) spline->ResizeObject(Pick(r, 6), Pick(r, 4) - 1);
     }},
};

// The document's top-level objects in order.
std::vector<BaseObject*> TopObjects(BaseDocument* doc) {
  // The pointers stay good for a whole run, since no operation removes or replaces an object.
  std::vector<BaseObject*> objects;
  for (GeListNode* n = doc->GetFirstObject(); n; n = n->GetNext()) objects.push_back(static_cast<BaseObject*>(n));
  return objects;
}

BaseDocument* MakeThreeKinds() {
  BaseDocument* doc = geomtest::MakeGeometryDocument();
  if (!doc) return nullptr;
  BaseObject* cloud = BaseObject::Alloc(OBJECT_POINT);
  // Without the cloud the document comes back with two objects; the callers' check for exactly
  // three objects catches that.
  if (!cloud) return doc;
  cloud->SetName(String("cloud"));
  PointObject::ResizePointsOf(cloud, 3);
  dynamic_cast<VertexMapTag*>(cloud->MakeTag(TAG_VERTEXMAP))->Resize(3);
  doc->InsertObject(cloud, nullptr, nullptr);
  return doc;
}

TEST_F(GeometrySaveLoad, OperationsInRandomOrderLoadBackOrFailAtTheSave) {
  // One generator serves all runs, so each run depends on the draws before it. Adding, removing or
  // reordering operations changes every later run and with it the counts checked at the end.
  Rng rng(35);
  Int32 loaded = 0, refused = 0;
  for (Int32 run = 0; run < 150; ++run) {
    BaseDocument* doc = MakeThreeKinds();
    ASSERT_NE(doc, nullptr);
    const std::vector<BaseObject*> objects = TopObjects(doc);
    ASSERT_EQ(objects.size(), 3u);
    std::string done;
    for (Int32 step = 0, steps = 1 + Pick(rng, 6); step < steps; ++step) {
      BaseObject* object = objects[Pick(rng, 3)];
      const Operation& op = kOperations[Pick(rng, Int32(std::size(kOperations)))];
      done += std::string(op.name) + " on " + Text(object->GetName()) + "; ";
      op.apply(object, rng);
    }
    SCOPED_TRACE("run " + std::to_string(run) + ": " + done);

    const std::string before = GeometryOf(doc);
    const geomtest::Saved saved = geomtest::SaveWithError(doc);
    // Checked before looking at the result: neither a successful nor a refused save may change the
    // document.
    EXPECT_EQ(GeometryOf(doc), before);
    if (saved.ok) {
      ++loaded;
      EXPECT_TRUE(saved.error.empty());
      BaseDocument* back = memfile::LoadScene(saved.file);
      // A save that reports success promises a readable file, so a null here is a failure and does
      // not count as a refusal.
      ASSERT_NE(back, nullptr);
      EXPECT_EQ(GeometryOf(back), before);
      FreeSceneDocument(back);
    } else {
      ++refused;
      EXPECT_TRUE(saved.file.empty());
      Bool named = false;
      // Any of the three names will do, as several objects can be at fault and the test does not
      // work out which one the writer meets first.
      for (const BaseObject* o : objects) named = named || saved.error.find("\"" + Text(o->GetName()) + "\"") != std::string::npos;
      EXPECT_TRUE(named) << saved.error;
    }
    FreeSceneDocument(doc);
  }
  // Both ends are reached.
  EXPECT_GT(loaded, 20);
  // Guards the test itself: if every save passed, or every one failed, the checks of one branch
  // would never run.
  EXPECT_GT(refused, 20);
}

// --- Documents: geometry, colour modes, takes and overrides in random order

// A component of an object's position: 1000 x, 1001 y, 1002 z.
ParameterPath PositionComponent(Int32 component) {
  // Two levels, the position and then the component within it, so that an override can touch x and
  // leave y and z alone.
  return ParameterPath(ParameterLevel(ID_BASEOBJECT_REL_POSITION, 23), ParameterLevel(component, 19));
}

// Every take of the document, the main take first, depth first.
std::vector<PluginNode*> TakesOf(BaseDocument* doc) {
  // Uses a stack, so siblings come out last to first: a main take with children A and B gives
  // main, B, A. The main take is at index 0, which the override operation relies on. The same tree
  // gives the same order, so lists from two documents can be compared.
  std::vector<PluginNode*> takes;
  std::vector<PluginNode*> open{doc->GetTakeHelper()->GetMainTake()};
  while (!open.empty()) {
    PluginNode* take = open.back();
    open.pop_back();
    if (!take) continue;
    takes.push_back(take);
    for (PluginNode* child = TakeNode::GetDown(take); child; child = TakeNode::GetNext(child)) open.push_back(child);
  }
  return takes;
}

// Like Operation, but with the document as well. An object is drawn and named in the trace even
// for operations that ignore it.
struct DocumentOperation {
  const char* name;
  void (*apply)(BaseDocument* doc, BaseObject* object, Rng& rng);
};

const DocumentOperation kDocumentOperations[] = {
    {"switch a colour tag's mode",
     [](BaseDocument*, BaseObject* o, Rng& r) {
       // The result is dropped on purpose of the random order: a switch may fail, and the document
       // then simply goes on to the next step.
       if (auto* colors = dynamic_cast<VertexColorTag*>(o->GetTag(TAG_VERTEXCOLOR)))
         colors->SetPerPointColor(Pick(r, 2) == 0);
     }},
    {"add a take",
     [](BaseDocument* doc, BaseObject*, Rng& r) {
       const std::vector<PluginNode*> takes = TakesOf(doc);
       GetTakeSystemHook(doc)->AddTake(doc, String("Take"), takes[size_t(Pick(r, Int32(takes.size())))]);
     }},
    {"override a position component",
     [](BaseDocument* doc, BaseObject* o, Rng& r) {
       const std::vector<PluginNode*> takes = TakesOf(doc);
       // Overrides go only to takes other than the main one, so at least two takes are needed.
       // With three takes, 1 + Pick(r, 2) gives index 1 or 2, never 0.
       if (takes.size() < 2) return;
       PluginNode* take = takes[size_t(1 + Pick(r, Int32(takes.size()) - 1))];
       TakeNode::FindOrAddOverrideParameter(take, doc->GetTakeHelper(), o, PositionComponent(1000 + Pick(r, 3)),
                                            GeData(Float(Pick(r, 20))), GeData(), false);
     }},
    {"remove an override",
     [](BaseDocument* doc, BaseObject* o, Rng& r) {
       // Any take can be drawn, the main one included, and the component need not be overridden
       // there, so removing something that is not there is tried too.
       const std::vector<PluginNode*> takes = TakesOf(doc);
       TakeNode::RemoveOverrideParameter(takes[size_t(Pick(r, Int32(takes.size())))], doc->GetTakeHelper(), o,
                                         PositionComponent(1000 + Pick(r, 3)));
     }},
    {"make a take current",
     [](BaseDocument* doc, BaseObject*, Rng& r) {
       const std::vector<PluginNode*> takes = TakesOf(doc);
       doc->GetTakeHelper()->SetCurrentTake(takes[size_t(Pick(r, Int32(takes.size())))]);
     }},
};

// What a document holds of its geometry and of its objects' positions in each take. An empty
// n-gon table counts as none: asking a mesh for its table makes an empty one, which a file does
// not hold, so the loaded document has none until asked; both save the same bytes.
std::string StateOf(BaseDocument* doc) {
  std::string out = GeometryOf(doc);
  // Erases the six characters of " ngons" and keeps the line break. A table with entries reads "
  // ngons [" and does not match. Each pass removes one match, so the loop ends.
  for (size_t at; (at = out.find(" ngons\n")) != std::string::npos;) out.erase(at, 6);
  TakeContext* context = doc->GetTakeHelper();
  // Positions depend on the current take, so each take is made current in turn while its positions
  // are read. The one remembered here is put back before returning; otherwise the save that
  // follows would store the wrong current take.
  PluginNode* current = context->GetCurrentTake();
  for (PluginNode* take : TakesOf(doc)) {
    context->SetCurrentTake(take);
    out += "take " + Text(take->GetName()) + (take == current ? " (current)" : "") + ":";
    for (const GeListNode* n = doc->GetFirstObject(); n; n = n->GetNext()) {
      GeData position;
      static_cast<const BaseObject*>(n)->GetParameter(ParameterPath(ID_BASEOBJECT_REL_POSITION), position, 0);
      const Vector v = position.GetVector();
      out += " (" + std::to_string(v.x) + " " + std::to_string(v.y) + " " + std::to_string(v.z) + ")";
    }
    out += "\n";
  }
  context->SetCurrentTake(current);
  return out;
}

TEST_F(GeometrySaveLoad, DocumentsChangedInRandomOrderSaveLoadAndSaveAgainTheSameOrFailAtTheFirstSave) {
  Rng rng(44);
  Int32 same = 0, refused = 0;
  for (Int32 run = 0; run < 150; ++run) {
    BaseDocument* doc = MakeThreeKinds();
    ASSERT_NE(doc, nullptr);
    const std::vector<BaseObject*> objects = TopObjects(doc);
    ASSERT_EQ(objects.size(), 3u);
    std::string done;
    for (Int32 step = 0, steps = 1 + Pick(rng, 10); step < steps; ++step) {
      BaseObject* object = objects[size_t(Pick(rng, 3))];
      const Int32 kinds = Int32(std::size(kOperations) + std::size(kDocumentOperations));
      // One draw covers both tables: with 9 object operations and 5 document operations, 0 to 8
      // pick from the first and 9 to 13 from the second, so 11 is entry 2 of the second.
      const Int32 pick = Pick(rng, kinds);
      if (pick < Int32(std::size(kOperations))) {
        done += std::string(kOperations[pick].name) + " on " + Text(object->GetName()) + "; ";
        kOperations[pick].apply(object, rng);
      } else {
        const DocumentOperation& op = kDocumentOperations[pick - Int32(std::size(kOperations))];
        done += std::string(op.name) + " on " + Text(object->GetName()) + "; ";
        op.apply(doc, object, rng);
      }
    }
    SCOPED_TRACE("run " + std::to_string(run) + ": " + done);

    const std::string before = StateOf(doc);
    const geomtest::Saved first = geomtest::SaveWithError(doc);
    EXPECT_EQ(StateOf(doc), before);
    if (first.ok) {
      BaseDocument* back = memfile::LoadScene(first.file);
      ASSERT_NE(back, nullptr);
      EXPECT_EQ(StateOf(back), before);
      const geomtest::Saved second = geomtest::SaveWithError(back);
      ASSERT_TRUE(second.ok) << second.error;
      // Comparing the bytes of both saves goes further than StateOf: it also catches differences
      // in data which that text does not list.
      EXPECT_TRUE(hfbytes::SameBytes(first.file, second.file));
      same += 1;
      FreeSceneDocument(back);
    } else {
      ++refused;
      EXPECT_TRUE(first.file.empty());
    }
    FreeSceneDocument(doc);
  }
  // Both ends are reached.
  EXPECT_GT(same, 20);
  // With fewer than this many refusals, the random steps would hardly test that a refused save
  // leaves the document unchanged and writes no bytes.
  EXPECT_GT(refused, 10);
}

}  // namespace
}  // namespace objtest
