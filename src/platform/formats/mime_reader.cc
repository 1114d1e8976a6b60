// mime_reader.cc: MimeApi over GMime's parser. Each message is parsed with
// a warning callback that records the first serious issue GMime reports;
// glib's own log output is caught as in every call of the library.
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

#include "platform/formats/encoded_words.h"
#include "platform/formats/glib_log.h"
#include "platform/formats/html_text.h"
#include "platform/formats/mime_structure.h"

namespace vantry::formats {
namespace {

// GMime's own nesting limit guards the parser; the walk for the body stops
// at the same depth.
constexpr int kMaxBodyDepth = 64;
// A body part is decoded into memory; a larger one (as it stands in the
// file, encoded) is refused. Parts of an mbox are read from the file only
// when decoded, so this bounds the memory one message of it takes.
constexpr gint64 kMaxBodyPartBytes = gint64{64} << 20;

const std::string kTooMuchStructure =
    "more than " + std::to_string(kMaxMimeStructure) + " header lines and parts";

// How every mbox file starts.
constexpr char kMboxFromLine[] = "From ";

// A body part past kMaxBodyPartBytes.
struct PartTooLarge {};

// What makes a message damaged: GMime lost part of it or had to guess its
// structure. Every other warning (a repeated header, an unencoded 8-bit
// header, a bad parameter) leaves the message readable.
const char* SeriousIssue(GMimeParserWarning code) {
  switch (code) {
    case GMIME_WARN_TRUNCATED_MESSAGE: return "truncated message";
    case GMIME_WARN_MALFORMED_MESSAGE: return "malformed message";
    case GMIME_WARN_MALFORMED_MULTIPART: return "multipart without parts";
    case GMIME_CRIT_INVALID_HEADER_NAME: return "invalid header name";
    case GMIME_CRIT_CONFLICTING_HEADER: return "conflicting header";
    case GMIME_CRIT_CONFLICTING_PARAMETER: return "conflicting header parameter";
    case GMIME_CRIT_MULTIPART_WITHOUT_BOUNDARY: return "multipart without a boundary";
    case GMIME_CRIT_NESTING_OVERFLOW: return "parts nested too deeply";
    case GMIME_CRIT_PART_WITHOUT_HEADERS_OR_CONTENT: return "part without headers or content";
    default: return nullptr;
  }
}

struct IssueLog {
  std::string first;  // "truncated message at byte 812"; empty while none
};

void OnParserWarning(gint64 offset, GMimeParserWarning code, const gchar*, gpointer data) {
  auto* log = static_cast<IssueLog*>(data);
  const char* issue = SeriousIssue(code);
  if (issue == nullptr || !log->first.empty()) return;
  // GMime gives some issues no place (offset 0 or -1).
  log->first = issue;
  if (offset > 0) log->first += " at byte " + std::to_string(offset);
}

template <typename T>
struct GObjectUnref {
  void operator()(T* object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref<T>>;

struct OptionsFree {
  void operator()(GMimeParserOptions* options) const { g_mime_parser_options_free(options); }
};

std::unique_ptr<GMimeParserOptions, OptionsFree> NewOptions(IssueLog& log) {
  std::unique_ptr<GMimeParserOptions, OptionsFree> options(g_mime_parser_options_new());
  g_mime_parser_options_set_warning_callback(options.get(), OnParserWarning, &log);
  return options;
}

std::string Text(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

void AddAddresses(InternetAddressList* list, std::vector<MimeAddress>& out, int depth = 0) {
  if (list == nullptr || depth > 1) return;
  const int count = internet_address_list_length(list);
  for (int i = 0; i < count; ++i) {
    InternetAddress* address = internet_address_list_get_address(list, i);
    if (INTERNET_ADDRESS_IS_GROUP(address)) {
      AddAddresses(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(address)), out,
                   depth + 1);
    } else if (INTERNET_ADDRESS_IS_MAILBOX(address)) {
      out.push_back({Text(internet_address_get_name(address)),
                     Text(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address)))});
    }
  }
}

// The blank line that an mbox file ends with, after its last message, as
// one follows every message: where the file ends and the line's length
// ("\n" or "\r\n"; 0 when the file does not end so). GMime drops that line
// before each "From " line but leaves the last one in the last part's
// content.
struct MboxEnd {
  gint64 offset = 0;
  gint64 separator = 0;
};

MboxEnd FindMboxEnd(int fd, off_t size) {
  char tail[3] = {};
  const off_t from = size < 3 ? 0 : size - 3;
  const ssize_t got = pread(fd, tail, static_cast<std::size_t>(size - from), from);
  const std::string_view end(tail, got > 0 ? static_cast<std::size_t>(got) : 0);
  MboxEnd mbox_end{size, 0};
  if (end.ends_with("\n\r\n")) {
    mbox_end.separator = 2;
  } else if (end.ends_with("\n\n")) {
    mbox_end.separator = 1;
  }
  return mbox_end;
}

// Runs of adjacent encoded words merged into one before GMime decodes them
// (its decoder loses the words after one that ends in padding); the raw
// value of each header named `name` that this changes, nullopt when it
// changes none.
std::optional<std::vector<std::string>> JoinedValues(GMimeObject* object, const char* name) {
  GMimeHeaderList* headers = g_mime_object_get_header_list(object);
  std::vector<std::string> values;
  bool changed = false;
  const int count = g_mime_header_list_get_count(headers);
  for (int i = 0; i < count; ++i) {
    GMimeHeader* header = g_mime_header_list_get_header_at(headers, i);
    if (g_ascii_strcasecmp(g_mime_header_get_name(header), name) != 0) continue;
    const char* raw = g_mime_header_get_raw_value(header);
    if (raw == nullptr) continue;
    values.push_back(JoinEncodedWords(raw));
    changed = changed || values.back() != raw;
  }
  if (!changed) return std::nullopt;
  return values;
}

std::string Subject(GMimeMessage* message) {
  const std::optional<std::vector<std::string>> joined =
      JoinedValues(GMIME_OBJECT(message), "Subject");
  if (!joined) return Text(g_mime_message_get_subject(message));
  char* unfolded = g_mime_utils_header_unfold(joined->front().c_str());
  char* decoded = g_mime_utils_header_decode_text(nullptr, unfolded);
  std::string subject = Text(decoded);
  g_free(decoded);
  g_free(unfolded);
  return subject;
}

void AddAddresses(GMimeMessage* message, GMimeAddressType type, const char* name,
                  std::vector<MimeAddress>& out) {
  const std::optional<std::vector<std::string>> joined = JoinedValues(GMIME_OBJECT(message), name);
  if (!joined) {
    AddAddresses(g_mime_message_get_addresses(message, type), out);
    return;
  }
  for (const std::string& value : *joined) {
    GObjectPtr<InternetAddressList> list(internet_address_list_parse(nullptr, value.c_str()));
    AddAddresses(list.get(), out);
  }
}

// A text part's content as UTF-8: the transfer encoding taken off, then
// converted from the part's charset. Content that is not text of that
// charset (or names none, or an unknown one) is kept when it is UTF-8 and
// otherwise goes through GMime's 8-bit guess, so no byte is dropped.
// Content that runs to the end of an mbox file ends before its last blank
// line.
std::string PartText(GMimePart* part, const MboxEnd& mbox_end) {
  GMimeDataWrapper* content = g_mime_part_get_content(part);
  if (content == nullptr) return {};
  GMimeStream* encoded = g_mime_data_wrapper_get_stream(content);
  if (encoded != nullptr && g_mime_stream_length(encoded) > kMaxBodyPartBytes) throw PartTooLarge{};
  GObjectPtr<GMimeDataWrapper> before_separator;
  if (encoded != nullptr && mbox_end.separator > 0 && encoded->bound_end == mbox_end.offset &&
      encoded->bound_end - encoded->bound_start >= mbox_end.separator) {
    GObjectPtr<GMimeStream> cut(g_mime_stream_substream(
        encoded, encoded->bound_start, encoded->bound_end - mbox_end.separator));
    before_separator.reset(
        g_mime_data_wrapper_new_with_stream(cut.get(), g_mime_data_wrapper_get_encoding(content)));
    content = before_separator.get();
  }
  GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new());
  if (g_mime_data_wrapper_write_to_stream(content, stream.get()) < 0) return {};
  const GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream.get()));
  const char* raw = reinterpret_cast<const char*>(bytes->data);
  const std::size_t length = bytes->len;
  if (length == 0) return {};
  const char* charset = g_mime_object_get_content_type_parameter(GMIME_OBJECT(part), "charset");
  // A NUL is a character like any other here (g_utf8_validate would stop
  // at it, and the guess below works on C strings: one piece a NUL).
  const bool valid_utf8 = g_utf8_validate_len(raw, length, nullptr);
  if (valid_utf8 && (charset == nullptr || g_ascii_strcasecmp(charset, "utf-8") == 0 ||
                     g_ascii_strcasecmp(charset, "us-ascii") == 0)) {
    return std::string(raw, length);  // nothing to convert
  }
  if (charset != nullptr) {
    gsize written = 0;
    char* converted = g_convert(raw, static_cast<gssize>(length), "UTF-8",
                                g_mime_charset_iconv_name(charset), nullptr, &written, nullptr);
    if (converted != nullptr) {
      std::string out(converted, written);
      g_free(converted);
      return out;
    }
  }
  if (valid_utf8) return std::string(raw, length);
  std::string out;
  for (std::size_t at = 0; at <= length;) {
    const void* nul = std::memchr(raw + at, '\0', length - at);
    const std::size_t end = nul != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nul) - raw) : length;
    if (end > at) {
      char* guessed = g_mime_utils_decode_8bit(nullptr, raw + at, end - at);
      out += Text(guessed);
      g_free(guessed);
    }
    if (end == length) break;
    out += '\0';
    at = end + 1;
  }
  return out;
}

