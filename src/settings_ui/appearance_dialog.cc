#include "settings_ui/appearance_dialog.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/richedit/richedit.h"
#include "platform/text/code_page.h"
#include "platform/text/string_convert.h"
#include "platform/window/commctrl.h"
#include "platform/window/dialog_item.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "platform/window/window_proc.h"
#include "platform/window/window_geometry.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "settings/element_names.h"

namespace vantry::settings {
namespace {

// The largest size the spinner steps to: what the size field's digits and
// the registry's number hold.
constexpr LPARAM kLargestSize = INT32_MAX;

// Pixels of the screen per inch, as the rich edit control lays out points.
constexpr int kPointsToPixels = 96;
constexpr float kLargestMeasuredSize = 16384.0f;
// The sample's lines: levels 0 to 8.
constexpr std::int32_t kSampleLines = 9;
// What the sample editor keeps free above and below its lines.
constexpr LONG kSampleMargin = 4;

// The radio buttons of HighQuotingLevel, by position.
constexpr int kRadioGroup[] = {IDC_APPEARANCE_USE_LAST, IDC_APPEARANCE_CYCLE};

std::string WindowText(HWND hwnd) {
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(hwnd)) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The decimal number the text starts with; 0 when it starts with none.
float LeadingNumber(const std::string& text) {
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() ? value : 0.0f;
}

// The height of a line of text in that face and size on the device context.
LONG LineHeight(HDC dc, const ElementStyle& style, float points) {
  // Past a rich edit control's largest size (1638 points) nothing grows;
  // a size that is no number measures as 0.
  const float measured = points > 0 ? std::min(points, kLargestMeasuredSize) : 0.0f;
  LOGFONTA log{};
  log.lfHeight = -MulDiv(static_cast<int>(measured), kPointsToPixels, 72);
  std::snprintf(log.lfFaceName, sizeof log.lfFaceName, "%s", style.FontName.c_str());
  HFONT font = CreateFontIndirectA(&log);
  const HGDIOBJ previous = SelectObject(dc, font);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, previous);
  DeleteObject(font);
  return metrics.tmHeight;
}

}  // namespace

AppearanceDialog::AppearanceDialog(QuoteSettings* settings)
    : ModalDialog(IDD_APPEARANCE), settings_(settings) {
  saved_.styles = settings->Styles;
  saved_.keep_default_font = settings->KeepDefaultFont;
  saved_.high_quoting_level = settings->HighQuotingLevel;
}

