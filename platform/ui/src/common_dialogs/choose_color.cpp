// The colour dialog (ChooseColorW): a template built in memory, swatches
// drawn by the dialog itself, the hook ahead of the dialog's own handling.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/base/wstr.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_template_builder.h"
#include "platform/ui/edit_limit.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

// The common dialogs share one last reason (common_dialogs.cpp).
namespace ks::ui::file_dialog_detail {
DWORD& LastError();
}  // namespace ks::ui::file_dialog_detail

namespace ks::ui::color_dialog_detail {
namespace {

// Eight hues by column (red, orange, yellow, green, cyan, blue, violet,
// magenta), light to deep by row, and a row of greys from black to white.
constexpr std::array<COLORREF, kColorBasicCount> kBasicColours = {
    RGB(255, 128, 128), RGB(255, 192, 128), RGB(255, 255, 128), RGB(128, 255, 128),
    RGB(128, 255, 255), RGB(128, 128, 255), RGB(192, 128, 255), RGB(255, 128, 255),
    RGB(255, 0, 0),     RGB(255, 128, 0),   RGB(255, 255, 0),   RGB(0, 255, 0),
    RGB(0, 255, 255),   RGB(0, 0, 255),     RGB(128, 0, 255),   RGB(255, 0, 255),
    RGB(192, 0, 0),     RGB(192, 96, 0),    RGB(192, 192, 0),   RGB(0, 192, 0),
    RGB(0, 192, 192),   RGB(0, 0, 192),     RGB(96, 0, 192),    RGB(192, 0, 192),
    RGB(128, 0, 0),     RGB(128, 64, 0),    RGB(128, 128, 0),   RGB(0, 128, 0),
    RGB(0, 128, 128),   RGB(0, 0, 128),     RGB(64, 0, 128),    RGB(128, 0, 128),
    RGB(64, 0, 0),      RGB(64, 32, 0),     RGB(64, 64, 0),     RGB(0, 64, 0),
    RGB(0, 64, 64),     RGB(0, 0, 64),      RGB(32, 0, 64),     RGB(64, 0, 64),
    RGB(0, 0, 0),       RGB(32, 32, 32),    RGB(64, 64, 64),    RGB(96, 96, 96),
    RGB(128, 128, 128), RGB(160, 160, 160), RGB(192, 192, 192), RGB(255, 255, 255),
};

constexpr int kChannelEdits[3] = {kColorRedEdit, kColorGreenEdit, kColorBlueEdit};
constexpr int kChannelLabel = 0x1060;  // the labels of the edits, +0 to +2
// The controls of the fully open dialog.
constexpr int kDefineControls[] = {kColorCurrent,     kColorRedEdit,     kColorGreenEdit,    kColorBlueEdit,
                                   kColorAddCustom,   kChannelLabel,     kChannelLabel + 1, kChannelLabel + 2};

struct ColorRun {
  CHOOSECOLORW* cc;
  COLORREF current = 0;
  std::array<COLORREF, kColorCustomCount> custom{};
  int slot = 0;             // the custom colour "Add" fills
  bool showingEdits = false;  // the edits are being set, not typed
};

ColorRun* RunOf(HWND dialog) { return reinterpret_cast<ColorRun*>(GetWindowLongPtrW(dialog, DWLP_USER)); }

BYTE Channel(COLORREF colour, int channel) { return static_cast<BYTE>((colour >> (8 * channel)) & 0xFF); }

void ShowCurrent(ColorRun& run, HWND dialog) {
  run.showingEdits = true;
  for (int channel = 0; channel < 3; ++channel)
    SetDlgItemTextW(dialog, kChannelEdits[channel], ks::ToUtf16(std::to_string(Channel(run.current, channel))).c_str());
  run.showingEdits = false;
  InvalidateRect(GetDlgItem(dialog, kColorCurrent), nullptr, TRUE);
}

// A channel's edit as a number from 0 to 255 (what is not a number is 0).
BYTE ReadChannel(HWND dialog, int channel) {
  WCHAR text[16] = {};
  GetDlgItemTextW(dialog, kChannelEdits[channel], text, 16);
  long value = 0;
  for (const WCHAR* c = text; *c >= u'0' && *c <= u'9' && value <= 255; ++c) value = value * 10 + (*c - u'0');
  return static_cast<BYTE>(std::min(value, 255L));
}

void ReadCurrent(ColorRun& run, HWND dialog) {
  run.current = RGB(ReadChannel(dialog, 0), ReadChannel(dialog, 1), ReadChannel(dialog, 2));
  InvalidateRect(GetDlgItem(dialog, kColorCurrent), nullptr, TRUE);
}

void OpenFully(HWND dialog) {
  for (int id : kDefineControls) ShowWindow(GetDlgItem(dialog, id), SW_SHOWNA);
  EnableWindow(GetDlgItem(dialog, kColorDefineCustom), FALSE);
}

// The colour an owner-drawn control of the dialog shows.
COLORREF SwatchColour(const ColorRun& run, int id) {
  if (id >= kColorBasicSwatch && id < kColorBasicSwatch + kColorBasicCount) return kBasicColours[id - kColorBasicSwatch];
  if (id >= kColorCustomSwatch && id < kColorCustomSwatch + kColorCustomCount) return run.custom[id - kColorCustomSwatch];
  return run.current;
}

void DrawSwatch(const ColorRun& run, const DRAWITEMSTRUCT& item) {
  RECT r = item.rcItem;
  FillRect(item.hDC, &r, GetSysColorBrush(COLOR_BTNFACE));
  const bool chosenSlot = static_cast<int>(item.CtlID) == kColorCustomSwatch + run.slot;
  FrameRect(item.hDC, &r, GetSysColorBrush(chosenSlot ? COLOR_BTNTEXT : COLOR_BTNSHADOW));
  r = {r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
  HBRUSH brush = CreateSolidBrush(SwatchColour(run, static_cast<int>(item.CtlID)));
  FillRect(item.hDC, &r, brush);
  DeleteObject(brush);
}

void Command(ColorRun& run, HWND dialog, int id, WORD code) {
  if (id >= kColorBasicSwatch && id < kColorBasicSwatch + kColorBasicCount && code == BN_CLICKED) {
    run.current = kBasicColours[id - kColorBasicSwatch];
    ShowCurrent(run, dialog);
  } else if (id >= kColorCustomSwatch && id < kColorCustomSwatch + kColorCustomCount && code == BN_CLICKED) {
    InvalidateRect(GetDlgItem(dialog, kColorCustomSwatch + run.slot), nullptr, TRUE);
    run.slot = id - kColorCustomSwatch;
    run.current = run.custom[run.slot];
    InvalidateRect(GetDlgItem(dialog, id), nullptr, TRUE);
    ShowCurrent(run, dialog);
  } else if (id == kColorDefineCustom && code == BN_CLICKED) {
    OpenFully(dialog);
  } else if (id == kColorAddCustom && code == BN_CLICKED) {
    run.custom[run.slot] = run.current;
    InvalidateRect(GetDlgItem(dialog, kColorCustomSwatch + run.slot), nullptr, TRUE);
    run.slot = (run.slot + 1) % kColorCustomCount;
    InvalidateRect(GetDlgItem(dialog, kColorCustomSwatch + run.slot), nullptr, TRUE);
  } else if ((id == kColorRedEdit || id == kColorGreenEdit || id == kColorBlueEdit) && code == EN_CHANGE) {
    if (!run.showingEdits) ReadCurrent(run, dialog);
  } else if (id == IDOK) {
    ReadCurrent(run, dialog);
    EndDialog(dialog, IDOK);
  } else if (id == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
  }
}

INT_PTR CALLBACK ColorProc(HWND dialog, UINT message, WPARAM w, LPARAM l) {
  ColorRun* run = message == WM_INITDIALOG ? reinterpret_cast<ColorRun*>(l) : RunOf(dialog);
  if (!run) return FALSE;
  const CHOOSECOLORW& cc = *run->cc;
  const LPCCHOOKPROC hook = (cc.Flags & CC_ENABLEHOOK) ? cc.lpfnHook : nullptr;
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(dialog, DWLP_USER, l);
    for (int channel = 0; channel < 3; ++channel) SendDlgItemMessageW(dialog, kChannelEdits[channel], EM_LIMITTEXT, 3, 0);
    ShowCurrent(*run, dialog);
    if (cc.Flags & CC_FULLOPEN) OpenFully(dialog);
    if (cc.Flags & CC_PREVENTFULLOPEN) EnableWindow(GetDlgItem(dialog, kColorDefineCustom), FALSE);
    return hook ? static_cast<INT_PTR>(hook(dialog, message, w, reinterpret_cast<LPARAM>(run->cc))) : TRUE;
  }
  if (hook && hook(dialog, message, w, l)) return TRUE;
  switch (message) {
    case WM_DRAWITEM:
      if (l) DrawSwatch(*run, *reinterpret_cast<const DRAWITEMSTRUCT*>(l));
      return TRUE;
    case WM_COMMAND:
      Command(*run, dialog, LOWORD(w), HIWORD(w));
      return TRUE;
  }
  return FALSE;
}

std::vector<uint8_t> ColorTemplate() {
  using ks::ui::DialogTemplateBuilder;
  DialogTemplateBuilder b(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 300, 186, u"Color", 8,
                          u"MS Shell Dlg");
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
  b.AddItem(ks::ui::kStaticClass, u"&Basic colors:", 0xFFFF, 4, 4, 140, 9, kChild | SS_LEFT);
  for (int i = 0; i < kColorBasicCount; ++i)
    b.AddItem(ks::ui::kButtonClass, u"", static_cast<WORD>(kColorBasicSwatch + i), static_cast<short>(4 + 18 * (i % 8)),
              static_cast<short>(14 + 14 * (i / 8)), 16, 12, kChild | WS_TABSTOP | BS_OWNERDRAW);
  b.AddItem(ks::ui::kStaticClass, u"&Custom colors:", 0xFFFF, 4, 100, 140, 9, kChild | SS_LEFT);
  for (int i = 0; i < kColorCustomCount; ++i)
    b.AddItem(ks::ui::kButtonClass, u"", static_cast<WORD>(kColorCustomSwatch + i), static_cast<short>(4 + 18 * (i % 8)),
              static_cast<short>(110 + 14 * (i / 8)), 16, 12, kChild | WS_TABSTOP | BS_OWNERDRAW);
  b.AddItem(ks::ui::kButtonClass, u"&Define Custom Colors >>", kColorDefineCustom, 4, 142, 140, 14,
            kChild | WS_TABSTOP);
  b.AddItem(ks::ui::kButtonClass, u"OK", IDOK, 4, 164, 44, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON);
  b.AddItem(ks::ui::kButtonClass, u"Cancel", IDCANCEL, 52, 164, 44, 14, kChild | WS_TABSTOP);
  // The fully open part, hidden until then.
  b.AddItem(ks::ui::kButtonClass, u"", kColorCurrent, 156, 14, 60, 40, WS_CHILD | WS_DISABLED | BS_OWNERDRAW);
  const WCHAR* labels[3] = {u"&Red:", u"&Green:", u"Bl&ue:"};
  for (int channel = 0; channel < 3; ++channel) {
    const auto y = static_cast<short>(64 + 18 * channel);
    b.AddItem(ks::ui::kStaticClass, labels[channel], static_cast<WORD>(kChannelLabel + channel), 156, y + 2, 30, 9,
              WS_CHILD | SS_LEFT);
    b.AddItem(ks::ui::kEditClass, u"", static_cast<WORD>(kChannelEdits[channel]), 190, y, 30, 13, WS_CHILD | WS_TABSTOP);
  }
  b.AddItem(ks::ui::kButtonClass, u"&Add to Custom Colors", kColorAddCustom, 156, 142, 140, 14, WS_CHILD | WS_TABSTOP);
  return b.Bytes();
}

}  // namespace
}  // namespace ks::ui::color_dialog_detail

