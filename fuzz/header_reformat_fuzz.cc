// header_reformat_fuzz: ColourDocument with ReformatOutlookHeader on, over
// random documents made mostly of the pieces header blocks are made of (in
// several languages), checking what must hold for every input:
//   - the walk succeeds;
//   - every paragraph of the result is the attribution (the format holds a
//     mark no input has) or a paragraph of the document as it was, in the
//     document's order;
//   - every paragraph that went is part of a block: empty behind its prefix,
//     a header or separator line, a field line, a continuation line right
//     after one, or a line of a run that Outlook's wrap may have left (the
//     rules are restated below from the reformatter's header). The mail's
//     own text is never deleted.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_input.h"
#include "platform/com/com_base.h"
#include "platform/com/com_bstr.h"
#include "platform/com/com_ptr.h"
#include "platform/richedit/rich_edit_control.h"
#include "platform/richedit/tom.h"
#include "platform/window/window.h"
#include "platform/window/window_proc.h"
#include "quote/header_recogniser.h"
#include "quote/header_reformatter.h"
#include "quote/quote_prefix.h"
#include "settings/quote_settings.h"

namespace {

using vantry::fuzzing::Check;
using vantry::quote::HeaderRecogniser;
using vantry::quote::HeaderReformatter;

constexpr char16_t kMark = u'\u0001';  // the attribution's, and no input's

// Pieces chosen by one byte each: header and separator lines, field names
// of several languages, address forms, prefixes, blanks and paragraph marks.
constexpr std::u16string_view kPieces[] = {
    u"-----",  u"Original Message", u"Ursprüngliche Nachricht", u"Message d'origine",
    u"____________________", u"_",  u"From: ", u"Sent: ",   u"To:",   u"Von: ",
    u"Gesendet:", u"De : ",  u"De\u00A0: ", u"Enviado el: ", u"差出人: ", u"Subject:  ",
    u"[mailto:a@b]", u"<a@b>", u"\"", u"Ann ", u"x", u": ", u" ",   u"\t",
    u"> ",     u">",      u"JD> ",  u"\r",     u"\r",     u"\r> ",  u"\r ",   u"%From%",
    u"Cc: ",   u"> > ",   u"\r> > ", u" On Behalf Of ", u" Namens ", u"[SMTP:a@b]",
    u"list-",  u"<a@b<mailto:a@b>>", u"0123456789012345678901234567890123456789",
};

class Input : public vantry::fuzzing::FuzzInput {
 public:
  Input(const std::uint8_t* data, std::size_t size) : FuzzInput(data, size, u"x", 0xFF) {}

  std::u16string Document() {
    std::u16string text;
    while (!Empty()) {
      const std::uint8_t b = Byte();
      if (b < 0xF8) {
        text += kPieces[b % std::size(kPieces)];
      } else {
        const char16_t c = static_cast<char16_t>(Byte() << 8 | Byte());
        text += c == kMark ? u'x' : c;
      }
    }
    return text;
  }
};

std::vector<std::u16string> Paragraphs(std::u16string_view text) {
  std::vector<std::u16string> paragraphs;
  std::size_t start = 0;
  for (;;) {
    const std::size_t mark = text.find(u'\r', start);
    paragraphs.emplace_back(text.substr(start, mark == std::u16string_view::npos
                                                   ? std::u16string_view::npos
                                                   : mark - start));
    if (mark == std::u16string_view::npos) return paragraphs;
    start = mark + 1;
  }
}

std::u16string StoryText(ITextDocument* document) {
  ComPtr<ITextRange> all;
  Check(SUCCEEDED(document->Range(0, 0x7FFFFFFF, all.GetAddressOf())));
  ComBstr text;
  Check(SUCCEEDED(all->GetText(text.ReleaseAndGetAddressOf())));
  return std::u16string(text.View());
}

// For each paragraph (without its mark), whether some block could take it:
// behind its prefix it is empty, a header or separator line or a field
// line; or it carries on the value of the field line above it: the field
// line's prefix, a blank and text (a continuation line), or a run of lines
// of that prefix (or a shorter start of it) and text that is no field
// line, after a line long enough to have been wrapped, the run followed by
// a field line of that prefix, a blank line, a header line or the end. The
// rest is the mail's own text, which must survive whatever the blocks are.
class BlockOracle {
 public:
  BlockOracle(const std::vector<std::u16string>& paragraphs,
              const vantry::settings::QuoteSettings& settings)
      : paragraphs_(paragraphs), settings_(settings) {}

  std::vector<bool> MayGo() {
    std::vector<bool> may_go(paragraphs_.size(), false);
    std::optional<std::u16string> field_prefix;  // of the value the paragraph may carry on
    for (std::size_t i = 0; i < paragraphs_.size();) {
      const std::u16string& paragraph = paragraphs_[i];
      const std::u16string line = Line(i);
      const bool field = IsField(line);
      if (field_prefix && (Continues(paragraph, *field_prefix) ||
                           IsBlankTail(paragraph, *field_prefix))) {
        may_go[i++] = true;
        continue;
      }
      if (field_prefix && !field && i > 0) {
        if (const std::size_t run = WrappedRun(i, *field_prefix); run > 0) {
          for (std::size_t k = i; k < i + run; ++k) may_go[k] = true;
          i += run;
          continue;
        }
      }
      field_prefix.reset();
      if (field) field_prefix = paragraph.substr(0, End(paragraph));
      may_go[i++] = field || line == u"\r" ||
                    HeaderRecogniser::Get().IsHeaderLine(line) ||
                    HeaderRecogniser::IsSeparatorLine(line);
    }
    return may_go;
  }

