// Shared pieces of the plug-in tests: a fresh home folder per test, a host runtime with the built
// plug-in loaded (or a copy of it whose resources were changed), and running vemro-host.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host_resource_files.h"
#include "host_runtime.h"
#include "host_runtime_internal.h"
#include "run_program.h"
#include "test_temp_folder.h"

namespace plugintest {

inline std::string MakeTempFolder() { return vemrotest::MakeTempFolder("vemro_plugin_test_"); }

inline std::string Utf8(const host::String& s) { return host::ToUtf8(s); }

inline std::vector<std::string> Lines(const std::vector<host::String>& lines) {
  std::vector<std::string> out;
  for (const host::String& s : lines) out.push_back(Utf8(s));
  return out;
}

inline void RemoveFile(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// Output and status of a command line.
struct RunResult {
  int status = -1;
  std::vector<std::string> lines;
};

// A vemro-host run with the given arguments (written as in a shell): its standard output.
inline RunResult RunHostLines(const std::string& argLine) {
  const vemrotest::ProgramRun run =
      vemrotest::RunProgram(VEMRO_HOST_RUNNER, argLine, {}, vemrotest::Streams::OutputOnly);
  RunResult r;
  r.status = run.status;
  std::stringstream ss(run.out);
  for (std::string line; std::getline(ss, line);) r.lines.push_back(line);
  return r;
}

const std::vector<std::string> kBanner = {
    "! =====================================",
    "! Vemro importer for Cinema4D v2.62",
    "!",
    "! Initial build 2025 by https://www.vemro.net",
    "! =====================================",
};

class PluginTest : public ::testing::Test {
 protected:
  void SetUp() override { home_ = MakeTempFolder(); }
  void TearDown() override {
    runtime_.reset();
    vemrotest::RemoveTree(home_);
    if (!copy_.empty()) vemrotest::RemoveTree(copy_);
  }

  // A copy of the built plug-in with its resources, to change before loading it.
  std::string CopyPlugin() {
    copy_ = MakeTempFolder();
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::copy_file(VEMRO_PLUGIN_LIBRARY, CopiedLibrary(), ec);
    fs::copy(fs::path(VEMRO_PLUGIN_DIR) / "res", fs::path(copy_) / "res", fs::copy_options::recursive, ec);
    return copy_;
  }
  std::string CopiedLibrary() const {
    return copy_ + "/" + std::filesystem::path(VEMRO_PLUGIN_LIBRARY).filename().string();
  }

  // Removes the line of one string id from the copy's string table.
  void RemoveString(host::Int32 id) {
    const std::string path = copy_ + "/res/strings_us/VEMRO_import.str";
    std::stringstream in(ReadFile(path));
    std::string out;
    const std::string prefix = std::to_string(id) + " ";
    for (std::string line; std::getline(in, line);)
      if (line.compare(0, prefix.size(), prefix) != 0) out += line + "\n";
    WriteFile(path, out);
  }

  // A host with the plug-in at library loaded, started and its menus built.
  host::HostRuntime& Start(const std::string& library = VEMRO_PLUGIN_LIBRARY,
                           host::Int32 apiVersion = host::HOST_API_VERSION) {
    host::HostOptions options;
    options.home = host::Filename(host::FromUtf8(home_));
    options.apiVersion = apiVersion;
    runtime_.reset();  // one host at a time
    runtime_ = std::make_unique<host::HostRuntime>(options);
    loadResult_ = runtime_->LoadPlugin(host::Filename(host::FromUtf8(library)), &loadError_);
    runtime_->FinishStart();
    return *runtime_;
  }

  // A host without plug-ins (for the world containers).
  host::HostRuntime& StartEmpty() {
    host::HostOptions options;
    options.home = host::Filename(host::FromUtf8(home_));
    runtime_.reset();
    runtime_ = std::make_unique<host::HostRuntime>(options);
    return *runtime_;
  }

  host::HostRuntime::Plugin* Plugin() const {
    return runtime_->Plugins().empty() ? nullptr : runtime_->Plugins().front().get();
  }

  std::vector<std::string> Console() const { return Lines(runtime_->Records().console); }

  bool IsRegistered(host::Int32 id) const { return runtime_->Registry().count(id) != 0; }

  std::string home_;
  std::string copy_;
  std::unique_ptr<host::HostRuntime> runtime_;
  host::Int32 loadResult_ = 1;
  host::String loadError_;
};

}  // namespace plugintest
