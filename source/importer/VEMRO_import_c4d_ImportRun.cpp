// One import run: file dialog (or the file File > Open handed over), header, settings dialog,
// the whole file, target document and root, instance dialog, index tables, scene building,
// clean-up, sorting, refresh and the timing log.
#include <memory>
#include <new>
#include <string>

#include "VEMRO_import_c4d_Dialog.h"
#include "VEMRO_import_c4d_DlgInstance.h"
#include "VEMRO_import_c4d_Guard.h"
#include "VEMRO_import_c4d_Ids.h"
#include "VEMRO_import_c4d_Import.h"
#include "VEMRO_import_c4d_ImportController.h"
#include "VEMRO_import_c4d_ImportLog.h"
#include "VEMRO_import_c4d_ImportTools.h"
#include "VEMRO_import_c4d_IndexReport.h"
#include "VEMRO_import_c4d_Loader.h"
#include "VEMRO_import_c4d_MadeFolders.h"
#include "VEMRO_import_c4d_Memory.h"
#include "VEMRO_import_c4d_Parameters.h"
#include "VEMRO_import_c4d_Progress.h"
#include "VEMRO_import_c4d_SceneBuild.h"
#include "VEMRO_import_c4d_ShownName.h"
#include "VEMRO_import_c4d_Tag_Vemro.h"
#include "c4d_basedocument.h"
#include "c4d_baseobject.h"
#include "c4d_basetag.h"
#include "c4d_rootlist2d.h"
#include "c4d_viewpanel_basedraw.h"
#include "host_console.h"
#include "host_documents.h"
#include "host_events.h"
#include "host_resources.h"
#include "host_tags.h"
#include "host_views.h"
#include "tolvek_Console.h"
#include "tolvek_HostWrappers.h"

using namespace host;

namespace {

enum : Int32 {
  STATUS_CLEAN = 10902,
  STATUS_POLYGONS = 10903,
  STATUS_REFRESH = 10908,
  STATUS_DELETE_OLD = 10909,
  STATUS_SORT = 10910,
};

enum : Int32 {
  OBJECT_NULL = 5140,
  TAG_REMOVED_ON_UPDATE_A = 1024180,
  TAG_REMOVED_ON_UPDATE_B = 465000404,
};

// Offsets up to the Float32 value 1e-6 are rounding noise of the exporter.
constexpr Float64 kCentreTolerance = 9.999999974752427e-07;

// An undo group that is ended on every way out of the run, so a failed import never leaves the
// document's undo record open.
class UndoGroup {
 public:
  ~UndoGroup() { End(); }
  void Start(BaseDocument* doc) {
    End();
    if (doc != nullptr && StartUndo(doc)) _doc = doc;
  }
  void End() {
    if (_doc != nullptr) EndUndo(_doc);
    _doc = nullptr;
  }

 private:
  BaseDocument* _doc = nullptr;
};

void SetStatus(Int32 resourceId) { StatusSetText(GeLoadString(resourceId)); }

void ClearStatusWithSpin() {
  StatusClear();
  StatusSetSpin();
}

Filename WithoutSuffix(const Filename& name) {
  Filename copy = name;
  copy.ClearSuffix();
  return copy;
}

// Removes every tag of the type from op, recording an undo step for each when asked.
void RemoveTags(BaseDocument* doc, BaseObject* op, Int32 type, Bool undo) {
  while (BaseTag* tag = op->GetTag(type)) {
    if (undo) AddUndoDelete(doc, tag);
    tag->Remove();
    BaseTag::Free(tag);
  }
}

class ImportRun {
 public:
  ImportRun(cController* c, BaseDocument* doc) : _c(c), _callingDoc(doc) {}
  Int32 Run(Bool direct, const Filename& fileName);

 private:
  Int32 OpenAndIdentify(Bool direct, const Filename& fileName);
  Int32 SettingsDialog(Bool direct);
  Int32 LoadFile();
  Int32 ChooseDocument();
  Int32 MakeRoot();
  Int32 UpdateRoot(BaseObject* root);
  void RebaseCentre();
  Int32 Instances();
  void ForceOptions();
  Int32 IndexTables();
  Int32 Build();
  void Refresh();
  void FinishDocumentName();
  // After a loss the import stops at the next step, as out of memory: what a step built from less
  // (an object under the host's default name, say) is not told by the steps after it.
  Int32 Stopped(Int32 code) const { return code == 0 && _watch.Lost() ? RUN_ERROR_MEMORY : code; }

