/*
 * Loads one 3D markup's texts, link and reference frame into controls and writes them back through
 * the markup's COM interfaces. SetMarkup and SetViewer must run before the dialog opens, because
 * OnInitDialog only shows what they stored. From then on the edits hold the current texts, and
 * both UpdateControls and Apply fetch them through ReadFields. Handlers set changed_, without
 * which Apply does nothing. Font and colour go straight to IKS_Markup2 but set the same flag, so a
 * later Apply also records the changer and the time. In the handlers that write to the markup, COM
 * failures travel as VelComError up to Reported.
 */
#include "ui/src/dialogs/markup3d_properties_dialog.h"

#include <algorithm>
#include <type_traits>
#include <vector>

#include "platform/com/bstr.h"
#include "platform/gdi/device_caps.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/message_box.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "ui/src/helpers/line_breaks.h"
#include "ui/src/helpers/link_opening.h"
#include "ui/src/helpers/markup_kind.h"
#include "ui/src/helpers/ui_texts.h"
#include "ui/src/settings/ksui_settings.h"
#include "utility/ui/vel_message_dlg.h"
#include "utility/vel_com_error.h"
#include "utility/vel_system_error.h"

namespace ksui {

namespace {

constexpr UINT kChangeFailedText = 6091;

// Kinds whose text the user may edit. ApplyFields makes the same split by interface type, so a new
// editable kind has to be added in both places.
bool IsNote(short kind) { return kind == 1 || kind == 4; }

// Reads at most kReadLength characters; the extra element holds the terminator. The buffer starts
// zeroed, so an empty or absent control gives an empty string.
ks::wstring ReadEdit(HWND dialog, int id) {
  std::vector<WCHAR> buffer(Markup3DPropertiesDlg::kReadLength + 1, 0);
  GetDlgItemTextW(dialog, id, buffer.data(), Markup3DPropertiesDlg::kReadLength + 1);
  return ks::wstring(buffer.data());
}

// Checks a call on a kind interface, passing that interface's id along so that the error is tied
// to the interface that failed.
template <class Kind>
void CheckKind(HRESULT hr) {
  VelCheck(hr, ks::IidOf<Kind>());
}

// Calls `action` with the markup's kind interface (a pointer of its type);
// nothing for a markup of another kind or without the interface.
template <class Action>
void WithKind(IKS_Markup* markup, short code, Action&& action) {
  // The dispatcher's pointer serves only to carry the type; the real interface comes from
  // MarkupKindInterface. The generic action is compiled for each type the dispatcher offers, so
  // members it uses unconditionally must exist on all of them.
  WithMarkupKindType(code, [&](auto* type) {
    using Kind = std::remove_pointer_t<decltype(type)>;
    if (ks::ComPtr<Kind> kind = MarkupKindInterface<Kind>(markup)) action(kind.Get());
  });
}

}  // namespace

Markup3DPropertiesDlg::Markup3DPropertiesDlg(HWND owner)
    : VelDialog<Markup3DPropertiesDlg>(UiResourceModule(), kTemplate,
                                       owner ? owner : KsuiSettings::GetInstance().GetMainWindow()) {}

Markup3DPropertiesDlg::~Markup3DPropertiesDlg() = default;

// The array is static because ChooseColorW reads and updates it in place; it has to outlive the
// single dialog for the colours to be kept.
COLORREF* Markup3DPropertiesDlg::CustomColours() {
  static COLORREF colours[kColorCustomCount] = {};
  return colours;
}

// Keeps a VelComError from leaving a window message handler. Statements of the step after the
// failing call are skipped, while the handler itself continues after Reported, as OnOK relies on.
// Other exception types pass through.
template <class Step>
void Markup3DPropertiesDlg::Reported(Step&& step) {
  try {
    step();
  } catch (const VelComError& error) {
    VelMessageBoxForHwnd(m_hwnd, UiText(kChangeFailedText).c_str(), nullptr, error.ErrorMessage().c_str(),
                         MB_OK | MB_ICONHAND);
  }
}

// Never returns null: a missing markup and one without the interface both throw E_NOINTERFACE, so
// callers use the result unchecked but belong inside Reported.
ks::ComPtr<IKS_Markup2> Markup3DPropertiesDlg::Markup2() const {
  ks::ComPtr<IKS_Markup2> markup2;
  if (markup_) markup_->QueryInterface(ks::IidOf<IKS_Markup2>(), markup2.PutVoid());
  if (!markup2) throw VelComError(E_NOINTERFACE, ks::IidOf<IKS_Markup2>());
  return markup2;
}

// Runs outside Reported, so a failing read throws to the caller. With a null markup the kind stays
// 0.
void Markup3DPropertiesDlg::SetMarkup(IKS_Markup* markup) {
  markup_ = markup;
  kind_ = 0;
  if (markup_) VelCheck(markup_->type(&kind_), ks::IidOf<IKS_Markup>());
  WithKind(markup_.Get(), kind_, [&](auto* kind) {
    using Kind = std::remove_pointer_t<decltype(kind)>;
    ks::Bstr text, line, extra, link;
    CheckKind<Kind>(kind->get_text(text.Out()));
    CheckKind<Kind>(kind->GetXLine(line.Out()));
    CheckKind<Kind>(kind->GetXText(extra.Out()));
    CheckKind<Kind>(kind->get_HREF(link.Out()));
    // Windows edit controls break lines only at CR LF, so bare line feeds are widened before
    // display. The link is a single value and is taken as it is.
    text_ = ConvertLfToCrLf(text.View());
    extraLine_ = ConvertLfToCrLf(line.View());
    extraText_ = ConvertLfToCrLf(extra.View());
    link_ = ks::wstring(link.View());
    VARIANT_BOOL relative = VARIANT_FALSE;
    CheckKind<Kind>(kind->get_Relative(&relative));
    relative_ = relative == VARIANT_TRUE;
    if (relative_) {
      ks::ComPtr<IDispatch> frame;
      CheckKind<Kind>(kind->GetReferenceFrame(frame.Put()));
      ks::ComPtr<IKS_ReferenceFrame> asFrame;
      if (frame) frame->QueryInterface(ks::IidOf<IKS_ReferenceFrame>(), asFrame.PutVoid());
      // An absent frame, or one without the interface, leaves id 0, which FillFrameList treats as
      // the world frame.
      frameId_ = 0;
      if (asFrame) VelCheck(asFrame->get_id(&frameId_), ks::IidOf<IKS_ReferenceFrame>());
    }
    textEditable_ = IsNote(kind_);
  });
}

// Fetches the frame collection once. Without a viewer frames_ is null, and both the list filling
// and the frame step of Apply are skipped.
void Markup3DPropertiesDlg::SetViewer(IOrbis* viewer) {
  viewer_ = viewer;
  frames_.Reset();
  if (viewer_) VelCheck(viewer_->get_ReferenceFrames(frames_.Put()), ks::IidOf<IOrbis>());
}

void Markup3DPropertiesDlg::OnInitDialog() {
  const std::pair<int, const ks::wstring*> edits[] = {
      {kTextEdit, &text_}, {kExtraLineEdit, &extraLine_}, {kExtraTextEdit, &extraText_}, {kLinkEdit, &link_}};
  for (const auto& [id, text] : edits) SetDlgItemTextW(m_hwnd, id, text->c_str());
  // These limits hold for typing only; a longer text that SetDlgItemTextW has already put in is
  // not cut.
  SendDlgItemMessageW(m_hwnd, kTextEdit, EM_LIMITTEXT, kTextLength, 0);
  SendDlgItemMessageW(m_hwnd, kLinkEdit, EM_LIMITTEXT, kLinkLength, 0);
  // Registered after the texts are in, so that filling marks nothing changed.
  AddControl(GetDlgItem(m_hwnd, kTextEdit), EN_CHANGE, &Markup3DPropertiesDlg::OnTextChanged);
  // The extra fields enable or disable no control, so their handler sets the flag and leaves the
  // reading to Apply.
  AddControl(GetDlgItem(m_hwnd, kExtraLineEdit), EN_CHANGE, &Markup3DPropertiesDlg::OnExtraTextChanged);
  AddControl(GetDlgItem(m_hwnd, kExtraTextEdit), EN_CHANGE, &Markup3DPropertiesDlg::OnExtraTextChanged);
  AddControl(GetDlgItem(m_hwnd, kLinkEdit), EN_CHANGE, &Markup3DPropertiesDlg::OnTextChanged);
  AddControl(GetDlgItem(m_hwnd, kOpenLinkButton), BN_CLICKED, &Markup3DPropertiesDlg::OnOpenLink);
  AddControl(GetDlgItem(m_hwnd, kBrowseButton), BN_CLICKED, &Markup3DPropertiesDlg::OnBrowseLink);
  AddControl(GetDlgItem(m_hwnd, kFontButton), BN_CLICKED, &Markup3DPropertiesDlg::OnChooseFont);
  AddControl(GetDlgItem(m_hwnd, kColourButton), BN_CLICKED, &Markup3DPropertiesDlg::OnChooseLabelColor);
  AddControl(GetDlgItem(m_hwnd, kFrameList), CBN_SELCHANGE, &Markup3DPropertiesDlg::OnReferenceFrameChanged);
  Reported([this] { FillFrameList(); });
  UpdateControls();
}

// The frames in the scene, the world frame as "(<its text>)", the markup's
// own selected (else the first).
void Markup3DPropertiesDlg::FillFrameList() {
  if (!relative_ || !frames_) return;
  HWND list = GetDlgItem(m_hwnd, kFrameList);
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
  LONG count = 0;
  VelCheck(frames_->get_Count(&count), ks::IidOf<IKS_ReferenceFrames>());
  LRESULT selected = 0;
  // The collection counts from 1, the combo box from 0, and frames outside the scene get no row.
  // With ids 0, 7 and 9, where 7 is not in the scene, id 9 is item 3 but row 1.
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<IKS_ReferenceFrame> frame;
    VelCheck(frames_->get_Item(i, frame.Put()), ks::IidOf<IKS_ReferenceFrames>());
    if (!frame) continue;
    VARIANT_BOOL inScene = VARIANT_FALSE;
    VelCheck(frame->get_InScene(&inScene), ks::IidOf<IKS_ReferenceFrame>());
    if (inScene != VARIANT_TRUE) continue;
    LONG id = 0;
    VelCheck(frame->get_id(&id), ks::IidOf<IKS_ReferenceFrame>());
    ks::wstring caption;
    if (id != 0) {
      ks::Bstr name;
      VelCheck(frame->get_UserID(name.Out()), ks::IidOf<IKS_ReferenceFrame>());
      caption = ks::wstring(name.View());
    } else {
      const ks::wstring world = UiText(kWorldFrameText);
      caption = VelFormatMessageText(u"(%1)", {world.c_str()}).value_or(world);
    }
    const LRESULT at = SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(caption.c_str()));
    // The row carries the frame's id, which is how OnReferenceFrameChanged gets back from a
    // selection to a frame.
    SendMessageW(list, CB_SETITEMDATA, static_cast<WPARAM>(at), id);
    if (id == frameId_) selected = at;
  }
  // CB_SETCURSEL sends no CBN_SELCHANGE, so preselecting a row does not run
  // OnReferenceFrameChanged and applies nothing.
  SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

