// Gradients and splines: custom data built from gradient and spline roots and their knot roots.
#include "VEMRO_import_XmlLog.h"
#include "VEMRO_import_XmlShader.h"
#include "c4d_gradient.h"
#include "c4d_splinedata.h"
#include "tolvek_StringUtil.h"

namespace scenedoc {

// Builds gradients and splines from their roots, reading knots from separate roots named in a
// comma-separated KNOTS string. BuildGradient allocates and lets FillGradient do the work, which
// can call itself for a nested alpha gradient; BuildSpline sizes the knot array first and then
// fills it knot by knot. Both return an object the caller owns, and null comes back only when the
// allocation fails. Bad or missing parameters are logged, and the defaults stay in their place.
Gradient* ShaderBuilder::BuildGradient(const ShaderRoot& root) {
  Gradient* gradient = Gradient::Alloc();
  if (!gradient) {
    ConverterLog("Error: Cannot allocate gradient shader: %s\n", LogText(root.name).c_str());
    return nullptr;
  }
  FillGradient(root, gradient);
  return gradient;
}

// Fills a gradient that already exists, so it works for a new one and for the alpha gradient
// inside another. Returns true even when single parameters were reported.
Bool ShaderBuilder::FillGradient(const ShaderRoot& root, Gradient* gradient) {
  if (root.parentParams.GetCount() > 0) {
    ConverterLog("Error: Parent parameters not allowed in Gradient: %s\n", LogText(root.name).c_str());
  }
  for (const ParamTable::Entry& entry : root.params) {
    const XmlParam& param = entry.value;
    const String& name = entry.key;
    if (param.c4dId == 0) {
      if ((param.type == 1001 || param.type == 1002) && name == String("KNOTS")) {
        // A missing or empty knot list is passed over without a message, and the gradient keeps
        // the knots it has.
        if (param.value.GetType() != GeDataType::String || !param.value.GetString().Content()) continue;
        const tolvek_Vector<String> keys = SplitString(param.value.GetString(), String(","));
        for (UInt32 i = 0; i < keys.GetCount(); ++i) {
          // Knot roots are read directly and not through BuildShader, so they use up no budget. A
          // key without a root is skipped.
          if (const ShaderRoot* knot = FindShaderRoot(*_tree, keys[i])) gradient->InsertKnot(MakeGradientKnot(*knot));
        }
      } else if (name == String("ALPHA") && root.kind == 1006) {
        const String text = param.value.GetType() == GeDataType::String ? param.value.GetString() : String();
        if (!text.Content()) continue;
        const tolvek_Vector<String> keys = SplitString(text, String(","));
        // There is one alpha gradient to fill, so a list such as "a,b" is ignored as a whole.
        if (keys.GetCount() != 1) continue;
        // The alpha gradient is obtained from its parent and filled in place, so it is not freed
        // here.
        Gradient* alpha = gradient->GetAlphaGradient();
        if (!alpha) {
          LogRootParam("Error: Cannot create alpha gradient: %s_%s\n", root, name);
          continue;
        }
        if (const ShaderRoot* alphaRoot = FindShaderRoot(*_tree, keys[0])) {
          // The alpha root may itself be of kind 1006 and have an ALPHA. BuildShader has already
          // listed the outer gradient's key, so an ALPHA that points back to it is refused here
          // instead of recursing.
          Visit visit(*this, keys[0]);
          if (!visit.Refused()) FillGradient(*alphaRoot, alpha);
        }
      } else {
        CheckIdlessParameter(root, name);
      }
    } else if (param.type >= MAPTYPE_ENUM_FIRST && param.type <= MAPTYPE_ENUM_LAST) {
      // A non-string value becomes -1 and is reported like an unknown enum text.
      const Int32 value = param.value.GetType() == GeDataType::String ? EnumValue(param) : -1;
      if (value >= 0) {
        gradient->SetData(param.c4dId, GeData(value));
      } else {
        LogRootParam("Error: Not found enum value: %s_%s\n", root, name);
      }
    } else if (param.type < 1001) {
      gradient->SetData(param.c4dId, param.value);
    } else {
      // From 1001 up, outside the enum range, a type refers to other roots. A gradient takes those
      // only through the id-less KNOTS and ALPHA, so one with an id is reported.
      LogRootParam("Error: Gradient not contain SubShader with id: %s_%s\n", root, name);
    }
  }
  return true;
}

// Starts from a complete default knot, white at position 0 with bias 0.5, and replaces what the
// root supplies. The result can be inserted whatever the root lacks.
GradientKnotData ShaderBuilder::MakeGradientKnot(const ShaderRoot& root) {
  GradientKnotData knot;
  knot.col = Vector(1.0, 1.0, 1.0);
  knot.brightness = 1.0;
  knot.pos = 0.0;
  knot.bias = 0.5;
  knot.index = 0;
  knot.interpolation = 2;
  if (root.kind != 1001 && root.kind != 1002) {
    ConverterLog("Error: ShaderRoot is not GradientKnot: %s\n", LogText(root.name).c_str());
    // A root of the wrong kind yields the default knot, which FillGradient inserts like any other.
    return knot;
  }
  Int32 accepted = 0;
  for (const ParamTable::Entry& entry : root.params) {
    const GeData& value = entry.value.value;
    const String& name = entry.key;
    const Bool isFloat = value.GetType() == GeDataType::Float;
    if (name == String("COLOR")) {
      if (value.GetType() == GeDataType::Vector) {
        knot.col = value.GetVector();
        ++accepted;
      } else if (isFloat) {
        // A single float stands for a grey: 0.5 becomes (0.5, 0.5, 0.5).
        knot.col = Vector(value.GetFloat(), value.GetFloat(), value.GetFloat());
        ++accepted;
      } else {
        LogRootParam("Error: Wrong Gradient Knot 'COLOR' data: %s_%s\n", root, name);
      }
    } else if (name == String("INTENSITY")) {
      if (isFloat) {
        knot.brightness = value.GetFloat();
        ++accepted;
      } else {
        LogRootParam("Error: Wrong Gradient Knot 'INTESITY' data: %s_%s\n", root, name);
      }
    } else if (name == String("POSITION")) {
      if (isFloat) {
        knot.pos = value.GetFloat();
        ++accepted;
      } else {
        LogRootParam("Error: Wrong Gradient Knot 'POSITION' data: %s_%s\n", root, name);
      }
    } else if (name == String("BIAS")) {
      if (isFloat) {
        knot.bias = value.GetFloat();
        ++accepted;
      } else {
        LogRootParam("Error: Wrong Gradient Knot 'BIAS' data: %s_%s\n", root, name);
      }
    }
  }
  // Four values are expected: color, intensity, position and bias. If BIAS is missing or is not a
  // float, the count is 3, the message is logged, and the knot goes back with bias 0.5.
  if (accepted != 4) ConverterLog("Error: Cannot found all Gradient Knot parameter: %s\n", LogText(root.name).c_str());
  return knot;
}

// The spline is returned even when knots are missing or the parameter count is wrong; both are
// just logged. The caller owns it.
SplineData* ShaderBuilder::BuildSpline(const ShaderRoot& root) {
  SplineData* spline = SplineData::Alloc();
  if (!spline) {
    ConverterLog("Error: Cannot allocate spline shader: %s\n", LogText(root.name).c_str());
    return nullptr;
  }
  // KNOTS is the one parameter a spline root should have. The loop still runs with another count,
  // so a valid KNOTS among extra parameters is used.
  if (root.params.GetCount() != 1) {
    ConverterLog("Error: Wrong spline shader parameters count: %s %u\n", LogText(root.name).c_str(),
                 root.params.GetCount());
  }
  if (root.parentParams.GetCount() > 0) {
    ConverterLog("Error: Parent parameters not allowed in Gradient: %s\n", LogText(root.name).c_str());
  }
  Bool knotsFound = false;
  for (const ParamTable::Entry& entry : root.params) {
    const XmlParam& param = entry.value;
    if ((param.type == 1007 || param.type == 1052) && entry.key == String("KNOTS")) {
      if (param.value.GetType() != GeDataType::String || !param.value.GetString().Content()) continue;
      const tolvek_Vector<String> keys = SplitString(param.value.GetString(), String(","));
      const Int32 n = static_cast<Int32>(keys.GetCount());
      // Knots that could not be made are not written.
      if (!spline->SetLinearKnots(n)) continue;
      // Counts knots whose root exists and has a knot kind. With three keys and one unknown, the
      // array has 3 knots but filled is 2, so the message below appears and the third knot keeps
      // what SetLinearKnots gave it.
      Int32 filled = 0;
      for (Int32 k = 0; k < n; ++k) {
        SplineKnotData* knot = spline->GetKnot(k);
        const ShaderRoot* knotRoot = FindShaderRoot(*_tree, keys[static_cast<UInt32>(k)]);
        if (knot && knotRoot && FillSplineKnot(*knotRoot, knot)) ++filled;
      }
      if (filled == n) knotsFound = true;
    } else {
      LogRootParam("Error: Wrong parameter in spline: %s_%s\n", root, entry.key);
    }
  }
  if (!knotsFound) ConverterLog("Error: Cannot found knots in spline shader: %s\n", LogText(root.name).c_str());
  return spline;
}

// Collects all values in locals and writes the knot once at the end. Returns false, with the knot
// untouched, only for a root of the wrong kind; missing values still give true.
Bool ShaderBuilder::FillSplineKnot(const ShaderRoot& root, SplineKnotData* knot) {
  if (root.kind != 1007 && root.kind != 1052) {
    ConverterLog("Error: ShaderRoot is not SplineKnot: %s\n", LogText(root.name).c_str());
    return false;
  }
  // These zeros are what the knot receives for values the root does not supply.
  Float64 posX = 0.0, posY = 0.0, leftX = 0.0, leftY = 0.0, rightX = 0.0, rightY = 0.0;
  Int32 interpolation = 0;
  Int32 accepted = 0;
  struct Coordinate {
    const Char* name;
    Float64* target;
    const Char* message;
  };
  // Ties each name to its variable and its message, so that one loop can handle all six
  // coordinates.
  const Coordinate coordinates[] = {
      {"POSX", &posX, "Error: Wrong Spline Knot 'POSX' data: %s_%s\n"},
      {"POSY", &posY, "Error: Wrong Spline Knot 'POSY' data: %s_%s\n"},
      {"TANGENTLX", &leftX, "Error: Wrong Spline Knot 'TANGENTLX' data: %s_%s\n"},
      {"TANGENTLY", &leftY, "Error: Wrong Spline Knot 'TANGENTLY' data: %s_%s\n"},
      {"TANGENTRX", &rightX, "Error: Wrong Spline Knot 'TANGENTRX' data: %s_%s\n"},
      {"TANGENTRY", &rightY, "Error: Wrong Spline Knot 'TANGENTRY' data: %s_%s\n"},
  };
  for (const ParamTable::Entry& entry : root.params) {
    const XmlParam& param = entry.value;
    const String& name = entry.key;
    if (name == String("INTERPOL")) {
      // Skipped without a message here, but the value is not counted, so the check at the end
      // still reports the knot as incomplete.
      if (param.type < MAPTYPE_ENUM_FIRST || param.type > MAPTYPE_ENUM_LAST) continue;
      if (param.value.GetType() != GeDataType::String) {
        LogRootParam("Error: Wrong Spline Knot 'INTERPOL' data: %s_%s\n", root, name);
        continue;
      }
      const Int32 value = EnumValue(param);
      if (value < 0) {
        LogRootParam("Error: Not found enum value: %s_%s\n", root, name);
      } else {
        // The interpolation changes only on a found enum value; otherwise it stays 0.
        interpolation = value;
        ++accepted;
      }
      continue;
    }
    for (const Coordinate& coordinate : coordinates) {
      if (name != String(coordinate.name)) continue;
      if (param.value.GetType() == GeDataType::Float) {
        *coordinate.target = param.value.GetFloat();
        ++accepted;
      } else {
        LogRootParam(coordinate.message, root, name);
      }
    }
  }
  // Seven values make a full knot: six coordinates and the interpolation. If TANGENTRY is not a
  // float, the count is 6, the message follows, and that coordinate is written as 0.
  if (accepted != 7) ConverterLog("Error: Cannot found all Spline Knot parameter: %s\n", LogText(root.name).c_str());
  // Spline knots are flat, so the third component of the position and of both tangents is 0.
  knot->position = Vector(posX, posY, 0.0);
  knot->leftTangent = Vector(leftX, leftY, 0.0);
  knot->rightTangent = Vector(rightX, rightY, 0.0);
  knot->interpolation = interpolation;
  return true;
}

}  // namespace scenedoc