 private:
  std::size_t End(const std::u16string& paragraph) const {
    return vantry::quote::FindQuotePrefix(paragraph, settings_).End;
  }
  std::u16string Line(std::size_t i) const {
    return paragraphs_[i].substr(End(paragraphs_[i])) + u"\r";
  }
  bool IsField(const std::u16string& line) {
    return HeaderRecogniser::Get().MatchFieldLine(line, match_).has_value();
  }
  static bool Continues(const std::u16string& paragraph, const std::u16string& prefix) {
    return paragraph.starts_with(prefix) && paragraph.size() > prefix.size() &&
           vantry::quote::IsBlank(paragraph[prefix.size()]) &&
           paragraph.find_first_not_of(u" \t", prefix.size()) != std::u16string::npos;
  }
  // The field line's prefix and blanks alone: the wrap's cut of a trailing
  // blank, which the block may go on behind.
  static bool IsBlankTail(const std::u16string& paragraph, const std::u16string& prefix) {
    return paragraph.starts_with(prefix) && paragraph.size() > prefix.size() &&
           paragraph.find_first_not_of(u" \t", prefix.size()) == std::u16string::npos;
  }
  // 0: not a run line; 1: of the field's own prefix; 2: a stray line.
  int RunLine(std::size_t i, const std::u16string& prefix) {
    const std::u16string& paragraph = paragraphs_[i];
    const std::size_t end = End(paragraph);
    const std::u16string line = Line(i);
    if (!prefix.starts_with(paragraph.substr(0, end)) || line == u"\r" || IsField(line) ||
        HeaderRecogniser::Get().IsHeaderLine(line)) {
      return 0;
    }
    return end == prefix.size() ? 1 : 2;
  }
  // The length of the run of wrapped lines starting at i, 0 for none.
  std::size_t WrappedRun(std::size_t i, const std::u16string& prefix) {
    const int first = RunLine(i, prefix);
    if (first == 0) return 0;
    const std::u16string text = paragraphs_[i].substr(End(paragraphs_[i]));
    const std::size_t word = std::min(text.find_first_of(u" \t"), text.size());
    if (paragraphs_[i - 1].size() + 1 + word <= HeaderReformatter::kMinWrappedLineLength) {
      return 0;
    }
    std::size_t j = i;
    int last = first;
    while (j < paragraphs_.size()) {
      const int kind = Continues(paragraphs_[j], prefix) ? 1 : RunLine(j, prefix);
      if (kind == 0) break;
      last = kind;
      ++j;
    }
    if (j - i > HeaderReformatter::kMaxWrappedLines) return 0;
    if (j < paragraphs_.size()) {
      const std::u16string line = Line(j);
      const bool same = End(paragraphs_[j]) == prefix.size() && paragraphs_[j].starts_with(prefix);
      if (same && IsField(line)) return j - i;
      if (line != u"\r" && !HeaderRecogniser::Get().IsHeaderLine(line)) return 0;
    }
    return last == 2 ? 0 : j - i;
  }

  const std::vector<std::u16string>& paragraphs_;
  const vantry::settings::QuoteSettings& settings_;
  vantry::quote::MatchResult match_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = SUCCEEDED(CoInitialize(nullptr)) &&
                            vantry::richedit::RegisterRichEditClass();
  if (!ready || size == 0) return 0;
  Input input(data, size);
  vantry::settings::QuoteSettings settings;
  settings.ReformatOutlookHeader = 1;
  settings.MaxPrefix = input.Byte() % 4;
  settings.HeaderFormat = (input.Byte() & 1) ? "\x01" : "%Sent% %From% <%Email%>\x01";
  const std::u16string text = input.Document();

  HWND editor = CreateWindowExA(0, RICHEDIT_CLASSA, "", ES_MULTILINE, 0, 0, 10, 10, nullptr,
                                nullptr, nullptr, nullptr);
  {
    ComPtr<IRichEditOle> ole;
    SendMessageA(editor, EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(ole.GetAddressOf()));
    ComPtr<ITextDocument> document;
    Check(ole && SUCCEEDED(ole.As(&document)));
    ComPtr<ITextRange> all;
    Check(SUCCEEDED(document->Range(0, 0, all.GetAddressOf())));
    const ComBstr bstr(text);
    Check(SUCCEEDED(all->SetText(bstr.Get())));

    const std::vector<std::u16string> before = Paragraphs(StoryText(document.Get()));
    Check(SUCCEEDED(settings.ColourDocument(document.Get())));
    const std::vector<std::u16string> after = Paragraphs(StoryText(document.Get()));

    // Every paragraph of the result, in order, is the attribution or one of
    // the document.
    std::size_t i = 0;
    for (const std::u16string& paragraph : after) {
      if (paragraph.find(kMark) != std::u16string::npos) continue;
      while (i < before.size() && before[i] != paragraph) ++i;
      Check(i < before.size());
      ++i;
    }
    // The mail's own text all survives, in order.
    const std::vector<bool> may_go = BlockOracle(before, settings).MayGo();
    std::size_t j = 0;
    for (i = 0; i < before.size(); ++i) {
      if (may_go[i]) continue;
      while (j < after.size() && after[j] != before[i]) ++j;
      Check(j < after.size());
      ++j;
    }
  }
  DestroyWindow(editor);
  return 0;
}
