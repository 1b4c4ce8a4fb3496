// BaseDocument: the root node of a scene. It owns the lists of objects, materials, layers, render
// settings, view panels and scene hooks, the document preferences, the document settings and the
// containers of document-wide parameters. A scene file is one document written as chunk 110059.
#pragma once

#include "c4d_basebitmap.h"
#include "c4d_basecontainer.h"
#include "c4d_baselist2d.h"
#include "c4d_basetime.h"
#include "c4d_docprefs.h"
#include "c4d_filename.h"
#include "c4d_rootlist2d.h"
#include "c4d_takecontext.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseLink;
class BaseDraw;
class BaseSceneHook;
class CKey;
class RootSceneHook;

// Chunk ids of the document.
enum : Int32 {
  CHUNK_DOCUMENT = 110059,       // the document; also the id of its settings chunk (level 15)
  CHUNK_DOCUMENT_HEADER = 110024,
  CHUNK_DOCUMENT_MATERIALS = 110308,
  CHUNK_DOCUMENT_OBJECTS = 110107,
  CHUNK_DOCUMENT_LAYERS = 110134,
  CHUNK_DOCUMENT_RENDERDATA = 110106,
  CHUNK_DOCUMENT_VIEWPANELS = 110123,
  CHUNK_DOCUMENT_SCENEHOOKS = 110125,
  DOCUMENT_SETTINGS_LEVEL = 15,
  DOCUMENT_FILE_VERSION = 20021,  // version number written in the header chunk
};

// Document parameters and data-container ids.
enum : Int32 {
  DOCUMENT_TIME = 1000,
  DOCUMENT_FOLDER = 1012,
  DOCUMENT_FILENAME = 1013,
  DOCUMENT_FLAG0 = 1014,  // 1014 .. 1017: the flags of the current mode
  DOCUMENT_VALUE1019 = 1019,
  DOCUMENT_MODE = 1020,
  DOCUMENT_INVERTED_FLAG = 1022,
  DOCUMENT_CREATOR = 2000,
  DOCUMENT_CREATOR_ID = 2001,
  DOCUMENT_CREATOR_DISPLAY = 2002,
  DOCUMENT_SAVER = 2003,
  DOCUMENT_SAVER_ID = 2004,
  DOCUMENT_SAVER_DISPLAY = 2005,
  DOCUMENT_FILE_FORMAT = 2009,
  DOCUMENT_FILE_VERSION_TEXT = 2010,
  DOCUMENT_CREATION_TIME = 2020,
  DOCUMENT_CREATION_TIME_TEXT = 2021,
  DOCUMENT_SAVE_TIME = 2022,
  DOCUMENT_SAVE_TIME_TEXT = 2023,
  DOCUMENT_COLOR = 2112,
  DOCUMENT_COLOR_MODE = 2113,
  DOCUMENT_RANGE_PRESET = 2114,
  DOCUMENT_RANGE_LOWER = 2115,
  DOCUMENT_RANGE_UPPER = 2116,
  DOCUMENT_UNITSCALE = 2117,
  DOCUMENT_ACTIVE_VIEW = 10001,
  DOCUMENT_CORRECTED_1019 = 50016,
  DOCUMENT_INVERTED_SOURCE = 100004828,
};

// Writer id stored when the host reports none.
constexpr Int32 DOCUMENT_DEFAULT_WRITER_ID = 200000219;
// Scene hooks every document carries.
constexpr Int32 SCENEHOOK_SETTINGS = 100004808;
constexpr Int32 SCENEHOOK_TAKES = 431000055;
// Mode ids choosing a flag group.
constexpr Int32 DOCUMENT_MODE_A = 200000088;
constexpr Int32 DOCUMENT_MODE_B = 200000089;
constexpr Int32 DOCUMENT_MODE_C = 200000090;
constexpr Int32 DOCUMENT_SECOND_MODE = 200000083;
// Flag word bit of the active render data.
constexpr Int32 RENDERDATA_ACTIVE_BIT = 0x10000000;

// Growable array of owned links (the take code keeps its node references in them).
class BaseLinkArray {
 public:
  BaseLinkArray() = default;
  ~BaseLinkArray() { Clear(); }
  BaseLinkArray(const BaseLinkArray&) = delete;
  BaseLinkArray& operator=(const BaseLinkArray&) = delete;

  // Takes over the link; false (link untouched) when out of memory.
  Bool Append(BaseLink* link);
  Int32 GetCount() const { return _count; }
  // Null outside 0 .. count-1.
  BaseLink* Get(Int32 index) const;
  // Frees every link and the block; count and capacity become 0.
  void Clear();

