#include "resources/string_table.h"

namespace vantry::resources {
namespace {

struct StringTableEntry {
  UINT id;
  std::u16string_view text;
};

constexpr StringTableEntry kStringTable[] = {
    {IDS_SAMPLE_TEXT,
     u"This is a sample message showing your coloring settings.\n"
     u">Quoting Level 1\n"
     u">>Quoting Level 2\n"
     u">>>Quoting Level 3\n"
     u">>>>Quoting Level 4\n"
     u">>>>>Quoting Level 5\n"
     u">>>>>>Quoting Level 6\n"
     u">>>>>>>Quoting Level 7\n"
     u">>>>>>>>Quoting Level 8\n"},
    {IDS_NON_QUOTED_TEXT, u"Non-quoted text"},
    {IDS_QUOTING_LEVEL, u"Quoting Level"},
    {IDS_HEADER_FORMAT, u"%Sent% %From% <%Email%> wrote:"},
    {IDS_TEMPLATE_NEW, u"Hello,  \r\n \r\n--\r\nSincerely yours, YOUR NAME"},
    {IDS_TEMPLATE_REPLY, u"On <%=Original.SentOn%> <%=Original.SenderName%> wrote:\r\n<%=My.Body%>"},
    {IDS_TEMPLATE_FORWARD,
     u"On <%=Original.SentOn%> <%=Original.SenderName%> wrote:\r\n<%=My.Body%>"},
};

}  // namespace

std::u16string_view StringTableText(UINT id) {
  for (const StringTableEntry& entry : kStringTable) {
    if (entry.id == id) return entry.text;
  }
  return {};
}

}  // namespace vantry::resources
