// Container values listed in the tests' default tables, compared with what a node holds or read
// back from a file. A difference is told as the listed and the built value, so that a failing row
// names both.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "c4d_gedata.h"
#include "c4d_string.h"

namespace listed {

enum class Kind { Link, Bool, Int, Real, Vec, Text };

// Shortest decimal that reads back as the same double.
inline std::string Number(double v) {
  char buf[40];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  return buf;
}

inline std::string Triple(double x, double y, double z) {
  return "(" + Number(x) + ", " + Number(y) + ", " + Number(z) + ")";
}

inline std::string Describe(Kind kind, const double* v, const char* text) {
  switch (kind) {
    case Kind::Link:
      return "empty link";
    case Kind::Bool:
      return v[0] != 0.0 ? "bool true" : "bool false";
    case Kind::Int:
      return "Int32 " + Number(v[0]);
    case Kind::Real:
      return "Float " + Number(v[0]);
    case Kind::Vec:
      return "vector " + Triple(v[0], v[1], v[2]);
    case Kind::Text:
      return std::string("String \"") + (text ? text : "") + "\"";
  }
  return "?";
}

inline std::string TextOf(const scenedoc::String& s) {
  scenedoc::Char buffer[512] = {};
  s.GetCString(buffer, sizeof(buffer), scenedoc::STRING_ENCODING_UTF8);
  return buffer;
}

inline std::string Describe(const scenedoc::GeData* d) {
  namespace T = scenedoc::GeDataType;
  if (!d) return "no entry";
  switch (d->GetType()) {
    case T::Int32:
      return "Int32 " + std::to_string(d->GetInt32());
    case T::Float:
      return "Float " + Number(d->GetFloat());
    case T::Vector: {
      const scenedoc::Vector& v = d->GetVector();
      return "vector " + Triple(v.x, v.y, v.z);
    }
    case T::String:
      return "String \"" + TextOf(d->GetString()) + "\"";
    case T::BaseLink:
      return d->GetLink() ? "link to a node" : "empty link";
    default:
      return "value of type " + std::to_string(d->GetType());
  }
}

// Empty when the built value is the listed one; else "listed <value>, built <value>". Reals are
// compared exactly: both sides come from the same decimal text.
inline std::string Mismatch(Kind kind, const double* v, const char* text, const scenedoc::GeData* built) {
  namespace T = scenedoc::GeDataType;
  bool same = false;
  if (built) {
    switch (kind) {
      case Kind::Link:
        same = built->GetType() == T::BaseLink && !built->GetLink();
        break;
      case Kind::Bool:
      case Kind::Int:
        same = built->GetType() == T::Int32 && built->GetInt32() == scenedoc::Int32(v[0]);
        break;
      case Kind::Real:
        same = built->GetType() == T::Float && built->GetFloat() == v[0];
        break;
      case Kind::Vec:
        same = built->GetType() == T::Vector && built->GetVector().x == v[0] && built->GetVector().y == v[1] &&
               built->GetVector().z == v[2];
        break;
      case Kind::Text:
        same = built->GetType() == T::String && TextOf(built->GetString()) == (text ? text : "");
        break;
    }
  }
  if (same) return std::string();
  std::string builtText = Describe(built);
  // A bool entry is an Int32 0 or 1: show it as the table does.
  if (kind == Kind::Bool && built && built->GetType() == T::Int32 && (built->GetInt32() == 0 || built->GetInt32() == 1))
    builtText = built->GetInt32() ? "bool true" : "bool false";
  return "listed " + Describe(kind, v, text) + ", built " + builtText;
}

}  // namespace listed
