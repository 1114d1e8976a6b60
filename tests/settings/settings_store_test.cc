// QuoteSettings::Load and Save against hive files written for each case.
#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/registry/hive_store.h"
#include "platform/registry/temp_hive.h"
#include "platform/registry/winreg.h"
#include "settings/quote_settings.h"

namespace vantry::settings {
namespace {

constexpr const char* kKey = "[HKEY_CURRENT_USER\\Software\\Bellmoor\\Vantry]\n";

std::string ElementKey(const std::string& element) {
  return "[HKEY_CURRENT_USER\\Software\\Bellmoor\\Vantry\\" + element + "]\n";
}

// Two records are equal in every persisted field.
void ExpectSameSettings(const QuoteSettings& a, const QuoteSettings& b) {
  EXPECT_EQ(a.QuotingSymbols, b.QuotingSymbols);
  EXPECT_EQ(a.SqueezeSpaces, b.SqueezeSpaces);
  EXPECT_EQ(a.TextWrap, b.TextWrap);
  EXPECT_EQ(a.MaxPrefix, b.MaxPrefix);
  EXPECT_EQ(a.PrefixReformat, b.PrefixReformat);
  EXPECT_EQ(a.ReformatOutlookHeader, b.ReformatOutlookHeader);
  EXPECT_EQ(a.HeaderFormat, b.HeaderFormat);
  EXPECT_EQ(a.Styles, b.Styles);
  EXPECT_EQ(a.KeepDefaultFont, b.KeepDefaultFont);
  EXPECT_EQ(a.HighQuotingLevel, b.HighQuotingLevel);
  EXPECT_EQ(a.TemplateNew, b.TemplateNew);
  EXPECT_EQ(a.TemplateReply, b.TemplateReply);
  EXPECT_EQ(a.TemplateForward, b.TemplateForward);
}

QuoteSettings Defaults() {
  QuoteSettings settings;
  settings.SetDefaults();
  return settings;
}

class SettingsStore : public ::testing::Test {
 protected:
  TempHive hive_;
};

TEST_F(SettingsStore, NoKeyGivesDefaultsAndFirstSaveWritesEverything) {
  QuoteSettings settings;
  ExpectSameSettings(settings, Defaults());
  settings.Save();
  const std::string text = registry::ExportHiveText();
  for (const char* value :
       {"\"QuotingSymbols\"=sz:\">:|\"", "\"SqueezeSpaces\"=dword:00000001",
        "\"TextWrap\"=dword:0000004c", "\"MaxPrefix\"=dword:00000003",
        "\"PrefixReformat\"=dword:00000000", "\"KeepDefaultFont\"=dword:00000001",
        "\"HighQuotingLevel\"=dword:00000001", "\"ReformatOutlookHeader\"=dword:00000001",
        "\"HeaderFormat\"=sz:\"%Sent% %From% <%Email%> wrote:\"",
        "\"TemplateNew\"=sz:\"Hello,  \\x0d\\x0a \\x0d\\x0a--\\x0d\\x0aSincerely yours, YOUR NAME\"",
        "\"TemplateReply\"=sz:\"On <%=Original.SentOn%>", "\"TemplateForward\"=sz:\"On <%="}) {
    EXPECT_NE(text.find(value), std::string::npos) << value;
  }
  for (const char* element : {"Non-quoted text", "Quoting Level1", "Quoting Level2",
                              "Quoting Level3", "Quoting Level4", "Quoting Level5",
                              "Quoting Level6"}) {
    EXPECT_NE(text.find(ElementKey(element) + "\"FontName\"=sz:\"Courier New\"\n"
                                              "\"FontSize\"=dword:0000000a\n"
                                              "\"ForeColor\"=dword:"),
              std::string::npos)
        << element;
  }
  EXPECT_NE(text.find("\"ForeColor\"=dword:00009300"), std::string::npos);  // Level2 green
  ExpectSameSettings(QuoteSettings(), settings);
}

TEST_F(SettingsStore, ValuesOfTheWrongKindKeepTheField) {
  hive_.Write(std::string(kKey) +
              "\"TextWrap\"=sz:\"60\"\n"                 // text where a number belongs
              "\"MaxPrefix\"=hex(4):05,01\n"             // short DWORD: the low bytes
              "\"PrefixReformat\"=hex(4):01,00,00,00,00\n"  // too long: ignored
              "\"QuotingSymbols\"=dword:0000003e\n"      // number where text belongs
              "\"HeaderFormat\"=hex:41,42\n"             // REG_BINARY: ignored
              "\"HighQuotingLevel\"=hex(11):05,00,00,00,00,00,00,00\n");
  const QuoteSettings settings;
  EXPECT_EQ(settings.TextWrap, 76);
  EXPECT_EQ(settings.MaxPrefix, 0x105);
  EXPECT_EQ(settings.PrefixReformat, QuoteSettings::Front);
  EXPECT_EQ(settings.QuotingSymbols, ">:|");
  EXPECT_EQ(settings.HeaderFormat, "%Sent% %From% <%Email%> wrote:");
  EXPECT_EQ(settings.HighQuotingLevel, 1);
}

TEST_F(SettingsStore, StringsAndNumbersAsStored) {
  hive_.Write(std::string(kKey) +
              "\"QuotingSymbols\"=expand_sz:\"%USERNAME%>\"\n"  // never expanded
              "\"HeaderFormat\"=hex(1):41,42\n"                // no NUL: taken whole
              "\"TemplateNew\"=sz:\"caf\\xe9\\x00tail\"\n"     // up to the NUL, ANSI
              "\"TemplateReply\"=sz:\"\"\n"                    // empty, not absent
              "\"SqueezeSpaces\"=dword:00000000\n"
              "\"KeepDefaultFont\"=dword:00000007\n"
              "\"ReformatOutlookHeader\"=dword:00000007\n"
              "\"TextWrap\"=dword:ffffffff\n"
              "\"HighQuotingLevel\"=dword:00000005\n");
  const QuoteSettings settings;
  EXPECT_EQ(settings.QuotingSymbols, "%USERNAME%>");
  EXPECT_EQ(settings.HeaderFormat, "AB");
  EXPECT_EQ(settings.TemplateNew, u"caf\u00e9");
  ASSERT_TRUE(settings.TemplateReply.has_value());
  EXPECT_EQ(*settings.TemplateReply, u"");
  EXPECT_FALSE(settings.SqueezeSpaces);
  EXPECT_TRUE(settings.KeepDefaultFont);
  EXPECT_EQ(settings.ReformatOutlookHeader, 1);
  EXPECT_EQ(settings.TextWrap, -1);
  EXPECT_EQ(settings.HighQuotingLevel, 5);
  EXPECT_EQ(settings.ElementForLevel(7), "Quoting Level5");
  EXPECT_EQ(settings.ElementForLevel(8), "Quoting Level6");
}

TEST_F(SettingsStore, FontNameMustFitItsBufferAndEndInNul) {
  const std::string fits(255, 'F');
  const std::string too_long(256, 'G');
  hive_.Write(ElementKey("Non-quoted text") + "\"FontName\"=sz:\"" + fits + "\"\n" +
              ElementKey("Quoting Level1") + "\"FontName\"=sz:\"" + too_long + "\"\n" +
              ElementKey("Quoting Level2") + "\"FontName\"=hex(1):41,42\n" +  // no NUL
              ElementKey("Quoting Level4") + "\"FontName\"=expand_sz:\"Arial\"\n" +
              ElementKey("Quoting Level5") + "\"FontName\"=sz:\"\"\n");
  QuoteSettings settings;
  EXPECT_EQ(settings.Style("Non-quoted text").FontName, fits);
  EXPECT_EQ(settings.Style("Quoting Level1").FontName, "Courier New");
  EXPECT_EQ(settings.Style("Quoting Level2").FontName, "Courier New");
  EXPECT_EQ(settings.Style("Quoting Level4").FontName, "Arial");
  EXPECT_EQ(settings.Style("Quoting Level5").FontName, "");
}

TEST_F(SettingsStore, MissingSubkeyLeavesThatElementAtItsDefault) {
  std::string text;
  for (int n = 1; n <= 6; ++n) {
    if (n == 3) continue;
    text += ElementKey("Quoting Level" + std::to_string(n)) +
            "\"FontSize\"=dword:0000000c\n\"ForeColor\"=dword:00112233\n";
  }
  hive_.Write(text);
  QuoteSettings settings;
  EXPECT_EQ(settings.Style("Quoting Level3"), Defaults().Style("Quoting Level3"));
  EXPECT_EQ(settings.Style("Quoting Level4").FontSize, 12.0f);
  EXPECT_EQ(settings.Style("Quoting Level4").ForeColor, 0x112233u);
  EXPECT_EQ(settings.Style("Quoting Level4").FontName, "Courier New");
  EXPECT_EQ(settings.Style("Non-quoted text"), Defaults().Style("Non-quoted text"));
}

TEST_F(SettingsStore, SaveThenLoadRoundTrips) {
  QuoteSettings settings;
  settings.QuotingSymbols = ">#";
  settings.SqueezeSpaces = false;
  settings.TextWrap = 60;
  settings.MaxPrefix = 2;
  settings.PrefixReformat = QuoteSettings::Keep;
  settings.ReformatOutlookHeader = 0;
  settings.HeaderFormat = "%From% wrote \xbb";
  settings.KeepDefaultFont = false;
  settings.HighQuotingLevel = 0;
  settings.TemplateNew = u"Hi\r\n\u00e9";
  settings.TemplateReply = u"";
  settings.TemplateForward.reset();  // absent saves as empty
  settings.Style("Quoting Level2") = ElementStyle{"Arial", 10.9f, RGB(1, 2, 3)};
  settings.Save();

  QuoteSettings loaded;
  settings.Style("Quoting Level2").FontSize = 10.0f;  // stored in whole points
  settings.TemplateForward = u"";
  ExpectSameSettings(loaded, settings);
}

TEST_F(SettingsStore, UnconvertibleTemplateTextAndOddFontSizes) {
  QuoteSettings settings;
  settings.TemplateNew = u"\u0100\u20ac";  // no Ā in the code page; € is 0x80
  settings.Style("Quoting Level1").FontSize = -3.5f;
  settings.Style("Quoting Level2").FontSize = 1e20f;
  settings.Save();
  QuoteSettings loaded;
  EXPECT_EQ(loaded.TemplateNew, u"?\u20ac");
  EXPECT_EQ(loaded.Style("Quoting Level1").FontSize, 0.0f);
  EXPECT_EQ(loaded.Style("Quoting Level2").FontSize, 4294967295.0f);
}

TEST_F(SettingsStore, LoadOverwritesOnlyWhatIsStored) {
  hive_.Write(std::string(kKey) + "\"TextWrap\"=dword:00000028\n");
  QuoteSettings settings;
  settings.TextWrap = 99;
  settings.MaxPrefix = 9;
  settings.Load();  // the Appearance dialog's Cancel
  EXPECT_EQ(settings.TextWrap, 40);
  EXPECT_EQ(settings.MaxPrefix, 9);
}

TEST_F(SettingsStore, ARegistryThatCannotBeWrittenIsSilent) {
#if defined(_WIN32)
  GTEST_SKIP() << "needs a registry that refuses every write, which only our platform's "
                  "hive file can be made into";
#else
  // The hive's folder is a file: nothing can be created or written.
  hive_.Write("");
  ::setenv("VANTRY_REGISTRY", (hive_.path() + "/inside").c_str(), 1);
  QuoteSettings settings;
  settings.TextWrap = 50;
  settings.Save();
  ExpectSameSettings(QuoteSettings(), Defaults());
#endif
}

}  // namespace
}  // namespace vantry::settings
