/*
 * Implements the link side of the alias system: a link owns one record, and the list that record
 * sits in decides what the link points at. Setting goes from node to goal to AttachToGoal, which
 * puts the record in the goal's list; reading goes back from record to goal to node. Copies share
 * the goal or go through a translation table, and the path text is copied separately.
 */
#include "c4d_link.h"

#include "c4d_debug.h"
#include "c4d_link_nodes.h"
#include "c4d_memory.h"
#include "c4d_string.h"

namespace scenedoc {

BaseLink::~BaseLink() {
  Clear();
  DeleteObj(_path);
}

// The members start from their null defaults, so CopyTo finds nothing to release; the tag is not
// among what it copies.
BaseLink::BaseLink(const BaseLink& other) {
  SCENEDOC_DEBUGSTOP("c4d_smart_link");
  other.CopyTo(this, nullptr);
}

BaseLink& BaseLink::operator=(const BaseLink& other) {
  if (this == &other) return *this;
  SCENEDOC_DEBUGSTOP("c4d_smart_link");
  other.CopyTo(this, nullptr);
  return *this;
}

BaseLink* BaseLink::Alloc() { return NewObj<BaseLink>(); }

void BaseLink::Free(BaseLink*& link) {
  if (!link) return;
  BaseLink* doomed = link;
  link = nullptr;
  doomed->~BaseLink();
  MemFreeBlock(doomed);
}

Bool BaseLink::SetLink(GeListNode* node) {
  if (!node) {
    Clear();
    return true;
  }
  GeAliasGoal* goal = LinkNodeGetAliasGoal(node);
  if (!goal) {
    SCENEDOC_DEBUGSTOP("c4d_smart_link");
    return false;
  }
  return AttachToGoal(goal);
}

GeListNode* BaseLink::GetLink() const { return _record ? _record->GetNode() : nullptr; }

GeListNode* BaseLink::GetLinkOfType(const BaseDocument*, Int32 type) const {
  GeListNode* node = GetLink();
  if (!node) return nullptr;
  // For the path "nd" the 'd' is taken first, then the 'n': first child, then that child's next
  // sibling. Nodes that are not objects ignore the path.
  if (HasPath() && LinkNodeIsInstanceOf(node, LINK_OBJECT_BASE_TYPE)) {
    // The path is read backwards; one step per character, so the walk ends with the text.
    for (Int32 i = _path->GetLength() - 1; i >= 0 && node; --i)
      node = LinkNodePathStep(node, _path->ConstCharRefAt(i).GetChar());
    if (!node) return nullptr;
  }
  if (type != 0 && !LinkNodeIsInstanceOf(node, type)) return nullptr;
  return node;
}

GeAliasGoal* BaseLink::GetAliasGoal() const { return _record ? _record->GetGoal() : nullptr; }

Int64 BaseLink::GetKey() const {
  const GeAliasGoal* goal = GetAliasGoal();
  return goal ? goal->GetKey() : 0;
}

void BaseLink::Clear() { DeleteObj(_record); }

Bool BaseLink::HasPath() const { return _path && _path->Content(); }

GeAliasXLink* BaseLink::MakeRecord() {
  if (!_record) _record = NewObj<GeAliasXLink>(_tag);
  return _record;
}

Bool BaseLink::AttachToGoal(GeAliasGoal* goal) {
  if (!goal) {
    Clear();
    return true;
  }
  // Only a record made by this call may be removed on failure; an older one still sits in its
  // previous list, because Attach makes the new list before it moves the record.
  Bool made = _record == nullptr;
  GeAliasXLink* record = MakeRecord();
  if (!record) return false;
  if (record->Attach(goal)) return true;
  // A record made for nothing goes again, so the link stays as it was.
  if (made) Clear();
  return false;
}

void BaseLink::ShareGoal(BaseLink* destination) const {
  if (!destination || destination == this) return;
  destination->Clear();
  // A record without a list has lost its goal, so the destination just stays cleared.
  if (_record && _record->GetList()) _record->AttachSibling(destination);
}

void BaseLink::MoveTo(BaseLink* destination) {
  if (!destination || destination == this) return;
  destination->Clear();
  // The record keeps its place in the goal's list and its own tag; only the owner changes. The
  // source pointer must become null, or both links would delete the record.
  destination->_record = _record;
  _record = nullptr;
}

BaseLink* BaseLink::GetClone(LinkTranslation* translation) const {
  BaseLink* link = Alloc();
  if (!link) return nullptr;
  if (!CopyTo(link, translation)) Free(link);
  return link;
}

Bool BaseLink::CopyTo(BaseLink* destination, LinkTranslation* translation) const {
  if (!destination) return false;
  if (destination == this) return true;
  // A translation without table would leave the destination where it pointed before; such a
  // copy shares the goal like a copy without translation.
  if (translation && translation->GetArray())
    translation->GetArray()->TranslateLink(GetKey(), destination, GetAliasGoal());
  else
    ShareGoal(destination);
  // Passing null removes a path the destination had before.
  return destination->SetPathText(HasPath() ? _path : nullptr);
}

Bool BaseLink::SetPathText(const String* text) {
  if (!text || !text->Content()) {
    DeleteObj(_path);
    return true;
  }
  if (!_path) _path = NewObj<String>();
  if (!_path) return false;
  *_path = *text;
  return _path->GetLength() == text->GetLength();
}

}  // namespace scenedoc
