#include "platform/outlook/mail_file.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/outlook/eml_file.h"
#include "platform/outlook/mail_folder.h"
#include "platform/outlook/msg_file.h"

namespace vantry::outlook {
namespace {

constexpr std::array<unsigned char, 8> kCompoundFileSignature = {0xD0, 0xCF, 0x11, 0xE0,
                                                                 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::string_view kMboxStart = "From ";
constexpr std::string_view kMboxName = "mbox";

bool IsFolder(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) throw MailFileError(path, std::strerror(errno));
  return S_ISDIR(info.st_mode);
}

}  // namespace

MailFileKind DetectMailFile(const std::string& path) {
  if (IsFolder(path)) {
    struct stat info {};
    for (const char* sub : {"/cur", "/new"}) {
      if (stat((path + sub).c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        return MailFileKind::Maildir;
      }
    }
    throw MailFileError(path, "a folder that is no Maildir (it has no cur or new folder)");
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                       std::fclose);
  if (!file) throw MailFileError(path, std::strerror(errno));
  std::array<unsigned char, kCompoundFileSignature.size()> head{};
  const std::size_t n = std::fread(head.data(), 1, head.size(), file.get());
  if (std::ferror(file.get()) != 0) throw MailFileError(path, std::strerror(errno));
  if (n == head.size() && head == kCompoundFileSignature) return MailFileKind::Msg;
  if (std::string_view(reinterpret_cast<const char*>(head.data()), n).starts_with(kMboxStart)) {
    return MailFileKind::Mbox;
  }
  // An empty file has no content to tell by: named as a mailbox, it is an
  // empty one.
  if (n == 0 && path.ends_with(kMboxName)) return MailFileKind::Mbox;
  return MailFileKind::Eml;
}

void ForEachMailMessage(const std::string& path, const std::function<void(MailMessage&&)>& each,
                        const DamagedMessage& damaged) {
  switch (DetectMailFile(path)) {
    case MailFileKind::Eml: each(LoadEmlFile(path)); return;
    case MailFileKind::Msg: each(LoadMsgFile(path)); return;
    case MailFileKind::Mbox: ForEachMboxMessage(path, each, damaged); return;
    case MailFileKind::Maildir: ForEachMaildirMessage(path, each, damaged); return;
  }
}

std::vector<MailMessage> LoadMailFile(const std::string& path) {
  std::vector<MailMessage> messages;
  ForEachMailMessage(path, [&](MailMessage&& message) { messages.push_back(std::move(message)); });
  return messages;
}

}  // namespace vantry::outlook
