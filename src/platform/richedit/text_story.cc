#include "platform/richedit/text_story.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "platform/com/hresult_error.h"

namespace vantry::richedit {

namespace {

// Appends the runs of [from, to) of a paragraph's runs.
void SliceRuns(const RunList& runs, LONG from, LONG to, std::vector<Run>& out) {
  LONG at = 0;
  for (const Run& run : runs) {
    LONG a = std::max(at, from);
    LONG b = std::min(at + run.length, to);
    if (a < b) AppendRun(out, b - a, run.format);
    at += run.length;
    if (at >= to) break;
  }
}

}  // namespace

std::u16string ToParagraphMarks(std::u16string_view text) {
  std::u16string out(text.size(), u'\0');
  char16_t* to = out.data();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\n') {
      *to++ = kParagraphMark;
    } else {
      *to++ = c;
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    }
  }
  out.resize(static_cast<std::size_t>(to - out.data()));
  return out;
}

// Collects text and runs into paragraphs, cutting after every CR.
class TextStory::Builder {
 public:
  void Add(std::u16string_view text, FormatId format) {
    while (!text.empty()) {
      std::size_t mark = text.find(kParagraphMark);
      std::size_t n = mark == std::u16string_view::npos ? text.size() : mark + 1;
      block_.append(text.substr(0, n));
      AppendRun(current_.runs, static_cast<LONG>(n), format);
      if (mark != std::u16string_view::npos) {
        ends_.push_back(block_.size());
        done_.push_back(std::move(current_));
        current_ = Paragraph();
      }
      text.remove_prefix(n);
    }
  }
  void AddSlice(const Paragraph& paragraph, LONG from, LONG to) {
    LONG at = 0;
    std::u16string_view text(paragraph.text);
    for (const Run& run : paragraph.runs) {
      LONG a = std::max(at, from);
      LONG b = std::min(at + run.length, to);
      if (a < b)
        Add(text.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a)), run.format);
      at += run.length;
      if (at >= to) break;
    }
  }
  std::vector<Paragraph> Take() {
    auto block = std::make_shared<const std::u16string>(std::move(block_));
    std::size_t start = 0;
    for (std::size_t i = 0; i < done_.size(); ++i) {
      done_[i].text = ParagraphText(block, start, ends_[i] - start);
      start = ends_[i];
    }
    return std::move(done_);
  }

 private:
  Paragraph current_;
  std::u16string block_;
  std::vector<std::size_t> ends_;
  std::vector<Paragraph> done_;
};

TextStory::TextStory() {
  FormatId id = formats_.Intern(DefaultCharFormat());
  std::vector<Paragraph> first;
  first.push_back(Paragraph{ParagraphText(std::u16string(1, kParagraphMark)), {Run{1, id}}});
  paragraphs_.Replace(0, 0, std::move(first));
}

LONG TextStory::Clamp(LONG cp) const { return std::clamp<LONG>(cp, 0, length()); }

std::size_t TextStory::ParagraphAt(LONG cp) const {
  cp = Clamp(cp);
  if (cp >= length()) return paragraphs_.size() - 1;
  return paragraphs_.IndexAt(cp);
}

LONG TextStory::ParagraphStart(std::size_t index) const { return paragraphs_.Start(index); }

LONG TextStory::ParagraphEnd(std::size_t index) const { return paragraphs_.End(index); }

LONG TextStory::TextLength(LONG cp, LONG end) const {
  return std::max<LONG>(Clamp(end) - Clamp(cp), 0);
}

void TextStory::CopyText(LONG cp, LONG end, char16_t* out) const {
  cp = Clamp(cp);
  end = Clamp(end);
  if (cp >= end) return;
  for (std::size_t i = ParagraphAt(cp); i < paragraphs_.size(); ++i) {
    LONG start = ParagraphStart(i);
    if (start >= end) break;
    const ParagraphText& text = paragraphs_[i].text;
    LONG a = std::max(cp, start) - start;
    LONG b = std::min(end - start, static_cast<LONG>(text.size()));
    out = std::copy(text.begin() + a, text.begin() + b, out);
  }
}

std::u16string TextStory::Text(LONG cp, LONG end) const {
  std::u16string out(static_cast<std::size_t>(TextLength(cp, end)), u'\0');
  CopyText(cp, end, out.data());
  return out;
}

