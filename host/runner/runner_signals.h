// A run ended from outside (Ctrl-C or Ctrl-\, its terminal closed, a kill) while a save writes its
// file, or while an import writes a file it extracts (a texture), takes that temporary file with
// it (its name, while that still leads to the file the run made), then ends as the signal asks.
#pragma once

namespace runner {

// Installs the handlers of SIGINT, SIGTERM, SIGHUP and SIGQUIT (on Windows: Ctrl-C, Ctrl-Break and
// closing the console) and has the library's saves and the plug-in's extracted files tell the
// runner the temporary file each writes. A signal that the run was started with ignored (a job started in the
// background) stays ignored. A write past the file size limit fails with its error instead of
// ending the run (SIGXFSZ).
void RemoveTemporaryFilesOnSignals();

}  // namespace runner
