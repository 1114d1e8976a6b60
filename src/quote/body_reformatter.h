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

#include "quote/reply_action.h"
#include "settings/quote_settings.h"

namespace vantry::quote {

class BodyReformatter {
 public:
  // Outlook's style code when Outlook has none.
  static constexpr std::int32_t kDefaultStyleCode = 1000;
  // Style codes for which Outlook includes no original text: the body is empty.
  static constexpr std::int32_t kStyleNoOriginal = 0;
  static constexpr std::int32_t kStyleAttachOriginal = 1;

  // `settings` must outlive the reformatter; it is read afresh at every call.
  BodyReformatter(ReplyAction action, std::int32_t style_code, std::string prefix_text,
                  const settings::QuoteSettings& settings);

  // The rewritten body; an empty body (or an absent one, passed as empty)
  // gives an empty result, and so does any body with style code 0 or 1.
  // Raises HResultError(E_OUTOFMEMORY) when memory runs out; nothing is
  // returned then.
  [[nodiscard]] std::u16string ReformatBody(std::u16string_view body) const;

  [[nodiscard]] ReplyAction action() const { return action_; }
  [[nodiscard]] std::int32_t style_code() const { return style_code_; }
  // ANSI text put in front of every line.
  [[nodiscard]] const std::string& prefix_text() const { return prefix_text_; }
  [[nodiscard]] const settings::QuoteSettings& settings() const { return *settings_; }

 private:
  ReplyAction action_;
  std::int32_t style_code_;
  std::string prefix_text_;
  const settings::QuoteSettings* settings_;
};

}  // namespace vantry::quote
