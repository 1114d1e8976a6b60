// shortcut_hook_test.cc: the five shortcuts typed into Outlook's windows with
// the add-in loaded, and those it passes on to Outlook.
#include <gtest/gtest.h>

#include <initializer_list>

#include "addin_host_support.h"
#include "platform/base/last_error.h"
#include "platform/window/hook.h"
#include "platform/window/keyboard.h"

namespace vantry::addin {
namespace {

using outlook::Explorer;
using outlook::ExplorerOptions;
using outlook::kForwardControlId;
using outlook::kNewControlId;
using outlook::kReplyAllControlId;
using outlook::OutlookItem;
using outlook::testing::ItemText;
using testing::AddInHostTest;
using testing::PlainMessage;

constexpr BYTE VK_MENU = 0x12;  // Alt

constexpr char kMarkedTemplates[] =
    "[HKEY_CURRENT_USER\\Software\\Bellmoor\\Vantry]\n"
    "\"TemplateNew\"=sz:\"NEW\"\n"
    "\"TemplateReply\"=sz:\"REPLY <%=My.Subject%> to <%=My.To%>\"\n"
    "\"TemplateForward\"=sz:\"FORWARD <%=My.Subject%>\"\n";

class ShortcutTest : public AddInHostTest {
 protected:
  ComPtr<Explorer> LoadWithInbox(const ExplorerOptions& options = {}) {
    AddToRegistry(kMarkedTemplates);
    ComPtr<Explorer> inbox =
        host_.OpenFolder(u"Inbox", olMailItem, {PlainMessage(u"Lunch", u"See you\r\n")}, options);
    inbox->Show();
    inbox->Select({0});
    LoadAddIn();
    return inbox;
  }