 private:
  BaseLink** _links = nullptr;
  Int32 _count = 0;
  Int32 _capacity = 0;
};

// The settings of new animation keys.
struct DocumentKeyDefaults {
  Int32 interpolation = 1;
  Int32 autoTangentMode = 1;
  Int32 extra = 0;  // the value after the auto-tangent mode; saved and loaded only
  Bool flag = false;
  // Key bits in saved order: 40, 41, 42, 46, 44, 45, 39, 38, spare, spare, 43, 84, 85, 86.
  Bool bits[14] = {false, true, false, true, false, false, false, false, false, false, false, false,
                   true, false};
};

// The key settings a key's tangent preset saves before it changes them (not saved in files).
struct StoredKeySettings {
  Int32 interpolation = 0;
  Int32 autoTangentMode = 0;
  // Key bits 46, 41, 85, 86, 42, 84.
  Bool bits[6] = {false, false, false, false, false, false};
};

// The node message that a node's content changed.
constexpr Int32 MSG_UPDATE = 5;

class BaseDocument : public BaseList2D {
 public:
  BaseDocument();
  ~BaseDocument() override;

  // --- Virtual operations
  // 110059, 110050, the node type and 0.
  Bool IsInstanceOf(Int32 type) const override;
  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  // Records the save time, saver text and id in the data container, then writes the document.
  Bool Write(HyperFile* hf) const override;
  // dest must be a document.
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;
  Bool GetParameter(const ParameterPath& path, GeData& out, Int32 flags) const override;
  Bool SetParameter(const ParameterPath& path, const GeData& value, Int32 flags) override;
  GeListNode* GetClone(Int32 flags, LinkTranslation* translation) const override;
  // MSG_UPDATE tells the document that its content changed; it counts them (GetUpdateCount).
  Bool Message(Int32 id, void* data) override;
  using BaseList2D::GetParameter;
  using BaseList2D::SetParameter;

  // --- Traversal
  Bool VisitAll();
  Bool VisitBegin() { return true; }
  Bool VisitObject(BaseList2D* object);
  Bool VisitLayer(BaseList2D* layer);

  // --- Lists
  BaseList2D* GetFirstObject() const;
  BaseList2D* GetFirstMaterial() const;
  BaseList2D* GetFirstLayer() const;
  BaseList2D* GetFirstRenderData() const;
  BaseList2D* GetFirstViewPanel() const;
  BaseList2D* GetFirstSceneHook() const;
  // First scene hook whose type is the id.
  BaseList2D* FindSceneHook(Int32 id) const;
  BaseDocument* GetNext() const { return static_cast<BaseDocument*>(BaseList2D::GetNext()); }
  BaseDocument* GetPrev() const { return static_cast<BaseDocument*>(BaseList2D::GetPrev()); }

  RootList2D* GetObjectList() const { return _objects; }
  RootList2D* GetMaterialList() const { return _materials; }
  RootList2D* GetLayerList() const { return _layers; }
  RootList2D* GetRenderDataList() const { return _renderData; }
  RootList2D* GetViewPanelList() const { return _viewPanels; }
  RootList2D* GetSceneHookList() const { return _sceneHooks; }

  // --- Insertion (the node takes this document and the list it lands in)
  Bool InsertMaterial(BaseList2D* material, BaseList2D* pred = nullptr);
  Bool InsertObject(BaseList2D* object, BaseList2D* parent, BaseList2D* pred);
  Bool InsertLayer(BaseList2D* layer, BaseList2D* parent, BaseList2D* pred);
  Bool InsertRenderData(BaseList2D* renderData, BaseList2D* parent, BaseList2D* pred);
  Bool InsertRenderDataLast(BaseList2D* renderData);
  // Deletes every material, object and layer.
  void FlushContent();
  // A sky object named "Sky" and its hidden sky material, linked to each other and appended to
  // the object and material lists; null when either cannot be made.
  BaseList2D* CreateSky();

  // --- Render settings and views
  BaseList2D* GetActiveRenderData();
  void SetActiveRenderData(BaseList2D* renderData);
  Int32 GetBaseDrawCount() const;
  BaseDraw* GetBaseDraw(Int32 index) const;
  BaseDraw* GetActiveBaseDraw() const;
  BaseDraw* GetRenderBaseDraw() const;
  BaseList2D* GetViewCamera() const;
  Bool SetViewCamera(BaseList2D* camera);

