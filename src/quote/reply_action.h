// reply_action.h: the response action of a compose command.
#pragma once

#include <cstdint>

namespace vantry::quote {

enum class ReplyAction : std::int32_t { Reply = 1, ReplyAll = 2, Forward = 3 };

}  // namespace vantry::quote
