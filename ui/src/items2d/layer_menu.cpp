/*
 * Binds each command of a layer's menu to a handler that calls the layer and, where the caption
 * depends on the layer, to a state handler that reads it afresh. The handlers reach the layer
 * through Layer(), which turns a missing layer into an error. Commands that change the layer set
 * the modified flag last, so a failed call leaves the flag as it was.
 */
#include "ui/src/items2d/layer_menu.h"

#include "platform/com/bstr.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/dialog.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "ui/src/dialogs/rename_dialog.h"
#include "ui/src/helpers/ui_texts.h"
#include "utility/vel_com_error.h"

namespace ksui {

namespace {

void CheckLayerCall(HRESULT hr) { VelCheck(hr, ks::IidOf<IPlvLayer>()); }

// Centres the dialog once, when it is initialised, on the primary screen: with a width of 1920 and
// a dialog 500 wide, x is (1920 - 500) / 2 = 710. Returning 0 lets the dialog's own procedure
// handle the message as well.
UINT_PTR CALLBACK LayerColourCentringHook(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return 0;
  RECT frame{};
  GetWindowRect(dialog, &frame);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return 0;
}

}  // namespace

// The array is static because the colour dialog writes the user's custom colours back into it; the
// next dialog, for whichever layer, then starts with them.
std::array<COLORREF, 16>& LayerMenu::LayerCustomColors() {
  static std::array<COLORREF, 16> colours = [] {
    std::array<COLORREF, 16> white;
    white.fill(RGB(255, 255, 255));
    return white;
  }();
  return colours;
}

LayerMenu::LayerMenu(MenuContext* context, IPlover* viewer, IPlvLayer* layer)
    : CommandMap(u"LAYER"), viewer_(viewer), layer_(layer), context_(context) {
  const CommandMaps::StateHandler enabled = [] { return CommandState(); };
  Register(
      42935,
      [this] {
        VARIANT_BOOL visible = VARIANT_FALSE;
        CheckLayerCall(Layer().GetVisible(&visible));
        CheckLayerCall(Layer().SetVisible(visible ? VARIANT_FALSE : VARIANT_TRUE));
        SetModified();
      },
      [this] {
        VARIANT_BOOL visible = VARIANT_FALSE;
        CheckLayerCall(Layer().GetVisible(&visible));
        return CommandState(kCommandDefault, 0, UiTextWith(visible ? 87 : 86, Name()).c_str());
      });
  Register(42934, nullptr, [this] { return CommandState(0, 0, UiTextWith(6058, Name()).c_str()); });
  Register(
      42908,
      [this] {
        RenameDlg dialog(context_, Name());
        if (dialog.DoModal() != IDOK) return;
        CheckLayerCall(Layer().SetName(ks::Bstr(dialog.Name()).Get()));
        SetModified();
      },
      enabled);
  // Does nothing to the layer; it only raises E_POINTER when the menu has none.
  Register(42909, [this] { Layer(); }, enabled);
  Register(32792, [this] { ChooseColour(); }, enabled);
  Register(
      32794,
      [this] {
        VARIANT_BOOL use = VARIANT_FALSE;
        CheckLayerCall(Layer().get_UseCustomColor(&use));
        // Only VARIANT_TRUE counts as on, here and in the state below, so the caption and the
        // switch agree on the current value.
        CheckLayerCall(Layer().put_UseCustomColor(use == VARIANT_TRUE ? VARIANT_FALSE : VARIANT_TRUE));
        SetModified();
      },
      [this] {
        VARIANT_BOOL use = VARIANT_FALSE;
        CheckLayerCall(Layer().get_UseCustomColor(&use));
        return CommandState(0, 0, UiText(use == VARIANT_TRUE ? 127 : 128).c_str());
      });
}

LayerMenu::~LayerMenu() = default;

int LayerMenu::TrackPopupMenu(HWND) { return TrackPopup(); }

bool LayerMenu::ExecuteCommand(LONG id) { return Execute(id); }

// A null layer is accepted by the constructor and reported here, on the first command or state
// that needs it.
IPlvLayer& LayerMenu::Layer() const {
  if (!layer_) throw VelComError(E_POINTER, ks::IidOf<IPlvLayer>());
  return *layer_;
}

ks::wstring LayerMenu::Name() const {
  ks::Bstr name;
  CheckLayerCall(Layer().GetName(name.Out()));
  return ks::wstring(name.View());
}

void LayerMenu::ChooseColour() {
  ULONG colour = 0;
  CheckLayerCall(Layer().get_CustomColor(&colour));
  CHOOSECOLORW cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = OwnerWindowOf(context_);
  cc.rgbResult = colour;
  cc.lpCustColors = LayerCustomColors().data();
  // CC_RGBINIT makes the dialog start at rgbResult, and without CC_ENABLEHOOK the centring hook
  // would be ignored.
  cc.Flags = CC_RGBINIT | CC_ENABLEHOOK | CC_SOLIDCOLOR;
  cc.lpfnHook = LayerColourCentringHook;
  // ChooseColorW returns zero on cancel and on failure, and the stored colour is then left alone.
  if (ChooseColorW(&cc)) CheckLayerCall(Layer().put_CustomColor(cc.rgbResult));
  CheckLayerCall(Layer().put_UseCustomColor(VARIANT_TRUE));
  SetModified();
}

std::unique_ptr<LayerMenu> CreateLayerMenu(MenuContext* context, IPlover* viewer, IPlvLayer* layer) {
  return std::make_unique<LayerMenu>(context, viewer, layer);
}

}  // namespace ksui