void Markup3DPropertiesDlg::ReadFields() {
  // Before the window exists the members keep what SetMarkup read, so Apply does not overwrite
  // them with empty texts.
  if (!m_hwnd) return;
  text_ = ReadEdit(m_hwnd, kTextEdit);
  extraLine_ = ReadEdit(m_hwnd, kExtraLineEdit);
  extraText_ = ReadEdit(m_hwnd, kExtraTextEdit);
  link_ = ReadEdit(m_hwnd, kLinkEdit);
}

// Enabling depends on the freshly read members, so call this after each change to the text or the
// link.
void Markup3DPropertiesDlg::UpdateControls() {
  ReadFields();
  EnableWindow(GetDlgItem(m_hwnd, IDOK), text_.empty() ? FALSE : TRUE);
  EnableWindow(GetDlgItem(m_hwnd, kOpenLinkButton), link_.empty() ? FALSE : TRUE);
  EnableWindow(GetDlgItem(m_hwnd, kTextEdit), textEditable_ ? TRUE : FALSE);
  EnableWindow(GetDlgItem(m_hwnd, kFrameList), relative_ ? TRUE : FALSE);
  EnableWindow(GetDlgItem(m_hwnd, kFrameLabel), relative_ ? TRUE : FALSE);
}

void Markup3DPropertiesDlg::OnTextChanged(LPARAM) {
  changed_ = true;
  UpdateControls();
}

