// The part menu's colour commands: one routine that starts the colour
// dialog at the part's colour, keeps it among the process's custom colours
// and gives the chosen colour to the exterior, interior or cross-section
// of every listed part.
#include <algorithm>

#include "platform/ui/common_dialogs.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "ui/src/items/part_menu.h"
#include "utility/vel_com_error.h"

namespace ksui {

namespace {

// Raises with the IID of IKS_Node, the interface all colour calls here are made on.
void CheckColourCall(HRESULT hr) {
  if (FAILED(hr)) throw VelComError(hr, ks::IidOf<IKS_Node>());
}

// White has two roles: it is the starting colour when no other applies, and it marks a free slot
// among the custom colours.
constexpr COLORREF kWhite = RGB(255, 255, 255);
// CC_RGBINIT makes the dialog start at rgbResult, and CC_ENABLEHOOK is needed for lpfnHook to be
// called.
constexpr DWORD kColourDialogFlags = CC_RGBINIT | CC_ENABLEHOOK | CC_SOLIDCOLOR;

// Clamps first, as converting a float outside the range of BYTE is undefined. The fraction is cut
// off, not rounded: 0.5 gives 127.5 and so 127.
BYTE ByteOf(float channel) { return static_cast<BYTE>(std::clamp(channel, 0.0f, 1.0f) * 255.0f); }
// A COLORREF holds red in the lowest byte, so the shifts are 0 for red, 8 for green and 16 for
// blue.
float ChannelOf(COLORREF colour, int shift) { return static_cast<float>((colour >> shift) & 0xFF) / 255.0f; }

// Takes the three getters as member pointers, so that the exterior and interior colours share one
// routine.
template <class Node>
COLORREF ColourOf(Node& node, HRESULT (STDMETHODCALLTYPE Node::*red)(float*),
                  HRESULT (STDMETHODCALLTYPE Node::*green)(float*), HRESULT (STDMETHODCALLTYPE Node::*blue)(float*)) {
  float r = 1, g = 1, b = 1;
  CheckColourCall((node.*red)(&r));
  CheckColourCall((node.*green)(&g));
  CheckColourCall((node.*blue)(&b));
  return RGB(ByteOf(r), ByteOf(g), ByteOf(b));
}

// The dialog opens in the middle of the screen.
UINT_PTR CALLBACK CentringHook(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return 0;
  RECT frame{};
  GetWindowRect(dialog, &frame);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  // On a screen 1920 wide, a dialog 400 wide gets its left edge at 760.
  SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return 0;
}

}  // namespace

// One array for the whole process, filled on first use. ChooseColorW needs exactly 16 entries and
// writes the user's changes back into them, so they last from one dialog to the next.
std::array<COLORREF, 16>& PartMenu::CustomColours() {
  static std::array<COLORREF, 16> colours = [] {
    std::array<COLORREF, 16> free;
    free.fill(kWhite);
    return free;
  }();
  return colours;
}

// A colour already present is not added again. Otherwise it takes the first white slot or, when
// none is left, replaces the last one.
void PartMenu::KeepAsCustomColour(COLORREF colour) {
  std::array<COLORREF, 16>& custom = CustomColours();
  if (std::find(custom.begin(), custom.end(), colour) != custom.end()) return;
  auto slot = std::find(custom.begin(), custom.end(), kWhite);
  if (slot == custom.end()) slot = custom.end() - 1;
  *slot = colour;
}

void PartMenu::ChooseColour(bool exterior, bool interior, bool profile) {
  IKS_Node& current = CurrentNode();
  COLORREF outside = kWhite, inside = kWhite, cut = kWhite;
  VARIANT_BOOL assembly = VARIANT_FALSE;
  CheckColourCall(current.IsAssembly(&assembly));
  // An assembly's colours are not read, so its dialog starts at white.
  if (assembly != VARIANT_TRUE) {
    outside = ColourOf(current, &IKS_Node::get_ExtColorRed, &IKS_Node::get_ExtColorGreen, &IKS_Node::get_ExtColorBlue);
    inside = ColourOf(current, &IKS_Node::get_IntColorRed, &IKS_Node::get_IntColorGreen, &IKS_Node::get_IntColorBlue);
    LONG r = 255, g = 255, b = 255;
    CheckColourCall(current.GetXSectionColorIntRGB(&r, &g, &b));
    auto byte = [](LONG channel) { return static_cast<BYTE>(std::clamp<LONG>(channel, 0, 255)); };
    cut = RGB(byte(r), byte(g), byte(b));
  }
  COLORREF initial = kWhite;
  if (profile)
    initial = cut;
  else if (exterior && interior)
    initial = outside == inside ? outside : kWhite;
  else
    initial = exterior ? outside : inside;
  // Done before the dialog opens, so the part's old colour is offered there and stays in the list
  // even after a cancel.
  KeepAsCustomColour(initial);

  CHOOSECOLORW cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = OwnerWindowOf(context_);
  cc.rgbResult = initial;
  cc.lpCustColors = CustomColours().data();
  cc.Flags = kColourDialogFlags;
  cc.lpfnHook = CentringHook;
  // Leaves colour_, the parts and the modified flag untouched when no colour was chosen.
  if (!ChooseColorW(&cc)) return;
  colour_ = cc.rgbResult;
  const float r = ChannelOf(colour_, 0), g = ChannelOf(colour_, 8), b = ChannelOf(colour_, 16);
  if (exterior) {
    ForEachNode([&](IKS_Node& node, const Part&) { CheckColourCall(node.SetExtColor(r, g, b)); });
    MarkModified();
  }
  if (interior) {
    ForEachNode([&](IKS_Node& node, const Part&) { CheckColourCall(node.SetIntColor(r, g, b)); });
    MarkModified();
  }
  if (profile) {
    ForEachNode([&](IKS_Node& node, const Part&) { CheckColourCall(node.SetXSectionColor(r, g, b)); });
    MarkModified();
  }
}

}  // namespace ksui
