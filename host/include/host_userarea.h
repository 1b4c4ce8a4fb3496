// User areas: gadgets whose drawing and size a plug-in supplies. This host is headless: drawing
// calls are recorded as operations, so what an area would show can be checked.
#pragma once

#include <vector>

#include "host_bitmap.h"
#include "host_types.h"

namespace host {

class GeDialog;

// Colour ids of the host's interface.
enum : Int32 {
  COLOR_BG = 1000,
  COLOR_TEXT = 1003,
};

// Bitmap draw modes.
enum : Int32 {
  BMP_NORMAL = 0,
  BMP_NORMALSCALED = 1,
  BMP_ALLOWALPHA = 256,
};

struct DrawOp {
  enum Kind : Int32 { Pen, Rectangle, Bitmap, Text, Line };
  Kind kind = Pen;
  Int32 a = 0, b = 0, c = 0, d = 0;  // rectangle / line corners, or bitmap x, y, w, h
  Int32 e = 0;                       // colour id or draw mode
  const HostBitmap* bitmap = nullptr;
  String text;
};

class GeUserArea {
 public:
  virtual ~GeUserArea() = default;
  virtual Bool GetMinSize(Int32& w, Int32& h);
  virtual void Sized(Int32 w, Int32 h);
  virtual void DrawMsg(Int32 x1, Int32 y1, Int32 x2, Int32 y2, const BaseContainer& msg);

  // Drawing, for DrawMsg.
  void OffScreenOn();
  void DrawSetPen(Int32 colorId);
  void DrawRectangle(Int32 x1, Int32 y1, Int32 x2, Int32 y2);
  void DrawLine(Int32 x1, Int32 y1, Int32 x2, Int32 y2);
  void DrawBitmap(const HostBitmap* bmp, Int32 wx, Int32 wy, Int32 ww, Int32 wh, Int32 x, Int32 y,
                  Int32 w, Int32 h, Int32 mode);
  void DrawText(const String& text, Int32 x, Int32 y);
  void Redraw();

  GeDialog* GetDialog() const { return _dialog; }
  Int32 GetWidth() const { return _width; }
  Int32 GetHeight() const { return _height; }

  // Host side: attaching, resizing and what the last draw did.
  void HostAttach(GeDialog* dialog, Int32 flags);
  void HostResize(Int32 w, Int32 h);
  void HostDraw();
  const std::vector<DrawOp>& HostDrawOps() const { return _ops; }

 private:
  GeDialog* _dialog = nullptr;
  Int32 _width = 0;
  Int32 _height = 0;
  Int32 _flags = 0;
  std::vector<DrawOp> _ops;
};

}  // namespace host
