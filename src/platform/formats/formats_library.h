// formats_library.h: the formats library, libvantry_formats.so, the shared
// object that holds every reader and writer that needs a large outside
// library (libgsf for compound files, GMime for Internet mail, libxml2 for
// HTML and for Office's customUI markup). It is loaded the first time one of
// them is asked for, so that a command that reads or writes no such file
// never loads those libraries (see platform/base/lazy_library.h).
//
//   const GsfApi& gsf = formats::Gsf();   // loads the library, once
//
// The calls raise base::LazyLibraryError when the library cannot be
// loaded or is of another version than this program.
#pragma once

#include "platform/formats/custom_ui_api.h"
#include "platform/formats/gsf_api.h"
#include "platform/formats/mime_api.h"
#include "platform/formats/mime_writer_api.h"

namespace vantry::formats {

inline constexpr char kFormatsLibraryFile[] = "libvantry_formats.so";
// The symbol the library exports: `const FormatsTable* (int version)`.
inline constexpr char kFormatsEntrySymbol[] = "vantry_formats_table";
// Raised whenever GsfApi, MimeApi, MimeWriterApi, CustomUiApi or FormatsTable
// change.
inline constexpr int kFormatsVersion = 4;

// Each reader is set up (gsf_init, g_mime_init) on its own first use.
struct FormatsTable {
  const GsfApi& (*gsf)();
  const MimeApi& (*mime)();
  const MimeWriterApi& (*mime_writer)();
  const CustomUiApi& (*custom_ui)();
};

const GsfApi& Gsf();
const MimeApi& Mime();
const MimeWriterApi& MimeWriter();
const CustomUiApi& CustomUiParser();

}  // namespace vantry::formats
