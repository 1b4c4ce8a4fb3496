#include "VEMRO_import_c4d_DialogHelp.h"

#include "VEMRO_import_c4d_Dialog.h"
#include "VEMRO_import_c4d_Guard.h"
#include "c4d_basefile.h"
#include "host_paths.h"
#include "host_prompts.h"
#include "host_resources.h"
#include "tolvek_HostWrappers.h"

using namespace host;

Bool cOpenHelp::Execute(BaseDocument*) {
  return CallGuarded<Bool>(false, [&]() -> Bool {
    const Filename manual(GetPluginPath(), Filename(MANUAL_FILE_NAME));
    // Opening the file first tells a missing manual from a browser that shows an empty page.
    BaseFile file;
    if (OpenFileRead(file, manual)) OpenUrl(manual.GetString());
    else MessageBoxWarning(GeLoadString(IDS_MANUAL_MISSING));
    file.Close();
    return true;
  });
}
