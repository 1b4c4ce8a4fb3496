#include "VEMRO_import_c4d_Message.h"

#include <memory>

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
  // An allocation that fails throws, so the start reports it as out of memory; the host owns the
  // handler from the call on.
  auto message = std::make_unique<cMessage>();
  const String name;
  return RegisterMessagePlugin(vemro::ID_MESSAGE_PLUGIN, name, 1, message.release());
}
