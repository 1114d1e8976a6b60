#include "platform/registry/hive_text.h"

#include <array>
#include <charconv>
#include <vector>

#include "platform/registry/winreg.h"

namespace vantry::registry {

const std::string_view kHiveTextHeader =
    "# Vantry registry hive, text form 1.\n"
    "# [HKEY_CURRENT_USER\\Key\\Subkey] starts a key; \"Name\"=TYPE:DATA sets its values:\n"
    "#   sz:\"text\"  expand_sz:\"text\"  (the text, then a NUL)  dword:0000004c\n"
    "#   hex:00,ff (REG_BINARY)  hex(N):00,ff (type N, exactly these bytes)\n"
    "# In quotes: \\\\ \\\" \\xHH; in key names: %HH. Only printable ASCII otherwise.\n";

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

bool IsPrintable(unsigned char c) { return c >= 0x20 && c <= 0x7E; }

void AppendHexByte(std::string& out, unsigned char byte) {
  out += kHexDigits[byte >> 4];
  out += kHexDigits[byte & 0xF];
}

void AppendKeyName(std::string& out, std::string_view name) {
  for (char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if (!IsPrintable(c) || c == '%' || c == '[' || c == ']' || c == '\\') {
      out += '%';
      AppendHexByte(out, c);
    } else {
      out += ch;
    }
  }
}

void AppendQuoted(std::string& out, std::string_view bytes) {
  out += '"';
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\\' || c == '"') {
      out += '\\';
      out += ch;
    } else if (IsPrintable(c)) {
      out += ch;
    } else {
      out += "\\x";
      AppendHexByte(out, c);
    }
  }
  out += '"';
}

void AppendValue(std::string& out, std::string_view name, const RegistryValue& value) {
  AppendQuoted(out, name);
  out += '=';
  const std::string& data = value.data;
  const bool string_type = value.type == REG_SZ || value.type == REG_EXPAND_SZ;
  if (string_type && !data.empty() && data.back() == '\0') {
    out += value.type == REG_SZ ? "sz:" : "expand_sz:";
    AppendQuoted(out, std::string_view(data).substr(0, data.size() - 1));
  } else if (value.type == REG_DWORD && data.size() == 4) {
    out += "dword:";
    for (int i = 3; i >= 0; --i) AppendHexByte(out, static_cast<unsigned char>(data[i]));
  } else {
    out += value.type == REG_BINARY ? "hex:" : "hex(" + std::to_string(value.type) + "):";
    for (std::size_t i = 0; i < data.size(); ++i) {
      if (i > 0) out += ',';
      AppendHexByte(out, static_cast<unsigned char>(data[i]));
    }
  }
  out += '\n';
}

