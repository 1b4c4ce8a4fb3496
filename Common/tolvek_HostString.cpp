/*
 * Converts, searches and splits host Strings and sets parameters on nodes. The gradient and spline
 * setters share SetCustomData, which wraps the value in a GeData and writes it straight into the
 * node's container. SetNodeParameter instead goes through the node's SetParameter and returns its
 * answer.
 */
#include "tolvek_HostString.h"

#include "c4d_baselist2d.h"
#include "tolvek_StringUtil.h"

namespace {

constexpr host::Int32 kCustomGradient = 1000481;
constexpr host::Int32 kCustomSpline = 1009060;

bool SetCustomData(host::BaseList2D* node, host::Int32 id, host::Int32 type, const void* value) {
  if (node == nullptr || value == nullptr) return false;
  const host::GeData data(type, value);
  if (data.GetType() != type) return false;  // the copy could not be made
  node->GetDataInstance()->SetData(id, data);
  return true;
}

}  // namespace

bool FilenameIsEmpty(const host::Filename& name) { return !name.GetString().Content(); }

host::String StringFromCString7Bit(const char* text) {
  if (text == nullptr) return host::String();
  return host::String(text, scenedoc::STRING_ENCODING_7BIT_ESCAPED);
}

bool StringContains(const host::String& text, const host::String& find) {
  // Decided here, so the result for an empty find does not rest on how FindFirst treats one.
  if (!find.Content()) return true;
  host::Int32 position = -1;
  return text.FindFirst(find, &position, 0);
}

void SplitFileName(const host::Filename& file, host::String& name, host::String& suffix) {
  const host::String part = file.GetFileString();
  host::Int32 dot = -1;
  if (part.FindLastChar('.', &dot) && dot >= 0) {
    // The last dot decides: "scene.old.c4d" has it at 9 of 13 units, giving "scene.old" and the 13
    // - 9 - 1 = 3 units "c4d". A name such as ".c4d" leaves name empty.
    name = part.SubStr(0, dot);
    suffix = part.SubStr(dot + 1, part.GetLength() - dot - 1);
  } else {
    name = part;
    suffix = host::String();
  }
}

void SplitStringToArray(const host::String& text, const host::String& separator,
                        std::vector<host::String>& out) {
  // Neither text nor separator may be an element of out, because they are read only after this
  // clears it.
  out.clear();
  const tolvek_Vector<host::String> parts = SplitString(text, separator);
  for (std::uint32_t i = 0; i < parts.GetCount(); ++i) out.push_back(parts[i]);
}

bool SetNodeParameter(host::BaseList2D* node, host::Int32 id, const host::GeData& value) {
  return node != nullptr && node->SetParameter(id, value);
}

bool SetGradientParameter(host::BaseList2D* node, host::Int32 id, const scenedoc::Gradient* gradient) {
  return SetCustomData(node, id, kCustomGradient, gradient);
}

bool SetSplineParameter(host::BaseList2D* node, host::Int32 id, const scenedoc::SplineData* spline) {
  return SetCustomData(node, id, kCustomSpline, spline);
}
