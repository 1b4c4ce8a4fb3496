// The message plug-in 1027291: turns the event the scene loader posts after File > Open into a
// run of the hidden import command.
#pragma once

#include "host_plugins.h"

class cMessage : public host::MessageData {
 public:
  // No timer messages.
  host::Int32 GetTimer() override;
  host::Bool CoreMessage(host::Int32 id, const host::BaseContainer& msg) override;
};
