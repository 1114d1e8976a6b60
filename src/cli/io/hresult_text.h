// hresult_text.h: an HRESULT as the commands' error lines give it: its code
// in hexadecimal and, for the codes the host and the registry return, what
// it means: "0x80070005 (access denied)".
#pragma once

#include <string>

#include "platform/com/hresult.h"

namespace vantry::cli {

std::string HResultText(HRESULT hr);

}  // namespace vantry::cli
