// The payload classes of object and tag kinds beyond cameras, installed into the payload factory
// with the object kinds.
#pragma once

namespace scenedoc {

void InstallPayloadKinds();

}  // namespace scenedoc
