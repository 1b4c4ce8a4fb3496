// GvRealPort: one port of a node-graph node. Inputs remember the output they are wired to;
// outputs list every input wired to them, so either side can be deleted and the other forgets it.
#pragma once

#include "c4d_gedata.h"
#include "c4d_ownedarray.h"
#include "c4d_string.h"
#include "scenedoc_types.h"

namespace scenedoc {

class GvRealNodeData;
class GvRealPort;
class PluginNode;

enum : Int32 {
  GV_PORT_INPUT = 1,
  GV_PORT_OUTPUT = 2,
};

// The wire an input port takes its value from; all null while unwired.
struct GvConnection {
  PluginNode* sourceNode = nullptr;
  GvRealNodeData* sourceData = nullptr;
  PluginNode* destNode = nullptr;
  GvRealNodeData* destData = nullptr;
  GvRealPort* sourcePort = nullptr;
  GvRealPort* destPort = nullptr;
};

// One input wired to an output.
struct GvDest {
  PluginNode* node;
  GvRealPort* port;
};
// The inputs wired to one output.
using GvDestArray = PlainArray<GvDest>;

class GvRealPort {
 public:
  GvRealPort() = default;
  // Unwires the port from both sides.
  ~GvRealPort();
  GvRealPort(const GvRealPort&) = delete;
  GvRealPort& operator=(const GvRealPort&) = delete;

  // Wires this input to the output of sourceNode; destNode is the node holding this input. An
  // earlier wire of the input goes first. False when an argument is missing or out of memory.
  Bool Connect(PluginNode* sourceNode, GvRealPort* output, PluginNode* destNode);
  // Removes this input from its source's destinations and clears its wire.
  void Disconnect();

  const GvConnection& GetConnection() const { return _connection; }
  Bool IsWired() const { return _connection.sourcePort != nullptr; }
  Int64 GetDestCount() const { return _dests.GetCount(); }
  const GvDest& GetDest(Int64 index) const { return _dests[index]; }

  Int32 kindId = 0;      // container entry 104
  Int32 direction = 0;   // GV_PORT_INPUT or GV_PORT_OUTPUT (entry 103)
  Int32 entry105 = 1;
  Int32 mainId = -1;     // entry 100
  Int32 portId = -1;     // entry 101, unique within the node
  Int32 entry102 = -1;
  String name;           // entry 106
  GeData value;          // entry 107

 private:
  void RemoveDest(const GvRealPort* input);

  GvConnection _connection;
  GvDestArray _dests;
};

}  // namespace scenedoc
