// The format that a message read from a file has by its own type (HTML or
// plain text, for one that came without an RTF body) is what the add-in's
// format sniffer finds in the RTF body the item makes of it, on every
// message of the shared corpus of real mail and of the samples: the
// commands may answer from the type, and the sniffer may read the RTF
// without it ever being compressed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "editor/sniff_body_format.h"
#include "mail_test_support.h"
#include "platform/com/com_variant.h"
#include "platform/outlook/item_rtf.h"
#include "platform/outlook/mail_file.h"
#include "platform/outlook/outlook_host.h"

namespace vantry::outlook {
namespace {

const std::string kCorpus = VANTRY_SHARED_DIR "/data/mail/";

// Every file of the corpus's manifest and every message file of samples/.
std::vector<std::string> MailFiles() {
  std::vector<std::string> files;
  std::ifstream manifest(kCorpus + "MANIFEST.tsv");
  std::string line;
  std::getline(manifest, line);  // the column names
  while (std::getline(manifest, line)) {
    std::istringstream fields(line);
    std::string folder;
    std::string file;
    if (std::getline(fields, folder, '\t') && std::getline(fields, file, '\t')) {
      files.push_back(kCorpus + folder + "/" + file);
    }
  }
  for (const auto& entry : std::filesystem::directory_iterator(VANTRY_SOURCE_DIR "/samples")) {
    if (entry.path().extension() == ".eml") files.push_back(entry.path().string());
  }
  return files;
}

editor::BodyFormat Sniffed(OutlookItem* item) {
  ComVariant format;
  format->vt = VT_I4;
  format->lVal = static_cast<LONG>(editor::BodyFormat::Plain);
  EXPECT_EQ(editor::SniffBodyFormat(item, format.Get()), S_OK);
  return static_cast<editor::BodyFormat>(format->lVal);
}

TEST(BodyFormatCorpus, TheMessageTypeGivesWhatTheSnifferFinds) {
  HostOptions options;
  options.errors_to_stderr = false;
  OutlookHost host(options);
  const std::vector<std::string> files = MailFiles();
  ASSERT_GT(files.size(), 1000u) << "the corpus's manifest";
  for (const std::string& file : files) {
    try {
      ForEachMailMessage(
          file,
          [&](MailMessage&& message) {
            if (!message.rtf_compressed.empty()) return;  // the sniffer reads a stored one
            const auto typed = static_cast<editor::BodyFormat>(BodyFormatOfMessage(message));
            // Compressed and read back, as a reader of the property gets it.
            EXPECT_EQ(testing::SniffedFormat(message), typed) << file;
            // Through the item's MAPI message, as the add-in reads it.
            const ComPtr<OutlookItem> item =
                host.app().MakeItem(std::move(message), ItemOrigin::Received);
            EXPECT_EQ(Sniffed(item.Get()), typed) << file;
          },
          [](std::size_t, const MailFileError&) {});
    } catch (const MailFileError&) {
      // A file no reader can use has no format to compare.
    }
  }
}

}  // namespace
}  // namespace vantry::outlook