void Markup3DPropertiesDlg::OnExtraTextChanged(LPARAM) { changed_ = true; }

// The frame is attached first, so that the text ApplyFields re-reads from a measurement is the one
// it has in the new frame.
bool Markup3DPropertiesDlg::Apply() {
  if (!changed_) return false;
  if (relative_ && frames_) {
    ks::ComPtr<IKS_ReferenceFrame> frame;
    VelCheck(frames_->GetFromID(frameId_, frame.Put()), ks::IidOf<IKS_ReferenceFrames>());
    VARIANT_BOOL attached = VARIANT_FALSE;
    VelCheck(Markup2()->SetReferenceFrame(frame.Get(), &attached), ks::IidOf<IKS_Markup2>());
  }
  ReadFields();
  ApplyFields();
  // Cleared only after ApplyFields. A throw there leaves the flag set and the next Apply tries
  // again; and refilling the text edit there can fire EN_CHANGE, which sets the flag once more.
  changed_ = false;
  if (markup_) VelCheck(markup_->Update(), ks::IidOf<IKS_Markup>());
  return true;
}

void Markup3DPropertiesDlg::ApplyFields() {
  bool known = false;
  WithKind(markup_.Get(), kind_, [&](auto* kind) {
    using Kind = std::remove_pointer_t<decltype(kind)>;
    known = true;
    // Decided at compile time, so SetText is required only of the two note interfaces.
    if constexpr (std::is_same_v<Kind, IKS_MarkupNote> || std::is_same_v<Kind, IKS_MarkupNote2D>) {
      CheckKind<Kind>(kind->SetText(ks::Bstr(text_).Get()));
    } else {
      ks::Bstr text;
      CheckKind<Kind>(kind->get_text(text.Out()));
      text_ = ConvertLfToCrLf(text.View());
      if (m_hwnd) SetDlgItemTextW(m_hwnd, kTextEdit, text_.c_str());
    }
    CheckKind<Kind>(kind->SetXLine(ks::Bstr(extraLine_).Get()));
    CheckKind<Kind>(kind->SetXText(ks::Bstr(extraText_).Get()));
    CheckKind<Kind>(kind->put_HREF(ks::Bstr(link_).Get()));
  });
  // Without a kind interface nothing was written above, so no changer or change time is recorded
  // either.
  if (!known) return;
  ks::ComPtr<IKS_Markup2> markup2 = Markup2();
  VelCheck(markup2->SetChangerName(ks::Bstr(KsuiSettings::GetInstance().GetUserName()).Get()),
           ks::IidOf<IKS_Markup2>());
  VelCheck(markup2->UpdateLastChangeTime(), ks::IidOf<IKS_Markup2>());
}

