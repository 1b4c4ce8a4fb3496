#include "runner_paths.h"

#include "host_native_files.h"

namespace runner {

void MakePathsAbsolute(Options& options) {
  options.home = host::AbsoluteNativePath(options.home);
  options.plugin = host::AbsoluteNativePath(options.plugin);
  for (Action& action : options.actions) {
    if (action.name == "open" || action.name == "import" || action.name == "save" || action.name == "load")
      action.argument = host::AbsoluteNativePath(action.argument);
  }
}

}  // namespace runner
