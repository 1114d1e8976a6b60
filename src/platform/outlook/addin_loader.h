// addin_loader.h: AddInManager, how Outlook loads, connects and unloads its
// COM add-ins.
//
// At start-up every subkey of
// HKEY_CURRENT_USER\Software\Microsoft\Office\Outlook\Addins whose
// "LoadBehavior" is 3 (REG_DWORD) names an add-in by its ProgID (the subkey's
// name). Each is created (CLSIDFromProgID, then CoCreateInstance, which
// loads the module named by the class's InprocServer32), asked for
// _IDTExtensibility2 and connected with OnConnection(Application,
// ext_cm_Startup, AddInInst, custom). When all are connected, each gets
// OnAddInsUpdate, then each OnStartupComplete. At shutdown each gets
// OnBeginShutdown, then each OnDisconnection(ext_dm_HostShutdown), and is
// released; unloading one add-in gives it OnDisconnection(ext_dm_UserClosed).
//
// An add-in that fails a step (or throws) is skipped: one line on the error
// stream names it, the step and the HRESULT, and it is released (after
// OnDisconnection(ext_dm_UserClosed) when it had connected). The registry is
// never written. Connect takes an add-in object made elsewhere (as a
// COMAddIn's Connect does) through the same steps, with ext_cm_AfterStartup.
//
// The listener hears of each add-in once it has connected (where Outlook
// asks it for IRibbonExtensibility, ribbon_host.h) and once it is gone.
//
//   AddInManager addins(&std::cerr);
//   addins.LoadAll(application);       // OnConnection, OnAddInsUpdate, OnStartupComplete
//   addins.Shutdown();                 // OnBeginShutdown, OnDisconnection(0)
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/outlook/msaddndr.h"

namespace vantry::outlook {

inline constexpr char kAddinsKey[] = "Software\\Microsoft\\Office\\Outlook\\Addins";
inline constexpr char kLoadBehaviorValue[] = "LoadBehavior";
// Load at start-up, and loaded.
inline constexpr DWORD kLoadBehaviorStartup = 3;

class AddInListener {
 public:
  virtual void AddInConnected(std::u16string_view prog_id, IUnknown* object) = 0;
  virtual void AddInDisconnected(std::u16string_view prog_id) = 0;

 protected:
  ~AddInListener() = default;
};

class AddInManager {
 public:
  // `errors` may be null: failures then go unreported.
  explicit AddInManager(std::ostream* errors) : errors_(errors) {}
  AddInManager(const AddInManager&) = delete;
  AddInManager& operator=(const AddInManager&) = delete;
  ~AddInManager();

  void set_listener(AddInListener* listener) { listener_ = listener; }

  void LoadAll(IDispatch* application);
  // OnConnection(ext_cm_AfterStartup), OnAddInsUpdate and OnStartupComplete
  // for an add-in object; false (reported) when a step fails.
  bool Connect(std::u16string prog_id, IUnknown* object, IDispatch* application);
  // false when no add-in of that ProgID is loaded.
  bool Unload(std::u16string_view prog_id);
  void Shutdown();

  [[nodiscard]] std::vector<std::u16string> LoadedProgIds() const;
  // The loaded add-in's object, or null.
  [[nodiscard]] ComPtr<_IDTExtensibility2> Object(std::u16string_view prog_id) const;

 private:
  struct AddIn {
    std::u16string prog_id;
    ComPtr<_IDTExtensibility2> object;
  };
  void Report(const AddIn& addin, const char* step, HRESULT hr) const;
  // OnConnection; the add-in joins the list when it succeeds.
  bool Connection(AddIn addin, IDispatch* application, ext_ConnectMode mode);
  void Gone(const AddIn& addin) const;
  // Reports the failed step and disconnects and drops the add-in.
  void Drop(_IDTExtensibility2* object, const char* step, HRESULT hr);
  // Runs one step on each add-in, dropping those that fail it.
  template <typename Step>
  void RunStep(const char* name, Step step);

  std::ostream* errors_;
  AddInListener* listener_ = nullptr;
  std::vector<AddIn> addins_;
};

}  // namespace vantry::outlook
