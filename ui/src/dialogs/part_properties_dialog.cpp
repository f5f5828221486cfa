/*
 * Shows a part node's name, path and property text and renames the node. SetNode has to come
 * before the dialog opens, since OnInitDialog fills everything from the node. An edit sets
 * m_changed, and UpdateControls re-reads the name to decide which buttons are enabled. The Apply
 * button and OK share Apply, which clears the flag and marks the context modified only once the
 * node has accepted the name.
 */
#include "ui/src/dialogs/part_properties_dialog.h"

#include "platform/base/resources.h"
#include "platform/gdiplus/graphics.h"
#include "platform/ui/edit_limit.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/window.h"
#include "ui/src/settings/ksui_settings.h"
#include "utility/cgdiplus_bitmap_resource.h"
#include "utility/vel_bitmap.h"
#include "utility/vel_res_string.h"

namespace ksui {

namespace {

// Uses its own address to find the module this code is linked into, which holds the picture; the
// texts come from UiResourceModule() instead.
HMODULE LibraryModule() { return ks::ModuleHandleOf(reinterpret_cast<const void*>(&LibraryModule)); }

}  // namespace

PartPropertiesDlg::PartPropertiesDlg(MenuContext* context)
    : VelDialog<PartPropertiesDlg>(UiResourceModule(), kTemplate, OwnerWindowOf(context)), m_context(context) {}

// A step that fails ends the filling there; the dialog still opens.
void PartPropertiesDlg::OnInitDialog() {
  if (!m_node) return;
  ks::Bstr name;
  if (FAILED(m_node->get_Name(name.Out()))) return;
  m_name = ks::wstring(name.View());
  VelResString title;
  title.FormatPattern(VelResString(UiResourceModule(), 47).Text(), {m_name.c_str()});
  SetWindowTextW(m_hwnd, title.Text());

  const VelResString tabText(UiResourceModule(), 46);
  // A copy, because TCITEMW takes a pointer to writable text.
  ks::wstring tab(tabText.Text());
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = tab.data();
  // The message returns the new tab's index, 0 for the first and -1 on failure.
  if (SendDlgItemMessageW(m_hwnd, kTabs, TCM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)) != 0) return;

  CGdiPlusBitmapResource picture(MAKEINTRESOURCEW(kPictureBitmap), RT_BITMAP, LibraryModule());
  m_picture.reset(CloneBitmapTransparent(picture.Bitmap(), kCloneTransparentKey));
  if (!m_picture) return;

  m_nameEdit = GetDlgItem(m_hwnd, kNameEdit);
  SendMessageW(m_nameEdit, EM_LIMITTEXT, kNameLength, 0);
  SetWindowTextW(m_nameEdit, m_name.c_str());
  // Registered after the name is filled in, so the filling does not count as an edit.
  AddControl(m_nameEdit, EN_CHANGE, &PartPropertiesDlg::OnNameChanged);

  ks::Bstr path, text;
  if (FAILED(m_node->get_Path(path.Out()))) return;
  SetDlgItemTextW(m_hwnd, kPath, path.View().empty() ? u"" : path.Get());
  if (FAILED(m_node->GetPropertyText(text.Out()))) return;
  SetDlgItemTextW(m_hwnd, kPropertyText, text.View().empty() ? u"" : text.Get());

  AddControl(GetDlgItem(m_hwnd, kApply), BN_CLICKED, &PartPropertiesDlg::OnApply);
  UpdateControls();
}

void PartPropertiesDlg::OnDrawItem(int id, DRAWITEMSTRUCT* item) {
  if (id != kPicture || !item || !m_picture) return;
  Gdiplus::Graphics graphics(item->hDC);
  // Passing the pixel size explicitly keeps GDI+ from scaling the picture by its stored
  // resolution.
  graphics.DrawImage(m_picture.get(), 0.0f, 0.0f, static_cast<Gdiplus::REAL>(m_picture->GetWidth()),
                     static_cast<Gdiplus::REAL>(m_picture->GetHeight()));
}

void PartPropertiesDlg::ReadName() {
  // Holds at most 259 characters and the terminator.
  WCHAR text[kNameLength] = {};
  if (m_nameEdit) GetWindowTextW(m_nameEdit, text, kNameLength);
  m_name = text;
}

void PartPropertiesDlg::UpdateControls() {
  ReadName();
  EnableWindow(GetDlgItem(m_hwnd, kApply), m_changed && !m_name.empty());
  EnableWindow(GetDlgItem(m_hwnd, IDOK), !m_name.empty());
}

void PartPropertiesDlg::OnNameChanged(LPARAM) {
  m_changed = true;
  UpdateControls();
}

bool PartPropertiesDlg::Apply() {
  if (!m_changed || !m_node) return false;
  ReadName();
  // A refused name leaves m_changed set, so the rename stays pending and Apply stays enabled.
  if (m_name.empty() || FAILED(m_node->SetName(ks::Bstr(m_name).Get()))) return false;
  m_changed = false;
  if (m_context) m_context->modified = true;
  return true;
}

void PartPropertiesDlg::OnApply(LPARAM) {
  Apply();
  UpdateControls();
}

void PartPropertiesDlg::OnOK() {
  ReadName();
  if (m_name.empty()) return;  // OK stands disabled; Enter must not confirm an empty name either
  Apply();
  EndWith(IDOK);
}

}  // namespace ksui
