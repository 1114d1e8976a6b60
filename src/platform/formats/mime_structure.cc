#include "platform/formats/mime_structure.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace vantry::formats {
namespace {

// A Content-Type longer than this is not kept whole for its boundary.
constexpr std::size_t kMaxContentTypeBytes = 8192;
// Of a longer line of an mbox file, only this much is looked at: enough for
// every header and boundary the count reads.
constexpr std::size_t kMaxMboxLineBytes = 16384;
constexpr std::string_view kMboxFromLine = "From ";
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

// The boundary parameter's value: quoted or a token; empty if there is none
// in the plain form.
std::string BoundaryOf(std::string_view content_type) {
  const std::size_t name = FindCaseless(content_type, "boundary=");
  if (name == std::string_view::npos) return {};
  std::string_view value = content_type.substr(name + std::string_view("boundary=").size());
  if (value.starts_with('"')) {
    value.remove_prefix(1);
    return std::string(value.substr(0, value.find('"')));
  }
  const std::size_t end = value.find_first_of("; \t\r");
  return std::string(value.substr(0, end));
}

}  // namespace

void MimeStructureCount::EndField() {
  if (!in_content_type_) return;
  in_content_type_ = false;
  if (FindCaseless(content_type_, "message/") != std::string::npos) names_message_ = true;
  if (FindCaseless(content_type_, "multipart/") != std::string::npos) {
    std::string boundary = BoundaryOf(content_type_);
    if (boundary.empty()) {
      every_dash_line_ = true;
    } else {
      boundaries_.insert(std::move(boundary));
    }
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
    if (StartsCaseless(line, "content-type:")) {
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

std::size_t FirstMboxMessagePastBound(int fd) {
  MimeStructureCount count;
  std::size_t number = 0;
  bool after_empty_line = true;  // the file's start
  std::string line;
  bool line_cut = false;
  const auto end_line = [&] {
    if (after_empty_line && line.starts_with(kMboxFromLine)) {
      if (count.total() > kMaxMimeStructure) return false;
      count = MimeStructureCount();
      ++number;
    } else {
      count.Line(line);
    }
    after_empty_line = line.empty() || line == "\r";
    line.clear();
    line_cut = false;
    return true;
  };
  char buffer[1 << 16];
  off_t offset = 0;
  for (;;) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return 0;
    if (n == 0) break;
    offset += n;
    std::string_view chunk(buffer, static_cast<std::size_t>(n));
    while (!chunk.empty()) {
      const std::size_t end = chunk.find('\n');
      const std::string_view piece = chunk.substr(0, end);
      if (!line_cut) {
        line.append(piece.substr(0, kMaxMboxLineBytes - std::min(line.size(), kMaxMboxLineBytes)));
        line_cut = line.size() >= kMaxMboxLineBytes;
      }
      if (end == std::string_view::npos) break;
      if (!end_line()) return number;
      chunk.remove_prefix(end + 1);
    }
  }
  if (!line.empty() && !end_line()) return number;
  return count.total() > kMaxMimeStructure ? number : 0;
}

}  // namespace vantry::formats