struct Body {
  std::optional<std::string> plain;
  std::optional<std::string> html;
  [[nodiscard]] bool Found() const { return plain || html; }
};

// The body below `object`: the text leaves of a multipart/alternative, or
// the first part of any other multipart that holds a body.
void FindBody(GMimeObject* object, const MboxEnd& mbox_end, Body& body, int depth) {
  if (depth > kMaxBodyDepth) return;
  if (GMIME_IS_MULTIPART(object)) {
    GMimeMultipart* multipart = GMIME_MULTIPART(object);
    const bool alternative =
        g_mime_content_type_is_type(g_mime_object_get_content_type(object), "multipart",
                                    "alternative");
    const int count = g_mime_multipart_get_count(multipart);
    for (int i = 0; i < count; ++i) {
      FindBody(g_mime_multipart_get_part(multipart, i), mbox_end, body, depth + 1);
      if (!alternative && body.Found()) return;
    }
    return;
  }
  if (!GMIME_IS_PART(object)) return;  // an attached message
  GMimePart* part = GMIME_PART(object);
  if (g_mime_part_is_attachment(part)) return;
  GMimeContentType* type = g_mime_object_get_content_type(object);
  if (!body.plain && g_mime_content_type_is_type(type, "text", "plain")) {
    body.plain = PartText(part, mbox_end);
  } else if (!body.html && g_mime_content_type_is_type(type, "text", "html")) {
    body.html = PartText(part, mbox_end);
  }
}

