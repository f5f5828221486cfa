/*
 * Keeps an image's width, height and resolution in step over a printable area measured in inches.
 * OnInitDialog reads that area from the control, fills the fields and then registers the handlers.
 * While the user types, a change handler recomputes the two other fields; when a field loses the
 * focus, its handler replaces unusable text and runs the same recomputation. The handlers share
 * m_reacting, which keeps their own writes from starting another round.
 */
#include "components/viewer2d/src/dialogs/ks_saving_image_option_dlg.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "components/viewer2d/src/ks_2dviewer_owner.h"
#include "platform/ui/edit_limit.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "utility/vel_com_error.h"
#include "viewer2d/iplover.h"

namespace ks2dviewer {

namespace {

constexpr double kInchesPerMillimetre = 0.03937007874015748;

// Millimetres per unit of the 2D control's units other than millimetres and inches.
struct UnitLength {
  long unit;
  double millimetres;
};
constexpr UnitLength kUnitLengths[] = {{0, 0.0001},   {2, 10.0},    {3, 1000.0},  {4, 1000000.0},
                                       {10, 0.0000254}, {11, 0.0254}, {13, 304.8}, {14, 1609000.0}};

// Drops the fraction instead of rounding, so a computed side does not pass the exact product:
// 1240.9 becomes 1240.
int32_t Truncated(double value) { return static_cast<int32_t>(std::trunc(value)); }

}  // namespace

// A null owner is accepted here, but ReadPrintableArea then throws and OnInitDialog cancels the
// dialog without a message.
KS_SavingImageOptionDlg::KS_SavingImageOptionDlg(KS_2DViewerOwner* owner, HWND parent)
    : VelDialog<KS_SavingImageOptionDlg>(owner ? owner->LanguageModule() : nullptr, kTemplate, parent),
      m_owner(owner) {}

// Goes through millimetres for the units in the table: a length of 2 in unit 13 is 2 * 304.8 /
// 25.4 = 24 inches.
float KS_SavingImageOptionDlg::ToInches(float length, long unit) {
  if (unit == 1) return static_cast<float>(length * kInchesPerMillimetre);
  if (unit == 12) return length;
  for (const UnitLength& u : kUnitLengths)
    if (u.unit == unit) return static_cast<float>(length * u.millimetres / 25.4);
  return length;
}

// Page size and borders are taken to be in the control's one unit, so they are subtracted before
// the conversion. A page of 8.5 by 11 in unit 12 with borders of 0.75 gives 7 by 9.5. Borders that
// use up the page give zero or a negative number, which OnInitDialog tests for.
void KS_SavingImageOptionDlg::ReadPrintableArea() {
  IPlover* control = m_owner ? m_owner->Plover() : nullptr;
  if (!control) throw VelComError(E_POINTER, ks::IidOf<IPlover>());
  float width = 0, height = 0, left = 0, right = 0, top = 0, bottom = 0;
  LONG unit = 1;
  const IID& iid = ks::IidOf<IPlover>();
  VelCheck(control->get_PageWidth(&width), iid);
  VelCheck(control->get_PageHeight(&height), iid);
  VelCheck(control->get_LeftBorder(&left), iid);
  VelCheck(control->get_RightBorder(&right), iid);
  VelCheck(control->get_TopBorder(&top), iid);
  VelCheck(control->get_BottomBorder(&bottom), iid);
  VelCheck(control->GetUnit(&unit), iid);
  m_printableWidth = ToInches(width - left - right, unit);
  m_printableHeight = ToInches(height - top - bottom, unit);
}

void KS_SavingImageOptionDlg::OnInitDialog() {
  m_fileNameLabel = Field(kFileNameLabel);
  m_widthField = Field(kWidthField);
  m_heightField = Field(kHeightField);
  m_resolutionField = Field(kResolutionField);
  // No size can be computed without the area, so an exception ends the dialog as cancelled before
  // any field is filled or handler registered.
  try {
    ReadPrintableArea();
  } catch (...) {
    if (m_owner) m_owner->ReportError(kPageUnreadableText);
    EndWith(IDCANCEL);
    return;
  }
  m_resolution = kStartResolution;
  m_pixelWidth = Truncated(m_printableWidth * m_resolution);
  m_pixelHeight = Truncated(m_printableHeight * m_resolution);
  // Ten characters can still spell a number past 32 bits, such as 9999999999, hence the 64-bit
  // values in ReadField.
  for (HWND field : {m_widthField, m_heightField, m_resolutionField}) SendMessageW(field, EM_LIMITTEXT, kFieldLength, 0);
  const bool area = m_printableWidth > 0 && m_printableHeight > 0;
  if (area) {
    WriteFields();
  } else {
    for (HWND field : {m_widthField, m_heightField, m_resolutionField, Field(IDOK)}) EnableWindow(field, FALSE);
  }
  ShowWindow(Field(kNoAreaLine), area ? SW_HIDE : SW_SHOW);
  // Registered after WriteFields, because setting an edit control's text raises EN_CHANGE and
  // would run these handlers while the fields are half filled.
  AddControl(m_widthField, EN_CHANGE, &KS_SavingImageOptionDlg::OnWidthChanged);
  AddControl(m_heightField, EN_CHANGE, &KS_SavingImageOptionDlg::OnHeightChanged);
  AddControl(m_resolutionField, EN_CHANGE, &KS_SavingImageOptionDlg::OnResolutionChanged);
  AddControl(m_widthField, EN_KILLFOCUS, &KS_SavingImageOptionDlg::OnWidthLeft);
  AddControl(m_heightField, EN_KILLFOCUS, &KS_SavingImageOptionDlg::OnHeightLeft);
  AddControl(m_resolutionField, EN_KILLFOCUS, &KS_SavingImageOptionDlg::OnResolutionLeft);
  SetWindowTextW(m_fileNameLabel, m_fileName.c_str());
}

// Leaves *value untouched when no number is found, so the callers' starting 0 stands. OnSizeLeft
// and OnResolutionLeft rely on that to turn an empty field into the smallest value.
bool KS_SavingImageOptionDlg::ReadField(int field, int64_t* value) const {
  WCHAR text[256] = {};
  GetWindowTextW(Field(field), text, 256);
  const std::string narrow = ks::ToUtf8(text);
  char* end = nullptr;
  const long long read = std::strtoll(narrow.c_str(), &end, 10);
  if (end == narrow.c_str()) return false;
  *value = read;
  return true;
}

void KS_SavingImageOptionDlg::WriteField(int field, int64_t value) {
  SetWindowTextW(Field(field), ks::ToUtf16(std::to_string(value)).c_str());
}

void KS_SavingImageOptionDlg::WriteFields() {
  WriteField(kWidthField, m_pixelWidth);
  WriteField(kHeightField, m_pixelHeight);
  WriteField(kResolutionField, Truncated(m_resolution));
}

// The typed side divided by its printable length is the resolution, and that times the other
// length is the other side. With 7 by 9.5 inches, a width of 1050 gives 150 and a height of 1425.
void KS_SavingImageOptionDlg::OnSizeChanged(int field, float printableAlong, float printableAcross, int32_t* along,
                                            int32_t* across) {
  if (!m_reacting || printableAlong <= 0 || printableAcross <= 0) return;
  // The writes below raise EN_CHANGE before they return. Without this flag the height's handler
  // would rewrite the width the user is still typing. It has to be set back on every path out.
  m_reacting = false;
  int64_t n = 0;
  if (ReadField(field, &n) && n > 0) {
    // Lifts a size that implies 1 dot per inch or less to the next whole number above the length:
    // over 7 inches, 5 counts as 8. The typed text stays until the field loses the focus.
    if (n <= printableAlong) n = Truncated(printableAlong + 1);
    const float r = static_cast<float>(n) / printableAlong;
    const int32_t other = Truncated(r * printableAcross);
    if (r > 1 && n <= kMaxPixels && other <= kMaxPixels) {
      *along = static_cast<int32_t>(n);
      m_resolution = r;
      *across = other;
      WriteField(field == kWidthField ? kHeightField : kWidthField, other);
      // The field shows the whole part only; m_resolution keeps the fraction.
      WriteField(kResolutionField, Truncated(r));
    }
  }
  m_reacting = true;
}

void KS_SavingImageOptionDlg::OnWidthChanged(LPARAM) {
  OnSizeChanged(kWidthField, m_printableWidth, m_printableHeight, &m_pixelWidth, &m_pixelHeight);
}

void KS_SavingImageOptionDlg::OnHeightChanged(LPARAM) {
  // The lengths and the results swap places together, so the typed side stays the one measured
  // along.
  OnSizeChanged(kHeightField, m_printableHeight, m_printableWidth, &m_pixelHeight, &m_pixelWidth);
}

void KS_SavingImageOptionDlg::OnResolutionChanged(LPARAM) {
  if (!m_reacting || m_printableWidth <= 0 || m_printableHeight <= 0) return;
  m_reacting = false;
  int64_t typed = 0;
  if (ReadField(kResolutionField, &typed) && typed > 0) {
    const float r = static_cast<float>(typed);
    const double width = std::trunc(r * m_printableWidth), height = std::trunc(r * m_printableHeight);
    // Tested as doubles, before the casts to int32_t, since a long typed number gives sides that
    // type cannot hold.
    if (Fits(width, height)) {
      m_pixelWidth = static_cast<int32_t>(width);
      m_resolution = r;
      m_pixelHeight = static_cast<int32_t>(height);
      WriteField(kWidthField, m_pixelWidth);
      WriteField(kHeightField, m_pixelHeight);
    }
  }
  m_reacting = true;
}

void KS_SavingImageOptionDlg::OnSizeLeft(int field, float printable, int32_t* accepted) {
  if (printable <= 0) return;
  int64_t n = 0;
  ReadField(field, &n);
  if (n <= printable) n = Truncated(printable + 1);
  const float across = field == kWidthField ? m_printableHeight : m_printableWidth;
  // The other side can be the one that is too large: over 7 by 9.5 inches a width of 15000 implies
  // a height of 20357, so the last accepted width comes back.
  if (n > kMaxPixels || std::trunc(static_cast<float>(n) / printable * across) > kMaxPixels) n = *accepted;
  *accepted = static_cast<int32_t>(n);
  WriteField(field, n);
  // The written text recomputes the other fields, as typing it would.
  if (field == kWidthField) OnWidthChanged(0);
  else OnHeightChanged(0);
}

void KS_SavingImageOptionDlg::OnWidthLeft(LPARAM) { OnSizeLeft(kWidthField, m_printableWidth, &m_pixelWidth); }

void KS_SavingImageOptionDlg::OnHeightLeft(LPARAM) { OnSizeLeft(kHeightField, m_printableHeight, &m_pixelHeight); }

// Text without a number, or below 1, becomes 1. A resolution that does not fit gives way to the
// last accepted one: over 9.5 inches, typing 3000 digit by digit leaves 300, as 3000 would need
// 28500 pixels.
void KS_SavingImageOptionDlg::OnResolutionLeft(LPARAM) {
  if (m_printableWidth <= 0 || m_printableHeight <= 0) return;
  int64_t typed = 0;
  ReadField(kResolutionField, &typed);
  float r = static_cast<float>(typed < 1 ? 1 : typed);
  if (!Fits(std::trunc(r * m_printableWidth), std::trunc(r * m_printableHeight))) r = m_resolution;
  m_resolution = r;
  WriteField(kResolutionField, Truncated(r));
  OnResolutionChanged(0);
}

}  // namespace ks2dviewer
