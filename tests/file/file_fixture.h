// Scratch folder and small helpers for the byte-file tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "c4d_basefile.h"
#include "c4d_filename.h"
#include "c4d_string.h"
#include "test_temp_folder.h"

// Gives each test a scratch folder of its own, made before the body runs and deleted with its
// contents afterwards. Leaf names resolve against that folder, as strings for the standard streams
// or as Filename for the code under test, so bytes can be planted or checked without BaseFile.
class FileTest : public ::testing::Test {
 public:
  // Bytes 0, 1, 2, ... wrapping at 251 so that misplaced blocks show.
  static std::vector<unsigned char> Pattern(size_t n) {
    std::vector<unsigned char> v(n);
    // Index 251 holds 0 again and index 256 holds 5, so blocks displaced by a power of two differ.
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<unsigned char>(i % 251);
    return v;
  }

 protected:
  void SetUp() override {
    dir_ = vemrotest::MakeTempFolder("basefile-");
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing.
    std::filesystem::remove_all(dir_, ec);
  }

  std::string PathOf(const std::string& leaf) const { return (std::filesystem::path(dir_) / leaf).string(); }
  scenedoc::Filename NameOf(const std::string& leaf) const { return scenedoc::Filename(PathOf(leaf).c_str()); }

  void WriteRaw(const std::string& leaf, const std::vector<unsigned char>& bytes) const {
    std::ofstream out(PathOf(leaf), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<unsigned char> ReadRaw(const std::string& leaf) const {
    // A missing file gives an empty vector, just as an empty file does.
    std::ifstream in(PathOf(leaf), std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Exists(const std::string& leaf) const { return std::filesystem::exists(PathOf(leaf)); }

  std::string dir_;
};
