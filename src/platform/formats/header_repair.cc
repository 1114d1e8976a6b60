#include "platform/formats/header_repair.h"

#include <iterator>

namespace vantry::formats {
namespace {

constexpr std::string_view kMboxFromLine = "From ";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The line at `at` without its line end, and where the next one starts.
std::string_view LineAt(std::string_view text, std::size_t at, std::size_t* next) {
  const std::size_t end = text.find('\n', at);
  *next = end == std::string_view::npos ? text.size() : end + 1;
  std::string_view line = text.substr(at, (end == std::string_view::npos ? text.size() : end) - at);
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

bool AllBlanks(std::string_view line) {
  for (char c : line) {
    if (!IsBlank(c)) return false;
  }
  return true;
}

// "Name:" with a name of printable ASCII other than the colon, blanks
// allowed between the name and the colon.
bool IsField(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && line[i] > ' ' && line[i] < 0x7F && line[i] != ':') ++i;
  if (i == 0) return false;
  while (i < line.size() && IsBlank(line[i])) ++i;
  return i < line.size() && line[i] == ':';
}

// The fields that shape the body, which count once.
constexpr std::string_view kBodyFields[] = {"content-type", "content-transfer-encoding",
                                            "content-disposition"};

// Which of kBodyFields `line` is (an index), or -1.
int BodyFieldOf(std::string_view line) {
  const std::size_t colon = line.find(':');
  std::string_view name = line.substr(0, colon);
  while (!name.empty() && IsBlank(name.back())) name.remove_suffix(1);
  for (std::size_t i = 0; i < std::size(kBodyFields); ++i) {
    const std::string_view field = kBodyFields[i];
    if (name.size() != field.size()) continue;
    bool same = true;
    for (std::size_t k = 0; k < name.size() && same; ++k) {
      const char c = name[k] >= 'A' && name[k] <= 'Z' ? static_cast<char>(name[k] + 32) : name[k];
      same = c == field[k];
    }
    if (same) return static_cast<int>(i);
  }
  return -1;
}

bool IsBinary(std::string_view start) { return start.find('\0') != std::string_view::npos; }

}  // namespace

HeaderRepair RepairHeaderBlock(std::string_view message) {
  HeaderRepair repair;
  std::size_t at = 0;
  std::size_t next = 0;
  // Blank lines and a "From " line before the first field.
  while (at < message.size()) {
    const std::string_view line = LineAt(message, at, &next);
    if (line.empty() || !AllBlanks(line)) break;
    at = next;
  }
  if (at < message.size() && message.substr(at).starts_with(kMboxFromLine)) {
    LineAt(message, at, &next);
    at = next;
  }
  repair.start = at;
  if (message.find_first_not_of(" \t\r\n", at) == std::string_view::npos) {
    repair.message = false;
    return repair;
  }
  bool first = true;
  bool seen[std::size(kBodyFields)] = {};
  while (at < message.size()) {
    const std::string_view line = LineAt(message, at, &next);
    const bool continuation = !first && !line.empty() && IsBlank(line.front());
    if (line.empty() || (!continuation && !IsField(line))) {
      if (!line.empty()) repair.body_at = at;
      // Without a header, text is a body and anything else is no message.
      if (first) repair.message = !IsBinary(message.substr(at, kBinaryProbeBytes));
      return repair;
    }
    if (const int field = continuation ? -1 : BodyFieldOf(line); field >= 0) {
      if (seen[field]) repair.repeated.push_back(at);
      seen[field] = true;
    }
    first = false;
    at = next;
  }
  return repair;
}

std::string_view Repaired(std::string_view message, const HeaderRepair& repair,
                          std::string& storage) {
  if (repair.body_at == HeaderRepair::kNone && repair.repeated.empty()) {
    return message.substr(repair.start);
  }
  storage.clear();
  storage.reserve(message.size() - repair.start + 2 +
                  repair.repeated.size() * kRepeatedPrefix.size());
  std::size_t from = repair.start;
  for (const std::size_t field : repair.repeated) {
    storage.append(message.substr(from, field - from));
    storage.append(kRepeatedPrefix);
    from = field;
  }
  if (repair.body_at == HeaderRepair::kNone) {
    storage.append(message.substr(from));
    return storage;
  }
  // The empty line ends as the line before it does (a message without a
  // header: as its first line).
  const std::size_t before = repair.body_at > repair.start ? repair.body_at - 1 : repair.body_at;
  const std::size_t line_end = message.find('\n', before);
  const bool crlf =
      line_end != std::string_view::npos && line_end > 0 && message[line_end - 1] == '\r';
  storage.append(message.substr(from, repair.body_at - from));
  storage.append(crlf ? "\r\n" : "\n");
  storage.append(message.substr(repair.body_at));
  return storage;
}

}  // namespace vantry::formats
