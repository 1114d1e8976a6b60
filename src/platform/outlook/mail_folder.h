// mail_folder.h: the two mail folder forms read from disk, each message in
// turn as a MailMessage.
//
// - An mbox file: messages one after another, each starting with a line
//   "From " (GMime reads it, a message at a time, so the file is never held
//   whole).
// - A Maildir folder: one message file (.eml form) for each message in its
//   "new" and "cur" folders; files whose names start with "." are skipped.
//   Names start with the delivery time, so the messages are taken in the
//   order of their names.
#pragma once

#include <functional>
#include <string>

#include "platform/outlook/mail_file.h"
#include "platform/outlook/mail_message.h"

namespace vantry::outlook {

// A message that cannot be read ("box.mbox: message 3: ...") goes to
// `damaged`, or without it raises MailFileError once the messages before it
// have been handed out.
void ForEachMboxMessage(const std::string& path, const std::function<void(MailMessage&&)>& each,
                        const DamagedMessage& damaged);

// MailFileError naming the folder when it cannot be listed; a message file
// that cannot be read goes to `damaged` (or raises MailFileError naming it).
void ForEachMaildirMessage(const std::string& path, const std::function<void(MailMessage&&)>& each,
                           const DamagedMessage& damaged);

}  // namespace vantry::outlook
