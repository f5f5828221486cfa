/*
 * Shows and edits the name, comment and link of one 2D markup. SetMarkup has to run before the
 * window exists, because it sorts the markup into a kind and copies its texts into members from
 * which OnInitDialog fills the edits. Edits then only raise modified_, and Apply reads the fields
 * again and writes them back through the markup. The kind decides which interface holds the name
 * and whether the name can be changed.
 */
#include "ui/src/dialogs/markup2d_properties_dialog.h"

#include <vector>

#include "platform/base/wintime.h"
#include "platform/com/bstr.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/edit_limit.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "ui/src/helpers/line_breaks.h"
#include "ui/src/helpers/link_opening.h"
#include "ui/src/helpers/plover_lookups.h"
#include "ui/src/helpers/ui_texts.h"
#include "ui/src/settings/ksui_settings.h"
#include "utility/vel_com_error.h"
#include "viewer2d/iplv_line_markup.h"
#include "viewer2d/iplv_measurement_markup.h"
#include "viewer2d/iplv_shape_markup.h"
#include "viewer2d/iplv_text_markup.h"

namespace ksui {

namespace {

// Failures are checked against IPlvMarkup's id, even for SetText calls made through a kind's own
// interface.
void CheckMarkupWrite(HRESULT hr) { VelCheck(hr, ks::IidOf<IPlvMarkup>()); }

// Both ends of each range belong to the group, so these tests rely on the kinds of a group being
// numbered consecutively.
bool IsLine(int kind) { return kind >= kMarkup2DFirstLine && kind <= kMarkup2DLastLine; }
bool IsShape(int kind) { return kind >= kMarkup2DFirstShape && kind <= kMarkup2DLastShape; }
bool IsStamp(int kind) { return kind >= kMarkup2DFirstStamp && kind <= kMarkup2DLastStamp; }
bool IsMeasurement(int kind) { return kind >= kMarkup2DFirstMeasurement && kind <= kMarkup2DLastMeasurement; }

// One extra element holds the terminator: with length 4 the buffer has 5 and up to 4 characters
// are read, longer text being cut. The zero fill makes a failed read an empty string.
ks::wstring ReadEdit(HWND dialog, int id, int length) {
  std::vector<WCHAR> buffer(static_cast<size_t>(length) + 1, 0);
  GetWindowTextW(GetDlgItem(dialog, id), buffer.data(), length + 1);
  return ks::wstring(buffer.data());
}

// The pointer must come from a QueryInterface for Kind, as KindInterface does, since the cast
// itself checks nothing.
template <class Kind>
ks::wstring ShownText(IUnknown* kind) {
  ks::Bstr text;
  static_cast<Kind*>(kind)->get_text(text.Out());
  return ConvertLfToCrLf(text.View());
}

}  // namespace

Markup2DPropertiesDlg::Markup2DPropertiesDlg(const MenuContext* context)
    : VelDialog<Markup2DPropertiesDlg>(UiResourceModule(), kTemplate, OwnerWindowOf(context)) {}

Markup2DPropertiesDlg::~Markup2DPropertiesDlg() = default;

// Stamps share the shape interface. The result is null for a kind outside the groups, without a
// markup, or when the markup refuses the interface.
ks::ComPtr<IUnknown> Markup2DPropertiesDlg::KindInterface() const {
  IID iid{};
  if (IsLine(kind_))
    iid = ks::IidOf<IPlvLineMarkup>();
  else if (kind_ == kMarkup2DText)
    iid = ks::IidOf<IPlvTextMarkup>();
  else if (IsShape(kind_) || IsStamp(kind_))
    iid = ks::IidOf<IPlvShapeMarkup>();
  else if (IsMeasurement(kind_))
    iid = ks::IidOf<IPlvMeasurementMarkup>();
  else
    return nullptr;
  ks::ComPtr<IUnknown> kind;
  if (!markup_ || FAILED(markup_->QueryInterface(iid, kind.PutVoid()))) return nullptr;
  return kind;
}

void Markup2DPropertiesDlg::SetMarkup(IPlvMarkup* markup) {
  markup_ = markup;
  kind_ = Get2DMarkupKind(markup);
  const ks::ComPtr<IUnknown> kind = KindInterface();
  if (kind) {
    ks::Bstr comment, link;
    markup_->GetXText(comment.Out());
    markup_->GetHREF(link.Out());
    // A multi-line edit control breaks lines only at CR LF. The link is a single line and is taken
    // as it is.
    comment_ = ConvertLfToCrLf(comment.View());
    link_ = ks::wstring(link.View());
  }
  // Lines and stamps show a fixed text instead of a name of their own. Measurements show their
  // real text, but it stays read-only.
  if (IsLine(kind_) || IsStamp(kind_)) {
    name_ = UiText(kFixedNameText);
    nameEditable_ = false;
  } else if (kind_ == kMarkup2DText) {
    if (kind) name_ = ShownText<IPlvTextMarkup>(kind.Get());
    nameEditable_ = true;
  } else if (IsShape(kind_)) {
    if (kind) name_ = ShownText<IPlvShapeMarkup>(kind.Get());
    nameEditable_ = true;
  } else if (IsMeasurement(kind_)) {
    if (kind) name_ = ShownText<IPlvMeasurementMarkup>(kind.Get());
    nameEditable_ = false;
  }
}

void Markup2DPropertiesDlg::OnInitDialog() {
  HWND nameEdit = GetDlgItem(m_hwnd, kNameEdit);
  HWND commentEdit = GetDlgItem(m_hwnd, kCommentEdit);
  HWND linkEdit = GetDlgItem(m_hwnd, kLinkEdit);
  SetWindowTextW(nameEdit, name_.c_str());
  SendMessageW(nameEdit, EM_LIMITTEXT, kNameLength, 0);
  SetWindowTextW(commentEdit, comment_.c_str());
  SetWindowTextW(linkEdit, link_.c_str());
  SendMessageW(linkEdit, EM_LIMITTEXT, kLinkLength, 0);
  // The handlers are attached after the texts are set, so filling the fields does not count as an
  // edit.
  AddControl(nameEdit, EN_CHANGE, &Markup2DPropertiesDlg::OnEdited);
  AddControl(commentEdit, EN_CHANGE, &Markup2DPropertiesDlg::OnEdited);
  AddControl(linkEdit, EN_CHANGE, &Markup2DPropertiesDlg::OnLinkChanged);
  AddControl(GetDlgItem(m_hwnd, kOpenLinkButton), BN_CLICKED, &Markup2DPropertiesDlg::OnOpenLink);
  AddControl(GetDlgItem(m_hwnd, kBrowseButton), BN_CLICKED, &Markup2DPropertiesDlg::OnBrowse);
  UpdateButtons();
}

void Markup2DPropertiesDlg::OnEdited(LPARAM) { modified_ = true; }

void Markup2DPropertiesDlg::OnLinkChanged(LPARAM) {
  modified_ = true;
  UpdateButtons();
}

void Markup2DPropertiesDlg::ReadFields() {
  // Without a window the members keep the values last read.
  if (!m_hwnd) return;
  name_ = ReadEdit(m_hwnd, kNameEdit, kNameLength);
  comment_ = ReadEdit(m_hwnd, kCommentEdit, kCommentLength);
  link_ = ReadEdit(m_hwnd, kLinkEdit, kLinkLength);
}

void Markup2DPropertiesDlg::UpdateButtons() {
  // The button state depends on link_, which must first catch up with the edit.
  ReadFields();
  EnableWindow(GetDlgItem(m_hwnd, kOpenLinkButton), link_.empty() ? FALSE : TRUE);
  EnableWindow(GetDlgItem(m_hwnd, kNameEdit), nameEditable_ ? TRUE : FALSE);
}

void Markup2DPropertiesDlg::OnOpenLink(LPARAM) {
  // Opens what is in the field now, even if it has not been applied.
  ReadFields();
  OpenMarkupLink(m_hwnd, link_);
}

void Markup2DPropertiesDlg::OnBrowse(LPARAM) {
  ks::wstring filter = UiText(kBrowseFilterText);
  // The dialog wants null-separated pairs ending in a double null. "A|*.a" becomes "A", null,
  // "*.a", null, and c_str() supplies the second closing null.
  for (WCHAR& c : filter)
    if (c == u'|') c = u'\0';
  filter.push_back(u'\0');
  WCHAR file[kLinkLength]{};
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = m_hwnd;
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = kLinkLength;
  ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  // Cancelling leaves the link unchanged.
  if (!GetOpenFileNameW(&ofn)) return;
  SetDlgItemTextW(m_hwnd, kLinkEdit, file);
  UpdateButtons();
}

// Returns true when edits were pending, and false on a second call with no edit in between.
bool Markup2DPropertiesDlg::Apply() {
  if (!modified_) return false;
  ReadFields();
  if (kind_ == kMarkup2DText || IsShape(kind_)) ApplyName();
  if (IsLine(kind_) || kind_ == kMarkup2DText || IsShape(kind_) || IsStamp(kind_) || IsMeasurement(kind_))
    ApplyCommon();
  // Cleared only after the writes, so leaving early through an exception keeps the edits pending.
  modified_ = false;
  return true;
}

void Markup2DPropertiesDlg::ApplyName() {
  const ks::ComPtr<IUnknown> kind = KindInterface();
  if (!kind) return;
  const ks::Bstr name(name_);
  if (kind_ == kMarkup2DText)
    CheckMarkupWrite(static_cast<IPlvTextMarkup*>(kind.Get())->SetText(name.Get()));
  else
    CheckMarkupWrite(static_cast<IPlvShapeMarkup*>(kind.Get())->SetText(name.Get()));
}

void Markup2DPropertiesDlg::ApplyCommon() {
  // Only a guard: the writes below go through markup_ itself.
  if (!KindInterface()) return;
  CheckMarkupWrite(markup_->SetXText(ks::Bstr(comment_).Get()));
  CheckMarkupWrite(markup_->SetHREF(ks::Bstr(link_).Get()));
  // The user and the local time are recorded for any edit, even if only the name changed.
  CheckMarkupWrite(markup_->SetChangerName(ks::Bstr(KsuiSettings::GetInstance().GetUserName()).Get()));
  SYSTEMTIME now{};
  GetLocalTime(&now);
  CheckMarkupWrite(markup_->SetLastChangeDate(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond));
}

void Markup2DPropertiesDlg::OnOK() {
  Apply();
  // Skips EndWith if the dialog has already ended by the time Apply returns.
  if (!IsEnded()) EndWith(IDOK);
}

}  // namespace ksui
