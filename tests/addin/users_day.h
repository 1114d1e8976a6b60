// users_day.h: what the user's days share, in the Outlook of 2003
// (colouring_test.cc) and in that of Microsoft 365 (modern_day_test.cc):
// stored settings with a colour of their own per level, and a message that
// quotes an earlier one below Outlook's header block.
#pragma once

#include "platform/base/windef.h"

namespace vantry::addin::testing {

inline constexpr COLORREF kPlain = RGB(10, 20, 30);
inline constexpr COLORREF kLevel1 = RGB(0, 0, 200);
inline constexpr COLORREF kLevel2 = RGB(0, 150, 0);

// Stored settings: a colour per level, '#' a quoting symbol too (the host's
// keyboard types it), and a template without the date.
inline constexpr char kUsersDaySettings[] =
    "[HKEY_CURRENT_USER\\Software\\Bellmoor\\Vantry]\n"
    "\"QuotingSymbols\"=sz:\">:|#\"\n"
    "\"TemplateReply\"=sz:\"<%=Original.SenderName%> wrote:\\x0d\\x0a<%=My.Body%>\"\n"
    "[HKEY_CURRENT_USER\\Software\\Bellmoor\\Vantry\\Non-quoted text]\n"
    "\"ForeColor\"=dword:001e140a\n"
    "[HKEY_CURRENT_USER\\Software\\Bellmoor\\Vantry\\Quoting Level1]\n"
    "\"ForeColor\"=dword:00c80000\n"
    "[HKEY_CURRENT_USER\\Software\\Bellmoor\\Vantry\\Quoting Level2]\n"
    "\"ForeColor\"=dword:00009600\n";

// A message that quotes an earlier one below Outlook's header block.
inline constexpr char16_t kThread[] =
    u"Yes, noon.\r\n"
    u"\r\n"
    u"-----Original Message-----\r\n"
    u"From: Bob Jones [mailto:bob@example.com]\r\n"
    u"Sent: Sunday, December 20, 2026 6:02 PM\r\n"
    u"To: Ann Smith\r\n"
    u"Subject: Lunch\r\n"
    u"\r\n"
    u"Lunch tomorrow?\r\n"
    u"> Last week's was good.\r\n";

}  // namespace vantry::addin::testing
