// Input state, events and core messages.
#include "host_events.h"

#include <algorithm>
#include <chrono>

#include "c4d_memory.h"
#include "host_dialog.h"
#include "host_dialog_state.h"
#include "host_runtime_internal.h"

namespace host {

Bool GetInputState(Int32 device, Int32, BaseContainer& res) {
  HostRuntime* rt = Runtime();
  if (rt == nullptr || device != INPUT_DEVICE_KEYBOARD) return false;
  res.FlushAll();
  UserStep step;
  // A key the person presses now; nothing pressed otherwise. Esc while the person breaks off.
  Int32 key = rt->User().TakeIf(UserStep::PressKey, &step) ? step.id : 0;
  if (key == 0 && rt->User().BreakingOff()) key = KEY_ESC;
  res.SetInt32(INPUT_CHANNEL, key);
  res.SetInt32(INPUT_QUALIFIER, 0);
  return true;
}

void EventAdd(Int32) {
  if (HostRuntime* rt = Runtime()) ++rt->Records().eventUpdates;
}

void DrawViews(Int32 flags) {
  if (HostRuntime* rt = Runtime()) rt->Records().viewRedraws.push_back(flags);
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

namespace {

// Bound on rounds of events posted in answer to events, so that two receivers answering each
// other cannot keep the host busy for ever.
constexpr Int32 kMaxEventRounds = 1000;

}  // namespace

void HostRuntime::DeliverEventsToDialogs() {
  for (Int32 round = 0; round < kMaxEventRounds; ++round) {
    // Someone emptied the queue behind our back: whatever is in it now is new.
    if (_eventsSeenByDialogs > _events.size()) _eventsSeenByDialogs = 0;
    if (_eventsSeenByDialogs == _events.size()) return;
    // With no dialog open no one reads them: a copy would only risk memory the import needs.
    if (_openDialogs.empty()) {
      _eventsSeenByDialogs = _events.size();
      return;
    }
    // A copy: a dialog may post further events while it handles one.
    const std::vector<std::pair<Int32, BaseContainer>> fresh(
        _events.begin() + static_cast<std::ptrdiff_t>(_eventsSeenByDialogs), _events.end());
    _eventsSeenByDialogs = _events.size();
    for (const auto& event : fresh) {
      // A dialog may close (or close another) while handling a message.
      const std::vector<GeDialog*> dialogs = _openDialogs;
      for (GeDialog* dialog : dialogs) {
        if (std::find(_openDialogs.begin(), _openDialogs.end(), dialog) == _openDialogs.end())
          continue;
        Plugin* owner = dialog->HostState().owner;
        PluginScope scope(owner != nullptr ? owner : _current);
        dialog->CoreMessage(event.first, event.second);
      }
    }
  }
}

void HostRuntime::ProcessEvents() {
  for (Int32 round = 0; round < kMaxEventRounds && !_events.empty(); ++round) {
    DeliverEventsToDialogs();
    std::vector<std::pair<Int32, BaseContainer>> events;
    events.swap(_events);
    _eventsSeenByDialogs = 0;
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

Bool HostRuntime::RunPostedEvents() {
  const size_t before = _records.calls.size();
  const scenedoc::Int failedBefore = scenedoc::GetFailedAllocationCount();
  ProcessEvents();
  if (scenedoc::GetFailedAllocationCount() != failedBefore) return false;
  for (size_t i = before; i < _records.calls.size(); ++i)
    if (!_records.calls[i].result) return false;
  return true;
}

}  // namespace host
