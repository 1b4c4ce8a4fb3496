// The update dialog: the installed and the offered version with its date, the maker's links, and
// a button that opens the download page in the web browser.
#pragma once

#include "VEMRO_import_c4d_LogoBmp.h"
#include "host_dialog.h"

class cUpdater;

// Gadgets of dialog resource 21500.
enum : host::Int32 {
  IDD_UPDATE = 21500,
  IDC_UPDATE_LOGO = 21501,
  IDC_UPDATE_INSTALLED = 21502,
  IDC_UPDATE_OFFERED = 21503,
  IDC_UPDATE_DATE = 21504,
  IDC_UPDATE_LINK = 21505,
  IDC_UPDATE_CLOSE = 21506,
  IDC_UPDATE_DOWNLOAD = 21507,
};

// The maker's change-log page, the link of the dialog's hyperlink.
constexpr const char* UPDATER_CHANGELOG_ADDRESS = "https://www.vemro.net/changelog";

class cUpdateDialog : public host::GeModalDialog {
 public:
  // The updater is borrowed and must outlive the dialog.
  explicit cUpdateDialog(const cUpdater* updater) : _updater(updater) {}

  host::Bool CreateLayout() override;
  host::Bool InitValues() override;
  host::Bool Command(host::Int32 id, const host::BaseContainer& msg) override;

  // True when the dialog was closed through the download button.
  host::Bool DownloadChosen() const { return _downloadChosen; }

 private:
  // The logo keeps at least 32 x 32 pixels, also when its image is missing.
  class Logo : public LogoBmp {
   public:
    host::Bool GetMinSize(host::Int32& w, host::Int32& h) override;
  };

  const cUpdater* _updater;
  Logo _logo;
  host::Bool _downloadChosen = false;
};
