// Allocators of list heads and node payloads. The node core does not know the concrete node
// kinds: each kind installs its maker here when its module comes up (see SetNodeKindMaker), and
// list heads and readers ask through these functions. A kind without a maker makes nothing.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

class BaseDocument;
class BaseList2D;
class GeListNode;
class NodeData;
class ParameterPath;
class RootLayer;
class RootMaterial;
class RootObject;
class RootRenderData;
class RootViewPanel;

// Node type ids the node core refers to.
enum : Int32 {
  NODETYPE_NAMEDNODE = 110050,
  NODETYPE_DOCUMENT = 110059,
  NODETYPE_PLUGINNODE = 110062,
  NODETYPE_MATERIALBASE = 5702,
  NODETYPE_MATERIAL = 5703,
  NODETYPE_PLUGINMATERIAL = 5705,
  NODETYPE_SHADER = 5707,
  NODETYPE_CHANNEL = 5899,
  NODETYPE_OBJECTBASE = 5155,
  NODETYPE_LAYER = 100004801,
  NODETYPE_RENDERDATA = 110304,
  NODETYPE_VIEWPANEL = 110306,
  NODETYPE_TRACK = 5350,
  NODETYPE_TRACK_B = 5353,
  NODETYPE_SPLINE = 5101,
  NODETYPE_SPLINE_OLD = 5137,
};

// The node families whose nodes list heads make when they read.
enum NodeKind : Int32 {
  NODEKIND_MATERIAL = 0,  // BaseMaterial::Alloc of the type
  NODEKIND_OBJECT,        // BaseObject::Alloc of the type
  NODEKIND_LAYER,         // a LayerObject with its own RootLayer child list
  NODEKIND_RENDERDATA,    // a RenderData
  NODEKIND_VIEWPANEL,     // a ViewPanel
  NODEKIND_TRACK,         // a CTrack (the reader sets its type to the chunk id)
  NODEKIND_PLUGINNODE,    // a PluginNode
  NODEKIND_SHADER,        // a BaseShader of the type
  NODEKIND_COUNT
};

// Makes a new, constructed node of the family for the type id; null when out of memory.
using NodeKindMaker = BaseList2D* (*)(Int32 type);
// Installs (or with null removes) the maker of a family. Out-of-range kinds are ignored.
void SetNodeKindMaker(Int32 kind, NodeKindMaker maker);
NodeKindMaker GetNodeKindMaker(Int32 kind);
// The family's maker called with the type; null when none is installed or it fails.
BaseList2D* AllocNodeOfKind(Int32 kind, Int32 type);

// --- List heads (new, constructed, or null when out of memory)
RootMaterial* AllocRootMaterial();
RootObject* AllocRootObject();
RootLayer* AllocRootLayer();
RootRenderData* AllocRootRenderData();
RootViewPanel* AllocRootViewPanel();
// A layer (type 100004801) from the layer maker; null when none is installed.
BaseList2D* AllocLayerObject();

// --- Payload factories. known is set when the factory knows the id; for an unknown id the
// result is null. A known id may still give null when out of memory (or, for a payload kind
// whose maker is not installed, known false: the caller then keeps the raw chunk).
NodeData* AllocObjectData(Int32 type, Bool& known);
NodeData* AllocTagData(Int32 type, Bool& known);
NodeData* AllocShaderData(Int32 type, Bool& known);

// Payload families.
enum PayloadFamily : Int32 {
  PAYLOAD_OBJECT = 0,
  PAYLOAD_TAG,
  PAYLOAD_SHADER,
  PAYLOAD_COUNT
};
// Makes a new payload for the type; null when out of memory.
using PayloadMaker = NodeData* (*)(Int32 type);
// Installs the maker of a payload class for one type id of the family. Only ids the family's
// factory knows are accepted (false otherwise); null removes the maker.
Bool SetPayloadMaker(Int32 family, Int32 type, PayloadMaker maker);

// Services of node kinds the node core needs without knowing those kinds. Unset members answer
// null, 0 or nothing.
struct NodeKindServices {
  // The document's load filter (bits 0x400 and 0x800 end the reading loop early).
  Int32 (*getLoadFilter)(const BaseDocument* document) = nullptr;
  // A track's parameter path; null when the node is no track.
  const ParameterPath* (*getTrackPath)(const BaseList2D* track) = nullptr;
  // Sets the node a track animates.
  void (*setTrackOwner)(BaseList2D* track, BaseList2D* owner) = nullptr;
  // Sets a track's mode field.
  void (*setTrackMode)(BaseList2D* track, Int32 mode) = nullptr;
  // First tag of the type on an object / a new tag of the type made on it.
  BaseList2D* (*getTag)(BaseList2D* object, Int32 type) = nullptr;
  BaseList2D* (*makeTag)(BaseList2D* object, Int32 type) = nullptr;
  // Why an object's geometry does not fit together (indices, tag sizes); null when it does.
  const Char* (*geometryFault)(const BaseList2D* object) = nullptr;
};
// Each member given (not null) replaces the installed one; null members leave theirs alone.
void SetNodeKindServices(const NodeKindServices& services);
const NodeKindServices& GetNodeKindServices();

}  // namespace scenedoc