void AppendKey(std::string& out, std::string& path, const RegistryKey& key, bool is_root) {
  if (!is_root || !key.values.empty()) {
    out += '[';
    out += path;
    out += "]\n";
    for (const auto& [name, value] : key.values) AppendValue(out, name, value);
  }
  for (const auto& [name, subkey] : key.subkeys) {
    const std::size_t length = path.size();
    path += '\\';
    AppendKeyName(path, name);
    AppendKey(out, path, *subkey, false);
    path.resize(length);
  }
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads one line's pieces; every method reports a fault by returning false
// with `error_` set.
class LineReader {
 public:
  explicit LineReader(std::string_view line) : line_(line) {}

  const std::string& error() const { return error_; }
  bool AtEnd() const { return pos_ >= line_.size(); }

  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  void SkipBlanks() {
    while (pos_ < line_.size() && (line_[pos_] == ' ' || line_[pos_] == '\t')) ++pos_;
  }

  bool Consume(std::string_view token) {
    if (line_.substr(pos_, token.size()) != token) return false;
    pos_ += token.size();
    return true;
  }

  bool HexByte(unsigned char& byte) {
    if (pos_ + 2 > line_.size()) return Fail("a byte needs two hexadecimal digits");
    const int high = HexDigitValue(line_[pos_]);
    const int low = HexDigitValue(line_[pos_ + 1]);
    if (high < 0 || low < 0) return Fail("a byte needs two hexadecimal digits");
    byte = static_cast<unsigned char>(high << 4 | low);
    pos_ += 2;
    return true;
  }

  bool Quoted(std::string& out, std::size_t limit) {
    if (!Consume("\"")) return Fail("a quotation mark is missing");
    for (;;) {
      if (AtEnd()) return Fail("a quoted text has no closing quotation mark");
      const auto c = static_cast<unsigned char>(line_[pos_++]);
      if (c == '"') return true;
      unsigned char byte = c;
      if (c == '\\') {
        if (AtEnd()) return Fail("a backslash ends the line");
        const char e = line_[pos_++];
        if (e == 'x') {
          if (!HexByte(byte)) return false;
        } else if (e == '\\' || e == '"') {
          byte = static_cast<unsigned char>(e);
        } else {
          return Fail("unknown escape \\" + std::string(1, e) + " (use \\\\, \\\" or \\xHH)");
        }
      } else if (!IsPrintable(c)) {
        return Fail("a byte outside printable ASCII must be written \\xHH");
      }
      if (out.size() >= limit) return Fail("a quoted text is too long");
      out += static_cast<char>(byte);
    }
  }

  bool HexList(std::string& out) {
    if (AtEnd()) return true;
    for (;;) {
      unsigned char byte = 0;
      if (!HexByte(byte)) return false;
      if (out.size() >= kMaxValueBytes) return Fail("the value is too large");
      out += static_cast<char>(byte);
      if (AtEnd()) return true;
      if (!Consume(",")) return Fail("hexadecimal bytes are separated by commas");
    }
  }

  bool Number(DWORD& value, int base, std::size_t max_digits) {
    const char* first = line_.data() + pos_;
    const char* last = line_.data() + line_.size();
    auto [end, ec] = std::from_chars(first, last, value, base);
    const auto digits = static_cast<std::size_t>(end - first);
    if (ec != std::errc() || digits == 0 || digits > max_digits) {
      return Fail("a number is missing or out of range");
    }
    pos_ += digits;
    return true;
  }

  // The key path of a "[...]" line, without the brackets.
  bool KeyPath(HiveRoot& root, std::vector<std::string>& names) {
    std::string current;
    bool have_root = false;
    auto finish = [&]() {
      if (!have_root) {
        if (NamesEqual(current, kCurrentUserName) || NamesEqual(current, "HKCU")) {
          root = HiveRoot::CurrentUser;
        } else if (NamesEqual(current, kClassesRootName) || NamesEqual(current, "HKCR")) {
          root = HiveRoot::ClassesRoot;
        } else {
          return Fail("the key path must start with HKEY_CURRENT_USER or HKEY_CLASSES_ROOT");
        }
        have_root = true;
      } else {
        if (current.empty()) return Fail("a key path has an empty name");
        if (names.size() >= kMaxKeyDepth) return Fail("the key path is too deep");
        names.push_back(std::move(current));
      }
      current.clear();
      return true;
    };
    for (;;) {
      if (AtEnd()) return Fail("a key line has no closing bracket");
      const auto c = static_cast<unsigned char>(line_[pos_++]);
      if (c == ']') return finish();
      if (c == '\\') {
        if (!finish()) return false;
        continue;
      }
      unsigned char byte = c;
      if (c == '%') {
        if (!HexByte(byte)) return false;
        if (byte == '\\' || byte == 0) return Fail("a key name cannot hold a backslash or NUL");
      } else if (!IsPrintable(c) || c == '[') {
        return Fail("a byte outside printable ASCII in a key name must be written %HH");
      }
      if (current.size() >= kMaxKeyNameBytes) return Fail("a key name is too long");
      current += static_cast<char>(byte);
    }
  }

  bool ValueData(RegistryValue& value) {
    DWORD number = 0;
    const bool sz = Consume("sz:");
    if (sz || Consume("expand_sz:")) {
      value.type = sz ? REG_SZ : REG_EXPAND_SZ;
      if (!Quoted(value.data, kMaxValueBytes - 1)) return false;
      value.data += '\0';
    } else if (Consume("dword:")) {
      value.type = REG_DWORD;
      if (!Number(number, 16, 8)) return false;
      for (int i = 0; i < 4; ++i) value.data += static_cast<char>((number >> (8 * i)) & 0xFF);
    } else if (Consume("hex:")) {
      value.type = REG_BINARY;
      if (!HexList(value.data)) return false;
    } else if (Consume("hex(")) {
      if (!Number(number, 10, 10)) return false;
      if (!Consume("):")) return Fail("hex(N) is followed by a colon");
      value.type = number;
      if (!HexList(value.data)) return false;
    } else {
      return Fail("unknown value type (sz, expand_sz, dword, hex or hex(N))");
    }
    return true;
  }

  // `remove`: the data is "-", which deletes the value.
  bool ValueLine(std::string& name, RegistryValue& value, bool& remove) {
    if (!Quoted(name, kMaxValueNameBytes)) return false;
    SkipBlanks();
    if (!Consume("=")) return Fail("'=' must follow the value name");
    SkipBlanks();
    remove = Consume("-");
    if (!remove && !ValueData(value)) return false;
    SkipBlanks();
    if (!AtEnd()) return Fail("unexpected text after the value");
    return true;
  }

 private:
  std::string_view line_;
  std::size_t pos_ = 0;
  std::string error_;
};

}  // namespace