// The viewer is refreshed even when Apply had nothing to write. A failure is shown first and the
// dialog then still closes, unless it has already ended.
void Markup3DPropertiesDlg::OnOK() {
  Reported([this] {
    Apply();
    RefreshViewer();
  });
  if (!IsEnded()) EndWith(IDOK);
}

void Markup3DPropertiesDlg::OnReferenceFrameChanged(LPARAM) {
  const LRESULT at = SendDlgItemMessageW(m_hwnd, kFrameList, CB_GETCURSEL, 0, 0);
  // CB_GETCURSEL gives -1 when no row is selected.
  if (at < 0) return;
  frameId_ = static_cast<LONG>(SendDlgItemMessageW(m_hwnd, kFrameList, CB_GETITEMDATA, static_cast<WPARAM>(at), 0));
  // Must be set before Apply, which otherwise returns at once. That Apply also writes the texts as
  // they stand in the edits.
  changed_ = true;
  Reported([this] { Apply(); });
}

void Markup3DPropertiesDlg::OnOpenLink(LPARAM) {
  ReadFields();
  OpenMarkupLink(m_hwnd, link_);
}

void Markup3DPropertiesDlg::OnBrowseLink(LPARAM) {
  ks::wstring filter = UiText(kBrowseFilterText);
  // Windows expects a filter of null-separated pairs closed by two nulls. "All|*.*" becomes "All",
  // null, "*.*", null, and the terminator behind c_str() supplies the second one.
  std::replace(filter.begin(), filter.end(), u'|', u'\0');
  filter.push_back(u'\0');
  WCHAR file[kLinkLength]{};
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = m_hwnd;
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = kLinkLength;
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  // Zero means cancelled or failed, for instance on a path too long for the buffer; the link edit
  // then keeps its text.
  if (!GetOpenFileNameW(&ofn)) return;
  SetDlgItemTextW(m_hwnd, kLinkEdit, file);
  UpdateControls();
}

