// EnumFontFamiliesExA over the fonts installed here (scripts/setup installs
// the DejaVu fonts).
#include "platform/gdi/font_enumeration.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vantry::gdi {
namespace {

struct Seen {
  std::string face;
  std::string script;
  BYTE charset;
  DWORD type;
  BYTE pitch;
  LONG height;
};

int Collect(const LOGFONTA* log, const TEXTMETRICA* metrics, DWORD type, LPARAM lParam) {
  const auto* full = reinterpret_cast<const ENUMLOGFONTEXA*>(log);
  static_cast<std::vector<Seen>*>(reinterpret_cast<void*>(lParam))
      ->push_back(Seen{log->lfFaceName, reinterpret_cast<const char*>(full->elfScript),
                       log->lfCharSet, type, log->lfPitchAndFamily, metrics->tmHeight});
  return 1;
}

std::vector<Seen> Enumerate(const char* face, BYTE charset) {
  LOGFONTA filter{};
  filter.lfCharSet = charset;
  std::strncpy(filter.lfFaceName, face, LF_FACESIZE - 1);
  std::vector<Seen> seen;
  EXPECT_EQ(EnumFontFamiliesExA(nullptr, &filter, Collect, reinterpret_cast<LPARAM>(&seen), 0), 1);
  return seen;
}

TEST(FontEnumeration, ListsTheInstalledFamiliesOncePerCharacterSet) {
  const std::vector<Seen> all = Enumerate("", DEFAULT_CHARSET);
  std::map<std::string, std::set<BYTE>> charsets;
  for (const Seen& seen : all) {
    EXPECT_TRUE(charsets[seen.face].insert(seen.charset).second || seen.type == RASTER_FONTTYPE)
        << seen.face << " twice for one character set";
  }
  ASSERT_EQ(charsets.count("DejaVu Sans Mono"), 1u);
  EXPECT_TRUE(charsets["DejaVu Sans Mono"].count(ANSI_CHARSET));
  EXPECT_TRUE(charsets["DejaVu Sans Mono"].count(RUSSIAN_CHARSET));
  EXPECT_TRUE(charsets["DejaVu Sans Mono"].count(GREEK_CHARSET));
  // A style family is its own face, as Windows names it.
  EXPECT_EQ(charsets.count("DejaVu Sans Condensed"), 1u);
}

TEST(FontEnumeration, DescribesEachFontAndFilters) {
  const std::vector<Seen> mono = Enumerate("dejavu sans mono", DEFAULT_CHARSET);
  ASSERT_FALSE(mono.empty());
  for (const Seen& seen : mono) {
    EXPECT_EQ(seen.face, "DejaVu Sans Mono");
    EXPECT_EQ(seen.type, TRUETYPE_FONTTYPE);
    EXPECT_EQ(seen.pitch & 0x03, FIXED_PITCH);
    EXPECT_EQ(seen.height, 16);
  }
  EXPECT_EQ(mono.front().script, "Western");

  const std::vector<Seen> cyrillic = Enumerate("", RUSSIAN_CHARSET);
  ASSERT_FALSE(cyrillic.empty());
  for (const Seen& seen : cyrillic) EXPECT_EQ(seen.script, "Cyrillic");
  EXPECT_TRUE(Enumerate("No Such Font Family", DEFAULT_CHARSET).empty());
}

TEST(FontEnumeration, CallbackAnswerZeroStops) {
  LOGFONTA filter{};
  filter.lfCharSet = DEFAULT_CHARSET;
  int calls = 0;
  const auto stop = [](const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return 0;
  };
  EXPECT_EQ(EnumFontFamiliesExA(nullptr, &filter, stop, reinterpret_cast<LPARAM>(&calls), 0), 0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(EnumFontFamiliesExA(nullptr, nullptr, stop, 0, 0), 0);
}

}  // namespace
}  // namespace vantry::gdi
