/*
 * Serialises a scene held in memory into one byte buffer, section after section, and can save that
 * buffer to disk. The Put helpers fix the byte order, Writer adds the choice between Float32 and
 * Float64 reals on top of them, and WriteScene drives one Writer through header, body and trailer.
 * The scene's version decides which fields appear and where, so the order of the write calls is
 * the file format itself. Polygons and UVW polygons come from flat arrays filled through their Add
 * methods, where an entry ends at the next entry's start.
 */
#include "vemro_scene_writer.h"

#include <cstdio>
#include <cstring>

namespace vemro_test {

// Shifting an unsigned copy gives little-endian bytes on any host: -2 becomes FE FF FF FF.
void PutInt32(Bytes& out, std::int32_t v) {
  const std::uint32_t u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

// Copies the bit pattern rather than converting the value: 1.0 is 3F800000 and goes out as 00 00
// 80 3F.
void PutFloat32(Bytes& out, float v) {
  std::uint32_t u;
  std::memcpy(&u, &v, sizeof u);
  PutInt32(out, static_cast<std::int32_t>(u));
}

void PutFloat64(Bytes& out, double v) {
  std::uint64_t u;
  std::memcpy(&u, &v, sizeof u);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

// The length counts bytes, not characters, and no NUL follows; an empty text is four zero bytes.
void PutText(Bytes& out, const std::string& text) {
  PutInt32(out, static_cast<std::int32_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

void ScenePolygonList::Add(std::int32_t shaderIndex, std::int32_t elementIndex,
                           const std::vector<std::int32_t>& p) {
  shader.push_back(shaderIndex);
  element.push_back(elementIndex);
  // Must be taken before the corners are appended. A triangle and then a quad give starts 0 and 3
  // with 7 points in all; a polygon without corners shares its start with the next one.
  start.push_back(static_cast<std::int32_t>(points.size()));
  points.insert(points.end(), p.begin(), p.end());
}

void SceneUvwList::Add(const std::vector<double>& pairs) {
  // Starts count doubles, not pairs: after a UVW triangle the next start is 6.
  start.push_back(static_cast<std::int32_t>(uv.size()));
  uv.insert(uv.end(), pairs.begin(), pairs.end());
}

namespace {

// Appends to a buffer it only refers to, so the buffer must outlive it.
class Writer {
 public:
  Writer(Bytes& out, bool float64) : _out(out), _float64(float64) {}
  void Int(std::int32_t v) { PutInt32(_out, v); }
  void Bool(bool v) { _out.push_back(v ? 1 : 0); }
  void Real(double v) {
    if (_float64) {
      PutFloat64(_out, v);
    } else {
      PutFloat32(_out, static_cast<float>(v));
    }
  }
  void Reals(const double* v, int n) {
    for (int i = 0; i < n; ++i) Real(v[i]);
  }
  void Text(const std::string& t) { PutText(_out, t); }
  // Exactly n bytes, NUL-padded or cut.
  void Fixed(const std::string& t, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) _out.push_back(i < t.size() ? static_cast<std::uint8_t>(t[i]) : 0);
  }
  void Raw(const Bytes& b) { _out.insert(_out.end(), b.begin(), b.end()); }
  // Affects only the reals written afterwards; bytes already in the buffer keep their width.
  void SetFloat64(bool f) { _float64 = f; }
  std::size_t Size() const { return _out.size(); }

  // Writes the number of parameters, then name, kind and value of each. Kind 0 ends after the
  // kind.
  void Params(const SceneParamList& list) {
    Int(static_cast<std::int32_t>(list.size()));
    for (const SceneParam& p : list) {
      Text(p.name);
      Int(p.kind);
      if (p.kind == 0) continue;
      if (p.kind == 1) {
        Real(p.number);
      } else if (p.kind == 2 && p.fieldBytes > 0) {
        // The length written is that of the whole field, padding included. Cutting the text to one
        // byte less leaves room for the closing NUL: with 256, at most 255 bytes of text.
        Int(static_cast<std::int32_t>(p.fieldBytes));
        Fixed(p.text.substr(0, p.fieldBytes - 1), p.fieldBytes);
      } else if (p.kind == 2) {
        Text(p.text);
      } else {
        Int(p.rows);
        Int(p.columns);
        // Without columns the rows alone count: 3 rows and 0 columns are 3 values, 3 by 2 are 6.
        // The product is taken in 64 bits so that large dimensions don't overflow.
        const std::int64_t n = p.columns > 0 ? std::int64_t(p.rows) * p.columns : p.rows;
        for (std::int64_t i = 0; i < n; ++i) {
          // The declared dimensions decide how much is written: missing values become empty texts
          // or zeros, surplus ones are dropped.
          if (p.kind == 4) {
            Text(i < std::int64_t(p.texts.size()) ? p.texts[size_t(i)] : std::string());
          } else {
            Real(i < std::int64_t(p.numbers.size()) ? p.numbers[size_t(i)] : 0.0);
          }
        }
      }
    }
  }

 private:
  Bytes& _out;
  bool _float64;
};

}  // namespace

// Follows the order of the sections in WriteScene. Materials and camera sets count only from 20200
// on, where their sections are written too, which makes 15 counts instead of 13.
std::vector<std::int32_t> SceneTrailerCounts(const SceneFile& s) {
  auto n = [](std::size_t v) { return static_cast<std::int32_t>(v); };
  std::vector<std::int32_t> c = {n(s.shaders.size()), n(s.textures.size()), n(s.internalShaders.size())};
  if (s.version >= 20200) c.push_back(n(s.materials.size()));
  c.insert(c.end(), {n(s.classes.size()), n(s.stories.size()), n(s.layers.size()),
                     n(s.elements.size()), n(s.points.size()), n(s.uvws.size()),
                     n(s.normals.size()), n(s.polygons.size()), n(s.lights.size())});
  if (s.version >= 20200) c.push_back(n(s.cameraSets.size()));
  c.push_back(n(s.cameras.size()));
  return c;
}

// The versions written, each with the text an exporter of the version writes about itself.
static const struct {
  std::int32_t version;
  const char* text;
} kVersionTexts[] = {{20010, "2.10"}, {20011, "2.11"}, {20012, "2.12"},
                     {20013, "2.13"}, {20200, "2.20"}, {20500, "2.50"}};

// A version that isn't in the table gives an empty text, which leaves the fixed field all NULs.
static std::string VersionText(std::int32_t v) {
  for (const auto& t : kVersionTexts)
    if (t.version == v) return t.text;
  return std::string();
}

std::vector<std::int32_t> WrittenVersions() {
  std::vector<std::int32_t> versions;
  for (const auto& t : kVersionTexts) versions.push_back(t.version);
  return versions;
}

Bytes WriteScene(const SceneFile& s, SceneLayout* layout, const std::vector<std::int32_t>* counts) {
  Bytes out;
  SceneLayout local;
  // With no layout asked for, the offsets go into a local one, so the code below needn't test the
  // pointer.
  SceneLayout& at = layout ? *layout : local;
  const std::int32_t v = s.version;
  const bool modern = v >= 20200;
  Writer w(out, false);

  w.Fixed("VMRXBIN", 8);
  w.Fixed(s.textArea, 256);
  w.Int(v);
  w.Text(s.textA);
  w.Text(s.textB);
  if (v >= 20013) w.Fixed(s.exporterVersion.empty() ? VersionText(v) : s.exporterVersion, 8);
  w.Bool(s.float64);
  // Has to come before the unit scale, the first real in the file, and right after the flag that
  // announces the width.
  w.SetFloat64(s.float64);
  w.Bool(s.kept1);
  w.Bool(s.utf8);
  w.Int(s.unitCode);
  w.Real(s.unitScale);
  w.Bool(s.kept2);
  if (v >= 20011) w.Int(s.headerValue);

  at.sectionStart[SECTION_BOX] = w.Size();
  w.Reals(s.box, 6);
  w.Int(s.bodyValue);
  if (v > 20013) w.Int(s.materialMode);

  at.sectionStart[SECTION_SHADERS] = w.Size();
  for (const SceneShader& sh : s.shaders) {
    w.Text(sh.name);
    w.Int(sh.internalIndex);
    w.Int(sh.kind);
    w.Real(sh.red);
    w.Real(sh.green);
    w.Real(sh.blue);
  }

  at.sectionStart[SECTION_TEXTURES] = w.Size();
  for (const SceneTexture& t : s.textures) {
    w.Fixed(t.id, 32);
    w.Text(t.fileName);
    w.Int(static_cast<std::int32_t>(t.bytes.size()));
    w.Raw(t.bytes);
  }

  at.sectionStart[SECTION_INTERNAL] = w.Size();
  for (const SceneInternalShader& r : s.internalShaders) {
    w.Bool(r.hasSurface);
    // An absent part leaves just its false flag, so a record with neither part is two bytes.
    if (r.hasSurface) {
      w.Text(r.textureName);
      w.Real(r.angleDegrees);
      w.Real(r.width);
      w.Real(r.height);
      w.Bool(r.flag1);
      w.Bool(r.flag2);
      if (v >= 20011) {
        w.Bool(r.negateWidth);
        w.Bool(r.negateHeight);
      }
    }
    w.Bool(r.hasMapping);
    if (r.hasMapping) {
      w.Reals(r.mapping, 2);
      w.Reals(r.mappingValues, 11);
    }
  }

  // The start is recorded even when the version has no such section; it then equals the start of
  // the classes.
  at.sectionStart[SECTION_MATERIALS] = w.Size();
  if (modern) {
    for (const SceneParamList& m : s.materials) w.Params(m);
  }

  at.sectionStart[SECTION_CLASSES] = w.Size();
  for (const SceneClass& c : s.classes) {
    if (v >= 20012) w.Int(c.type);
    w.Text(c.name);
  }
  at.sectionStart[SECTION_STORIES] = w.Size();
  for (const SceneStory& st : s.stories) {
    w.Int(st.value);
    w.Text(st.name);
    w.Reals(st.values, 2);
  }
  at.sectionStart[SECTION_LAYERS] = w.Size();
  for (const std::string& l : s.layers) w.Text(l);

  at.sectionStart[SECTION_ELEMENTS] = w.Size();
  for (const SceneElement& e : s.elements) {
    w.Int(e.layer);
    w.Int(e.cls);
    w.Int(e.story);
    if (v >= 20500) w.Text(e.id);
    w.Bool(e.placed);
    // An element without placement ends here, so for versions 20011 to 20499 its id isn't written
    // at all.
    if (!e.placed) continue;
    w.Text(e.placementName);
    w.Reals(e.first, 3);
    w.Real(e.angleDegrees);
    // The file interleaves the two triples: two values of the second, the flag, two of the third,
    // then the last value of each.
    w.Real(e.second[0]);
    w.Real(e.second[1]);
    w.Bool(e.flag);
    w.Real(e.third[0]);
    w.Real(e.third[1]);
    w.Real(e.second[2]);
    w.Real(e.third[2]);
    if (v >= 20011 && v <= 20499) w.Text(e.id);
    if (modern) w.Bool(e.lastFlag);
  }

  at.sectionStart[SECTION_POINTS] = w.Size();
  for (const auto& p : s.points) w.Reals(p.data(), 3);

  at.sectionStart[SECTION_UVWS] = w.Size();
  for (std::size_t i = 0; i < s.uvws.size(); ++i) {
    const std::size_t from = static_cast<std::size_t>(s.uvws.start[i]);
    const std::size_t to = i + 1 < s.uvws.size() ? static_cast<std::size_t>(s.uvws.start[i + 1]) : s.uvws.uv.size();
    // Halved because the array holds doubles: 8 of them are 4 corners. With an odd number the loop
    // drops the last one, in step with this count.
    w.Int(static_cast<std::int32_t>((to - from) / 2));
    for (std::size_t k = from; k + 1 < to; k += 2) {
      w.Real(s.uvws.uv[k]);
      w.Real(s.uvws.uv[k + 1]);
    }
  }

  at.sectionStart[SECTION_NORMALS] = w.Size();
  for (const auto& n : s.normals) w.Reals(n.data(), 3);

  at.sectionStart[SECTION_POLYGONS] = w.Size();
  const ScenePolygonList& pl = s.polygons;
  for (std::size_t i = 0; i < pl.size(); ++i) {
    const std::size_t from = static_cast<std::size_t>(pl.start[i]);
    // The last polygon has no following start and ends with the points array. Starts must not
    // decrease, or the corner count goes wrong.
    const std::size_t to = i + 1 < pl.size() ? static_cast<std::size_t>(pl.start[i + 1]) : pl.points.size();
    w.Int(pl.shader[i]);
    w.Int(pl.element[i]);
    w.Int(static_cast<std::int32_t>(to - from));
    for (std::size_t k = from; k < to; ++k) w.Int(pl.points[k]);
  }

  at.sectionStart[SECTION_LIGHTS] = w.Size();
  for (const SceneLight& l : s.lights) {
    if (modern) w.Int(l.element);
    w.Int(l.kindCode);
    w.Text(l.name);
    if (modern) {
      w.Int(l.fileValue);
      w.Reals(l.direction, 3);
      w.Reals(l.position, 3);
      w.Reals(l.secondPoint, 3);
    } else {
      w.Int(l.skipped[0]);
      w.Int(l.skipped[1]);
      // Older versions refer to scene points by index instead of holding coordinates; the third
      // index comes only after the values, where newer ones have the parameters.
      w.Int(l.positionIndex);
      w.Int(l.directionIndex);
    }
    w.Int(l.value);
    w.Real(l.number);
    w.Reals(l.values, 7);
    if (modern) {
      w.Params(l.params);
    } else {
      w.Int(l.secondIndex);
    }
  }

  at.sectionStart[SECTION_CAMERA_SETS] = w.Size();
  if (modern) {
    for (const std::string& c : s.cameraSets) w.Text(c);
  }

  at.sectionStart[SECTION_CAMERAS] = w.Size();
  for (const SceneCamera& c : s.cameras) {
    w.Text(c.name);
    if (modern) {
      w.Int(c.number);
      w.Text(c.text);
      w.Reals(c.eye, 3);
      w.Reals(c.target, 3);
    } else {
      w.Int(c.eyeIndex);
      w.Int(c.targetIndex);
    }
    w.Real(c.angleDegrees);
    if (modern) {
      w.Real(c.bankDegrees);
      w.Int(c.value);
    }
  }

  at.trailerStart = w.Size();
  const std::vector<std::int32_t> real = SceneTrailerCounts(s);
  // Replacement counts change the trailer alone, so a file can be made whose counts disagree with
  // its sections.
  for (std::int32_t c : counts ? *counts : real) w.Int(c);
  at.trailerSize = w.Size() - at.trailerStart;
  return out;
}

bool SaveBytes(const std::string& path, const Bytes& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  // fwrite must not see the null data pointer of an empty buffer.
  const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The file is closed even after a short write, and a failing close counts as failure, since
  // buffered bytes may reach the disk only then.
  return std::fclose(f) == 0 && ok;
}

SceneParam NumberParam(const std::string& name, double value) {
  SceneParam p;
  p.name = name;
  p.kind = 1;
  p.number = value;
  return p;
}

SceneParam TextParam(const std::string& name, const std::string& text) {
  SceneParam p;
  p.name = name;
  p.kind = 2;
  p.text = text;
  return p;
}

SceneParam FieldTextParam(const std::string& name, const std::string& text) {
  SceneParam p = TextParam(name, text);
  // The text stays whole here; the cut happens when the parameter is written.
  p.fieldBytes = 256;
  return p;
}

SceneParam VectorParam(const std::string& name, double x, double y, double z) {
  SceneParam p;
  p.name = name;
  p.kind = 3;
  // Columns stay 0, so the three rows alone give three values.
  p.rows = 3;
  p.numbers = {x, y, z};
  return p;
}

}  // namespace vemro_test
