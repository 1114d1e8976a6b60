#include "cli/mail_input.h"

#include <istream>
#include <optional>
#include <ostream>

#include "cli/command.h"
#include "cli/input_file.h"
#include "platform/outlook/mail_file.h"

namespace vantry::cli {

StandardInputFile::StandardInputFile(std::istream& in, const std::string& source)
    : file_(std::tmpfile(), std::fclose) {
  if (!file_) throw CommandError("cannot make a temporary file for " + source);
  char chunk[65536];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    const auto n = static_cast<std::size_t>(in.gcount());
    if (std::fwrite(chunk, 1, n, file_.get()) != n) {
      throw CommandError("cannot keep " + source + " in a temporary file");
    }
  }
  if (std::fflush(file_.get()) != 0) {
    throw CommandError("cannot keep " + source + " in a temporary file");
  }
  path_ = "/proc/self/fd/" + std::to_string(fileno(file_.get()));
}

MailInput::MailInput(const std::string& file, std::istream& in) : shown_(file) {
  if (file == "-") {
    copy_.emplace(in);
    shown_ = kStandardInputName;
  } else if (ReadsOnlyOnce(file)) {
    InputFile pipe(file);
    copy_.emplace(pipe.stream(), pipe.name());
  }
  path_ = copy_ ? copy_->path() : file;
}

std::string NameTheFile(const std::string& error, const std::string& path,
                        const std::string& shown) {
  return error.rfind(path, 0) == 0 ? shown + error.substr(path.size()) : error;
}

void SayDamaged(std::ostream& err, const std::string& who, const std::string& error,
                const std::string& path, const std::string& shown) {
  err << who << ": " << NameTheFile(error, path, shown) << " (skipped)\n";
}

outlook::MailMessage LoadOneMessage(const std::string& shown, const std::string& path,
                                    std::int32_t index, std::ostream& err, const std::string& who) {
  try {
    std::int32_t number = 0;
    std::optional<outlook::MailMessage> found;
    std::optional<outlook::MailFileError> asked_for;
    // The loaders go through the whole folder, as Outlook opens it whole: a
    // damaged message is left out of it and keeps its number.
    outlook::ForEachMailMessage(
        path,
        [&](outlook::MailMessage&& message) {
          if (++number == index) found = std::move(message);
        },
        [&](std::size_t, const outlook::MailFileError& error) {
          if (++number == index) {
            asked_for = error;
          } else {
            SayDamaged(err, who, error.what(), path, shown);
          }
        });
    if (asked_for) throw *asked_for;
    if (found) return std::move(*found);
    if (number == 0) throw outlook::MailFileError(path, "there is no message in it");
    throw outlook::MailFileError(path, "there is no message " + std::to_string(index) +
                                           " (it has " + std::to_string(number) + ")");
  } catch (const outlook::MailFileError& e) {
    throw CommandError(NameTheFile(e.what(), path, shown));
  }
}

}  // namespace vantry::cli
