#include "host_document_listing.h"

#include <cstdio>

#include "c4d_basedocument.h"
#include "c4d_baseobject.h"
#include "c4d_baseshader.h"
#include "c4d_basetag.h"
#include "c4d_docsave.h"
#include "c4d_material.h"
#include "c4d_pointobject.h"
#include "host_channels.h"
#include "host_plugins.h"
#include "host_resource_files.h"

namespace host {

namespace {

constexpr Int32 ID_INSTANCE_OBJECT = 5126;
constexpr Int32 ID_LIGHT_OBJECT = 5102;
constexpr Int32 LIGHT_PHOTOMETRIC_FILE = 90036;

// Names come from imported files: a control character is shown as an escape (\x1b, \u009b), so
// a name never breaks the listing's lines or reaches the terminal as a command.
std::string Quoted(const String& name) {
  std::string text = "\"";
  const Int32 n = name.GetLength();
  Int32 start = 0;
  for (Int32 i = 0; i < n; ++i) {
    const UInt16 c = name.ConstCharRefAt(i).GetChar();
    if (c >= 0x20 && c != 0x7f && (c < 0x80 || c > 0x9f)) continue;
    char escape[8];
    std::snprintf(escape, sizeof escape, c < 0x80 ? "\\x%02x" : "\\u%04x", static_cast<unsigned>(c));
    text += ToUtf8(name.SubStr(start, i - start)) + escape;
    start = i + 1;
  }
  return text + ToUtf8(name.SubStr(start, n - start)) + "\"";
}

std::string ColorText(const Vector& c) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.6g, %.6g, %.6g)", c.x, c.y, c.z);
  return text;
}

// The bitmap files of the shaders a channel's shader holds, in list order. Walked without
// recursion and only so deep: a loaded file's shader tree may be deep.
std::vector<Filename> TexturesBelow(const scenedoc::BaseShader* top) {
  constexpr size_t kDepthLimit = 64;
  std::vector<Filename> files;
  std::vector<const scenedoc::BaseList2D*> path{top->GetFirstShader()};
  while (!path.empty()) {
    const scenedoc::BaseList2D* node = path.back();
    if (node == nullptr) {
      path.pop_back();
      if (!path.empty()) path.back() = path.back()->GetNext();
      continue;
    }
    const auto* shader = dynamic_cast<const scenedoc::BaseShader*>(node);
    if (shader != nullptr && shader->HasBitmapFile()) files.push_back(shader->GetBitmapFile());
    if (node->GetFirstShader() != nullptr && path.size() < kDepthLimit)
      path.push_back(node->GetFirstShader());
    else
      path.back() = node->GetNext();
  }
  return files;
}

// The colour of a standard material and the texture file of each channel that has one, as the
// host's channels give them.
void AddChannelLines(const scenedoc::Material* mat, std::string& line,
                     std::vector<std::string>& lines) {
  // Only read: the channel calls take the material as a host object.
  auto* material = const_cast<scenedoc::Material*>(mat);
  line += " colour: " + ColorText(GetMaterialChannel(material, 0).GetData().GetVector(CHANNEL_COLOR));
  lines.push_back(line);
  for (const ChannelParameters& channel : kChannelParameters) {
    const Int32 id = channel.index == 13 ? -1 : channel.index;
    const BaseContainer data = GetMaterialChannel(material, id).GetData();
    if (data.FindIndex(CHANNEL_TEXTURE_FILE) >= 0) {
      lines.push_back("    channel " + std::to_string(channel.index) + " texture: " +
                      Quoted(data.GetFilename(CHANNEL_TEXTURE_FILE).GetString()));
      continue;
    }
    // A channel may hold its bitmap under another shader (the bump channel's normal shader).
    const auto* shader = channel.shader != 0 ? dynamic_cast<const scenedoc::BaseShader*>(
                                                   mat->GetDataContainer().GetLink(channel.shader))
                                             : nullptr;
    if (shader != nullptr)
      for (const Filename& file : TexturesBelow(shader))
        lines.push_back("    channel " + std::to_string(channel.index) + " texture: " +
                        Quoted(file.GetString()));
  }
}

