// The start view a save records: the current camera kept as a hidden view
// "Panoptic40 Start View", made the scene's start view, unless the
// document brought a start view of its own.
#include "components/viewer3d/src/component/ks3_viewer_component.h"
#include "platform/com/bstr.h"
#include "viewer3d/iorbis.h"

namespace ksviewer {
namespace {

constexpr const WCHAR* kStartViewName = u"Panoptic40 Start View";

}  // namespace

bool KS3_ViewerComponent::IsStartView(LONG view) {
  if (!m_orbis) return false;
  ks::Bstr name;
  if (FAILED(m_orbis->ViewGetName(view, name.Out()))) return false;
  return ks::BstrView(name.Get()) == ks::wstring_view(kStartViewName);
}

LONG KS3_ViewerComponent::FindOrCreateStartView() {
  if (!m_orbis) return -1;
  LONG view = -1;
  for (HRESULT hr = m_orbis->ViewGetFirst(&view); SUCCEEDED(hr) && view >= 0; hr = m_orbis->ViewGetNext(&view))
    if (IsStartView(view)) return view;
  view = -1;
  if (FAILED(m_orbis->NewView(&view)) || view < 0) return -1;
  LONG answer = 0;
  m_orbis->ViewSetName(view, ks::Bstr(kStartViewName), &answer);
  m_orbis->ViewSetHidden(view, VARIANT_TRUE, &answer);
  return view;
}

void KS3_ViewerComponent::PrepareStartView() {
  if (!m_orbis) return;
  LONG start = -1;
  m_orbis->ViewGetStart(&start);
  if (start != -1) {
    // A start view the user or the document made stays.
    if (!IsStartView(start)) return;
    LONG deleted = -1;
    m_orbis->ViewDelete(start, &deleted);
    if (deleted != start) return;
  }
  const LONG view = FindOrCreateStartView();
  LONG answer = 0;
  if (view != -1) m_orbis->ViewSetAsStart(view, &answer);
}

}  // namespace ksviewer
