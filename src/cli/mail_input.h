// mail_input.h: mail files named on the command line, loaded as the Outlook
// host loads them (platform/outlook/mail_file.h), with errors that name the
// file as the user named it.
//
//   MailInput input(file, io.in);               // "-", a pipe or a file
//   outlook::MailMessage m = LoadOneMessage(input.shown(), input.path(), 3);
//
// A FILE of "-" is standard input: the loaders read files by name, so it is
// copied into an unnamed temporary file first, read whole, as is a pipe
// named as a FILE.
#pragma once

#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "platform/outlook/mail_message.h"

namespace vantry::cli {

inline constexpr char kStandardInputName[] = "standard input";

// Standard input, or another input that can be read only once (a pipe
// named as a FILE, see ReadsOnlyOnce), copied into an unnamed temporary
// file, so that the loaders (libgsf and GMime read files by name, and a
// file's kind is told from its first bytes before it is loaded) read it as
// any file.
class StandardInputFile {
 public:
  // Raises CommandError when the copy cannot be made; `source` names the
  // input in it.
  explicit StandardInputFile(std::istream& in, const std::string& source = kStandardInputName);

  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
  std::string path_;
};

// A FILE operand of a command that loads one message: "-" (standard input
// `in`) and a pipe named as a FILE (a FIFO, /dev/stdin, <(...)) are copied
// once into a temporary file; any other file is loaded where it is.
class MailInput {
 public:
  // Raises CommandError when a pipe cannot be opened or copied.
  MailInput(const std::string& file, std::istream& in);

  // What the loaders read, and how errors name it.
  [[nodiscard]] const std::string& path() const { return path_; }
  [[nodiscard]] const std::string& shown() const { return shown_; }

 private:
  std::optional<StandardInputFile> copy_;
  std::string path_;
  std::string shown_;
};

// A loader's error about `path` ("PATH: cause"), said of `shown` instead.
std::string NameTheFile(const std::string& error, const std::string& path,
                        const std::string& shown);

// Message `index` (from 1) of the mail file or folder at `path` (one message
// for .eml and .msg, so index 1). CommandError naming `shown` when it cannot
// be read, is damaged, or has no such message. Another message of a folder
// that cannot be read keeps its number and is said on `err`, once, after
// `who` ("vantry show: box.mbox: message 3: ... (skipped)").
outlook::MailMessage LoadOneMessage(const std::string& shown, const std::string& path,
                                    std::int32_t index, std::ostream& err, const std::string& who);

// A folder's message that cannot be read, said on `err` naming `shown`.
void SayDamaged(std::ostream& err, const std::string& who, const std::string& error,
                const std::string& path, const std::string& shown);

}  // namespace vantry::cli
