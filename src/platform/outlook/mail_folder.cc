#include "platform/outlook/mail_folder.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/base/lazy_library.h"
#include "platform/formats/formats_library.h"
#include "platform/outlook/eml_file.h"
#include "platform/outlook/mail_file.h"

namespace vantry::outlook {
namespace {

constexpr const char* kMaildirFolders[] = {"new", "cur"};

}  // namespace

void ForEachMboxMessage(const std::string& path, const std::function<void(MailMessage&&)>& each,
                        const DamagedMessage& damaged) {
  try {
    std::string error;
    formats::MboxDamage report;
    if (damaged) {
      report = [&](std::size_t number, const std::string& cause) {
        damaged(number, MailFileError(path, "message " + std::to_string(number) + ": " + cause));
      };
    }
    const bool read = formats::Mime().ReadMbox(
        path,
        [&](formats::MimeMessage& mime) {
          each(MailMessageFromMime(mime));
          return true;
        },
        report, error);
    if (!read) throw MailFileError(path, error);
  } catch (const base::LazyLibraryError& e) {
    throw MailFileError(path, e.what());
  }
}

void ForEachMaildirMessage(const std::string& path, const std::function<void(MailMessage&&)>& each,
                           const DamagedMessage& damaged) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  for (const char* folder : kMaildirFolders) {
    const fs::path dir = fs::path(path) / folder;
    std::error_code error;
    if (!fs::is_directory(dir, error)) continue;
    fs::directory_iterator it(dir, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
      const std::string name = it->path().filename().string();
      std::error_code type_error;
      if (name.empty() || name.front() == '.' || !it->is_regular_file(type_error)) continue;
      files.push_back(it->path());
    }
    if (error) throw MailFileError(dir.string(), error.message());
  }
  std::sort(files.begin(), files.end(),
            [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
  std::size_t number = 0;
  for (const fs::path& file : files) {
    ++number;
    std::optional<MailMessage> message;
    try {
      message = LoadEmlFile(file.string());
    } catch (const MailFileError& e) {
      if (!damaged) throw;
      damaged(number, e);
      continue;
    }
    each(std::move(*message));
  }
}

}  // namespace vantry::outlook
