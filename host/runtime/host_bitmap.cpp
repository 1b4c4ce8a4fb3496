// Images by file name. The host reads only the picture's size: from a TIFF's first image file
// directory, or from a PNG's header. Every offset read from the file is checked against its size.
#include "host_bitmap.h"

#include <string>

#include "host_paths.h"
#include "host_runtime_internal.h"

namespace host {

namespace {

// Reads whole numbers at byte offsets of d in the file's own byte order. U16 and U32 check nothing
// themselves, so a caller first proves the range with Has or a size test.
struct Reader {
  const std::string& d;
  bool little;
  // Subtracts rather than adding pos + n, which could wrap: with 100 bytes, pos 96 allows n up to
  // 4, and pos 101 fails before the subtraction.
  bool Has(UInt64 pos, UInt64 n) const { return pos <= d.size() && n <= d.size() - pos; }
  UInt32 U16(UInt64 p) const {
    const auto* b = reinterpret_cast<const UChar*>(d.data() + p);
    return little ? (b[0] | (b[1] << 8)) : ((b[0] << 8) | b[1]);
  }
  UInt32 U32(UInt64 p) const {
    const auto* b = reinterpret_cast<const UChar*>(d.data() + p);
    // Each byte is widened before its shift, since a top byte of 0x80 or more shifted by 24 would
    // not fit a signed int.
    return little ? (UInt32(b[0]) | (UInt32(b[1]) << 8) | (UInt32(b[2]) << 16) | (UInt32(b[3]) << 24))
                  : ((UInt32(b[0]) << 24) | (UInt32(b[1]) << 16) | (UInt32(b[2]) << 8) | UInt32(b[3]));
  }
};

constexpr Int32 kMaxSide = 128000;

bool TiffSize(const std::string& d, Int32& w, Int32& h) {
  if (d.size() < 8) return false;
  Reader r{d, d[0] == 'I'};
  if (!((d[0] == 'I' && d[1] == 'I') || (d[0] == 'M' && d[1] == 'M')) || r.U16(2) != 42)
    return false;
  const UInt64 ifd = r.U32(4);
  if (!r.Has(ifd, 2)) return false;
  const UInt32 count = r.U16(ifd);
  // The whole entry table is proved present here, so the loop reads without checks: 2 entries in a
  // directory at 8 need 24 bytes from 10, a file of at least 34.
  if (!r.Has(ifd + 2, UInt64(count) * 12)) return false;
  // Stays -1 when the directory lacks the tag, which the test after the loop refuses.
  Int64 width = -1, height = -1;
  for (UInt32 i = 0; i < count; ++i) {
    const UInt64 e = ifd + 2 + UInt64(i) * 12;
    const UInt32 tag = r.U16(e), type = r.U16(e + 2);
    // A 16-bit value fills the first two bytes of its four-byte field in either byte order. Any
    // other type gives 4294967295, which is beyond kMaxSide and so refused if it is a side.
    const UInt32 value = type == 3 ? r.U16(e + 8) : type == 4 ? r.U32(e + 8) : 0xFFFFFFFFu;
    if (tag == 256) width = value;
    if (tag == 257) height = value;
  }
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
  w = static_cast<Int32>(width);
  h = static_cast<Int32>(height);
  return true;
}

bool PngSize(const std::string& d, Int32& w, Int32& h) {
  static const char sig[] = "\x89PNG\r\n\x1a\n";
  // The 8-byte signature and a 4-byte chunk length put the chunk name at 12, the width at 16 and
  // the height at 20, hence at least 24 bytes.
  if (d.size() < 24 || d.compare(0, 8, sig, 8) != 0 || d.compare(12, 4, "IHDR") != 0) return false;
  Reader r{d, false};
  const UInt32 width = r.U32(16), height = r.U32(20);
  if (width == 0 || height == 0 || width > UInt32(kMaxSide) || height > UInt32(kMaxSide))
    return false;
  w = static_cast<Int32>(width);
  h = static_cast<Int32>(height);
  return true;
}

}  // namespace

Int32 HostBitmap::InitFromFile(const Filename& name, Int32) {
  // Cleared first, so a failed load leaves no size or name of an earlier picture.
  FlushAll();
  std::string data;
  if (!ReadTextFile(name, data)) return IMAGE_NOT_OPENED;
  Int32 w = 0, h = 0;
  if (!TiffSize(data, w, h) && !PngSize(data, w, h)) return IMAGE_WRONG_FORMAT;
  _width = w;
  _height = h;
  _source = name;
  return IMAGE_OK;
}

void HostBitmap::FlushAll() {
  _width = 0;
  _height = 0;
  _source = Filename();
}

Bool RegisterIcon(Int32 id, const HostBitmap* bitmap, Int32 x, Int32 y, Int32 w, Int32 h) {
  HostRuntime* rt = Runtime();
  if (rt == nullptr || bitmap == nullptr || w <= 0 || h <= 0 || x < 0 || y < 0 ||
      x + w > bitmap->GetBw() || y + h > bitmap->GetBh())
    return false;
  // The caller frees its bitmap after registering; the host keeps a copy.
  rt->Bitmaps().push_back(std::make_unique<HostBitmap>(*bitmap));
  IconData icon;
  // The icon points at the host's copy, whose address holds as the list grows because the list
  // stores owning pointers.
  icon.bitmap = rt->Bitmaps().back().get();
  icon.x = x;
  icon.y = y;
  icon.w = w;
  icon.h = h;
  rt->Icons()[id] = icon;
  return true;
}

Bool GetIcon(Int32 id, IconData* out) {
  HostRuntime* rt = Runtime();
  if (rt == nullptr || out == nullptr) return false;
  auto it = rt->Icons().find(id);
  // An icon registered under the id wins over the registry entry's own, which is given as its
  // whole bitmap.
  if (it != rt->Icons().end()) {
    *out = it->second;
    return true;
  }
  auto reg = rt->Registry().find(id);
  if (reg != rt->Registry().end() && reg->second->icon != nullptr) {
    *out = IconData();
    out->bitmap = reg->second->icon;
    out->w = reg->second->icon->GetBw();
    out->h = reg->second->icon->GetBh();
    return true;
  }
  return false;
}

// The runtime owns the returned bitmap; a file that cannot be loaded gives null and adds nothing.
HostBitmap* AutoBitmap(const String& fileName) {
  HostRuntime* rt = Runtime();
  if (rt == nullptr) return nullptr;
  auto bmp = std::make_unique<HostBitmap>();
  const Filename file(Filename(GetPluginPath(), Filename("res")), Filename(fileName));
  if (bmp->InitFromFile(file) != IMAGE_OK) return nullptr;
  rt->Bitmaps().push_back(std::move(bmp));
  return rt->Bitmaps().back().get();
}

}  // namespace host
