// The camera payload's defaults.
#include "c4d_camera.h"

#include "c4d_baselist2d.h"
#include "c4d_geommath.h"
#include "c4d_memory.h"
#include "c4d_nodefactory.h"
#include "c4d_vector.h"

namespace scenedoc {

namespace {


// Selects the container setter that Init calls, and with it the type under which an entry is
// stored.
enum DefaultKind : Int32 { KIND_INT, KIND_BOOL, KIND_FLOAT, KIND_VECTOR, KIND_LINK };

// One row of the defaults table. A single Float64 carries every number, so the table needs no
// union; rows of KIND_VECTOR and KIND_LINK do not use it, and their 0 is only a filler.
struct CameraDefault {
  Int32 id;
  DefaultKind kind;
  Float64 value;  // Int32 and Bool values too; for vectors the grey-green below
};

// The order is the order of the container entries written with every camera.
const CameraDefault kCameraDefaults[] = {
    {1001, KIND_INT, 0},        {1160, KIND_BOOL, 0},       {500, KIND_FLOAT, 36.0},
    {1006, KIND_FLOAT, 36.0},   {1000, KIND_FLOAT, 1.0},    {1010, KIND_FLOAT, 2000.0},
    {1130, KIND_LINK, 0},       {1009, KIND_BOOL, 0},       {1003, KIND_INT, 0},
    {1004, KIND_INT, 0},        {1161, KIND_BOOL, 0},       {1162, KIND_BOOL, 0},
    {1170, KIND_FLOAT, -MATH_PI},   {1171, KIND_FLOAT, MATH_PI},    {1172, KIND_FLOAT, -MATH_PI / 2},
    {1173, KIND_FLOAT, MATH_PI / 2}, {1180, KIND_FLOAT, 0.0},   {1190, KIND_INT, 0},
    {1005, KIND_INT, 0},        {1181, KIND_FLOAT, 6.5},    {1191, KIND_FLOAT, 100.0},
    {1182, KIND_FLOAT, 6.5},    {1192, KIND_INT, 0},        {1193, KIND_INT, 0},
    {1194, KIND_FLOAT, -MATH_PI / 2}, {1195, KIND_FLOAT, MATH_PI / 2}, {1196, KIND_FLOAT, 0.0},
    {1197, KIND_FLOAT, 0.0},    {1111, KIND_BOOL, 0},       {1114, KIND_BOOL, 0},
    {1112, KIND_FLOAT, 0.0},    {1113, KIND_FLOAT, 1000.0}, {1115, KIND_FLOAT, 0.0},
    {1116, KIND_FLOAT, 1000.0}, {1123, KIND_BOOL, 0},       {1122, KIND_FLOAT, 0.0},
    {1129, KIND_BOOL, 0},       {1128, KIND_FLOAT, 10000.0}, {1007, KIND_BOOL, 1},
    {5001, KIND_BOOL, 1},       {5012, KIND_BOOL, 0},       {5013, KIND_INT, 1},
    {5014, KIND_BOOL, 0},       {5015, KIND_BOOL, 0},       {5031, KIND_VECTOR, 0},
    {5002, KIND_BOOL, 0},       {5003, KIND_INT, 3},        {5028, KIND_VECTOR, 0},
    {5004, KIND_BOOL, 0},       {5005, KIND_INT, 1},        {5006, KIND_BOOL, 1},
    {5007, KIND_BOOL, 1},       {5008, KIND_BOOL, 1},       {5009, KIND_BOOL, 1},
    {5029, KIND_VECTOR, 0},     {5010, KIND_BOOL, 0},       {5011, KIND_BOOL, 0},
    {5030, KIND_VECTOR, 0},     {5016, KIND_BOOL, 0},       {5017, KIND_BOOL, 0},
    {5018, KIND_BOOL, 0},       {5025, KIND_BOOL, 0},       {5026, KIND_INT, 0},
    {5027, KIND_INT, 0},        {5032, KIND_VECTOR, 0},     {5034, KIND_BOOL, 0},
    {5035, KIND_VECTOR, 0},     {5036, KIND_FLOAT, 1.0},    {1201, KIND_FLOAT, 8.0},
    {1211, KIND_FLOAT, 1.0 / 30.0}, {1212, KIND_FLOAT, MATH_PI}, {1213, KIND_FLOAT, 0.0},
    {1214, KIND_FLOAT, 0.7},    {1220, KIND_BOOL, 0},       {1231, KIND_FLOAT, 200.0},
    {1241, KIND_FLOAT, 0.0},    {1300, KIND_BOOL, 0},       {1301, KIND_INT, 6},
    {1302, KIND_FLOAT, 0.0},    {1303, KIND_FLOAT, 0.0},    {1306, KIND_FLOAT, 0.0},
    {1305, KIND_LINK, 0},       {1118, KIND_FLOAT, 0.0},    {1119, KIND_FLOAT, 0.0},
    {1321, KIND_FLOAT, 0.0},    {1322, KIND_FLOAT, 0.0},    {1331, KIND_FLOAT, 0.0},
    {1333, KIND_FLOAT, 0.0},    {1341, KIND_FLOAT, 0.0},    {4200, KIND_INT, 0},
    {4201, KIND_FLOAT, 6.5},    {4202, KIND_INT, 0},        {4204, KIND_FLOAT, 800.0},
    {4205, KIND_FLOAT, 1000.0}, {4206, KIND_FLOAT, 1200.0}, {4207, KIND_BOOL, 1},
    {1311, KIND_FLOAT, 6500.0}, {1312, KIND_FLOAT, 0.0},    {1344, KIND_BOOL, 1},
};

// Shared by every KIND_VECTOR row. A vector default with another value would need a field of its
// own in CameraDefault and a change in Init.
const Vector kGuideColor(0.77, 0.87, 0.81);

}  // namespace

CameraObjectData* CameraObjectData::Alloc() { return NewObj<CameraObjectData>(); }

// Parameter access in c4d_camera_params.cpp starts here and returns false on null, so the derived
// values are offered only while the payload belongs to an object.
BaseList2D* CameraObjectData::GetObjectNode() const {
  BaseList2D* node = GetNode();
  return node && node->IsInstanceOf(NODETYPE_OBJECTBASE) ? node : nullptr;
}

// Walks the table from top to bottom, so the row order decides the order in which entries are set.
// Values already held under these ids are replaced, which makes this a reset when it is called on
// a filled container.
Bool CameraObjectData::Init() {
  BaseList2D* node = GetNode();
  if (!node) return false;
  BaseContainer* data = node->GetDataInstance();
  for (const CameraDefault& d : kCameraDefaults) {
    switch (d.kind) {
      // The table holds the number as a Float64: the row for 5003 carries 3.0 and is stored as the
      // integer 3. Small whole numbers survive this exactly.
      case KIND_INT: data->SetInt32(d.id, static_cast<Int32>(d.value)); break;
      // Any value other than zero means true, so the 1 of entry 1007 switches it on.
      case KIND_BOOL: data->SetBool(d.id, d.value != 0.0); break;
      case KIND_FLOAT: data->SetFloat(d.id, d.value); break;
      case KIND_VECTOR: data->SetVector(d.id, kGuideColor); break;
      // An empty link is still written, so that the id takes its place in the entry order.
      case KIND_LINK: data->SetLink(d.id, nullptr); break;
    }
  }
  return true;
}

}  // namespace scenedoc
