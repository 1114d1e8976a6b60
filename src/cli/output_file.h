// output_file.h: a file that a command writes whole, such as the message of
// `vantry reply --output`.
//
// The bytes go to a new file beside it, which is flushed to the disk and
// then renamed over the file: a full disk or a failure at any moment leaves
// a file of that name as it was, never half written. The file gets the
// permissions a new file gets (0666 less the umask).
//
//   WriteWholeFile("reply.eml", bytes);   // CommandError when it cannot
#pragma once

#include <string>
#include <string_view>

namespace vantry::cli {

// CommandError `cannot write "FILE": REASON` in the system's words.
void WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace vantry::cli