// The message's fields; false with `error` for a message without headers.
bool ReadMessage(GMimeMessage* message, const MboxEnd& mbox_end, MimeMessage& out,
                 std::string& error) {
  GMimeObject* object = GMIME_OBJECT(message);
  if (g_mime_header_list_get_count(g_mime_object_get_header_list(object)) == 0) {
    error = "no message headers";
    return false;
  }
  out = MimeMessage{};
  out.subject = Subject(message);
  AddAddresses(message, GMIME_ADDRESS_TYPE_FROM, "From", out.from);
  AddAddresses(message, GMIME_ADDRESS_TYPE_TO, "To", out.to);
  AddAddresses(message, GMIME_ADDRESS_TYPE_CC, "Cc", out.cc);
  if (GDateTime* date = g_mime_message_get_date(message)) out.date = g_date_time_to_unix(date);
  out.message_id = Text(g_mime_message_get_message_id(message));
  out.references = Text(g_mime_object_get_header(object, "References"));
  Body body;
  try {
    if (GMimeObject* part = g_mime_message_get_mime_part(message)) FindBody(part, mbox_end, body, 0);
  } catch (const PartTooLarge&) {
    error = "a body part larger than 64 MiB";
    return false;
  }
  out.plain = std::move(body.plain);
  out.html = std::move(body.html);
  return true;
}

