#include "ui/src/pickers/color_picker.h"

#include <algorithm>

#include "platform/com/bstr.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/input_state.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "ui/kestraneui_ids.h"
#include "ui/src/pickers/transparency_dialog.h"

namespace ksui {

const std::array<PaletteColour, kPaletteColours> kColorPaletteTable = {{
    {RGB(0, 0, 0), u"Black"},
    {RGB(165, 42, 0), u"Brown"},
    {RGB(0, 64, 64), u"Dark Olive Green"},
    {RGB(0, 85, 0), u"Dark Green"},
    {RGB(0, 0, 94), u"Dark Teal"},
    {RGB(0, 0, 139), u"Dark Blue"},
    {RGB(75, 0, 130), u"Indigo"},
    {RGB(40, 40, 40), u"Dark Grey"},
    {RGB(139, 0, 0), u"Dark Red"},
    {RGB(255, 104, 32), u"Orange"},
    {RGB(139, 139, 0), u"Dark Yellow"},
    {RGB(0, 147, 0), u"Green"},
    {RGB(56, 142, 142), u"Teal"},
    {RGB(0, 0, 255), u"Blue"},
    {RGB(123, 123, 192), u"Blue-Grey"},
    {RGB(102, 102, 102), u"Grey - 40"},
    {RGB(255, 0, 0), u"Red"},
    {RGB(255, 173, 91), u"Light Orange"},
    {RGB(50, 205, 50), u"Lime"},
    {RGB(60, 179, 113), u"Sea Green"},
    {RGB(127, 255, 212), u"Aqua"},
    {RGB(125, 158, 192), u"Light Blue"},
    {RGB(128, 0, 128), u"Violet"},
    {RGB(127, 127, 127), u"Grey - 50"},
    {RGB(255, 192, 203), u"Pink"},
    {RGB(255, 215, 0), u"Gold"},
    {RGB(255, 255, 0), u"Yellow"},
    {RGB(0, 255, 0), u"Bright Green"},
    {RGB(64, 224, 208), u"Turquoise"},
    {RGB(192, 255, 255), u"Skyblue"},
    {RGB(72, 0, 72), u"Plum"},
    {RGB(192, 192, 192), u"Light Grey"},
    {RGB(255, 228, 225), u"Rose"},
    {RGB(210, 180, 140), u"Tan"},
    {RGB(255, 255, 224), u"Light Yellow"},
    {RGB(152, 251, 152), u"Pale Green "},
    {RGB(175, 238, 238), u"Pale Turquoise"},
    {RGB(104, 131, 139), u"Pale Blue"},
    {RGB(230, 230, 250), u"Lavender"},
    {RGB(255, 255, 255), u"White"},
}};

std::array<COLORREF, 16>& PickerCustomColors() {
  static std::array<COLORREF, 16> colours = [] {
    std::array<COLORREF, 16> white;
    white.fill(0xFFFFFF);
    return white;
  }();
  return colours;
}

namespace {

constexpr int kEventPickedColor = 1;
constexpr int kEventTransparency = 2;
constexpr int kTextOuterMargin = 2;
constexpr int kTextInnerMargin = 3;
constexpr int kCellInnerMargin = 2;

bool IsPaletteCell(int entry) { return entry >= 0 && entry <= kLastCell; }

bool InsideEntry(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// The colour dialog opens in the middle of the screen.
UINT_PTR CALLBACK CentreColourDialog(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return 0;
  RECT frame{};
  GetWindowRect(dialog, &frame);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return 0;
}

}  // namespace

KsuiColorPicker::KsuiColorPicker()
    : events_(AddConnectionPoint(ks::IidOf<_IKsuiColorPickerEvents>())),
      colour_(GetSysColor(COLOR_APPWORKSPACE)),
      candidate_(colour_) {}

KsuiColorPicker::~KsuiColorPicker() {
  if (font_) DeleteObject(font_);
}

const CLSID& KsuiColorPicker::ControlClassId() const { return CLSID_KsuiColorPicker; }
const IID& KsuiColorPicker::ControlEventsIid() const { return ks::IidOf<_IKsuiColorPickerEvents>(); }

HRESULT KsuiColorPicker::put_Color(OLE_COLOR colour) {
  colour_ = colour;
  SelectEntryOf(colour);
  if (ControlWindow()) InvalidateRect(ControlWindow(), nullptr, TRUE);
  return S_OK;
}
HRESULT KsuiColorPicker::get_Color(OLE_COLOR* colour) { return Give(colour, colour_); }
HRESULT KsuiColorPicker::put_Transparency(float transparency) {
  transparency_ = transparency;
  return S_OK;
}
HRESULT KsuiColorPicker::get_Transparency(float* transparency) { return Give(transparency, transparency_); }

HRESULT KsuiColorPicker::PutText(ks::wstring& slot, BSTR text) {
  slot = ks::wstring(ks::BstrView(text));
  if (ControlWindow()) Layout();
  return S_OK;
}
HRESULT KsuiColorPicker::put_CustomText(BSTR text) { return PutText(customText_, text); }
HRESULT KsuiColorPicker::put_NoColorText(BSTR text) { return PutText(noColorText_, text); }
HRESULT KsuiColorPicker::put_TransparencyText(BSTR text) { return PutText(transparencyText_, text); }
HRESULT KsuiColorPicker::get_CustomText(BSTR* text) { return Give(text, SysAllocString(customText_.c_str())); }
HRESULT KsuiColorPicker::get_NoColorText(BSTR* text) { return Give(text, SysAllocString(noColorText_.c_str())); }
HRESULT KsuiColorPicker::get_TransparencyText(BSTR* text) {
  return Give(text, SysAllocString(transparencyText_.c_str()));
}

// The edges, the state, the font; then the layout and the selection when
// the window exists.
void KsuiColorPicker::Initialise() {
  edgeX_ = GetSystemMetrics(SM_CXEDGE);
  edgeY_ = GetSystemMetrics(SM_CYEDGE);
  hot_ = selected_ = kNoEntry;
  candidate_ = colour_;
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  HFONT font = SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)
                   ? CreateFontIndirectW(&metrics.lfMessageFont)
                   : nullptr;
  if (font_) DeleteObject(font_);
  font_ = font;
  if (!ControlWindow()) return;
  Layout();
  SelectEntryOf(colour_);
}

void KsuiColorPicker::Layout() {
  SIZE text{0, 0};
  if (HDC dc = CreateCompatibleDC(nullptr)) {
    HGDIOBJ old = font_ ? SelectObject(dc, font_) : nullptr;
    for (const ks::wstring* entry : {&noColorText_, &customText_, &transparencyText_}) {
      if (entry->empty()) continue;
      SIZE size{};
      GetTextExtentPoint32W(dc, entry->c_str(), static_cast<int>(entry->size()), &size);
      text.cx = std::max(text.cx, size.cx);
      text.cy = std::max(text.cy, size.cy);
    }
    if (old) SelectObject(dc, old);
    DeleteDC(dc);
  }
  if (text.cx || text.cy) text = {text.cx + kTextMargins, text.cy + kTextMargins};
  const LONG width = std::max<LONG>(kGridWidth, text.cx);
  const auto height = [&](const ks::wstring& entry) { return entry.empty() ? 0 : text.cy; };
  noColorRect_ = {0, 0, width, height(noColorText_)};
  const LONG gridLeft = (width - kGridWidth) / 2;
  gridRect_ = {gridLeft, noColorRect_.bottom, gridLeft + kGridWidth, noColorRect_.bottom + kRows * kCell};
  customRect_ = {0, gridRect_.bottom, width, gridRect_.bottom + height(customText_)};
  transparencyRect_ = {0, customRect_.bottom, width, customRect_.bottom + height(transparencyText_)};
  size_ = {width + 2 * edgeX_, transparencyRect_.bottom + 2 * edgeY_};
  for (RECT* r : {&noColorRect_, &gridRect_, &customRect_, &transparencyRect_})
    *r = {r->left + edgeX_, r->top + edgeY_, r->right + edgeX_, r->bottom + edgeY_};
  MoveWindow(ControlWindow(), 2, 2, size_.cx + 2, size_.cy + 2, TRUE);
}

void KsuiColorPicker::SelectEntryOf(OLE_COLOR colour) {
  selected_ = kNoEntry;
  if (colour == kKsuiNoColor && !noColorText_.empty()) {
    selected_ = kNoColorEntry;
    return;
  }
  for (int i = 0; i < kPaletteColours; ++i)
    if (kColorPaletteTable[i].colour == colour) {
      selected_ = i;
      return;
    }
  if (!customText_.empty()) selected_ = kCustomEntry;
}

RECT KsuiColorPicker::EntryRect(int entry) const {
  switch (entry) {
    case kNoColorEntry: return noColorRect_;
    case kCustomEntry: return customRect_;
    case kTransparencyEntry: return transparencyRect_;
    default: break;
  }
  if (!IsPaletteCell(entry)) return {};
  const LONG left = gridRect_.left + (entry % kColumns) * kCell, top = gridRect_.top + (entry / kColumns) * kCell;
  return {left, top, left + kCell, top + kCell};
}

int KsuiColorPicker::HitTest(POINT point) const {
  if (InsideEntry(customRect_, point)) return kCustomEntry;
  if (InsideEntry(noColorRect_, point)) return kNoColorEntry;
  if (InsideEntry(transparencyRect_, point)) return kTransparencyEntry;
  if (!InsideEntry(gridRect_, point)) return kNoEntry;
  const int entry = (point.x - gridRect_.left) / kCell + kColumns * ((point.y - gridRect_.top) / kCell);
  return entry < kPaletteColours ? entry : kNoEntry;
}

bool KsuiColorPicker::Shown(int entry) const {
  switch (entry) {
    case kNoColorEntry: return !noColorText_.empty();
    case kCustomEntry: return !customText_.empty();
    case kTransparencyEntry: return !transparencyText_.empty();
    default: return IsPaletteCell(entry);
  }
}

void KsuiColorPicker::Redraw(int entry) {
  if (!ControlWindow() || entry == kNoEntry) return;
  const RECT r = EntryRect(entry);
  InvalidateRect(ControlWindow(), &r, FALSE);
}

void KsuiColorPicker::MakeHot(int entry) {
  if (entry == hot_) return;
  const int old = hot_;
  hot_ = entry;
  Redraw(old);
  Redraw(entry);
  TakeCandidateOf(entry);
}

// A cell gives its colour, the no-colour entry no colour and the
// transparency entry the current colour; the others leave the candidate.
void KsuiColorPicker::TakeCandidateOf(int entry) {
  if (IsPaletteCell(entry))
    candidate_ = kColorPaletteTable[entry].colour;
  else if (entry == kNoColorEntry)
    candidate_ = kKsuiNoColor;
  else if (entry == kTransparencyEntry)
    candidate_ = colour_;
}

HRESULT KsuiColorPicker::OnDraw(ks::DrawInfo& info) {
  const RECT client{info.bounds->left, info.bounds->top, info.bounds->right, info.bounds->bottom};
  DrawPickerBorder(info.dc, client, Border());
  for (int entry = kNoColorEntry; entry <= kTransparencyEntry; ++entry) {
    if (entry == kCustomEntry)
      for (int cell = 0; cell < kPaletteColours; ++cell) DrawEntry(info.dc, cell);
    if (Shown(entry)) DrawEntry(info.dc, entry);
  }
  return S_OK;
}

void KsuiColorPicker::DrawEntry(HDC dc, int entry) const {
  const bool cell = IsPaletteCell(entry);
  const int outer = cell ? 0 : kTextOuterMargin, inner = cell ? kCellInnerMargin : kTextInnerMargin;
  RECT r = EntryRect(entry);
  if (entry == hot_ || entry == selected_) {
    if (outer) {
      FillColour(dc, r, kPickerBackground);
      r = Shrunk(r, outer);
    }
    FillColour(dc, r, GetSysColor(COLOR_HIGHLIGHT));
    r = Shrunk(r, 1);
    FillColour(dc, r, entry == hot_ ? kPickerHotFill : kPickerSelectedFill);
    r = Shrunk(r, inner - 1);
  } else {
    FillColour(dc, r, kPickerBackground);
    r = Shrunk(r, outer + inner);
  }
  if (cell) {
    FillColour(dc, r, GetSysColor(COLOR_BTNSHADOW));
    FillColour(dc, Shrunk(r, 1), kColorPaletteTable[entry].colour);
    return;
  }
  const ks::wstring& text = entry == kNoColorEntry ? noColorText_ : entry == kCustomEntry ? customText_ : transparencyText_;
  HGDIOBJ old = font_ ? SelectObject(dc, font_) : nullptr;
  SetTextColor(dc, GetSysColor(COLOR_MENUTEXT));
  SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  if (old) SelectObject(dc, old);
}

void KsuiColorPicker::FirePicked(OLE_COLOR colour) {
  events_.FireDispatch(kEventPickedColor, {ks::Variant(static_cast<int32_t>(colour))});
}

void KsuiColorPicker::OnButtonUp(POINT point) {
  const int entry = HitTest(point);
  MakeHot(entry);
  ShowWindow(GetParent(ControlWindow()), SW_HIDE);
  if (entry == kCustomEntry) {
    PickCustomColour();
  } else if (entry == kTransparencyEntry) {
    PickTransparency();
  } else if (entry != kNoEntry) {
    // The entry under the pointer, also when Escape put the candidate back.
    TakeCandidateOf(entry);
    colour_ = candidate_;
    FirePicked(colour_);
  }
}

void KsuiColorPicker::PickCustomColour() {
  CHOOSECOLORW choice{};
  choice.lStructSize = sizeof choice;
  choice.hwndOwner = GetAncestor(ControlWindow(), GA_ROOTOWNER);
  choice.rgbResult = colour_;
  choice.lpCustColors = PickerCustomColors().data();
  choice.Flags = kColourDialogFlags;
  choice.lpfnHook = CentreColourDialog;
  if (ChooseColorW(&choice) != 1) return;
  colour_ = choice.rgbResult;
  FirePicked(colour_);
}

void KsuiColorPicker::PickTransparency() {
  TransparencyDlg dialog(GetAncestor(ControlWindow(), GA_ROOTOWNER), transparency_);
  if (dialog.DoModal() != IDOK) return;
  transparency_ = dialog.Value();
  events_.FireDispatch(kEventTransparency, {ks::Variant(transparency_)});
}

// The entry an arrow's step reaches from `from`, passing over text
// entries that are not shown.
int KsuiColorPicker::Step(int from, int step) const {
  const bool forward = step > 0;
  int target;
  if (from == kNoEntry)
    target = forward ? kNoColorEntry : kTransparencyEntry;
  else if (from == kNoColorEntry)
    target = forward ? 0 : kTransparencyEntry;
  else if (from == kCustomEntry)
    target = forward ? kTransparencyEntry : kLastCell;
  else if (from == kTransparencyEntry)
    target = forward ? kNoColorEntry : kCustomEntry;
  else if (from + step < 0)
    target = kNoColorEntry;
  else if (from + step >= kPaletteColours)
    target = !customText_.empty() ? kCustomEntry : !transparencyText_.empty() ? kTransparencyEntry : kNoColorEntry;
  else
    target = from + step;
  // Three text entries at most: four moves always reach a shown entry.
  for (int moves = 0; moves < 4 && !Shown(target); ++moves) {
    if (target == kNoColorEntry)
      target = forward ? 0 : kCustomEntry;
    else if (target == kCustomEntry)
      target = forward ? kNoColorEntry : kLastCell;
    else
      target = forward ? kNoColorEntry : kCustomEntry;
  }
  return target;
}

void KsuiColorPicker::OnKey(WPARAM key) {
  switch (key) {
    case VK_RETURN:
    case VK_SPACE:
      if (hot_ == kNoEntry) {
        candidate_ = colour_;
        return;
      }
      colour_ = candidate_;
      FirePicked(candidate_);
      return;
    case VK_ESCAPE: candidate_ = colour_; return;
    case VK_LEFT: MakeHot(Step(hot_, -1)); return;
    case VK_RIGHT: MakeHot(Step(hot_, 1)); return;
    case VK_UP: MakeHot(Step(hot_, -kColumns)); return;
    case VK_DOWN: MakeHot(Step(hot_, kColumns)); return;
    default: return;
  }
}

bool KsuiColorPicker::ProcessWindowMessage(HWND window, UINT message, WPARAM w, LPARAM l, LRESULT* result) {
  const POINT point{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
  *result = 0;
  switch (message) {
    case WM_CREATE:
      SetWindowTextW(window, u"KsuiColorPicker");
      Initialise();
      return false;
    case WM_CHILDACTIVATE: Initialise(); return true;
    case WM_MOUSEMOVE: MakeHot(HitTest(point)); return true;
    case WM_LBUTTONDOWN:
    case WM_ACTIVATE:
    case WM_SHOWWINDOW: return true;
    case WM_LBUTTONUP: OnButtonUp(point); return true;
    case WM_RBUTTONDOWN: ShowWindow(GetParent(window), SW_HIDE); return true;
    case WM_KEYDOWN: OnKey(w); return true;
    default: return false;
  }
}

}  // namespace ksui
