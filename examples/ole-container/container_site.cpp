/*
 * Records what the embedded object tells its site, so that the container can report or reuse it:
 * save requests are counted, activation sets a flag, and a new position replaces the one
 * GetWindowContext hands out.
 */
#include "examples/ole-container/container_site.h"

HRESULT ContainerSite::SaveObject() {
  // Word writes the object into its document here; this container writes
  // it at --save, and counts the requests for --state.
  ++saves_;
  return S_OK;
}

HRESULT ContainerSite::GetContainer(IOleContainer** container) {
  if (!container) return E_POINTER;
  *container = this;
  // The caller receives a reference of its own to release.
  AddRef();
  return S_OK;
}

HRESULT ContainerSite::GetWindow(HWND* window) {
  if (!window) return E_POINTER;
  *window = window_;
  return S_OK;
}

HRESULT ContainerSite::OnInPlaceActivate() {
  active_ = true;
  return S_OK;
}

HRESULT ContainerSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, RECT* position,
                                        RECT* clip, OLEINPLACEFRAMEINFO*) {
  // No frame or document window is offered, and the clip equals the position.
  if (frame) *frame = nullptr;
  if (document) *document = nullptr;
  if (position) *position = position_;
  if (clip) *clip = position_;
  return S_OK;
}

HRESULT ContainerSite::OnInPlaceDeactivate() {
  active_ = false;
  return S_OK;
}

HRESULT ContainerSite::OnPosRectChange(const RECT* position) {
  if (!position) return E_POINTER;
  position_ = *position;
  return S_OK;
}
