/*
 * Reads the word after a command-line option as a strict decimal number and answers with an error
 * text, empty on success. Both readers advance the caller's index onto the value, even a refused
 * one, but leave it alone when no word follows. The output is written only on success.
 */
#include "option_numbers.h"

#include <algorithm>
#include <vector>

#include "vemro_scene_writer.h"

namespace vemro_test {

namespace {

// Decimal digits alone, within [low, high]: no sign, blank, other base or fraction.
bool ParseWhole(const char* text, std::int64_t low, std::int64_t high, std::int64_t& out) {
  if (*text == '\0') return false;
  std::int64_t n = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return false;
    const int digit = *p - '0';
    // The digit alone may pass a bound below 10 already.
    if (digit > high || n > (high - digit) / 10) return false;
    // Cannot overflow, as the check above keeps the result within high: with high 25, "26" stops
    // at digit 6, since 2 > (25 - 6) / 10 = 1.
    n = n * 10 + digit;
  }
  // Checked only at the end, because the leading digits of a valid number may be below low.
  if (n < low) return false;
  out = n;
  return true;
}

}  // namespace

std::string ReadWholeOption(int argc, char** argv, int& i, std::int64_t low, std::int64_t high, std::int64_t& out) {
  const std::string option = argv[i];
  const std::string range = std::to_string(low) + " to " + std::to_string(high);
  if (i + 1 >= argc) return option + " needs a whole number after it, " + range;
  const char* value = argv[++i];
  if (ParseWhole(value, low, high, out)) return std::string();
  return option + " takes a whole number in decimal digits, " + range + ", not \"" + value + "\"";
}

std::string ReadVersionOption(int argc, char** argv, int& i, std::int32_t& out) {
  // Another number would make a file of no known layout.
  const std::string option = argv[i];
  const std::vector<std::int32_t> versions = WrittenVersions();
  std::string list;
  for (const std::int32_t v : versions) list += (list.empty() ? "" : ", ") + std::to_string(v);
  if (i + 1 >= argc) return option + " needs a version after it: " + list;
  const char* value = argv[++i];
  std::int64_t n = 0;
  // The bounds need a non-empty list with its lowest version first and highest last; the search
  // then refuses numbers in between.
  if (!ParseWhole(value, versions.front(), versions.back(), n) ||
      std::find(versions.begin(), versions.end(), n) == versions.end())
    return option + " takes a version the writer writes, " + list + "; not \"" + value + "\"";
  out = static_cast<std::int32_t>(n);
  return std::string();
}

}  // namespace vemro_test
