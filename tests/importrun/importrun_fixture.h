// Shared pieces of the import tests: a host with the built plug-in and one document, scene files
// written into a fresh folder, and what the import showed.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "c4d_basedocument.h"
#include "c4d_baseobject.h"
#include "host_documents.h"
#include "host_plugins.h"
#include "host_resources.h"
#include "host_resource_files.h"
#include "host_runtime.h"
#include "host_world.h"
#include "vemro_sample_building.h"
#include "vemro_scene_writer.h"
#include "test_temp_folder.h"

namespace importtest {

constexpr host::Int32 kImportCommand = 1027288;
constexpr host::Int32 kSettingsTag = 1027290;
constexpr host::Int32 kNullObject = 5140;
constexpr const char* kFrame = "=====================================";
constexpr host::Int32 kUnknownVersion = 10007;
// The version check's command, settings (address, connect time-out) and failure message.
constexpr host::Int32 kUpdaterCommand = 1028635;
constexpr host::Int32 kUpdaterAddress = 1;
constexpr host::Int32 kUpdaterConnectTimeout = 3;
constexpr host::Int32 kUpdateFailed = 21002;

inline std::string Utf8(const host::String& s) { return host::ToUtf8(s); }

// A small building: a few boxes, repeated windows, a light and a camera.
inline vemro_test::SceneFile SmallBuilding(std::int32_t version = 20500) {
  vemro_test::SampleOptions options;
  options.polygons = 60;
  options.version = version;
  return vemro_test::BuildSampleBuilding(options);
}

class ImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = vemrotest::MakeTempFolder("vemro_import_test_");
    StartHost();
  }
  // A host with the plug-in started and one new document, as a person's run begins.
  void StartHost() {
    host::HostOptions options;
    options.home = host::Filename(host::FromUtf8(folder_ + "/home"));
    options.statusChanged = statusChanged_;
    options.consoleLine = consoleLine_;
    runtime_ = std::make_unique<host::HostRuntime>(options);
    ASSERT_EQ(runtime_->LoadPlugin(host::Filename(host::FromUtf8(PluginLibrary()))), 0);
    runtime_->FinishStart();
    // A person accepting every dialog's defaults.
    runtime_->User().SetStrict(false);
    // An unknown file version starts the version check; it must never leave this machine.
    host::BaseContainer updater;
    updater.SetString(kUpdaterAddress, host::String("https://127.0.0.1:1/version.ini"));
    updater.SetInt32(kUpdaterConnectTimeout, 2000);
    host::SetWorldPluginData(kUpdaterCommand, updater, false);
    doc_ = runtime_->NewDocument(true);
    ASSERT_NE(doc_, nullptr);
  }
  // The plug-in module the host loads; a test may load it from a folder of its own.
  virtual std::string PluginLibrary() { return VEMRO_PLUGIN_LIBRARY; }
  void TearDown() override {
    runtime_.reset();
    vemrotest::RemoveTree(folder_);
  }

  std::string Save(const std::string& name, const vemro_test::Bytes& bytes) {
    // As a Windows host's file dialog gives it: with backslashes there.
    const std::string path = vemrotest::NativePath(folder_ + "/" + name);
    EXPECT_TRUE(vemro_test::SaveBytes(path, bytes));
    return path;
  }

  // The import command with its file dialog answered; the command's result.
  bool Import(const std::string& path) {
    runtime_->User().ChooseFile(host::Filename(host::FromUtf8(path)));
    return host::CallCommand(kImportCommand);
  }

  std::vector<std::string> Console() const {
    std::vector<std::string> out;
    for (const host::String& s : runtime_->Records().console) out.push_back(Utf8(s));
    return out;
  }
  // A string of the plug-in's resources.
  std::string PluginString(host::Int32 id) const {
    host::PluginScope scope(runtime_->Plugins().front().get());
    return Utf8(host::GeLoadString(id));
  }
  // What a failed import shows: the message of its code and, after an unknown file version, the
  // box of the version check, which cannot reach its (local, closed) address.
  std::vector<std::string> FailureMessages(host::Int32 messageId) const {
    std::vector<std::string> out = {PluginString(messageId)};
    if (messageId == kUnknownVersion) out.push_back(PluginString(kUpdateFailed));
    return out;
  }
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> out;
    for (const auto& box : runtime_->Records().messageBoxes) out.push_back(Utf8(box.text));
    return out;
  }
  // Undo groups started and ended on the document.
  int UndoStarts() const { return CountUndo(0); }
  int UndoEnds() const { return CountUndo(-1); }
  int CountUndo(host::Int32 type) const {
    int n = 0;
    for (const auto& u : runtime_->Records().undo) n += u.type == type;
    return n;
  }

  host::BaseObject* FirstObject(host::BaseDocument* doc) const {
    return doc != nullptr ? dynamic_cast<host::BaseObject*>(doc->GetFirstObject()) : nullptr;
  }

  std::string folder_;
  // What a test does whenever the host's status bar changes, set before SetUp starts the host.
  std::function<void(const host::String& text, host::Int32 percent)> statusChanged_;
  // What a test does with each console line as it is recorded, set before SetUp starts the host.
  std::function<void(const host::String& line)> consoleLine_;
  std::unique_ptr<host::HostRuntime> runtime_;
  host::BaseDocument* doc_ = nullptr;
};

// Where the scene file keeps its version.
constexpr size_t kVersionOffset = 8 + 256;
// The command that closes the loader's own document.
constexpr host::Int32 kCloseLoaderDocument = 1054062;

inline vemro_test::Bytes WithVersion(vemro_test::Bytes bytes, std::int32_t version) {
  for (int i = 0; i < 4; ++i) bytes[kVersionOffset + i] = static_cast<std::uint8_t>(version >> (8 * i));
  return bytes;
}

}  // namespace importtest
