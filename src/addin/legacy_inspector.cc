#include "addin/legacy_inspector.h"

#include "editor/inspector_hook.h"
#include "module/late_bound.h"
#include "platform/outlook/mso.h"
#include "platform/outlook/msoutl.h"

namespace vantry::addin {

using module::GetItemProperty;
using module::LongArgument;
using module::MissingArgument;
using module::ObjectOf;
using module::QueryObject;

namespace {

constexpr LONG kButtonControlType = 1;  // msoControlButton

}  // namespace

void PrepareLegacyInspector(IDispatch* new_item,
                            const std::shared_ptr<settings::QuoteSettings>& settings) {
  ComVariant result;
  GetItemProperty(new_item, DISPID_Item_GetInspector, result.Get());
  const ComPtr<_Inspector> inspector = QueryObject<_Inspector>(ObjectOf(*result.Get()).Get());
  if (!inspector) return;  // nothing displayed it in a window
  ComPtr<_CommandBars> bars;
  ThrowIfFailed(inspector->get_CommandBars(bars.GetAddressOf()));
  ComPtr<CommandBarControl> control;
  if (bars) {
    ThrowIfFailed(bars->FindControl(LongArgument(kButtonControlType),
                                    LongArgument(kPlainTextControlId), MissingArgument(),
                                    MissingArgument(), control.GetAddressOf()));
  }
  if (control) {
    const ComPtr<_CommandBarButton> button = QueryObject<_CommandBarButton>(control.Get());
    ThrowIfFailed(button->Execute());
  }
  editor::AttachInspector(inspector.Get(), settings);
}

}  // namespace vantry::addin
