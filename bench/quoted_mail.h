// quoted_mail.h: generated quoted mail bodies for the benchmarks.
#pragma once

#include <cstddef>
#include <string>

namespace vantry::bench {

// A body of about `size` characters (ASCII, CR LF line ends): lines of 0 to
// 200 characters, most of them behind nested quote prefixes with and without
// initials ("> ", "> > ", "JD> ", ">> AB> ", ...). The same size always gives
// the same text.
std::u16string GenerateQuotedMail(std::size_t size);

// A body of about `size` characters of quoted prose as mail programs leave
// it: paragraphs of 2 to 8 lines wrapped at 72 columns behind "", "> ",
// ">> " or "> > > ", a blank line after each. The same size always gives
// the same text.
std::u16string GenerateQuotedProse(std::size_t size);

}  // namespace vantry::bench
