// JScript's text built-ins where they differ from ECMAScript 5: parseInt,
// substr, split by a pattern, the HTML methods, toLocaleString of numbers and
// arrays, and join.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>

#include "platform/script/jscript_builtins.h"

namespace vantry::script {
namespace {

constexpr const char* kOriginalsKey = "jscriptText";
// The list separator of the system's locale, and a blank after it.
constexpr const char* kLocaleListSeparator = ", ";
constexpr int kLocaleDecimals = 2;
constexpr double kMaxArrayLength = 4294967295.0;

void PushOriginal(duk_context* ctx, const char* name) { PushKeptBuiltin(ctx, kOriginalsKey, name); }

bool IsBlankByte(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// parseInt(text, radix): without a radix, a leading 0 makes the number octal,
// as in JScript ("010" is 8, "08" is 0).
duk_ret_t ParseInt(duk_context* ctx) {
  duk_set_top(ctx, 2);
  duk_to_string(ctx, 0);
  if (duk_is_undefined(ctx, 1)) {
    duk_size_t length = 0;
    const char* text = duk_get_lstring(ctx, 0, &length);
    duk_size_t i = 0;
    while (i < length && IsBlankByte(text[i])) ++i;
    if (i < length && (text[i] == '-' || text[i] == '+')) ++i;
    if (i + 1 < length && text[i] == '0' && text[i + 1] >= '0' && text[i + 1] <= '9') {
      duk_push_int(ctx, 8);
      duk_replace(ctx, 1);
    }
  }
  PushOriginal(ctx, "parseInt");
  duk_dup(ctx, 0);
  duk_dup(ctx, 1);
  duk_call(ctx, 2);
  return 1;
}

// substr(start, length): a negative start counts as 0.
duk_ret_t Substr(duk_context* ctx) {
  duk_push_this(ctx);
  duk_to_string(ctx, -1);
  const double size = static_cast<double>(duk_get_length(ctx, -1));
  double start = duk_to_number(ctx, 0);
  start = std::isnan(start) ? 0 : std::trunc(start);
  start = std::min(std::max(start, 0.0), size);
  double count = size - start;
  if (!duk_is_undefined(ctx, 1)) {
    const double asked = duk_to_number(ctx, 1);
    count = std::isnan(asked) ? 0 : std::min(std::max(std::trunc(asked), 0.0), size - start);
  }
  duk_substring(ctx, -1, static_cast<duk_size_t>(start), static_cast<duk_size_t>(start + count));
  return 1;
}

bool IsRegExp(duk_context* ctx, duk_idx_t index) {
  duk_get_global_string(ctx, "RegExp");
  return IsInstanceOf(ctx, index);
}

// split(separator, limit) by a pattern, as JScript 5.8 splits: the text
// between matches only; what the pattern's groups matched, and every empty
// piece, are left out ('axbxc'.split(/(x)/) is a,b,c; ',a,,b'.split(/,/) is
// a,b; the empty text stays one empty piece unless the pattern matches it).
// A text separator splits as ECMAScript says, empty pieces kept.
duk_ret_t Split(duk_context* ctx) {
  duk_set_top(ctx, 2);
  if (!IsRegExp(ctx, 0)) {
    duk_push_this(ctx);
    PushOriginal(ctx, "split");
    duk_swap_top(ctx, -2);
    duk_dup(ctx, 0);
    duk_dup(ctx, 1);
    duk_call_method(ctx, 2);
    return 1;
  }
  double limit = kMaxArrayLength;
  if (!duk_is_null_or_undefined(ctx, 1)) {
    const double asked = duk_to_number(ctx, 1);
    limit = std::isnan(asked) ? 0
            : asked < 0       ? kMaxArrayLength
                              : std::min(std::trunc(asked), kMaxArrayLength);
  }
  duk_push_this(ctx);
  duk_to_string(ctx, -1);
  const duk_idx_t text = duk_get_top_index(ctx);
  const auto size = static_cast<double>(duk_get_length(ctx, text));

  // A global copy of the pattern finds each match from a given position.
  duk_get_global_string(ctx, "RegExp");
  duk_get_prop_string(ctx, 0, "source");
  std::string flags = "g";
  for (const auto& [property, flag] : {std::pair{"ignoreCase", 'i'}, std::pair{"multiline", 'm'}}) {
    duk_get_prop_string(ctx, 0, property);
    if (duk_to_boolean(ctx, -1)) flags += flag;
    duk_pop(ctx);
  }
  duk_push_string(ctx, flags.c_str());
  duk_new(ctx, 2);
  const duk_idx_t pattern = duk_get_top_index(ctx);

  duk_push_array(ctx);
  const duk_idx_t result = duk_get_top_index(ctx);
  duk_uarridx_t count = 0;
  const auto push = [&](duk_idx_t value) {
    duk_dup(ctx, value);
    duk_put_prop_index(ctx, result, count++);
    return count >= limit;
  };
  if (limit == 0) return 1;

  // Finds the first match at or after `from`: its start and end, and leaves
  // the match array on the stack (or nothing).
  const auto find = [&](double from, double* start, double* end) {
    duk_push_number(ctx, from);
    duk_put_prop_string(ctx, pattern, "lastIndex");
    duk_get_prop_string(ctx, pattern, "exec");
    duk_dup(ctx, pattern);
    duk_dup(ctx, text);
    duk_call_method(ctx, 1);
    if (duk_is_null(ctx, -1)) {
      duk_pop(ctx);
      return false;
    }
    duk_get_prop_string(ctx, -1, "index");
    *start = duk_get_number(ctx, -1);
    duk_pop(ctx);
    duk_get_prop_index(ctx, -1, 0);
    *end = *start + static_cast<double>(duk_get_length(ctx, -1));
    duk_pop(ctx);
    return true;
  };

  // The text from `from` to `to`, unless it is empty; true once the array
  // is full.
  const auto push_piece = [&](double from, double to) {
    if (to <= from) return false;
    duk_dup(ctx, text);
    duk_substring(ctx, -1, static_cast<duk_size_t>(from), static_cast<duk_size_t>(to));
    const bool full = push(-1);
    duk_pop(ctx);
    return full;
  };

  // The empty text is the one piece that is kept empty, unless the pattern
  // matches it (as in ECMAScript, and Wine's JScript).
  if (size == 0) {
    double start = 0, end = 0;
    if (find(0, &start, &end)) {
      duk_pop(ctx);
    } else {
      push(text);
    }
    duk_dup(ctx, result);
    return 1;
  }
  double p = 0;
  double q = 0;
  while (q < size) {
    double start = 0, end = 0;
    if (!find(q, &start, &end)) break;
    duk_pop(ctx);  // the match: its groups give no pieces
    if (start >= size) break;
    if (end == p) {  // an empty match where the last one ended
      q = start + 1;
      continue;
    }
    if (push_piece(p, start)) {
      duk_dup(ctx, result);
      return 1;
    }
    p = end;
    q = p;
  }
  push_piece(p, size);
  duk_dup(ctx, result);
  return 1;
}

// The HTML methods: bold() gives "<B>text</B>", anchor(name) gives
// "<A NAME="name">text</A>", in JScript's upper case.
struct HtmlMethod {
  const char* name;
  const char* tag;
  const char* attribute;  // or null
};
constexpr HtmlMethod kHtmlMethods[] = {
    {"anchor", "A", "NAME"},      {"big", "BIG", nullptr},    {"blink", "BLINK", nullptr},
    {"bold", "B", nullptr},       {"fixed", "TT", nullptr},   {"fontcolor", "FONT", "COLOR"},
    {"fontsize", "FONT", "SIZE"}, {"italics", "I", nullptr},  {"link", "A", "HREF"},
    {"small", "SMALL", nullptr},  {"strike", "STRIKE", nullptr}, {"sub", "SUB", nullptr},
    {"sup", "SUP", nullptr},
};

duk_ret_t Html(duk_context* ctx) {
  const HtmlMethod& method = kHtmlMethods[duk_get_current_magic(ctx)];
  duk_set_top(ctx, 1);
  duk_push_this(ctx);
  duk_to_string(ctx, -1);
  std::string opening = std::string("<") + method.tag;
  if (method.attribute != nullptr) {
    opening += std::string(" ") + method.attribute + "=\"";
    duk_push_string(ctx, opening.c_str());
    duk_dup(ctx, 0);
    duk_to_string(ctx, -1);
    duk_push_string(ctx, "\">");
    duk_concat(ctx, 3);
  } else {
    duk_push_string(ctx, (opening + ">").c_str());
  }
  duk_swap_top(ctx, -2);
  duk_push_string(ctx, (std::string("</") + method.tag + ">").c_str());
  duk_concat(ctx, 3);
  return 1;
}

// Number.prototype.toLocaleString: the system locale's form, two decimals and
// thousands grouped ("-1,234.50").
duk_ret_t NumberToLocaleString(duk_context* ctx) {
  duk_push_this(ctx);
  const double number = duk_to_number(ctx, -1);
  if (!std::isfinite(number)) {
    duk_to_string(ctx, -1);
    return 1;
  }
  char digits[400];
  std::snprintf(digits, sizeof digits, "%.*f", kLocaleDecimals, std::fabs(number));
  const std::string text(digits);
  const std::size_t point = text.find('.');
  std::string grouped;
  for (std::size_t i = 0; i < point; ++i) {
    if (i > 0 && (point - i) % 3 == 0) grouped += ',';
    grouped += text[i];
  }
  grouped += text.substr(point);
  const bool negative = number < 0 && grouped.find_first_not_of("0.,") != std::string::npos;
  duk_push_string(ctx, ((negative ? "-" : "") + grouped).c_str());
  return 1;
}

// join (magic 0) and Array.prototype.toLocaleString (magic 1): the elements'
// texts, undefined and null as nothing, built in one growing buffer.
duk_ret_t Join(duk_context* ctx) {
  const bool locale = duk_get_current_magic(ctx) == 1;
  duk_set_top(ctx, 1);
  if (locale) {
    duk_push_string(ctx, kLocaleListSeparator);
    duk_replace(ctx, 0);
  } else if (duk_is_undefined(ctx, 0)) {
    duk_push_string(ctx, ",");
    duk_replace(ctx, 0);
  } else {
    duk_to_string(ctx, 0);
  }
  duk_size_t separator_size = 0;
  duk_get_lstring(ctx, 0, &separator_size);
  duk_push_this(ctx);
  duk_to_object(ctx, 1);
  duk_get_prop_string(ctx, 1, "length");
  const auto length = static_cast<duk_uarridx_t>(duk_to_uint32(ctx, -1));
  duk_pop(ctx);

  duk_push_dynamic_buffer(ctx, 0);
  const duk_idx_t buffer = 2;
  duk_size_t used = 0;
  duk_size_t capacity = 0;
  const auto append = [&](const char* bytes, duk_size_t size) {
    if (used + size > capacity) {
      capacity = std::max<duk_size_t>(64, std::max(capacity * 2, used + size));
      duk_resize_buffer(ctx, buffer, capacity);
    }
    auto* data = static_cast<char*>(duk_get_buffer(ctx, buffer, nullptr));
    std::copy(bytes, bytes + size, data + used);
    used += size;
  };
  // The separators alone are known at the start: a result too large for the
  // heap fails at once, not after its elements were gathered.
  if (length > 1 && separator_size > 0) {
    capacity = static_cast<duk_size_t>(length - 1) * separator_size;
    duk_resize_buffer(ctx, buffer, capacity);
  }
  for (duk_uarridx_t i = 0; i < length; ++i) {
    if (i > 0) append(duk_get_string(ctx, 0), separator_size);
    duk_get_prop_index(ctx, 1, i);
    if (!duk_is_null_or_undefined(ctx, -1)) {
      if (locale) {
        duk_to_object(ctx, -1);
        duk_get_prop_string(ctx, -1, "toLocaleString");
        duk_swap_top(ctx, -2);
        duk_call_method(ctx, 0);
      }
      duk_size_t size = 0;
      const char* bytes = duk_to_lstring(ctx, -1, &size);
      append(bytes, size);
    }
    duk_pop(ctx);
  }
  duk_resize_buffer(ctx, buffer, used);
  duk_buffer_to_string(ctx, buffer);
  return 1;
}

void KeepOriginals(duk_context* ctx) {
  duk_get_global_string(ctx, "parseInt");
  KeepBuiltin(ctx, kOriginalsKey, "parseInt");
  duk_get_global_string(ctx, "String");
  duk_get_prop_string(ctx, -1, "prototype");
  duk_get_prop_string(ctx, -1, "split");
  KeepBuiltin(ctx, kOriginalsKey, "split");
  duk_pop_2(ctx);
}

}  // namespace

void InstallJScriptText(duk_context* ctx) {
  KeepOriginals(ctx);
  duk_push_global_object(ctx);
  DefineBuiltin(ctx, -1, "parseInt", ParseInt, 2);
  duk_pop(ctx);

  duk_get_global_string(ctx, "String");
  duk_get_prop_string(ctx, -1, "prototype");
  const duk_idx_t string_prototype = duk_get_top_index(ctx);
  DefineBuiltin(ctx, string_prototype, "substr", Substr, 2);
  DefineBuiltin(ctx, string_prototype, "split", Split, 2);
  for (duk_int_t i = 0; i < static_cast<duk_int_t>(std::size(kHtmlMethods)); ++i) {
    DefineBuiltin(ctx, string_prototype, kHtmlMethods[i].name, Html,
                  kHtmlMethods[i].attribute != nullptr ? 1 : 0, i);
  }
  duk_pop_2(ctx);

  duk_get_global_string(ctx, "Number");
  duk_get_prop_string(ctx, -1, "prototype");
  DefineBuiltin(ctx, -1, "toLocaleString", NumberToLocaleString, 0);
  duk_pop_2(ctx);

  duk_get_global_string(ctx, "Array");
  duk_get_prop_string(ctx, -1, "prototype");
  DefineBuiltin(ctx, -1, "join", Join, 1, 0);
  DefineBuiltin(ctx, -1, "toLocaleString", Join, 0, 1);
  duk_pop_2(ctx);
}

}  // namespace vantry::script
