// The component's settings kept with the workspace document (background,
// transitions, smoothing, split position, navigation pane), read as a
// document loads and written after the scene's save, the history entries
// the host keeps, and the files dropped on its window.
#include <cstdlib>
#include <string>

#include "components/viewer3d/src/component/ks3_viewer_component.h"
#include "components/viewer3d/src/viewer_texts.h"
#include "components/viewer3d/src/window/viewer_layout.h"
#include "platform/ui/drop_files.h"
#include "utility/ui/vel_split_bar.h"
#include "utility/vel_com_error.h"
#include "viewer3d/iorbis.h"
#include "workspace/iworkspace_host.h"

namespace ksviewer {
namespace {

// "%d" of a text: its leading number; false when it has none.
bool ReadNumber(ks::wstring_view text, long& value) {
  const std::string digits = ks::ToUtf8(text);
  char* end = nullptr;
  value = std::strtol(digits.c_str(), &end, 10);
  return end != digits.c_str();
}

}  // namespace

namespace {

// The workspace's component manager of the main frame; null when the host
// offers none. Any other failure of the query is raised.
ks::ComPtr<IWorksheetComponentMgr> ManagerOf(IUnknown* frame) {
  ks::ComPtr<IWorksheetComponentMgr> manager;
  if (!frame) return manager;
  const HRESULT hr = frame->QueryInterface(IID_IWorksheetComponentMgr, manager.PutVoid());
  if (hr == E_NOINTERFACE) return nullptr;
  if (FAILED(hr)) throw VelComError(hr);
  return manager;
}

ks::wstring ReadSetting(IWorksheetComponentMgr* manager, const ks::wstring& uid, const WCHAR* name,
                        const WCHAR* fallback) {
  ks::Bstr value;
  VARIANT_BOOL found = VARIANT_FALSE;
  if (FAILED(manager->GetDocSetting(ks::Bstr(uid), ks::Bstr(name), value.Out(), ks::Bstr(fallback), &found)))
    return fallback;
  return ks::wstring(value.View());
}

void WriteSetting(IWorksheetComponentMgr* manager, const ks::wstring& uid, const WCHAR* name,
                  const ks::wstring& value) {
  VARIANT_BOOL stored = VARIANT_FALSE;
  manager->SetDocSetting(ks::Bstr(uid), ks::Bstr(name), ks::Bstr(value), &stored);
}

const WCHAR* TrueOrFalse(bool on) { return on ? u"true" : u"false"; }

}  // namespace

void KS3_ViewerComponent::SaveViewSettings() {
  auto manager = ManagerOf(GetMainFrameObject());
  if (!manager || !m_orbis) return;
  LONG colour = 0;
  VARIANT_BOOL animate = VARIANT_FALSE, smooth = VARIANT_FALSE;
  m_orbis->get_RGBBackgroundColor(&colour);
  m_orbis->get_AnimateTransitions(&animate);
  m_orbis->get_BackgroundSmooth(&smooth);
  WriteSetting(manager.Get(), m_uid, u"BackgroundColor", ks::ToUtf16(std::to_string(colour)));
  WriteSetting(manager.Get(), m_uid, u"AnimateTransitions", TrueOrFalse(animate != VARIANT_FALSE));
  WriteSetting(manager.Get(), m_uid, u"BackgroundSmooth", TrueOrFalse(smooth != VARIANT_FALSE));
}

void KS3_ViewerComponent::SaveLayoutSettings() {
  auto manager = ManagerOf(GetMainFrameObject());
  if (!manager) return;
  WriteSetting(manager.Get(), m_uid, u"SplitbarPos", ks::ToUtf16(std::to_string(m_splitPosition)));
  WriteSetting(manager.Get(), m_uid, u"PropPaneCollapsed", TrueOrFalse(!m_navBarShown));
}

void KS3_ViewerComponent::AddHistoryEntry(KS3_Task& task, const WCHAR* info) {
  auto host = Host();
  if (!host) return;
  ks::wstring parameter;
  task.FirstParameter(parameter);
  if (parameter == u"(REMOTE)") {
    ks::wstring skipped;
    task.NextParameter(skipped);
    if (!task.NextParameter(parameter)) parameter.clear();
  }
  host->UpdateHistory(ks::Bstr(task.GetVerb()), ks::Bstr(parameter), ks::Bstr(info ? info : u""));
}

void KS3_ViewerComponent::LoadViewSettings() {
  auto manager = ManagerOf(GetMainFrameObject());
  if (!manager) return;
  const ks::wstring colour = ReadSetting(manager.Get(), m_uid, u"BackgroundColor", u"-1");
  long value = 0;
  if (colour != u"-1" && ReadNumber(colour, value)) SetBackgroundColor(value, true);
  SetAnimateTransitions(ReadSetting(manager.Get(), m_uid, u"AnimateTransitions", u"true") == u"true", true);
  SetBackgroundSmooth(ReadSetting(manager.Get(), m_uid, u"BackgroundSmooth", u"true") == u"true", true);
}

void KS3_ViewerComponent::LoadLayoutSettings() {
  auto manager = ManagerOf(GetMainFrameObject());
  if (!manager) return;
  m_splitPosition = SplitPositionOf(ReadSetting(manager.Get(), m_uid, u"SplitbarPos", u"0"));
  if (m_splitBar) m_splitBar->SetPosition(m_splitPosition);
  if (ReadSetting(manager.Get(), m_uid, u"PropPaneCollapsed", u"false") == u"true")
    HideNavigationBar();
  else
    ShowNavigationBar();
  LayoutWindows(true);
}

void KS3_ViewerComponent::OnDropFiles(HDROP drop) {
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  ks::wstring skipped;
  for (UINT i = 0; i < count; ++i) {
    ks::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, u'\0');
    path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
    // A '"' cannot travel inside a quoted parameter, and a path the
    // parameter cannot hold whole would name another file: both are
    // skipped and named.
    if (path.find(u'"') != ks::wstring::npos || path.size() + 2 > 260) {
      skipped += (skipped.empty() ? u"" : u", ") + path;
      continue;
    }
    auto host = Host();
    if (!host) continue;
    const size_t slash = path.find_last_of(u"\\/");
    const ks::wstring file = slash == ks::wstring::npos ? path : path.substr(slash + 1);
    VARIANT_BOOL done = VARIANT_FALSE;
    host->Perform(ks::Bstr(u"Import"), ks::Bstr(u"\"" + path + u"\""), ks::Bstr(file), VARIANT_FALSE, &done);
  }
  DragFinish(drop);
  if (!skipped.empty()) SetStatusText(ViewerFormat(kTextDropSkipped, skipped.c_str()).c_str());
}

}  // namespace ksviewer
