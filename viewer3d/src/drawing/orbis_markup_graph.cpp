// The control's markup graph (Ombra's MarkupGraph): made on first use and
// initialised with the control, handed out through the private interface,
// let go at shut-down. The overlay pass draws its markups.
#include "markups/imarkup_graph.h"
#include "markups/ombra_ids.h"
#include "platform/com/com.h"
#include "viewer3d/src/control/orbis.h"

bool Orbis::CreateMarkupGraph() {
  if (markupGraph_) return true;
  ks::ComPtr<IMarkupGraph> graph;
  if (FAILED(CoCreateInstance(CLSID_MarkupGraph, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IMarkupGraph>(),
                              graph.PutVoid())) ||
      !graph)
    return false;
  VARIANT_BOOL ok = VARIANT_FALSE;
  // The graph keeps the control uncounted: the control owns the graph.
  if (FAILED(graph->Init(static_cast<IKS_OrbisPrivate*>(this), nullptr, &ok)) || ok != VARIANT_TRUE) return false;
  markupGraph_ = graph;
  return true;
}

HRESULT Orbis::get_Markups(IUnknown** markups) {
  if (!markups) return E_POINTER;
  *markups = nullptr;
  if (!CreateMarkupGraph()) return E_FAIL;  // the markup module is missing or refused the control
  return markupGraph_->QueryInterface(ks::IidOf<IUnknown>(), reinterpret_cast<void**>(markups));
}
