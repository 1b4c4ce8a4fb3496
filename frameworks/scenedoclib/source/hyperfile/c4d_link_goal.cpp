#include "c4d_link_goal.h"

#include <cstdint>

#include "c4d_link.h"
#include "c4d_link_translation.h"
#include "c4d_memory.h"

namespace scenedoc {

namespace {
// Answer of the record walk for a record without tag word.
const Char kEmptyTag[] = "";

const void* RecordAnswer(const GeAliasXLink* record, Bool nodeMode) {
  if (nodeMode) return record->GetNode();
  return record->GetTag() ? record->GetTag() : static_cast<const void*>(kEmptyTag);
}
}  // namespace

// --- GeAliasXLink

GeAliasXLink::~GeAliasXLink() { Detach(); }

Bool GeAliasXLink::Attach(GeAliasGoal* goal) {
  if (!goal) {
    Detach();
    return false;
  }
  // The goal's list comes first: when it cannot be made the record stays where it was.
  GeAliasLinkList* list = GeAliasLinkList::Make(goal);
  if (!list) return false;
  list->Append(this);
  return true;
}

Bool GeAliasXLink::AttachSibling(BaseLink* link) {
  if (!link) return false;
  // The record's own link already sits here; clearing it would delete this record.
  if (link->_record == this) return true;
  link->Clear();
  GeAliasXLink* record = link->MakeRecord();
  if (!record) return false;
  if (_list) _list->Append(record);
  return true;
}

GeAliasGoal* GeAliasXLink::GetGoal() const { return _list ? _list->GetGoal() : nullptr; }

GeListNode* GeAliasXLink::GetNode() const {
  const GeAliasGoal* goal = GetGoal();
  return (goal && goal->IsAlive()) ? goal->GetNode() : nullptr;
}

void GeAliasXLink::Detach() {
  Remove();
  _list = nullptr;
}

// --- GeAliasLinkList

GeAliasLinkList::~GeAliasLinkList() {
  // The tool list would delete what it still holds; the records belong to their links.
  while (GeAliasXLink* record = GetFirst()) record->Detach();
}

GeAliasLinkList* GeAliasLinkList::Make(GeAliasGoal* goal) {
  if (!goal) return nullptr;
  if (goal->_list) return goal->_list;
  GeAliasLinkList* list = NewObj<GeAliasLinkList>();
  if (!list) return nullptr;
  list->_goal = goal;
  goal->_list = list;
  return list;
}

void GeAliasLinkList::Free(GeAliasLinkList*& list) {
  if (!list) return;
  GeAliasLinkList* doomed = list;
  list = nullptr;
  if (doomed->_goal && doomed->_goal->_list == doomed) doomed->_goal->_list = nullptr;
  doomed->_goal = nullptr;
  DeleteObj(doomed);
}

void GeAliasLinkList::Append(GeAliasXLink* record) {
  if (!record) return;
  record->Detach();
  record->_list = this;
  _records.InsertLast(record);
}

void GeAliasLinkList::MoveAllTo(GeAliasLinkList* other) {
  // Appending to the same list would take the records round forever.
  if (!other || other == this) return;
  while (GeAliasXLink* record = GetFirst()) other->Append(record);
}

const void* GeAliasLinkList::GetFirstLink(GeAliasLinkIterator& it, Bool nodeMode) const {
  it = GetFirst();
  return GetNextLink(it, nodeMode);
}

const void* GeAliasLinkList::GetNextLink(GeAliasLinkIterator& it, Bool nodeMode) const {
  const GeAliasXLink* record = it;
  if (!record) return nullptr;
  it = record->GetNextRecord();
  return RecordAnswer(record, nodeMode);
}

// --- GeAliasGoal

GeAliasGoal::~GeAliasGoal() {
  GeAliasLinkList::Free(_list);
  _node = nullptr;
}

void GeAliasGoal::FreeLinks() { GeAliasLinkList::Free(_list); }

Int64 GeAliasGoal::GetKey() const {
  if (!_list || _list->IsEmpty()) return 0;
  return static_cast<Int64>(reinterpret_cast<std::uintptr_t>(_list));
}

const void* GeAliasGoal::GetFirstLink(GeAliasLinkIterator& it, Bool nodeMode) const {
  if (!_list) {
    it = nullptr;
    return nullptr;
  }
  return _list->GetFirstLink(it, nodeMode);
}

const void* GeAliasGoal::GetNextLink(GeAliasLinkIterator& it, Bool nodeMode) const {
  if (!_list) {
    it = nullptr;
    return nullptr;
  }
  return _list->GetNextLink(it, nodeMode);
}

Bool GeAliasGoal::TransferLinksTo(GeAliasGoal* goal) {
  // Handing the links to itself and then freeing the list would empty every one of them.
  if (!goal || goal == this || !_list) return true;
  GeAliasLinkList* target = GeAliasLinkList::Make(goal);
  if (!target) return false;
  _list->MoveAllTo(target);
  GeAliasLinkList::Free(_list);
  return true;
}

void GeAliasGoal::AddToTranslation(Int64 key, LinkTranslation* translation) {
  if (translation && translation->GetArray()) translation->GetArray()->AddGoal(key, this);
}

void GeAliasGoal::CopyTo(GeAliasGoal* destination, LinkTranslation* translation) const {
  if (!destination || destination == this) return;
  if (translation && translation->GetArray()) translation->GetArray()->AddGoal(GetKey(), destination);
}

}  // namespace scenedoc
