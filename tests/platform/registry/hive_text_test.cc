// The hive's text form: every byte survives a round trip, and bad text stops
// at its line with a reason.
#include "platform/registry/hive_text.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/registry/winreg.h"

namespace vantry::registry {
namespace {

Hive Parse(std::string_view text) {
  Hive hive;
  HiveTextError error;
  EXPECT_TRUE(ParseHive(text, hive, error)) << "line " << error.line << ": " << error.message;
  return hive;
}

TEST(HiveText, EveryByteSurvivesARoundTrip) {
  Hive hive;
  RegistryKey& key = hive.current_user.CreatePath({"Software", "Odd [name] 100% \x01\xe9"});
  std::string all_bytes;
  for (int b = 0; b < 256; ++b) all_bytes += static_cast<char>(b);
  key.values["sz"] = {REG_SZ, std::string("a\"b\\c\0", 6)};
  key.values["sz without NUL"] = {REG_SZ, "abc"};
  key.values["sz NUL inside"] = {REG_SZ, std::string("a\0b\0", 4)};
  key.values["expand"] = {REG_EXPAND_SZ, std::string("%TEMP%\0", 7)};
  key.values["empty sz"] = {REG_SZ, std::string("\0", 1)};
  key.values["no data sz"] = {REG_SZ, ""};
  key.values["dword"] = {REG_DWORD, std::string("\x78\x56\x34\x12", 4)};
  key.values["short dword"] = {REG_DWORD, "\x01"};
  key.values["binary"] = {REG_BINARY, all_bytes};
  key.values["all bytes as sz"] = {REG_SZ, all_bytes + '\0'};
  key.values["type 99"] = {99, "xy"};
  key.values["\"quoted\\name\"\n"] = {REG_NONE, ""};
  key.values[""] = {REG_SZ, std::string("default\0", 8)};
  hive.current_user.values["at the root"] = {REG_DWORD, std::string(4, '\0')};
  hive.classes_root.CreatePath({"Vantry.Cadrelle.1", "CLSID"});

  const std::string text = FormatHive(hive);
  EXPECT_TRUE(text.starts_with(kHiveTextHeader));
  for (char c : text) {
    EXPECT_TRUE(c == '\n' || (c >= 0x20 && c <= 0x7e)) << "byte " << int(c);
  }
  EXPECT_NE(text.find("\"dword\"=dword:12345678\n"), std::string::npos);
  EXPECT_NE(text.find("\"sz without NUL\"=hex(1):61,62,63\n"), std::string::npos);
  EXPECT_NE(text.find("\"sz\"=sz:\"a\\\"b\\\\c\"\n"), std::string::npos);
  EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Odd %5bname%5d 100%25 %01%e9]\n"),
            std::string::npos);
  const Hive back = Parse(text);
  EXPECT_EQ(back, hive);
  EXPECT_EQ(FormatHive(back), text);
}

TEST(HiveText, ReadsWhatPeopleWrite) {
  const Hive hive = Parse(
      "; a comment\r\n"
      "\n"
      "  [hkcu\\Software\\Bellmoor\\Vantry]  \r\n"
      "\"QuotingSymbols\" = sz:\">:|\"\r\n"
      "\"TextWrap\"=dword:4C\n"
      "[HKEY_CLASSES_ROOT\\A\\B]\n"
      "[HKCU\\software\\BELLMOOR\\vantry]\n"
      "\"textwrap\"=dword:50\n"  // the same key and value, another spelling
      "\"Blob\"=hex:\n");
  const RegistryKey* key = hive.current_user.Find({"Software", "Bellmoor", "Vantry"});
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->values.size(), 3u);
  EXPECT_EQ(key->values.at("QuotingSymbols").data, std::string(">:|\0", 4));
  EXPECT_EQ(key->values.at("TextWrap").data, std::string("\x50\0\0\0", 4));
  EXPECT_EQ(key->values.at("Blob"), (RegistryValue{REG_BINARY, ""}));
  EXPECT_NE(hive.classes_root.Find({"a", "b"}), nullptr);
  EXPECT_EQ(hive.current_user.subkeys.begin()->first, "Software");
}

