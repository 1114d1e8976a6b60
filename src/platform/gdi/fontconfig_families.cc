// fontconfig_families.cc: the one symbol libvantry_fonts.so exports, the
// family list read from fontconfig (see fonts_library.h).
#include <fontconfig/fontconfig.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/gdi/fonts_library.h"

namespace vantry::gdi {
namespace {

struct Family {
  std::string name;
  FontFamily info{};
};

// The font's family name: its last English one (fontconfig lists the
// typographic family first and the style's own family after it), or its
// last name when none is marked English.
std::string FamilyName(FcPattern* font) {
  std::string english;
  std::string last;
  for (int i = 0;; ++i) {
    FcChar8* name = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, i, &name) != FcResultMatch) break;
    last = reinterpret_cast<const char*>(name);
    FcChar8* lang = nullptr;
    if (FcPatternGetString(font, FC_FAMILYLANG, i, &lang) == FcResultMatch &&
        std::strncmp(reinterpret_cast<const char*>(lang), "en", 2) == 0) {
      english = last;
    }
  }
  return english.empty() ? last : english;
}

void ListFamilies(void (*each)(const FontFamily& family, void* context), void* context) {
  // One configuration for the process: reading it scans the font caches.
  static FcConfig* const config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return;
  FcPattern* all = FcPatternCreate();
  FcObjectSet* wanted =
      FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_SPACING, FC_OUTLINE, FC_CHARSET, nullptr);
  FcFontSet* fonts = FcFontList(config, all, wanted);
  std::vector<Family> families;
  std::map<std::string, std::size_t> index;
  for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
    FcPattern* font = fonts->fonts[i];
    const std::string name = FamilyName(font);
    if (name.empty()) continue;
    auto [at, added] = index.emplace(name, families.size());
    if (added) families.push_back(Family{name, {}});
    FontFamily& info = families[at->second].info;
    int spacing = FC_PROPORTIONAL;
    if (FcPatternGetInteger(font, FC_SPACING, 0, &spacing) == FcResultMatch &&
        spacing >= FC_DUAL) {
      info.fixed_pitch = true;
    }
    FcBool outline = FcTrue;
    FcPatternGetBool(font, FC_OUTLINE, 0, &outline);
    (outline ? info.outline : info.bitmap) = true;
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) == FcResultMatch) {
      for (int c = 0; c < kCharsetSampleCount; ++c) {
        if (FcCharSetHasChar(charset, kCharsetSamples[c].letter)) info.charsets |= 1u << c;
      }
    }
  }
  if (fonts != nullptr) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(wanted);
  FcPatternDestroy(all);
  for (Family& family : families) {
    family.info.name = family.name.c_str();
    each(family.info, context);
  }
}

}  // namespace
}  // namespace vantry::gdi

extern "C" __attribute__((visibility("default"))) const vantry::gdi::FontsTable*
vantry_fonts_table(int version) {
  using namespace vantry::gdi;
  if (version != kFontsVersion) return nullptr;
  static const FontsTable table{&ListFamilies};
  return &table;
}
