// A link that remembers an identity hash of the node it points to, so a record can be matched
// again after its node was replaced (skin and weight data keep one per bound object or joint).
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

class BaseLink;
class GeListNode;
class Uuid;

// CRC-64 of the identifier's 16 bytes.
Int64 GetUuidHash(const Uuid* uuid);

class HashedLink {
 public:
  HashedLink() = default;
  // Releases the link.
  ~HashedLink();
  HashedLink(const HashedLink&) = delete;
  HashedLink& operator=(const HashedLink&) = delete;

  // Links the node (null clears the link) and stores its identity hash. Identity hash and hash
  // value are cleared first; false when the link cannot be made.
  Bool SetNode(GeListNode* node);
  // Recomputes the identity hash from the node the link resolves to; false, hash kept, when the
  // link resolves to nothing.
  Bool UpdateHash();

  // The link; null until the first SetNode.
  BaseLink* GetLink() const { return _link; }
  // The linked node; null when none.
  GeListNode* GetNode() const;

  Int32 GetMark() const { return _mark; }
  void SetMark(Int32 mark) { _mark = mark; }
  Int64 GetIdentityHash() const { return _identityHash; }
  Int32 GetHashValue() const { return _hashValue; }
  void SetHashValue(Int32 value) { _hashValue = value; }

 private:
  BaseLink* _link = nullptr;
  Int32 _mark = -1;
  Int64 _identityHash = 0;
  Int32 _hashValue = 0;
};

}  // namespace scenedoc
