// Shared pieces of the dialog tests: a host runtime whose current plug-in is a record over the
// plug-in's resource folder (strings and dialog layouts), an active document, and a strict
// scripted user that records every prompt it has no step for.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "c4d_basedocument.h"
#include "c4d_baseobject.h"
#include "c4d_basetag.h"
#include "found.h"
#include "host_dialog_state.h"
#include "host_resource_files.h"
#include "host_runtime.h"
#include "host_runtime_internal.h"
#include "test_temp_folder.h"

namespace dialogtest {

inline std::string Utf8(const host::String& s) { return host::ToUtf8(s); }

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = vemrotest::MakeTempFolder("vemro_dialogs_test_");
    pluginDir_ = home_ + "/plugin";
    // The plug-in's resources, copied: Windows has no symbolic links for everyone.
    std::error_code ec;
    std::filesystem::create_directories(pluginDir_, ec);
    std::filesystem::copy(DIALOGS_RES_DIR, pluginDir_ + "/res", std::filesystem::copy_options::recursive, ec);
    ASSERT_FALSE(ec) << ec.message();

    host::HostOptions options;
    options.home = host::Filename(host::FromUtf8(home_ + "/home"));
    runtime_ = std::make_unique<host::HostRuntime>(options);
    auto plugin = std::make_unique<host::HostRuntime::Plugin>();
    plugin->folder = host::Filename(host::FromUtf8(vemrotest::NativePath(pluginDir_)));
    ASSERT_TRUE(host::LoadStringTables(plugin->folder, host::String("us"), plugin->strings));
    ASSERT_TRUE(host::LoadDialogResources(plugin->folder, plugin->dialogs));
    plugin->resourcesLoaded = true;
    plugin_ = plugin.get();
    runtime_->Plugins().push_back(std::move(plugin));
    scope_ = std::make_unique<host::PluginScope>(plugin_);
    doc_ = runtime_->NewDocument(true);
    ASSERT_NE(doc_, nullptr);
  }

  void TearDown() override {
    scope_.reset();
    runtime_.reset();
    vemrotest::RemoveTree(home_);
  }

  host::ScriptedUser& User() { return runtime_->User(); }
  host::HostRecords& Records() { return runtime_->Records(); }
  std::vector<std::string> Failures() const {
    std::vector<std::string> out;
    for (const host::String& s : runtime_->User().Failures()) out.push_back(Utf8(s));
    return out;
  }

  // A null object named name, last at the top of the active document or last under parent.
  host::BaseObject* AddNull(const char* name, host::BaseObject* parent = nullptr) {
    host::BaseObject* last = parent != nullptr
                                 ? parent->GetDown()
                                 : dynamic_cast<host::BaseObject*>(doc_->GetFirstObject());
    while (last != nullptr && last->GetNext() != nullptr) last = last->GetNext();
    host::BaseObject* op = host::BaseObject::Alloc(5140);
    op->SetName(host::String(name));
    doc_->InsertObject(op, parent, last);
    return op;
  }

  // A tag of the type with its data container filled by the caller.
  host::BaseTag* AddTag(host::BaseObject* op, host::Int32 type) { return op->MakeTag(type); }

  std::string home_;
  std::string pluginDir_;
  std::unique_ptr<host::HostRuntime> runtime_;
  host::HostRuntime::Plugin* plugin_ = nullptr;
  std::unique_ptr<host::PluginScope> scope_;
  host::BaseDocument* doc_ = nullptr;
};

// Gadget state of a dialog, for the checks.
inline const host::Gadget* FindGadget(const host::GeDialog& dialog, host::Int32 id) {
  return dialog.HostState().Find(id);
}
// The same for a test that goes on to use the gadget: one the dialog lacks fails that test, named.
inline const host::Gadget* GadgetOf(const host::GeDialog& dialog, host::Int32 id) {
  return vemrotest::Found(FindGadget(dialog, id), "gadget " + std::to_string(id));
}

}  // namespace dialogtest
