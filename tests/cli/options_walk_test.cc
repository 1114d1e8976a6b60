// Vantry's tab of the Options dialog gone through as `vantry options` goes
// through it, in the host, with the page added the way the add-in adds it
// at OptionsPagesAdd.
#include "cli/options_walk.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "cli/binary_test_support.h"
#include "cli/command.h"
#include "platform/registry/temp_hive.h"
#include "platform/outlook/outlook_test_support.h"
#include "platform/text/string_convert.h"
#include "settings_ui/cadrelle_page.h"

namespace vantry::cli {
namespace {

class OptionsWalk : public outlook::testing::HostTest {
 protected:
  OptionsWalk() {
    events_ = Listen(host_.application(), DIID_ApplicationEvents, "app", &log_);
    events_->on_event = [this](DISPID id, DISPPARAMS* params) {
      if (id != DISPID_ApplicationEvents_OptionsPagesAdd) return;
      ComPtr<PropertyPages> pages;
      ASSERT_EQ(params->rgvarg[0].pdispVal->QueryInterface(
                    UuidOf<PropertyPages>(), reinterpret_cast<void**>(pages.GetAddressOf())),
                S_OK);
      ComPtr<IDispatch> page;
      ASSERT_EQ(settings::CreateCadrellePage(settings_, page.GetAddressOf()), S_OK);
      VARIANT argument;
      VariantInit(&argument);
      V_VT(&argument) = VT_DISPATCH;
      V_DISPATCH(&argument) = page.Get();
      EXPECT_EQ(pages->Add(argument, nullptr), S_OK);
    };
  }

  std::string Walk(const std::vector<OptionsField>& changes,
                   const std::optional<std::string>& pictures = std::nullopt) {
    outlook::OptionsDialog options = host_.OpenOptions();
    return text::Utf16ToUtf8(WalkOptions(options, changes, pictures));
  }

