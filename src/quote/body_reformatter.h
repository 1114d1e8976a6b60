// body_reformatter.h: BodyReformatter, the rewrite of a new reply's or
// forward's body.
//
// One short-lived object per compose command. ReformatBody puts the prefix
// text in front of every line of the body, then, line by line, squeezes the
// quote prefix (SqueezeSpaces), moves the quoter's initials to the front or
// removes them (PrefixReformat) and wraps the line at TextWrap characters:
//
//   QuoteSettings settings;
//   BodyReformatter reformatter(ReplyAction::Reply, 1000, "> ", settings);
//   reformatter.ReformatBody(u"Hello Bob\r\n> JD> quoted text\r\n")
//       == u"> Hello Bob\rJD>>> quoted text\r"
//
// Lines are cut at line feeds; the line feed of a CR LF pair is not written
// back, so each rewritten line ends with the carriage return it had, and CR LF
// stands only at the breaks that wrapping made. A line that ends with a bare
// line feed keeps it, so Unix text does not run together.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/com/hresult_error.h"
#include "quote/quote_prefix.h"
#include "quote/reply_action.h"
#include "settings/quote_settings.h"

namespace vantry::quote {

// What ReformatBody raises when a line would grow past kMaxLineGrowth: an
// out-of-memory failure to every caller that knows only HResultError, and one
// that a caller can tell from a real lack of memory.
class LineGrowthError : public HResultError {
 public:
  LineGrowthError() : HResultError(E_OUTOFMEMORY) {}
};

class BodyReformatter {
 public:
  // Outlook's style code when Outlook has none.
  static constexpr std::int32_t kDefaultStyleCode = 1000;
  // Style codes for which Outlook includes no original text: the body is empty.
  static constexpr std::int32_t kStyleNoOriginal = 0;
  static constexpr std::int32_t kStyleAttachOriginal = 1;
  // A line's rewrite may be at most this many times as long as its working
  // line (the prefix text and the line) plus one. Sane mail stays far below
  // it (wrapping adds a copy of the prefix per piece of a few words); a long
  // prefix repeated on many short pieces does not, and fails the rewrite.
  static constexpr std::size_t kMaxLineGrowth = 16;

  // How a rewrite may differ from the one the add-in makes on Reply; every
  // option is off unless set, which is the add-in's rewrite.
  struct Options {
    // A line whose text is indented, a patch line or the signature
    // separator (line_kind.h) keeps its text as written and is not
    // wrapped; only its quote marks are rewritten (after the prefix text).
    bool keep_layout = false;
    // An unquoted line (level 0 before the prefix text) is left exactly as
    // it is: the writer's own text in a draft.
    bool leave_unquoted = false;
    // A wrapped line is cut at a blank that ends its first piece, and the
    // blank goes: the add-in keeps it at the start of the next piece, which
    // a second rewrite would squeeze. So a rewritten text rewritten again
    // stays as it is.
    bool drop_cut_blank = false;
    // The text is format=flowed (RFC 3676), as a mail editor holds it (no
    // space-stuffing): a line that ends with a space goes on in the next
    // line of the same level, and is read as one with it; every quoted
    // line is written with as many ">" as its level and a space (initials
    // and other symbols have no place in a flowed quote), wrapped at
    // blanks that end the pieces (soft line breaks), and a line that ends
    // a paragraph ends without a blank.
    bool flowed = false;
  };

  // `settings` must outlive the reformatter; it is read afresh at every call.
  BodyReformatter(ReplyAction action, std::int32_t style_code, std::string prefix_text,
                  const settings::QuoteSettings& settings);

  void set_options(const Options& options) { options_ = options; }
  [[nodiscard]] const Options& options() const { return options_; }

  // Whether the rewrite refills paragraphs (RefillRewrite) instead of
  // wrapping line by line: RefillParagraphs is on and the text is not
  // flowed. A flowed text says itself where its paragraphs are, and the
  // flowed rewrite joins and wraps each of them; its hard line breaks are
  // its writer's, which no guess may join. Refilled, the lines that keep
  // their layout keep it whatever keep_layout says, and leave_unquoted holds
  // as in the line-by-line rewrite.
  [[nodiscard]] bool refills() const {
    return settings_->RefillParagraphs != 0 && !options_.flowed;
  }

  // The rewritten body; an empty body (or an absent one, passed as empty)
  // gives an empty result, and so does any body with style code 0 or 1.
  // Raises HResultError(E_OUTOFMEMORY) when memory runs out, and
  // LineGrowthError (E_OUTOFMEMORY too) when a line would grow past
  // kMaxLineGrowth: a 60 KB body must not demand gigabytes. Nothing is
  // returned then. Lines are rewritten
  // each on its own, so the rewrite of a body cut after a line feed is the
  // rewrites of its two parts one after the other.
  [[nodiscard]] std::u16string ReformatBody(std::u16string_view body) const;

  [[nodiscard]] ReplyAction action() const { return action_; }
  [[nodiscard]] std::int32_t style_code() const { return style_code_; }
  // ANSI text put in front of every line.
  [[nodiscard]] const std::string& prefix_text() const { return prefix_text_; }
  [[nodiscard]] const settings::QuoteSettings& settings() const { return *settings_; }

 private:
  // The squeeze, initials and (flowed) marks passes on a working line;
  // the prefix of the line they leave.
  QuotePrefix NormalisePrefix(std::u16string& working, const PrefixScanner& scanner) const;

  ReplyAction action_;
  std::int32_t style_code_;
  std::string prefix_text_;
  const settings::QuoteSettings* settings_;
  Options options_;
};

}  // namespace vantry::quote