  Bool Undo() const { return _p->useUndo; }
  // Milliseconds since the last call.
  Int32 Lap() {
    const Int32 now = GeGetTimer();
    const Int32 elapsed = now - _mark;
    _mark = now;
    return elapsed;
  }

  cController* _c;
  BaseDocument* _callingDoc;
  cParameters* _p = nullptr;
  cLoader* _loader = nullptr;
  BaseDocument* _doc = nullptr;
  BaseTag* _tag = nullptr;
  Bool _tagCentreRead = false;
  Vector _previousCentre;
  Filename _file;
  UndoGroup _undo;
  cImportTimes _times;
  Int32 _mark = 0;
  const cAllocationWatch _watch;
};

Int32 ImportRun::Run(Bool direct, const Filename& fileName) {
  if (_c->parameters == nullptr || _c->file == nullptr || _c->loader == nullptr) return RUN_ERROR_MEMORY;
  _p = _c->parameters.get();
  _loader = _c->loader.get();

  Int32 code = OpenAndIdentify(direct, fileName);
  if (code == 0) code = SettingsDialog(direct);
  if (code == 0) code = LoadFile();
  if (code == 0) code = ChooseDocument();
  if (code != 0) return code;

  ConsolePrint("%s", vemro::FRAME_LINE);
  if (Undo()) _undo.Start(_doc);
  code = MakeRoot();
  if (code != 0) return code;
  RebaseCentre();

  if (Undo()) AddUndoChange(_doc, _p->rootObject);
  WriteSettingsToTag(_tag, *_p, _loader);
  if (Undo()) AddUndoChange(_doc, _tag);

  if (!CreateSceneModules(_c)) return RUN_ERROR_MEMORY;
  code = Instances();
  if (code != 0) return code;

  // Preparation: the dialogs' time is not counted from here on.
  const Int32 preparationStart = GeGetTimer();
  SetMousePointer(MOUSE_BUSY);
  ForceOptions();
  code = SetupMaterialMode(_c->attrib.get());
  if (code != 0) return code;
  _p->flag12106 = false;
  _p->flag12303 = false;
  if (!_p->nameSeparator.Content()) _p->nameSeparator = String("::");
  const String blank(_p->separatorSpaces ? " " : "");
  _p->joinedSeparator = blank + _p->nameSeparator + blank;

  code = IndexTables();
  if (code == 0) code = Build();
  if (code != 0) return code;

  Refresh();
  FinishDocumentName();
  _undo.End();
  _times.totalRun = _times.fileLoad + (GeGetTimer() - preparationStart);
  PrintTimingLog(_times);
  return 0;
}

Int32 ImportRun::OpenAndIdentify(Bool direct, const Filename& fileName) {
  const String title = GeLoadString(vemro::IDS_IMPORTTITLE);
  if (!title.Content()) return RUN_ERROR_RESOURCES;
  _file = fileName;
  if (!direct && !SelectSceneFile(_file, title)) return vemro::IDS_CANCELLED;

  BaseFile& file = *_c->file;
  if (!OpenFileRead(file, _file)) {
    const Int32 error = GetFileError(file);
    return error != 0 ? error : -1;
  }
  if (!_loader->IdentifyOwnFile(_file)) return RUN_ERROR_NOT_SCENE;
  _p->fileName = _file;
  _loader->Settings().fileName = _file;
  return _loader->ReadHeader();
}

Int32 ImportRun::SettingsDialog(Bool direct) {
  // Counted like every allocation of the run: a dialog that could not be made is out of memory.
  // Owned across the open, which may throw.
  const std::unique_ptr<cDialog> dialog(tolvek_Checked(new (std::nothrow) cDialog(_p, _loader, direct)));
  if (dialog == nullptr) return RUN_ERROR_SETTINGS_DIALOG;
  return dialog->Open() ? 0 : vemro::IDS_CANCELLED;
}

Int32 ImportRun::LoadFile() {
  Lap();
  SetMousePointer(MOUSE_BUSY);
  _loader->Settings().importScale = _p->scale;
  _loader->Settings().uvScale = _p->uvwScale;
  // Scene building takes no normals from the file (the normals command makes them): the section
  // is read past without keeping its records.
  _loader->Settings().keepNormals = false;
  // With material groups the records are kept by shader (IndexTables): the reader puts them in
  // that order as it reads, instead of their being copied into it afterwards.
  _loader->Settings().shaderOrder = _p->materialGroups;
  const Int32 code = _loader->LoadAll();
  if (code != 0) return code;
  if (_loader->Tally().uvws != _loader->Tally().polygons) return RUN_ERROR_UVW_COUNT;
  _c->file->Close();
  _times.fileLoad = Lap();
  return 0;
}

Int32 ImportRun::ChooseDocument() {
  // A command may run without any document in this host; an import then gets a new one, as it
  // would in mode 0, instead of writing through a null document.
  if (_p->importMode != 0 && _callingDoc != nullptr) {
    _doc = _callingDoc;
  } else {
    _doc = scenedoc::NewSceneDocument();
    if (_doc == nullptr) return RUN_ERROR_NEW_DOCUMENT;
    if (_p->importMode == 2) _p->importMode = 1;
    _doc->SetDocumentName(_file.GetFile());
    InsertBaseDocument(_doc);
    SetActiveDocument(_doc);
    EnsureDocumentView(_doc);
  }
  _p->document = _doc;
  return 0;
}

Int32 ImportRun::MakeRoot() {
  if (_p->importMode == 2) return UpdateRoot(_p->rootObject);

  if (_doc->GetFirstObject() == nullptr) _doc->SetDocumentName(_file.GetFile());
  BaseObject* root = BaseObject::Alloc(OBJECT_NULL);
  if (root == nullptr) return RUN_ERROR_ROOT_NULL;
  root->SetName(WithoutSuffix(_file).GetFileString());
  _tag = MakePluginTag(root, vemro::ID_SETTINGS_TAG);
  if (_tag == nullptr) {
    BaseObject::Free(root);
    return RUN_ERROR_SETTINGS_TAG;
  }
  scenedoc::RootList2D* objects = _doc->GetObjectList();
  if (objects == nullptr || !objects->InsertFirst(root)) {
    _tag = nullptr;
    BaseObject::Free(root);
    return RUN_ERROR_ROOT_NULL;
  }
  root->SetDocument(_doc);
  _p->rootObject = root;
  if (Undo()) AddUndoNew(_doc, root);
  return 0;
}

Int32 ImportRun::UpdateRoot(BaseObject* root) {
  // The settings dialog offers only roots of earlier imports; without one there is nothing to
  // update.
  if (root == nullptr) return RUN_ERROR_ROOT_NULL;
  RemoveTags(_doc, root, TAG_REMOVED_ON_UPDATE_A, Undo());
  RemoveTags(_doc, root, TAG_REMOVED_ON_UPDATE_B, Undo());
  _tag = root->GetTag(vemro::ID_SETTINGS_TAG);
  if (_tag != nullptr) {
    const BaseContainer* data = _tag->GetDataInstance();
    _previousCentre = Vector(data->GetFloat(VEMROTAG_CENTER_X), data->GetFloat(VEMROTAG_CENTER_Y),
                             data->GetFloat(VEMROTAG_CENTER_Z));
    _tagCentreRead = data->GetBool(VEMROTAG_CENTER_AT_ORIGIN);
    return 0;
  }
  _tag = MakePluginTag(root, vemro::ID_SETTINGS_TAG);
  if (_tag == nullptr) return RUN_ERROR_SETTINGS_TAG;
  if (Undo()) AddUndoNew(_doc, _tag);
  return 0;
}

void ImportRun::RebaseCentre() {
  const Vector centre = _loader->GetCentre();
  _p->previousCenter = _previousCentre;
  _p->offset = centre - _previousCentre;
  _p->center = centre;
  _p->tagCenterFlag = _tagCentreRead;
  if (_tagCentreRead || _p->centerAtOrigin)
    _p->offsetFlag = scenedoc::Length(_p->offset) > kCentreTolerance;
  else
    _p->center = Vector();
}

Int32 ImportRun::Instances() {
  if (!_p->useInstances) return 0;
  cMemory* memory = _c->memory.get();
  const Int32 code = memory->BuildInstances();
  if (code != 0) return code;
  if (memory->GetNameCount() <= 0) return 0;
  // The row, and the objects, take another name than the scene's: the user looks for it.
  for (const InstanceGroup& group : memory->Names())
    if (group.readName.Content())
      ConsolePrintString(String("Warning: Instance group renamed, its name reads like another group's: ") +
                         ShownSceneName(group.readName, group.bytes) + String(" as ") + group.name);

  const std::unique_ptr<cDlgInstance> dialog(tolvek_Checked(new (std::nothrow) cDlgInstance(memory)));
  if (dialog == nullptr) return RUN_ERROR_INSTANCE_DIALOG;
  const cAllocationWatch watch;
  const Bool confirmed = dialog->Open();
  // A dialog that could not show its rows was not declined: without them the import would go on
  // with less than was asked.
  if (watch.Lost()) return RUN_ERROR_MEMORY;
  // A person may break off the import as the dialog closes, before it writes anything.
  if (CheckUserBreak()) return vemro::IDS_CANCELLED;
  if (confirmed && memory->MarkedGroupCount() > 0) {
    const Int32 code = memory->BuildInstanceGroups();
    if (code == MEMORY_ERROR_ALLOC) return RUN_ERROR_MEMORY;
    if (code != 0) return RUN_ERROR_INSTANCE_GROUPS;
  } else {
    _p->useInstances = false;
  }
  return 0;
}

void ImportRun::ForceOptions() {
  if (_loader->GetVersion() < SCENE_VERSION_250) _p->groupByElement = false;
  if (_loader->Tally().uvws == 0) _p->importUvw = false;
  if (_loader->Tally().normals == 0) _p->flag12303 = false;
  _p->flag12203 = false;
  if (!_p->materialGroups) {
    _p->assignMaterials = false;
    _p->flag12203 = true;
  }
  if (!_p->groupNulls)
    _p->materialTarget = 1;
  else if (_p->materialTarget == 0)
    _p->removeEmptyPolygons = true;
}

Int32 ImportRun::IndexTables() {
  Lap();
  cMemory* memory = _c->memory.get();
  // With material groups every object takes one shader's polygons in file order, so the records
  // may be kept by shader: each object's then come free with it.
  if (!_p->importUvw) _loader->ReleaseUvws();
  if (!_p->flag12203) _loader->GroupPolygonsByShader();
  Int32 code = memory->BuildElementIndex();
  if (code == 0 && _p->groupNulls) {
    code = memory->BuildMaterialIndex();
    if (code == 0 && _p->groupByStory) code = memory->BuildStoryCounts();
    if (code == 0 && _p->groupByClass) code = memory->BuildClassCounts();
  }
  if (code != 0) return code;
  PrintIndexReport(CountIndicesOutsideTables(*_loader, *_p), *_p);
  _times.matrixCreate = Lap();

  cCleaner* cleaner = _c->cleaner.get();
  if (cleaner == nullptr) return RUN_ERROR_MEMORY;
  cleaner->document = _doc;
  if (_p->importMode == 2) {
    SetStatus(STATUS_DELETE_OLD);
    cleaner->DeleteOldObjectsTree(_p->rootObject, true, Undo());
    ConsolePrintString(String(std::to_string(cleaner->deletedCount).c_str()) +
                       String(" Object Deleted"));
    ConsolePrint("%s", vemro::FRAME_LINE);
    ClearStatusWithSpin();
  }
  _times.prepareFile = _times.matrixCreate + Lap();
  return 0;
}

Int32 ImportRun::Build() {
  _p->instancePass = false;
  _p->materialSplit = _p->groupNulls;
  SetStatus(STATUS_POLYGONS);
  Int32 code = Stopped(BuildHierarchy(_c->hierarchy.get()));
  ClearStatusWithSpin();
  if (code != 0) return code;
  _times.polygonsCreate = Lap();

  if (_p->useInstances) {
    _p->instancePass = true;
    _p->materialSplit = false;
    _p->materialTarget = 1;
    code = Stopped(CreateObjects(_c->hierarchy.get()));
    if (code != 0) return code;
    _times.objectsCreate = Lap();
    _p->instancePass = false;
  }

  code = Stopped(CreateCameras(_c->camera.get()));
  if (code != 0) return code;
  _times.camerasCreate = Lap();
  code = Stopped(CreateLights(_c->light.get()));
  if (code != 0) return code;
  _times.lightsCreate = Lap();

  cCleaner* cleaner = _c->cleaner.get();
  BaseObject* root = _p->rootObject;
  SetStatus(STATUS_CLEAN);
  if (_p->importMode == 2 && _p->removeEmptyPolygons) cleaner->RemoveEmptyPolygonsTree(root);
  // Group nulls that received nothing go in every mode; the user's own nulls stay.
  cleaner->RemoveEmptyObjectsTree(root, true, false, false);
  ClearStatusWithSpin();
  _times.hierarchyClean = Lap();
  code = Stopped(0);
  if (code != 0) return code;

  if (_p->optimize || _p->untriangulate) {
    code = Stopped(_c->hierarchy->Optimize(root, cleaner->polygonsKept));
    if (code != 0) return code;
  }
  _times.optimizing = Lap();

  SetStatus(STATUS_SORT);
  if (_p->sortObjects) {
    ConsolePrint("%s", vemro::FRAME_LINE);
    ConsolePrint("Sorting....");
    ConsolePrint("%s", vemro::FRAME_LINE);
    cSort sorter(_doc, _p->sortImporterNullsOnly);
    code = Stopped(sorter.SortTree(root));
    if (code != 0) return code;
  }
  cleaner->RemoveNewNullTagsTree(root);
  ClearStatusWithSpin();
  _times.sort = Lap();
  return Stopped(0);
}

void ImportRun::Refresh() {
  SetStatus(STATUS_REFRESH);
  _doc->Message(scenedoc::MSG_UPDATE, nullptr);
  EventAdd();
  // An update leaves the view as the user framed it.
  if (_p->importMode != 2 && EnsureDocumentView(_doc)) {
    scenedoc::BaseDraw* view = _doc->GetActiveBaseDraw();
    if (!TestViewBreak(view)) {
      DrawViews(DRAWFLAGS_FORCEFULLREDRAW);
      CallCommand(COMMAND_FRAME_SCENE);
      view->Message(scenedoc::MSG_UPDATE, nullptr);
    }
  }
  StatusClear();
  _times.refresh = Lap();
}

void ImportRun::FinishDocumentName() {
  if (_p->importMode == 2) return;
  const Filename& name = _doc->GetDocumentName();
  if (name.CheckSuffix(String("VEMRO")) || !_doc->GetDocumentPath().Content())
    _doc->SetDocumentName(WithoutSuffix(name));
}

}  // namespace

Int32 RunController(cController* controller, BaseDocument* doc, Bool direct,
                    const Filename& fileName) {
  if (controller == nullptr) return RUN_ERROR_MEMORY;
  ImportRun run(controller, doc);
  return run.Run(direct, fileName);
}

Int32 RunImport(BaseDocument* doc, Bool direct, const Filename& fileName) {
  // A run that saw any failed allocation has lost data: it fails as out of memory however far it
  // came.
  const cAllocationWatch watch;
  // Kept past the modules: only the final result says whether the import failed.
  cMadeFolders madeFolders;
  Int32 code = RUN_ERROR_MEMORY;
  try {
    cController controller;
    controller.madeFolders = &madeFolders;
    CreateModules(&controller);
    // Modules made from less would tell of it as the run goes on.
    if (!watch.Lost()) code = RunController(&controller, doc, direct, fileName);
    DestroyModules(&controller);
  } catch (const std::bad_alloc&) {
    code = RUN_ERROR_MEMORY;
  }
  if (watch.Lost()) code = RUN_ERROR_MEMORY;
  // A failed import leaves no new empty folder beside the scene.
  if (code != 0) madeFolders.RemoveEmpty();
  return code;
}
