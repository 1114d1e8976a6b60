#include "platform/formats/glib_log.h"

#include <glib.h>

#include <mutex>

namespace vantry::formats {
namespace {

thread_local GlibLogCapture* current_capture = nullptr;

constexpr GLogLevelFlags kFailingLevels =
    static_cast<GLogLevelFlags>(G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING);

void Record(GLogLevelFlags level, const char* domain, const char* message) {
  if ((level & kFailingLevels) == 0 || current_capture == nullptr) return;
  current_capture->Record(domain, message);
}

void ClassicHandler(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer) {
  Record(level, domain, message);
}

GLogWriterOutput StructuredWriter(GLogLevelFlags level, const GLogField* fields, gsize count,
                                  gpointer) {
  const char* domain = nullptr;
  const char* message = nullptr;
  for (gsize i = 0; i < count; ++i) {
    if (fields[i].length != -1) continue;  // only text fields
    const std::string_view key(fields[i].key);
    if (key == "GLIB_DOMAIN") domain = static_cast<const char*>(fields[i].value);
    if (key == "MESSAGE") message = static_cast<const char*>(fields[i].value);
  }
  Record(level, domain, message);
  return G_LOG_WRITER_HANDLED;
}

}  // namespace

void InstallGlibLogHandlers() {
  static std::once_flag once;
  std::call_once(once, [] {
    g_log_set_default_handler(ClassicHandler, nullptr);
    g_log_set_writer_func(StructuredWriter, nullptr, nullptr);
  });
}

GlibLogCapture::GlibLogCapture() : outer_(current_capture) { current_capture = this; }

GlibLogCapture::~GlibLogCapture() {
  current_capture = outer_;
  if (outer_ != nullptr && outer_->text_.empty()) outer_->text_ = text_;
}

void GlibLogCapture::Record(const char* domain, const char* message) {
  if (!text_.empty()) return;  // the first message is the cause
  if (domain != nullptr && domain[0] != '\0') text_ = std::string(domain) + ": ";
  // A message of several lines (libgsf explains a broken allocation table in
  // three) becomes one: every run of line breaks and blanks one blank.
  bool blank = false;
  for (const char* c = message != nullptr ? message : "unknown failure"; *c != '\0'; ++c) {
    const bool space = *c == ' ' || *c == '\t' || *c == '\n' || *c == '\r';
    if (space) {
      blank = true;
      continue;
    }
    if (blank && !text_.empty() && text_.back() != ' ') text_ += ' ';
    blank = false;
    text_ += *c;
  }
}

}  // namespace vantry::formats
