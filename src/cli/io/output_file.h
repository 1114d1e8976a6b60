// output_file.h: a file that a command writes whole, such as the message of
// `vantry reply --output`.
//
// What the name stands for decides how it is written:
// - a regular file, or no file yet: the bytes go to a new file beside it,
//   which is flushed to the disk and then renamed over the name, so a full
//   disk or a failure at any moment leaves a file of that name as it was,
//   never half written; the file gets the permissions a new file gets (0666
//   less the umask);
// - a symbolic link: the file it points to, by the same rules (the link
//   stays);
// - anything else (a FIFO, a terminal, a device such as /dev/null or
//   /dev/full): opened and written as it is, never replaced by a file.
//
//   WriteWholeFile("reply.eml", bytes);   // CommandError when it cannot
#pragma once

#include <string>
#include <string_view>

namespace vantry::cli {

// CommandError `cannot write "FILE": REASON` in the system's words.
void WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace vantry::cli