TEST(HiveText, DeletesValuesAndKeysAsRegFilesDo) {
  Hive hive = Parse(
      "[HKCU\\Software\\Microsoft\\Office\\11.0\\Outlook\\Preferences]\n"
      "\"PrefixText\"=sz:\"| \"\n"
      "\"ReplyStyle\"=dword:3e8\n"
      "[HKCU\\Software\\Bellmoor\\Vantry\\Quoting Level2]\n"
      "\"ForeColor\"=dword:8000\n");
  HiveTextError error;
  ASSERT_TRUE(ParseHive("[HKCU\\Software\\Microsoft\\Office\\11.0\\Outlook\\Preferences]\n"
                        "\"PrefixText\"=-\n"
                        "\"Nothing\"=-\n"              // not there: no fault
                        "[-HKEY_CURRENT_USER\\Software\\Bellmoor]\n"
                        "[-HKCU\\Software\\NoSuchKey]\n",  // not there either
                        hive, error))
      << error.message;
  const RegistryKey* prefs =
      hive.current_user.Find({"Software", "Microsoft", "Office", "11.0", "Outlook", "Preferences"});
  ASSERT_NE(prefs, nullptr);
  EXPECT_EQ(prefs->values.count("PrefixText"), 0u);
  EXPECT_EQ(prefs->values.count("ReplyStyle"), 1u);
  EXPECT_EQ(hive.current_user.Find({"Software", "Bellmoor"}), nullptr);
  EXPECT_NE(hive.current_user.Find({"Software"}), nullptr);
  // No value under a key that goes, and no root key goes.
  for (const char* bad : {"[-HKCU\\Software]\n\"X\"=-\n", "[-HKCU]\n"}) {
    Hive other;
    EXPECT_FALSE(ParseHive(bad, other, error)) << bad;
    EXPECT_EQ(error.line, std::string_view(bad).starts_with("[-HKCU]") ? 1u : 2u) << error.message;
  }
}