std::string FormatHive(const Hive& hive) {
  std::string out(kHiveTextHeader);
  std::string path(kClassesRootName);
  AppendKey(out, path, hive.classes_root, true);
  path = kCurrentUserName;
  AppendKey(out, path, hive.current_user, true);
  return out;
}

namespace {

// Reads the lines of `text` into `hive`. Strict: stops at the first faulty
// line and returns false. Lenient: reports every faulty line to `faults`
// and goes on; the values under a key line that does not read have no key
// to go to and are skipped with it.
bool ParseHiveLines(std::string_view text, Hive& hive, bool lenient,
                    std::vector<HiveTextError>& faults) {
  if (text.size() > kMaxHiveFileBytes) {
    faults.push_back({0, "the text is larger than " + std::to_string(kMaxHiveFileBytes) + " bytes"});
    return false;
  }
  RegistryKey* key = nullptr;
  bool key_unread = false;   // the last key line did not read
  bool key_deleted = false;  // the last key line deleted its key
  std::size_t line_number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    ++line_number;
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;

    LineReader reader(line);
    bool ok = false;
    if (reader.Consume("[")) {
      // "[-KEY]" deletes the key with everything below it, as in .reg
      // files; value lines may not follow it.
      const bool deletion = reader.Consume("-");
      HiveRoot root = HiveRoot::CurrentUser;
      std::vector<std::string> names;
      ok = reader.KeyPath(root, names) && (reader.AtEnd() || reader.Fail("text after ']'")) &&
           (!deletion || !names.empty() || reader.Fail("a root key cannot be deleted"));
      key = nullptr;
      if (ok && deletion) {
        hive.Root(root).DeletePath(names);
        key_deleted = true;
      } else if (ok) {
        key = &hive.Root(root).CreatePath(names);
        key_deleted = false;
      }
      key_unread = !ok;
    } else if (line.front() == '"') {
      if (key_unread) continue;
      std::string name;
      RegistryValue value;
      bool remove = false;
      ok = reader.ValueLine(name, value, remove) &&
           (!key_deleted || reader.Fail("a value under a key line that deletes the key")) &&
           (key != nullptr || reader.Fail("a value before any key line"));
      if (ok && remove) {
        key->values.erase(name);
      } else if (ok) {
        key->values.insert_or_assign(std::move(name), std::move(value));
      }
    } else {
      reader.Fail("a line must be a [key], a \"value\"=data or a # comment");
    }
    if (!ok) {
      std::string message = reader.error();
      if (key_unread && lenient) message += "; the values under it are skipped";
      faults.push_back({line_number, std::move(message)});
      if (!lenient) return false;
    }
  }
  return faults.empty();
}

}  // namespace

bool ParseHive(std::string_view text, Hive& hive, HiveTextError& error) {
  std::vector<HiveTextError> faults;
  if (ParseHiveLines(text, hive, false, faults)) return true;
  error = std::move(faults.front());
  return false;
}

std::vector<HiveTextError> ParseHiveLenient(std::string_view text, Hive& hive) {
  std::vector<HiveTextError> faults;
  ParseHiveLines(text, hive, true, faults);
  return faults;
}

}  // namespace vantry::registry
