#include "app/src/frame/ks3_frame_window.h"

#include <vector>

#include "app/src/shell/ks3_app.h"
#include "platform/base/file.h"
#include "platform/base/path.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/com/variant.h"
#include "platform/ui/drop_files.h"
#include "platform/ui/input_state.h"
#include "platform/ui/messages.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "utility/ui/vel_window_placement.h"

namespace kestrane {
namespace {

bool IsLocalFile(const ks::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The dropped files as full paths; names that are no local file are left out.
std::vector<ks::wstring> DroppedFiles(HDROP drop) {
  std::vector<ks::wstring> files;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    ks::wstring name(length + 1, u'\0');
    name.resize(DragQueryFileW(drop, i, name.data(), length + 1));
    if (!name.empty() && name[0] == u'/' && IsLocalFile(name)) files.push_back(std::move(name));
  }
  return files;
}

// What "Import" takes: the path always in double quotes, as the command
// line passes it (a comma in a name would otherwise split the component's
// parameter list), and the file's name without folder and extension as
// the title.
ks::wstring QuotedDroppedPath(const ks::wstring& path) { return u"\"" + path + u"\""; }

ks::wstring TitleOf(const ks::wstring& path) {
  const ks::wstring name = ks::PathName(path);
  return name.substr(0, name.size() - ks::PathExtension(name).size());
}

}  // namespace

KS3_FrameWindow::KS3_FrameWindow(KS3_App* app)
    : VelFrameWindow(app, app->GetTitle(), app->GetHostWindow()), m_app(app) {
  if (!GetHwnd()) return;
  DragAcceptFiles(GetHwnd(), TRUE);
  RestorePlacement();
}

KS3_FrameWindow::~KS3_FrameWindow() { RemoveAllControls(); }

void KS3_FrameWindow::RestorePlacement() {
  if (GetAsyncKeyState(static_cast<int>(VK_SHIFT)) & 0x8000) return;  // the default placement
  if (m_app->IsHosted()) {
    WINDOWPLACEMENT maximized{};
    maximized.length = sizeof maximized;
    maximized.showCmd = SW_SHOWMAXIMIZED;
    SetPlacement(maximized);
    return;
  }
  if (!VelWindowPlacement::Load(*this, HKEY_CURRENT_USER, kPlacementKey)) EnsureMinimumSize();
}

void KS3_FrameWindow::SavePlacement() { VelWindowPlacement::Save(*this, HKEY_CURRENT_USER, kPlacementKey); }

void KS3_FrameWindow::OnGetMinMaxInfo(MINMAXINFO* info) {
  if (info) info->ptMinTrackSize = {kMinWidth, kMinHeight};
}

void KS3_FrameWindow::OnDropFiles(HDROP drop) {
  const std::vector<ks::wstring> files = DroppedFiles(drop);
  ks::ComPtr<IDispatch> documents;
  documents.Attach(m_app->GetComponentDispatch(KS3_App::kDocumentComponentId));
  LPOLESTR import = const_cast<LPOLESTR>(u"Import");
  DISPID id = DISPID_UNKNOWN;
  if (documents && SUCCEEDED(documents->GetIDsOfNames(IID_NULL, &import, 1, LOCALE_USER_DEFAULT, &id))) {
    for (const ks::wstring& file : files) {
      // Arguments last first: (path, title, false).
      ks::Variant args[3] = {ks::Variant(VARIANT_FALSE), ks::Variant(ks::wstring_view(TitleOf(file))),
                             ks::Variant(ks::wstring_view(QuotedDroppedPath(file)))};
      DISPPARAMS params{args, nullptr, 3, 0};
      ks::Variant result;
      // A failing import of one file does not stop the others.
      documents->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
    }
  }
  DragFinish(drop);
}

void KS3_FrameWindow::OnDestroy() {
  SavePlacement();
  // Inside a reader control the loop is the container's: its control ends
  // the hosted application itself.
  if (!m_app->IsHosted()) PostQuitMessage(0);
}

bool KS3_FrameWindow::OnClose() {
  ks::Bstr close(u"Close"), none(u"");
  return m_app->PerformOnAllComponents(close.Get(), none.Get(), false);
}

bool KS3_FrameWindow::OnQueryEndSession() { return OnClose(); }

void KS3_FrameWindow::OnSize() {
  LayoutClient();
  m_app->LayoutMainWindows();
}

void KS3_FrameWindow::OnNotify(HWND from, int code, LPARAM data) { DispatchControl(this, from, code, data); }

}  // namespace kestrane
