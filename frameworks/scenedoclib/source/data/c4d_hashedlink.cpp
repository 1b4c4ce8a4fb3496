/*
 * Keeps a link together with a CRC-64 of the linked node's identifier: SetNode makes the link on
 * first use and stores the hash, and UpdateHash recomputes it later through GetNode.
 */
#include "c4d_hashedlink.h"

#include "c4d_crc64.h"
#include "c4d_link.h"
#include "c4d_link_nodes.h"
#include "c4d_uuid.h"

namespace scenedoc {

Int64 GetUuidHash(const Uuid* uuid) {
  Crc64 crc;
  if (uuid) {
    Int32 size = 0;
    const UChar* bytes = uuid->GetMemory(size);
    crc.Update(bytes, size);
  }
  return static_cast<Int64>(crc.GetResult());
}

HashedLink::~HashedLink() { BaseLink::Free(_link); }

GeListNode* HashedLink::GetNode() const { return _link ? _link->GetLink() : nullptr; }

Bool HashedLink::SetNode(GeListNode* node) {
  // Cleared before anything can fail, so a failed call does not keep the previous node's hash.
  _identityHash = 0;
  _hashValue = 0;
  if (!_link) _link = BaseLink::Alloc();
  if (!_link) return false;
  if (!_link->SetLink(node)) return false;
  if (node) _identityHash = GetUuidHash(LinkNodeGetUuid(node));
  return true;
}

Bool HashedLink::UpdateHash() {
  GeListNode* node = GetNode();
  if (!node) return false;
  _identityHash = GetUuidHash(LinkNodeGetUuid(node));
  return true;
}

}  // namespace scenedoc
