/*
 * Fills the update dialog from a borrowed updater and reacts to its two buttons. The host calls
 * the layout, value and command handlers; each body runs inside CallGuarded with false as its
 * fallback. The download button records the choice in a flag that the caller reads after the
 * dialog has closed.
 */
#include "VEMRO_import_c4d_UpdateDialog.h"

#include <algorithm>

#include "VEMRO_import_c4d_Download.h"
#include "VEMRO_import_c4d_Guard.h"
#include "VEMRO_import_c4d_Ids.h"
#include "VEMRO_import_c4d_Updater.h"
#include "host_prompts.h"
#include "tolvek_Console.h"
#include "tolvek_HostWrappers.h"
#include "tolvek_StringUtil.h"

using namespace host;

namespace {

constexpr Int32 kLogoMinSize = 32;

}  // namespace

Bool cUpdateDialog::Logo::GetMinSize(Int32& w, Int32& h) {
  // The base class reports its size first and the limit only raises it, so larger images keep
  // their size.
  LogoBmp::GetMinSize(w, h);
  w = std::max(w, kLogoMinSize);
  h = std::max(h, kLogoMinSize);
  return true;
}

Bool cUpdateDialog::CreateLayout() {
  return CallGuarded<Bool>(false, [&]() -> Bool {
    const Bool loaded = LoadDialogResource(IDD_UPDATE);
    // The outcome of loading the image does not affect the result; only the dialog resource
    // decides that.
    _logo.LoadBitmap(String("Vemro_logo.tif"));
    AttachUserArea(_logo, IDC_UPDATE_LOGO);
    return loaded;
  });
}

Bool cUpdateDialog::InitValues() {
  return CallGuarded<Bool>(false, [&]() -> Bool {
    SetString(IDC_UPDATE_INSTALLED, String(UPDATER_OWN_VERSION_TEXT));
    SetHyperlinkGadget(this, IDC_UPDATE_LINK, String(vemro::MAKER_ADDRESS),
                       String(UPDATER_CHANGELOG_ADDRESS));
    // Without an updater the offered version and date are left as the resource set them.
    if (_updater != nullptr) {
      SetString(IDC_UPDATE_OFFERED, _updater->version);
      SetString(IDC_UPDATE_DATE, _updater->date);
    }
    return true;
  });
}

Bool cUpdateDialog::Command(Int32 id, const BaseContainer&) {
  return CallGuarded<Bool>(false, [&]() -> Bool {
    if (id == IDC_UPDATE_CLOSE) {
      Close(false);
    } else if (id == IDC_UPDATE_DOWNLOAD) {
      // The address comes from the downloaded file: only a web page over HTTPS goes to the
      // browser, never a local file or another kind of link.
      if (_updater != nullptr && IsHttpsAddress(StringToUtf8(_updater->download).c_str())) {
        OpenUrl(_updater->download);
        // Set only on this path, so closing the dialog any other way leaves DownloadChosen false.
        _downloadChosen = true;
        Close(true);
      } else {
        ConsolePrint("Network Version: the download address is not an https:// address");
        Close(false);
      }
    }
    return true;
  });
}
