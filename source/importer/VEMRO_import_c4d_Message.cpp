#include "VEMRO_import_c4d_Message.h"

#include <new>

#include "VEMRO_import_c4d_Guard.h"
#include "VEMRO_import_c4d_Ids.h"
#include "VEMRO_import_c4d_Register.h"

using namespace host;

Int32 cMessage::GetTimer() { return 0; }

Bool cMessage::CoreMessage(Int32 id, const BaseContainer&) {
  return CallGuarded<Bool>(false, [&]() -> Bool {
    // The plug-in's message handler picks the document to import into and runs the hidden command.
    if (id == vemro::EVENT_DIRECT_LOAD) SendPluginMessage(vemro::MSG_RUN_HIDDEN_IMPORT, nullptr);
    return true;
  });
}

Bool RegisterReceiveMessage() {
  cMessage* message = new (std::nothrow) cMessage();
  if (message == nullptr) return false;
  return RegisterMessagePlugin(vemro::ID_MESSAGE_PLUGIN, String(), 1, message);
}
