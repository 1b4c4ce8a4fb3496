// Input state, events and core messages.
#include "host_events.h"

#include <chrono>

#include "host_runtime_internal.h"

namespace host {

Bool GetInputState(Int32 device, Int32, BaseContainer& res) {
  HostRuntime* rt = Runtime();
  if (rt == nullptr || device != INPUT_DEVICE_KEYBOARD) return false;
  res.FlushAll();
  UserStep step;
  // A key the person presses now; nothing pressed otherwise.
  res.SetInt32(INPUT_CHANNEL, rt->User().TakeIf(UserStep::PressKey, &step) ? step.id : 0);
  res.SetInt32(INPUT_QUALIFIER, 0);
  return true;
}

void EventAdd(Int32) {
  if (HostRuntime* rt = Runtime()) ++rt->Records().eventUpdates;
}

void SpecialEventAdd(Int32 id, UInt p1, UInt p2) {
  HostRuntime* rt = Runtime();
  if (rt == nullptr) return;
  BaseContainer msg(id);
  msg.SetInt64(COREMSG_PAR1, static_cast<Int64>(p1));
  msg.SetInt64(COREMSG_PAR2, static_cast<Int64>(p2));
  rt->PendingEvents().emplace_back(id, msg);
}

void StopAllThreads() {
  if (HostRuntime* rt = Runtime()) ++rt->Records().stopThreads;
}

Int32 GeGetTimer() {
  using namespace std::chrono;
  const Int64 now = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  HostRuntime* rt = Runtime();
  return static_cast<Int32>(rt != nullptr ? now - rt->StartMillis() : now);
}

void HostRuntime::ProcessEvents() {
  // A message plug-in may post further events; they are delivered in the same loop, with a
  // bound so that two plug-ins answering each other cannot keep the host busy for ever.
  constexpr Int32 kMaxRounds = 1000;
  for (Int32 round = 0; round < kMaxRounds && !_events.empty(); ++round) {
    std::vector<std::pair<Int32, BaseContainer>> events;
    events.swap(_events);
    for (auto& event : events) {
      std::vector<RegisteredPlugin*> receivers;
      for (auto& reg : _registry)
        if (reg.second->message != nullptr) receivers.push_back(reg.second.get());
      for (RegisteredPlugin* reg : receivers) {
        PluginScope scope(reg->owner);
        reg->message->CoreMessage(event.first, event.second);
      }
    }
  }
}

}  // namespace host
