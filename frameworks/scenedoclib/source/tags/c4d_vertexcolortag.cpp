// Vertex-colour tags: modes, element access, file form and copies.
#include "c4d_vertexcolortag.h"

#include <cstring>

#include "c4d_hyperfile.h"
#include "c4d_memory.h"

namespace scenedoc {

namespace {

constexpr Int32 kPointWidth = Int32(sizeof(ColorRGBA));
constexpr Int32 kPolygonWidth = Int32(sizeof(PolygonColors));

Float32 ClampChannel(Float32 v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

ColorRGBA Clamped(const ColorRGBA& c) { return ColorRGBA{ClampChannel(c.r), ClampChannel(c.g), ClampChannel(c.b), ClampChannel(c.a)}; }

// An Int32 container entry as it was: present with its value, or absent.
class SavedEntry {
 public:
  SavedEntry(const BaseContainer& data, Int32 id)
      : _id(id), _present(data.FindIndex(id) >= 0), _value(data.GetInt32(id)) {}
  void Restore(BaseContainer& data) const {
    if (_present)
      data.SetInt32(_id, _value);
    else
      data.RemoveData(_id);
  }

 private:
  Int32 _id;
  Bool _present;
  Int32 _value;
};

// A copy of an element block, freed unless released.
class BlockCopy {
 public:
  BlockCopy() = default;
  BlockCopy(const BlockCopy&) = delete;
  BlockCopy& operator=(const BlockCopy&) = delete;
  ~BlockCopy() {
    if (_block) MemFree(_block);
  }
  // False when the copy cannot be made; nothing to copy is a success.
  Bool Take(const void* data, Int32 count, Int32 width) {
    if (!data || count <= 0) return true;
    _block = AllocTagBlock(count, width);
    if (!_block) return false;
    std::memcpy(_block, data, size_t(count) * size_t(width));
    return true;
  }
  void* Release() {
    void* block = _block;
    _block = nullptr;
    return block;
  }

 private:
  void* _block = nullptr;
};

}  // namespace

VertexColorTag::VertexColorTag() : VariableTag(TAG_VERTEXCOLOR, kPointWidth) {}

VertexColorTag* VertexColorTag::Alloc(Int32 n) {
  VertexColorTag* tag = NewObj<VertexColorTag>();
  if (!tag) return nullptr;
  if (!tag->Resize(n, kPointWidth)) {
    Free(tag);
    return nullptr;
  }
  return tag;
}

void VertexColorTag::Free(VertexColorTag*& tag) {
  GeListNode* node = tag;
  FreeListNode(node);
  tag = nullptr;
}

Bool VertexColorTag::IsPerPointMode() const { return GetDataContainer().GetInt32(VERTEXCOLOR_PERPOLYGON) == 0; }

Bool VertexColorTag::SetPerPointColor(Bool perPoint) {
  BaseContainer* data = GetDataInstance();
  const Int32 current = data->GetInt32(VERTEXCOLOR_PERPOLYGON);
  if ((current == 0) == perPoint) {
    data->SetInt32(VERTEXCOLOR_PREVIOUSMODE, current);
    return true;
  }
  // The conversion empties the tag before it can fail (no owner, no memory): a copy of the
  // colours and of both entries puts the tag back, or the tag would keep colours of one width
  // under the other mode and its file would not load.
  const SavedEntry mode(*data, VERTEXCOLOR_PERPOLYGON);
  const SavedEntry previous(*data, VERTEXCOLOR_PREVIOUSMODE);
  BlockCopy colours;
  if (!colours.Take(_data, _count, _width)) return false;
  const Int32 count = _count;
  const Int32 width = _width;
  data->SetInt32(VERTEXCOLOR_PREVIOUSMODE, current);
  data->SetInt32(VERTEXCOLOR_PERPOLYGON, perPoint ? 0 : 1);
  if (IsPerPointMode() == perPoint && ConvertColors(this, perPoint)) return true;
  AdoptElements(colours.Release(), count, width);
  mode.Restore(*data);
  previous.Restore(*data);
  return false;
}

Bool VertexColorTag::Resize(Int32 n, Int32 width) {
  if (n == 0 || width == 0) {
    ReleaseElements();
    return true;
  }
  return ResizeElements(n, width);
}

void VertexColorTag::GetPolygon(const void* array, Int32 i, PolygonColors& out) {
  const PolygonColors& p = static_cast<const PolygonColors*>(array)[i];
  out.a = Clamped(p.a);
  out.b = Clamped(p.b);
  out.c = Clamped(p.c);
  out.d = Clamped(p.d);
}

void VertexColorTag::SetPolygon(void* array, Int32 i, const PolygonColors& in) {
  PolygonColors& p = static_cast<PolygonColors*>(array)[i];
  p.a = Clamped(in.a);
  p.b = Clamped(in.b);
  p.c = Clamped(in.c);
  p.d = Clamped(in.d);
}

Bool VertexColorTag::ReadColors(HyperFile* hf, Int32 colorsPerElement, Int32 width, Int32 failError) {
  Int32 n = 0;
  // Each colour is a Vector32 and a Float32 value: at least 17 bytes with their tags.
  if (!ReadElementCount(hf, Int64(colorsPerElement) * 17, n)) return false;
  if (n <= 0) {
    if (width == kPolygonWidth) ReleaseElements();
    return true;
  }
  if (!Resize(n, width)) return hf->Fail(HYPERFILE_ERROR_MEMORY);
  ColorRGBA* colors = static_cast<ColorRGBA*>(_data);
  const Int64 total = Int64(n) * colorsPerElement;
  for (Int64 i = 0; i < total; ++i) {
    Vector32 rgb;
    Float32 alpha = 0.0f;
    if (!hf->ReadVector32(rgb) || !hf->ReadFloat32(alpha)) {
      if (failError != 0) hf->Fail(failError);
      return false;
    }
    colors[i] = ColorRGBA{rgb.x, rgb.y, rgb.z, alpha};
  }
  return true;
}

Bool VertexColorTag::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (BaseTag::Read(hf, id, level)) return true;
  if (id != GetType()) return false;
  if (IsPerPointMode()) {
    if (level < 0) {
      hf->SkipToChunkEnd();
      return true;
    }
    if (!ReadColors(hf, 1, kPointWidth, 0)) return false;
  } else {
    if (!ConvertColors(this, false)) return false;
    if (!ReadColors(hf, 4, kPolygonWidth, -3)) return false;
  }
  hf->SkipToChunkEnd();
  return true;
}

Bool VertexColorTag::WriteColors(HyperFile* hf, Int32 colorsPerElement) const {
  // Elements of the other mode's width would be read back as this mode's: refused, not written.
  if (_data && _count > 0 && _width != colorsPerElement * kPointWidth) return hf->Fail(HYPERFILE_ERROR_FORMAT);
  const ColorRGBA* colors = static_cast<const ColorRGBA*>(_data);
  const Int64 total = colors ? Int64(_count) * colorsPerElement : 0;
  for (Int64 i = 0; i < total; ++i) {
    if (!hf->WriteVector32(Vector32(colors[i].r, colors[i].g, colors[i].b)) || !hf->WriteFloat32(colors[i].a))
      return false;
  }
  return true;
}

Bool VertexColorTag::Write(HyperFile* hf) const {
  if (!BaseTag::Write(hf)) return false;
  if (!hf->WriteChunkStart(GetNodeType(), 0) || !hf->WriteInt32(_count)) return false;
  if (!(IsPerPointMode() ? WritePerPoint(hf) : WriteColors(hf, 4))) return false;
  return hf->WriteChunkEnd();
}

Bool VertexColorTag::CopyData(BaseTag* dest, Int32, LinkTranslation*) const {
  return CopyElementsTo(dynamic_cast<VertexColorTag*>(dest));
}

}  // namespace scenedoc
