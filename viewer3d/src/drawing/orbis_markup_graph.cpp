// The control's markup graph (Ombra's MarkupGraph): made on first use and
// initialised with the control, handed out through the private interface,
// let go at shut-down. The overlay pass draws its markups. A missing module
// is reported (unless the quiet flag is set), a graph that refuses the
// control is said so and kept.
#include "markups/imarkup_graph.h"
#include "markups/ombra_ids.h"
#include "platform/com/com.h"
#include "platform/base/thread.h"
#include "viewer3d/src/control/orbis.h"

namespace {

constexpr LONG kMarkupModuleMissing = static_cast<LONG>(0xC00401FF);

}  // namespace

bool Orbis::CreateMarkupGraph() {
  if (markupGraph_) return true;
  const HRESULT made = CoCreateInstance(CLSID_MarkupGraph, nullptr, CLSCTX_INPROC_SERVER,
                                        ks::IidOf<IMarkupGraph>(), markupGraph_.PutVoid());
  if (!markupGraph_ || made == REGDB_E_CLASSNOTREG) {
    markupGraph_.Reset();
    if (quietMarkupCreation_) return false;
    ReportError(kMarkupModuleMissing, u"Kestrane cannot load an essential component (Ombra.dll).");
    ShowInformation(u"Markup feature not available");
    return false;
  }
  VARIANT_BOOL ok = VARIANT_FALSE;
  // The graph keeps the control uncounted: the control owns the graph.
  if (FAILED(markupGraph_->Init(static_cast<IKS_OrbisPrivate*>(this), nullptr, &ok)) || ok != VARIANT_TRUE) {
    // Kept: later markups still go to it.
    ShowInformation(u"Error: Mark-Up Manager cannot be initialized");
    return false;
  }
  return true;
}

void Orbis::ShowInformation(const WCHAR* text) {
  // Information belongs to the window thread; a load does without it.
  if (GetCurrentThreadId() == loadThread_.threadId.load()) return;
  reporter_.ShowMessage(text);
}

HRESULT Orbis::get_Markups(IUnknown** markups) {
  if (!markups) return E_POINTER;
  *markups = nullptr;
  if (!CreateMarkupGraph()) return E_FAIL;  // the markup module is missing or refused the control
  return markupGraph_->QueryInterface(ks::IidOf<IUnknown>(), reinterpret_cast<void**>(markups));
}
