// Small stand-ins for nodes: each embeds an alias goal as real nodes do, and the link layer
// reaches them through its node services.
#pragma once

#include <memory>
#include <vector>

#include "c4d_link.h"
#include "c4d_link_nodes.h"
#include "c4d_uuid.h"

namespace linktest {

using namespace scenedoc;

struct FakeNode {
  explicit FakeNode(Int32 t = 1) : type(t) { goal.SetNode(Node()); }
  GeListNode* Node() { return reinterpret_cast<GeListNode*>(this); }
  static FakeNode* From(GeListNode* node) { return reinterpret_cast<FakeNode*>(node); }
  static const FakeNode* From(const GeListNode* node) { return reinterpret_cast<const FakeNode*>(node); }

  Int32 type;
  GeAliasGoal goal;
  Uuid uuid;
  FakeNode* down = nullptr;
  FakeNode* next = nullptr;
  FakeNode* cache = nullptr;
  FakeNode* deformCache = nullptr;
};

inline GeListNode* AsNode(FakeNode* n) { return n ? n->Node() : nullptr; }

// Installs the services over FakeNode for the lifetime of a test; type 5155 stands for objects.
class FakeNodeServices {
 public:
  FakeNodeServices() : _saved(GetLinkNodeServices()) {
    LinkNodeServices s;
    s.getAliasGoal = [](GeListNode* n) { return &FakeNode::From(n)->goal; };
    s.isInstanceOf = [](const GeListNode* n, Int32 t) { return t == 0 || FakeNode::From(n)->type == t; };
    s.getCache = [](GeListNode* n) { return AsNode(FakeNode::From(n)->cache); };
    s.getDeformCache = [](GeListNode* n) { return AsNode(FakeNode::From(n)->deformCache); };
    s.getDown = [](GeListNode* n) { return AsNode(FakeNode::From(n)->down); };
    s.getNext = [](GeListNode* n) { return AsNode(FakeNode::From(n)->next); };
    s.getUuid = [](const GeListNode* n) { return static_cast<const Uuid*>(&FakeNode::From(n)->uuid); };
    SetLinkNodeServices(s);
  }
  ~FakeNodeServices() { SetLinkNodeServices(_saved); }

 private:
  LinkNodeServices _saved;
};

}  // namespace linktest
