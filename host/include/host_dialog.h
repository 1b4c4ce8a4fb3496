// Dialogs. A dialog's layout comes from a dialog resource of the plug-in (LoadDialogResource) or
// from the gadgets its code sets; gadget values are GeData. In this host the scripted user acts
// on the open dialog: it sets gadgets and fires their Command, and presses OK or Cancel.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "host_types.h"
#include "host_userarea.h"

namespace host {

class HostDialogState;

// Standard gadget ids.
enum : Int32 {
  IDC_OK = 1,
  IDC_CANCEL = 2,
};

// Dialog kinds of GeDialog::Open.
enum : Int32 {
  DLG_TYPE_MODAL = 1,
  DLG_TYPE_ASYNC = 2,
};

// Float formats of SetFloat.
enum : Int32 {
  FORMAT_FLOAT = 1717661044,
  FORMAT_DEGREE = 1684366951,
  FORMAT_METER = 1835365490,
};

// Custom gadget kinds.
enum : Int32 {
  CUSTOMGUI_TREEVIEW = 1000475,
  CUSTOMGUI_HYPERLINK = 1009180,
};

class GeDialog {
 public:
  GeDialog();
  virtual ~GeDialog();
  GeDialog(const GeDialog&) = delete;
  GeDialog& operator=(const GeDialog&) = delete;

  virtual Bool CreateLayout();
  virtual Bool InitValues();
  virtual Bool Command(Int32 id, const BaseContainer& msg);
  virtual Bool CoreMessage(Int32 id, const BaseContainer& msg);

  // Opens the dialog. A modal dialog returns when it is closed, with the result of Close; an
  // asynchronous one stays open after the scripted user's steps.
  Bool Open(Int32 type, Int32 pluginId = 0, Int32 x = -1, Int32 y = -1, Int32 w = 0, Int32 h = 0);
  Bool Close(Bool result = false);
  Bool IsOpen() const;

  Bool LoadDialogResource(Int32 id);
  void SetTitle(const String& title);
  String GetTitle() const;

  // Gadget values. Setters create the gadget when the layout lacks it.
  Bool SetBool(Int32 id, Bool value);
  Bool SetInt32(Int32 id, Int32 value, Int32 min = -2147483647 - 1, Int32 max = 2147483647,
                Int32 step = 1);
  Bool SetFloat(Int32 id, Float value, Float min = -1e300, Float max = 1e300, Float step = 1.0,
                Int32 format = FORMAT_FLOAT);
  Bool SetString(Int32 id, const String& value);
  Bool SetFilename(Int32 id, const Filename& value);
  // Getters: false when the gadget does not exist (the value is left as it is).
  Bool GetBool(Int32 id, Bool& value) const;
  Bool GetInt32(Int32 id, Int32& value) const;
  Bool GetFloat(Int32 id, Float& value) const;
  Bool GetString(Int32 id, String& value) const;
  Bool GetFilename(Int32 id, Filename& value) const;

  Bool Enable(Int32 id, Bool enabled);
  Bool IsEnabled(Int32 id) const;
  // Combo and popup entries.
  Bool AddChild(Int32 id, Int32 subId, const String& text);
  Bool FreeChildren(Int32 id);

  // The area is drawn in the gadget; the dialog does not own it.
  Bool AttachUserArea(GeUserArea& area, Int32 id, Int32 flags = 0);
  // The custom gadget of a kind at id (HyperlinkGui, TreeViewGui); null when there is none.
  void* FindCustomGui(Int32 id, Int32 type);

  // Host side.
  HostDialogState& HostState() { return *_state; }
  const HostDialogState& HostState() const { return *_state; }

 private:
  std::unique_ptr<HostDialogState> _state;
};

class GeModalDialog : public GeDialog {
 public:
  Bool Open(Int32 x = -1, Int32 y = -1, Int32 w = 0, Int32 h = 0) {
    return GeDialog::Open(DLG_TYPE_MODAL, 0, x, y, w, h);
  }
};

// The hyperlink gadget.
class HyperlinkGui {
 public:
  void SetLinkString(const String* link, const String* text);
  const String& GetLink() const { return _link; }
  const String& GetText() const { return _text; }

 private:
  String _link;
  String _text;
};

}  // namespace host
