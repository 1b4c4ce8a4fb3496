// What links need to know about nodes, in one place. The node classes install these services
// when they come up; until then links can be set only through goals, and paths and type tests
// find nothing.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

class GeAliasGoal;
class GeListNode;
class Uuid;

struct LinkNodeServices {
  // The goal embedded in the node.
  GeAliasGoal* (*getAliasGoal)(GeListNode* node) = nullptr;
  // The node's virtual instance test (own type, base types and 0).
  Bool (*isInstanceOf)(const GeListNode* node, Int32 type) = nullptr;
  // Steps of a path text over objects: generated cache, deformed cache, first child, next sibling.
  GeListNode* (*getCache)(GeListNode* node) = nullptr;
  GeListNode* (*getDeformCache)(GeListNode* node) = nullptr;
  GeListNode* (*getDown)(GeListNode* node) = nullptr;
  GeListNode* (*getNext)(GeListNode* node) = nullptr;
  // The node's unique identifier; null when it has none.
  const Uuid* (*getUuid)(const GeListNode* node) = nullptr;
};

// Replaces the services (unset members answer null or false).
void SetLinkNodeServices(const LinkNodeServices& services);
const LinkNodeServices& GetLinkNodeServices();

// The calls the link layer makes; each answers null or false when its service is missing.
GeAliasGoal* LinkNodeGetAliasGoal(GeListNode* node);
Bool LinkNodeIsInstanceOf(const GeListNode* node, Int32 type);
const Uuid* LinkNodeGetUuid(const GeListNode* node);
// One step of a path text from the node; null when the step finds nothing. Characters that are
// no step give the node itself.
GeListNode* LinkNodePathStep(GeListNode* node, UInt16 step);

}  // namespace scenedoc