void Markup3DPropertiesDlg::OnChooseFont(LPARAM) {
  Reported([this] { ChooseFont(); });
}

void Markup3DPropertiesDlg::ChooseFont() {
  // Fetched before the font dialog opens, so a markup without the interface is reported before the
  // user chooses anything.
  ks::ComPtr<IKS_Markup2> markup2 = Markup2();
  ks::Bstr face;
  int size = 0, red = 0, green = 0, blue = 0, charset = 0, pitch = 0;
  VelCheck(markup2->GetFont(face.Out(), &size, &red, &green, &blue, &charset, &pitch), ks::IidOf<IKS_Markup2>());
  fontSize_ = size;
  fontFace_ = ks::wstring(face.View());
  fontColour_ = RGB(red, green, blue);
  LOGFONTW font{};
  font.lfHeight = size;
  font.lfCharSet = static_cast<BYTE>(charset);
  font.lfPitchAndFamily = static_cast<BYTE>(pitch);
  // Copies at most LF_FACESIZE - 1 characters; the zeroed structure supplies the terminator.
  std::copy_n(fontFace_.begin(), std::min<size_t>(fontFace_.size(), LF_FACESIZE - 1), font.lfFaceName);
  CHOOSEFONTW choice{};
  choice.lStructSize = sizeof(choice);
  choice.hwndOwner = m_hwnd;
  choice.lpLogFont = &font;
  choice.rgbColors = fontColour_;
  choice.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS;
  choice.nFontType = SCREEN_FONTTYPE;
  if (!ChooseFontW(&choice)) return;
  // Whole points: the fraction of the chosen size is dropped.
  HDC dc = GetDC(m_hwnd);
  // iPointSize counts tenths of a point: 10.5 points arrive as 105, become 10, and at 96 dpi give
  // MulDiv(10, 96, 72) = 13 pixels.
  const int height = MulDiv(choice.iPointSize / 10, GetDeviceCaps(dc, LOGPIXELSY), 72);
  ReleaseDC(m_hwnd, dc);
  const COLORREF colour = choice.rgbColors;
  // A negative height asks GDI for character height, without internal leading, so 13 pixels are
  // passed as -13.
  VelCheck(markup2->SetFont(ks::Bstr(font.lfFaceName).Get(), -height, GetRValue(colour), GetGValue(colour),
                            GetBValue(colour), font.lfCharSet, font.lfPitchAndFamily),
           ks::IidOf<IKS_Markup2>());
  RefreshViewer();
  changed_ = true;
}

void Markup3DPropertiesDlg::OnChooseLabelColor(LPARAM) {
  Reported([this] { ChooseLabelColor(); });
}

void Markup3DPropertiesDlg::ChooseLabelColor() {
  ks::ComPtr<IKS_Markup2> markup2 = Markup2();
  LONG red = 0, green = 0, blue = 0;
  VelCheck(markup2->GetLabelColor(&red, &green, &blue), ks::IidOf<IKS_Markup2>());
  CHOOSECOLORW choice{};
  choice.lStructSize = sizeof(choice);
  choice.hwndOwner = m_hwnd;
  choice.rgbResult = RGB(red, green, blue);
  choice.lpCustColors = CustomColours();
  // CC_RGBINIT makes the dialog start at the current label colour; without it rgbResult would be
  // ignored on entry.
  choice.Flags = CC_RGBINIT | CC_PREVENTFULLOPEN | CC_SOLIDCOLOR;
  if (!ChooseColorW(&choice)) return;
  VelCheck(markup2->SetLabelColor(GetRValue(choice.rgbResult), GetGValue(choice.rgbResult), GetBValue(choice.rgbResult)),
           ks::IidOf<IKS_Markup2>());
  RefreshViewer();
  changed_ = true;
}

// The viewer is optional; without one the markup is still changed and only the redraw is left out.
void Markup3DPropertiesDlg::RefreshViewer() {
  if (viewer_) VelCheck(viewer_->Refresh(), ks::IidOf<IOrbis>());
}

}  // namespace ksui
