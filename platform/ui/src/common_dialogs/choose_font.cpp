// The font dialog (ChooseFontW): a template built in memory, the layer's
// font families in its face list, the caller's logical font as the start.
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/wstr.h"
#include "platform/gdi/device_caps.h"
#include "platform/gdi/font_families.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_template_builder.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

// The common dialogs share one last reason (common_dialogs.cpp).
namespace ks::ui::file_dialog_detail {
DWORD& LastError();
}  // namespace ks::ui::file_dialog_detail

namespace ks::ui::font_dialog_detail {
namespace {

constexpr int kDefaultTenths = 100;
constexpr int kStyleItalic = 1, kStyleBold = 2;

struct NamedColour {
  const char16_t* name;
  COLORREF colour;
};
constexpr NamedColour kColours[] = {
    {u"Black", RGB(0, 0, 0)},         {u"Maroon", RGB(128, 0, 0)},    {u"Green", RGB(0, 128, 0)},
    {u"Olive", RGB(128, 128, 0)},     {u"Navy", RGB(0, 0, 128)},      {u"Purple", RGB(128, 0, 128)},
    {u"Teal", RGB(0, 128, 128)},      {u"Gray", RGB(128, 128, 128)},  {u"Silver", RGB(192, 192, 192)},
    {u"Red", RGB(255, 0, 0)},         {u"Lime", RGB(0, 255, 0)},      {u"Yellow", RGB(255, 255, 0)},
    {u"Blue", RGB(0, 0, 255)},        {u"Fuchsia", RGB(255, 0, 255)}, {u"Aqua", RGB(0, 255, 255)},
    {u"White", RGB(255, 255, 255)},
};

struct FontRun {
  CHOOSEFONTW* cf = nullptr;
  int dpi = 96;
  std::vector<ks::wstring> faces;
};

FontRun* RunOf(HWND dialog) { return reinterpret_cast<FontRun*>(GetWindowLongPtrW(dialog, DWLP_USER)); }

int CollectFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data) {
  auto* faces = reinterpret_cast<std::vector<ks::wstring>*>(data);
  ks::wstring face(font->lfFaceName);
  if (std::find(faces->begin(), faces->end(), face) == faces->end()) faces->push_back(std::move(face));
  return 1;
}

ks::wstring TenthsText(int tenths) {
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10) {
    text += '.';
    text += std::to_string(tenths % 10);
  }
  return ks::ToUtf16(text);
}

// The size field in tenths of a point (C locale, rounded); 0 when it is not
// a positive number.
int ReadTenths(HWND dialog) {
  WCHAR text[32] = {};
  GetDlgItemTextW(dialog, kFontSizeEdit, text, 32);
  const std::string narrow = ks::ToUtf8(text);
  double points = 0;
  char tail = 0;
  if (std::sscanf(narrow.c_str(), " %lf %c", &points, &tail) != 1) return 0;
  if (!(points > 0) || points > 1638) return 0;
  return static_cast<int>(points * 10 + 0.5);
}

