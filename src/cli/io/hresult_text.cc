#include "cli/io/hresult_text.h"

#include "platform/com/hresult_meaning.h"

namespace vantry::cli {

std::string HResultText(HRESULT hr) { return HResultWithMeaning(hr); }

}  // namespace vantry::cli
