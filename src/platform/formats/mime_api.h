// mime_api.h: MimeApi, the Internet message reader of the formats library
// (GMime underneath; libxml2's HTML parser for HTML made plain), in standard
// types only, so that its callers need no GMime or glib header and the
// library is loaded only when a message file is read (see
// formats_library.h).
//
// Texts come out as UTF-8 whatever the message's charsets, encoded words and
// transfer encodings were. A message is damaged when GMime finds it truncated
// or malformed, or finds a part it must skip (a multipart without a boundary,
// nesting past its limit, a header name it cannot read); then the call fails
// and `error` says what and where ("truncated message at byte 812"). Smaller
// slips that real mail is full of (an unencoded 8-bit header, a repeated
// header) are read as GMime reads them. A body part larger than 64 MiB is
// refused ("a body part larger than 64 MiB").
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

struct MimeMessage {
  std::string subject;
  std::vector<MimeAddress> from;
  std::vector<MimeAddress> to;
  std::vector<MimeAddress> cc;
  std::optional<std::int64_t> date;  // seconds since 1970-01-01 UTC
  std::string message_id;            // without the angle brackets
  std::string references;            // the References header, unfolded
  // The body: the first text/plain and text/html parts that are not
  // attachments (the two alternatives of a multipart/alternative, or the
  // first of them in a multipart/mixed), decoded. Line ends as in the file.
  std::optional<std::string> plain;
  std::optional<std::string> html;
};

class MimeApi {
 public:
  // One RFC 5322 message. False with `error` when it is damaged or is no
  // message at all (no header).
  virtual bool ParseMessage(std::string_view bytes, MimeMessage& out,
                            std::string& error) const noexcept = 0;
  // Every message of the mbox file at `path` (UTF-8), in order, each handed
  // to `each` as soon as it is read (the file is never held whole); `each`
  // returns false to stop. The blank line that mbox puts after each message
  // (the last one too) is no part of its body. False with `error` when the
  // file cannot be read, is not an mbox, or a message is damaged ("message
  // 3: ...").
  virtual bool ReadMbox(const std::string& path, const std::function<bool(MimeMessage&)>& each,
                        std::string& error) const noexcept = 0;
  // The text a reader sees in an HTML document: tags, scripts and styles
  // dropped, entities decoded, blanks squeezed as a browser squeezes them;
  // a line break for <br> and around paragraphs, headings, list items, table
  // rows and other blocks. Lines end with LF.
  virtual std::string HtmlToText(std::string_view html) const noexcept = 0;

 protected:
  ~MimeApi() = default;
};

}  // namespace vantry::formats
