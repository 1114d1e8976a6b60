// mime_reader.cc: MimeApi over GMime's parser: the header block repaired
// first where it slips, the fields read as mail clients read them, the body
// found among the parts; mbox files cut into messages here.
#include "platform/formats/mime_reader.h"

#include <fcntl.h>
#include <gmime/gmime.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string_view>

#include "platform/formats/address_repair.h"
#include "platform/formats/encoded_words.h"
#include "platform/formats/glib_log.h"
#include "platform/formats/header_repair.h"
#include "platform/formats/html_text.h"
#include "platform/formats/mbox_split.h"
#include "platform/formats/mime_structure.h"

namespace vantry::formats {
namespace {

// GMime's own nesting limit guards the parser; the walk for the body stops
// at the same depth.
constexpr int kMaxBodyDepth = 64;
// A body part is decoded into memory; a larger one (as it stands in the
// file, encoded) is refused.
constexpr gint64 kMaxBodyPartBytes = gint64{64} << 20;
// How far into an HTML part its <meta> charset is looked for.
constexpr std::size_t kMetaCharsetProbeBytes = 4096;
constexpr std::size_t kMboxChunkBytes = std::size_t{1} << 16;

const std::string kTooMuchStructure =
    "more than " + std::to_string(kMaxMimeStructure) + " header lines and parts";
const std::string kNotAMessage = "not an Internet message";

// A body part past kMaxBodyPartBytes.
struct PartTooLarge {};

template <typename T>
struct GObjectUnref {
  void operator()(T* object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref<T>>;

struct OptionsFree {
  void operator()(GMimeParserOptions* options) const { g_mime_parser_options_free(options); }
};

struct GFree {
  void operator()(void* text) const { g_free(text); }
};
using GText = std::unique_ptr<char, GFree>;

struct FileCloser {
  int fd;
  ~FileCloser() { close(fd); }
};

// Unlabelled 8-bit text is read as UTF-8 where it is, else as Windows-1252
// (what mail that names ISO-8859-1 or nothing mostly is), as browsers and
// mail clients read it.
const char* kFallbackCharsets[] = {"utf-8", "windows-1252", nullptr};

void SetFallbackCharsets(GMimeParserOptions* options) {
  g_mime_parser_options_set_fallback_charsets(options, kFallbackCharsets);
}

GMimeParserOptions* FallbackOptions() {
  static GMimeParserOptions* const options = [] {
    GMimeParserOptions* made = g_mime_parser_options_new();
    SetFallbackCharsets(made);
    return made;
  }();
  return options;
}

std::string Text(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// The raw values of `object`'s fields named `name` (in any case), in order.
std::vector<const char*> RawValues(GMimeObject* object, const char* name) {
  std::vector<const char*> values;
  GMimeHeaderList* headers = g_mime_object_get_header_list(object);
  const int count = g_mime_header_list_get_count(headers);
  for (int i = 0; i < count; ++i) {
    GMimeHeader* header = g_mime_header_list_get_header_at(headers, i);
    if (g_ascii_strcasecmp(g_mime_header_get_name(header), name) != 0) continue;
    if (const char* raw = g_mime_header_get_raw_value(header)) values.push_back(raw);
  }
  return values;
}

// A raw value unfolded, runs of adjacent encoded words merged first (GMime's
// decoder loses the words after one that ends in padding). Each fold, with
// the blanks around it, becomes one space, as readers show a folded subject
// or name.
std::string Unfolded(const char* raw) {
  const std::string joined = JoinEncodedWords(raw);
  std::string out;
  out.reserve(joined.size());
  for (std::size_t i = 0; i < joined.size(); ++i) {
    if (joined[i] != '\r' && joined[i] != '\n') {
      out += joined[i];
      continue;
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == '\t')) out.pop_back();
    while (i + 1 < joined.size() && IsBlank(joined[i + 1])) ++i;
    out += ' ';
  }
  return out;
}

// The first field named `name`, unfolded and trimmed; empty when none.
std::string FirstValue(GMimeObject* object, const char* name) {
  const std::vector<const char*> values = RawValues(object, name);
  return values.empty() ? std::string() : Trimmed(Unfolded(values.front()));
}

// A display name as a reader shows it: a line break in it (an encoded word
// can hold one) and the blanks around it one space, none at either end.
std::string CleanName(const char* name) {
  std::string clean;
  for (const char* c = name != nullptr ? name : ""; *c != '\0'; ++c) {
    if (*c != '\r' && *c != '\n') {
      clean += *c;
      continue;
    }
    while (!clean.empty() && (clean.back() == ' ' || clean.back() == '\t')) clean.pop_back();
    while (c[1] == ' ' || c[1] == '\t' || c[1] == '\r' || c[1] == '\n') ++c;
    clean += ' ';
  }
  return Trimmed(clean);
}

void AddAddresses(InternetAddressList* list, std::vector<MimeAddress>& out, int depth = 0) {
  if (list == nullptr || depth > 1) return;
  const int count = internet_address_list_length(list);
  for (int i = 0; i < count; ++i) {
    InternetAddress* address = internet_address_list_get_address(list, i);
    if (INTERNET_ADDRESS_IS_GROUP(address)) {
      AddAddresses(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(address)), out,
                   depth + 1);
    } else if (INTERNET_ADDRESS_IS_MAILBOX(address)) {
      out.push_back({CleanName(internet_address_get_name(address)),
                     Text(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address)))});
    }
  }
}

// The mailboxes of the first field named `name`, or of every one of them
// (a recipient field given twice names the recipients of both).
std::vector<MimeAddress> Addresses(GMimeObject* object, GMimeParserOptions* options,
                                   const char* name, bool every) {
  std::vector<MimeAddress> out;
  for (const char* raw : RawValues(object, name)) {
    GObjectPtr<InternetAddressList> list(
        internet_address_list_parse(options, QuotedLoosePhrases(Unfolded(raw)).c_str()));
    AddAddresses(list.get(), out);
    if (!every) break;
  }
  return out;
}

std::string Subject(GMimeObject* object, GMimeParserOptions* options) {
  const std::vector<const char*> values = RawValues(object, "Subject");
  if (values.empty()) return {};
  const GText decoded(g_mime_utils_header_decode_text(options, Unfolded(values.front()).c_str()));
  return Trimmed(Text(decoded.get()));
}

std::optional<std::int64_t> Date(GMimeObject* object) {
  const std::string value = FirstValue(object, "Date");
  if (value.empty()) return std::nullopt;
  GDateTime* date = g_mime_utils_header_decode_date(value.c_str());
  if (date == nullptr) return std::nullopt;
  const std::int64_t seconds = g_date_time_to_unix(date);
  g_date_time_unref(date);
  return seconds;
}

std::string MessageId(GMimeObject* object) {
  const std::string value = FirstValue(object, "Message-ID");
  if (value.empty()) return {};
  const GText id(g_mime_utils_decode_message_id(value.c_str()));
  return Text(id.get());
}

// What a leaf part holds for the body.
enum class Leaf { None, Plain, Html, OtherText };

struct TextKind {
  Leaf leaf = Leaf::None;
  std::string charset;  // empty when the part names none
};

// Whether `type` is "type/subtype", blanks around them allowed.
bool HasTypeAndSubtype(std::string_view type) {
  const std::size_t slash = type.find('/');
  if (slash == std::string_view::npos) return false;
  return !Trimmed(type.substr(0, slash)).empty() && !Trimmed(type.substr(slash + 1)).empty();
}

// The part's type as its Content-Type says: none at all is text/plain; one
// that cannot be read (GMime then takes it for application/octet-stream),
// such as a bare "text", is text/plain too with the parameters it has.
TextKind KindOf(GMimeObject* object, GMimeParserOptions* options) {
  TextKind kind;
  const std::vector<const char*> raw = RawValues(object, "Content-Type");
  GMimeContentType* type = g_mime_object_get_content_type(object);
  GObjectPtr<GMimeContentType> reparsed;
  if (raw.empty()) {
    kind.leaf = Leaf::Plain;
  } else {
    const std::string value = Unfolded(raw.front());
    const std::size_t parameters = value.find(';');
    if (!HasTypeAndSubtype(std::string_view(value).substr(0, parameters))) {
      const std::string as_plain =
          "text/plain" +
          (parameters == std::string::npos ? std::string() : value.substr(parameters));
      reparsed.reset(g_mime_content_type_parse(options, as_plain.c_str()));
      type = reparsed.get();
    }
    if (g_mime_content_type_is_type(type, "text", "plain")) {
      kind.leaf = Leaf::Plain;
    } else if (g_mime_content_type_is_type(type, "text", "html")) {
      kind.leaf = Leaf::Html;
    } else if (g_mime_content_type_is_type(type, "text", "*")) {
      kind.leaf = Leaf::OtherText;
    }
  }
  if (const char* charset = g_mime_content_type_get_parameter(type, "charset")) {
    kind.charset = charset;
  }
  return kind;
}

// The charset that an HTML document's <meta> declares near its start
// (<meta charset="..."> or the charset of a Content-Type in http-equiv);
// empty when it declares none.
std::string MetaCharset(std::string_view html) {
  std::string head(html.substr(0, kMetaCharsetProbeBytes));
  for (char& c : head) c = g_ascii_tolower(c);
  for (std::size_t meta = head.find("<meta"); meta != std::string::npos;
       meta = head.find("<meta", meta + 1)) {
    const std::size_t close = head.find('>', meta);
    const std::string_view tag = std::string_view(head).substr(
        meta, close == std::string::npos ? std::string::npos : close - meta);
    std::size_t at = tag.find("charset");
    if (at == std::string_view::npos) continue;
    at += std::string_view("charset").size();
    while (at < tag.size() &&
           (tag[at] == ' ' || tag[at] == '=' || tag[at] == '"' || tag[at] == '\'')) {
      ++at;
    }
    std::size_t end = at;
    while (end < tag.size() && (g_ascii_isalnum(tag[end]) || tag[end] == '-' || tag[end] == '_' ||
                                tag[end] == '.' || tag[end] == ':')) {
      ++end;
    }
    if (end > at) return std::string(html.substr(meta + at, end - at));
  }
  return {};
}

// Bytes of `charset` as UTF-8; nullopt when the charset is unknown or the
// bytes are not of it.
std::optional<std::string> Converted(std::string_view bytes, const std::string& charset) {
  gsize written = 0;
  GText converted(g_convert(bytes.data(), static_cast<gssize>(bytes.size()), "UTF-8",
                            g_mime_charset_iconv_name(charset.c_str()), nullptr, &written,
                            nullptr));
  if (!converted) return std::nullopt;
  return std::string(converted.get(), written);
}

// Text bytes as UTF-8: converted from `charset`; content that is not text of
// that charset (or names none, or an unknown one) is kept when it is UTF-8
// and otherwise goes through GMime's 8-bit guess, so no byte is dropped. An
// HTML part without a charset of its own is read in the one its <meta>
// declares.
std::string DecodedText(std::string_view bytes, std::string charset, bool html) {
  if (bytes.empty()) return {};
  if (charset.empty() && html) charset = MetaCharset(bytes);
  // A NUL is a character like any other here (g_utf8_validate would stop
  // at it, and the guess below works on C strings: one piece a NUL).
  const bool valid_utf8 = g_utf8_validate_len(bytes.data(), bytes.size(), nullptr);
  if (valid_utf8 && (charset.empty() || g_ascii_strcasecmp(charset.c_str(), "utf-8") == 0 ||
                     g_ascii_strcasecmp(charset.c_str(), "us-ascii") == 0)) {
    return std::string(bytes);  // nothing to convert
  }
  if (!charset.empty()) {
    if (std::optional<std::string> converted = Converted(bytes, charset)) return *converted;
  }
  if (valid_utf8) return std::string(bytes);
  std::string out;
  for (std::size_t at = 0; at <= bytes.size();) {
    const std::size_t end = std::min(bytes.find('\0', at), bytes.size());
    if (end > at) {
      const GText guessed(g_mime_utils_decode_8bit(FallbackOptions(), bytes.data() + at, end - at));
      out += Text(guessed.get());
    }
    if (end == bytes.size()) break;
    out += '\0';
    at = end + 1;
  }
  return out;
}

// A part's content with its transfer encoding taken off.
std::string PartBytes(GMimePart* part) {
  GMimeDataWrapper* content = g_mime_part_get_content(part);
  if (content == nullptr) return {};
  GMimeStream* encoded = g_mime_data_wrapper_get_stream(content);
  if (encoded != nullptr && g_mime_stream_length(encoded) > kMaxBodyPartBytes) throw PartTooLarge{};
  GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new());
  if (g_mime_data_wrapper_write_to_stream(content, stream.get()) < 0) return {};
  const GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream.get()));
  return std::string(reinterpret_cast<const char*>(bytes->data), bytes->len);
}

