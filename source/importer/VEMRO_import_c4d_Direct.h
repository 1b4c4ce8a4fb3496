// File > Open of a scene file: the scene loader records the file and the documents in world
// container 1027287 and posts an event; the hidden command then imports in direct mode.
#pragma once

#include "host_plugins.h"

class cDirectMethod : public host::SceneLoaderData {
 public:
  static host::NodeData* Alloc();
  // True for the suffix "VEMRO"; the probe bytes are not looked at.
  host::Bool IdentifyDirectFile(host::GeListNode* node, const host::Filename& name,
                                const host::UChar* probe, host::Int32 size);
  // Records the hand-over and posts event 1027291; the document stays empty. Always 0.
  host::Int32 LoadDirectFile(host::GeListNode* node, const host::Filename& name,
                             host::BaseDocument* doc, host::Int32 flags, host::String* error);

  // The host calls every scene loader through Identify and Load; these hand over to the above.
  host::Bool Identify(host::GeListNode* node, const host::Filename& name, const host::UChar* probe,
                      host::Int32 size) override {
    return IdentifyDirectFile(node, name, probe, size);
  }
  host::Int32 Load(host::GeListNode* node, const host::Filename& name, host::BaseDocument* doc,
                   host::Int32 flags, host::String* error) override {
    return LoadDirectFile(node, name, doc, flags, error);
  }
};

// The hidden import command 1027289.
class cCommandPluginHideVEMRO : public host::CommandData {
 public:
  host::Bool Execute(host::BaseDocument* doc) override;
};

host::NodeData* CreateDirectMethod();
// Message 1027289: imports into the direct-load document through the hidden command.
host::Bool RunHiddenImportCommand();
// The document to import into; with close, the host's new empty document is closed when the
// document active before File > Open is used instead.
host::BaseDocument* GetDirectLoadDocument(host::Bool close);
host::Bool IsDocumentInList(const host::BaseDocument* doc);
// Message 1054062: closes the document File > Open created, when it is still listed and empty.
host::Bool CloseDirectLoadDocument();