RichText TextStory::Rich(LONG cp, LONG end) const {
  cp = Clamp(cp);
  end = Clamp(end);
  RichText out;
  if (cp >= end) return out;
  out.text.reserve(static_cast<std::size_t>(end - cp));
  for (std::size_t i = ParagraphAt(cp); i < paragraphs_.size(); ++i) {
    LONG start = ParagraphStart(i);
    if (start >= end) break;
    const Paragraph& paragraph = paragraphs_[i];
    LONG at = start;
    for (const Run& run : paragraph.runs) {
      LONG a = std::max(at, cp);
      LONG b = std::min(at + run.length, end);
      if (a < b) {
        out.Append(
            std::u16string_view(paragraph.text)
                .substr(static_cast<std::size_t>(a - start), static_cast<std::size_t>(b - a)),
            formats_.Get(run.format));
      }
      at += run.length;
    }
  }
  return out;
}

const CharFormat& TextStory::FormatAt(LONG cp) const {
  cp = std::clamp<LONG>(cp, 0, length() - 1);
  std::size_t i = ParagraphAt(cp);
  LONG offset = cp - ParagraphStart(i);
  for (const Run& run : paragraphs_[i].runs) {
    if (offset < run.length) return formats_.Get(run.format);
    offset -= run.length;
  }
  return formats_.Get(paragraphs_[i].runs.back().format);
}

void TextStory::VisitFormats(LONG cp, LONG end,
                             const std::function<bool(const CharFormat&)>& visit) const {
  cp = Clamp(cp);
  end = Clamp(end);
  for (std::size_t i = ParagraphAt(cp); i < paragraphs_.size() && cp < end; ++i) {
    LONG at = ParagraphStart(i);
    if (at >= end) break;
    for (const Run& run : paragraphs_[i].runs) {
      if (at + run.length > cp && at < end && !visit(formats_.Get(run.format))) return;
      at += run.length;
    }
  }
}

std::pair<LONG, LONG> TextStory::Resolve(LONG cp, LONG end, const RichText& content) const {
  cp = Clamp(cp);
  end = Clamp(end);
  if (cp > end) std::swap(cp, end);
  bool ends_with_mark = !content.text.empty() && content.text.back() == kParagraphMark;
  if (end == length() && (!ends_with_mark || cp == length())) end = length() - 1;
  return {std::min(cp, end), end};
}

LONG TextStory::Replace(LONG cp, LONG end, const RichText& content) {
  std::tie(cp, end) = Resolve(cp, end, content);
  if (end - cp == content.length() && Text(cp, end) == content.text) {
    SetFormats(cp, content);
    return cp;
  }
  if (static_cast<long long>(length()) - (end - cp) + content.length() > kMaxStoryLength) {
    throw HResultError(E_OUTOFMEMORY);
  }
  ReplaceRaw(cp, end, content);
  return cp;
}

void TextStory::ReplaceRaw(LONG cp, LONG end, const RichText& content) {
  std::size_t first = ParagraphAt(cp);
  std::size_t last = end < length() ? ParagraphAt(end) : paragraphs_.size() - 1;
  LONG first_start = ParagraphStart(first);
  LONG last_start = ParagraphStart(last);

  Builder builder;
  builder.AddSlice(paragraphs_[first], 0, cp - first_start);
  std::size_t at = 0;
  for (const RichRun& run : content.runs) {
    builder.Add(std::u16string_view(content.text).substr(at, static_cast<std::size_t>(run.length)),
                formats_.Intern(run.format));
    at += static_cast<std::size_t>(run.length);
  }
  const Paragraph& tail = paragraphs_[last];
  builder.AddSlice(tail, end - last_start, static_cast<LONG>(tail.text.size()));
  paragraphs_.Replace(first, last - first + 1, builder.Take());
  MoveAnchors(cp, end - cp, content.length());
}

