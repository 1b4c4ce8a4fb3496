// The views of a document: making sure it has one, the test a plug-in makes before drawing into
// one, and the host's own command that frames the scene in the active view.
#pragma once

#include "host_types.h"

namespace scenedoc {
class BaseDraw;
}  // namespace scenedoc

namespace host {

using scenedoc::BaseDraw;

// Gives a document without views a panel of the standard views. True when the document's active
// view exists afterwards; false without a document, when out of memory, or when the document's
// active view index names no view.
Bool EnsureDocumentView(BaseDocument* doc);
// The test before drawing into a view: true when drawing is to stop now (no view, or the person
// is breaking off with Esc; the key stays for whoever reads the keyboard next), false when the
// view may be drawn.
Bool TestViewBreak(BaseDraw* view);

// The host's own commands, run through CallCommand like a plug-in's.
enum : Int32 {
  // Moves the active view's camera, keeping its direction, onto the line through the centre of
  // the box around what the view shows (instances too, hidden objects not), at the distance
  // where the box fits its angle of view.
  COMMAND_FRAME_SCENE = 12148,
};

}  // namespace host
