/*
 * Forwards a viewer's interface queries to the component, and answers E_NOINTERFACE after Detach.
 */
#include "components/mdoc/src/md_viewer_frame.h"

#include "components/mdoc/src/mdoc_component.h"

namespace mdoc {

HRESULT KS_MDViewerFrame::QueryOtherInterface(REFIID riid, void** ppv) {
  if (!m_component) return E_NOINTERFACE;
  return m_component->QueryOtherInterface(riid, ppv);
}

}  // namespace mdoc
