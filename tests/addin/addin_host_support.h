// addin_host_support.h: the add-in module as Outlook meets it: registered
// with its own DllRegisterServer, loaded by the host through the registry,
// with Windows' JScript engine available to its templates.
//
// The module is registered once per test program (registration writes a
// hundred registry entries); each test starts from a hive holding that
// registration, written afresh, and an Outlook host of its own.
//
//   class ReplyTest : public AddInHostTest {};
//   TEST_F(ReplyTest, ...) {
//     LoadAddIn();
//     ComPtr<Explorer> inbox = OpenInbox({PlainMessage(u"Lunch", u"See you\r\n")});
//     inbox->Select({0});
//     inbox->Button(kReplyControlId)->Execute();
//     EXPECT_EQ(OpenInspectors().size(), 1u);
//   }
#pragma once

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <vector>

#include "../platform/outlook/outlook_test_support.h"
#include "platform/com/guid_util.h"
#include "platform/registry/hive_store.h"
#include "platform/script/jscript_registration.h"

namespace vantry::addin::testing {

using outlook::Explorer;
using outlook::HostOptions;
using outlook::Inspector;
using outlook::MailMessage;
using outlook::OutlookItem;
using outlook::testing::PlainMessage;

inline constexpr char16_t kProgId[] = u"Vantry.Cadrelle.1";

// What the module's DllRegisterServer writes, in the hive's text form.
inline const std::string& RegistrationText() {
  static const std::string text = [] {
    TempHive hive;
    void* module = dlopen(VANTRY_MODULE, RTLD_NOW);
    EXPECT_NE(module, nullptr) << dlerror();
    if (module == nullptr) return std::string();
    using Export = HRESULT (*)();
    auto register_server = reinterpret_cast<Export>(dlsym(module, "DllRegisterServer"));
    EXPECT_EQ(register_server != nullptr ? register_server() : E_FAIL, S_OK);
    dlclose(module);
    return registry::ExportHiveText();
  }();
  return text;
}

// Whether the module is loaded in the process.
inline bool ModuleLoaded() {
  void* module = dlopen(VANTRY_MODULE, RTLD_NOW | RTLD_NOLOAD);
  if (module != nullptr) dlclose(module);
  return module != nullptr;
}

class AddInHostTest : public outlook::testing::HostTest {
 protected:
  explicit AddInHostTest(HostOptions options = {}) : HostTest(std::move(options)) {
    hive_.Write(RegistrationText());
    script::RegisterJScriptEngine();
  }
  ~AddInHostTest() override { script::RevokeJScriptEngine(); }

  // Loads the add-ins of the registry, expecting the module among them.
  void LoadAddIn() {
    host_.LoadAddIns();
    ASSERT_TRUE(AddIn()) << errors_.str();
    ASSERT_EQ(errors_.str(), "");
  }
  // The loaded add-in object, or null.
  ComPtr<_IDTExtensibility2> AddIn() const { return host_.app().addins().Object(kProgId); }

  // Adds registry text (Outlook's preferences, stored settings) to the hive.
  void AddToRegistry(const std::string& text) { hive_.Write(registry::ExportHiveText() + text); }

  ComPtr<Explorer> OpenInbox(std::vector<MailMessage> messages) {
    ComPtr<Explorer> inbox = host_.OpenFolder(u"Inbox", olMailItem, std::move(messages));
    inbox->Show();
    return inbox;
  }

  const std::vector<ComPtr<Inspector>>& OpenInspectors() const {
    return host_.app().inspectors()->windows();
  }
  // The body of the inspector opened last, as its editor shows it; "" with
  // none.
  std::u16string LastInspectorBody() const {
    if (OpenInspectors().empty()) return u"";
    return OpenInspectors().back()->EditorBody().value_or(u"<no editor>");
  }
};

}  // namespace vantry::addin::testing
