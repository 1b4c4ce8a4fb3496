// Links between nodes. A link never holds a node pointer: it owns one alias record that sits in
// the list of the target's goal, so links survive copying and saving and read empty as soon as
// their target dies.
#pragma once

#include "c4d_link_goal.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseDocument;
class LinkTranslation;
class String;

// Type of the object base class; only objects follow a link's path text.
constexpr Int32 LINK_OBJECT_BASE_TYPE = 5155;

class BaseLink {
 public:
  BaseLink() = default;
  // Clears the link, then releases the path text.
  virtual ~BaseLink();
  // Copying by value (CopyConstruct, assignment) is a caller's mistake: reported, then done without translation.
  BaseLink(const BaseLink& other);
  BaseLink& operator=(const BaseLink& other);

  // New empty link from the memory hooks; null when out of memory.
  static BaseLink* Alloc();
  // Deletes the link and sets the pointer to null.
  static void Free(BaseLink*& link);

  // Points the link at the node's goal; null clears it. False when the record cannot be made.
  Bool SetLink(GeListNode* node);
  // The linked node; null when the link is empty.
  GeListNode* GetLink() const;
  // The linked node, or for an object with a path text the node the path leads to; null unless
  // type is 0 or the node is an instance of type. The document is not used.
  GeListNode* GetLinkOfType(const BaseDocument* document, Int32 type) const;
  // The goal of the list holding the record; null when empty.
  GeAliasGoal* GetAliasGoal() const;
  // That goal's in-memory key; 0 when the link is empty.
  Int64 GetKey() const;
  // The record leaves its list and is deleted.
  void Clear();
  Bool HasPath() const;
  // The path text; null when none.
  const String* GetPath() const { return _path; }
  // Records made later carry the tag word.
  void SetTag(void* tag) { _tag = tag; }
  void* GetTag() const { return _tag; }

  // Points the link at the goal (the record is made when missing). False, link unchanged, when
  // out of memory.
  Bool AttachToGoal(GeAliasGoal* goal);
  // The destination is cleared and points where this link points (no path text).
  void ShareGoal(BaseLink* destination) const;
  // The destination drops its record and takes over this link's record.
  void MoveTo(BaseLink* destination);

  // New link filled by CopyTo; null when out of memory.
  virtual BaseLink* GetClone(LinkTranslation* translation) const;
  // With a translation the destination is re-targeted through it (this link's goal as the
  // fallback); without, it shares this link's goal. The path text is copied.
  virtual Bool CopyTo(BaseLink* destination, LinkTranslation* translation) const;

  // One memory value: "alias2", the goal's file key, optionally the path text.
  Bool Write(HyperFile* hf) const;
  // Reads that value; false only when no memory value can be read.
  Bool Read(HyperFile* hf);

  GeAliasXLink* GetRecord() const { return _record; }

 private:
  friend class GeAliasXLink;
  // Replaces the path text by a copy of text (released when empty); false when out of memory.
  Bool SetPathText(const String* text);
  // Alias record of this link, made when missing; null when out of memory.
  GeAliasXLink* MakeRecord();

  String* _path = nullptr;
  GeAliasXLink* _record = nullptr;
  void* _tag = nullptr;
};

}  // namespace scenedoc

// Links come with their translation table.
#include "c4d_link_translation.h"
