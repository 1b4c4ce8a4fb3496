// Shared pieces of the host tests: a fresh home folder per test and a runtime with the test
// plug-in loaded.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "host_resource_files.h"
#include "host_runtime.h"
#include "test_temp_folder.h"

namespace hosttest {

constexpr host::Int32 ID_DIALOG_COMMAND = 1000001;
constexpr host::Int32 ID_TAG = 1000002;
constexpr host::Int32 ID_MESSAGE = 1000003;
constexpr host::Int32 ID_FILE_COMMAND = 1000004;
constexpr host::Int32 ID_LOADER = 1000005;
constexpr host::Int32 ID_ICON = 1000010;
constexpr host::Int32 GADGET_FLAG = 5001;
constexpr host::Int32 GADGET_NUMBER = 5002;
constexpr host::Int32 GADGET_TEXT = 5003;
constexpr host::Int32 GADGET_ASK = 5004;

inline std::string MakeTempFolder() { return vemrotest::MakeTempFolder("vemro_host_test_"); }

inline std::string Utf8(const host::String& s) { return host::ToUtf8(s); }

inline std::vector<std::string> Lines(const std::vector<host::String>& lines) {
  std::vector<std::string> out;
  for (const host::String& s : lines) out.push_back(Utf8(s));
  return out;
}

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override { home_ = MakeTempFolder(); }
  void TearDown() override {
    runtime_.reset();
    vemrotest::RemoveTree(home_);
  }

  // A host with the test plug-in loaded and started.
  host::HostRuntime& Start(host::Int32 apiVersion = host::HOST_API_VERSION) {
    host::HostOptions options;
    options.home = host::Filename(host::FromUtf8(home_));
    options.apiVersion = apiVersion;
    runtime_.reset();  // one host at a time: the old one saves its preferences first
    runtime_ = std::make_unique<host::HostRuntime>(options);
    loadResult_ = runtime_->LoadPlugin(host::Filename(HOST_TEST_PLUGIN), &loadError_);
    runtime_->FinishStart();
    return *runtime_;
  }

  std::vector<std::string> Console() const { return Lines(runtime_->Records().console); }
  std::vector<std::string> Failures() const { return Lines(runtime_->User().Failures()); }

  std::string home_;
  std::unique_ptr<host::HostRuntime> runtime_;
  host::Int32 loadResult_ = 1;
  host::String loadError_;
};

}  // namespace hosttest
