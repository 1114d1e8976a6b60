// EnumFontFamiliesExA over fontconfig's families.
#include "platform/gdi/font_enumeration.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/lazy_library.h"
#include "platform/gdi/fonts_library.h"
#include "platform/gdi/text_model.h"
#include "platform/text/string_convert.h"

namespace {

using vantry::gdi::FontFamily;
using vantry::gdi::kCharsetSampleCount;
using vantry::gdi::kCharsetSamples;

// The metrics enumeration reports: the font model's for a 16-pixel cell.
constexpr LONG kEnumeratedCellHeight = 16;

struct Listed {
  std::string name;  // ANSI
  FontFamily family;
};

void Collect(const FontFamily& family, void* context) {
  bool lossy = false;
  const std::optional<std::u16string> wide = vantry::text::Utf8ToUtf16(family.name);
  if (!wide) return;
  std::string name = vantry::text::Utf16ToAnsi(*wide, &lossy);
  if (lossy || name.empty() || name.size() >= LF_FACESIZE) return;
  static_cast<std::vector<Listed>*>(context)->push_back(Listed{std::move(name), family});
}

std::vector<Listed> InstalledFamilies() {
  std::vector<Listed> families;
  try {
    vantry::gdi::FontsLibrary().ListFamilies(Collect, &families);
  } catch (const vantry::base::LazyLibraryError&) {
    // Without fontconfig no font is installed.
  }
  return families;
}

bool SameName(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

void Describe(const Listed& listed, int charset_index, DWORD type, ENUMLOGFONTEXA* log,
              NEWTEXTMETRICEXA* metrics) {
  *log = ENUMLOGFONTEXA{};
  LOGFONTA& font = log->elfLogFont;
  font.lfHeight = kEnumeratedCellHeight;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = kCharsetSamples[charset_index].charset;
  font.lfOutPrecision = type == TRUETYPE_FONTTYPE ? OUT_TT_PRECIS : OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = type == TRUETYPE_FONTTYPE ? PROOF_QUALITY : DEFAULT_QUALITY;
  font.lfPitchAndFamily = listed.family.fixed_pitch ? (FIXED_PITCH | FF_MODERN)
                                                    : (VARIABLE_PITCH | FF_SWISS);
  std::strncpy(font.lfFaceName, listed.name.c_str(), LF_FACESIZE - 1);
  std::strncpy(reinterpret_cast<char*>(log->elfFullName), listed.name.c_str(),
               LF_FULLFACESIZE - 1);
  std::strncpy(reinterpret_cast<char*>(log->elfStyle), "Regular", LF_FACESIZE - 1);
  std::strncpy(reinterpret_cast<char*>(log->elfScript), kCharsetSamples[charset_index].script,
               LF_FACESIZE - 1);

  *metrics = NEWTEXTMETRICEXA{};
  const TEXTMETRICA model = vantry::gdi::detail::MetricsOf(font);
  static_assert(sizeof(TEXTMETRICA) <= sizeof(NEWTEXTMETRICA));
  std::memcpy(&metrics->ntmTm, &model, sizeof(TEXTMETRICA));
  if (type != TRUETYPE_FONTTYPE) metrics->ntmTm.tmPitchAndFamily &= ~(TMPF_TRUETYPE | TMPF_VECTOR);
  metrics->ntmTm.ntmFlags = NTM_REGULAR;
  metrics->ntmTm.ntmSizeEM = 2048;
  metrics->ntmTm.ntmCellHeight = static_cast<UINT>(model.tmHeight);
  metrics->ntmTm.ntmAvgWidth = static_cast<UINT>(model.tmAveCharWidth);
}

}  // namespace

int EnumFontFamiliesExA(HDC, LPLOGFONTA filter, FONTENUMPROCA proc, LPARAM lParam, DWORD) {
  if (filter == nullptr || proc == nullptr) return 0;
  const std::string wanted_name(filter->lfFaceName, strnlen(filter->lfFaceName, LF_FACESIZE));
  int answer = 1;
  for (const Listed& listed : InstalledFamilies()) {
    if (!wanted_name.empty() && !SameName(listed.name, wanted_name.c_str())) continue;
    for (DWORD type : {TRUETYPE_FONTTYPE, RASTER_FONTTYPE}) {
      if ((type == TRUETYPE_FONTTYPE && !listed.family.outline) ||
          (type == RASTER_FONTTYPE && !listed.family.bitmap)) {
        continue;
      }
      for (int c = 0; c < kCharsetSampleCount; ++c) {
        if ((listed.family.charsets & (1u << c)) == 0) continue;
        if (filter->lfCharSet != DEFAULT_CHARSET && filter->lfCharSet != kCharsetSamples[c].charset) {
          continue;
        }
        ENUMLOGFONTEXA log;
        NEWTEXTMETRICEXA metrics;
        Describe(listed, c, type, &log, &metrics);
        answer = proc(&log.elfLogFont, reinterpret_cast<const TEXTMETRICA*>(&metrics), type,
                      lParam);
        if (answer == 0) return 0;
      }
    }
  }
  return answer;
}