std::string TagList(const BaseObject* op) {
  std::string text;
  for (const BaseTag* tag = op->GetFirstTag(); tag != nullptr; tag = tag->GetNext())
    text += (text.empty() ? " tags: " : ", ") + NodeTypeName(tag->GetType());
  return text;
}

// What a user checks of an object's geometry: its point and polygon counts, where it has them.
std::string GeometryCounts(const BaseObject* op) {
  const Int32 points = scenedoc::PointObject::GetPointCountOf(op);
  const Int32 polygons = scenedoc::PolygonObject::GetPolygonCountOf(op);
  if (points == 0 && polygons == 0) return {};
  return "; " + std::to_string(points) + " points, " + std::to_string(polygons) + " polygons";
}

// The profile a light takes its shape from: a user checks that it is the file meant.
std::string PhotometricFile(const BaseObject* op) {
  if (op->GetType() != ID_LIGHT_OBJECT) return {};
  const GeData& value = op->GetDataContainer().GetData(LIGHT_PHOTOMETRIC_FILE);
  if (value.GetType() != scenedoc::GeDataType::Filename || !value.GetFilename().Content()) return {};
  return "; photometric file: " + Quoted(value.GetFilename().GetString());
}

}  // namespace

std::string NodeTypeName(Int32 type) {
  const String plugin = GetPluginName(type);
  if (plugin.Content()) return ToUtf8(plugin);
  std::string name = scenedoc::GetTypeName(type);
  // Some library names end in a line break.
  while (!name.empty() && (name.back() == '\n' || name.back() == ' ')) name.pop_back();
  if (!name.empty() && name != "Unknown Type") return name;
  // Kinds the host has that the library's name table lacks.
  if (type == ID_INSTANCE_OBJECT) return "Instance";
  return "type " + std::to_string(type);
}

std::vector<std::string> ListObjectTree(const BaseDocument* doc) {
  std::vector<std::string> lines;
  const BaseObject* op =
      doc != nullptr ? dynamic_cast<const BaseObject*>(doc->GetFirstObject()) : nullptr;
  if (op == nullptr) return {"Object tree: empty"};
  lines.push_back("Object tree:");
  // Walked without recursion: a loaded tree may be deep.
  size_t depth = 0;
  while (op != nullptr) {
    lines.push_back(std::string(2 * (depth + 1), ' ') + Quoted(op->GetName()) + " (" +
                    NodeTypeName(op->GetType()) + ")" + TagList(op) + GeometryCounts(op) + PhotometricFile(op));
    if (const BaseObject* down = op->GetDown()) {
      op = down;
      ++depth;
      continue;
    }
    while (op != nullptr && op->GetNext() == nullptr) {
      op = op->GetUp();
      if (op != nullptr) --depth;
    }
    if (op != nullptr) op = op->GetNext();
  }
  return lines;
}

std::vector<std::string> ListMaterials(const BaseDocument* doc) {
  const scenedoc::BaseList2D* node = doc != nullptr ? doc->GetFirstMaterial() : nullptr;
  if (node == nullptr) return {"Materials: none"};
  std::vector<std::string> lines{"Materials:"};
  for (; node != nullptr; node = node->GetNext()) {
    std::string line = "  " + Quoted(node->GetName()) + " (" + NodeTypeName(node->GetType()) + ")";
    if (const auto* mat = dynamic_cast<const scenedoc::Material*>(node)) {
      std::string on;
      for (Int32 i = 0; i < scenedoc::MATERIAL_CHANNEL_COUNT; ++i)
        if (mat->GetChannelState(i)) on += (on.empty() ? "" : " ") + std::to_string(i);
      line += " channels on: " + (on.empty() ? std::string("none") : on);
      AddChannelLines(mat, line, lines);
      continue;
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace host
