/*
 * Records what a user area draws as a list of operations. A redraw goes through HostDraw to
 * DrawMsg, whose drawing calls append to _ops in call order. OffScreenOn empties the list, so a
 * DrawMsg that does not call it adds to the operations of earlier draws.
 */
#include "host_userarea.h"

namespace host {

Bool GeUserArea::GetMinSize(Int32& w, Int32& h) {
  w = 0;
  h = 0;
  return true;
}

void GeUserArea::Sized(Int32, Int32) {}
void GeUserArea::DrawMsg(Int32, Int32, Int32, Int32, const BaseContainer&) {}

void GeUserArea::OffScreenOn() { _ops.clear(); }

void GeUserArea::DrawSetPen(Int32 colorId) {
  DrawOp op;
  op.kind = DrawOp::Pen;
  // The field e depends on the kind: the colour id for a pen, the mode for a bitmap.
  op.e = colorId;
  _ops.push_back(op);
}

void GeUserArea::DrawRectangle(Int32 x1, Int32 y1, Int32 x2, Int32 y2) {
  DrawOp op;
  op.kind = DrawOp::Rectangle;
  op.a = x1;
  op.b = y1;
  op.c = x2;
  op.d = y2;
  _ops.push_back(op);
}

void GeUserArea::DrawLine(Int32 x1, Int32 y1, Int32 x2, Int32 y2) {
  DrawOp op;
  op.kind = DrawOp::Line;
  op.a = x1;
  op.b = y1;
  op.c = x2;
  op.d = y2;
  _ops.push_back(op);
}

// The four unnamed integers are not recorded; only the target rectangle, mode and bitmap are.
void GeUserArea::DrawBitmap(const HostBitmap* bmp, Int32 wx, Int32 wy, Int32 ww, Int32 wh, Int32,
                            Int32, Int32, Int32, Int32 mode) {
  DrawOp op;
  op.kind = DrawOp::Bitmap;
  op.a = wx;
  op.b = wy;
  op.c = ww;
  op.d = wh;
  op.e = mode;
  op.bitmap = bmp;
  _ops.push_back(op);
}

void GeUserArea::DrawText(const String& text, Int32 x, Int32 y) {
  DrawOp op;
  op.kind = DrawOp::Text;
  op.a = x;
  op.b = y;
  op.text = text;
  _ops.push_back(op);
}

void GeUserArea::Redraw() { HostDraw(); }

void GeUserArea::HostAttach(GeDialog* dialog, Int32 flags) {
  _dialog = dialog;
  _flags = flags;
}

void GeUserArea::HostResize(Int32 w, Int32 h) {
  _width = w;
  _height = h;
  // Called after the size is stored, so a Redraw from within Sized already covers the new area.
  Sized(w, h);
}

void GeUserArea::HostDraw() {
  const BaseContainer msg;
  DrawMsg(0, 0, _width, _height, msg);
}

}  // namespace host
