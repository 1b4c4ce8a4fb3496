/*
 * Routes the link layer's questions about nodes through one shared table of function pointers,
 * which SetLinkNodeServices fills and the LinkNode calls read, testing node and pointer before
 * they use a service.
 */
#include "c4d_link_nodes.h"

namespace scenedoc {

namespace {
LinkNodeServices& Services() {
  // Made on first use, so node classes may install their services during static start-up.
  static LinkNodeServices services;
  return services;
}
}  // namespace

// The whole table is replaced, so a member left unset here drops a service installed earlier.
void SetLinkNodeServices(const LinkNodeServices& services) { Services() = services; }

const LinkNodeServices& GetLinkNodeServices() { return Services(); }

GeAliasGoal* LinkNodeGetAliasGoal(GeListNode* node) {
  const LinkNodeServices& s = Services();
  return (node && s.getAliasGoal) ? s.getAliasGoal(node) : nullptr;
}

Bool LinkNodeIsInstanceOf(const GeListNode* node, Int32 type) {
  const LinkNodeServices& s = Services();
  return node && s.isInstanceOf && s.isInstanceOf(node, type);
}

const Uuid* LinkNodeGetUuid(const GeListNode* node) {
  const LinkNodeServices& s = Services();
  return (node && s.getUuid) ? s.getUuid(node) : nullptr;
}

GeListNode* LinkNodePathStep(GeListNode* node, UInt16 step) {
  if (!node) return nullptr;
  const LinkNodeServices& s = Services();
  switch (step) {
    case 'D':
    case 'G': {
      // The generated cache, else the deformed one.
      GeListNode* cache = s.getCache ? s.getCache(node) : nullptr;
      if (!cache && s.getDeformCache) cache = s.getDeformCache(node);
      return cache;
    }
    case 'd':
      return s.getDown ? s.getDown(node) : nullptr;
    case 'n':
      return s.getNext ? s.getNext(node) : nullptr;
    default:
      // An unknown character leaves the walk where it is, so the path "dxn" leads to the same node
      // as "dn".
      return node;
  }
}

}  // namespace scenedoc
