// outlook_version_option.h: the --outlook-version option of the commands that
// run Outlook: which Outlook the host is, by its major version (the name a
// person knows it by is in the help) or a whole version text.
//
//   OutlookVersionText("16") == u"16.0.17928.20114"     // Microsoft 365, classic
//   OutlookVersionText("11.0.8169.0") == u"11.0.8169.0"
#pragma once

#include <string>
#include <string_view>

namespace vantry::cli {

inline constexpr char kOutlookVersionOption[] = "--outlook-version";
// The option's lines of a command's help (a literal, to be joined to it).
#define VANTRY_OUTLOOK_VERSION_HELP                                              \
  "  --outlook-version V\n"                                                      \
  "                  the Outlook the add-in runs in: 9 (2000), 10 (2002), 11\n"  \
  "                  (2003, the default), 12 (2007), 14 (2010), 15 (2013), 16\n" \
  "                  (2016 to Microsoft 365, classic), or a version text of\n"   \
  "                  one of them such as 16.0.17928.20114\n"

// The host's version text; UsageError for anything else.
std::u16string OutlookVersionText(std::string_view value);

}  // namespace vantry::cli
