// cAttrib: group nulls by name under a parent, and the marker tags every builder uses. Names are
// looked up through an index per parent (built from the parent's children on first use and kept
// current by every insertion), so finding a group costs the same with ten or ten thousand siblings.
#include "VEMRO_import_c4d_Attrib.h"
#include "VEMRO_import_c4d_Ids.h"
#include "VEMRO_import_c4d_Parameters.h"
#include "c4d_basedocument.h"
#include "c4d_baseobject.h"
#include "c4d_basetag.h"
#include "host_events.h"
#include "host_tags.h"
#include "tolvek_HostWrappers.h"

using namespace host;

namespace {

// Editor and render visibility of an object; mode 1 hides it.
enum : Int32 { OBJECT_VISIBILITY_EDITOR = 901, OBJECT_VISIBILITY_RENDER = 902, MODE_OFF = 1 };
enum : Int32 { NOSORT_FLAG = 1000 };

std::u16string TypedKey(Int32 type, const String& name) {
  std::u16string key = NameKey(name);
  key.push_back(u'\x1f');
  const std::string digits = std::to_string(type);
  key.append(digits.begin(), digits.end());
  return key;
}

}  // namespace

cAttrib::ChildIndex& cAttrib::IndexOf(BaseObject* parent) {
  auto found = _children.find(parent);
  if (found != _children.end()) return found->second;
  ChildIndex& index = _children[parent];
  // The first child of a name wins, as a walk over the children would find it.
  BaseObject* first = parent != nullptr ? parent->GetDown() : nullptr;
  if (parent == nullptr && Document() != nullptr)
    first = static_cast<BaseObject*>(Document()->GetFirstObject());
  for (BaseObject* op = first; op != nullptr; op = op->GetNext()) {
    if (op->GetType() == ID_OBJECT_NULL) index.nulls.emplace(NameKey(op->GetName()), op);
    index.objects.emplace(TypedKey(op->GetType(), op->GetName()), op);
  }
  return index;
}

void cAttrib::Remember(BaseObject* parent, BaseObject* op, const std::u16string* sceneKey) {
  auto found = _children.find(parent);
  if (found == _children.end()) return;  // indexed from the children when first asked
  // A new object goes first among the children, so it is now the first of its name; a null found
  // again by the scene's name is not found by the host's, which other names of the scene may read as.
  if (sceneKey != nullptr)
    found->second.sceneNulls[*sceneKey] = op;
  else if (op->GetType() == ID_OBJECT_NULL)
    found->second.nulls[NameKey(op->GetName())] = op;
  found->second.objects[TypedKey(op->GetType(), op->GetName())] = op;
}

void cAttrib::InsertFirstChild(BaseObject* op, BaseObject* parent) { InsertChild(op, parent, nullptr); }

void cAttrib::InsertChild(BaseObject* op, BaseObject* parent, const std::u16string* sceneKey) {
  BaseDocument* doc = Document();
  if (parent != nullptr) {
    op->InsertUnder(parent);
  } else if (doc != nullptr && doc->GetObjectList() != nullptr) {
    doc->GetObjectList()->InsertFirst(op);
  }
  op->SetDocument(doc);
  Remember(parent, op, sceneKey);
  if (_parameters->useUndo) AddUndoNew(doc, op);
}

BaseObject* cAttrib::NewNamedObject(Int32 type, const String& name, BaseObject* parent,
                                    const std::u16string* sceneKey) {
  BaseObject* op = BaseObject::Alloc(type);
  if (op == nullptr) return nullptr;
  op->SetName(name);
  InsertChild(op, parent, sceneKey);
  EventAdd();
  return op;
}

BaseObject* cAttrib::FindChildNullByName(const String& name, BaseObject* parent) {
  ChildIndex& index = IndexOf(parent);
  // One this import took for a scene name that reads as it is written comes first.
  auto own = index.sceneNulls.find(NameKey(name));
  if (own != index.sceneNulls.end()) return own->second;
  auto found = index.nulls.find(NameKey(name));
  return found != index.nulls.end() ? found->second : nullptr;
}

BaseObject* cAttrib::TakeChildNull(const String& name, const std::string& bytes, BaseObject* parent, Bool* made) {
  *made = false;
  ChildIndex& index = IndexOf(parent);
  const std::u16string key = SceneNameKey(name, bytes);
  auto own = index.sceneNulls.find(key);
  if (own != index.sceneNulls.end()) return own->second;
  auto earlier = index.nulls.find(NameKey(name));
  const Bool shared = earlier != index.nulls.end();
  TellIfAlike(_nullNames, "Group", "group null", name, bytes, shared);
  if (shared) return index.sceneNulls.emplace(key, earlier->second).first->second;
  *made = true;
  return NewNamedObject(ID_OBJECT_NULL, name, parent, &key);
}

