/*
 * Registers the page's commands in the base class's maps as lambdas that act on the held control.
 * State handlers run each time the popup is prepared, so the mode checks and the paste state
 * follow the control and the clipboard at that moment. A failing control call throws out of its
 * handler, while paste swallows its errors.
 */
#include "ui/src/items2d/page_menu.h"

#include "platform/com/bstr.h"
#include "platform/ui/clipboard.h"
#include "ui/src/helpers/plover_clipboard.h"
#include "utility/vel_com_error.h"

namespace ksui {

PageMenuCommands::PageMenuCommands(IPlover* control, const MenuContext& context)
    : CommandMap(u"PAGE"), control_(control), context_(context) {
  const CommandMaps::StateHandler enabled = [] { return CommandState(); };
  RegisterMode(42884, u"PAN");
  RegisterMode(42886, u"ROTATE");
  RegisterMode(42885, u"ZOOM");
  Register(42917, [this] { VelCheck(control_->ZoomWindow(), ks::IidOf<IPlover>()); }, enabled);
  Register(42887, [this] { VelCheck(control_->ZoomFit(), ks::IidOf<IPlover>()); }, enabled);
  // The empty handler still makes Execute answer true when the host leaves the command alone.
  Register(32852, [] {}, enabled);
  Register(32851, [this] { Paste(); }, [] {
    const bool offered = IsClipboardFormatAvailable(CF_BITMAP) || IsClipboardFormatAvailable(CF_ENHMETAFILE) ||
                         IsClipboardFormatAvailable(RegisterClipboardFormatW(kMarkup2DClipboardFormat));
    return CommandState(offered ? 0 : kCommandDisabled, 0, nullptr);
  });
}

// Both lambdas keep the bare pointer, so mode must outlive the map, as the constructor's literals
// do.
void PageMenuCommands::RegisterMode(LONG id, const WCHAR* mode) {
  Register(
      id,
      [this, mode] {
        VARIANT_BOOL known = VARIANT_FALSE;
        VelCheck(control_->SetMouseAction(ks::Bstr(mode).Get(), &known), ks::IidOf<IPlover>());
      },
      [this, mode] {
        ks::Bstr current;
        VelCheck(control_->GetMouseAction(current.Out()), ks::IidOf<IPlover>());
        const bool same = !current.View().empty() && current.View() == ks::wstring_view(mode);
        return CommandState(same ? kCommandChecked : 0, 0, nullptr);
      });
}

void PageMenuCommands::Paste() {
  try {
    // The second paste runs only when the first answers false; an exception from the first skips
    // it.
    if (!Paste2DMarkupFromClipboard(&context_, control_.Get(), 0))
      Paste2DDrawingFromClipboard(&context_, control_.Get(), 0);
  } catch (...) {
    // A paste that fails leaves the page as it was and tells nothing.
  }
}

}  // namespace ksui