BOOL AppearanceDialog::OnInitDialog() {
  element_list_.Attach(Item(IDC_APPEARANCE_ELEMENT));
  font_list_.Subclass(Item(IDC_APPEARANCE_FONT));
  color_list_.Subclass(Item(IDC_APPEARANCE_COLOR));
  sample_editor_.Attach(Item(IDC_APPEARANCE_SAMPLE));
  size_field_.Attach(Item(IDC_APPEARANCE_SIZE));
  // Up raises the size (the platform's default range runs the other way).
  SendDlgItemMessageA(hwnd(), IDC_APPEARANCE_SIZE_SPIN, UDM_SETRANGE32, 0, kLargestSize);

  const std::int32_t level = settings_->HighQuotingLevel;
  if (level == 0 || level == 1) CheckDlgButton(hwnd(), kRadioGroup[level], BST_CHECKED);
  CheckDlgButton(hwnd(), IDC_APPEARANCE_KEEP_DEFAULT_FONT,
                 settings_->KeepDefaultFont ? BST_CHECKED : BST_UNCHECKED);

  for (const std::string& name : ElementNames()) {
    SendMessageA(element_list_.hwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  }
  SendMessageA(element_list_.hwnd(), CB_SETCURSEL, 0, 0);

  font_list_.SetDisplayFlags(FontComboBox::kDrawInOwnFont);
  InvalidateRect(font_list_.hwnd(), nullptr, TRUE);
  font_list_.Fill();

  color_list_.AddColorTable();

  const std::string sample = text::Utf16ToAnsi(resources::StringTableText(resources::IDS_SAMPLE_TEXT));
  SETTEXTEX replace{ST_DEFAULT, CP_ACP};
  SendMessageA(sample_editor_.hwnd(), EM_SETTEXTEX, reinterpret_cast<WPARAM>(&replace),
               reinterpret_cast<LPARAM>(sample.c_str()));
  ComPtr<IRichEditOle> ole;
  SendMessageA(sample_editor_.hwnd(), EM_GETOLEINTERFACE, 0,
               reinterpret_cast<LPARAM>(ole.GetAddressOf()));
  if (ole) ole.As(&sample_);

  RecolourSample();
  ShowSelectedStyle();
  return TRUE;
}

bool AppearanceDialog::OnCommand(int id, WORD code, HWND) {
  switch (id) {
    case IDOK:
      settings_->HighQuotingLevel = ReadRadioGroup();
      settings_->KeepDefaultFont = IsDlgButtonChecked(hwnd(), IDC_APPEARANCE_KEEP_DEFAULT_FONT) == BST_CHECKED;
      settings_->Save();
      End(IDOK);
      return true;
    case IDCANCEL:
      settings_->Styles = saved_.styles;
      settings_->KeepDefaultFont = saved_.keep_default_font;
      settings_->HighQuotingLevel = saved_.high_quoting_level;
      settings_->Load();
      End(IDCANCEL);
      return true;
    case IDC_APPEARANCE_ELEMENT:
      if (code == CBN_SELCHANGE) ShowSelectedStyle();
      return code == CBN_SELCHANGE;
    case IDC_APPEARANCE_FONT:
      if (code == CBN_SELCHANGE) ApplyChange(Change::kFont);
      return code == CBN_SELCHANGE;
    case IDC_APPEARANCE_COLOR:
      if (code == CBN_SELCHANGE) ApplyChange(Change::kColour);
      return code == CBN_SELCHANGE;
    case IDC_APPEARANCE_SIZE:
      if (code == EN_CHANGE) ApplyChange(Change::kSize);
      return code == EN_CHANGE;
    case IDC_APPEARANCE_USE_LAST:
    case IDC_APPEARANCE_CYCLE:
      if (code != BN_CLICKED) return false;
      settings_->HighQuotingLevel = ReadRadioGroup();
      RecolourSample();
      return true;
    case IDC_APPEARANCE_KEEP_DEFAULT_FONT:
      if (code != BN_CLICKED) return false;
      settings_->KeepDefaultFont = IsDlgButtonChecked(hwnd(), IDC_APPEARANCE_KEEP_DEFAULT_FONT) == BST_CHECKED;
      EnableFontControls();  // the sample is not coloured again here
      return true;
    default:
      return false;
  }
}

void AppearanceDialog::ShowSelectedStyle() {
  std::string element;
  if (!SelectedElement(&element)) return;
  const ElementStyle style = settings_->Style(element);
  // The element's own font and colour, also when the lists lack them.
  font_list_.SelectFace(style.FontName);
  char size[32];
  std::snprintf(size, sizeof size, "%g", static_cast<double>(style.FontSize));
  // This raises the size field's change, which applies the same size again
  // and colours the sample.
  SetWindowTextA(size_field_.hwnd(), size);
  color_list_.SelectColor(style.ForeColor);
  EnableFontControls();
}

void AppearanceDialog::ApplyChange(Change change) {
  if (element_list_.hwnd() == nullptr) return;
  std::string element;
  if (!SelectedElement(&element)) return;
  ElementStyle& style = settings_->Style(element);
  switch (change) {
    case Change::kFont: {
      const LRESULT selected = SendMessageA(font_list_.hwnd(), CB_GETCURSEL, 0, 0);
      if (selected < 0) break;
      std::vector<char> name(static_cast<std::size_t>(
          SendMessageA(font_list_.hwnd(), CB_GETLBTEXTLEN, static_cast<WPARAM>(selected), 0)) + 1);
      SendMessageA(font_list_.hwnd(), CB_GETLBTEXT, static_cast<WPARAM>(selected),
                   reinterpret_cast<LPARAM>(name.data()));
      style.FontName = name.data();
      break;
    }
    case Change::kColour: {
      COLORREF colour = 0;
      if (color_list_.SelectedColor(&colour)) style.ForeColor = colour;
      break;
    }
    case Change::kSize:
      style.FontSize = LeadingNumber(WindowText(size_field_.hwnd()));
      break;
  }
  RecolourSample();
}

void AppearanceDialog::RecolourSample() {
  if (!sample_) return;
  // The record as the sample shows it: sizes too large for every line of
  // the sample to show are made as large as still lets them, so that a
  // huge size never pushes the lines below it out of sight.
  QuoteSettings shown = *settings_;
  FitSampleSizes(&shown);
  SendMessageA(sample_editor_.hwnd(), EM_SETREADONLY, FALSE, 0);
  shown.ColourDocument(sample_.Get());  // its own errors are its concern
  SendMessageA(sample_editor_.hwnd(), EM_SETREADONLY, TRUE, 0);
}

void AppearanceDialog::FitSampleSizes(QuoteSettings* shown) const {
  if (shown->KeepDefaultFont) return;  // the sizes are the editor's own
  RECT client{};
  GetClientRect(sample_editor_.hwnd(), &client);
  const LONG room = client.bottom - client.top - 2 * kSampleMargin;
  std::vector<std::string> lines;
  float largest = 0;
  for (std::int32_t level = 0; level < kSampleLines; ++level) {
    lines.push_back(shown->ElementForLevel(level));
    largest = std::max(largest, shown->Style(lines.back()).FontSize);
  }
  HDC dc = GetDC(sample_editor_.hwnd());
  const auto height_with = [&](float cap) {
    LONG total = 0;
    for (const std::string& element : lines) {
      const ElementStyle& style = shown->Style(element);
      total += LineHeight(dc, style, std::min(style.FontSize, cap));
    }
    return total;
  };
  // The largest cap at which the lines fit, a tenth smaller each try.
  float cap = largest;
  while (cap > 1 && height_with(cap) > room) cap = std::max(1.0f, cap * 0.9f);
  ReleaseDC(sample_editor_.hwnd(), dc);
  if (cap >= largest) return;
  for (const std::string& element : lines) {
    float& size = shown->Style(element).FontSize;
    size = std::min(size, cap);
  }
}

std::int32_t AppearanceDialog::ReadRadioGroup() const {
  for (std::int32_t i = 0; i < 2; ++i) {
    if (IsDlgButtonChecked(hwnd(), kRadioGroup[i]) == BST_CHECKED) return i;
  }
  return -1;
}

bool AppearanceDialog::SelectedElement(std::string* name) const {
  const LRESULT selected = SendMessageA(element_list_.hwnd(), CB_GETCURSEL, 0, 0);
  if (selected < 0) return false;
  std::vector<char> text(static_cast<std::size_t>(
      SendMessageA(element_list_.hwnd(), CB_GETLBTEXTLEN, static_cast<WPARAM>(selected), 0)) + 1);
  SendMessageA(element_list_.hwnd(), CB_GETLBTEXT, static_cast<WPARAM>(selected),
               reinterpret_cast<LPARAM>(text.data()));
  *name = text.data();
  return true;
}

void AppearanceDialog::EnableFontControls() {
  const BOOL enable = settings_->KeepDefaultFont ? FALSE : TRUE;
  EnableWindow(font_list_.hwnd(), enable);
  EnableWindow(size_field_.hwnd(), enable);
}

}  // namespace vantry::settings
