// font_enumeration.h: EnumFontFamiliesExA over the fonts installed on this
// machine, as fontconfig knows them.
//
// The families come from fontconfig (libvantry_fonts.so, loaded the first
// time fonts are enumerated, so that a program that never lists fonts does
// not load fontconfig). Each family is one face name: fontconfig's English
// family name, the last one it lists for the font (the name that names the
// style's own family, "DejaVu Sans Condensed" rather than "DejaVu Sans");
// names that the ANSI code page cannot spell are left out. A family is
// enumerated once for each character set its fonts cover (tested on one
// letter of each script), as Windows does for DEFAULT_CHARSET, and once more
// for each font type it comes in: TRUETYPE_FONTTYPE for outline fonts,
// RASTER_FONTTYPE for bitmap fonts.
//
// The filter is the platform's: lfCharSet DEFAULT_CHARSET takes every
// character set, another value only that one; an empty lfFaceName takes
// every family, another one only the family of that name (compared without
// regard to case). Families come in fontconfig's order. The callback gets an
// ENUMLOGFONTEXA (face name, full name, style "Regular", script name) and a
// NEWTEXTMETRICEXA whose metrics are the font model's (gdi.h) for a 16-pixel
// cell; its answer 0 stops the enumeration.
//
//   LOGFONTA all = {};
//   all.lfCharSet = DEFAULT_CHARSET;
//   EnumFontFamiliesExA(dc, &all, AddFont, reinterpret_cast<LPARAM>(&list), 0);
#pragma once

#include "platform/gdi/wingdi.h"

// The last answer of the callback; 1 when nothing was enumerated (also when
// fontconfig cannot be loaded). 0 for a null filter or callback.
int EnumFontFamiliesExA(HDC dc, LPLOGFONTA filter, FONTENUMPROCA proc, LPARAM lParam,
                        DWORD flags);
