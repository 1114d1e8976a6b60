#include "addin/custom_ui.h"

#include <array>

#include "addin/ribbon_callbacks.h"

namespace vantry::addin {
namespace {

constexpr std::u16string_view kNamespace2006 =
    u"http://schemas.microsoft.com/office/2006/01/customui";
constexpr std::u16string_view kNamespace2009 =
    u"http://schemas.microsoft.com/office/2009/07/customui";

struct Repurposed {
  std::u16string_view id_mso;
  RibbonCallback callback;
};

constexpr std::array kResponses{
    Repurposed{u"Reply", RibbonCallback::Reply},
    Repurposed{u"ReplyAll", RibbonCallback::ReplyAll},
    Repurposed{u"Forward", RibbonCallback::Forward},
};
constexpr std::array kNew{
    Repurposed{u"NewItem", RibbonCallback::New},
    Repurposed{u"NewMailMessage", RibbonCallback::New},
};

// The ribbons of windows that show a received mail or post item.
constexpr std::array<std::u16string_view, 2> kReadRibbons{u"Microsoft.Outlook.Mail.Read",
                                                          u"Microsoft.Outlook.Post.Read"};
constexpr std::u16string_view kExplorerRibbon = u"Microsoft.Outlook.Explorer";

template <std::size_t N>
void AddCommands(std::u16string& xml, const std::array<Repurposed, N>& commands) {
  for (const Repurposed& command : commands) {
    xml += u"<command idMso=\"";
    xml += command.id_mso;
    xml += u"\" onAction=\"";
    xml += RibbonCallbackName(command.callback);
    xml += u"\"/>";
  }
}

}  // namespace

std::u16string CustomUiFor(std::u16string_view ribbon_id, unsigned outlook_major) {
  const bool explorer = ribbon_id == kExplorerRibbon;
  const bool read = ribbon_id == kReadRibbons[0] || ribbon_id == kReadRibbons[1];
  if (!explorer && !read) return {};
  std::u16string xml = u"<customUI xmlns=\"";
  xml += outlook_major >= kFirstCustomUi2009Version ? kNamespace2009 : kNamespace2006;
  xml += u"\"><commands>";
  AddCommands(xml, kResponses);
  if (explorer) AddCommands(xml, kNew);
  xml += u"</commands></customUI>";
  return xml;
}

}  // namespace vantry::addin
