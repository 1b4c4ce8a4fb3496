// The save, load and merge entries of scene files, the library's version text, the plug-in nodes
// of the document's settings hook, and display names of node types.
#pragma once

#include "c4d_basetime.h"
#include "c4d_filename.h"
#include "c4d_string.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseDocument;
class BaseList2D;

// Scene-file ident: the four bytes 'C', '4', 'D', '6' as one big-endian Int32.
constexpr Int32 SCENEFILE_IDENT = 0x43344436;

// Load flags (the document's load filter).
enum : Int32 {
  SCENEFILTER_OBJECTS = 0x1,
  SCENEFILTER_MATERIALS = 0x2,
  SCENEFILTER_REFUSE_OLD = 0x200,      // refuse files of version 12599 or lower
  SCENEFILTER_STOP_AT_PREVIEW = 0x400,  // stop after the preview of the header chunk
  SCENEFILTER_STOP_AT_PREFS = 0x800,    // stop after the preferences chunk
};

// Merge flags.
enum : Int32 {
  MERGE_OBJECTS = 0x1,
  MERGE_MATERIALS = 0x2,
};

// Writes the node (in practice a document) as a scene file. True only when the whole file was
// written and closed. A disk file is written beside the target and then takes its place, so a
// failed save leaves no partial file and an older file at the target unchanged (WriteWholeFile,
// which also removes temporaries that killed saves of the target left). A document
// holding an object whose geometry does not fit together (see GeometryFault) is not saved at
// all: error (when given) then names the object and says why; so it says why for a target whose
// folder is one of the system's own (WriteWholeFile). A save that went through but could not keep
// the rights or attributes of the document it replaced says so in error too (WriteWholeFile).
Bool WriteSceneFile(BaseList2D* node, const Filename& name, Int32 unused = 0, String* error = nullptr);
// Reads a scene file into a new document; null when the file is missing, damaged or refused.
BaseDocument* LoadDocument(const Filename& name, Int32 flags);
// Loads the file and moves its materials (flag 2), objects (flag 1), render data and layers into
// the document. False, document unchanged, when the file cannot be loaded.
Bool MergeDocument(BaseDocument* document, const Filename& name, Int32 flags);

// "20.004".
String GetVersionNumberText();
// "Scenedoc 20.004".
String GetVersionText();

// Plug-in nodes held by scene hook 100004808.
BaseList2D* GetFirstHookPluginNode(BaseDocument* document);
// A new plug-in node of id 465001514 with the start time under 1000 and the name; inserted after
// `after` when that is such a node of this document, else appended. Null on failure.
BaseList2D* AddHookPluginNode(BaseDocument* document, BaseList2D* after, const BaseTime& start,
                              String name);

// Display name of a node type or blend-layer kind; "Unknown Type" for other ids. Tags know it as
// GetNodeTypeName; the saver's name stays.
const Char* GetTypeName(Int32 type);

}  // namespace scenedoc
