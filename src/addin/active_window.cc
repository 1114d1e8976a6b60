#include "addin/active_window.h"

#include "platform/com/hresult_error.h"

namespace vantry::addin {

ActiveWindow GetActiveWindow(_Application* application) {
  if (application == nullptr) throw HResultError(E_POINTER);
  ComPtr<IDispatch> window;
  ThrowIfFailed(application->ActiveWindow(window.GetAddressOf()));
  ActiveWindow active;
  if (!window) return active;
  if (FAILED(window.As(&active.explorer))) window.As(&active.inspector);
  return active;
}

bool FolderHoldsMail(_Explorer* explorer) {
  if (explorer == nullptr) throw HResultError(E_POINTER);
  ComPtr<MAPIFolder> folder;
  ThrowIfFailed(explorer->get_CurrentFolder(folder.GetAddressOf()));
  if (!folder) throw HResultError(E_POINTER);
  OlItemType type = olMailItem;
  ThrowIfFailed(folder->get_DefaultItemType(&type));
  return type == olMailItem || type == olPostItem;
}

}  // namespace vantry::addin
