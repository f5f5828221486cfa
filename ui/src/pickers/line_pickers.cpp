/*
 * Implements two pickers, one for line weights and one for pairs of line caps, on a shared
 * template that handles layout, painting, mouse and keys. The template tracks a hot row and the
 * selected row of the current value, and asks the derived class to turn rows into candidates and
 * candidates into the value. Input runs from ProcessWindowMessage through MakeHot and TakeRow to
 * Pick, which stores the candidate and fires the event. A put runs the other way, from the value
 * through RowOfValue to the selected row.
 */
#include "ui/src/pickers/line_pickers.h"

#include <algorithm>
#include <map>
#include <memory>

#include "platform/base/resources.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/image_attributes.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "ui/kestraneui_ids.h"
#include "utility/cgdiplus_bitmap_resource.h"

namespace ksui {

// Keep the weights ascending: RowOfValue stops at the first one that is not below the value.
const std::array<LineWeightRow, 7> kLineWeightTable = {{
    {0.25f, 217},
    {0.5f, 218},
    {1.0f, 219},
    {2.0f, 220},
    {4.0f, 221},
    {8.0f, 222},
    {16.0f, 223},
}};

// Each pair occurs once, so a value matches at most one row. Pairs outside the table, such as
// Square with NoCap, can be put but have no row.
const std::array<LineCapsRow, 10> kLineCapsTable = {{
    {LineCapStyle_NoCap, LineCapStyle_NoCap, 204},
    {LineCapStyle_NoCap, LineCapStyle_Arrow, 205},
    {LineCapStyle_Arrow, LineCapStyle_NoCap, 206},
    {LineCapStyle_Arrow, LineCapStyle_Arrow, 207},
    {LineCapStyle_Square, LineCapStyle_Arrow, 211},
    {LineCapStyle_Circle, LineCapStyle_Arrow, 212},
    {LineCapStyle_Diamond, LineCapStyle_Arrow, 213},
    {LineCapStyle_Square, LineCapStyle_Square, 214},
    {LineCapStyle_Circle, LineCapStyle_Circle, 215},
    {LineCapStyle_Diamond, LineCapStyle_Diamond, 216},
}};

LineCaps& DefaultLineCaps() {
  static LineCaps caps;
  return caps;
}

namespace {

constexpr int kEventPickedLine = 1;
const Gdiplus::Color kPictureKey(255, 0, 255);

// The function passes its own address, so the module looked up is the one holding this code and
// its bitmaps, whichever program loaded it.
HMODULE PickerPicturesModule() { return ks::ModuleHandleOf(reinterpret_cast<const void*>(&PickerPicturesModule)); }

// A row's picture, decoded once for the process; null when the library
// has no such bitmap.
Gdiplus::Bitmap* RowPicture(int id) {
  static std::map<int, std::unique_ptr<CGdiPlusBitmapResource>> pictures;
  std::unique_ptr<CGdiPlusBitmapResource>& slot = pictures[id];
  // The wrapper stays in the map even if it has no bitmap, so it is not built again. It keeps
  // ownership; callers only borrow the pointer.
  if (!slot) slot = std::make_unique<CGdiPlusBitmapResource>(MAKEINTRESOURCEW(id), RT_BITMAP, PickerPicturesModule());
  return slot->Bitmap();
}

}  // namespace

template <class Derived, class Interface>
RECT LinePicker<Derived, Interface>::RowRect(int row) const {
  const LONG top = edgeY_ + row * kRowHeight;
  return {edgeX_, top, edgeX_ + kRowWidth, top + kRowHeight};
}

template <class Derived, class Interface>
int LinePicker<Derived, Interface>::HitTest(POINT point) const {
  // The test above the first row must come before the division, which truncates towards zero: with
  // an edge of 2, y = 1 would give -1 / 22 = 0 and hit row 0. Right and bottom limits are
  // exclusive, as in RowRect.
  if (point.x < edgeX_ || point.x >= edgeX_ + kRowWidth || point.y < edgeY_) return kNoRow;
  const int row = (point.y - edgeY_) / kRowHeight;
  return row < Derived::Rows() ? row : kNoRow;
}

// Runs on creation and again on each WM_CHILDACTIVATE, so a reopened picker starts with no hot row
// and with the candidate equal to the value.
template <class Derived, class Interface>
void LinePicker<Derived, Interface>::Initialise() {
  edgeX_ = GetSystemMetrics(SM_CXEDGE);
  edgeY_ = GetSystemMetrics(SM_CYEDGE);
  hot_ = selected_ = kNoRow;
  Self().ResetCandidate();
  HWND window = this->ControlWindow();
  if (!window) return;
  // With edges of 2, seven weight rows give 138 x 158 and ten cap rows 138 x 224.
  size_ = {kRowWidth + 2 * edgeX_, Derived::Rows() * kRowHeight + 2 * edgeY_};
  MoveWindow(window, 2, 2, size_.cx, size_.cy, TRUE);
  selected_ = Self().RowOfValue();
}

// Leaves the hot row and the candidate alone and fires no event.
template <class Derived, class Interface>
void LinePicker<Derived, Interface>::ValueChanged() {
  selected_ = Self().RowOfValue();
  if (this->ControlWindow()) InvalidateRect(this->ControlWindow(), nullptr, TRUE);
}

template <class Derived, class Interface>
void LinePicker<Derived, Interface>::Redraw(int row) {
  // RowRect does not check its row, and kNoRow would give a rectangle above the list. No
  // background erase is needed, since DrawRow fills the whole row.
  if (!this->ControlWindow() || row == kNoRow) return;
  const RECT r = RowRect(row);
  InvalidateRect(this->ControlWindow(), &r, FALSE);
}

template <class Derived, class Interface>
void LinePicker<Derived, Interface>::MakeHot(int row) {
  // Moves within one row stop here, so they neither repaint nor take the row again. Going to
  // kNoRow keeps the last candidate.
  if (row == hot_) return;
  const int old = hot_;
  hot_ = row;
  Redraw(old);
  Redraw(row);
  if (row != kNoRow) Self().TakeRow(row);
}

template <class Derived, class Interface>
HRESULT LinePicker<Derived, Interface>::OnDraw(ks::DrawInfo& info) {
  const RECT client{info.bounds->left, info.bounds->top, info.bounds->right, info.bounds->bottom};
  DrawPickerBorder(info.dc, client, this->Border());
  for (int row = 0; row < Derived::Rows(); ++row) DrawRow(info.dc, row);
  return S_OK;
}

template <class Derived, class Interface>
void LinePicker<Derived, Interface>::DrawRow(HDC dc, int row) const {
  RECT r = RowRect(row);
  // Both branches shrink the cell by 2 in total and the step after them by 1 more, so the picture
  // does not shift when a row is highlighted. A row both hot and selected gets the hot fill.
  if (row == hot_ || row == selected_) {
    FillColour(dc, r, GetSysColor(COLOR_HIGHLIGHT));
    r = Shrunk(r, 1);
    FillColour(dc, r, row == hot_ ? kPickerHotFill : kPickerSelectedFill);
    r = Shrunk(r, 1);
  } else {
    FillColour(dc, r, kPickerBackground);
    r = Shrunk(r, 2);
  }
  r = Shrunk(r, 1);
  Gdiplus::Bitmap* bitmap = RowPicture(Derived::BitmapOf(row));
  if (!bitmap) return;
  Gdiplus::ImageAttributes key;
  // Lower and upper key are the same colour, so only exact matches turn transparent.
  key.SetColorKey(kPictureKey, kPictureKey);
  Gdiplus::Graphics graphics(dc);
  graphics.SetPageUnit(Gdiplus::UnitPixel);
  const auto width = static_cast<Gdiplus::REAL>(bitmap->GetWidth());
  const auto height = static_cast<Gdiplus::REAL>(bitmap->GetHeight());
  // Source and target sizes are both the bitmap's pixel size, so neither its stored resolution nor
  // the row size scales it.
  graphics.DrawImage(bitmap, Gdiplus::RectF{static_cast<Gdiplus::REAL>(r.left), static_cast<Gdiplus::REAL>(r.top), width, height},
                     0, 0, width, height, Gdiplus::UnitPixel, &key);
}

// Left and Up go one row up, Right and Down one down, stopping at the ends.
template <class Derived, class Interface>
void LinePicker<Derived, Interface>::OnKey(WPARAM key) {
  const int last = Derived::Rows() - 1;
  switch (key) {
    case VK_RETURN:
    case VK_SPACE:
      // With no hot row there is nothing to pick, and no event is fired.
      if (hot_ == kNoRow) {
        Self().ResetCandidate();
        return;
      }
      // Picks the candidate as it stands. Escape resets that but leaves the row hot, so Enter
      // straight afterwards fires with the current value.
      Self().Pick();
      return;
    case VK_ESCAPE: Self().ResetCandidate(); return;
    case VK_LEFT:
    // From row 3 this goes to row 2; at row 0 the result is 0 again and MakeHot returns at once.
    case VK_UP: MakeHot(hot_ == kNoRow ? last : std::max(0, hot_ - 1)); return;
    case VK_RIGHT:
    case VK_DOWN: MakeHot(hot_ == kNoRow ? 0 : std::min(last, hot_ + 1)); return;
    default: return;
  }
}

template <class Derived, class Interface>
bool LinePicker<Derived, Interface>::ProcessWindowMessage(HWND window, UINT message, WPARAM w, LPARAM l,
                                                          LRESULT* result) {
  // The macros keep the sign, so positions left of or above the window stay negative and miss in
  // HitTest.
  const POINT point{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
  *result = 0;
  switch (message) {
    case WM_CREATE:
      SetWindowTextW(window, windowText_);
      Initialise();
      return false;
    case WM_CHILDACTIVATE: Initialise(); return true;
    case WM_MOUSEMOVE: MakeHot(HitTest(point)); return true;
    case WM_LBUTTONDOWN:
    case WM_ACTIVATE:
    case WM_SHOWWINDOW: return true;
    case WM_LBUTTONUP: {
      const int row = HitTest(point);
      MakeHot(row);
      // The parent is hidden before the event fires, so a handler runs with the picker already
      // closed. A release outside the rows closes it without an event.
      ShowWindow(GetParent(window), SW_HIDE);
      if (row == kNoRow) return true;
      // The row under the pointer, also when Escape put the candidate back.
      Self().TakeRow(row);
      Self().Pick();
      return true;
    }
    case WM_RBUTTONDOWN: ShowWindow(GetParent(window), SW_HIDE); return true;
    case WM_KEYDOWN: OnKey(w); return true;
    default: return false;
  }
}

// The template's members are defined in this file, so each picker needs its instantiation here to
// link.
template class LinePicker<KsuiLineWeightPicker, IKsuiLineWeightPicker>;
template class LinePicker<KsuiLineCapsPicker, IKsuiLineCapsPicker>;

KsuiLineWeightPicker::KsuiLineWeightPicker()
    : LinePicker(u"KsuiLineWeightPicker"), events_(AddConnectionPoint(ks::IidOf<_IKsuiLineWeightPickerEvents>())) {}

const CLSID& KsuiLineWeightPicker::ControlClassId() const { return CLSID_KsuiLineWeightPicker; }
const IID& KsuiLineWeightPicker::ControlEventsIid() const { return ks::IidOf<_IKsuiLineWeightPickerEvents>(); }

// Stores the value as given, without rounding to a row: after a put of 3.0 get_Weight still
// returns 3.0.
HRESULT KsuiLineWeightPicker::put_Weight(float weight) {
  weight_ = weight;
  ValueChanged();
  return S_OK;
}
HRESULT KsuiLineWeightPicker::get_Weight(float* weight) { return Give(weight, weight_); }

// A weight of 3.0 selects row 4 (4.0), the initial 0 selects row 0, and 20.0 passes every test and
// selects row 6. The result is never kNoRow.
int KsuiLineWeightPicker::RowOfValue() const {
  for (int row = 0; row < Rows(); ++row)
    if (weight_ <= kLineWeightTable[row].weight) return row;
  return Rows() - 1;
}

void KsuiLineWeightPicker::Pick() {
  // Stored before the event, so a handler that reads the weight gets the new one.
  weight_ = candidate_;
  events_.FireDispatch(kEventPickedLine, {ks::Variant(candidate_)});
}

// caps_ copies the shared default, so later changes to it do not reach existing pickers.
// candidate_ is built from caps_, which must stay declared first.
KsuiLineCapsPicker::KsuiLineCapsPicker()
    : LinePicker(u"KsuiLineCapsPicker"),
      events_(AddConnectionPoint(ks::IidOf<_IKsuiLineCapsPickerEvents>())),
      caps_(DefaultLineCaps()),
      candidate_(caps_) {}

const CLSID& KsuiLineCapsPicker::ControlClassId() const { return CLSID_KsuiLineCapsPicker; }
const IID& KsuiLineCapsPicker::ControlEventsIid() const { return ks::IidOf<_IKsuiLineCapsPickerEvents>(); }

// Begin and end are put separately, so the pair between two puts may have no row: from NoCap/NoCap
// to Square/Square, Square/NoCap selects nothing until put_End selects row 7.
HRESULT KsuiLineCapsPicker::put_Begin(LineCapStyle cap) {
  caps_.begin = cap;
  ValueChanged();
  return S_OK;
}
HRESULT KsuiLineCapsPicker::get_Begin(LineCapStyle* cap) { return Give(cap, caps_.begin); }
HRESULT KsuiLineCapsPicker::put_End(LineCapStyle cap) {
  caps_.end = cap;
  ValueChanged();
  return S_OK;
}
HRESULT KsuiLineCapsPicker::get_End(LineCapStyle* cap) { return Give(cap, caps_.end); }

int KsuiLineCapsPicker::RowOfValue() const {
  for (int row = 0; row < Rows(); ++row)
    if (kLineCapsTable[row].begin == caps_.begin && kLineCapsTable[row].end == caps_.end) return row;
  return kNoRow;
}

void KsuiLineCapsPicker::TakeRow(int row) {
  candidate_ = {kLineCapsTable[row].begin, kLineCapsTable[row].end};
  // Happens on hovering or arrow keys too, before any pick.
  DefaultLineCaps() = candidate_;
}

void KsuiLineCapsPicker::Pick() {
  // The value is stored before the event, which carries the begin cap first and the end cap
  // second.
  caps_ = candidate_;
  events_.FireDispatch(kEventPickedLine, {ks::Variant(static_cast<int32_t>(candidate_.begin)),
                                      ks::Variant(static_cast<int32_t>(candidate_.end))});
}

}  // namespace ksui
