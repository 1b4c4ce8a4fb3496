// Installation of the geometry node kinds (see the source file); run by InstallObjectKinds.
#pragma once

namespace scenedoc {

void InstallGeometryKinds();

}  // namespace scenedoc
