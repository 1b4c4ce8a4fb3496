/*
 * Paints one image from the plug-in's res folder, unscaled, in the middle of a user area. Loading
 * records the image's size, which is also the minimum size reported, and Sized records the area's;
 * DrawMsg centres from both.
 */
#include "VEMRO_import_c4d_LogoBmp.h"

#include "host_paths.h"

using namespace host;

namespace {

constexpr Int32 kBitmapDrawMode = 0x101;

}  // namespace

LogoBmp::LogoBmp() : _bitmap(HostBitmap::Alloc()) {}

LogoBmp::~LogoBmp() { HostBitmap::Free(_bitmap); }

Bool LogoBmp::LoadBitmap(const String& fileName) {
  // Reset first, so a failed reload leaves size 0 by 0 and no earlier image is drawn.
  _loaded = false;
  _bitmapWidth = 0;
  _bitmapHeight = 0;
  if (_bitmap == nullptr) return false;
  const Filename file(Filename(GetPluginPath(), Filename("res")), Filename(fileName));
  if (_bitmap->InitFromFile(file, 0) != IMAGE_OK) return false;
  _bitmapWidth = _bitmap->GetBw();
  _bitmapHeight = _bitmap->GetBh();
  _loaded = true;
  return true;
}

Bool LogoBmp::GetMinSize(Int32& w, Int32& h) {
  w = _bitmapWidth;
  h = _bitmapHeight;
  return true;
}

void LogoBmp::Sized(Int32 w, Int32 h) {
  _areaWidth = w;
  _areaHeight = h;
}

void LogoBmp::DrawMsg(Int32 x1, Int32 y1, Int32 x2, Int32 y2, const BaseContainer&) {
  OffScreenOn();
  if (_bitmap == nullptr) return;
  // Integer division truncates toward zero: a larger image is cut equally on both sides.
  const Int32 x = (_areaWidth - _bitmapWidth) / 2;
  // An area 100 high with an image 40 high gives y = 30.
  const Int32 y = (_areaHeight - _bitmapHeight) / 2;
  DrawSetPen(COLOR_BG);
  DrawRectangle(x1, y1, x2, y2);
  // An image that did not load leaves only the background.
  if (!_loaded) return;
  DrawBitmap(_bitmap, x, y, _bitmapWidth, _bitmapHeight, 0, 0, _bitmapWidth, _bitmapHeight,
             kBitmapDrawMode);
}