TEST(HiveText, FaultsNameTheirLine) {
  const struct {
    std::string text;
    std::size_t line;
    std::string_view reason;
  } cases[] = {
      {"\"x\"=sz:\"a\"\n", 1, "before any key"},
      {"[HKEY_LOCAL_MACHINE\\A]\n", 1, "must start with"},
      {"[HKCU\\A\n", 1, "closing bracket"},
      {"[HKCU\\A\\\\B]\n", 1, "empty name"},
      {"[HKCU\\A] x\n", 1, "after ']'"},
      {"[HKCU\\A%zz]\n", 1, "two hexadecimal digits"},
      {"[HKCU\\A%5c]\n", 1, "backslash"},
      {"[HKCU\\" + std::string(256, 'k') + "]\n", 1, "too long"},
      {"[HKCU\\A]\n\"x\"=sz:\"unterminated\n", 2, "closing quotation"},
      {"[HKCU\\A]\n\"x\"=sz:\"\\q\"\n", 2, "unknown escape"},
      {"[HKCU\\A]\n\"x\"=sz:\"caf\xe9\"\n", 2, "printable ASCII"},
      {"[HKCU\\A]\n\"x\"=sz:\"tab\there\"\n", 2, "printable ASCII"},
      {"[HKCU\\A]\n\"x\"=dword:123456789\n", 2, "out of range"},
      {"[HKCU\\A]\n\"x\"=dword:\n", 2, "out of range"},
      {"[HKCU\\A]\n\"x\"=hex:0,1\n", 2, "two hexadecimal digits"},
      {"[HKCU\\A]\n\"x\"=hex:00;01\n", 2, "commas"},
      {"[HKCU\\A]\n\"x\"=hex:00,\n", 2, "two hexadecimal digits"},
      {"[HKCU\\A]\n\"x\"=hex(4294967296):00\n", 2, "out of range"},
      {"[HKCU\\A]\n\"x\"=qword:1\n", 2, "unknown value type"},
      {"[HKCU\\A]\n\"x\" sz:\"a\"\n", 2, "'='"},
      {"[HKCU\\A]\n\"x\"=sz:\"a\" trailing\n", 2, "after the value"},
      {"[HKCU\\A]\n\n# fine\nx=1\n", 4, "a line must be"},
  };
  for (const auto& c : cases) {
    Hive hive;
    HiveTextError error;
    EXPECT_FALSE(ParseHive(c.text, hive, error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_NE(error.message.find(c.reason), std::string::npos) << c.text << " -> " << error.message;
  }
}

TEST(HiveText, BoundsAreEnforced) {
  std::string deep = "[HKCU";
  for (std::size_t i = 0; i <= kMaxKeyDepth; ++i) deep += "\\k";
  Hive hive;
  HiveTextError error;
  EXPECT_FALSE(ParseHive(deep + "]\n", hive, error));
  EXPECT_NE(error.message.find("too deep"), std::string::npos);

  std::string big = "[HKCU\\A]\n\"x\"=hex:00";
  for (std::size_t i = 1; i <= kMaxValueBytes; ++i) big += ",00";
  EXPECT_FALSE(ParseHive(big + "\n", hive, error));
  EXPECT_NE(error.message.find("too large"), std::string::npos);

  EXPECT_FALSE(ParseHive(std::string(kMaxHiveFileBytes + 1, '#'), hive, error));
}

// A file edited by hand: every line that reads is taken, each one that does
// not is reported once, and the values under a key line that does not read
// go with it (they have no key to go to).
TEST(HiveText, LenientReadingTakesWhatReadsAndReportsTheRest) {
  const std::string text =
      "\"early\"=dword:00000001\n"                          // 1: before any key
      "[HKCU\\Software\\Bellmoor\\Vantry]\n"                // 2
      "\"QuotingSymbols\"=sz:\">\"\n"                       // 3
      "TextWrap=72\n"                                       // 4: the hand edit
      "\"MaxPrefix\"=dword:00000009\n"                      // 5: still under line 2's key
      "[HKCU\\Software\\Bad]x\n"                            // 6: a bad key line
      "\"Lost\"=dword:00000002\n"                           // 7: skipped with it
      "[HKCU\\Software\\Bellmoor\\Vantry\\Quoting Level1]\n"  // 8
      "\"ForeColor\"=dword:zz\n"                            // 9
      "\"FontSize\"=dword:0000000a\n";                      // 10
  Hive hive;
  const std::vector<HiveTextError> faults = ParseHiveLenient(text, hive);
  std::vector<std::size_t> lines;
  for (const HiveTextError& fault : faults) lines.push_back(fault.line);
  EXPECT_EQ(lines, (std::vector<std::size_t>{1, 4, 6, 9}));
  ASSERT_EQ(faults.size(), 4u);
  EXPECT_NE(faults[1].message.find("a line must be"), std::string::npos) << faults[1].message;
  EXPECT_NE(faults[2].message.find("the values under it are skipped"), std::string::npos)
      << faults[2].message;

  Hive expected = Parse(
      "[HKCU\\Software\\Bellmoor\\Vantry]\n"
      "\"QuotingSymbols\"=sz:\">\"\n"
      "\"MaxPrefix\"=dword:00000009\n"
      "[HKCU\\Software\\Bellmoor\\Vantry\\Quoting Level1]\n"
      "\"FontSize\"=dword:0000000a\n");
  EXPECT_EQ(hive, expected);

  // Text that reads whole reads the same both ways, without faults.
  Hive lenient;
  EXPECT_TRUE(ParseHiveLenient(FormatHive(expected), lenient).empty());
  EXPECT_EQ(lenient, expected);
  EXPECT_EQ(ParseHiveLenient(std::string(kMaxHiveFileBytes + 1, '#'), lenient).size(), 1u);
}

}  // namespace
}  // namespace vantry::registry
