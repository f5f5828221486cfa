// The navigation bar's receiver of the shortcut bar's events
// (_DShortcutBarEvents): SelectedChanged (1, the item) goes to the bar;
// ExpandButtonDown (2, one argument), SelectedChanging (3, two) and MouseUp
// (-607, four) are known and not connected. A wrong count answers
// DISP_E_BADPARAMCOUNT, an item that is no object DISP_E_TYPEMISMATCH,
// another id DISP_E_MEMBERNOTFOUND. Forget() cuts the receiver from its
// bar, after which nothing reaches it.
#pragma once

#include "platform/com/comobject.h"
#include "platform/com/dispatch.h"

namespace ks2dviewer {

class KS_2DViewerNavBar;

class KS_2DViewerNavBarEvents final : public ks::ComObject<KS_2DViewerNavBarEvents, IDispatch> {
 public:
  explicit KS_2DViewerNavBarEvents(KS_2DViewerNavBar* bar) : m_bar(bar) {}
  void Forget() { m_bar = nullptr; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT* argumentError) override;

 private:
  KS_2DViewerNavBar* m_bar;
};

}  // namespace ks2dviewer
