// formats_entry.cc: the one symbol libvantry_formats.so exports, the table
// of its readers (see formats_library.h).
#include "platform/formats/custom_ui_reader.h"
#include "platform/formats/formats_library.h"
#include "platform/formats/gsf_reader.h"
#include "platform/formats/mime_reader.h"
#include "platform/formats/mime_writer.h"

extern "C" __attribute__((visibility("default"))) const vantry::formats::FormatsTable*
vantry_formats_table(int version) {
  using namespace vantry::formats;
  if (version != kFormatsVersion) return nullptr;
  static const FormatsTable table{&GsfReaderApi, &MimeReaderApi, &MimeWriterImplementation,
                                  &CustomUiReaderApi};
  return &table;
}
