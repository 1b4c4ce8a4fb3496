// cOptimize: modeling commands through the host, and the optimisation pass.
#include "VEMRO_import_c4d_Optimize.h"

#include "VEMRO_import_c4d_Attrib.h"
#include "VEMRO_import_c4d_Ids.h"
#include "VEMRO_import_c4d_Mesh.h"
#include "VEMRO_import_c4d_Parameters.h"
#include "VEMRO_import_c4d_Progress.h"
#include "c4d_baseobject.h"
#include "host_console.h"
#include "host_events.h"
#include "host_modeling.h"
#include "host_resources.h"
#include "tolvek_Console.h"

using namespace host;

namespace {
constexpr Int32 STATUS_OPTIMIZING = 10907;
constexpr const char* kRule40 = "----------------------------------------";
// Objects between two progress steps, which is also how often a user break is noticed.
constexpr Int32 kProgressEvery = 10;
// The tree comes from this import; the bound only keeps a damaged hierarchy from exhausting the
// stack.
constexpr Int32 kMaxDepth = 4096;
enum : Int32 { MSG_CHANGED = 7 };
}  // namespace

// Shared path of the command wrappers. A null bc is passed on for commands that need no settings.
// The object is told of its change and the host event is queued only when the command succeeded,
// so a failure returns before either.
Bool cOptimize::Run(Int32 command, BaseObject* op, const BaseContainer* bc) {
  ModelingCommandData data;
  data.doc = _parameters->document;
  data.op = op;
  data.bc = bc;
  data.mode = MODELINGCOMMANDMODE_ALL;
  if (!SendModelingCommand(command, data)) return false;
  op->Message(MSG_CHANGED, nullptr);
  EventAdd();
  return true;
}

// The minimal form ignores the user's settings: it welds points at tolerance 0, so just coinciding
// ones merge, drops unused points and leaves polygon clean-up off. The full form takes all four
// values from the parameters.
Bool cOptimize::RunOptimize(BaseObject* op, Bool minimal) {
  const cParameters& p = *_parameters;
  BaseContainer bc;
  bc.SetBool(MDATA_OPTIMIZE_POINTS, minimal ? true : p.optimizePoints);
  bc.SetBool(MDATA_OPTIMIZE_UNUSEDPOINTS, minimal ? true : p.optimizeUnusedPoints);
  bc.SetBool(MDATA_OPTIMIZE_POLYGONS, minimal ? false : p.optimizePolygons);
  bc.SetFloat(MDATA_OPTIMIZE_TOLERANCE, minimal ? 0.0 : p.optimizeTolerance);
  return Run(MCOMMAND_OPTIMIZE, op, &bc);
}

Bool cOptimize::RunUntriangulate(BaseObject* op) {
  BaseContainer bc;
  bc.SetBool(MDATA_UNTRIANGULATE_NGONS, _parameters->untriangulateNgons);
  bc.SetBool(MDATA_UNTRIANGULATE_ANGLE, _parameters->untriangulateAngleLimit);
  bc.SetFloat(MDATA_UNTRIANGULATE_ANGLE_RAD, _parameters->untriangulateAngle);
  return Run(MCOMMAND_UNTRIANGULATE, op, &bc);
}

Bool cOptimize::RunNormals(BaseObject* op) { return Run(MCOMMAND_ALIGNNORMALS, op, nullptr); }

// The phong tag is set in either case; the host command runs afterwards and only when the
// parameters ask for it, so its failure leaves the tag in place.
Bool cOptimize::ApplyPhong(BaseObject* op) {
  if (SetPhongTag(op, true, _parameters->phongAngle) == nullptr) return false;
  if (!_parameters->phongCommand) return true;
  return Run(MCOMMAND_PHONGUPDATE, op, nullptr);
}

Int32 cOptimize::OptimizeObjects(BaseObject* root, Int32 total) {
  _total = total;
  ConsolePrint("%s", vemro::FRAME_LINE);
  ConsolePrint("Optimizing");
  ConsolePrint("%s", vemro::FRAME_LINE);
  StatusSetText(GeLoadString(STATUS_OPTIMIZING));
  // The code is kept until the end so that the status bar is cleared after an error or a cancel
  // too.
  const Int32 code = root != nullptr ? OptimizeTree(root, 0) : 0;
  StatusClear();
  StatusSetBar(0);
  return code;
}

// Children are handled before their parent, and the first code other than 0 ends the whole walk. A
// branch deeper than the bound is skipped and counts as success. Objects of other types are not
// optimized, but their children are still visited.
Int32 cOptimize::OptimizeTree(BaseObject* op, Int32 depth) {
  if (depth > kMaxDepth) return 0;
  for (BaseObject* child = op->GetDown(); child != nullptr; child = child->GetNext()) {
    const Int32 code = OptimizeTree(child, depth + 1);
    if (code != 0) return code;
  }
  if (op->GetType() != ID_OBJECT_POLYGON) return 0;
  const Int32 code = OptimizeObject(op);
  if (code != 0) return code;
  // Checked before the count goes up, so the steps fall after the 1st, 11th and 21st object, with
  // _done at 0, 10 and 20. On a cancel the object just handled stays optimized.
  if (_done % kProgressEvery == 0) {
    SetStatusPercent(_done, _total);
    if (CheckUserBreak()) return BUILD_CANCELLED;
  }
  ++_done;
  return 0;
}

Int32 cOptimize::OptimizeObject(BaseObject* op) {
  ConsolePrint("%s", kRule40);
  ConsolePrintString(op->GetName());
  ConsolePrint("Original:  Point / Polygon Number:   %d / %d", static_cast<int>(MeshPointCount(op)),
               static_cast<int>(MeshPolygonCount(op)));
  // Triangles are joined before the points are optimized. When either command fails the pass stops
  // with an error and the second count line is not printed.
  if (_parameters->untriangulate && !RunUntriangulate(op)) return BUILD_ERROR_OPTIMIZE;
  if (_parameters->optimize && !RunOptimize(op, false)) return BUILD_ERROR_OPTIMIZE;
  ConsolePrint("Optimized: Point / Polygon Number:   %d / %d", static_cast<int>(MeshPointCount(op)),
               static_cast<int>(MeshPolygonCount(op)));
  return 0;
}