  // --- Document values
  const BaseTime& GetTime() const { return _time; }
  void SetTime(const BaseTime& time) { _time = time; }
  Int32 GetFps() const { return _prefs.GetFps(); }
  void SetFps(Int32 fps) { _prefs.SetFps(fps); }
  Int32 GetValue1019() const { return _value1019; }
  void SetValue1019(Int32 value) { _value1019 = value; }
  Int32 GetModeId() const { return _modeId; }
  void SetModeId(Int32 mode) { _modeId = mode; }
  Int32 GetSecondModeId() const { return _secondModeId; }
  // The four flags of the current mode id.
  Bool* GetFlagGroup();
  const Bool* GetFlagGroup() const;
  Bool GetHeaderFlag() const { return _headerFlag; }
  // Lower bound of the range preset (mode: the value's Int32, else data-container 2114).
  Float GetRangePreset(Float& lower, Float& upper, const GeData* mode = nullptr) const;
  TakeContext* GetTakeHelper();
  DocumentPref& GetDocumentPref() { return _prefs; }
  // The preview image, written with the document when it has pixels.
  BaseBitmap* GetPreview() { return &_preview; }
  const BaseBitmap* GetPreview() const { return &_preview; }
  const DocumentPref& GetDocumentPref() const { return _prefs; }
  const Filename& GetDocumentPath() const { return _folder; }
  const Filename& GetDocumentName() const { return _fileName; }
  void SetDocumentPath(const Filename& folder) { _folder = folder; }
  void SetDocumentName(const Filename& name) { _fileName = name; }
  // The six document containers (0 .. 5); null outside.
  BaseContainer* GetDocumentContainer(Int32 index);

  const DocumentKeyDefaults& GetKeyDefaults() const { return _keyDefaults; }
  DocumentKeyDefaults& GetKeyDefaults() { return _keyDefaults; }
  // The key's interpolation, automatic-tangent mode and settings become the defaults of new keys,
  // with the flag. Nothing for a null key.
  void SetDefaultKey(const CKey* key, Bool flag);
  // Applies the defaults to the key and gives their flag; false (nothing done) for a null key.
  Bool GetDefaultKey(CKey* key, Bool& flag) const;
  // The settings a tangent preset replaces, kept and put back.
  void StoreKeyDefaults(const CKey* key);
  void ApplyKeyDefaults(CKey* key) const;

  // --- Loading state
  Int32 GetLoadFilter() const { return _loadFilter; }
  void SetLoadFilter(Int32 flags) { _loadFilter = flags; }
  Int32 GetFileVersion() const { return _fileVersion; }
  Int32 GetUpdateCount() const { return _updates; }

 private:
  friend BaseDocument* NewSceneDocument();

  void CreateLists();
  void CreateSceneHooks();
  void FillDataContainer();
  Bool WriteHeaderChunk(HyperFile* hf) const;
  Bool WriteLists(HyperFile* hf) const;
  Bool WriteSettingsChunk(HyperFile* hf) const;
  Bool ReadHeaderChunk(HyperFile* hf, Int32 level);
  Bool ReadSettingsChunk(HyperFile* hf, Int32 level);
  Bool ReadSceneHooks(HyperFile* hf);
  // Records the current time, creator or saver text and writer id under the three ids.
  // False when memory ran short; the container then holds the entries it held before.
  Bool RecordWriter(Int32 timeId, Int32 textId, Int32 idId);

  RootList2D* _objects = nullptr;
  RootList2D* _materials = nullptr;
  RootList2D* _layers = nullptr;
  RootList2D* _renderData = nullptr;
  RootList2D* _viewPanels = nullptr;
  RootList2D* _sceneHooks = nullptr;
  Bool _headerFlag = false;
  Int32 _loadFilter = 3;
  Int32 _fileVersion = 0;
  Int32 _updates = 0;
  BaseTime _time;
  Int32 _value1019 = 11;
  Int32 _modeId = DOCUMENT_MODE_A;
  Int32 _secondModeId = DOCUMENT_SECOND_MODE;
  Bool _flagGroups[4][4] = {{true, true, true, false},
                           {true, true, true, false},
                           {true, true, true, false},
                           {true, true, true, false}};
  Filename _folder;
  Filename _fileName;
  DocumentPref _prefs;
  BaseBitmap _preview;
  BaseContainer _containers[6];
  TakeContext _takeContext;
  DocumentKeyDefaults _keyDefaults;
  StoredKeySettings _storedKey;
};

// A new document with its lists, preferences, render data, view panel and both scene hooks,
// stamped with its creation time, creator text and creator id; null when out of memory.
BaseDocument* NewSceneDocument();
// Destroys and frees the document; the pointer becomes null. Null does nothing.
void FreeSceneDocument(BaseDocument*& document);

}  // namespace scenedoc
