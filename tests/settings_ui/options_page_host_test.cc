// The options page in the Outlook host's Options dialog, added the way the
// add-in adds it when Outlook raises OptionsPagesAdd, and used by a person.
#include <gtest/gtest.h>

#include <memory>

#include "platform/outlook/outlook_test_support.h"
#include "platform/window/window_geometry.h"
#include "resources/resource_ids.h"
#include "settings_ui/cadrelle_page.h"
#include "support/person.h"

namespace vantry::settings::testing {
namespace {

using outlook::OptionsDialog;
using vantry::testing::DialogHand;
using vantry::testing::Person;

class OptionsPageHostTest : public outlook::testing::HostTest {
 protected:
  OptionsPageHostTest() {
    // What the add-in does at OptionsPagesAdd: a page bound to its record,
    // added with no title of its own.
    events_ = Listen(host_.application(), DIID_ApplicationEvents, "app", &log_);
    events_->on_event = [this](DISPID id, DISPPARAMS* params) {
      if (id != DISPID_ApplicationEvents_OptionsPagesAdd || !settings_) return;
      ComPtr<PropertyPages> pages;
      if (FAILED(params->rgvarg[0].pdispVal->QueryInterface(
              UuidOf<PropertyPages>(), reinterpret_cast<void**>(pages.GetAddressOf())))) {
        return;
      }
      ComPtr<IDispatch> page;
      ASSERT_EQ(CreateCadrellePage(settings_, page.GetAddressOf()), S_OK);
      VARIANT argument;
      VariantInit(&argument);
      V_VT(&argument) = VT_DISPATCH;
      V_DISPATCH(&argument) = page.Get();
      EXPECT_EQ(pages->Add(argument, nullptr), S_OK);
    };
  }

  static HWND Face(const OptionsDialog& dialog) {
    return FindWindowExA(dialog.window(), nullptr, "#32770", nullptr);
  }

  std::shared_ptr<QuoteSettings> settings_ = std::make_shared<QuoteSettings>();
  std::vector<std::string> log_;
  ComPtr<outlook::testing::RecordingSink> events_;
};

TEST_F(OptionsPageHostTest, ThePageIsATabTitledByItsCaptionWithItsFaceInPlace) {
  OptionsDialog dialog = host_.OpenOptions();
  ASSERT_EQ(dialog.tabs().size(), 1u);
  EXPECT_EQ(dialog.tabs()[0].title, u"Cadrelle");
  HWND face = Face(dialog);
  ASSERT_NE(face, nullptr);
  EXPECT_TRUE(IsWindowVisible(face));
  EXPECT_NE(GetDlgItem(face, IDC_PAGE_APPEARANCE), nullptr);
  EXPECT_TRUE(dialog.tabs()[0].site->in_place_active());
  window::PumpMessages();
  EXPECT_TRUE(dialog.tabs()[0].site->ui_active());
  EXPECT_FALSE(dialog.apply_enabled());
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog.window(), outlook::kApplyButtonId)));
  EXPECT_EQ(GetActiveWindow(), dialog.window());

  dialog.Close();
  EXPECT_FALSE(IsWindow(face));
  EXPECT_FALSE(dialog.tabs()[0].site->in_place_active());
}

TEST_F(OptionsPageHostTest, OkInADialogEnablesApplyAndApplyCleansThePage) {
  OptionsDialog dialog = host_.OpenOptions();
  DialogHand options(dialog.window());
  Person person(dialog.window());
  person.Then([](DialogHand& header) { header.Click(IDCANCEL); });
  options.Click(IDC_PAGE_GENERAL);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog.window(), outlook::kApplyButtonId)));

  person.Then([](DialogHand& header) {
    header.Type(IDC_HEADER_QUOTING_SYMBOLS, ">|");
    header.Click(IDOK);
  });
  options.Click(IDC_PAGE_GENERAL);
  EXPECT_TRUE(person.done());
  EXPECT_EQ(dialog.tabs()[0].site->status_changes(), 1);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog.window(), outlook::kApplyButtonId)));
  options.Click(outlook::kApplyButtonId);
  EXPECT_FALSE(dialog.apply_enabled());
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog.window(), outlook::kApplyButtonId)));

  // Cancel in the Options dialog keeps what the dialog saved at its OK.
  options.Click(IDCANCEL);
  EXPECT_EQ(dialog.window(), nullptr);
  QuoteSettings stored;
  EXPECT_EQ(stored.QuotingSymbols, ">|");
}

