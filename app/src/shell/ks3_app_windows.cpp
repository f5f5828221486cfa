// KS3_App's windows: the busy state, the title, the layout of the frame
// and the notes to a reader host window.
#include <algorithm>

#include "app/src/components/ks3_component.h"
#include "app/src/frame/ks3_component_tabs.h"
#include "app/src/frame/ks3_frame_window.h"
#include "app/src/shell/ks3_app.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

namespace kestrane {

void KS3_App::SetBusy(bool busy) {
  VelApp::SetBusy(busy);
  const BOOL enable = busy ? FALSE : TRUE;
  if (m_frame && m_frame->GetHwnd()) EnableWindow(m_frame->GetHwnd(), enable);
  if (HWND splash = m_model->SplashWindow()) EnableWindow(splash, enable);
  if (m_tabs && m_tabs->Window()) EnableWindow(m_tabs->Window(), enable);
}

void KS3_App::SetBusy(bool busy, int commandId) {
  SetBusy(busy);
  m_busyCommand = busy ? commandId : -1;
}

void KS3_App::UpdateTitle() {
  ks::ComPtr<IDispatch> documents;
  documents.Attach(GetComponentDispatch(kDocumentComponentId));
  if (!documents) return;
  // Each asked by name, as a method without arguments.
  const auto ask = [&](const WCHAR* member, ks::Variant& answer) {
    LPOLESTR name = const_cast<LPOLESTR>(member);
    DISPID id = DISPID_UNKNOWN;
    DISPPARAMS none{};
    return SUCCEEDED(documents->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id)) &&
           SUCCEEDED(documents->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, &answer, nullptr,
                                       nullptr));
  };
  ks::Variant name, changed;
  ask(u"GetDocumentName", name);
  ask(u"GetHasChanged", changed);
  if (name.vt == VT_BSTR) {
    ks::Variant asNumber;
    const bool isChanged =
        SUCCEEDED(VariantChangeType(&asNumber, &changed, 0, VT_I4)) && asNumber.lVal != 0;
    SetTitle(name.bstrVal ? name.bstrVal : u"", isChanged);
  }
  if (m_hosted && m_readerControl && m_hostWindow) PostMessageW(m_hostWindow, WM_NOTIFY, kTitleChangedNote, 0);
}

void KS3_App::SetTitle(const WCHAR* documentName, bool changed) {
  ks::wstring title;
  if (documentName && *documentName) {
    title = documentName;
    if (changed) title += u"*";
    title += u" - ";
  }
  title += kProductTitle;
  if (title.size() > kTitleLength) {
    // Cut on a whole character: half of a surrogate pair is no text.
    const bool halfPair = title[kTitleLength - 1] >= 0xD800 && title[kTitleLength - 1] <= 0xDBFF;
    title.resize(halfPair ? kTitleLength - 1 : kTitleLength);
  }
  m_title = title;
  if (m_frame && m_frame->GetHwnd()) SetWindowTextW(m_frame->GetHwnd(), m_title.c_str());
}

void KS3_App::NotifyReaderHost() {
  // Without a host window the note lands in this thread's queue, unread.
  PostMessageW(m_hostWindow, WM_NOTIFY, kOfficeDialogNote, 0);
}

void KS3_App::OnFrameSized() {
  if (!m_hosted && m_frame) m_frame->OnSize();
  if (m_active) m_active->Draw();
}

void KS3_App::LayoutMainWindows() {
  if (!m_frame || !m_frame->GetHwnd()) return;
  RECT client{};
  GetClientRect(m_frame->GetHwnd(), &client);
  const int top = m_model->CommandBarsTopOffset();
  const int width = client.right - client.left;
  const int height = std::max(0, static_cast<int>(client.bottom - client.top) - top);
  if (m_tabs && m_tabs->Window()) MoveWindow(m_tabs->Window(), 0, top, width, height, TRUE);
  if (HWND splash = m_model->SplashWindow()) MoveWindow(splash, 0, top, width, height, TRUE);
  ShowActiveComponent();
}

void KS3_App::RecalcLayout() {
  if (!m_hosted && m_frame) m_frame->LayoutClient();
  LayoutMainWindows();
}

int KS3_App::GetTabHeaderHeight() const {
  return m_tabs && m_tabs->Control() ? m_tabs->GetHeaderHeight() : 0;
}

int KS3_App::GetTabHeaderMargins() const {
  return m_tabs && m_tabs->Control() ? m_tabs->GetHeaderMargins() : 0;
}

}  // namespace kestrane
