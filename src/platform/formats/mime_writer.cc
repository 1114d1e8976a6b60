// mime_writer.cc: MimeWriterApi over GMime: a GMimeMessage built from the
// draft and written to a memory stream.
#include "platform/formats/mime_writer.h"

#include <gmime/gmime.h>
#include <unistd.h>

#include <memory>
#include <new>

#include "platform/formats/encoded_words.h"
#include "platform/formats/glib_log.h"
#include "platform/formats/mime_reader.h"

namespace vantry::formats {
namespace {

template <typename T>
struct GObjectUnref {
  void operator()(T* object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref<T>>;

bool IsUtf8(const std::string& text) {
  return g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr) != 0;
}

bool IsAscii(const std::string& text) {
  for (unsigned char c : text) {
    if (c >= 0x80) return false;
  }
  return true;
}

bool AllUtf8(const MimeDraft& draft) {
  if (!IsUtf8(draft.subject) || !IsUtf8(draft.body)) return false;
  for (const auto* list : {&draft.from, &draft.to, &draft.cc}) {
    for (const MimeAddress& address : *list) {
      if (!IsUtf8(address.name) || !IsUtf8(address.address)) return false;
    }
  }
  return true;
}

void AddMailboxes(GMimeMessage* message, GMimeAddressType type,
                  const std::vector<MimeAddress>& addresses) {
  for (const MimeAddress& address : addresses) {
    g_mime_message_add_mailbox(message, type, address.name.c_str(), address.address.c_str());
  }
}

// The addresses as mail carries them (an international domain in its ASCII
// form, as GMime writes it).
std::vector<MimeAddress> MailAddresses(const std::vector<MimeAddress>& addresses) {
  std::vector<MimeAddress> out;
  for (const MimeAddress& address : addresses) {
    GObjectPtr<InternetAddress> mailbox(
        internet_address_mailbox_new(address.name.c_str(), address.address.c_str()));
    const char* idn = internet_address_mailbox_get_idn_addr(INTERNET_ADDRESS_MAILBOX(mailbox.get()));
    out.push_back({address.name, idn != nullptr ? idn : address.address});
  }
  return out;
}

// The header `name` that GMime made, its value written as `raw` instead of
// GMime's encoding (see encoded_words.h).
void SetRawValue(GMimeObject* object, const char* name, const std::string& raw) {
  GMimeHeader* header = g_mime_header_list_get_header(g_mime_object_get_header_list(object), name);
  if (header != nullptr) g_mime_header_set_raw_value(header, raw.c_str());
}

std::string HostName() {
  char name[256] = "";
  if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "localhost";
  return name;
}

class MimeWriter final : public MimeWriterApi {
 public:
  bool WriteMessage(const MimeDraft& draft, std::string& bytes,
                    std::string& error) const noexcept override {
    try {
      if (!AllUtf8(draft)) {
        error = "the message's text is not UTF-8";
        return false;
      }
      GlibLogCapture log;
      GObjectPtr<GMimeMessage> message(g_mime_message_new(TRUE));
      GMimeObject* object = GMIME_OBJECT(message.get());
      AddMailboxes(message.get(), GMIME_ADDRESS_TYPE_FROM, draft.from);
      AddMailboxes(message.get(), GMIME_ADDRESS_TYPE_TO, draft.to);
      AddMailboxes(message.get(), GMIME_ADDRESS_TYPE_CC, draft.cc);
      g_mime_message_set_subject(message.get(), draft.subject.c_str(), "utf-8");
      SetRawValue(object, "Subject", FoldedText("Subject", draft.subject));
      for (const auto& [name, list] : {std::pair{"From", &draft.from}, std::pair{"To", &draft.to},
                                       std::pair{"Cc", &draft.cc}}) {
        if (!list->empty()) SetRawValue(object, name, FoldedMailboxes(name, MailAddresses(*list)));
      }
      GDateTime* date = g_date_time_new_from_unix_local(draft.date);
      if (date != nullptr) {
        g_mime_message_set_date(message.get(), date);
        g_date_time_unref(date);
      }
      if (draft.message_id.empty()) {
        char* made = g_mime_utils_generate_message_id(HostName().c_str());
        g_mime_message_set_message_id(message.get(), made);
        g_free(made);
      } else {
        g_mime_message_set_message_id(message.get(), draft.message_id.c_str());
      }
      if (!draft.in_reply_to.empty()) {
        const std::string value = "<" + draft.in_reply_to + ">";
        g_mime_object_set_header(object, "In-Reply-To", value.c_str(), nullptr);
      }
      if (!draft.references.empty()) {
        g_mime_object_set_header(object, "References", draft.references.c_str(), nullptr);
      }

      // The text as it is, in UTF-8 (GMime's own choice of a charset would
      // convert it to Latin-1 where it can).
      GObjectPtr<GMimeTextPart> part(g_mime_text_part_new_with_subtype("plain"));
      GObjectPtr<GMimeStream> text(g_mime_stream_mem_new_with_buffer(draft.body.data(),
                                                                      draft.body.size()));
      GObjectPtr<GMimeDataWrapper> content(
          g_mime_data_wrapper_new_with_stream(text.get(), GMIME_CONTENT_ENCODING_DEFAULT));
      g_mime_part_set_content(GMIME_PART(part.get()), content.get());
      g_mime_object_set_content_type_parameter(GMIME_OBJECT(part.get()), "charset",
                                               IsAscii(draft.body) ? "us-ascii" : "utf-8");
      g_mime_part_set_content_encoding(
          GMIME_PART(part.get()),
          g_mime_part_get_best_content_encoding(GMIME_PART(part.get()),
                                                GMIME_ENCODING_CONSTRAINT_7BIT));
      g_mime_message_set_mime_part(message.get(), GMIME_OBJECT(part.get()));

      GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new());
      GMimeFormatOptions* options = g_mime_format_options_new();
      g_mime_format_options_set_newline_format(options, GMIME_NEWLINE_FORMAT_UNIX);
      const ssize_t written = g_mime_object_write_to_stream(object, options, stream.get());
      g_mime_format_options_free(options);
      if (written < 0 || log.Failed()) {
        error = log.Failed() ? log.Text() : "GMime could not write the message";
        return false;
      }
      const GByteArray* array = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream.get()));
      bytes.assign(reinterpret_cast<const char*>(array->data), array->len);
      return true;
    } catch (const std::bad_alloc&) {
      error = "out of memory";
      return false;
    }
  }
};

}  // namespace

const MimeWriterApi& MimeWriterImplementation() {
  MimeReaderApi();  // GMime and glib's log set up, once
  static const MimeWriter writer;
  return writer;
}

}  // namespace vantry::formats
