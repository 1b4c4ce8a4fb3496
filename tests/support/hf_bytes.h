// Test helper for written scene files: hex input, an item walker that names tags and chunk ids,
// and a byte comparison that says in which item (and inside which chunks) two files first differ.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace hfbytes {

using Bytes = std::vector<std::uint8_t>;

// "51 43 34 44" or "51433444"; anything but hex digits separates nothing and is ignored.
inline Bytes FromHex(const std::string& text) {
  Bytes out;
  int high = -1;
  for (char c : text) {
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    if (v < 0) continue;
    if (high < 0) {
      high = v;
    } else {
      out.push_back(std::uint8_t(high * 16 + v));
      high = -1;
    }
  }
  return out;
}

inline std::string ToHex(const Bytes& bytes, std::size_t from = 0, std::size_t to = std::string::npos) {
  std::string out;
  char buf[4];
  for (std::size_t i = from; i < bytes.size() && i < to; ++i) {
    std::snprintf(buf, sizeof(buf), i + 1 < bytes.size() && i + 1 < to ? "%02X " : "%02X", bytes[i]);
    out += buf;
  }
  return out;
}

inline const char* TagName(int tag) {
  switch (tag) {
    case 1: return "chunk start";
    case 2: return "chunk end";
    case 11: return "Int8";
    case 12: return "UInt8";
    case 13: return "Int16";
    case 14: return "UInt16";
    case 15: return "Int32";
    case 16: return "UInt32";
    case 17: return "Int64";
    case 18: return "UInt64";
    case 19: return "real";
    case 20: return "Float64";
    case 21: return "Bool";
    case 22: return "time";
    case 23: return "vector";
    case 24: return "Float64 vector";
    case 25: return "matrix";
    case 26: return "Float64 matrix";
    case 27: return "Float32 vector";
    case 28: return "Float32 matrix";
    case 29: return "Float32";
    case 128: return "memory";
    case 129: return "image";
    case 130: return "string";
    case 131: return "file name";
    case 132: return "compact container";
    case 133: return "early vector array";
    case 134: return "early polygon array";
    case 135: return "early word array";
    case 136: return "early array";
    case 137: return "early Float32 array";
    case 138: return "early block";
    case 139: return "large memory";
    case 140: return "typed array";
    default: return "unknown tag";
  }
}

// One item of a walked file.
struct Item {
  std::size_t offset = 0;  // of the tag byte
  std::size_t size = 0;    // tag byte and payload
  int tag = 0;
  std::int32_t chunkId = 0;  // chunk starts only
  std::int32_t level = 0;
  std::vector<std::int32_t> chunkPath;  // ids of the chunks the item lies in, outermost first
};

inline std::int64_t LoadBE(const Bytes& b, std::size_t at, int n) {
  std::uint64_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | b[at + std::size_t(i)];
  if (n == 4) return std::int32_t(std::uint32_t(v));
  return std::int64_t(v);
}