  std::shared_ptr<settings::QuoteSettings> settings_ = std::make_shared<settings::QuoteSettings>();
  std::vector<std::string> log_;
  ComPtr<outlook::testing::RecordingSink> events_;
};

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST_F(OptionsWalk, ListsWhatEachDialogShows) {
  const std::string listing = Walk({});
  if (std::getenv("VANTRY_SHOW_LISTING")) std::fputs(listing.c_str(), stdout);
  for (const char* line : {
           "# Header Format\nQuoting symbols = >:|\nSqueeze extra spaces = on\n"
           "Automatically wrap text at = 76\nRefill quoted paragraphs = off\n"
           "Quoting prefix: Max Length = 3\n"
           "Quoting prefix = Front\nReformat Outlook reply and forward headers = on\n"
           "Header format = %Sent% %From% <%Email%> wrote:\n# Appearance\n",
           "\nKeep default font family and size = on\n",
           "\nNon-quoted text: Color = #000000\n",
           "\nQuoting Level1: Color = #0000FF\n",
           "\nQuoting Level2: Color = #009300\n",
           "\n# Message templates\nTemplate: New <<END\n",
           "\nTemplate: Reply <<END\nOn <%=Original.SentOn%> <%=Original.SenderName%> wrote:\n"
           "<%=My.Body%>\nEND\n",
       }) {
    EXPECT_TRUE(Has(listing, line)) << line << "\n--- in ---\n" << listing;
  }
  EXPECT_TRUE(Has(listing, "\nQuoting Level6: Size = ")) << listing;
}

TEST_F(OptionsWalk, ChangesAreMadeInTheDialogsAndSaved) {
  const std::string listing =
      Walk({{"Quoting symbols", ">|"},
            {"Squeeze extra spaces", "off"},
            {"Quoting prefix", "Keep"},
            {"Automatically wrap text at", "60"},
            {"Quoting Level1: Color", "#ff0000"},  // any case
            {"Quoting Level2: Size", "12"},
            {"Template: Reply", "Hi,\r\n<%=My.Body%>"},
            // After the size: the check box that enables it goes first.
            {"Keep default font family and size", "off"}});
  EXPECT_TRUE(Has(listing, "Quoting symbols = >|\nSqueeze extra spaces = off\n"
                           "Automatically wrap text at = 60\n"))
      << listing;
  EXPECT_TRUE(Has(listing, "Quoting prefix = Keep\n")) << listing;
  EXPECT_TRUE(Has(listing, "Template: Reply <<END\nHi,\n<%=My.Body%>\nEND\n")) << listing;
  settings::QuoteSettings stored;
  EXPECT_EQ(stored.QuotingSymbols, ">|");
  EXPECT_FALSE(stored.SqueezeSpaces);
  EXPECT_EQ(stored.TextWrap, 60);
  EXPECT_EQ(stored.PrefixReformat, settings::QuoteSettings::Keep);
  EXPECT_EQ(stored.Style("Quoting Level1").ForeColor, RGB(255, 0, 0));
  EXPECT_EQ(stored.Style("Quoting Level2").FontSize, 12);
  ASSERT_TRUE(stored.TemplateReply.has_value());
  EXPECT_TRUE(stored.TemplateReply->starts_with(u"Hi,")) << text::Utf16ToUtf8(*stored.TemplateReply);
}

TEST_F(OptionsWalk, AValueThatDoesNotFitStopsWithNothingOfItsDialogSaved) {
  const struct {
    OptionsField change;
    const char* error;
  } cases[] = {
      {{"Squeeze extra spaces", "maybe"}, "\"Squeeze extra spaces\" needs on or off, not \"maybe\""},
      {{"Quoting prefix", "Middle"},
       "\"Quoting prefix\" needs Front or Remove or Keep, not \"Middle\""},
      {{"Automatically wrap text at", "7x"}, "\"Automatically wrap text at\" needs a number, not \"7x\""},
      {{"Quoting Level1: Color", "#123456"},
       "\"Quoting Level1: Color\" needs one of the list's colours as #RRGGBB, not \"#123456\""},
      {{"Quoting Level9: Font", "Arial"},
       "\"Quoting Level9: Font\": the dialog lists no \"Quoting Level9\""},
      {{"Template: New", "Привет"}, "\"Template: New\": the value has characters that Windows-1252 lacks"},
      {{"Header format", "%From%\r\nwrote:"}, "\"Header format\" is one line: the value has a line break"},
      {{"Non-quoted text: Font", "DejaVu Sans"},
       "\"Non-quoted text: Font\" cannot be changed while \"Keep default font family and size\" is on"},
  };
  for (const auto& c : cases) {
    try {
      Walk({{"Quoting symbols", ">|"}, c.change});
      ADD_FAILURE() << "no failure for " << c.change.name;
    } catch (const CommandError& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
  settings::QuoteSettings stored;
  // The Header Format dialog's own changes went with its Cancel where its
  // field failed; a failure in a later dialog leaves the earlier saved.
  EXPECT_EQ(stored.Style("Quoting Level1").ForeColor, RGB(0, 0, 255));
}

// Former fault: OK in a dialog that refused a value (a beep, the focus on the
// field) was taken for saved; the dialog was left idle and given up, and
// the walk listed the refused value.
TEST_F(OptionsWalk, AValueTheDialogRefusesIsAFailureAndNothingIsSaved) {
  try {
    Walk({{"Quoting symbols", ">|"}, {"Automatically wrap text at", "99999999999"}});
    ADD_FAILURE() << "no failure";
  } catch (const CommandError& e) {
    EXPECT_STREQ(e.what(),
                 "\"Automatically wrap text at\": the Header Format dialog refuses \"99999999999\" "
                 "(it takes a whole number up to 2147483647)");
  }
  settings::QuoteSettings stored;
  EXPECT_EQ(stored.QuotingSymbols, ">:|");
  EXPECT_EQ(stored.TextWrap, 76);
}

// Former fault: the dialogs save without a word when the registry cannot be
// written, and the walk said nothing either.
TEST_F(OptionsWalk, ARegistryThatCannotBeWrittenIsAFailure) {
  TempHive hive;
  hive.Write("");
  const std::string path = hive.path() + "/inside";  // its folder is a file
  ::setenv("VANTRY_REGISTRY", path.c_str(), 1);
  try {
    Walk({{"Quoting symbols", ">|"}});
    ADD_FAILURE() << "no failure";
  } catch (const CommandError& e) {
    EXPECT_EQ(std::string(e.what()),
              "the settings could not be saved in " + path + " (the file cannot be written there)");
  }
}

TEST_F(OptionsWalk, PicturesOfTheOptionsDialogAndEachDialog) {
  ScratchFolder folder;
  Walk({}, folder.path());
  for (const auto& [file, text] : {std::pair{"options.svg", "Change the appearance of messages."},
                                   {"header-format.svg", "Quoting symbols"},
                                   {"appearance.svg", "Element:"},
                                   {"templates.svg", "Forward"}}) {
    const std::string svg = folder.Read(file);
    EXPECT_TRUE(svg.starts_with("<?xml")) << file;
    EXPECT_TRUE(Has(svg, ">" + std::string(text))) << file << "\n" << svg.substr(0, 2000);
    EXPECT_TRUE(svg.ends_with("</svg>\n")) << file;
    // Text stands at its baseline in a face with the platform's widths:
    // nothing that librsvg and Chromium draw differently.
    EXPECT_FALSE(Has(svg, "dominant-baseline")) << file;
    EXPECT_FALSE(Has(svg, "textLength")) << file;
  }
  // What the controls draw: round radio buttons, the combo boxes' and
  // up-downs' arrows, the page's icons in their pixels.
  EXPECT_TRUE(Has(folder.Read("header-format.svg"), "<circle")) << "radio buttons";
  const std::string appearance = folder.Read("appearance.svg");
  EXPECT_TRUE(Has(appearance, "<polygon")) << "arrows";
  EXPECT_TRUE(Has(folder.Read("options.svg"), "shape-rendering=\"crispEdges\"")) << "icon pixels";
}

}  // namespace
}  // namespace vantry::cli
