/*
 * Holds the ports and settings of graph nodes and carries them through file and copy. In a file a
 * node is one container: its settings, a port count for both sides, and one sub-container per
 * port, numbered from a first id that differs by side. Reading and copying empty both port arrays
 * and rebuild them through AddPort, which keeps the given port ids or makes new ones. Wires are
 * left to the graph's master, which finds ports by id after a read and by position after a copy,
 * so ids and port order both have to survive.
 */
#include "c4d_gvnodedata.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "c4d_basecontainer.h"
#include "c4d_basefile.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_pluginnode.h"

namespace scenedoc {

namespace {

// Sub-containers of the node's own container that the graph editor expects.
constexpr Int32 kNodeSubContainers[] = {1000, 1001};

// Vectors stored as the editor's default grey mean "not set".
Bool IsDefaultGrey(Float component) {
  // The comparison is made on Float32 bit patterns, where neighbouring values of one sign differ
  // by 1. Eight steps around 230/255 (about 0.90196) are roughly 0.0000005, enough to absorb
  // rounding but not a different colour. The subtraction is done in Int64 because a negative
  // component has a pattern far from the grey's and would overflow Int32.
  const Float32 value = static_cast<Float32>(component);
  const Float32 grey = static_cast<Float32>(230.0 / 255.0);
  Int32 a = 0;
  Int32 b = 0;
  std::memcpy(&a, &value, sizeof(a));
  std::memcpy(&b, &grey, sizeof(b));
  const Int64 distance = Int64(a) - Int64(b);
  return distance >= -8 && distance <= 8;
}

}  // namespace

GvRealNodeData* GetGvNodeData(const PluginNode* node) {
  // The cast also accepts GvRealGroupData, which derives from GvRealNodeData, so group nodes are
  // covered.
  return node ? dynamic_cast<GvRealNodeData*>(node->GetSlotPayload(0)) : nullptr;
}

Bool GvRealNodeData::Init() {
  BaseList2D* node = GetNode();
  if (!node) return false;
  BaseContainer* data = node->GetDataInstance();
  // Existing sub-containers keep their content. The second loop looks again because that is how a
  // failed insertion shows up.
  for (Int32 id : kNodeSubContainers)
    if (!data->GetContainerInstance(id)) data->SetContainer(id, BaseContainer());
  for (Int32 id : kNodeSubContainers)
    if (!data->GetContainerInstance(id)) return false;
  return true;
}

// --- Ports

GvRealPort* GvRealNodeData::AddPort(Int32 direction, Int32 mainId, Int32 entry105Value, Int32 portId, Int32 kindId) {
  if (portId == -1) portId = NewPortId();
  // A direction other than GV_PORT_INPUT puts the port among the outputs. Ports are appended
  // without looking for an equal id.
  GvRealPort* port = (direction == GV_PORT_INPUT ? _inputs : _outputs).Append();
  if (!port) return nullptr;
  port->direction = direction;
  port->mainId = mainId;
  port->entry105 = entry105Value;
  port->portId = portId;
  port->kindId = kindId;
  return port;
}

Int32 GvRealNodeData::NewPortId() const {
  std::vector<Int32> used;
  // Starting at 999 makes 1000 the lowest result: a node without ports gives 1000, one with ports
  // 3 and 1004 gives 1005.
  Int32 largest = GV_FIRST_NEW_PORT_ID - 1;
  for (const GvPortArray* ports : {&_inputs, &_outputs})
    for (Int64 i = 0; i < ports->GetCount(); ++i) largest = std::max(largest, (*ports)[i].portId);
  if (largest < std::numeric_limits<Int32>::max()) return largest + 1;
  // A file took the largest id: the smallest free one from 1000 on serves as well.
  try {
    for (const GvPortArray* ports : {&_inputs, &_outputs})
      for (Int64 i = 0; i < ports->GetCount(); ++i) used.push_back((*ports)[i].portId);
  } catch (const std::bad_alloc&) {
    NoteFailedAllocation();
    return -1;
  }
  std::sort(used.begin(), used.end());
  Int32 candidate = GV_FIRST_NEW_PORT_ID;
  // Sorted ids let one pass find the first gap. With 5, 1000, 1001, 1001, 1003 the candidate skips
  // 5, moves to 1001 and 1002, ignores the repeated 1001 and stops at 1003, giving 1002.
  for (Int32 id : used) {
    if (id < candidate) continue;
    if (id > candidate) break;
    ++candidate;
  }
  return candidate;
}

GvRealPort* GvRealNodeData::FindPort(Int32 portId) const {
  for (const GvPortArray* ports : {&_inputs, &_outputs})
    for (Int64 i = 0; i < ports->GetCount(); ++i)
      if ((*ports)[i].portId == portId) return ports->Get(i);
  return nullptr;
}

// --- File

Bool GvRealNodeData::WritePorts(BaseContainer& data, Int32 countId, Int32 firstId,
                                const GvPortArray& ports) const {
  data.SetInt32(countId, static_cast<Int32>(ports.GetCount()));
  // Port i is stored under firstId + i, so the third input has id 1000002 and the third output
  // 2000002.
  for (Int64 i = 0; i < ports.GetCount(); ++i) {
    const GvRealPort& port = ports[i];
    BaseContainer sub;
    sub.SetInt32(GV_PORT_MAINID, port.mainId);
    sub.SetInt32(GV_PORT_PORTID, port.portId);
    sub.SetInt32(GV_PORT_ENTRY102, port.entry102);
    sub.SetInt32(GV_PORT_DIRECTION, port.direction);
    sub.SetInt32(GV_PORT_KIND, port.kindId);
    sub.SetInt32(GV_PORT_ENTRY105, port.entry105);
    sub.SetString(GV_PORT_NAME, port.name);
    if (!sub.SetData(GV_PORT_VALUE, port.value)) return false;
    if (!data.InsertContainer(firstId + static_cast<Int32>(i), sub)) return false;
  }
  return true;
}

Bool GvRealNodeData::Write(HyperFile* hf) const {
  if (!hf) return false;
  BaseContainer data;
  data.SetInt32(GV_NODE_ENTRY100, entry100);
  // Left out when unset; ReadData takes an entry that is not a vector as unset.
  if (vectorSet) data.SetVector(GV_NODE_VECTOR, vector);
  if (!WritePorts(data, GV_NODE_INPUT_COUNT, GV_NODE_FIRST_INPUT, _inputs) ||
      !WritePorts(data, GV_NODE_OUTPUT_COUNT, GV_NODE_FIRST_OUTPUT, _outputs))
    return hf->Fail(HYPERFILE_ERROR_MEMORY);
  data.SetInt32(GV_NODE_ENTRY102, entry102);
  data.SetInt32(GV_NODE_ENTRY103, entry103);
  if (!hf->WriteContainer(data)) return hf->Fail(BASEFILE_ERROR_WRITE);
  return true;
}

Bool GvRealNodeData::ReadPorts(HyperFile* hf, const BaseContainer& data, Int32 countId, Int32 firstId, Bool inputs,
                               Int32 level) {
  // The upper bound below keeps firstId + i inside Int32; for inputs it is 2147483647 - 1000000 =
  // 2146483647.
  const Int32 count = data.GetInt32(countId);
  // Every port has its sub-container: a count the container cannot hold is a damaged file.
  if (count < 0 || count > std::numeric_limits<Int32>::max() - firstId) return hf->Fail(BASEFILE_ERROR_READ);
  const PluginNode* node = dynamic_cast<const PluginNode*>(GetNode());
  const Bool allGeneric = node && node->GetPluginId() == GV_OPERATOR_ALLPORTS;
  const Bool group = GetType() == ID_PLUGINNODE_GVGROUP;
  for (Int32 i = 0; i < count; ++i) {
    const BaseContainer* sub = data.GetContainerInstance(firstId + i);
    if (!sub) return hf->Fail(BASEFILE_ERROR_READ);
    const Int32 mainId = sub->GetInt32(GV_PORT_MAINID);
    Int32 portId = sub->GetInt32(GV_PORT_PORTID);
    // This stored direction, not the list being read, decides in AddPort which side the port
    // joins.
    const Int32 direction = sub->GetInt32(GV_PORT_DIRECTION);
    Int32 kindId = sub->GetInt32(GV_PORT_KIND);
    // Neither 0 nor -1 is kept as a port id, since wires find their ports by it.
    if (portId == 0 || portId == -1) portId = NewPortId();
    if (group) {
      // A group's input keeps its stored kind just for main ids 10000 to 49999, an output for
      // 50000 to 89999. An input with main id 50000 therefore reads as generic.
      const Bool inside = inputs ? (mainId >= 10000 && mainId <= 49999) : (mainId >= 50000 && mainId <= 89999);
      if (!inside) kindId = GV_PORTKIND_GENERIC;
    }
    if (allGeneric) kindId = GV_PORTKIND_GENERIC;
    GvRealPort* port = AddPort(direction, mainId, sub->GetInt32(GV_PORT_ENTRY105), portId, kindId);
    if (!port) return hf->Fail(HYPERFILE_ERROR_MEMORY);
    // Files older than version 7960 leave the name as the new port has it.
    if (hf->GetFileVersion() >= 7960) port->name = sub->GetString(GV_PORT_NAME);
    port->entry102 = sub->GetInt32(GV_PORT_ENTRY102);
    if (level > 5) port->value = sub->GetData(GV_PORT_VALUE);
  }
  return true;
}

Bool GvRealNodeData::ReadData(HyperFile* hf, Int32, Int32 level) {
  if (!hf) return false;
  if (level < 2) legacy = true;
  BaseContainer data;
  if (!hf->ReadContainer(data, true)) return hf->Fail(BASEFILE_ERROR_READ);
  entry100 = data.GetInt32(GV_NODE_ENTRY100);
  entry102 = data.GetInt32(GV_NODE_ENTRY102);
  entry103 = data.GetInt32(GV_NODE_ENTRY103);
  const GeData& stored = data.GetData(GV_NODE_VECTOR);
  const Vector v = data.GetVector(GV_NODE_VECTOR);
  // All three components must be grey to count as unset; a vector with one other component is
  // kept.
  if (stored.GetType() != GeDataType::Vector || (IsDefaultGrey(v.x) && IsDefaultGrey(v.y) && IsDefaultGrey(v.z))) {
    // With vectorSet false, Write leaves this value out of the file.
    vector = Vector(97.0, 98.0, 100.0);
    vectorSet = false;
  } else {
    vector = v;
    vectorSet = true;
  }
  // Both sides are emptied before either is read: ports are appended, and NewPortId looks at both
  // arrays, so old ports would remain and influence new ids.
  _inputs.Free();
  _outputs.Free();
  return ReadPorts(hf, data, GV_NODE_INPUT_COUNT, GV_NODE_FIRST_INPUT, true, level) &&
         ReadPorts(hf, data, GV_NODE_OUTPUT_COUNT, GV_NODE_FIRST_OUTPUT, false, level);
}

// --- Copy

Bool GvRealNodeData::CopyPorts(GvRealNodeData* to, const GvPortArray& ports,
                               LinkTranslation* translation) const {
  // Ports are appended in source order, so a port has the same index in the copy. The master's
  // CopyTo relies on this to repeat the wires, which are not copied here.
  for (Int64 i = 0; i < ports.GetCount(); ++i) {
    const GvRealPort& from = ports[i];
    GvRealPort* port = to->AddPort(from.direction, from.mainId, from.entry105, from.portId, from.kindId);
    if (!port) return false;
    port->name = from.name;
    port->entry102 = from.entry102;
    GeData::CopyData(from.value, port->value, translation);
  }
  return true;
}

Bool GvRealNodeData::CopyTo(PrivateChunk* dest, Int32 copyFlags, LinkTranslation* translation) const {
  // Copying without slots counts as success and leaves the destination untouched.
  if (copyFlags & COPYFLAGS_PLUGINNODE_NO_SLOTS) return true;
  GvRealNodeData* to = dynamic_cast<GvRealNodeData*>(dest);
  if (!to) return false;
  // Going on with the node itself would free the very ports that are to be copied.
  if (to == this) return true;
  to->entry102 = entry102;
  to->entry103 = entry103;
  to->number = number;
  to->entry100 = entry100;
  to->vector = vector;
  to->vectorSet = vectorSet;
  to->kindField = kindField;
  // Bit 0x10 alone is carried over: flags of 0x13 arrive as 0x10.
  to->flags = flags & 0x10;
  to->_inputs.Free();
  to->_outputs.Free();
  return CopyPorts(to, _inputs, translation) && CopyPorts(to, _outputs, translation);
}

Bool GvOperatorData::CopyTo(PrivateChunk* dest, Int32, LinkTranslation*) const {
  GvOperatorData* to = dynamic_cast<GvOperatorData*>(dest);
  if (!to) return false;
  to->_operatorId = _operatorId;
  return true;
}

}  // namespace scenedoc
