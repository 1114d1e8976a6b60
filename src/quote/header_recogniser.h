// header_recogniser.h: HeaderRecogniser, which tells the lines of Outlook's
// header blocks apart in every language of the header texts table
// (resources/header_texts.h).
//
// A line here is a paragraph's text behind its quote prefix, its paragraph
// mark included:
//
//   const HeaderRecogniser& r = HeaderRecogniser::Get();
//   r.IsHeaderLine(u"-----Ursprüngliche Nachricht-----\r")  // true
//   r.IsHeaderLine(u"+-----Original Message-----\r")        // false: a diff line
//   HeaderRecogniser::IsSeparatorLine(u"________________________________\r")  // true
//   r.MatchFieldLine(u"De : Jean <jean@example.fr>\r", match)
//       // name u"De", value u"Jean <jean@example.fr>", field From
//
// Most paragraphs are none of these; the header line and separator tests
// tell them at once from a character or two, before any pattern runs.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "quote/pattern.h"
#include "resources/header_texts.h"

namespace vantry::quote {

// Compiles one of the system's own patterns (pattern_texts.h), case
// included; they always compile, so a failure can only be memory: raises
// HResultError(E_OUTOFMEMORY).
void CompileSystemPattern(Pattern& pattern, std::u16string_view text);

class HeaderRecogniser {
 public:
  // The shortest run of underscores that makes a separator line.
  static constexpr std::size_t kMinSeparatorLength = 20;

  // The process's one recogniser, its patterns compiled from the table on
  // first use (matching only reads them). Raises HResultError(E_OUTOFMEMORY)
  // when memory runs out; the next call tries again.
  static const HeaderRecogniser& Get();

  // Whether `line` is a dashed header line: one or more dashes, optional
  // blanks, the header words of one language (matched exactly, case
  // included), optional blanks, one or more dashes and the paragraph mark
  // right behind them, as HeaderLinePattern finds it anchored at the line's
  // start. Dashes behind other text are no header line: a quoted diff line
  // ("+-----Original Message-----") or a sentence that ends in dashes is the
  // mail's own text. Linear in the line's length.
  [[nodiscard]] bool IsHeaderLine(std::u16string_view line) const;

  // Twenty or more underscores and nothing else before the paragraph mark.
  [[nodiscard]] static bool IsSeparatorLine(std::u16string_view line);

  // A field line's name, value and, for a name of the table, its field.
  struct FieldLine {
    std::u16string_view name;
    std::u16string_view value;
    std::optional<resources::HeaderField> field;
  };

  // A name of the table at the line's start, optionally one blank (space,
  // tab or no-break space, as French typography puts before the colon), the
  // colon, one or more blanks and a value of at least one character; failing
  // that, a field line as FieldLinePattern finds it (ASCII letters and
  // hyphens directly before the colon, anywhere in the line). The views
  // point into `line`. nullopt for any other line, among them a name, a
  // colon and one blank with nothing after it.
  [[nodiscard]] std::optional<FieldLine> MatchFieldLine(std::u16string_view line,
                                                        MatchResult& match) const;

  // The field a name of the table stands for (exact, case-sensitive);
  // nullopt for any other name.
  [[nodiscard]] std::optional<resources::HeaderField> FieldFor(std::u16string_view name) const;

  // Every language's words of "on behalf of" ("On Behalf Of", "Im Auftrag
  // von", ...), each once.
  [[nodiscard]] const std::vector<std::u16string_view>& BehalfWords() const {
    return behalf_words_;
  }

 private:
  HeaderRecogniser();
  // The first form of MatchFieldLine alone: a name of the table.
  [[nodiscard]] std::optional<FieldLine> MatchNamedField(std::u16string_view line) const;

  std::vector<std::u16string_view> words_;  // every language's header words
  Pattern field_line_;                       // FieldLinePattern
  std::vector<resources::HeaderFieldName> names_;  // each name of the table once
  std::vector<std::u16string_view> behalf_words_;
};

}  // namespace vantry::quote
