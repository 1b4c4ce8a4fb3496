/*
 * Keeps process-wide tables of function pointers through which the node core makes nodes and
 * payloads and reaches kind-specific services. Modules fill the tables through the setters, and
 * the allocators look the pointer up on every call, so a maker has to be installed before the
 * first request that needs it. Payload requests also report whether the type is known, which lets
 * a caller tell an unsupported type from a failed allocation. Nothing here locks the tables.
 */
#include "c4d_nodefactory.h"

#include <algorithm>
#include <iterator>

#include "c4d_baselist2d.h"
#include "c4d_memory.h"
#include "c4d_nodedata.h"
#include "c4d_rootlists.h"

namespace scenedoc {

namespace {

// The null entries are constants, set before any dynamic initializer runs. A module can therefore
// install its maker from a static initializer, as plug-in nodes do, and not have it cleared
// afterwards.
NodeKindMaker g_kindMakers[NODEKIND_COUNT] = {};
NodeKindServices g_services;

// Payload classes by type id; a slot stays empty until the class's module installs its maker.
struct PayloadSlot {
  Int32 type;
  PayloadMaker maker;
};

PayloadSlot g_objectPayloads[] = {
    {5100, nullptr},     {5102, nullptr},     {5103, nullptr},     {5108, nullptr},
    {5126, nullptr},     {1011146, nullptr},  {1011194, nullptr},  {1011196, nullptr},
    {1019362, nullptr},  {1019363, nullptr},  {1024543, nullptr},  {1036448, nullptr},
    {1036557, nullptr},  {1039859, nullptr},  {1039867, nullptr},  {431000174, nullptr},
};
PayloadSlot g_tagPayloads[] = {{1001149, nullptr}, {1007579, nullptr}, {1017874, nullptr}, {1019365, nullptr}};
PayloadSlot g_shaderPayloads[] = {{1033825, nullptr}};

// Object kinds whose payload is a plain NodeData.
Bool IsPlainObjectPayload(Int32 type) {
  static const Int32 kSingles[] = {5104, 5105, 5106, 5113, 5116, 5121, 5122, 5123, 5128, 5129, 5131, 5133,
                                   5134, 5140, 1001003, 1001253, 1002603, 1008796, 1008982, 1010865, 1025766};
  // The ranges are inclusive: 5149 and 5159 are plain, while 5150 is in neither range nor in the
  // list and goes on to the slot table.
  if ((type >= 5145 && type <= 5149) || (type >= 5159 && type <= 5174)) return true;
  return std::find(std::begin(kSingles), std::end(kSingles), type) != std::end(kSingles);
}

template <size_t N>
PayloadSlot* FindSlot(PayloadSlot (&slots)[N], Int32 type) {
  for (PayloadSlot& slot : slots)
    if (slot.type == type) return &slot;
  return nullptr;
}

PayloadSlot* FindSlot(Int32 family, Int32 type) {
  switch (family) {
    case PAYLOAD_OBJECT: return FindSlot(g_objectPayloads, type);
    case PAYLOAD_TAG: return FindSlot(g_tagPayloads, type);
    case PAYLOAD_SHADER: return FindSlot(g_shaderPayloads, type);
    default: return nullptr;
  }
}

// A payload class whose maker is not installed counts as unknown: the reader keeps the raw chunk
// of such a node, so the file still round-trips.
NodeData* MakePayload(Int32 family, Int32 type, Bool& known) {
  known = false;
  const PayloadSlot* slot = FindSlot(family, type);
  if (!slot || !slot->maker) return nullptr;
  // Set before the maker runs, so a null result with known true means that the maker failed, not
  // that the type is unsupported.
  known = true;
  return slot->maker(type);
}

}  // namespace

void SetNodeKindMaker(Int32 kind, NodeKindMaker maker) {
  if (kind >= 0 && kind < NODEKIND_COUNT) g_kindMakers[kind] = maker;
}

NodeKindMaker GetNodeKindMaker(Int32 kind) {
  return (kind >= 0 && kind < NODEKIND_COUNT) ? g_kindMakers[kind] : nullptr;
}

BaseList2D* AllocNodeOfKind(Int32 kind, Int32 type) {
  const NodeKindMaker maker = GetNodeKindMaker(kind);
  return maker ? maker(type) : nullptr;
}

RootMaterial* AllocRootMaterial() { return NewObj<RootMaterial>(); }
RootObject* AllocRootObject() { return NewObj<RootObject>(); }
RootLayer* AllocRootLayer() { return NewObj<RootLayer>(); }
RootRenderData* AllocRootRenderData() { return NewObj<RootRenderData>(); }
RootViewPanel* AllocRootViewPanel() { return NewObj<RootViewPanel>(); }
BaseList2D* AllocLayerObject() { return AllocNodeOfKind(NODEKIND_LAYER, NODETYPE_LAYER); }

NodeData* AllocObjectData(Int32 type, Bool& known) {
  // Plain types are settled before the slot table and have no slot there, so SetPayloadMaker
  // refuses a maker for 5140, for example.
  if (IsPlainObjectPayload(type)) {
    known = true;
    return NewObj<NodeData>();
  }
  return MakePayload(PAYLOAD_OBJECT, type, known);
}

NodeData* AllocTagData(Int32 type, Bool& known) { return MakePayload(PAYLOAD_TAG, type, known); }
NodeData* AllocShaderData(Int32 type, Bool& known) { return MakePayload(PAYLOAD_SHADER, type, known); }

Bool SetPayloadMaker(Int32 family, Int32 type, PayloadMaker maker) {
  PayloadSlot* slot = FindSlot(family, type);
  if (!slot) return false;
  slot->maker = maker;
  return true;
}

void SetNodeKindServices(const NodeKindServices& services) {
  // Members are merged one at a time, so several modules can each contribute their own services in
  // any order; a service once set can be replaced but not removed.
  if (services.getLoadFilter) g_services.getLoadFilter = services.getLoadFilter;
  if (services.getTrackPath) g_services.getTrackPath = services.getTrackPath;
  if (services.setTrackOwner) g_services.setTrackOwner = services.setTrackOwner;
  if (services.setTrackMode) g_services.setTrackMode = services.setTrackMode;
  if (services.getTag) g_services.getTag = services.getTag;
  if (services.makeTag) g_services.makeTag = services.makeTag;
  if (services.geometryFault) g_services.geometryFault = services.geometryFault;
}

const NodeKindServices& GetNodeKindServices() { return g_services; }

}  // namespace scenedoc
