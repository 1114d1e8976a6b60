// many_recipients_msg.h: the bytes of an Outlook message file (.msg) with
// `recipients` To recipients named "R0" to "R9" in turn and `other_streams`
// further property streams in its root, for the tests and the benchmark of
// messages with thousands of elements. Its subject is "Many".
#pragma once

#include <cstdio>
#include <string>

#include "support/compound_file_writer.h"

namespace vantry::test_support {

// Recipient i's display name.
inline std::u16string ManyRecipientsName(int i) {
  return u"R" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10));
}

inline std::string ManyRecipientsMsg(int recipients, int other_streams) {
  const auto wide = [](const char* ascii) {
    return std::u16string(ascii, ascii + std::char_traits<char>::length(ascii));
  };
  CompoundNode root = CompoundNode::Storage(u"Root Entry");
  root.children.push_back(CompoundNode::Stream(u"__properties_version1.0", std::string(32, '\0')));
  root.children.push_back(CompoundNode::Stream(u"__substg1.0_0037001F", Utf16Bytes(u"Many")));
  for (int i = 0; i < other_streams; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "__substg1.0_%04X001F", 0x8000 + i);
    root.children.push_back(CompoundNode::Stream(wide(name), Utf16Bytes(u"x")));
  }
  for (int i = 0; i < recipients; ++i) {
    char name[40];
    std::snprintf(name, sizeof name, "__recip_version1.0_#%08X", i);
    CompoundNode recipient = CompoundNode::Storage(wide(name));
    std::string properties(8, '\0');
    // PR_RECIPIENT_TYPE (PT_LONG), readable and writable, MAPI_TO.
    properties += std::string("\x03\x00\x15\x0C\x06\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00", 16);
    recipient.children.push_back(CompoundNode::Stream(u"__properties_version1.0", properties));
    recipient.children.push_back(
        CompoundNode::Stream(u"__substg1.0_3001001F", Utf16Bytes(ManyRecipientsName(i))));
    root.children.push_back(std::move(recipient));
  }
  return WriteCompoundFile(root);
}

}  // namespace vantry::test_support