struct Body {
  std::optional<std::string> plain;
  std::optional<std::string> html;
  std::optional<std::string> other_text;  // the first text part of another type
  [[nodiscard]] bool Found() const { return plain || html || other_text; }
};

// The body below `object`: the text leaves of a multipart/alternative, or
// the first part of any other multipart that holds a body. A multipart whose
// parts cannot be found (no boundary, or none that matches) holds its text
// as its prologue.
void FindBody(GMimeObject* object, GMimeParserOptions* options, Body& body, int depth) {
  if (depth > kMaxBodyDepth) return;
  if (GMIME_IS_MULTIPART(object)) {
    GMimeMultipart* multipart = GMIME_MULTIPART(object);
    const bool alternative =
        g_mime_content_type_is_type(g_mime_object_get_content_type(object), "multipart",
                                    "alternative");
    const int count = g_mime_multipart_get_count(multipart);
    if (count == 0 && !body.other_text) {
      const char* prologue = g_mime_multipart_get_prologue(multipart);
      if (prologue != nullptr && *prologue != '\0') {
        body.other_text = DecodedText(prologue, {}, false);
      }
    }
    for (int i = 0; i < count; ++i) {
      FindBody(g_mime_multipart_get_part(multipart, i), options, body, depth + 1);
      if (!alternative && body.Found()) return;
    }
    return;
  }
  if (!GMIME_IS_PART(object)) return;  // an attached message
  GMimePart* part = GMIME_PART(object);
  if (g_mime_part_is_attachment(part)) return;
  const TextKind kind = KindOf(object, options);
  std::optional<std::string>* slot = nullptr;
  switch (kind.leaf) {
    case Leaf::Plain: slot = &body.plain; break;
    case Leaf::Html: slot = &body.html; break;
    case Leaf::OtherText: slot = &body.other_text; break;
    case Leaf::None: return;
  }
  if (!*slot) *slot = DecodedText(PartBytes(part), kind.charset, kind.leaf == Leaf::Html);
}

