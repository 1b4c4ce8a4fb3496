// What the host keeps of one dialog: its gadgets and whether it is open.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "host_dialog.h"
#include "host_listview.h"
#include "host_resource_files.h"
#include "host_runtime.h"

namespace host {

struct Gadget {
  String kind;  // resource kind; empty for gadgets made by setters
  GeData value;
  Bool enabled = true;
  Float min = -1e300;
  Float max = 1e300;
  Int32 format = 0;
  std::vector<std::pair<Int32, String>> children;
  // The values its resource lets a person choose; empty: any.
  std::vector<Int32> choices;
  GeUserArea* area = nullptr;
  SimpleListView* listView = nullptr;
  std::unique_ptr<HyperlinkGui> hyperlink;
  std::unique_ptr<TreeViewGui> treeView;
};

class HostDialogState {
 public:
  Bool open = false;
  Bool modal = false;
  Bool result = false;
  Bool layoutLoaded = false;
  String title;
  std::map<Int32, Gadget> gadgets;
  // The plug-in whose code opened the dialog: its resources apply when the host calls back.
  HostRuntime::Plugin* owner = nullptr;

  Gadget* Find(Int32 id) {
    auto it = gadgets.find(id);
    return it == gadgets.end() ? nullptr : &it->second;
  }
  const Gadget* Find(Int32 id) const {
    auto it = gadgets.find(id);
    return it == gadgets.end() ? nullptr : &it->second;
  }
};

// One degree of an angle field, which shows degrees and holds radians.
constexpr Float ANGLE_FIELD_DEGREE = 0.017453292519943295;

// A gadget as its dialog resource makes it: its kind's first value, its choices or range.
void TakeGadgetResource(const GadgetResource& resource, Gadget& gadget);

// Converts a person's typed text to a gadget's value type: on/off or 1/0 for a check box or radio
// button, a decimal whole number for a combo box, a decimal number for a number field (an angle
// field takes degrees); false when the text does not fit the gadget.
Bool TextToGadgetValue(const Gadget& gadget, const String& text, GeData& out);

// Whether a person's typed text fits a gadget of a resource kind (CHECKBOX, EDITNUMBER, ...) as
// the gadget starts, before its dialog sets a value; false with what the gadget takes in takes.
Bool TextFitsGadgetKind(const String& kind, const String& text, String* takes);

// What a person can choose in a gadget as its dialog shows it now: its resource's choices, else,
// for a combo box, the entries its dialog has added (a separator, id -1, is none; the preset list
// is filled only as the dialog opens). Empty: any value.
std::vector<Int32> OfferedChoices(const Gadget& gadget);

// Whether a value is one a person can choose in a gadget of these choices (any when there are
// none); false with the choices as a text ("0, 1") in allowed.
Bool ValueIsAChoice(const std::vector<Int32>& choices, const GeData& value, String* allowed);

// What a number field holds of a value put into it: the value within its range, the lowest for a
// value that is not a number.
Float HoldToRange(Float value, Float min, Float max);

// Whether a value a person typed is a finite number within its gadget's range (a text always
// is); false with the range as a text in range.
Bool ValueIsInRange(const Gadget& gadget, const GeData& value, String* range);

}  // namespace host
