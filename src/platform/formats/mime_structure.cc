#include "platform/formats/mime_structure.h"

#include <algorithm>
#include <cctype>

namespace vantry::formats {
namespace {

// A Content-Type longer than this is not kept whole for its boundary.
constexpr std::size_t kMaxContentTypeBytes = 8192;
constexpr std::string_view kBoundaryStart = "--";

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Where `word` (lower case) stands in `text`, in any case; npos if nowhere.
std::size_t FindCaseless(std::string_view text, std::string_view word) {
  const auto at = std::search(text.begin(), text.end(), word.begin(), word.end(),
                              [](char a, char b) { return Lower(a) == b; });
  return at == text.end() ? std::string_view::npos : static_cast<std::size_t>(at - text.begin());
}

bool StartsCaseless(std::string_view text, std::string_view word) {
  return text.size() >= word.size() && FindCaseless(text.substr(0, word.size()), word) == 0;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimEnd(std::string_view text) {
  while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// Whether the field is a Content-Type (blanks before its colon allowed, as
// the parser allows them).
bool IsContentType(std::string_view field) {
  const std::size_t colon = field.find(':');
  return colon != std::string_view::npos &&
         TrimEnd(field.substr(0, colon)).size() == std::string_view("content-type").size() &&
         StartsCaseless(field, "content-type");
}

// Adds every boundary parameter's value (quoted or a token) to `boundaries`;
// false when there is none, or one of them is in a form the count does not
// read (blanks around its "=", RFC 2231 or RFC 2047 encoded, escaped, empty).
bool AddBoundaries(std::string_view content_type, std::unordered_set<std::string>& boundaries) {
  constexpr std::string_view kName = "boundary";
  bool found = false;
  bool all_read = true;
  for (std::size_t at = FindCaseless(content_type, kName); at != std::string_view::npos;
       at = FindCaseless(content_type, kName)) {
    found = true;
    content_type.remove_prefix(at + kName.size());
    std::string boundary;
    if (content_type.starts_with("=\"")) {
      content_type.remove_prefix(2);
      const std::size_t quote = content_type.find('"');
      boundary = std::string(content_type.substr(0, quote));
      content_type.remove_prefix(quote == std::string_view::npos ? content_type.size() : quote);
    } else if (content_type.starts_with('=')) {
      content_type.remove_prefix(1);
      const std::size_t end = content_type.find_first_of("; \t\r");
      boundary = std::string(content_type.substr(0, end));
      content_type.remove_prefix(end == std::string_view::npos ? content_type.size() : end);
    }
    if (boundary.empty() || boundary.find('\\') != std::string::npos ||
        boundary.find("=?") != std::string::npos) {
      all_read = false;
    } else {
      boundaries.insert(std::move(boundary));
    }
  }
  return found && all_read;
}

}  // namespace

void MimeStructureCount::EndField() {
  if (!in_content_type_) return;
  in_content_type_ = false;
  if (FindCaseless(content_type_, "message/") != std::string::npos) names_message_ = true;
  if (FindCaseless(content_type_, "multipart/") != std::string::npos &&
      !AddBoundaries(content_type_, boundaries_)) {
    every_dash_line_ = true;
  }
  content_type_.clear();
}

void MimeStructureCount::EndHeaderBlock() {
  EndField();
  in_header_ = names_message_;  // an attached message's header block follows
  names_message_ = false;
}

void MimeStructureCount::Line(std::string_view line) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (in_header_) {
    if (line.empty()) {
      EndHeaderBlock();
      return;
    }
    ++total_;
    if (IsBlank(line.front())) {  // a continuation of the field
      if (in_content_type_ && content_type_.size() < kMaxContentTypeBytes) {
        content_type_.append(line.substr(0, kMaxContentTypeBytes - content_type_.size()));
      }
      return;
    }
    EndField();
    if (IsContentType(line)) {
      in_content_type_ = true;
      content_type_.assign(line.substr(0, kMaxContentTypeBytes));
    }
    return;
  }
  if (!line.starts_with(kBoundaryStart)) return;
  std::string_view boundary = TrimEnd(line.substr(kBoundaryStart.size()));
  const bool declared = boundaries_.contains(std::string(boundary));
  if (!declared && boundary.ends_with(kBoundaryStart) &&
      boundaries_.contains(std::string(boundary.substr(0, boundary.size() - 2)))) {
    ++total_;  // a closing boundary: the epilogue after it is body
    return;
  }
  if (declared || every_dash_line_) {
    ++total_;
    in_header_ = true;
  }
}

std::size_t MimeStructureOf(std::string_view message) {
  MimeStructureCount count;
  while (!message.empty()) {
    const std::size_t end = message.find('\n');
    count.Line(message.substr(0, end));
    if (end == std::string_view::npos) break;
    message.remove_prefix(end + 1);
  }
  return count.total();
}

}  // namespace vantry::formats
