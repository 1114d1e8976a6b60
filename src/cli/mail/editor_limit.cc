#include "cli/mail/editor_limit.h"

#include "cli/command.h"
#include "platform/richedit/text_story.h"

namespace vantry::cli {

void CheckBodyFitsEditor(const std::u16string& body, const std::string& what) {
  // The story's final paragraph mark takes one of its characters.
  constexpr std::size_t kMostCharacters = richedit::kMaxStoryLength - 1;
  if (body.size() <= kMostCharacters) return;
  throw CommandError(what + ": the body has " + std::to_string(body.size()) +
                     " characters, more than the " + std::to_string(kMostCharacters) +
                     " (2^25 less its final paragraph mark) that Outlook's message editor holds");
}

}  // namespace vantry::cli
