// A small plug-in for the host's tests: a command with a dialog, a file command, a command that
// builds a small scene, a tag, a message plug-in and a scene loader, each printing what it does
// to the console.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "c4d_basedocument.h"
#include "c4d_baseobject.h"
#include "c4d_material.h"
#include "c4d_memory.h"
#include "host_sdk.h"
#include "host_tags.h"

using namespace host;

HOST_MODULE_IDENTIFIER("net.vemro.hosttest");

namespace {

// The IDs repeat those of host_test_support.h, where the tests take theirs from, so a number
// changed in one place has to be changed in both.
enum : Int32 {
  ID_DIALOG_COMMAND = 1000001,
  ID_TAG = 1000002,
  ID_MESSAGE = 1000003,
  ID_FILE_COMMAND = 1000004,
  ID_LOADER = 1000005,
  ID_BUILD_COMMAND = 1000006,
  ID_ICON = 1000010,

  DLG_TEST = 5000,
  GADGET_FLAG = 5001,
  GADGET_NUMBER = 5002,
  GADGET_TEXT = 5003,
  GADGET_ASK = 5004,
  GADGET_LINK = 5005,

  EVENT_RUN_FILE_COMMAND = 1000003,
  MSG_ECHO = 4242,
};

void Print(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Print(const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  // vsnprintf writes at most 511 characters and the closing zero, so a longer line is cut short
  // rather than written past the buffer.
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  ConsoleOutput(String(buffer, scenedoc::STRING_ENCODING_UTF8));
}

std::string Utf8(const String& s) {
  char buffer[512] = {0};
  s.GetCString(buffer, sizeof buffer, scenedoc::STRING_ENCODING_UTF8);
  return buffer;
}

// Open() builds the layout, then fills in the values, and Command() runs as the user works the
// gadgets; DialogCommand reads the gadgets once Open() has returned.
class TestDialog : public GeModalDialog {
 public:
  Bool CreateLayout() override {
    if (!LoadDialogResource(DLG_TEST)) return false;
    SetTitle(GeLoadString(103));
    return true;
  }
  Bool InitValues() override {
    SetBool(GADGET_FLAG, false);
    SetFloat(GADGET_NUMBER, 2.5, 0.0, 10.0, 0.5);
    SetString(GADGET_TEXT, String("start"));
    // Without the hyperlink gadget the link is skipped and the dialog still opens. The two strings
    // are passed by address, so they have to live until the call returns.
    if (auto* link = static_cast<HyperlinkGui*>(FindCustomGui(GADGET_LINK, CUSTOMGUI_HYPERLINK))) {
      const String url("https://example.invalid/help"), text("help");
      link->SetLinkString(&url, &text);
    }
    return true;
  }
  Bool Command(Int32 id, const BaseContainer&) override {
    if (id == GADGET_ASK) {
      const Int32 answer = MessageBox(GeLoadString(104), MSGBOX_YESNO | MSGBOX_ICONQUESTION);
      Print("asked: %d", answer);
      Enable(GADGET_TEXT, answer == MSGBOX_ANSWER_YES);
    }
    if (id == GADGET_FLAG) {
      Bool flag = false;
      GetBool(GADGET_FLAG, flag);
      Print("flag changed: %d", flag ? 1 : 0);
    }
    return true;
  }
};

class DialogCommand : public CommandData {
 public:
  Bool Execute(BaseDocument*) override {
    BaseContainer* world = GetWorldPluginData(ID_DIALOG_COMMAND);
    // Null means that nothing has been stored yet and counts as zero runs, so the first run gives
    // 0 + 1 = 1 and the next one 1 + 1 = 2.
    const Int32 runs = (world != nullptr ? world->GetInt32(1) : 0) + 1;
    BaseContainer bc;
    bc.SetInt32(1, runs);
    // Stored before the dialog opens, so a cancelled run counts as well.
    SetWorldPluginData(ID_DIALOG_COMMAND, bc);
    Print("run %d", runs);

    TestDialog dlg;
    if (!dlg.Open()) {
      Print("cancelled");
      return false;
    }
    Bool flag = false;
    Float number = 0;
    String text;
    dlg.GetBool(GADGET_FLAG, flag);
    dlg.GetFloat(GADGET_NUMBER, number);
    dlg.GetString(GADGET_TEXT, text);
    Print("ok flag=%d number=%g text=%s", flag ? 1 : 0, number, Utf8(text).c_str());
    return true;
  }
};

class FileCommand : public CommandData {
 public:
  Bool Execute(BaseDocument*) override {
    Filename name;
    if (!FileSelect(name, FILESELECTTYPE_SCENES, FILESELECT_LOAD, GeLoadString(105))) {
      Print("no file");
      return false;
    }
    StatusSetText(String("reading"));
    Print("file %s", Utf8(name.GetFileString()).c_str());
    OpenUrl(String("https://example.invalid/") + name.GetFileString());
    StatusClear();
    return true;
  }
};

// Builds "Building" with the nulls "Story 1" (carrying the test tag) and "Story 2" below it,
// and the material "Wall" with its luminance channel (2) on, in one undo group.
class BuildCommand : public CommandData {
 public:
  Bool Execute(BaseDocument* doc) override {
    // Nothing has been allocated yet, so both failures can leave at once. From here on each way
    // out has to call EndUndo() to close the group.
    if (doc == nullptr || !StartUndo(doc)) return false;
    BaseObject* building = MakeNull("Building");
    BaseObject* story1 = MakeNull("Story 1");
    BaseObject* story2 = MakeNull("Story 2");
    scenedoc::BaseMaterial* wall = scenedoc::Material::Alloc();
    if (building == nullptr || story1 == nullptr || story2 == nullptr || wall == nullptr) {
      // Nothing is in the document yet, so the pieces that were made still belong to this method
      // and are freed here.
      BaseObject::Free(building);
      BaseObject::Free(story1);
      BaseObject::Free(story2);
      BaseList2D* node = wall;
      scenedoc::BaseMaterial::Free(node);
      EndUndo(doc);
      return false;
    }
    doc->InsertObject(building, nullptr, nullptr);
    doc->InsertObject(story1, building, nullptr);
    // story1 is the predecessor here, which puts Story 2 after it rather than at the head of the
    // children.
    doc->InsertObject(story2, building, story1);
    // UNDOTYPE_NEW is for objects already in the document, so the steps are added after the
    // insertions; the material follows the same order.
    for (BaseObject* op : {building, story1, story2}) AddUndo(doc, UNDOTYPE_NEW, op);
    MakePluginTag(story1, ID_TAG);
    wall->SetName(String("Wall"));
    static_cast<scenedoc::Material*>(wall)->SetChannelState(2, true);
    doc->InsertMaterial(wall);
    AddUndo(doc, UNDOTYPE_NEW, wall);
    EndUndo(doc);
    Print("built");
    return true;
  }

 private:
  static BaseObject* MakeNull(const char* name) {
    BaseObject* op = BaseObject::Alloc(scenedoc::OBJECT_NULL);
    if (op != nullptr) op->SetName(String(name));
    return op;
  }
};

class TestTag : public TagData {
 public:
  static NodeData* Alloc() { return scenedoc::NewObj<TestTag>(); }
  Bool InitTag(GeListNode*, BaseContainer* bc) override {
    if (bc == nullptr) return false;
    bc->SetBool(1000, true);
    return true;
  }
};

class TestMessage : public MessageData {
 public:
  // Messages with other IDs are ignored but still answered with true. The file command goes
  // through CallCommand(), so the host records it among the commands run.
  Bool CoreMessage(Int32 id, const BaseContainer&) override {
    if (id == EVENT_RUN_FILE_COMMAND) CallCommand(ID_FILE_COMMAND);
    return true;
  }
};

class TestLoader : public SceneLoaderData {
 public:
  static NodeData* Alloc() { return scenedoc::NewObj<TestLoader>(); }
  // The suffix alone decides; the file's first bytes are not looked at, so a test file may have
  // any content.
  Bool Identify(GeListNode*, const Filename& name, const UChar*, Int32) override {
    return name.CheckSuffix(String("HTEST"));
  }
  // Nothing is read into the document. The name goes into the world container under ID_LOADER, and
  // the posted event makes TestMessage run the file command later, once the host handles its
  // events.
  Int32 Load(GeListNode*, const Filename& name, BaseDocument*, Int32, String*) override {
    BaseContainer bc;
    bc.SetFilename(1000, name);
    SetWorldPluginData(ID_LOADER, bc, false);
    SpecialEventAdd(EVENT_RUN_FILE_COMMAND);
    return 0;
  }
};

}  // namespace

namespace host {

Bool PluginStart() {
  HostBitmap* icons = HostBitmap::Alloc();
  const Filename iconFile(Filename(GetPluginPath(), Filename("res")), Filename("test_icons.tif"));
  if (icons->InitFromFile(iconFile) != IMAGE_OK) {
    Print("failed to load image: test_icons.tif");
    HostBitmap::Free(icons);
    return false;
  }
  // The icon is the 16 x 16 cell that starts at x 16, the second one along.
  RegisterIcon(ID_ICON, icons, 16, 0, 16, 16);
  HostBitmap::Free(icons);

  // The calls stop at the first that fails, and PluginStart() then returns false; what was
  // registered before it is not taken back here.
  if (!RegisterCommandPlugin(ID_DIALOG_COMMAND, GeLoadString(100), 0, AutoBitmap(String("test_icons.tif")),
                             GeLoadString(101), new DialogCommand()) ||
      !RegisterCommandPlugin(ID_FILE_COMMAND, GeLoadString(106), PLUGINFLAG_HIDE, nullptr, String(),
                             new FileCommand()) ||
      !RegisterTagPlugin(ID_TAG, GeLoadString(102), PLUGINFLAG_TAG_VISIBLE, TestTag::Alloc,
                         String("ttesttag"), nullptr, 0) ||
      !RegisterCommandPlugin(ID_BUILD_COMMAND, String("Build"), PLUGINFLAG_HIDE, nullptr,
                             String(), new BuildCommand()) ||
      !RegisterMessagePlugin(ID_MESSAGE, String(), 1, new TestMessage()) ||
      !RegisterSceneLoaderPlugin(ID_LOADER, GeLoadString(107), 0, TestLoader::Alloc, String())) {
    Print("failed to register");
    return false;
  }
  Print("test plug-in started");
  return true;
}

// For the priority and echo messages data points at an Int32 that is changed in place: an echo of
// 41 becomes 42. Unknown IDs return false.
Bool PluginMessage(Int32 id, void* data) {
  switch (id) {
    case PLUGIN_MSG_PRIORITY:
      *static_cast<Int32*>(data) = 10100;
      return true;
    case PLUGIN_MSG_INIT_RESOURCES:
      return InitPluginResources();
    case PLUGIN_MSG_BUILD_MENUS:
      Print("menus");
      return true;
    case MSG_ECHO:
      *static_cast<Int32*>(data) += 1;
      return true;
    default:
      return false;
  }
}

void PluginEnd() { Print("test plug-in ended"); }

}  // namespace host
