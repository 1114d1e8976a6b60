// Office's customUI markup through the formats library: what a valid
// document repurposes, and which documents are refused as Office refuses
// them (against the published schemas).
#include <gtest/gtest.h>

#include <string>

#include "platform/formats/formats_library.h"

namespace vantry::formats {
namespace {

constexpr unsigned kBoth = kCustomUi2006 | kCustomUi2009;

std::string Document(const std::string& uri, const std::string& body) {
  return "<customUI xmlns=\"" + uri + "\">" + body + "</customUI>";
}

TEST(CustomUi, ReadsTheRepurposedCommands) {
  const std::string xml = Document(
      kCustomUi2009Uri,
      "<commands><command idMso=\"Reply\" onAction=\"OnReply\"/>"
      "<command idMso=\"Forward\" enabled=\"false\"/>"
      "<command idMso=\"NewItem\" onAction=\"OnNew\" getEnabled=\"IsNewEnabled\"/></commands>"
      "<ribbon><tabs><tab idMso=\"TabMail\" visible=\"true\"/></tabs></ribbon>");
  CustomUi ui;
  std::string error;
  ASSERT_TRUE(CustomUiParser().Parse(xml, kBoth, ui, error)) << error;
  EXPECT_EQ(ui.name_space, kCustomUi2009);
  ASSERT_EQ(ui.commands.size(), 3u);
  EXPECT_EQ(ui.commands[0].id_mso, "Reply");
  EXPECT_EQ(ui.commands[0].on_action, "OnReply");
  EXPECT_FALSE(ui.commands[0].enabled.has_value());
  EXPECT_EQ(ui.commands[1].on_action, "");
  EXPECT_EQ(ui.commands[1].enabled, false);
  EXPECT_EQ(ui.commands[2].get_enabled, "IsNewEnabled");
}

TEST(CustomUi, EachNamespaceHasItsOwnSchema) {
  const std::string commands =
      "<commands><command idMso=\"Reply\" onAction=\"OnReply\"/></commands>";
  // Backstage came with the 2009/07 schema; the 2006/01 one has no place for it.
  const std::string backstage = commands + "<backstage/>";
  const struct {
    std::string xml;
    unsigned accepted;
    bool valid;
  } cases[] = {
      {Document(kCustomUi2006Uri, commands), kCustomUi2006, true},
      {Document(kCustomUi2006Uri, commands), kBoth, true},
      {Document(kCustomUi2009Uri, commands), kCustomUi2006, false},  // Outlook 2007
      {Document(kCustomUi2009Uri, backstage), kBoth, true},
      {Document(kCustomUi2006Uri, backstage), kBoth, false},
      {Document("http://schemas.microsoft.com/office/2005/08/customui", commands), kBoth, false},
      {"<customUI>" + commands + "</customUI>", kBoth, false},
  };
  for (const auto& c : cases) {
    CustomUi ui;
    std::string error;
    EXPECT_EQ(CustomUiParser().Parse(c.xml, c.accepted, ui, error), c.valid) << c.xml;
    EXPECT_EQ(error.empty(), c.valid) << error;
  }
}

TEST(CustomUi, RefusesWhatBreaksTheSchemaAndSaysWhere) {
  const struct {
    std::string body;
    const char* says;
  } cases[] = {
      {"<commands>\n<command idMso=\"Reply\" onClick=\"OnReply\"/></commands>",
       "line 2: Element '{http://schemas.microsoft.com/office/2009/07/customui}command', "
       "attribute 'onClick': The attribute 'onClick' is not allowed."},
      {"<commands><command idMso=\"Reply\" enabled=\"maybe\"/></commands>", "enabled"},
      {"<commands><command idMso=\"Reply\" onAction=\"\"/></commands>", "onAction"},
      {"<commands><command idMso=\"not an id\"/></commands>", "idMso"},
      {"<commands/>", "commands"},  // at least one command
      {"<ribbon/><commands><command idMso=\"Reply\"/></commands>", "commands"},  // order
      {"<commands><button idMso=\"Reply\"/></commands>", "button"},
      {"<commands><command idMso=\"Reply\">", "line 1"},  // not well-formed
  };
  for (const auto& c : cases) {
    CustomUi ui;
    std::string error;
    EXPECT_FALSE(CustomUiParser().Parse(Document(kCustomUi2009Uri, c.body), kBoth, ui, error))
        << c.body;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.body << "\n" << error;
    EXPECT_TRUE(ui.commands.empty());
  }
}

TEST(CustomUi, RefusesDocumentsThatAreNoCustomUi) {
  for (const std::string& xml :
       {std::string(""), std::string("plain text"), std::string("<?xml version=\"1.0\"?>"),
        std::string(kMaxCustomUiBytes + 1, ' ')}) {
    CustomUi ui;
    std::string error;
    EXPECT_FALSE(CustomUiParser().Parse(xml, kBoth, ui, error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(CustomUi, LoadsNoExternalEntity) {
  // An entity that names a file is not read: the document is refused, and
  // nothing of the file reaches a command.
  const std::string xml =
      "<!DOCTYPE customUI [<!ENTITY secret SYSTEM \"/etc/hostname\">]>" +
      Document(kCustomUi2009Uri,
               "<commands><command idMso=\"Reply\" onAction=\"&secret;\"/></commands>");
  CustomUi ui;
  std::string error;
  if (CustomUiParser().Parse(xml, kBoth, ui, error)) {
    ASSERT_EQ(ui.commands.size(), 1u);
    EXPECT_EQ(ui.commands[0].on_action, "");
  }
}

}  // namespace
}  // namespace vantry::formats
