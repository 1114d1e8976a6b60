// word_range.cc: Range, Font, Paragraphs, Paragraph, Window and Selection.
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/word/word_document.h"

namespace vantry::word {
namespace {

constexpr float kPointsUndefined = static_cast<float>(wdUndefined);

class Font final : public WordObject {
 public:
  Font(WordDocument* document, LONG start, LONG end)
      : document_(document), start_(start), end_(end) {}

 protected:
  enum : DISPID { kName = 1, kSize, kColor };
  [[nodiscard]] std::span<const NamedMember> Members() const override {
    static constexpr std::array members{
        NamedMember{u"Name", kName, kGetPut},
        NamedMember{u"Size", kSize, kGetPut},
        NamedMember{u"Color", kColor, kGetPut},
    };
    return members;
  }

  HRESULT Call(const NamedCall& call, VARIANT* result) override {
    WordStory& story = document_->story();
    if (call.put) {
      CharFormat value;
      HRESULT hr = S_OK;
      WordStory::FontProperty property = WordStory::FontProperty::Name;
      switch (call.member->id) {
        case kName:
          hr = call.Text(NamedCall::kValue, &value.name);
          break;
        case kSize:
          property = WordStory::FontProperty::Size;
          hr = call.Float(NamedCall::kValue, &value.size);
          if (SUCCEEDED(hr) && !(value.size >= 1 && value.size <= 1638)) hr = E_INVALIDARG;
          break;
        default:
          property = WordStory::FontProperty::Color;
          hr = call.Long(NamedCall::kValue, &value.color);
          break;
      }
      if (FAILED(hr)) return hr;
      return story.SetFont(start_, end_, property, value);
    }
    // A range of no characters reads the font of the character after it.
    const LONG last = std::max(start_ + 1, end_);
    const CharFormat& first = story.FormatAt(start_);
    bool same_name = true, same_size = true, same_color = true;
    for (LONG i = start_ + 1; i < last && i < story.length(); ++i) {
      const CharFormat& f = story.FormatAt(i);
      same_name = same_name && f.name == first.name;
      same_size = same_size && f.size == first.size;
      same_color = same_color && f.color == first.color;
    }
    switch (call.member->id) {
      case kName:
        return ReturnText(same_name ? first.name : u"", result);
      case kSize:
        ReturnFloat(same_size ? first.size : kPointsUndefined, result);
        return S_OK;
      default:
        ReturnLong(same_color ? first.color : wdUndefined, result);
        return S_OK;
    }
  }

 private:
  ComPtr<WordDocument> document_;
  LONG start_;
  LONG end_;
};

class Range final : public WordObject {
 public:
  Range(WordDocument* document, LONG start, LONG end) : document_(document) { Set(start, end); }

 protected:
  enum : DISPID { kStart = 1, kEnd, kText, kFont, kSelect, kDocument };
  [[nodiscard]] std::span<const NamedMember> Members() const override {
    static constexpr std::array members{
        NamedMember{u"Start", kStart, kGetPut},   NamedMember{u"End", kEnd, kGetPut},
        NamedMember{u"Text", kText, kGetPut},     NamedMember{u"Font", kFont, kGet},
        NamedMember{u"Select", kSelect, kMethod}, NamedMember{u"Document", kDocument, kGet},
    };
    return members;
  }

  HRESULT Call(const NamedCall& call, VARIANT* result) override {
    WordStory& story = document_->story();
    switch (call.member->id) {
      case kStart:
      case kEnd: {
        if (!call.put) {
          ReturnLong(call.member->id == kStart ? start_ : end_, result);
          return S_OK;
        }
        LONG position = 0;
        const HRESULT hr = call.Long(NamedCall::kValue, &position);
        if (FAILED(hr)) return hr;
        // Word moves the other end along when the range would turn over.
        if (call.member->id == kStart) {
          Set(position, std::max(position, end_));
        } else {
          Set(std::min(start_, position), position);
        }
        return S_OK;
      }
      case kText: {
        if (!call.put) {
          return ReturnText(std::u16string_view(story.text())
                                .substr(static_cast<std::size_t>(start_),
                                        static_cast<std::size_t>(end_ - start_)),
                            result);
        }
        std::u16string text;
        HRESULT hr = call.Text(NamedCall::kValue, &text);
        if (FAILED(hr)) return hr;
        LONG new_end = end_;
        hr = story.Replace(start_, end_, text, &new_end);
        if (FAILED(hr)) return hr;
        Set(std::min(start_, story.length() - 1), new_end);
        return S_OK;
      }
      case kFont:
        ReturnDispatch(MakeComObject<Font>(document_.Get(), start_, end_).Detach(), result);
        return S_OK;
      case kSelect:
        story.Select(start_, end_);
        return S_OK;
      case kDocument:
        ReturnDispatch(ComPtr<IDispatch>(document_.Get()).Detach(), result);
        return S_OK;
      default:
        return DISP_E_MEMBERNOTFOUND;
    }
  }

 private:
  void Set(LONG start, LONG end) {
    const LONG length = document_->story().length();
    start_ = std::clamp<LONG>(start, 0, length);
    end_ = std::clamp<LONG>(end, start_, length);
  }

  ComPtr<WordDocument> document_;
  LONG start_ = 0;
  LONG end_ = 0;
};

// The paragraphs of the story as it is when they are asked for.
std::vector<std::pair<LONG, LONG>> ParagraphSpans(const WordStory& story) {
  std::vector<std::pair<LONG, LONG>> spans;
  LONG start = 0;
  for (LONG i = 0; i < story.length(); ++i) {
    if (story.text()[static_cast<std::size_t>(i)] == kParagraphMark) {
      spans.emplace_back(start, i + 1);
      start = i + 1;
    }
  }
  return spans;
}

class Paragraph final : public WordObject {
 public:
  Paragraph(WordDocument* document, LONG start, LONG end)
      : document_(document), start_(start), end_(end) {}