// The first serious issue of a parse: GMime's own, else what glib logged.
bool Damaged(const IssueLog& issues, const GlibLogCapture& log, std::string& error) {
  if (!issues.first.empty()) {
    error = issues.first;
  } else if (log.Failed()) {
    error = log.Text();
  } else {
    return false;
  }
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

class MimeReader final : public MimeApi {
 public:
  bool ParseMessage(std::string_view given, MimeMessage& out,
                    std::string& error) const noexcept override {
    try {
      std::string copy;
      const std::string_view bytes = WithoutHeaderNuls(given, copy);
      if (MimeStructureOf(bytes) > kMaxMimeStructure) {
        error = kTooMuchStructure;
        return false;
      }
      GlibLogCapture log;
      IssueLog issues;
      auto options = NewOptions(issues);
      GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(bytes.data(), bytes.size()));
      GObjectPtr<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
      g_mime_parser_set_format(parser.get(), GMIME_FORMAT_MESSAGE);
      GObjectPtr<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), options.get()));
      if (Damaged(issues, log, error)) return false;
      if (!message) {
        error = "not an Internet message";
        return false;
      }
      return ReadMessage(message.get(), MboxEnd{}, out, error) && !Damaged(issues, log, error);
    } catch (const std::bad_alloc&) {
      error = "out of memory";
      return false;
    }
  }

  bool ReadMbox(const std::string& path, const std::function<bool(MimeMessage&)>& each,
                std::string& error) const noexcept override {
    try {
      const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) {
        error = std::strerror(errno);
        return false;
      }
      struct stat info {};
      if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "not a regular file";
        close(fd);
        return false;
      }
      if (info.st_size == 0) {  // an empty mailbox
        close(fd);
        return true;
      }
      char head[sizeof kMboxFromLine - 1] = {};
      const bool from_line =
          pread(fd, head, sizeof head, 0) == static_cast<ssize_t>(sizeof head) &&
          std::memcmp(head, kMboxFromLine, sizeof head) == 0;
      if (const std::size_t number = FirstMboxMessagePastBound(fd)) {
        close(fd);
        error = "message " + std::to_string(number) + ": " + kTooMuchStructure;
        return false;
      }
      const MboxEnd mbox_end = FindMboxEnd(fd, info.st_size);
      GObjectPtr<GMimeStream> stream(g_mime_stream_fs_new(fd));  // closes fd
      GObjectPtr<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
      g_mime_parser_set_format(parser.get(), GMIME_FORMAT_MBOX);
      MimeMessage out;
      for (std::size_t number = 1; !g_mime_parser_eos(parser.get()); ++number) {
        GlibLogCapture log;
        IssueLog issues;
        auto options = NewOptions(issues);
        GObjectPtr<GMimeMessage> message(
            g_mime_parser_construct_message(parser.get(), options.get()));
        if (!message && number == 1) {
          // After its "From " line, the first message is no Internet
          // message at all (nothing, or no header).
          error = from_line ? "message 1: not an Internet message"
                            : "not an mbox file (it does not start with a \"From \" line)";
          return false;
        }
        if (!message) break;  // only blank lines after the last message
        const std::string where = "message " + std::to_string(number) + ": ";
        if (Damaged(issues, log, error) || !ReadMessage(message.get(), mbox_end, out, error)) {
          error = where + error;
          return false;
        }
        if (!each(out)) return true;
      }
      return true;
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
