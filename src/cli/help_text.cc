#include "cli/help_text.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace vantry::cli {
namespace {

using Lines = std::vector<std::string>;

enum class Section { kDescription, kOptions, kExitStatus, kEnvironment, kFiles, kExamples };

struct Heading {
  std::string_view word;
  Section section;
};

constexpr Heading kHeadings[] = {
    {"options", Section::kOptions},         {"exit status", Section::kExitStatus},
    {"environment", Section::kEnvironment}, {"files", Section::kFiles},
    {"examples", Section::kExamples},       {"example", Section::kExamples},
};

constexpr std::string_view kUsage = "usage: ";

std::size_t Indentation(std::string_view line) {
  const std::size_t text = line.find_first_not_of(' ');
  return text == std::string_view::npos ? line.size() : text;
}

bool Indented(std::string_view line) { return !line.empty() && line[0] == ' '; }

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// The blocks of `help`: runs of lines between empty lines.
std::vector<Lines> Blocks(std::string_view help) {
  std::vector<Lines> blocks;
  Lines block;
  std::size_t at = 0;
  while (at < help.size()) {
    std::size_t end = help.find('\n', at);
    if (end == std::string_view::npos) end = help.size();
    std::string line(help.substr(at, end - at));
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (line.empty()) {
      if (!block.empty()) blocks.push_back(std::move(block));
      block.clear();
    } else {
      block.push_back(std::move(line));
    }
    at = end + 1;
  }
  if (!block.empty()) blocks.push_back(std::move(block));
  return blocks;
}

// The section a block's first line opens, and the column where the text on
// the heading's line starts (the line's end when there is none).
std::optional<std::pair<Section, std::size_t>> SectionHeading(std::string_view line) {
  for (const Heading& heading : kHeadings) {
    if (line.substr(0, heading.word.size()) == heading.word &&
        line.substr(heading.word.size(), 1) == ":") {
      const std::size_t after = heading.word.size() + 1;
      const std::size_t text = line.find_first_not_of(' ', after);
      return std::make_pair(heading.section, text == std::string_view::npos ? line.size() : text);
    }
  }
  return std::nullopt;
}

// Running text and verbatim lines of a block of description: each run of
// indented lines stands as written (without the run's common indentation).
void AddParagraphs(const Lines& lines, std::vector<HelpParagraph>& paragraphs) {
  for (std::size_t i = 0; i < lines.size();) {
    HelpParagraph paragraph;
    paragraph.verbatim = Indented(lines[i]);
    std::size_t j = i;
    while (j < lines.size() && Indented(lines[j]) == paragraph.verbatim) ++j;
    std::size_t common = std::string::npos;
    for (std::size_t k = i; k < j; ++k) common = std::min(common, Indentation(lines[k]));
    for (std::size_t k = i; k < j; ++k) {
      paragraph.lines.push_back(paragraph.verbatim ? lines[k].substr(common) : lines[k]);
    }
    paragraphs.push_back(std::move(paragraph));
    i = j;
  }
}

// The column where the entries' descriptions start: that of the
// continuation lines, or else the first text after a gap of two blanks.
std::size_t DescriptionColumn(const Lines& lines, std::size_t margin) {
  std::size_t column = std::string::npos;
  for (const std::string& line : lines) {
    if (Indentation(line) > margin) column = std::min(column, Indentation(line));
  }
  if (column != std::string::npos) return column;
  for (const std::string& line : lines) {
    const std::size_t gap = line.find("  ", margin);
    if (gap == std::string::npos) continue;
    const std::size_t text = line.find_first_not_of(' ', gap);
    if (text != std::string::npos) column = std::min(column, text);
  }
  return column;
}

void AddEntries(const Lines& lines, std::vector<HelpEntry>& entries) {
  if (lines.empty()) return;
  std::size_t margin = std::string::npos;
  for (const std::string& line : lines) margin = std::min(margin, Indentation(line));
  const std::size_t column = DescriptionColumn(lines, margin);
  for (const std::string& line : lines) {
    if (Indentation(line) > margin && !entries.empty()) {
      HelpEntry& entry = entries.back();
      if (!entry.description.empty()) entry.description += ' ';
      entry.description += Trimmed(line);
      continue;
    }
    HelpEntry entry;
    std::size_t split = std::string::npos;
    if (column != std::string::npos && column < line.size() && line[column - 1] == ' ') {
      split = column;
    } else {
      // A term longer than the column: its description follows two blanks,
      // or starts on the next line.
      const std::size_t gap = line.find("  ", margin);
      if (gap != std::string::npos) split = line.find_first_not_of(' ', gap);
    }
    entry.term = Trimmed(std::string_view(line).substr(margin, split == std::string::npos
                                                                    ? std::string::npos
                                                                    : split - margin));
    if (split != std::string::npos) entry.description = Trimmed(line.substr(split));
    entries.push_back(std::move(entry));
  }
}

// The lines of an examples section, without the indentation they share
// with the text on the heading's line.
void AddExamples(const Lines& lines, std::size_t first_column, std::vector<std::string>& examples) {
  std::size_t column = first_column;
  for (std::size_t i = 1; i < lines.size(); ++i) column = std::min(column, Indentation(lines[i]));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t from = i == 0 ? first_column : std::min(column, Indentation(lines[i]));
    if (from < lines[i].size()) examples.push_back(lines[i].substr(from));
  }
}