 protected:
  [[nodiscard]] std::span<const NamedMember> Members() const override {
    static constexpr std::array members{NamedMember{u"Range", 1, kGet}};
    return members;
  }
  HRESULT Call(const NamedCall&, VARIANT* result) override {
    ReturnDispatch(MakeRange(document_.Get(), start_, end_).Detach(), result);
    return S_OK;
  }

 private:
  ComPtr<WordDocument> document_;
  LONG start_;
  LONG end_;
};

class Paragraphs final : public WordObject {
 public:
  explicit Paragraphs(WordDocument* document) : document_(document) {}

 protected:
  enum : DISPID { kCount = 1, kItem, kFirst, kLast };
  [[nodiscard]] std::span<const NamedMember> Members() const override {
    static constexpr std::array members{
        NamedMember{u"Count", kCount, kGet},
        NamedMember{u"Item", kItem, kMethod, 1, 1},
        NamedMember{u"First", kFirst, kGet},
        NamedMember{u"Last", kLast, kGet},
    };
    return members;
  }
  HRESULT Call(const NamedCall& call, VARIANT* result) override {
    const auto spans = ParagraphSpans(document_->story());
    const LONG count = static_cast<LONG>(spans.size());
    LONG index = 0;
    switch (call.member->id) {
      case kCount:
        ReturnLong(count, result);
        return S_OK;
      case kItem: {
        const HRESULT hr = call.Long(0, &index);
        if (FAILED(hr)) return hr;
        break;
      }
      case kFirst:
        index = 1;
        break;
      default:
        index = count;
        break;
    }
    // Word: "The requested member of the collection does not exist."
    if (index < 1 || index > count) return DISP_E_BADINDEX;
    const auto& span = spans[static_cast<std::size_t>(index - 1)];
    ReturnDispatch(MakeComObject<Paragraph>(document_.Get(), span.first, span.second).Detach(),
                   result);
    return S_OK;
  }

 private:
  ComPtr<WordDocument> document_;
};

class Selection final : public WordObject {
 public:
  explicit Selection(WordDocument* document) : document_(document) {}

 protected:
  enum : DISPID { kStart = 1, kEnd, kText, kRange, kSetRange, kTypeText };
  [[nodiscard]] std::span<const NamedMember> Members() const override {
    static constexpr std::array members{
        NamedMember{u"Start", kStart, kGetPut},
        NamedMember{u"End", kEnd, kGetPut},
        NamedMember{u"Text", kText, kGet},
        NamedMember{u"Range", kRange, kGet},
        NamedMember{u"SetRange", kSetRange, kMethod, 2, 2},
        NamedMember{u"TypeText", kTypeText, kMethod, 1, 1},
    };
    return members;
  }
  HRESULT Call(const NamedCall& call, VARIANT* result) override {
    WordStory& story = document_->story();
    const LONG start = story.selection_start();
    const LONG end = story.selection_end();
    switch (call.member->id) {
      case kStart:
      case kEnd: {
        if (!call.put) {
          ReturnLong(call.member->id == kStart ? start : end, result);
          return S_OK;
        }
        LONG position = 0;
        const HRESULT hr = call.Long(NamedCall::kValue, &position);
        if (FAILED(hr)) return hr;
        if (call.member->id == kStart) {
          story.Select(position, std::max(position, end));
        } else {
          story.Select(std::min(start, position), position);
        }
        return S_OK;
      }
      case kText:
        return ReturnText(
            std::u16string_view(story.text())
                .substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)),
            result);
      case kRange:
        ReturnDispatch(MakeRange(document_.Get(), start, end).Detach(), result);
        return S_OK;
      case kSetRange: {
        LONG new_start = 0;
        LONG new_end = 0;
        HRESULT hr = call.Long(0, &new_start);
        if (SUCCEEDED(hr)) hr = call.Long(1, &new_end);
        if (FAILED(hr)) return hr;
        story.Select(new_start, new_end);
        return S_OK;
      }
      default: {
        std::u16string text;
        const HRESULT hr = call.Text(0, &text);
        if (FAILED(hr)) return hr;
        return story.Type(text);
      }
    }
  }

 private:
  ComPtr<WordDocument> document_;
};

class Window final : public WordObject {
 public:
  explicit Window(WordDocument* document) : document_(document) {}

 protected:
  enum : DISPID { kSelection = 1, kDocument };
  [[nodiscard]] std::span<const NamedMember> Members() const override {
    static constexpr std::array members{
        NamedMember{u"Selection", kSelection, kGet},
        NamedMember{u"Document", kDocument, kGet},
    };
    return members;
  }
  HRESULT Call(const NamedCall& call, VARIANT* result) override {
    if (call.member->id == kSelection) {
      ReturnDispatch(MakeComObject<Selection>(document_.Get()).Detach(), result);
    } else {
      ReturnDispatch(ComPtr<IDispatch>(document_.Get()).Detach(), result);
    }
    return S_OK;
  }

 private:
  ComPtr<WordDocument> document_;
};

}  // namespace

ComPtr<IDispatch> MakeRange(WordDocument* document, LONG start, LONG end) {
  return MakeComObject<Range>(document, start, end);
}

ComPtr<IDispatch> MakeParagraphs(WordDocument* document) {
  return MakeComObject<Paragraphs>(document);
}

ComPtr<IDispatch> MakeWindow(WordDocument* document) { return MakeComObject<Window>(document); }

}  // namespace vantry::word
