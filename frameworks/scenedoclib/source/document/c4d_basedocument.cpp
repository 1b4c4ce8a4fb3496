// Construction, release, list access, insertion and copying of the scene document.
#include "c4d_basedocument.h"

#include <cstring>

#include "c4d_basematerial.h"
#include "c4d_baseobject.h"
#include "c4d_baseshader.h"
#include "c4d_ctrack.h"
#include "c4d_datetime.h"
#include "c4d_debug.h"
#include "c4d_docsave.h"
#include "c4d_link.h"
#include "c4d_memory.h"
#include "c4d_layerobject.h"
#include "c4d_nodefactory.h"
#include "c4d_pluginnode.h"
#include "c4d_renderdata.h"
#include "c4d_unitscale.h"
#include "c4d_viewpanel.h"

namespace scenedoc {

namespace {

Int32 DocumentLoadFilter(const BaseDocument* document) {
  return document ? document->GetLoadFilter() : 0;
}

// The node core asks documents for their load filter through this service; shader chunks need
// their maker. Both are installed by the first document, so loading works whatever else is linked.
void InstallDocumentServices() {
  // The initializer of a function-local static runs once, at the first call; later documents skip
  // it.
  static const Bool installed = [] {
    NodeKindServices services;
    services.getLoadFilter = &DocumentLoadFilter;
    SetNodeKindServices(services);
    RegisterShaderKind();
    InstallRenderDataKind();
    InstallViewPanelKind();
    InstallPluginNodeKind();
    InstallLayerNodeKind();
    InstallMaterialNodeKind();
    InstallObjectKinds();
    InstallTrackKind();
    return true;
  }();
  (void)installed;
}

// Puts the node into the list after pred (or at the end) and gives it the document.
Bool PlaceInList(RootList2D* list, BaseList2D* node, BaseList2D* parent, BaseList2D* pred,
                 BaseDocument* document) {
  if (!node) return false;
  // A given pred decides the place, parent counts only without it, and the list only without both.
  // A pred outside any list, or a parent without a child list, is refused before the node is
  // touched. The document is set last, so a refused node keeps the one it had.
  if (pred) {
    if (!pred->GetListHead()) return false;
    node->InsertAfter(pred);
  } else if (parent) {
    if (!parent->GetChildList()) return false;
    node->InsertUnderLast(parent);
  } else {
    if (!list) return false;
    list->Append(node);
  }
  node->SetDocument(document);
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// BaseLinkArray

Bool BaseLinkArray::Append(BaseLink* link) {
  // Capacity goes 8, 16, 32 and so on. When the block cannot grow, pointer, count and capacity
  // stay as they were and the link is not taken over, so it remains with the caller.
  if (_count == _capacity) {
    const Int32 capacity = _capacity < 8 ? 8 : _capacity * 2;
    void* block = MemRealloc(_links, Int(capacity) * Int(sizeof(BaseLink*)));
    if (!block) return false;
    _links = static_cast<BaseLink**>(block);
    _capacity = capacity;
  }
  _links[_count++] = link;
  return true;
}

BaseLink* BaseLinkArray::Get(Int32 index) const {
  return index >= 0 && index < _count ? _links[index] : nullptr;
}

void BaseLinkArray::Clear() {
  // The array owns its links: each is freed here, then the block that held the pointers. Empty
  // entries are allowed.
  for (Int32 i = 0; i < _count; ++i) {
    if (_links[i]) BaseLink::Free(_links[i]);
  }
  MemFree(_links);
  _count = 0;
  _capacity = 0;
}

// ---------------------------------------------------------------------------------------------
// Construction and release

BaseDocument::BaseDocument() : BaseList2D(NODETYPE_DOCUMENT) {
  // The node kinds must be installed before CreateLists, which allocates a render data and a view
  // panel node by kind. The container defaults are written once the lists exist.
  InstallDocumentServices();
  CreateLists();
  CreateSceneHooks();
  FillDataContainer();
  ChangeBit(18, BITMODE_SET);
  ChangeBit(19, BITMODE_SET);
  ChangeBit(20, BITMODE_SET);
  ChangeBit(21, BITMODE_SET);
  SetType(NODETYPE_DOCUMENT);
  _fileVersion = 0;
}

void BaseDocument::CreateLists() {
  _objects = AllocRootObject();
  _materials = AllocRootMaterial();
  _layers = AllocRootLayer();
  _renderData = AllocRootRenderData();
  // A new document starts with one render data and one view panel. A failed allocation is not
  // reported from here: the list stays null or empty, which is why the other methods test their
  // list pointers.
  if (_renderData) {
    BaseList2D* rd = AllocNodeOfKind(NODEKIND_RENDERDATA, NODETYPE_RENDERDATA);
    if (rd) {
      _renderData->InsertFirst(rd);
      rd->SetDocument(this);
    }
  }
  _viewPanels = AllocRootViewPanel();
  if (_viewPanels) {
    BaseList2D* panel = AllocNodeOfKind(NODEKIND_VIEWPANEL, NODETYPE_VIEWPANEL);
    if (panel) {
      _viewPanels->InsertFirst(panel);
      panel->SetDocument(this);
    }
  }
}

void BaseDocument::FillDataContainer() {
  BaseContainer& bc = GetDataContainer();
  bc.SetInt32(DOCUMENT_ACTIVE_VIEW, 0);
  bc.SetInt32(2101, 0);
  bc.SetBool(2102, true);
  UnitScaleData* scale = UnitScaleData::Alloc();
  // Without memory for the scale, the document simply has no unit scale entry.
  if (scale) {
    scale->Set(1.0, 3);
    bc.SetData(DOCUMENT_UNITSCALE, GeData(CUSTOMDATATYPE_UNITSCALE, scale));
    UnitScaleData::Free(scale);
  }
  bc.SetInt32(DOCUMENT_COLOR_MODE, 1);
  bc.SetVector(DOCUMENT_COLOR, Vector(0.35, 0.38, 0.41));
  bc.SetInt32(DOCUMENT_RANGE_PRESET, 1);
  bc.SetFloat(DOCUMENT_RANGE_LOWER, 1.0);
  bc.SetFloat(DOCUMENT_RANGE_UPPER, 100000.0);

  // These defaults go into the first of the six extra containers, not the node's own data
  // container.
  BaseContainer& view = _containers[0];
  view.SetBool(10014, true);
  view.SetBool(10015, true);
  view.SetBool(10016, true);
  view.SetBool(10018, true);
  view.SetBool(10019, false);
  view.SetBool(10020, false);
  view.SetInt32(10051, 0);
  view.SetBool(10052, true);
  view.SetBool(10046, true);
  view.SetInt32(10034, 1);
  view.SetBool(10035, true);
  view.SetBool(10036, true);
  view.SetInt32(10037, -1);
  view.SetFloat(10039, 0.0);

  bc.SetInt32(50006, 0);
  bc.SetBool(50008, false);
  bc.SetInt32(465001520, 0);
}

BaseDocument::~BaseDocument() {
  // The document owns its root lists, so the nodes in them must not be used once it is gone.
  FreeRootList(_objects);
  FreeRootList(_materials);
  FreeRootList(_layers);
  FreeRootList(_renderData);
  FreeRootList(_viewPanels);
  FreeRootList(_sceneHooks);
}

Bool BaseDocument::RecordWriter(Int32 timeId, Int32 textId, Int32 idId) {
  // The string and container calls here are not checked one by one. Instead the count of failed
  // allocations is compared before and after, so a single failure anywhere in between shows up.
  const Int failedBefore = GetFailedAllocationCount();
  BaseContainer& bc = GetDataContainer();
  DateTimeData now;
  Float64 day = 0.0;
  // If the clock cannot be read, the day stays 0.0 and the entry is still written.
  if (GetUtcDateTime(now)) day = now.ToJulianDay();
  Int64 bits = 0;
  static_assert(sizeof(bits) == sizeof(day), "a day number is stored bit for bit");
  // The Int64 holds the bit pattern of the Float64, not a rounded day number. A reader has to copy
  // the bits back rather than convert the value.
  std::memcpy(&bits, &day, sizeof(bits));

  Int32 writerId = 0;
  String appName;
  GetWriterInfo(writerId, appName);
  String text = String("SCENEDOC Saver") + String(" ") + GetVersionNumberText();
  if (appName.GetLength() > 0) text = text + String(" - ") + appName;
  // A text cut short by a failed allocation is not recorded; nor is anything when the entries
  // as they were cannot be kept aside for putting back.
  const GeData before[] = {bc.GetData(timeId), bc.GetData(textId), bc.GetData(idId)};
  if (GetFailedAllocationCount() != failedBefore) return false;
  bc.SetInt64(timeId, bits);
  bc.SetString(textId, text);
  bc.SetInt32(idId, writerId != 0 ? writerId : DOCUMENT_DEFAULT_WRITER_ID);
  // If one of the three writes ran out of memory, all of them are taken back, so the entries do
  // not mix old and new values.
  if (GetFailedAllocationCount() == failedBefore) return true;
  const Int32 ids[] = {timeId, textId, idId};
  for (Int32 i = 0; i < 3; ++i) {
    // Nil means that the entry did not exist before, so it is removed rather than stored as an
    // empty value.
    if (before[i].GetType() == GeDataType::Nil) bc.RemoveData(ids[i]);
    else bc.SetData(ids[i], before[i]);
  }
  return false;
}

BaseDocument* NewSceneDocument() {
  BaseDocument* doc = NewObj<BaseDocument>();
  if (!doc) return nullptr;
  // The result is ignored on purpose of use: a document without a creation record is still
  // returned.
  doc->RecordWriter(DOCUMENT_CREATION_TIME, DOCUMENT_CREATOR, DOCUMENT_CREATOR_ID);
  return doc;
}

void FreeSceneDocument(BaseDocument*& document) {
  if (!document) return;
  // FreeListNode gets a local base class pointer, so the caller's own pointer has to be cleared
  // separately.
  GeListNode* node = document;
  FreeListNode(node);
  document = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Type and lists

Bool BaseDocument::IsInstanceOf(Int32 type) const {
  // Type 0 matches any document. The base class is not asked, so further base types would have to
  // be added here.
  return type == NODETYPE_DOCUMENT || type == NODETYPE_NAMEDNODE || type == GetType() || type == 0;
}

static BaseList2D* FirstOf(const RootList2D* list) {
  return list ? static_cast<BaseList2D*>(list->GetFirst()) : nullptr;
}

BaseList2D* BaseDocument::GetFirstObject() const { return FirstOf(_objects); }
BaseList2D* BaseDocument::GetFirstMaterial() const { return FirstOf(_materials); }
BaseList2D* BaseDocument::GetFirstLayer() const { return FirstOf(_layers); }
BaseList2D* BaseDocument::GetFirstRenderData() const { return FirstOf(_renderData); }
BaseList2D* BaseDocument::GetFirstViewPanel() const { return FirstOf(_viewPanels); }
BaseList2D* BaseDocument::GetFirstSceneHook() const { return FirstOf(_sceneHooks); }

BaseList2D* BaseDocument::FindSceneHook(Int32 id) const {
  // Returns the first hook of that type in list order, or null when there is none.
  for (BaseList2D* hook = GetFirstSceneHook(); hook; hook = hook->GetNext()) {
    if (hook->GetType() == id) return hook;
  }
  return nullptr;
}

Bool BaseDocument::Message(Int32 id, void* data) {
  // Updates are only counted and do not reach the base class; all other messages are passed on to
  // it.
  if (id != MSG_UPDATE) return BaseList2D::Message(id, data);
  ++_updates;
  return true;
}

Bool BaseDocument::InsertMaterial(BaseList2D* material, BaseList2D* pred) {
  if (!material || !_materials) return false;
  // A pred from another list is not an error here, unlike in the other insert methods: the
  // material then goes to the end of this document's list.
  if (pred && pred->GetListHead() == _materials) {
    material->InsertAfter(pred);
  } else {
    _materials->Append(material);
  }
  material->SetDocument(this);
  return true;
}

Bool BaseDocument::InsertObject(BaseList2D* object, BaseList2D* parent, BaseList2D* pred) {
  return PlaceInList(_objects, object, parent, pred, this);
}

Bool BaseDocument::InsertLayer(BaseList2D* layer, BaseList2D* parent, BaseList2D* pred) {
  if (!PlaceInList(_layers, layer, parent, pred, this)) return false;
  GeData value;
  // Runs only after the layer is in place. A nonzero Int32 in parameter 1000 sets bit 32 on the
  // document; a zero or missing value leaves the bit as it is and does not clear it.
  if (layer->GetParameter(1000, value) && value.GetType() == GeDataType::Int32 &&
      value.GetInt32() != 0) {
    ChangeBit(32, BITMODE_SET);
  }
  return true;
}

Bool BaseDocument::InsertRenderData(BaseList2D* renderData, BaseList2D* parent, BaseList2D* pred) {
  if (!renderData || !_renderData) return false;
  if (pred) {
    if (!pred->GetListHead()) return false;
    renderData->InsertAfter(pred);
  } else if (parent) {
    if (!parent->GetChildList()) return false;
    // Uses InsertUnder, where PlaceInList uses InsertUnderLast, so this method cannot simply be
    // replaced by a call to it. The render data list must also exist even when pred or parent
    // gives the place.
    renderData->InsertUnder(parent);
  } else {
    _renderData->Append(renderData);
  }
  renderData->SetDocument(this);
  return true;
}

Bool BaseDocument::InsertRenderDataLast(BaseList2D* renderData) {
  return InsertRenderData(renderData, nullptr, nullptr);
}

void BaseDocument::FlushContent() {
  // Render data, view panels and scene hooks are kept. CopyTo also calls this to empty a target
  // whose copy failed.
  if (_materials) _materials->FlushAll();
  if (_objects) _objects->FlushAll();
  if (_layers) _layers->FlushAll();
}

BaseContainer* BaseDocument::GetDocumentContainer(Int32 index) {
  return index >= 0 && index < 6 ? &_containers[index] : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Copying

Bool BaseDocument::CopyTo(PrivateChunk* destNode, Int32 flags, LinkTranslation* translation) const {
  // The cast is unchecked, so the caller must pass a BaseDocument.
  BaseDocument* dest = static_cast<BaseDocument*>(destNode);
  if (!dest) return false;
  LinkTranslation local;
  // Without a translation from the caller, a local one collects the links of the whole copy, so
  // that links between different lists can be resolved together at the end.
  if (!translation) {
    if (!local.Init()) return false;
    translation = &local;
  }
  if (!BaseList2D::CopyTo(dest, flags | 0x400, translation)) return false;

  dest->_folder = _folder;
  dest->_fileName = _fileName;
  dest->_prefs.CopyFrom(_prefs);
  _preview.CopyTo(&dest->_preview);
  dest->_time = _time;
  dest->_value1019 = _value1019;
  dest->_modeId = _modeId;
  for (Int32 i = 0; i < 6; ++i) dest->_containers[i] = _containers[i];

  // The lists are copied into roots that the target already has, with the list clone flag taken
  // out for them.
  const Int32 listFlags = (flags | 0x400) & ~COPYFLAGS_LIST_CLONE;
  const RootList2D* sources[] = {_renderData, _viewPanels, _sceneHooks, _materials, _objects, _layers};
  // Both arrays must keep the same order, since they are paired by index.
  RootList2D* targets[] = {dest->_renderData, dest->_viewPanels, dest->_sceneHooks,
                           dest->_materials, dest->_objects, dest->_layers};
  Bool ok = true;
  for (Int32 i = 0; ok && i < 6; ++i) {
    // A missing source list is skipped, and so is a missing target when there is nothing to copy
    // into it.
    if (!sources[i] || (!targets[i] && sources[i]->IsEmpty())) continue;
    // A list the copy could not make cannot take the nodes: the copy would lose them.
    ok = targets[i] && sources[i]->CopyNode(targets[i], listFlags, translation);
    if (ok) {
      // The nodes now sit in the target's list, so each top-level one is given the new document.
      for (GeListNode* n = targets[i]->GetFirst(); n; n = n->GetNext()) n->SetDocument(dest);
    }
  }
  if (!ok) {
    // Only materials, objects and layers are emptied. Settings, containers and the other lists
    // already copied stay in the target, so a caller should discard it, as GetClone does.
    dest->FlushContent();
    return false;
  }
  // Links are translated only after all lists are copied, as a link may point into a later list. A
  // translation passed in is left to the caller, who may still have more to copy.
  if (translation == &local) local.Translate(false);
  return true;
}

GeListNode* BaseDocument::GetClone(Int32 flags, LinkTranslation* translation) const {
  // Made without NewSceneDocument, so no new creation record is written here.
  BaseDocument* doc = NewObj<BaseDocument>();
  if (!doc) return nullptr;
  if (!CopyNode(doc, flags, translation)) {
    FreeSceneDocument(doc);
    return nullptr;
  }
  return doc;
}

}  // namespace scenedoc
