// Reading scene bytes from memory with the reader, as the import run does with a file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "VEMRO_import_c4d_Loader.h"
#include "VEMRO_import_c4d_LoaderServices.h"
#include "c4d_basefile.h"
#include "c4d_filename.h"
#include "vemro_scene_writer.h"

// Console lines and Esc presses for tests.
class RecordingServices : public cLoaderServices {
 public:
  void PrintLine(const scenedoc::String& line) override {
    std::vector<char> text(static_cast<size_t>(line.GetCStringLen(scenedoc::STRING_ENCODING_UTF8)) + 2);
    line.GetCString(text.data(), static_cast<scenedoc::Int32>(text.size()), scenedoc::STRING_ENCODING_UTF8);
    lines.push_back(text.data());
  }
  scenedoc::Bool CheckUserBreak() override { return ++polls == breakAtPoll; }
  std::vector<std::string> lines;
  int polls = 0;
  int breakAtPoll = -1;
};

// One reader over a copy of the bytes; the file is named "scene.vemro" unless told otherwise.
struct ReaderRun {
  explicit ReaderRun(const vemro_test::Bytes& data, double importScale = 1.0, double uvScale = 1.0,
                     const char* name = "scene.vemro")
      : bytes(data) {
    scenedoc::Filename memory("scene.vemro");
    memory.SetMemoryReadMode(bytes.empty() ? nullptr : bytes.data(), static_cast<scenedoc::Int64>(bytes.size()));
    opened = file.Open(memory, scenedoc::BASEFILE_MODE_READ, 0, scenedoc::BASEFILE_BYTEORDER_LITTLE);
    cLoaderSettings settings;
    settings.fileName = scenedoc::Filename(name);
    settings.importScale = importScale;
    settings.uvScale = uvScale;
    loader.reset(new cLoader(&file, settings));
    loader->SetServices(&services);
  }
  // ReadHeader, then LoadAll when the header was fine.
  scenedoc::Int32 Load() {
    const scenedoc::Int32 code = loader->ReadHeader();
    return code != 0 ? code : loader->LoadAll();
  }

  vemro_test::Bytes bytes;
  scenedoc::BaseFile file;
  bool opened = false;
  RecordingServices services;
  std::unique_ptr<cLoader> loader;
};

inline std::string Utf8(const scenedoc::String& s) {
  std::vector<char> text(static_cast<size_t>(s.GetCStringLen(scenedoc::STRING_ENCODING_UTF8)) + 2);
  s.GetCString(text.data(), static_cast<scenedoc::Int32>(text.size()), scenedoc::STRING_ENCODING_UTF8);
  return text.data();
}