// The message's fields and body; false with `error` for a part too large.
bool ReadMessage(GMimeMessage* message, GMimeParserOptions* options, MimeMessage& out,
                 std::string& error) {
  GMimeObject* object = GMIME_OBJECT(message);
  out = MimeMessage{};
  out.subject = Subject(object, options);
  out.from = Addresses(object, options, "From", false);
  out.to = Addresses(object, options, "To", true);
  out.cc = Addresses(object, options, "Cc", true);
  out.reply_to = Addresses(object, options, "Reply-To", true);
  out.date = Date(object);
  out.message_id = MessageId(object);
  out.in_reply_to = FirstValue(object, "In-Reply-To");
  out.references = FirstValue(object, "References");
  out.unsent = FirstValue(object, "X-Unsent") == "1";
  Body body;
  try {
    if (GMimeObject* part = g_mime_message_get_mime_part(message)) FindBody(part, options, body, 0);
  } catch (const PartTooLarge&) {
    error = "a body part larger than 64 MiB";
    return false;
  }
  out.plain = body.plain ? std::move(body.plain) : std::move(body.other_text);
  out.html = std::move(body.html);
  return true;
}

// GMime keeps header values as C strings: a NUL in the header would end the
// value there. Each one in the message's header block becomes U+FFFD (as
// UTF-8), so the text after it stays; `bytes` itself when there is none.
std::string_view WithoutHeaderNuls(std::string_view bytes, std::string& copy) {
  std::size_t end = bytes.find("\n\n");
  const std::size_t crlf = bytes.find("\n\r\n");
  end = std::min(end, crlf);
  end = end == std::string_view::npos ? bytes.size() : end;
  if (bytes.substr(0, end).find('\0') == std::string_view::npos) return bytes;
  copy.reserve(bytes.size() + 16);
  for (std::size_t i = 0; i < end; ++i) {
    if (bytes[i] == '\0') {
      copy += "\xEF\xBF\xBD";
    } else {
      copy += bytes[i];
    }
  }
  copy.append(bytes.substr(end));
  return copy;
}

