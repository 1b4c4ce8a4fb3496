/*
 * Imports a file opened through the host's own file menu in two stages. The scene loader only
 * records the file name, the active document and the host's new document in a world container,
 * then posts an event. Later RunHiddenImportCommand picks the document to import into and runs the
 * hidden command, which reads the file name from the same container. The container is the only
 * link between the stages, so it has to be complete before the event goes out.
 * CloseDirectLoadDocument can afterwards remove the host's document if it stayed empty.
 */
#include "VEMRO_import_c4d_Direct.h"

#include "VEMRO_import_c4d_Guard.h"
#include "VEMRO_import_c4d_Ids.h"
#include "VEMRO_import_c4d_Import.h"
#include "VEMRO_import_c4d_Register.h"
#include "c4d_basedocument.h"
#include "c4d_memory.h"
#include "host_console.h"
#include "host_documents.h"
#include "host_events.h"
#include "host_resources.h"
#include "host_world.h"
#include "tolvek_Console.h"

using namespace host;

namespace {

// Keys in the world container for direct loading. LoadDirectFile writes all of them and the later
// stage reads them, so both sides must agree on key and type.
enum : Int32 {
  DIRECT_FILE = 1000,
  DIRECT_ACTIVE_DOC = 1001,
  DIRECT_TARGET_DOC = 1002,
  DIRECT_KEEP_NEW_DOC = 1003,
};

// A bit position, not a mask: flags of 32 set the option, flags of 31 do not.
constexpr Int32 kKeepNewDocumentBit = 5;

}  // namespace

// The host frees node payloads through the library's memory hooks, so they come from there too.
NodeData* cDirectMethod::Alloc() { return scenedoc::NewObj<cDirectMethod>(); }

NodeData* CreateDirectMethod() { return cDirectMethod::Alloc(); }

Bool cDirectMethod::IdentifyDirectFile(GeListNode*, const Filename& name, const UChar*, Int32) {
  return name.CheckSuffix(String("VEMRO"));
}

// Gives 0 once the event is posted, and -1 when an allocation was lost on the way.
Int32 cDirectMethod::LoadDirectFile(GeListNode*, const Filename& name, BaseDocument* doc,
                                    Int32 flags, String*) {
  return CallGuarded<Int32>(-1, [&]() -> Int32 {
    // A hand-over that lost an allocation (a name cut short, the record or the event not made)
    // is no load: the import would read another file, or never run.
    const cAllocationWatch watch;
    ConsolePrint("%s", vemro::FRAME_LINE);
    ConsolePrintString(String("File Opened from File Menu: ") + name.GetString());
    ConsolePrint("%s", vemro::FRAME_LINE);
    StatusClear();

    // Starts from a copy of the stored container, so entries under other keys survive the update.
    BaseContainer bc;
    if (const BaseContainer* stored = GetWorldPluginData(vemro::WORLD_DIRECT_LOAD)) {
      bc = *stored;
    } else {
      ConsolePrint("Not Found BaseContainer: Direct Loader");
      ConsolePrint("%s", vemro::FRAME_LINE);
    }
    bc.SetFilename(DIRECT_FILE, name);
    bc.SetLink(DIRECT_ACTIVE_DOC, GetActiveDocument());
    bc.SetLink(DIRECT_TARGET_DOC, doc);
    bc.SetBool(DIRECT_KEEP_NEW_DOC, ((flags >> kKeepNewDocumentBit) & 1) != 0);
    // Tested before storing, so an incomplete record does not replace the one already there.
    if (watch.Lost()) return -1;
    SetWorldPluginData(vemro::WORLD_DIRECT_LOAD, bc, false);
    if (watch.Lost()) return -1;
    SpecialEventAdd(vemro::EVENT_DIRECT_LOAD);
    return watch.Lost() ? -1 : 0;
  });
}

Bool RegisterLoaderDirect() {
  const String name = GeLoadString(vemro::IDS_LOADERNAME);
  // Without its name from the resources the loader is not registered.
  if (!name.Content()) return false;
  return RegisterSceneLoaderPlugin(vemro::ID_SCENE_LOADER, name, 0, CreateDirectMethod, String());
}

// Compares addresses only and never reads through doc.
Bool IsDocumentInList(const BaseDocument* doc) {
  if (doc == nullptr) return false;
  for (BaseDocument* d = GetFirstDocument(); d != nullptr; d = GetNextDocument(d))
    if (d == doc) return true;
  return false;
}

// Settles which document is active and returns it. If the host's new document is to be kept, or is
// the one that was active before, the active document stays. Otherwise the earlier document is
// made active again, or a fresh one is inserted when the earlier one is no longer listed. Null
// means no hand-over was recorded or no document could be made.
BaseDocument* GetDirectLoadDocument(Bool close) {
  const BaseContainer* bc = GetWorldPluginData(vemro::WORLD_DIRECT_LOAD);
  if (bc == nullptr) return nullptr;
  auto* before = dynamic_cast<BaseDocument*>(bc->GetLink(DIRECT_ACTIVE_DOC));
  auto* created = dynamic_cast<BaseDocument*>(bc->GetLink(DIRECT_TARGET_DOC));
  const Bool keepNew = bc->GetBool(DIRECT_KEEP_NEW_DOC);
  if (before != created && !keepNew) {
    const Bool beforeListed = IsDocumentInList(before);
    // The created document may have been closed since the event was posted, so it is looked up in
    // the list before it is killed.
    if (close && IsDocumentInList(created)) KillDocument(created);
    if (beforeListed) {
      SetActiveDocument(before);
    } else {
      BaseDocument* fresh = scenedoc::NewSceneDocument();
      if (fresh == nullptr) return nullptr;
      InsertBaseDocument(fresh);
      SetActiveDocument(fresh);
      return fresh;
    }
  }
  return GetActiveDocument();
}

Bool RunHiddenImportCommand() {
  BaseDocument* doc = GetDirectLoadDocument(true);
  if (doc == nullptr) return false;
  CommandData* command = FindCommandPlugin(vemro::ID_IMPORT_HIDDEN);
  if (command == nullptr) return false;
  return command->Execute(doc);
}

Bool CloseDirectLoadDocument() {
  const BaseContainer* bc = GetWorldPluginData(vemro::WORLD_DIRECT_LOAD);
  if (bc == nullptr) return false;
  // Threads are stopped first, since they could still be working on the document that is about to
  // be freed.
  StopAllThreads();
  auto* created = dynamic_cast<BaseDocument*>(bc->GetLink(DIRECT_TARGET_DOC));
  if (created == nullptr || !IsDocumentInList(created)) return false;
  // With flag 1003 the import went into this document: only an empty one is closed.
  if (created->GetFirstObject() != nullptr || created->GetFirstMaterial() != nullptr) return false;
  KillDocument(created);
  return true;
}

Bool cCommandPluginHideVEMRO::Execute(BaseDocument* doc) {
  return CallGuarded<Bool>(false, [&]() -> Bool {
    const cAllocationWatch watch;
    Filename file;
    if (const BaseContainer* bc = GetWorldPluginData(vemro::WORLD_DIRECT_LOAD))
      file = bc->GetFilename(DIRECT_FILE);
    StopAllThreads();
    Int32 code = RunImport(doc, true, file);
    // A lost allocation overrides the import's own result, even a success, so a partial import is
    // reported as an error.
    if (watch.Lost()) code = vemro::IDS_OUT_OF_MEMORY;
    if (code != 0) ShowImportError(code);
    return code == 0;
  });
}
