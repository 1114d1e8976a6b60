#include "quote/pattern_match_result.h"

namespace vantry::quote {

std::u16string_view MatchResult::GroupText(std::u16string_view subject, std::size_t k) const {
  if (!GroupTookPart(k)) return {};
  const auto [start, end] = group(k);
  if (start > end || end > subject.size()) return {};
  return subject.substr(start, end - start);
}

}  // namespace vantry::quote
