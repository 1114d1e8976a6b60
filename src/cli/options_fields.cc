#include "cli/options_fields.h"

#include <cctype>
#include <cstdio>

#include "cli/command.h"
#include "platform/text/string_convert.h"
#include "resources/resource_ids.h"

namespace vantry::cli {
namespace {

enum class Kind { Text, Number, Check, Choice };

struct Choice {
  int id;
  const char* label;
};

struct Field {
  const char* name;
  Kind kind;
  int id;  // the control (the first radio button of a choice)
  std::vector<Choice> choices;
};

const std::vector<Field>& HeaderFormatFields() {
  static const std::vector<Field> fields = {
      {"Quoting symbols", Kind::Text, IDC_HEADER_QUOTING_SYMBOLS, {}},
      {"Squeeze extra spaces", Kind::Check, IDC_HEADER_SQUEEZE, {}},
      {"Automatically wrap text at", Kind::Number, IDC_HEADER_TEXT_WRAP, {}},
      {"Refill quoted paragraphs", Kind::Check, IDC_HEADER_REFILL, {}},
      {"Quoting prefix: Max Length", Kind::Number, IDC_HEADER_MAX_PREFIX, {}},
      {"Quoting prefix",
       Kind::Choice,
       IDC_HEADER_FRONT,
       {{IDC_HEADER_FRONT, "Front"}, {IDC_HEADER_REMOVE, "Remove"}, {IDC_HEADER_KEEP, "Keep"}}},
      {"Reformat Outlook reply and forward headers", Kind::Check, IDC_HEADER_REFORMAT, {}},
      {"Header format", Kind::Text, IDC_HEADER_FORMAT, {}},
  };
  return fields;
}

const std::vector<Field>& AppearanceFields() {
  static const std::vector<Field> fields = {
      {"Keep default font family and size", Kind::Check, IDC_APPEARANCE_KEEP_DEFAULT_FONT, {}},
      {"For higher quoting levels",
       Kind::Choice,
       IDC_APPEARANCE_USE_LAST,
       {{IDC_APPEARANCE_USE_LAST, "Use last quoting format"},
        {IDC_APPEARANCE_CYCLE, "Cycle last two quoting formats"}}},
  };
  return fields;
}

constexpr const char* kFontSuffix = ": Font";
constexpr const char* kColorSuffix = ": Color";
constexpr const char* kSizeSuffix = ": Size";
constexpr const char* kTemplatePrefix = "Template: ";

std::string WithoutMnemonic(const std::string& label) {
  std::string text;
  for (std::size_t i = 0; i < label.size(); ++i) {
    if (label[i] == '&' && i + 1 < label.size()) ++i;
    text += label[i];
  }
  return text;
}

// ANSI text of a dialog as UTF-8 with CR LF line breaks, and back.
std::string FromDialog(const std::string& ansi) {
  std::string crlf;
  for (std::size_t i = 0; i < ansi.size(); ++i) {
    crlf += ansi[i];
    if (ansi[i] == '\r' && (i + 1 >= ansi.size() || ansi[i + 1] != '\n')) crlf += '\n';
  }
  return text::Utf16ToUtf8(text::AnsiToUtf16(crlf));
}

std::string ToDialog(const OptionsField& field) {
  const std::optional<std::u16string> wide = text::Utf8ToUtf16(field.value);
  if (!wide) throw CommandError("\"" + field.name + "\": the value is not UTF-8");
  const std::string ansi = text::Utf16ToAnsi(*wide);
  if (text::AnsiToUtf16(ansi) != *wide) {
    throw CommandError("\"" + field.name + "\": the value has characters that Windows-1252 lacks");
  }
  return ansi;
}

std::string ColourText(ULONG_PTR data) {
  const auto colour = static_cast<unsigned>(data & 0xFFFFFF);
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF,
                (colour >> 16) & 0xFF);
  return text;
}

std::string Read(const Field& field, DialogHand& dialog) {
  switch (field.kind) {
    case Kind::Text:
    case Kind::Number: return FromDialog(dialog.Text(field.id));
    case Kind::Check: return dialog.Checked(field.id) ? "on" : "off";
    case Kind::Choice:
      for (const Choice& choice : field.choices) {
        if (dialog.Checked(choice.id)) return choice.label;
      }
      return {};
  }
  return {};
}

[[noreturn]] void BadValue(const OptionsField& field, const std::string& wanted) {
  throw CommandError("\"" + field.name + "\" needs " + wanted + ", not \"" + field.value + "\"");
}

// A person cannot change a disabled field: nor can --set.
void RequireEnabled(DialogHand& dialog, int id, const OptionsField& change) {
  if (dialog.Enabled(id)) return;
  const bool font = id == IDC_APPEARANCE_FONT || id == IDC_APPEARANCE_SIZE;
  throw CommandError("\"" + change.name + "\" cannot be changed while " +
                     (font ? "\"Keep default font family and size\" is on"
                           : std::string("its field is disabled")));
}

// What a field of digits takes: what the edit control lets a person type.
void RequireDigits(const OptionsField& change) {
  if (change.value.empty() || change.value.find_first_not_of("0123456789") != std::string::npos) {
    BadValue(change, "a number");
  }
}

void Write(const Field& field, DialogHand& dialog, const OptionsField& change) {
  RequireEnabled(dialog, field.id, change);
  switch (field.kind) {
    case Kind::Text:
      // The dialog's text fields are one line each (the templates are not
      // fields of this table).
      if (change.value.find_first_of("\r\n") != std::string::npos) {
        throw CommandError("\"" + change.name + "\" is one line: the value has a line break");
      }
      dialog.Paste(field.id, ToDialog(change));
      return;
    case Kind::Number:
      RequireDigits(change);
      dialog.Paste(field.id, change.value);
      return;
    case Kind::Check:
      if (change.value != "on" && change.value != "off") BadValue(change, "on or off");
      dialog.Check(field.id, change.value == "on");
      return;
    case Kind::Choice: {
      std::string labels;
      for (const Choice& choice : field.choices) {
        if (change.value == choice.label) {
          dialog.Check(choice.id);
          return;
        }
        labels += labels.empty() ? "" : " or ";
        labels += choice.label;
      }
      BadValue(change, labels);
    }
  }
}

int FindEntry(DialogHand& dialog, int id, const std::string& text) {
  for (int i = 0; i < dialog.EntryCount(id); ++i) {
    if (dialog.EntryText(id, i) == text) return i;
  }
  return -1;
}

void SelectElement(DialogHand& dialog, int index) {
  if (dialog.Selected(IDC_APPEARANCE_ELEMENT) != index) {
    dialog.PickIndex(IDC_APPEARANCE_ELEMENT, index);
  }
}

std::vector<OptionsField> ReadAppearance(DialogHand& dialog) {
  std::vector<OptionsField> fields;
  for (const Field& field : AppearanceFields()) fields.push_back({field.name, Read(field, dialog)});
  for (int element = 0; element < dialog.EntryCount(IDC_APPEARANCE_ELEMENT); ++element) {
    SelectElement(dialog, element);
    const std::string name = FromDialog(dialog.EntryText(IDC_APPEARANCE_ELEMENT, element));
    const int font = dialog.Selected(IDC_APPEARANCE_FONT);
    const int colour = dialog.Selected(IDC_APPEARANCE_COLOR);
    fields.push_back({name + kFontSuffix,
                      font < 0 ? "" : FromDialog(dialog.EntryText(IDC_APPEARANCE_FONT, font))});
    fields.push_back({name + kColorSuffix,
                      colour < 0 ? "" : ColourText(dialog.EntryData(IDC_APPEARANCE_COLOR, colour))});
    fields.push_back({name + kSizeSuffix, FromDialog(dialog.Text(IDC_APPEARANCE_SIZE))});
  }
  return fields;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// One element's font, colour or size.
void WriteElementStyle(DialogHand& dialog, const OptionsField& change) {
  const std::string suffix = EndsWith(change.name, kFontSuffix)    ? kFontSuffix
                             : EndsWith(change.name, kColorSuffix) ? kColorSuffix
                                                                   : kSizeSuffix;
  const std::string element = change.name.substr(0, change.name.size() - suffix.size());
  const int index = FindEntry(dialog, IDC_APPEARANCE_ELEMENT,
                              ToDialog({change.name, element}));
  if (index < 0) throw CommandError("\"" + change.name + "\": the dialog lists no \"" + element + "\"");
  SelectElement(dialog, index);
  if (suffix == kFontSuffix) {
    RequireEnabled(dialog, IDC_APPEARANCE_FONT, change);
    const int font = FindEntry(dialog, IDC_APPEARANCE_FONT, ToDialog(change));
    if (font < 0) BadValue(change, "a font of the list");
    dialog.PickIndex(IDC_APPEARANCE_FONT, font);
  } else if (suffix == kColorSuffix) {
    std::string wanted = change.value;
    for (char& c : wanted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (int i = 0; i < dialog.EntryCount(IDC_APPEARANCE_COLOR); ++i) {
      if (ColourText(dialog.EntryData(IDC_APPEARANCE_COLOR, i)) == wanted) {
        dialog.PickIndex(IDC_APPEARANCE_COLOR, i);
        return;
      }
    }
    BadValue(change, "one of the list's colours as #RRGGBB");
  } else {
    RequireEnabled(dialog, IDC_APPEARANCE_SIZE, change);
    RequireDigits(change);
    dialog.Paste(IDC_APPEARANCE_SIZE, change.value);
  }
}

std::vector<OptionsField> ReadTemplates(DialogHand& dialog) {
  std::vector<OptionsField> fields;
  const int shown = dialog.SelectedTab(IDC_TEMPLATES_TABS);
  for (int tab = 0; tab < dialog.TabCount(IDC_TEMPLATES_TABS); ++tab) {
    dialog.SwitchTab(IDC_TEMPLATES_TABS, tab);
    fields.push_back({kTemplatePrefix + WithoutMnemonic(dialog.TabText(IDC_TEMPLATES_TABS, tab)),
                      FromDialog(dialog.Text(IDC_TEMPLATES_EDITOR))});
  }
  if (shown >= 0) dialog.SwitchTab(IDC_TEMPLATES_TABS, shown);
  return fields;
}

void WriteTemplate(DialogHand& dialog, const OptionsField& change) {
  for (int tab = 0; tab < dialog.TabCount(IDC_TEMPLATES_TABS); ++tab) {
    if (kTemplatePrefix + WithoutMnemonic(dialog.TabText(IDC_TEMPLATES_TABS, tab)) == change.name) {
      dialog.SwitchTab(IDC_TEMPLATES_TABS, tab);
      dialog.Paste(IDC_TEMPLATES_EDITOR, ToDialog(change));
      return;
    }
  }
  throw CommandError("the dialog has no \"" + change.name + "\"");
}

const Field* FindField(const std::vector<Field>& fields, const std::string& name) {
  for (const Field& field : fields) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

}  // namespace

const std::vector<OptionsDialogInfo>& OptionsDialogs() {
  static const std::vector<OptionsDialogInfo> dialogs = {
      {OptionsDialogKind::HeaderFormat, "Header Format", IDC_PAGE_GENERAL, "header-format"},
      {OptionsDialogKind::Appearance, "Appearance", IDC_PAGE_APPEARANCE, "appearance"},
      {OptionsDialogKind::Templates, "Message templates", IDC_PAGE_TEMPLATES, "templates"},
  };
  return dialogs;
}

std::vector<OptionsField> ReadOptionsFields(OptionsDialogKind kind, DialogHand& dialog) {
  switch (kind) {
    case OptionsDialogKind::HeaderFormat: {
      std::vector<OptionsField> fields;
      for (const Field& field : HeaderFormatFields()) {
        fields.push_back({field.name, Read(field, dialog)});
      }
      return fields;
    }
    case OptionsDialogKind::Appearance: return ReadAppearance(dialog);
    case OptionsDialogKind::Templates: return ReadTemplates(dialog);
  }
  return {};
}

std::string FieldOfControl(OptionsDialogKind kind, int id) {
  if (kind == OptionsDialogKind::HeaderFormat) {
    for (const Field& field : HeaderFormatFields()) {
      if (field.id == id) return field.name;
    }
  }
  return {};
}

std::optional<OptionsDialogKind> DialogOfField(const std::string& name) {
  if (FindField(HeaderFormatFields(), name)) return OptionsDialogKind::HeaderFormat;
  if (FindField(AppearanceFields(), name) || EndsWith(name, kFontSuffix) ||
      EndsWith(name, kColorSuffix) || EndsWith(name, kSizeSuffix)) {
    return OptionsDialogKind::Appearance;
  }
  if (name.starts_with(kTemplatePrefix)) return OptionsDialogKind::Templates;
  return std::nullopt;
}

void WriteOptionsFields(OptionsDialogKind kind, DialogHand& dialog,
                        const std::vector<OptionsField>& changes) {
  // The dialog's own fields go first, so that "Keep default font family and
  // size=off" enables the fonts and sizes it is given with, in any order.
  std::vector<OptionsField> ordered;
  for (const bool own : {true, false}) {
    for (const OptionsField& change : changes) {
      const bool is_own = kind != OptionsDialogKind::Appearance ||
                          FindField(AppearanceFields(), change.name) != nullptr;
      if (is_own == own) ordered.push_back(change);
    }
  }
  for (const OptionsField& change : ordered) {
    switch (kind) {
      case OptionsDialogKind::HeaderFormat:
      case OptionsDialogKind::Appearance: {
        const Field* field = FindField(
            kind == OptionsDialogKind::HeaderFormat ? HeaderFormatFields() : AppearanceFields(),
            change.name);
        if (field != nullptr) {
          Write(*field, dialog, change);
        } else {
          WriteElementStyle(dialog, change);
        }
        break;
      }
      case OptionsDialogKind::Templates: WriteTemplate(dialog, change); break;
    }
  }
}

}  // namespace vantry::cli
