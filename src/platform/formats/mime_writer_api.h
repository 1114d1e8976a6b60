// mime_writer_api.h: MimeWriterApi, the Internet message writer of the
// formats library (GMime underneath), in standard types only, so that its
// callers need no GMime or glib header and the library is loaded only when a
// message is written (see formats_library.h).
//
// The message written is a single text/plain part in UTF-8 (US-ASCII when
// the text is all ASCII), its transfer encoding chosen so that every line
// fits the 7-bit limits of mail (7bit, else quoted-printable, else base64);
// names and the subject are encoded words where they need them (see
// encoded_words.h). Line ends are LF, as a file on this system holds them.
//
//   MimeDraft draft;
//   draft.from = {{"Sam Okafor", "sam@example.com"}};
//   draft.subject = "RE: Lunch";
//   draft.date = std::time(nullptr);
//   draft.in_reply_to = "abc@example.com";
//   draft.body = "> See you at noon.\n";
//   std::string bytes, error;
//   if (!formats::MimeWriter().WriteMessage(draft, bytes, error)) ...
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/formats/mime_api.h"

namespace vantry::formats {

struct MimeDraft {
  std::vector<MimeAddress> from;  // none: no From header (a draft to finish elsewhere)
  std::vector<MimeAddress> to;
  std::vector<MimeAddress> cc;
  std::string subject;     // UTF-8
  std::int64_t date = 0;   // seconds since 1970-01-01 UTC, written in local time
  // Identifiers without angle brackets; an empty message_id is made up (a
  // random one at this host), an empty in_reply_to writes no header.
  std::string message_id;
  std::string in_reply_to;
  std::string references;  // as written ("<a@x> <b@y>"); empty: none
  std::string body;        // UTF-8, LF line ends
};

class MimeWriterApi {
 public:
  // The message as bytes. False with `error` when the text is not UTF-8 or
  // GMime fails.
  virtual bool WriteMessage(const MimeDraft& draft, std::string& bytes,
                            std::string& error) const noexcept = 0;

 protected:
  ~MimeWriterApi() = default;
};

}  // namespace vantry::formats
