#include "VEMRO_import_c4d_Message.h"

#include <new>

#include "VEMRO_import_c4d_Direct.h"
#include "VEMRO_import_c4d_Guard.h"
#include "VEMRO_import_c4d_Ids.h"
#include "VEMRO_import_c4d_Register.h"

using namespace host;

Int32 cMessage::GetTimer() { return 0; }

Bool cMessage::CoreMessage(Int32 id, const BaseContainer&) {
  return CallGuarded<Bool>(false, [&]() -> Bool {
    // The host runs a command on its active document, so the import's target is made active
    // first.
    if (id == vemro::EVENT_DIRECT_LOAD && GetDirectLoadDocument(true) != nullptr)
      CallCommand(vemro::ID_IMPORT_HIDDEN);
    return true;
  });
}

Bool RegisterReceiveMessage() {
  cMessage* message = new (std::nothrow) cMessage();
  if (message == nullptr) return false;
  return RegisterMessagePlugin(vemro::ID_MESSAGE_PLUGIN, String(), 1, message);
}