LRESULT AddEntry(HWND dialog, int id, const WCHAR* text, LPARAM data) {
  const LRESULT at = SendDlgItemMessageW(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  SendDlgItemMessageW(dialog, id, CB_SETITEMDATA, static_cast<WPARAM>(at), data);
  return at;
}

void FillFaces(FontRun& run, HWND dialog) {
  const CHOOSEFONTW& cf = *run.cf;
  const bool fromFont = (cf.Flags & CF_INITTOLOGFONTSTRUCT) != 0;
  ks::wstring start = fromFont ? ks::wstring(cf.lpLogFont->lfFaceName) : ks::wstring();
  if (!start.empty() && std::find(run.faces.begin(), run.faces.end(), start) == run.faces.end())
    run.faces.insert(run.faces.begin(), start);
  int chosen = 0;
  for (size_t i = 0; i < run.faces.size(); ++i) {
    AddEntry(dialog, kFontFaceList, run.faces[i].c_str(), 0);
    if (run.faces[i] == start) chosen = static_cast<int>(i);
  }
  SendDlgItemMessageW(dialog, kFontFaceList, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
}

void FillStyle(const FontRun& run, HWND dialog) {
  for (const WCHAR* name : {u"Regular", u"Italic", u"Bold", u"Bold Italic"}) AddEntry(dialog, kFontStyleList, name, 0);
  const LOGFONTW& lf = *run.cf->lpLogFont;
  int style = 0;
  if (run.cf->Flags & CF_INITTOLOGFONTSTRUCT)
    style = (lf.lfWeight >= 600 ? kStyleBold : 0) | (lf.lfItalic ? kStyleItalic : 0);
  SendDlgItemMessageW(dialog, kFontStyleList, CB_SETCURSEL, static_cast<WPARAM>(style), 0);
}

void FillEffects(const FontRun& run, HWND dialog) {
  const CHOOSEFONTW& cf = *run.cf;
  const bool effects = (cf.Flags & CF_EFFECTS) != 0;
  for (int id : {kFontStrikeOutCheck, kFontUnderlineCheck, kFontColorList})
    ShowWindow(GetDlgItem(dialog, id), effects ? SW_SHOWNA : SW_HIDE);
  if (!effects) return;
  if (cf.Flags & CF_INITTOLOGFONTSTRUCT) {
    CheckDlgButton(dialog, kFontStrikeOutCheck, cf.lpLogFont->lfStrikeOut ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, kFontUnderlineCheck, cf.lpLogFont->lfUnderline ? BST_CHECKED : BST_UNCHECKED);
  }
  const COLORREF start = cf.rgbColors & 0x00FFFFFF;
  LRESULT chosen = -1;
  for (const NamedColour& colour : kColours) {
    const LRESULT at = AddEntry(dialog, kFontColorList, colour.name, static_cast<LPARAM>(colour.colour));
    if (colour.colour == start) chosen = at;
  }
  if (chosen < 0) chosen = AddEntry(dialog, kFontColorList, u"Custom", static_cast<LPARAM>(start));
  SendDlgItemMessageW(dialog, kFontColorList, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
}

void Fill(FontRun& run, HWND dialog) {
  FillFaces(run, dialog);
  FillStyle(run, dialog);
  const LONG height = run.cf->lpLogFont->lfHeight;
  int tenths = kDefaultTenths;
  if ((run.cf->Flags & CF_INITTOLOGFONTSTRUCT) && height != 0) tenths = MulDiv(height < 0 ? -height : height, 720, run.dpi);
  SetDlgItemTextW(dialog, kFontSizeEdit, TenthsText(tenths).c_str());
  FillEffects(run, dialog);
}

LRESULT Selected(HWND dialog, int id) { return SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0); }

// Writes the choice into the caller's record; false (the dialog stays) for a
// size that is not a positive number.
bool TakeChoice(FontRun& run, HWND dialog) {
  const int tenths = ReadTenths(dialog);
  if (tenths <= 0) return false;
  CHOOSEFONTW& cf = *run.cf;
  LOGFONTW& lf = *cf.lpLogFont;
  const LRESULT face = Selected(dialog, kFontFaceList);
  if (face >= 0 && static_cast<size_t>(face) < run.faces.size()) {
    const ks::wstring& name = run.faces[static_cast<size_t>(face)];
    std::fill(std::begin(lf.lfFaceName), std::end(lf.lfFaceName), u'\0');
    std::copy_n(name.begin(), std::min<size_t>(name.size(), LF_FACESIZE - 1), lf.lfFaceName);
  }
  const LRESULT style = std::max<LRESULT>(Selected(dialog, kFontStyleList), 0);
  const bool bold = (style & kStyleBold) != 0, italic = (style & kStyleItalic) != 0;
  lf.lfHeight = -MulDiv(tenths, run.dpi, 720);
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = italic ? 1 : 0;
  if (cf.Flags & CF_EFFECTS) {
    lf.lfUnderline = IsDlgButtonChecked(dialog, kFontUnderlineCheck) == BST_CHECKED ? 1 : 0;
    lf.lfStrikeOut = IsDlgButtonChecked(dialog, kFontStrikeOutCheck) == BST_CHECKED ? 1 : 0;
    const LRESULT colour = Selected(dialog, kFontColorList);
    if (colour >= 0)
      cf.rgbColors = static_cast<COLORREF>(SendDlgItemMessageW(dialog, kFontColorList, CB_GETITEMDATA, colour, 0));
  }
  cf.iPointSize = tenths;
  cf.nFontType = static_cast<WORD>(SCREEN_FONTTYPE | (bold ? BOLD_FONTTYPE : REGULAR_FONTTYPE) |
                                   (italic ? ITALIC_FONTTYPE : 0));
  return true;
}

INT_PTR CALLBACK FontProc(HWND dialog, UINT message, WPARAM w, LPARAM l) {
  FontRun* run = message == WM_INITDIALOG ? reinterpret_cast<FontRun*>(l) : RunOf(dialog);
  if (!run) return FALSE;
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(dialog, DWLP_USER, l);
    Fill(*run, dialog);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  if (LOWORD(w) == IDOK) {
    if (TakeChoice(*run, dialog)) EndDialog(dialog, IDOK);
  } else if (LOWORD(w) == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
  }
  return TRUE;
}

std::vector<uint8_t> FontTemplate() {
  using ks::ui::DialogTemplateBuilder;
  DialogTemplateBuilder b(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 270, 150, u"Font", 8,
                          u"MS Shell Dlg");
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
  constexpr DWORD kList = kChild | WS_TABSTOP | CBS_DROPDOWNLIST;
  b.AddItem(ks::ui::kStaticClass, u"&Font:", 0xFFFF, 6, 6, 120, 9, kChild | SS_LEFT);
  b.AddItem(WC_COMBOBOXW, u"", kFontFaceList, 6, 16, 120, 120, kList);
  b.AddItem(ks::ui::kStaticClass, u"Font st&yle:", 0xFFFF, 132, 6, 70, 9, kChild | SS_LEFT);
  b.AddItem(WC_COMBOBOXW, u"", kFontStyleList, 132, 16, 70, 80, kList);
  b.AddItem(ks::ui::kStaticClass, u"&Size:", 0xFFFF, 208, 6, 40, 9, kChild | SS_LEFT);
  b.AddItem(ks::ui::kEditClass, u"", kFontSizeEdit, 208, 16, 40, 13, kChild | WS_TABSTOP | WS_BORDER);
  b.AddItem(ks::ui::kButtonClass, u"Stri&keout", kFontStrikeOutCheck, 6, 44, 80, 10,
            kChild | WS_TABSTOP | BS_AUTOCHECKBOX);
  b.AddItem(ks::ui::kButtonClass, u"&Underline", kFontUnderlineCheck, 6, 58, 80, 10,
            kChild | WS_TABSTOP | BS_AUTOCHECKBOX);
  b.AddItem(ks::ui::kStaticClass, u"&Color:", 0xFFFF, 6, 74, 80, 9, kChild | SS_LEFT);
  b.AddItem(WC_COMBOBOXW, u"", kFontColorList, 6, 84, 80, 120, kList);
  b.AddItem(ks::ui::kButtonClass, u"OK", IDOK, 160, 128, 50, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON);
  b.AddItem(ks::ui::kButtonClass, u"Cancel", IDCANCEL, 214, 128, 50, 14, kChild | WS_TABSTOP);
  return b.Bytes();
}

}  // namespace
}  // namespace ks::ui::font_dialog_detail

