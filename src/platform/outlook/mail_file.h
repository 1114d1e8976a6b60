// mail_file.h: mail read from files as the Outlook host shows it: one
// message (.eml, .msg) or a mail folder (an mbox file, a Maildir folder),
// each message as a MailMessage.
//
// The kind is told by the content, not the name: a folder is a Maildir (it
// has "cur" or "new" in it), a file that starts with the compound file
// signature is an Outlook message, one that starts with "From " is an mbox,
// any other file is an Internet message (RFC 5322 with MIME). An empty file
// whose name ends in "mbox" is an empty mbox.
//
// Files come from outside: every size is bounded (an Internet message's
// count of header lines and parts too, formats/mime_structure.h), damage is
// found and reported, never a crash or a hang. A file that cannot be read,
// is damaged or truncated raises MailFileError naming the file and the cause:
//   mail.msg: damaged compound file: Inconsistent block allocation table
//   box.mbox: message 3: not an Internet message
//
// The readers behind .eml, mbox and .msg files live in the formats library,
// loaded when the first such file is read; a failure to load it is a
// MailFileError too.
//
//   for (const MailMessage& message : LoadMailFile("inbox.mbox")) ...
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/outlook/mail_message.h"

namespace vantry::outlook {

class MailFileError : public std::runtime_error {
 public:
  // what() is "FILE: CAUSE".
  MailFileError(const std::string& file, const std::string& cause)
      : std::runtime_error(file + ": " + cause) {}
};

enum class MailFileKind { Eml, Msg, Mbox, Maildir };

// The kind of the file or folder at `path`; MailFileError when it cannot be
// read at all (with the system's reason) or is a folder that is no Maildir.
MailFileKind DetectMailFile(const std::string& path);

// A message of a folder that cannot be read: its number in the folder (from
// 1, counting every message) and the error naming the file and the message
// ("box.mbox: message 3: a message larger than 64 MiB").
using DamagedMessage = std::function<void(std::size_t number, const MailFileError& error)>;

// Every message of the file or folder at `path` (one for .eml and .msg),
// each handed to `each` as soon as it is read, in the folder's order. A
// folder's message that cannot be read goes to `damaged`, and the next one
// is read; without `damaged` it raises its MailFileError (after the
// messages before it).
void ForEachMailMessage(const std::string& path, const std::function<void(MailMessage&&)>& each,
                        const DamagedMessage& damaged = nullptr);

// The same, gathered.
std::vector<MailMessage> LoadMailFile(const std::string& path);

}  // namespace vantry::outlook
