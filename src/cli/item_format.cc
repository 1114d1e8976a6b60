#include "cli/item_format.h"

#include "editor/sniff_body_format.h"
#include "platform/com/com_variant.h"

namespace vantry::cli {

editor::BodyFormat SniffedBodyFormat(outlook::OutlookItem* item) {
  if (item->origin() == outlook::ItemOrigin::Received && item->message().rtf_compressed.empty()) {
    return item->body_format() == olFormatHTML ? editor::BodyFormat::Html
                                                : editor::BodyFormat::Plain;
  }
  // A message whose RTF body the sniffer cannot read stays at the preset,
  // plain, as the add-in's callers preset it.
  ComVariant format;
  format->vt = VT_I4;
  format->lVal = static_cast<LONG>(editor::BodyFormat::Plain);
  editor::SniffBodyFormat(item, format.Get());
  return static_cast<editor::BodyFormat>(format->lVal);
}

}  // namespace vantry::cli