BOOL ChooseFontW(CHOOSEFONTW* cf) {
  using namespace ks::ui::font_dialog_detail;
  DWORD& reason = ks::ui::file_dialog_detail::LastError();
  reason = 0;
  if (!cf || cf->lStructSize != sizeof(CHOOSEFONTW)) {
    reason = CDERR_STRUCTSIZE;
    return FALSE;
  }
  if (!cf->lpLogFont) {
    reason = CDERR_INITIALIZATION;
    return FALSE;
  }
  FontRun run;
  run.cf = cf;
  EnumFontFamiliesW(cf->hDC, nullptr, CollectFamily, reinterpret_cast<LPARAM>(&run.faces));
  if (!(cf->Flags & CF_SCREENFONTS) || (run.faces.empty() && !(cf->Flags & CF_INITTOLOGFONTSTRUCT))) {
    reason = CFERR_NOFONTS;
    return FALSE;
  }
  if (cf->hDC) run.dpi = std::max(GetDeviceCaps(cf->hDC, LOGPIXELSY), 1);
  const std::vector<uint8_t> bytes = FontTemplate();
  const INT_PTR answer = DialogBoxIndirectParamW(nullptr, reinterpret_cast<const DLGTEMPLATE*>(bytes.data()),
                                                 cf->hwndOwner, FontProc, reinterpret_cast<LPARAM>(&run));
  if (answer == -1) reason = CDERR_DIALOGFAILURE;
  return answer == IDOK ? TRUE : FALSE;
}