// One message's bytes, read as mail clients read them.
bool ParseBytes(std::string_view bytes, MimeMessage& out, std::string& error) {
  if (MimeStructureOf(bytes) > kMaxMimeStructure) {
    error = kTooMuchStructure;
    return false;
  }
  const HeaderRepair repair = RepairHeaderBlock(bytes);
  if (!repair.message) {
    error = kNotAMessage;
    return false;
  }
  std::string repaired;
  std::string without_nuls;
  const std::string_view message =
      WithoutHeaderNuls(Repaired(bytes, repair, repaired), without_nuls);
  // GMime's warnings are about slips it reads past; none of them makes the
  // message unreadable. What glib itself logs is caught and dropped.
  GlibLogCapture log;
  std::unique_ptr<GMimeParserOptions, OptionsFree> options(g_mime_parser_options_new());
  SetFallbackCharsets(options.get());
  GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(message.data(), message.size()));
  GObjectPtr<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
  g_mime_parser_set_format(parser.get(), GMIME_FORMAT_MESSAGE);
  GObjectPtr<GMimeMessage> parsed(g_mime_parser_construct_message(parser.get(), options.get()));
  if (!parsed) {
    error = kNotAMessage;
    return false;
  }
  return ReadMessage(parsed.get(), options.get(), out, error);
}

