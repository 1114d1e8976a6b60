// hive_text.h: the text form of a hive, as the hive file holds it and as
// `vantry registry export` prints it and `vantry registry import` reads it.
//
// The form, line by line (kHiveTextHeader below repeats it at the top of
// every file written):
//
//   [HKEY_CURRENT_USER\Software\Bellmoor\Vantry]   starts a key (created with
//                                                  its parents)
//   "TextWrap"=dword:0000004c                      sets a value of that key
//
// A key line names a root, HKEY_CURRENT_USER or HKEY_CLASSES_ROOT (HKCU and
// HKCR too, any case), then the key names, each after one backslash. In key
// names "%HH" (two hexadecimal digits) stands for one byte; it is written for
// every byte outside printable ASCII and for '%', '[' and ']'.
// A value line is a quoted name ("" for the default value), '=' and the data:
//
//   sz:"text"          REG_SZ: the text's bytes followed by one NUL
//   expand_sz:"text"   REG_EXPAND_SZ: the same, never expanded
//   dword:0000004c     REG_DWORD: four bytes, a hexadecimal number (1 to 8 digits)
//   hex:4c,00,ff       REG_BINARY: the bytes, in hexadecimal, comma-separated
//   hex(N):4c,00       a value of type N (decimal) holding exactly these bytes
//
// As in .reg files, "[-HKEY_CURRENT_USER\Key]" deletes that key with all
// below it (no value lines may follow it) and "Name"=- deletes a value of
// the current key; deleting what is not there is no fault. FormatHive never
// writes them; they are for merging a text into a hive.
//
// Inside quotes "\\" is a backslash, "\"" a quotation mark and "\xHH" any
// byte; every other character must be printable ASCII and stands for itself.
// So string data without its NUL, or with NULs inside, is written as
// hex(1):... or with \x00 escapes: every byte survives. Blank lines and lines
// starting with '#' or ';' are ignored; a line may end in CR LF.
//
// Reading is bounded (hive.h's limits). ParseHive is strict, for text that
// is to be taken whole or not at all: the first fault stops it with its line
// number. ParseHiveLenient, for a file that may have been edited by hand,
// takes every line that reads and reports each one that does not.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/hive.h"

namespace vantry::registry {

struct HiveTextError {
  std::size_t line = 0;  // 1-based
  std::string message;
};

// The whole hive as text: the header comment, then every key of each root
// (classes root first), parents before children, names in registry order.
[[nodiscard]] std::string FormatHive(const Hive& hive);

// Reads `text` into `hive`, adding keys and setting values over what it
// already holds (a value named twice takes the later data). On a fault
// returns false and fills `error`; `hive` then holds what came before the
// faulty line.
[[nodiscard]] bool ParseHive(std::string_view text, Hive& hive, HiveTextError& error);

// Reads every line of `text` that reads into `hive` (as ParseHive does) and
// returns the faulty ones, in order, each once; the value lines under a key
// line that does not read are skipped with it (its message says so). Text
// past kMaxHiveFileBytes is one fault at line 0, and nothing is read.
[[nodiscard]] std::vector<HiveTextError> ParseHiveLenient(std::string_view text, Hive& hive);

// The comment block at the top of every file FormatHive writes.
extern const std::string_view kHiveTextHeader;

}  // namespace vantry::registry