BaseObject* cAttrib::GetGroupNull(const String& name, BaseObject* parent, const std::string& bytes) {
  Bool made = true;
  BaseObject* op = _parameters->importMode == 2 || _parameters->instancePass
                       ? TakeChildNull(name, bytes, parent, &made)
                       : NewNamedObject(ID_OBJECT_NULL, name, parent);
  // Without its marker the null would not count as the importer's; it stays in the document.
  if (op == nullptr || (made && MakePluginTag(op, vemro::ID_NEWNULL_TAG) == nullptr)) return nullptr;
  return op;
}

BaseObject* cAttrib::GetChildNull(const String& name, BaseObject* parent, const std::string& bytes) {
  Bool made = false;
  BaseObject* op = TakeChildNull(name, bytes, parent, &made);
  if (op == nullptr || (made && MakePluginTag(op, vemro::ID_NEWNULL_TAG) == nullptr)) return nullptr;
  return op;
}

BaseObject* cAttrib::GetChildObject(const String& name, BaseObject* parent, Int32 type,
                                    Bool addMarker) {
  if (_parameters->importMode == 2) {
    ChildIndex& index = IndexOf(parent);
    auto found = index.objects.find(TypedKey(type, name));
    if (found != index.objects.end()) return found->second;
  }
  BaseObject* op = NewNamedObject(type, name, parent);
  if (op == nullptr) return nullptr;
  if (addMarker && MakePluginTag(op, vemro::ID_NEWNULL_TAG) == nullptr) return nullptr;
  return op;
}

BaseObject* cAttrib::GetPositionedNull(const String& name, BaseObject* parent,
                                       const Vector& position) {
  BaseObject* op = nullptr;
  if (_parameters->importMode == 2) op = FindChildNullByName(name, parent);
  if (op == nullptr) op = NewNamedObject(ID_OBJECT_NULL, name, parent);
  if (op == nullptr) return nullptr;
  Vector p = position;
  if (_parameters->centerAtOrigin) p = p - _parameters->center;
  op->SetRelPos(p);
  return op;
}

// ---- tags

Bool cAttrib::HasNoUpdateTag(const BaseObject* op) {
  return op != nullptr && op->GetTag(vemro::ID_NOUPDATE_TAG) != nullptr;
}

Bool cAttrib::HasImporterTag(const BaseObject* op) {
  return op != nullptr && op->GetTag(vemro::ID_NEWNULL_TAG) != nullptr;
}

Bool cAttrib::IsUpdateBlocked(BaseObject* op) const {
  if (_parameters->importMode != 2) return false;
  for (BaseObject* node = op; node != nullptr; node = node->GetUp()) {
    if (node->GetTag(vemro::ID_SETTINGS_TAG) != nullptr) return false;
    if (node->GetTag(vemro::ID_NOUPDATE_TAG) != nullptr) return true;
  }
  return false;
}

void cAttrib::SetNoSortTag(BaseObject* op, Bool flag) {
  if (op == nullptr || op->GetTag(vemro::ID_NOSORT_TAG) != nullptr) return;
  BaseTag* tag = MakePluginTag(op, vemro::ID_NOSORT_TAG);
  if (tag != nullptr) tag->GetDataInstance()->SetBool(NOSORT_FLAG, flag);
}

void cAttrib::AddNoUpdateTag(BaseObject* op) {
  if (op != nullptr && op->GetTag(vemro::ID_NOUPDATE_TAG) == nullptr)
    MakePluginTag(op, vemro::ID_NOUPDATE_TAG);
}

void cAttrib::HideObject(BaseObject* op, Bool editor, Bool render) {
  if (op == nullptr) return;
  const auto hide = [op](Int32 id) {
    GeData mode;
    if (!op->GetParameter(id, mode) || mode.GetInt32() != MODE_OFF)
      op->SetParameter(id, GeData(static_cast<Int32>(MODE_OFF)));
  };
  if (editor) hide(OBJECT_VISIBILITY_EDITOR);
  if (render) hide(OBJECT_VISIBILITY_RENDER);
}

void cAttrib::InsertTagLast(BaseObject* op, BaseTag* tag) {
  BaseTag* last = op->GetFirstTag();
  while (last != nullptr && last->GetNext() != nullptr) last = last->GetNext();
  op->InsertTag(tag, last);
  tag->SetDocument(Document());
}
