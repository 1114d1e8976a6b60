// fonts_library.h: the fonts library, libvantry_fonts.so, the shared object
// that asks fontconfig which font families are installed. It is loaded the
// first time fonts are enumerated (font_enumeration.h), so that a program
// that never lists fonts never loads fontconfig (see
// platform/base/lazy_library.h).
//
//   const FontsTable& fonts = FontsLibrary();   // loads the library, once
//   fonts.ListFamilies(Collect, &families);
//
// FontsLibrary raises base::LazyLibraryError when the library cannot be
// loaded or is of another version than this program.
#pragma once

namespace vantry::gdi {

inline constexpr char kFontsLibraryFile[] = "libvantry_fonts.so";
// The symbol the library exports: `const FontsTable* (int version)`.
inline constexpr char kFontsEntrySymbol[] = "vantry_fonts_table";
// Raised whenever FontFamily, FontsTable or kCharsetSamples change.
inline constexpr int kFontsVersion = 1;

// The character sets a family is tested for, each with one letter of its
// script; bit i of FontFamily::charsets stands for kCharsetSamples[i].
struct CharsetSample {
  unsigned char charset;  // the Windows character set
  const char* script;     // its name, as the platform shows it
  unsigned int letter;    // a Unicode letter of that script
};
inline constexpr CharsetSample kCharsetSamples[] = {
    {0, "Western", 0x00E9},               // ANSI_CHARSET: e acute
    {238, "Central European", 0x0150},    // EASTEUROPE_CHARSET: O double acute
    {204, "Cyrillic", 0x0416},            // RUSSIAN_CHARSET: zhe
    {161, "Greek", 0x03A9},               // GREEK_CHARSET: omega
    {162, "Turkish", 0x011F},             // TURKISH_CHARSET: g breve
    {177, "Hebrew", 0x05D0},              // HEBREW_CHARSET: alef
    {178, "Arabic", 0x0627},              // ARABIC_CHARSET: alef
    {186, "Baltic", 0x0117},              // BALTIC_CHARSET: e dot
    {163, "Vietnamese", 0x01B0},          // VIETNAMESE_CHARSET: u horn
};
inline constexpr int kCharsetSampleCount =
    static_cast<int>(sizeof(kCharsetSamples) / sizeof(kCharsetSamples[0]));

// One family, its styles taken together.
struct FontFamily {
  const char* name;       // UTF-8
  bool fixed_pitch;       // a style of it is monospaced
  bool outline;           // a style of it is an outline font
  bool bitmap;            // a style of it is a bitmap font
  unsigned int charsets;  // bits by kCharsetSamples
};

struct FontsTable {
  // Calls `each` for every installed family, in fontconfig's order.
  void (*ListFamilies)(void (*each)(const FontFamily& family, void* context), void* context);
};

// The library's table, loading it on the first call.
const FontsTable& FontsLibrary();

}  // namespace vantry::gdi
