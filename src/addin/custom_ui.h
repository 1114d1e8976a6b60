// custom_ui.h: the customUI markup the add-in answers Outlook's
// IRibbonExtensibility::GetCustomUI with (Outlook 2007 and later): the
// built-in Reply, ReplyAll and Forward repurposed wherever they appear
// (the explorer's ribbon and context menus, a read message's ribbon), and
// in the explorer the New E-mail commands (NewItem, and NewMailMessage of
// Ctrl+Shift+M), each to the add-in's own callback (ribbon_callbacks.h).
// A `commands` override covers every place the command shows, so no tab or
// control of Outlook's is added, moved or renamed.
//
// The namespace follows Outlook's version: 2006/01 for Outlook 2007 (12),
// which knows no other, 2009/07 from 2010 (14) on; before OnConnection has
// told the version, 2006/01, which every ribbon version reads. A ribbon
// the add-in does not customise (a compose inspector's, a calendar's) gets
// the empty string.
//
//   CustomUiFor(u"Microsoft.Outlook.Explorer", 16) ==
//       u"<customUI xmlns=\"http://schemas.microsoft.com/office/2009/07/customui\">..."
#pragma once

#include <string>
#include <string_view>

namespace vantry::addin {

// The first Outlook whose ribbons read the 2009/07 schema.
inline constexpr unsigned kFirstCustomUi2009Version = 14;

std::u16string CustomUiFor(std::u16string_view ribbon_id, unsigned outlook_major);

}  // namespace vantry::addin