  // Types the keys; what the window they opened shows: the body of its item
  // (Outlook's own New leaves it empty), or "-" when no window opened.
  std::u16string TypeAndSee(std::initializer_list<BYTE> keys) {
    const std::size_t before = OpenInspectors().size();
    host_.Type(keys);
    if (OpenInspectors().size() == before) return u"-";
    EXPECT_EQ(OpenInspectors().size(), before + 1);
    return ItemText(OpenInspectors().back()->item(), DISPID_Item_Body);
  }
  std::u16string LastItemClass() const {
    return ItemText(OpenInspectors().back()->item(), DISPID_Item_Class);
  }
};

TEST_F(ShortcutTest, PressTheHookedButtonsInAnExplorer) {
  ComPtr<Explorer> inbox = LoadWithInbox();
  struct Case {
    std::initializer_list<BYTE> keys;
    std::u16string seen;
  };
  const Case cases[] = {
      {{VK_CONTROL, 'R'}, u"REPLY RE: Lunch to Ann Smith"},
      {{VK_CONTROL, VK_SHIFT, 'R'}, u"REPLY RE: Lunch to Ann Smith; Bob Jones"},
      {{VK_CONTROL, 'F'}, u"FORWARD FW: Lunch"},
      {{VK_CONTROL, VK_SHIFT, 'M'}, u"NEW"},
      {{VK_CONTROL, 'N'}, u"NEW"},
      // Passed on, and Outlook has no such shortcut.
      {{VK_CONTROL, VK_MENU, 'R'}, u"-"},
      {{VK_CONTROL, VK_SHIFT, 'F'}, u"-"},
      {{'R'}, u"-"},
  };
  for (const Case& c : cases) {
    inbox->Show();
    EXPECT_EQ(TypeAndSee(c.keys), c.seen) << text::Utf16ToUtf8(c.seen);
  }
}

TEST_F(ShortcutTest, PressTheHookedButtonsInAMessageWindow) {
  ComPtr<Explorer> inbox = LoadWithInbox();
  ComPtr<OutlookItem> message = host_.app().MakeItem(PlainMessage(u"Tea", u"At four\r\n"),
                                                     outlook::ItemOrigin::Received);
  ASSERT_EQ(host_.app().DisplayItem(message.Get()), S_OK);
  const ComPtr<outlook::Inspector> window(message->inspector());
  EXPECT_EQ(TypeAndSee({VK_CONTROL, 'R'}), u"REPLY RE: Tea to Ann Smith");
  window->Show();
  EXPECT_EQ(TypeAndSee({VK_CONTROL, VK_SHIFT, 'R'}), u"REPLY RE: Tea to Ann Smith; Bob Jones");
  window->Show();
  EXPECT_EQ(TypeAndSee({VK_CONTROL, 'F'}), u"FORWARD FW: Tea");
  window->Show();
  EXPECT_EQ(TypeAndSee({VK_CONTROL, VK_SHIFT, 'M'}), u"NEW");
  // Ctrl+N outside an explorer is Outlook's own: a new, empty message.
  window->Show();
  EXPECT_EQ(TypeAndSee({VK_CONTROL, 'N'}), u"");
  EXPECT_EQ(LastItemClass(), u"43");
}

TEST_F(ShortcutTest, NewShortcutsOutsideAMailFolderAreOutlooksOwn) {
  ComPtr<Explorer> explorer = LoadWithInbox();
  explorer->SwitchFolder(host_.MakeFolder(u"Calendar", olAppointmentItem, {}));
  EXPECT_EQ(TypeAndSee({VK_CONTROL, 'N'}), u"");
  EXPECT_EQ(LastItemClass(), u"26");
  // Outlook's own New Mail: a mail message even here.
  explorer->Show();
  EXPECT_EQ(TypeAndSee({VK_CONTROL, VK_SHIFT, 'M'}), u"");
  EXPECT_EQ(LastItemClass(), u"43");
  explorer->SwitchFolder(host_.MakeFolder(u"Public", olPostItem, {}));
  explorer->Show();
  EXPECT_EQ(TypeAndSee({VK_CONTROL, 'N'}), u"NEW");
}

TEST_F(ShortcutTest, AHeldShortcutPressesOnce) {
  ComPtr<Explorer> inbox = LoadWithInbox();
  window::KeyDown(VK_CONTROL);
  window::TypeKey('R', 3);  // three auto-repeats, then the release
  window::KeyUp(VK_CONTROL);
  host_.RunMessageLoop();
  // The repeats reached neither the hook's press nor Outlook's accelerator.
  ASSERT_EQ(OpenInspectors().size(), 1u);
  EXPECT_EQ(ItemText(OpenInspectors().back()->item(), DISPID_Item_Body),
            u"REPLY RE: Lunch to Ann Smith");
}

TEST_F(ShortcutTest, AShortcutWhoseButtonIsMissingGoesToOutlook) {
  ExplorerOptions no_reply;
  no_reply.buttons = {kNewControlId, kReplyAllControlId, kForwardControlId};
  ComPtr<Explorer> inbox = LoadWithInbox(no_reply);
  // Outlook's own reply: the original quoted, no template.
  const std::u16string outlooks = TypeAndSee({VK_CONTROL, 'R'});
  EXPECT_NE(outlooks.find(u"See you"), std::u16string::npos) << text::Utf16ToUtf8(outlooks);
  EXPECT_EQ(outlooks.find(u"REPLY"), std::u16string::npos) << text::Utf16ToUtf8(outlooks);
  inbox->Show();
  EXPECT_EQ(TypeAndSee({VK_CONTROL, 'F'}), u"FORWARD FW: Lunch");
  inbox->Show();
  ASSERT_EQ(inbox->Button(kForwardControlId)->Execute(), S_OK);
  EXPECT_EQ(ItemText(OpenInspectors().back()->item(), DISPID_Item_Body), u"FORWARD FW: Lunch");

  // Unloading skips the sink without a button, so the ones after it leave
  // too.
  SAFEARRAY* custom = nullptr;
  EXPECT_EQ(AddIn()->OnDisconnection(ext_dm_UserClosed, &custom), S_OK);
  inbox->Show();
  EXPECT_EQ(TypeAndSee({VK_CONTROL, 'F'}).find(u"FORWARD"), std::u16string::npos);
  inbox->Show();
  ASSERT_EQ(inbox->Button(kForwardControlId)->Execute(), S_OK);
  const std::u16string forwarded = ItemText(OpenInspectors().back()->item(), DISPID_Item_Body);
  EXPECT_NE(forwarded.find(u"See you"), std::u16string::npos) << text::Utf16ToUtf8(forwarded);
  EXPECT_EQ(forwarded.find(u"FORWARD"), std::u16string::npos) << text::Utf16ToUtf8(forwarded);
}

// Former fault: a failing SetWindowsHookEx failed OnConnection, and with it
// the whole add-in.
TEST_F(ShortcutTest, WithoutTheKeyboardHookTheButtonsStillWork) {
  window::RefuseHooks(ERROR_NOT_ENOUGH_MEMORY);
  ComPtr<Explorer> inbox = LoadWithInbox();
  // Outlook's own Reply for the shortcut ...
  const std::u16string outlooks = TypeAndSee({VK_CONTROL, 'R'});
  EXPECT_EQ(outlooks.find(u"REPLY"), std::u16string::npos) << text::Utf16ToUtf8(outlooks);
  EXPECT_NE(outlooks.find(u"See you"), std::u16string::npos) << text::Utf16ToUtf8(outlooks);
  // ... and the add-in's for the button.
  inbox->Show();
  ASSERT_EQ(inbox->Button(outlook::kReplyControlId)->Execute(), S_OK);
  EXPECT_EQ(ItemText(OpenInspectors().back()->item(), DISPID_Item_Body),
            u"REPLY RE: Lunch to Ann Smith");
}

}  // namespace
}  // namespace vantry::addin
