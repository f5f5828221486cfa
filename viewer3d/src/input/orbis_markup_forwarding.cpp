// Mouse events handed to the markup graph. The graph picks and draws while
// it handles them, so each is delivered inside a renderer scene and the
// world of the viewport under the pointer, with y counted from the bottom
// of the renderer's viewport (the hyperlink test takes the window's y). The
// presses and releases may change markups: the scene extents follow.
#include "markups/imarkup_graph.h"
#include "platform/com/bstr.h"
#include "renderer/iks_graphics.h"
#include "viewer3d/iox_event_sinks.h"
#include "viewer3d/src/control/orbis.h"

namespace orbis3d::forwarding_detail {
namespace {

// The height the renderer gives its viewport, from which y is flipped.
LONG RendererHeight(IKSGraphics* renderer) {
  LONG height = 0;
  renderer->GetViewportHeight(&height);
  return height;
}

// Runs `deliver` inside the scene (back mode as asked) and the viewport's
// world; the scene is ended whenever it was asked for. False when the
// scene or the world did not begin.
template <class Deliver>
bool InSceneAndWorld(Orbis& control, IKSGraphics* renderer, OX_Viewport& viewport, bool backMode,
                            const Deliver& deliver) {
  VARIANT_BOOL begun = VARIANT_FALSE;
  renderer->BeginScene(backMode ? VARIANT_TRUE : VARIANT_FALSE, &begun);
  bool delivered = false;
  if (begun == VARIANT_TRUE && control.BeginViewportWorld(viewport, true)) {
    deliver();
    control.EndViewportWorld(viewport, true, false);
    delivered = true;
  }
  renderer->EndScene(VARIANT_FALSE);
  return delivered;
}

template <class Sink>
bool ForwardTo(Orbis& control, IKSGraphics* renderer, IMarkupGraph* graph, OX_Viewport& viewport, int x, int y,
                      HRESULT (STDMETHODCALLTYPE Sink::*member)(LONG, LONG, VARIANT_BOOL*), bool backMode,
                      bool updateExtents, void (Orbis::*update)(int)) {
  if (!renderer) return false;
  VARIANT_BOOL taken = VARIANT_FALSE;
  ks::ComPtr<Sink> sink;
  if (graph) graph->QueryInterface(ks::IidOf<Sink>(), sink.PutVoid());
  if (sink) {
    const LONG fromBottom = RendererHeight(renderer) - y;
    InSceneAndWorld(control, renderer, viewport, backMode, [&] { (sink.Get()->*member)(x, fromBottom, &taken); });
  }
  if (updateExtents) (control.*update)(2);
  return taken == VARIANT_TRUE;
}

}  // namespace
}  // namespace orbis3d::forwarding_detail

namespace ofw = orbis3d::forwarding_detail;

bool Orbis::ForwardLButtonDown(int x, int y, OX_Viewport& viewport) {
  return ofw::ForwardTo(*this, renderer_.Get(), markupGraph_.Get(), viewport, x, y, &IOX_UserEventSink::OnLButtonDown,
                   false, true, &Orbis::UpdateSceneExtents);
}

bool Orbis::ForwardLButtonUp(int x, int y, OX_Viewport& viewport) {
  return ofw::ForwardTo(*this, renderer_.Get(), markupGraph_.Get(), viewport, x, y, &IOX_UserEventSink::OnLButtonUp, false,
                   true, &Orbis::UpdateSceneExtents);
}

bool Orbis::ForwardLButtonDblClk(int x, int y, OX_Viewport& viewport) {
  return ofw::ForwardTo(*this, renderer_.Get(), markupGraph_.Get(), viewport, x, y, &IOX_UserEventSink::OnLButtonDblClk,
                   false, true, &Orbis::UpdateSceneExtents);
}

bool Orbis::ForwardRButtonDown(int x, int y, OX_Viewport& viewport) {
  return ofw::ForwardTo(*this, renderer_.Get(), markupGraph_.Get(), viewport, x, y, &IOX_UserEventSink::OnRButtonDown,
                   false, true, &Orbis::UpdateSceneExtents);
}

bool Orbis::ForwardMButtonDown(int x, int y, OX_Viewport& viewport) {
  return ofw::ForwardTo(*this, renderer_.Get(), markupGraph_.Get(), viewport, x, y, &IOX_UserEventSink2::OnMButtonDown,
                   false, false, &Orbis::UpdateSceneExtents);
}

bool Orbis::ForwardMouseNoMove(int x, int y, OX_Viewport& viewport) {
  return ofw::ForwardTo(*this, renderer_.Get(), markupGraph_.Get(), viewport, x, y, &IOX_UserEventSink2::OnMouseNoMove,
                   true, false, &Orbis::UpdateSceneExtents);
}

bool Orbis::ForwardEditByMouse(int x, int y, OX_Viewport& viewport) {
  if (!IsInitialized() || !markupGraph_ || !renderer_) return false;
  markupEditedByMouse_ = false;
  VARIANT_BOOL taken = VARIANT_FALSE;
  const LONG fromBottom = ofw::RendererHeight(renderer_.Get()) - y;
  ofw::InSceneAndWorld(*this, renderer_.Get(), viewport, false, [&] {
    markupGraph_->GoEditByMouse(x, fromBottom, &taken);
    if (taken == VARIANT_TRUE) {
      markupEditedByMouse_ = true;
      UpdateSceneExtents(2);
    }
  });
  return taken == VARIANT_TRUE;
}

bool Orbis::CheckHyperlinkAt(int x, int y, OX_Viewport& viewport) {
  if (!IsInitialized() || !markupGraph_ || !renderer_) return false;
  VARIANT_BOOL onLink = VARIANT_FALSE, found = VARIANT_FALSE;
  ofw::InSceneAndWorld(*this, renderer_.Get(), viewport, true, [&] {
    ks::Bstr address;
    markupGraph_->CheckPosition(x, y, &onLink, address.Out(), &found);
    overMarkupHyperlink_ = onLink == VARIANT_TRUE;
    if (overMarkupHyperlink_) markupHyperlink_ = ks::wstring(ks::BstrView(address.Get()));
  });
  return found == VARIANT_TRUE;
}
