// The defaults of a new object, member by member as the object's data model lists them: what the
// new object holds, what a saved document carries for it, and what the object loaded back from that
// document holds. Every saved object carries these values, so a changed default changes every file.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "c4d_basedocument.h"
#include "listed_values.h"
#include "objects_fixture.h"

namespace objtest {
namespace {

// A value as the defaults list states it: its kind and its numbers (a vector x, y, z; a matrix the
// offset, then the X, Y and Z axes; a list its number of entries; an owned list 0 for none, else
// one more than its number of objects).
struct DefaultValue {
  enum Kind { Int32Value, UInt32Value, BoolValue, VectorValue, MatrixValue, ListValue, OwnedList, Absent };
  Kind kind = Absent;
  std::vector<double> n;
};

DefaultValue Whole(DefaultValue::Kind kind, double v) { return {kind, {v}}; }
DefaultValue Vec(double x, double y, double z) { return {DefaultValue::VectorValue, {x, y, z}}; }
DefaultValue Mat(const Matrix& m) {
  return {DefaultValue::MatrixValue,
          {m.off.x, m.off.y, m.off.z, m.axisX.x, m.axisX.y, m.axisX.z, m.axisY.x, m.axisY.y, m.axisY.z, m.axisZ.x,
           m.axisZ.y, m.axisZ.z}};
}
DefaultValue Vec(const Vector& v) { return Vec(v.x, v.y, v.z); }
DefaultValue Unit() { return Mat(Matrix(Vector(0, 0, 0), Vector(1, 0, 0), Vector(0, 1, 0), Vector(0, 0, 1))); }
DefaultValue List(double entries) { return Whole(DefaultValue::ListValue, entries); }
DefaultValue NoOwnedList() { return Whole(DefaultValue::OwnedList, 0); }

std::string Describe(const DefaultValue& v) {
  using listed::Number;
  using listed::Triple;
  switch (v.kind) {
    case DefaultValue::Int32Value: return "Int32 " + Number(v.n[0]);
    case DefaultValue::UInt32Value: return "UInt32 " + Number(v.n[0]);
    case DefaultValue::BoolValue: return v.n[0] != 0.0 ? "Bool true" : "Bool false";
    case DefaultValue::VectorValue: return "vector " + Triple(v.n[0], v.n[1], v.n[2]);
    case DefaultValue::MatrixValue:
      return "matrix offset " + Triple(v.n[0], v.n[1], v.n[2]) + " X " + Triple(v.n[3], v.n[4], v.n[5]) + " Y " +
             Triple(v.n[6], v.n[7], v.n[8]) + " Z " + Triple(v.n[9], v.n[10], v.n[11]);
    case DefaultValue::ListValue: return v.n[0] == 0.0 ? "an empty list" : "a list of " + Number(v.n[0]);
    case DefaultValue::OwnedList: return v.n[0] == 0.0 ? "no list" : "a list of " + Number(v.n[0] - 1);
    case DefaultValue::Absent: return "nothing";
  }
  return "?";
}

// Reals are compared exactly: the listed defaults are exact small numbers.
bool Same(const DefaultValue& a, const DefaultValue& b) { return a.kind == b.kind && a.n == b.n; }

// --- The object as a saved document carries it

double RealAt(const Bytes& file, std::size_t at) {
  const std::uint64_t bits = std::uint64_t(hfbytes::LoadBE(file, at, 8));
  double v = 0.0;
  std::memcpy(&v, &bits, sizeof(v));
  return v;
}

// One value item of the object chunk, decoded (a saved document stores reals as Float64).
DefaultValue Decode(const Bytes& file, const hfbytes::Item& item) {
  const std::size_t at = item.offset + 1;
  switch (item.tag) {
    case 15: return Whole(DefaultValue::Int32Value, double(hfbytes::LoadBE(file, at, 4)));
    case 16: return Whole(DefaultValue::UInt32Value, double(std::uint32_t(hfbytes::LoadBE(file, at, 4))));
    case 21: return Whole(DefaultValue::BoolValue, file[at] != 0 ? 1.0 : 0.0);
    case 23: return Vec(RealAt(file, at), RealAt(file, at + 8), RealAt(file, at + 16));
    case 25: {
      DefaultValue m{DefaultValue::MatrixValue, {}};
      for (std::size_t i = 0; i < 12; ++i) m.n.push_back(RealAt(file, at + 8 * i));
      return m;
    }
    default: return {};
  }
}

// The first object of a saved document's object list: its node chunk id, the chunks directly
// inside that node chunk and the values of its object chunk in file order.
struct SavedObject {
  Int32 nodeChunk = 0;
  std::vector<Int32> chunks;
  std::vector<DefaultValue> values;
};

constexpr Int32 kObjectListChunk = 110107;

SavedObject FindSavedObject(const Bytes& file) {
  SavedObject saved;
  const std::vector<hfbytes::Item> items = hfbytes::WalkFile(file);
  std::vector<Int32> objectPath;
  for (const hfbytes::Item& item : items) {
    const std::vector<Int32>& path = item.chunkPath;
    bool inList = false;
    for (Int32 id : path) inList = inList || id == kObjectListChunk;
    if (objectPath.empty()) {
      if (inList && item.tag == 1 && item.chunkId == CHUNK_OBJECT) {
        objectPath = path;
        objectPath.push_back(CHUNK_OBJECT);
        saved.nodeChunk = path.back();
      }
      continue;
    }
    if (path.size() < objectPath.size() - 1) break;
    if (path == objectPath && item.tag != 1 && item.tag != 2) saved.values.push_back(Decode(file, item));
  }
  if (objectPath.empty()) return saved;
  // The node chunk's own chunks, from its start.
  const std::vector<Int32> nodePath(objectPath.begin(), objectPath.end() - 1);
  for (const hfbytes::Item& item : items)
    if (item.tag == 1 && item.chunkPath == nodePath) saved.chunks.push_back(item.chunkId);
  return saved;
}

// The value at a place (1-based) of the object chunk; nothing when the chunk is shorter.
DefaultValue WrittenAt(const SavedObject& saved, std::size_t place) {
  return place <= saved.values.size() ? saved.values[place - 1] : DefaultValue{};
}

DefaultValue CountOfChunk(const SavedObject& saved, Int32 id) {
  double count = 0;
  for (Int32 chunk : saved.chunks) count += chunk == id ? 1 : 0;
  return List(count);
}

// --- The object as it holds its values

DefaultValue Parameter(const BaseObject& o, Int32 id) {
  GeData value;
  o.GetParameter(ParameterPath(id), value, 0);
  if (value.GetType() == GeDataType::Vector) return Vec(value.GetVector());
  return Whole(DefaultValue::Int32Value, value.GetInt32());
}

// The matrix whose axes are the images of the three unit vectors under f (offset 0).
DefaultValue FromAxes(const std::function<Vector(const Vector&)>& f) {
  return Mat(Matrix(Vector(0, 0, 0), f(Vector(1, 0, 0)), f(Vector(0, 1, 0)), f(Vector(0, 0, 1))));
}

// The frozen rotation matrices have no getter: a copy of the object with a frozen position shows
// them by where they take a relative position (frozen matrix) or an absolute one (its inverse).
const Vector kProbeFrozenPos(5, 0, 0);

Vector FrozenMatrixApplied(const BaseObject& o, const Vector& v) {
  Owned<BaseObject> copy(o.GetClone(0, nullptr));
  copy->SetFrozenPos(kProbeFrozenPos);
  copy->SetRelPos(v);
  return copy->GetAbsPos() - kProbeFrozenPos;
}

Vector InverseFrozenMatrixApplied(const BaseObject& o, const Vector& v) {
  Owned<BaseObject> copy(o.GetClone(0, nullptr));
  copy->SetFrozenPos(kProbeFrozenPos);
  copy->SetAbsPos(v + kProbeFrozenPos);
  return copy->GetRelPos();
}

// The relative rotation matrix shows as the axes of a copy's local matrix, which the copy builds
// afresh from its unfrozen members: each axis scaled by the absolute scale, which is taken out
// again so that this row tells only of the rotation matrix.
DefaultValue RelativeRotationMatrix(const BaseObject& o) {
  Owned<BaseObject> copy(o.GetClone(0, nullptr));
  const Matrix m = copy->GetLocalMatrix();
  const Vector s = copy->GetAbsScale();
  const auto unscaled = [](const Vector& axis, double by) { return by != 0.0 ? axis * (1.0 / by) : axis; };
  return Mat(Matrix(Vector(0, 0, 0), unscaled(m.axisX, s.x), unscaled(m.axisY, s.y), unscaled(m.axisZ, s.z)));
}

DefaultValue CacheList(const RootObject* list) {
  return Whole(DefaultValue::OwnedList, list ? double(list->GetCount()) + 1.0 : 0.0);
}

// The object chunk says by a Bool whether a cache list follows.
DefaultValue CacheListFollows(const SavedObject& saved, std::size_t place) {
  const DefaultValue follows = WrittenAt(saved, place);
  if (follows.kind != DefaultValue::BoolValue) return follows;
  return Whole(DefaultValue::OwnedList, follows.n[0]);
}

// --- The listed defaults

using Held = std::function<DefaultValue(const BaseObject&)>;
using Written = std::function<DefaultValue(const SavedObject&)>;

struct MemberDefault {
  const char* member;
  Int32 id;  // the member's parameter, 0 for none
  DefaultValue listed;
  Held held;
  Written written;  // null: the object chunk of an unfrozen object does not carry it
};

Written At(std::size_t place) {
  return [place](const SavedObject& s) { return WrittenAt(s, place); };
}

// A member read through its parameter.
Held Param(Int32 id) {
  return [id](const BaseObject& o) { return Parameter(o, id); };
}

// The members of an object in declaration order with the defaults of a new object. The places are
// those of the object chunk's values; the frozen and absolute members follow only in frozen objects.
const std::vector<MemberDefault>& MemberDefaults() {
  using V = DefaultValue;
  static const std::vector<MemberDefault> rows{
      {"local matrix", 0, Unit(), [](const BaseObject& o) { return Mat(o.GetLocalMatrix()); }, nullptr},
      // The matrix-stale flag (true) and the cached matrix it guards have no outside view of their
      // own: a new object builds its local matrix afresh from the members below.
      {"relative position", 903, Vec(0, 0, 0), Param(903), At(1)},
      {"relative rotation", 904, Vec(0, 0, 0), Param(904), At(3)},
      {"relative scale", 905, Vec(1, 1, 1), Param(905), At(2)},
      {"frozen position", 917, Vec(0, 0, 0), Param(917), nullptr},
      {"frozen scale", 919, Vec(1, 1, 1), Param(919), nullptr},
      {"frozen rotation", 918, Vec(0, 0, 0), Param(918), nullptr},
      {"absolute rotation", 926, Vec(0, 0, 0), Param(926), nullptr},
      {"absolute position", 925, Vec(0, 0, 0), Param(925), nullptr},
      {"absolute scale", 927, Vec(1, 1, 1), Param(927), nullptr},
      {"frozen rotation matrix", 0, Unit(),
       [](const BaseObject& o) { return FromAxes([&](const Vector& v) { return FrozenMatrixApplied(o, v); }); },
       nullptr},
      {"inverse frozen rotation matrix", 0, Unit(),
       [](const BaseObject& o) {
         return FromAxes([&](const Vector& v) { return InverseFrozenMatrixApplied(o, v); });
       },
       nullptr},
      {"frozen flags", 0, Whole(V::UInt32Value, 0),
       [](const BaseObject& o) { return Whole(V::UInt32Value, o.GetFrozenFlags()); }, At(15)},
      {"rotation order", 928, Whole(V::Int32Value, 6), Param(928), At(16)},
      {"relative rotation matrix", 0, Unit(), &RelativeRotationMatrix, nullptr},
      {"stored matrix", 0, Unit(), [](const BaseObject& o) { return Mat(o.GetStoredMatrix()); }, At(12)},
      {"tag list", 0, List(0),
       [](const BaseObject& o) { return List(double(o.GetTagList()->GetCount())); },
       [](const SavedObject& s) { return CountOfChunk(s, CHUNK_TAGLIST); }},
      {"parameter 901", 901, Whole(V::Int32Value, 2), Param(901), At(4)},
      {"parameter 902", 902, Whole(V::Int32Value, 2), Param(902), At(5)},
      // Parameter 906 hands out the negation of the disabled flag (objects of a few types are
      // always enabled; the file shows their flag).
      {"disabled flag", 906, Whole(V::Int32Value, 0),
       [](const BaseObject& o) { return Whole(V::Int32Value, 1 - Parameter(o, 906).n[0]); }, At(6)},
      {"parameter 909", 909, Whole(V::BoolValue, 0),
       [](const BaseObject& o) { return Whole(V::BoolValue, Parameter(o, 909).n[0]); }, At(7)},
      {"parameter 908", 908, Vec(1, 1, 1), Param(908), At(8)},
      {"parameter 907", 907, Whole(V::Int32Value, 0), Param(907), At(9)},
      {"parameter 913", 913, Whole(V::Int32Value, 0), Param(913), At(11)},
      {"parameter 912", 912, Vec(0, 0, 0), Param(912), At(10)},
      {"cache list", 0, NoOwnedList(), [](const BaseObject& o) { return CacheList(o.GetCacheList()); },
       [](const SavedObject& s) { return CacheListFollows(s, 13); }},
      {"deform cache list", 0, NoOwnedList(),
       [](const BaseObject& o) { return CacheList(o.GetDeformCacheList()); },
       [](const SavedObject& s) { return CacheListFollows(s, 14); }},
      // An object without payload is listed under its default chunk type (a null object's payload
      // answers 5154 as well).
      {"default chunk type", 0, Whole(V::Int32Value, 5154),
       [](const BaseObject& o) { return Whole(V::Int32Value, o.GetDefaultChunkType()); },
       [](const SavedObject& s) { return Whole(V::Int32Value, s.nodeChunk); }},
  };
  return rows;
}

std::string RowName(const MemberDefault& row) {
  return row.id ? std::string(row.member) + " (id " + std::to_string(row.id) + ")" : row.member;
}

// One failure per differing row, naming the member, the listed value and the built one.
void CompareHeld(const BaseObject& o, const char* where) {
  for (const MemberDefault& row : MemberDefaults()) {
    const DefaultValue built = row.held(o);
    EXPECT_TRUE(Same(row.listed, built)) << where << ": " << RowName(row) << ": listed " << Describe(row.listed)
                                         << ", built " << Describe(built);
  }
}

void CompareWritten(const SavedObject& saved) {
  for (const MemberDefault& row : MemberDefaults()) {
    if (!row.written) continue;
    const DefaultValue built = row.written(saved);
    EXPECT_TRUE(Same(row.listed, built)) << "saved document: " << RowName(row) << ": listed "
                                         << Describe(row.listed) << ", written " << Describe(built);
  }
}

// Saves fix the clock, GUIDs and compositing seed like every document test.
using NewObjectDefaults = DeterministicDocument;

TEST_F(NewObjectDefaults, HeldSavedAndLoadedBack) {
  // A plain object without payload, and a null object with its payload.
  for (const Int32 type : {Int32(OBJECT_PLAIN), Int32(OBJECT_NULL)}) {
    SCOPED_TRACE("object type " + std::to_string(type));
    {
      Owned<BaseObject> made = MakeObject(type);
      ASSERT_NE(made, nullptr);
      CompareHeld(*made, "new object");
    }
    {
      BaseObject constructed(type);
      CompareHeld(constructed, "constructed object");
    }

    BaseDocument* doc = NewSceneDocument();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->InsertObject(BaseObject::Alloc(type), nullptr, nullptr));
    const Bytes file = memfile::SaveCheckedScene(doc);
    FreeSceneDocument(doc);

    const SavedObject saved = FindSavedObject(file);
    // The object chunk of an unfrozen object: 14 values, the frozen flags and the rotation order.
    ASSERT_EQ(saved.values.size(), 16u);
    CompareWritten(saved);

    BaseDocument* back = memfile::LoadScene(file);
    ASSERT_NE(back, nullptr);
    const BaseObject* loaded = dynamic_cast<const BaseObject*>(back->GetFirstObject());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetType(), type);
    CompareHeld(*loaded, "loaded object");
    FreeSceneDocument(back);
  }
}

}  // namespace
}  // namespace objtest