BOOL ChooseColorW(CHOOSECOLORW* cc) {
  using namespace ks::ui::color_dialog_detail;
  DWORD& reason = ks::ui::file_dialog_detail::LastError();
  reason = 0;
  if (!cc || cc->lStructSize != sizeof(CHOOSECOLORW)) {
    reason = CDERR_STRUCTSIZE;
    return FALSE;
  }
  if (!cc->lpCustColors) {
    reason = CDERR_INITIALIZATION;
    return FALSE;
  }
  ColorRun run{cc};
  run.current = (cc->Flags & CC_RGBINIT) ? (cc->rgbResult & 0x00FFFFFF) : 0;
  std::copy_n(cc->lpCustColors, kColorCustomCount, run.custom.begin());
  const std::vector<uint8_t> bytes = ColorTemplate();
  const INT_PTR answer = DialogBoxIndirectParamW(nullptr, reinterpret_cast<const DLGTEMPLATE*>(bytes.data()),
                                                 cc->hwndOwner, ColorProc, reinterpret_cast<LPARAM>(&run));
  if (answer == -1) reason = CDERR_DIALOGFAILURE;
  if (answer != IDOK) return FALSE;
  cc->rgbResult = run.current;
  std::copy(run.custom.begin(), run.custom.end(), cc->lpCustColors);
  return TRUE;
}
