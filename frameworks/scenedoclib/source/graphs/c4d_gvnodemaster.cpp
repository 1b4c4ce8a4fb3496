/*
 * Owns a graph, meaning a list of nested nodes and the wires between their ports, and saves, loads
 * and copies both. A wire is held by the input port it feeds, which knows the source node and
 * source port. In a file the wires form one container of four entries each, ahead of the node
 * list; they are connected once the nodes have been read. A copy clones the node tree first and
 * then repeats the wires by position, which needs both trees to have the same nodes and ports in
 * the same order.
 */
#include "c4d_gvnodemaster.h"

#include <limits>
#include <new>
#include <unordered_map>
#include <vector>

#include "c4d_basecontainer.h"
#include "c4d_basefile.h"
#include "c4d_gvnodedata.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_pluginnode.h"

namespace scenedoc {

namespace {

// Graphs are walked with loops over the tree links, never by recursion: groups nest as deep as
// the file makes them.
GeListNode* NextPreOrder(GeListNode* node, const RootList2D* top) {
  // Goes down first, then to the next sibling, then up to the nearest ancestor that has one. For A
  // with children B and C, followed by D, the order is A, B, C, D. The check against top ends the
  // climb at the graph's outermost level, so the walk does not run on into whatever holds the
  // graph.
  if (node->GetDown()) return node->GetDown();
  for (; node; node = node->GetUp()) {
    if (node->GetNext()) return node->GetNext();
    if (node->GetListHead() == top) return nullptr;
  }
  return nullptr;
}

// The start of a post-order walk: follows first children down to a leaf. An empty list's null
// comes back as null.
GeListNode* DeepestFirst(GeListNode* node) {
  while (node && node->GetDown()) node = node->GetDown();
  return node;
}

// Children before their parent, siblings in order.
GeListNode* NextPostOrder(GeListNode* node, const RootList2D* top) {
  // For A with children B and D, where B holds C, a walk begun at DeepestFirst gives C, B, D, A.
  if (node->GetNext()) return DeepestFirst(node->GetNext());
  return node->GetListHead() == top ? nullptr : node->GetUp();
}

// The graph's nodes in tree order (a node before its children). False when out of memory.
Bool CollectNodes(const RootList2D* list, std::vector<PluginNode*>& nodes) {
  try {
    // An entry that is not a PluginNode is stored as null rather than skipped, so indexes in the
    // source and clone vectors stay in step.
    for (GeListNode* n = list->GetFirst(); n; n = NextPreOrder(n, list))
      nodes.push_back(dynamic_cast<PluginNode*>(n));
  } catch (const std::bad_alloc&) {
    NoteFailedAllocation();
    return false;
  }
  return true;
}

// Position of the port among the inputs (searched first) or outputs of the node data.
Bool FindPortPosition(const GvRealNodeData& data, const GvRealPort* port, Bool& input, Int64& index) {
  // Ports are matched by address, not by port id. When the port is not found, input is false as
  // well, so callers have to check the result before using input or index.
  for (index = 0; index < data.GetInputCount(); ++index)
    if (data.GetInput(index) == port) return input = true;
  input = false;
  for (index = 0; index < data.GetOutputCount(); ++index)
    if (data.GetOutput(index) == port) return true;
  return false;
}

Bool IsInput(const GvRealNodeData& data, const GvRealPort* port) {
  Bool input = false;
  Int64 index = 0;
  return FindPortPosition(data, port, input, index) && input;
}

Bool IsOutput(const GvRealNodeData& data, const GvRealPort* port) {
  Bool input = true;
  Int64 index = 0;
  // Both tests are needed, as input is also false for a port that belongs to neither side.
  return FindPortPosition(data, port, input, index) && !input;
}

// A graph node of this list's tree (not of another graph the file links to).
Bool IsInTree(const GeListNode* node, const RootList2D* top) {
  // A node inside a group has another list head than top, so its ancestors are tried too. A null
  // node is in no tree.
  for (; node; node = node->GetUp())
    if (node->GetListHead() == top) return true;
  return false;
}

}  // namespace

PluginNode* GvNodeAlloc(Int32 operatorId) {
  PluginNode* node = PluginNode::ConstructWithId(operatorId);
  if (!node) return nullptr;
  // The first id selects the payload with the ports, the second the operator.
  // ID_PLUGINNODE_GVOPERATOR gets the group payload, whose ports follow the group rules when read.
  const Int32 ids[2] = {operatorId == ID_PLUGINNODE_GVOPERATOR ? ID_PLUGINNODE_GVGROUP
                                                        : ID_PLUGINNODE_GVNODE,
                        operatorId};
  if (!node->AllocSlots(2)) {
    PluginNode::Free(node);
    return nullptr;
  }
  node->GetSlot(0)->pluginId = ids[0];
  node->GetSlot(1)->pluginId = ids[1];
  if (!node->InitNodeData(ids)) PluginNode::Free(node);
  return node;
}

GvRealNodeMasterData::~GvRealNodeMasterData() { FreeList(); }

Bool GvRealNodeMasterData::MakeList() {
  // An existing list is kept with its nodes; callers that need an empty one flush or free it
  // themselves. The owner is set again on each call.
  if (!_nodes) _nodes = NewObj<RootPluginNode>();
  if (!_nodes) return false;
  _nodes->SetOwner(GetNode());
  return true;
}

void GvRealNodeMasterData::FreeList() {
  // Clearing _nodes makes a second call harmless, as when Free is followed by the destructor.
  RootList2D* list = _nodes;
  if (list) FreeRootList(list);
  _nodes = nullptr;
}

void GvRealNodeMasterData::Free() { FreeList(); }

PluginNode* GvRealNodeMasterData::GetRoot() const {
  return _nodes ? dynamic_cast<PluginNode*>(_nodes->GetFirst()) : nullptr;
}

Bool GvRealNodeMasterData::Init() {
  if (!GetNode() || !MakeList()) return false;
  PluginNode* root = GvNodeAlloc(ID_PLUGINNODE_GVOPERATOR);
  if (!root) {
    // A master whose root cannot be made keeps no list at all, so GetRoot then gives null.
    FreeList();
    return false;
  }
  _nodes->InsertFirst(root);
  return true;
}

// --- File

Bool GvRealNodeMasterData::Write(HyperFile* hf) const {
  if (!hf) return false;
  // Takes the place of a list that was not made, so the file still gets its node list chunk after
  // the container and ReadData finds both.
  RootPluginNode empty;
  const RootPluginNode* list = _nodes ? _nodes : &empty;
  // The links of this container make the nodes write their goals, so it lives until they are written.
  BaseContainer wires;
  // Entered first so that the count stands ahead of the wires; the real number replaces it after
  // the loop.
  wires.SetInt32(GV_MASTER_WIRE_COUNT, 0);
  Int32 count = 0;
  for (GeListNode* n = DeepestFirst(list->GetFirst()); n; n = NextPostOrder(n, list)) {
    PluginNode* node = dynamic_cast<PluginNode*>(n);
    const GvRealNodeData* data = GetGvNodeData(node);
    if (!data) continue;
    for (Int64 i = 0; i < data->GetInputCount(); ++i) {
      const GvRealPort* input = data->GetInput(i);
      // Wires are gathered from the inputs alone, which puts each one in the file once.
      if (!input->IsWired()) continue;
      // Wire n takes four ids from GV_MASTER_FIRST_WIRE + 4 * n: source node, source port id,
      // destination node, destination port id. The third wire therefore uses offsets 8 to 11.
      const Int32 id = GV_MASTER_FIRST_WIRE + 4 * count++;
      wires.SetLink(id, input->GetConnection().sourceNode);
      wires.SetInt32(id + 1, input->GetConnection().sourcePort->portId);
      wires.SetLink(id + 2, node);
      wires.SetInt32(id + 3, input->portId);
    }
  }
  wires.SetInt32(GV_MASTER_WIRE_COUNT, count);
  return hf->WriteContainer(wires) && list->WriteChunk(hf, CHUNK_PLUGINNODE_LIST);
}

Bool GvRealNodeMasterData::ReadData(HyperFile* hf, Int32, Int32 level) {
  if (!hf) return false;
  // An older chunk is accepted without reading its content, and the present list stays as it is.
  if (level < GV_MASTER_CHUNK_LEVEL) return true;
  if (!MakeList()) return hf->Fail(HYPERFILE_ERROR_MEMORY);
  // Drops the root that Init made; otherwise the nodes from the file would join it.
  _nodes->FlushAll();
  BaseContainer wires;
  if (!hf->ReadContainer(wires, true) || !_nodes->ReadChunk(hf, true)) return false;
  // Has to follow ReadChunk, because the ports that the wires name exist only after their nodes
  // are read.
  return RestoreWires(hf, wires);
}

Bool GvRealNodeMasterData::RestoreWires(HyperFile* hf, const BaseContainer& wires) const {
  const Int32 count = wires.GetInt32(GV_MASTER_WIRE_COUNT);
  // The largest count for which GV_MASTER_FIRST_WIRE + 4 * i + 3 still fits in Int32.
  constexpr Int32 kMaxWires = (std::numeric_limits<Int32>::max() - GV_MASTER_FIRST_WIRE - 3) / 4;
  if (count < 0 || count > kMaxWires) return hf->Fail(BASEFILE_ERROR_READ);
  for (Int32 i = 0; i < count; ++i) {
    const Int32 id = GV_MASTER_FIRST_WIRE + 4 * i;
    // Four entries per wire: a count beyond what the container holds is a damaged file.
    if (wires.FindIndex(id + 3) < 0) return hf->Fail(BASEFILE_ERROR_READ);
    PluginNode* source = dynamic_cast<PluginNode*>(wires.GetLink(id));
    PluginNode* dest = dynamic_cast<PluginNode*>(wires.GetLink(id + 2));
    // A link that leads nowhere or to another kind of node is null here and fails this test. Such
    // a wire is dropped and the rest of the graph still loads, unlike a wrong count, which fails
    // the read.
    if (!IsInTree(source, _nodes) || !IsInTree(dest, _nodes)) continue;
    const GvRealNodeData* sourceData = GetGvNodeData(source);
    const GvRealNodeData* destData = GetGvNodeData(dest);
    if (!sourceData || !destData) continue;
    GvRealPort* output = sourceData->FindPort(wires.GetInt32(id + 1));
    GvRealPort* input = destData->FindPort(wires.GetInt32(id + 3));
    // Only an output feeds an input; anything else the file claims is dropped like an unresolved wire.
    if (!output || !input || !IsOutput(*sourceData, output) || !IsInput(*destData, input)) continue;
    if (!input->Connect(source, output, dest)) return false;
  }
  return true;
}

// --- Copy

Bool GvRealNodeMasterData::CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const {
  if (flags & COPYFLAGS_PLUGINNODE_NO_SLOTS) return true;
  GvRealNodeMasterData* to = dynamic_cast<GvRealNodeMasterData*>(dest);
  // A graph without any node cannot be copied and is reported as a failure.
  if (!to || !_nodes || !_nodes->GetFirst()) return false;
  // Must come before FreeList, which would otherwise destroy the source.
  if (to == this) return true;
  to->FreeList();
  if (!to->MakeList() || !_nodes->CopyNode(to->_nodes, flags, translation)) return false;
  to->_nodes->SetOwner(to->GetNode());

  std::vector<PluginNode*> sources;
  std::vector<PluginNode*> clones;
  // Equal indexes in sources and clones mean the same node in both trees; this map leads from a
  // wire's source node back to its index.
  std::unordered_map<const PluginNode*, size_t> position;
  if (!CollectNodes(_nodes, sources) || !CollectNodes(to->_nodes, clones) || sources.size() != clones.size())
    return false;
  try {
    for (size_t i = 0; i < sources.size(); ++i) position.emplace(sources[i], i);
  } catch (const std::bad_alloc&) {
    NoteFailedAllocation();
    return false;
  }
  for (size_t i = 0; i < sources.size(); ++i) {
    const GvRealNodeData* sourceData = GetGvNodeData(sources[i]);
    GvRealNodeData* cloneData = GetGvNodeData(clones[i]);
    if (!sourceData) continue;
    if (!cloneData) return false;
    // Numbers follow tree order, with a group ahead of its children.
    cloneData->number = GV_FIRST_NODE_NUMBER + static_cast<Int32>(i);
    for (Int64 j = 0; j < sourceData->GetInputCount(); ++j) {
      const GvConnection& wire = sourceData->GetInput(j)->GetConnection();
      if (!wire.sourcePort) continue;
      const auto found = position.find(wire.sourceNode);
      // A wire from a node outside this graph fails the copy, while RestoreWires drops one.
      if (found == position.end()) return false;
      const GvRealNodeData* fromData = GetGvNodeData(sources[found->second]);
      PluginNode* cloneSource = clones[found->second];
      const GvRealNodeData* toData = GetGvNodeData(cloneSource);
      Bool input = false;
      Int64 index = 0;
      // The port's place in the original node is looked up and the same place is used in the
      // clone. Going by position keeps ports with equal ids apart.
      if (!fromData || !toData || !FindPortPosition(*fromData, wire.sourcePort, input, index)) return false;
      GvRealPort* port = input ? toData->GetInput(index) : toData->GetOutput(index);
      GvRealPort* cloneInput = cloneData->GetInput(j);
      if (!port || !cloneInput || !cloneInput->Connect(cloneSource, port, clones[i])) return false;
    }
  }
  return true;
}

}  // namespace scenedoc