TEST_F(OptionsPageHostTest, TabGoesFromTheDialogsButtonsIntoThePage) {
  OptionsDialog dialog = host_.OpenOptions();
  DialogHand options(dialog.window());
  SetFocus(GetDlgItem(dialog.window(), IDCANCEL));
  options.Tab();  // past the disabled Apply into the page, its buttons in their order
  EXPECT_TRUE(options.Focused(IDC_PAGE_GENERAL));
  options.Tab();
  EXPECT_TRUE(options.Focused(IDC_PAGE_APPEARANCE));
  options.Tab();
  EXPECT_TRUE(options.Focused(IDC_PAGE_TEMPLATES));
  options.Tab();
  options.Tab();
  EXPECT_TRUE(options.Focused(IDOK));
  options.Shortcut({VK_SHIFT, VK_TAB});
  options.Shortcut({VK_SHIFT, VK_TAB});
  options.Shortcut({VK_SHIFT, VK_TAB});
  EXPECT_TRUE(options.Focused(IDC_PAGE_APPEARANCE));
  Person person(dialog.window());
  person.Then([](DialogHand& appearance) { appearance.Escape(); });
  options.Press(VK_SPACE);  // presses the focused button
  EXPECT_TRUE(person.done());
}

// Former fault: the page's &Appearance and the Options dialog's &Apply
// shared their accelerator, and in the dialogs &Remove and &Reformat did.
TEST_F(OptionsPageHostTest, EveryAcceleratorReachesItsOwnControl) {
  OptionsDialog dialog = host_.OpenOptions();
  DialogHand options(dialog.window());
  Person person(dialog.window());
  person.Then([](DialogHand& appearance) {
    appearance.Shortcut({VK_MENU, 'U'});
    EXPECT_TRUE(appearance.Checked(IDC_APPEARANCE_USE_LAST));
    appearance.Shortcut({VK_MENU, 'Y'});
    EXPECT_TRUE(appearance.Checked(IDC_APPEARANCE_CYCLE));
    appearance.Shortcut({VK_MENU, 'K'});  // the font controls come on
    appearance.Shortcut({VK_MENU, 'S'});
    EXPECT_TRUE(appearance.Focused(IDC_APPEARANCE_SIZE));
    appearance.Shortcut({VK_MENU, 'E'});
    EXPECT_TRUE(appearance.Focused(IDC_APPEARANCE_ELEMENT));
    appearance.Shortcut({VK_MENU, 'F'});
    EXPECT_TRUE(appearance.Focused(IDC_APPEARANCE_FONT));
    appearance.Shortcut({VK_MENU, 'C'});
    EXPECT_TRUE(appearance.Focused(IDC_APPEARANCE_COLOR));
    appearance.Escape();
  });
  options.Shortcut({VK_MENU, 'P'});
  EXPECT_TRUE(person.done());
  person.Then([](DialogHand& header) {
    header.Shortcut({VK_MENU, 'R'});
    EXPECT_TRUE(header.Checked(IDC_HEADER_REMOVE));
    header.Shortcut({VK_MENU, 'E'});
    EXPECT_FALSE(header.Checked(IDC_HEADER_REFORMAT));
    EXPECT_TRUE(header.Checked(IDC_HEADER_REMOVE));
    header.Shortcut({VK_MENU, 'L'});
    EXPECT_TRUE(header.Focused(IDC_HEADER_MAX_PREFIX));
    header.Shortcut({VK_MENU, 'W'});
    EXPECT_TRUE(header.Focused(IDC_HEADER_TEXT_WRAP));
    header.Shortcut({VK_MENU, 'Q'});
    EXPECT_TRUE(header.Focused(IDC_HEADER_QUOTING_SYMBOLS));
    header.Escape();
  });
  options.Shortcut({VK_MENU, 'G'});
  EXPECT_TRUE(person.done());
  person.Then([](DialogHand& templates) { templates.Escape(); });
  options.Shortcut({VK_MENU, 'T'});
  EXPECT_TRUE(person.done());
}

// Former fault: the page held a plain pointer to the add-in's record, and
// Outlook may keep its Options dialog open after the add-in is unloaded.
TEST_F(OptionsPageHostTest, ThePageStillWorksAfterTheAddInLetsGoOfItsRecord) {
  OptionsDialog dialog = host_.OpenOptions();
  std::weak_ptr<QuoteSettings> record = settings_;
  settings_.reset();  // the add-in is unloaded
  ASSERT_FALSE(record.expired());
  DialogHand options(dialog.window());
  Person person(dialog.window());
  person.Then([](DialogHand& templates) {
    templates.Type(IDC_TEMPLATES_EDITOR, "Hi");
    templates.Click(IDOK);
  });
  options.Click(IDC_PAGE_TEMPLATES);
  EXPECT_TRUE(person.done());
  EXPECT_EQ(record.lock()->TemplateNew, u"Hi");
  options.Click(IDOK);
  QuoteSettings stored;
  EXPECT_EQ(stored.TemplateNew, u"Hi");
}

}  // namespace
}  // namespace vantry::settings::testing