// The new runs of every paragraph are made first and put in only when all
// are made: when memory runs out on the way, no paragraph has changed.
template <typename F>
void TextStory::RebuildRuns(LONG cp, LONG end, F&& middle) {
  if (cp >= end) return;
  const std::size_t first = ParagraphAt(cp);
  // The first paragraph's runs stay in the paragraph-sized list (most calls
  // change one paragraph, and that costs no heap block), the others' in
  // `rest`.
  RunList first_runs;
  std::vector<RunList> rest;
  bool any = false;
  for (std::size_t i = first; i < paragraphs_.size(); ++i) {
    LONG start = ParagraphStart(i);
    if (start >= end) break;
    const Paragraph& paragraph = paragraphs_[i];
    auto size = static_cast<LONG>(paragraph.text.size());
    LONG a = std::max(cp, start) - start;
    LONG b = std::min(end - start, size);
    std::vector<Run>& runs = scratch_runs_;
    runs.clear();
    SliceRuns(paragraph.runs, 0, a, runs);
    middle(paragraph, a, b, runs);
    SliceRuns(paragraph.runs, b, size, runs);
    any = true;
    if (i == first) {
      first_runs.assign(runs);
    } else {
      rest.emplace_back();
      rest.back().assign(runs);
    }
  }
  if (!any) return;
  paragraphs_.runs(first) = std::move(first_runs);
  for (std::size_t k = 0; k < rest.size(); ++k) paragraphs_.runs(first + 1 + k) = std::move(rest[k]);
}

void TextStory::SetFormats(LONG cp, const RichText& content) {
  std::vector<Run> mapped;
  for (const RichRun& run : content.runs)
    AppendRun(mapped, run.length, formats_.Intern(run.format));
  SetRuns(cp, mapped);
}

std::vector<Run> TextStory::Runs(LONG cp, LONG end) const {
  cp = Clamp(cp);
  end = Clamp(end);
  std::vector<Run> out;
  for (std::size_t i = ParagraphAt(cp); i < paragraphs_.size() && cp < end; ++i) {
    LONG at = ParagraphStart(i);
    if (at >= end) break;
    for (const Run& run : paragraphs_[i].runs) {
      AppendRun(out, std::min(at + run.length, end) - std::max(at, cp), run.format);
      at += run.length;
    }
  }
  return out;
}

void TextStory::SetRuns(LONG cp, const std::vector<Run>& runs) {
  LONG length = 0;
  for (const Run& run : runs) length += run.length;
  // The runs are consumed in order across paragraphs.
  std::size_t next = 0;
  LONG used = 0;
  auto fill = [&](const Paragraph&, LONG a, LONG b, std::vector<Run>& out) {
    for (LONG need = b - a; need > 0 && next < runs.size();) {
      LONG take = std::min(need, runs[next].length - used);
      AppendRun(out, take, runs[next].format);
      used += take;
      need -= take;
      if (used == runs[next].length) {
        ++next;
        used = 0;
      }
    }
  };
  RebuildRuns(cp, cp + length, fill);
}

void TextStory::Reformat(LONG cp, LONG end,
                         const std::function<CharFormat(const CharFormat&)>& change) {
  std::vector<Run> before;
  std::vector<Run> after;
  Reformat(cp, end, change, before, after);
}

void TextStory::Reformat(LONG cp, LONG end,
                         const std::function<CharFormat(const CharFormat&)>& change,
                         std::vector<Run>& before, std::vector<Run>& after) {
  // Each format met is changed once; a range holds only a few.
  std::vector<std::pair<FormatId, FormatId>>& changed = scratch_changes_;
  changed.clear();
  auto changed_id = [&](FormatId id) {
    for (const auto& [from, to] : changed) {
      if (from == id) return to;
    }
    FormatId to = formats_.Intern(change(formats_.Get(id)));
    changed.emplace_back(id, to);
    return to;
  };
  RebuildRuns(Clamp(cp), Clamp(end), [&](const Paragraph& paragraph, LONG a, LONG b,
                                         std::vector<Run>& runs) {
    LONG at = 0;
    for (const Run& run : paragraph.runs) {
      LONG x = std::max(at, a);
      LONG y = std::min(at + run.length, b);
      if (x < y) {
        FormatId to = changed_id(run.format);
        AppendRun(runs, y - x, to);
        AppendRun(before, y - x, run.format);
        AppendRun(after, y - x, to);
      }
      at += run.length;
    }
  });
}

void TextStory::MoveAnchors(LONG cp, LONG removed, LONG inserted) {
  auto move = [&](LONG p) {
    if (p < cp) return p;
    if (p >= cp + removed) return p + inserted - removed;
    return cp;
  };
  for (Anchor* anchor : anchors_) {
    anchor->start = move(anchor->start);
    anchor->end = move(anchor->end);
  }
}

void TextStory::Attach(Anchor* anchor) { anchors_.push_back(anchor); }

void TextStory::Detach(Anchor* anchor) {
  auto found = std::find(anchors_.begin(), anchors_.end(), anchor);
  if (found == anchors_.end()) return;
  *found = anchors_.back();
  anchors_.pop_back();
}

}  // namespace vantry::richedit