// Appends the low n bytes of v, most significant first, as the file stores numbers.
inline void PutBE(Bytes& b, std::uint64_t v, int n) {
  for (int i = n - 1; i >= 0; --i) b.push_back(std::uint8_t(v >> (8 * i)));
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Where items begin: 13 after a "QC4D" header, 8 after the short headers, else 0 (a bare item
// stream). single receives the precision of reals.
inline std::size_t ItemStart(const Bytes& b, bool& single) {
  single = false;
  if (b.size() >= 13 && b[0] == 'Q' && b[1] == 'C' && b[2] == '4' && b[3] == 'D') {
    single = b[12] != 0;
    return 13;
  }
  if (b.size() >= 8 && b[1] == 'C' && b[2] == '4' && b[3] == 'D') {
    single = b[0] != 'Y';
    return 8;
  }
  return 0;
}

// Walks the items from start; stops at the end or at the first item it cannot size (its tag is
// then the last item, with size 0).
inline std::vector<Item> Walk(const Bytes& b, std::size_t start, bool single) {
  std::vector<Item> items;
  std::vector<std::int32_t> path;
  const std::size_t real = single ? 4 : 8;
  std::size_t at = start;
  while (at < b.size()) {
    Item item;
    item.offset = at;
    item.tag = b[at];
    item.chunkPath = path;
    std::size_t payload = 0;
    const std::size_t left = b.size() - at - 1;
    auto need = [&](std::size_t n) { return n <= left; };
    switch (item.tag) {
      case 1:
        payload = 8;
        if (need(8)) {
          item.chunkId = std::int32_t(LoadBE(b, at + 1, 4));
          item.level = std::int32_t(LoadBE(b, at + 5, 4));
        }
        break;
      case 2: payload = 0; break;
      case 11: case 12: case 21: payload = 1; break;
      case 13: case 14: payload = 2; break;
      case 15: case 16: case 29: payload = 4; break;
      case 17: case 18: case 20: payload = 8; break;
      case 19: payload = real; break;
      case 22: payload = 2 * real; break;
      case 23: payload = 3 * real; break;
      case 24: payload = 24; break;
      case 25: payload = 12 * real; break;
      case 26: payload = 96; break;
      case 27: payload = 12; break;
      case 28: payload = 48; break;
      case 139:
        payload = need(8) ? 8 + std::size_t(LoadBE(b, at + 1, 8)) : 8;
        break;
      case 140:
        if (need(4)) {
          const std::int64_t n = LoadBE(b, at + 1, 4);
          payload = n != 0 ? 4 + std::size_t(n) : (need(13) ? 13 + std::size_t(LoadBE(b, at + 6, 8)) : 13);
        }
        break;
      default:
        if (item.tag >= 128 && item.tag <= 138 && need(4)) {
          payload = 4 + std::size_t(std::uint32_t(LoadBE(b, at + 1, 4)));
          if (item.tag == 134) payload += 4;
        } else {
          items.push_back(item);
          return items;
        }
    }
    item.size = 1 + payload;
    items.push_back(item);
    if (item.tag == 1) path.push_back(item.chunkId);
    if (item.tag == 2 && !path.empty()) path.pop_back();
    if (payload > left) return items;
    at += item.size;
  }
  return items;
}

// The items of a whole file, after its header.
inline std::vector<Item> WalkFile(const Bytes& b) {
  bool single = false;
  const std::size_t start = ItemStart(b, single);
  return Walk(b, start, single);
}

// Index of the chunk end that closes the chunk started at items[start]; -1 when the items end
// first.
inline int ChunkEnd(const std::vector<Item>& items, int start) {
  int depth = 0;
  for (int i = start; i < int(items.size()); ++i) {
    if (items[i].tag == 1) ++depth;
    if (items[i].tag == 2 && --depth == 0) return i;
  }
  return -1;
}

// The bytes of the chunk started at items[start], its start and end included; empty when the
// items end before the chunk closes.
inline Bytes ChunkBytes(const Bytes& b, const std::vector<Item>& items, int start) {
  const int end = ChunkEnd(items, start);
  if (end < 0) return Bytes();
  return Bytes(b.begin() + std::ptrdiff_t(items[std::size_t(start)].offset),
               b.begin() + std::ptrdiff_t(items[std::size_t(end)].offset + items[std::size_t(end)].size));
}

inline std::string DescribeItem(const Item& item) {
  std::string out = std::string(TagName(item.tag)) + " (tag " + std::to_string(item.tag) + ") at offset " +
                    std::to_string(item.offset);
  if (item.tag == 1) out += ", chunk id " + std::to_string(item.chunkId) + " level " + std::to_string(item.level);
  out += ", inside chunks [";
  for (std::size_t i = 0; i < item.chunkPath.size(); ++i)
    out += (i ? " > " : "") + std::to_string(item.chunkPath[i]);
  return out + "]";
}

// The item that holds the byte at offset, described; "header" before the first item.
inline std::string Locate(const Bytes& b, std::size_t offset) {
  bool single = false;
  const std::size_t start = ItemStart(b, single);
  if (offset < start) return "header byte " + std::to_string(offset);
  for (const Item& item : Walk(b, start, single))
    if (offset >= item.offset && (offset < item.offset + item.size || item.size == 0)) return DescribeItem(item);
  return "beyond the last item";
}

// Equal bytes, or a failure naming the first differing item in both files with hex context.
inline ::testing::AssertionResult SameBytes(const Bytes& expected, const Bytes& actual) {
  std::size_t i = 0;
  while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) ++i;
  if (i == expected.size() && i == actual.size()) return ::testing::AssertionSuccess();
  const std::size_t from = i >= 8 ? i - 8 : 0;
  return ::testing::AssertionFailure()
         << "files differ at offset " << i << " (sizes " << expected.size() << " and " << actual.size() << ")\n"
         << "  expected: " << Locate(expected, i) << "\n    " << ToHex(expected, from, i + 8) << "\n"
         << "  actual:   " << Locate(actual, i) << "\n    " << ToHex(actual, from, i + 8);
}

}  // namespace hfbytes