class MimeReader final : public MimeApi {
 public:
  bool ParseMessage(std::string_view bytes, MimeMessage& out,
                    std::string& error) const noexcept override {
    try {
      return ParseBytes(bytes, out, error);
    } catch (const std::bad_alloc&) {
      error = "out of memory";
      return false;
    }
  }

  bool ReadMbox(const std::string& path, const std::function<bool(MimeMessage&)>& each,
                const MboxDamage& damaged, std::string& error) const noexcept override {
    try {
      const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) {
        error = std::strerror(errno);
        return false;
      }
      const FileCloser closing{fd};
      struct stat info {};
      if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "not a regular file";
        return false;
      }
      // A damaged message goes to `damaged`, or ends the reading.
      bool failed = false;
      MimeMessage out;
      MboxSplitter split([&](std::size_t number, std::string_view bytes, bool too_large) {
        std::string why;
        const bool read =
            too_large ? (why = "a message larger than 64 MiB", false) : ParseBytes(bytes, out, why);
        if (read) return each(out);
        if (!damaged) {
          error = "message " + std::to_string(number) + ": " + why;
          failed = true;
          return false;
        }
        damaged(number, why);
        return true;
      });
      std::string chunk(kMboxChunkBytes, '\0');
      for (;;) {
        const ssize_t n = read(fd, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
          error = std::strerror(errno);
          return false;
        }
        if (n == 0) break;
        if (!split.Feed(std::string_view(chunk.data(), static_cast<std::size_t>(n)))) break;
      }
      if (split.stray_start()) {
        error = "not an mbox file (it does not start with a \"From \" line)";
        return false;
      }
      split.Finish();
      return !failed;
    } catch (const std::bad_alloc&) {
      error = "out of memory";
      return false;
    }
  }

  std::string HtmlToText(std::string_view html) const noexcept override {
    try {
      return HtmlDocumentText(html);
    } catch (const std::bad_alloc&) {
      return {};
    }
  }
};

}  // namespace

const MimeApi& MimeReaderApi() {
  static std::once_flag once;
  std::call_once(once, [] {
    InstallGlibLogHandlers();
    g_mime_init();
  });
  static const MimeReader reader;
  return reader;
}

}  // namespace vantry::formats
