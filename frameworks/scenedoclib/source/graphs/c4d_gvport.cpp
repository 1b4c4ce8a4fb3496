/*
 * Keeps the two ends of a wire in step: an input holds the single connection it takes its value
 * from, its output lists that input, and connecting, disconnecting or destroying a port updates
 * both sides.
 */
#include "c4d_gvport.h"

#include "c4d_gvnodedata.h"
#include "c4d_pluginnode.h"

namespace scenedoc {

GvRealPort::~GvRealPort() {
  Disconnect();
  for (Int64 i = 0; i < _dests.GetCount(); ++i) _dests[i].port->_connection = GvConnection();
  _dests.Free();
}

Bool GvRealPort::Connect(PluginNode* sourceNode, GvRealPort* output, PluginNode* destNode) {
  if (!sourceNode || !output || !destNode || output == this) return false;
  Disconnect();
  Bool listed = false;
  for (Int64 i = 0; i < output->_dests.GetCount() && !listed; ++i)
    listed = output->_dests[i].node == destNode && output->_dests[i].port == this;
  // The output's list grows before the connection is filled in, so a failed append leaves this
  // input unwired.
  if (!listed && !output->_dests.Append(GvDest{destNode, this})) return false;
  _connection.sourceNode = sourceNode;
  _connection.sourceData = GetGvNodeData(sourceNode);
  _connection.destNode = destNode;
  _connection.destData = GetGvNodeData(destNode);
  _connection.sourcePort = output;
  _connection.destPort = this;
  return true;
}

void GvRealPort::Disconnect() {
  if (_connection.sourcePort) _connection.sourcePort->RemoveDest(this);
  _connection = GvConnection();
}

void GvRealPort::RemoveDest(const GvRealPort* input) {
  // Walking backwards keeps RemoveAt from shifting entries still to be checked.
  for (Int64 i = _dests.GetCount() - 1; i >= 0; --i)
    if (_dests[i].port == input) _dests.RemoveAt(i);
}

}  // namespace scenedoc
