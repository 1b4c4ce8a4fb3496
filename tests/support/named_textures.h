// The texture files a saved document's materials name, read from its material listing, and the
// check that each of them is a file the import wrote with the scene's embedded bytes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vemro_test {

// The names of the listing's "texture:" lines, in order, without their quotes.
inline std::vector<std::string> NamedTextures(const std::string& listing) {
  std::vector<std::string> names;
  const std::string mark = " texture: \"";
  for (size_t at = listing.find(mark); at != std::string::npos; at = listing.find(mark, at + 1)) {
    const size_t start = at + mark.size();
    const size_t end = listing.find("\"\n", start);
    if (end == std::string::npos) break;
    names.push_back(listing.substr(start, end - start));
  }
  return names;
}

// Each texture the listing names is a file holding these bytes: a full path as it stands, a bare
// name in the tex folder beside the saved document, where the host looks for it. At least one is
// named.
inline void ExpectNamedTexturesHold(const std::string& listing, const std::string& documentFolder,
                                    const std::string& bytes) {
  const std::vector<std::string> names = NamedTextures(listing);
  EXPECT_FALSE(names.empty()) << listing;
  for (const std::string& name : names) {
    const std::filesystem::path path = std::filesystem::path(name).is_absolute()
                                           ? std::filesystem::path(name)
                                           : std::filesystem::path(documentFolder) / "tex" / name;
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good() && std::filesystem::is_regular_file(path)) << name << " is no file\n" << listing;
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), bytes) << name;
  }
}

}  // namespace vemro_test
