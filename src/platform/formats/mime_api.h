// mime_api.h: MimeApi, the Internet message reader of the formats library
// (GMime underneath; libxml2's HTML parser for HTML made plain), in standard
// types only, so that its callers need no GMime or glib header and the
// library is loaded only when a message file is read (see
// formats_library.h).
//
// Texts come out as UTF-8 whatever the message's charsets, encoded words and
// transfer encodings were. Messages are read as mail clients read them, slips
// and damage included (see header_repair.h for the header block): a
// repeated header field gives its first value, the recipient fields (To, Cc,
// Reply-To) the addresses of all of them; a line in the header block that is
// no field starts the body; a part whose header or boundary is damaged, or a
// multipart cut short, gives what is there. A message is refused only when it
// is none at all ("not an Internet message": an empty or binary file), when
// its structure is past kMaxMimeStructure, or for a body part larger than
// 64 MiB ("a body part larger than 64 MiB").
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantry::formats {

struct MimeAddress {
  std::string name;     // the display name, empty when there is none
  std::string address;  // the mailbox, "ann@example.org"
};

// Display names and the subject are unfolded and decoded: each fold (a line
// break and the blanks around it) is one space.
struct MimeMessage {
  std::string subject;
  std::vector<MimeAddress> from;
  std::vector<MimeAddress> to;
  std::vector<MimeAddress> cc;
  std::vector<MimeAddress> reply_to;
  std::optional<std::int64_t> date;  // seconds since 1970-01-01 UTC
  std::string message_id;            // without the angle brackets
  std::string in_reply_to;           // the In-Reply-To header, unfolded
  std::string references;            // the References header, unfolded
  bool unsent = false;               // "X-Unsent: 1", a draft saved as a file
  // The body: the first text/plain and text/html parts that are not
  // attachments (the two alternatives of a multipart/alternative, or the
  // first of them in a multipart/mixed), decoded. Another text type (or a
  // Content-Type that cannot be read, or a multipart whose parts cannot be
  // found) counts as text/plain where no text/plain part is found. Line ends
  // as in the file.
  std::optional<std::string> plain;
  std::optional<std::string> html;
};

// A message of an mbox file that cannot be read: its number (from 1) and why.
using MboxDamage = std::function<void(std::size_t number, const std::string& error)>;

class MimeApi {
 public:
  // One RFC 5322 message. False with `error` when it is damaged or is no
  // message at all (no header).
  virtual bool ParseMessage(std::string_view bytes, MimeMessage& out,
                            std::string& error) const noexcept = 0;
  // Every message of the mbox file at `path` (UTF-8), in order, each handed
  // to `each` as soon as it is read (the file is never held whole, a message
  // at a time); `each` returns false to stop. A message starts at every
  // line that starts with "From " (mbox_split.h); the empty line before the
  // next one, and the one after the last message, is no part of a body. A message that
  // cannot be read (as ParseMessage refuses it, or one larger than 64 MiB)
  // goes to `damaged` with its number, and the next one is read; without
  // `damaged` it ends the reading with `error` ("message 3: ..."). False with
  // `error` also when the file cannot be read or is not an mbox.
  virtual bool ReadMbox(const std::string& path, const std::function<bool(MimeMessage&)>& each,
                        const MboxDamage& damaged, std::string& error) const noexcept = 0;
  // The text a reader sees in an HTML document: tags, scripts and styles
  // dropped, entities decoded, blanks squeezed as a browser squeezes them;
  // a line break for <br> and around paragraphs, headings, list items, table
  // rows and other blocks. Lines end with LF.
  virtual std::string HtmlToText(std::string_view html) const noexcept = 0;

 protected:
  ~MimeApi() = default;
};

}  // namespace vantry::formats