bool IsPlaceholder(std::string_view word) {
  return !word.empty() && word[0] != '-' &&
         std::any_of(word.begin(), word.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)); });
}

// The words of an option's term: "-w N, --wrap N" gives -w, N, --wrap, N.
std::vector<std::string> TermWords(std::string_view term) {
  std::vector<std::string> words;
  std::string word;
  for (char c : term) {
    if (c == ' ' || c == ',') {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

}  // namespace

HelpText ParseHelpText(std::string_view help) {
  HelpText text;
  Section section = Section::kDescription;
  for (const Lines& block : Blocks(help)) {
    Lines lines = block;
    if (block[0].rfind(kUsage, 0) == 0) {
      // The usage lines: the first and those under it that name the program
      // too; the rest of the block is description.
      const std::string first = block[0].substr(kUsage.size());
      const std::string program = first.substr(0, first.find(' '));
      text.usage.push_back(first);
      std::size_t i = 1;
      while (i < block.size() && Trimmed(block[i]).rfind(program + ' ', 0) == 0) {
        text.usage.push_back(Trimmed(block[i++]));
      }
      section = Section::kDescription;
      lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(i));
      if (!lines.empty()) AddParagraphs(lines, text.description);
      continue;
    }
    std::size_t first_column = 0;
    if (const auto heading = SectionHeading(block[0])) {
      section = heading->first;
      first_column = heading->second;
      if (section != Section::kExamples) {
        // The heading's own line holds the section's first text, if any.
        lines[0] = first_column < block[0].size()
                       ? std::string(first_column, ' ') + block[0].substr(first_column)
                       : std::string();
        if (lines[0].empty()) lines.erase(lines.begin());
      }
    } else if (section != Section::kDescription && section != Section::kExitStatus &&
               std::all_of(block.begin(), block.end(), Indented)) {
      // An indented block goes on with the section above it.
      first_column = Indentation(block[0]);
    } else {
      section = Section::kDescription;
    }
    switch (section) {
      case Section::kDescription:
        AddParagraphs(lines, text.description);
        break;
      case Section::kOptions:
        AddEntries(lines, text.options);
        break;
      case Section::kEnvironment:
        AddEntries(lines, text.environment);
        break;
      case Section::kFiles:
        AddEntries(lines, text.files);
        break;
      case Section::kExitStatus: {
        HelpParagraph paragraph;
        for (const std::string& line : lines) paragraph.lines.push_back(Trimmed(line));
        text.exit_status.push_back(std::move(paragraph));
        break;
      }
      case Section::kExamples:
        AddExamples(lines, first_column, text.examples);
        break;
    }
  }
  return text;
}

std::vector<std::string> OptionNames(const std::vector<HelpEntry>& entries) {
  std::vector<std::string> names;
  for (const HelpEntry& entry : entries) {
    for (const std::string& word : TermWords(entry.term)) {
      if (word.size() < 2 || word[0] != '-') continue;
      const std::size_t equals = word.find('=');
      std::string name = equals == std::string::npos ? word : word.substr(0, equals + 1);
      // "--color[=WHEN]": both the bare option and the one with a value.
      const std::size_t bracket = name.find('[');
      if (bracket != std::string::npos) {
        names.push_back(name.substr(0, bracket));
        name = name.substr(0, bracket) + "=";
      }
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
  }
  return names;
}

std::string OptionValueName(const std::vector<HelpEntry>& entries, std::string_view name) {
  for (const HelpEntry& entry : entries) {
    const std::vector<std::string> words = TermWords(entry.term);
    for (std::size_t i = 0; i < words.size(); ++i) {
      const std::string& word = words[i];
      const std::size_t equals = word.find('=');
      if (equals != std::string::npos && name.size() == equals + 1 &&
          word.compare(0, equals + 1, name) == 0) {
        return word.substr(equals + 1);
      }
      if (word == name) return i + 1 < words.size() && IsPlaceholder(words[i + 1]) ? words[i + 1] : "";
    }
  }
  return {};
}

}  // namespace vantry::cli
