/*
 * Subscribes to the 3D control's error events and keeps the text of the latest one, so that a
 * failed load can be explained. Connect comes first: it advises this object and then switches the
 * events on through the control's style. From then on Invoke overwrites last_ with each matching
 * event, and Reason shortens that text on demand without changing it.
 */
#include "convert/quayside/src/quay_orbis_errors.h"

#include "platform/com/bstr.h"
#include "viewer3d/iorbis.h"

namespace quayside {

bool QuayOrbisErrors::Connect(IDispatch* control) {
  ks::ComPtr<IOrbis> orbis;
  ks::ComPtr<IConnectionPointContainer> points;
  if (!control || FAILED(control->QueryInterface(ks::IidOf<IOrbis>(), orbis.PutVoid())) || !orbis ||
      FAILED(control->QueryInterface(ks::IidOf<IConnectionPointContainer>(), points.PutVoid())) || !points ||
      FAILED(points->FindConnectionPoint(ks::IidOf<_IOrbisEvents>(), point_.Put())) || !point_)
    return false;
  if (FAILED(point_->Advise(static_cast<IDispatch*>(this), &cookie_))) {
    point_.Reset();
    return false;
  }
  // The switch joins the style the control has, which keeps its others.
  ks::Bstr style;
  orbis->get_Style(style.Out());
  const ks::wstring text(style.View());
  // An empty style becomes "errorevent:on", and "a:1" becomes "a:1;errorevent:on".
  orbis->put_Style(ks::Bstr(text + (text.empty() ? u"" : u";") + u"errorevent:on"));
  return true;
}

void QuayOrbisErrors::Disconnect() {
  // point_ is set only while cookie_ is valid, because Connect resets it when Advise fails. A
  // second call therefore does nothing.
  if (point_) point_->Unadvise(cookie_);
  point_.Reset();
  cookie_ = 0;
}

ks::wstring QuayOrbisErrors::Reason() const {
  // "Reading\n/in/a.qvm: version 1103\r\n" loses its trailing break, then everything through the
  // inner newline, then the 11 characters of path and ": ", which leaves "version 1103".
  ks::wstring_view text(last_);
  while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r')) text.remove_suffix(1);
  const size_t newline = text.find_last_of(u'\n');
  if (newline != ks::wstring_view::npos) text.remove_prefix(newline + 1);
  // The reader names the file first ("/in/a.qvm: version ..."): a path,
  // then ": ".
  const size_t colon = text.find(u": ");
  if (!text.empty() && text.front() == u'/' && colon != ks::wstring_view::npos) text.remove_prefix(colon + 2);
  return ks::wstring(text);
}

HRESULT QuayOrbisErrors::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT QuayOrbisErrors::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) {
  // Error(long msgID, BSTR errorDesc): arguments arrive last first.
  if (id == kOrbisEventError && params && params->cArgs == 2 && params->rgvarg[0].vt == VT_BSTR)
    last_ = ks::wstring(ks::BstrView(params->rgvarg[0].bstrVal));
  return S_OK;
}

HRESULT QuayOrbisErrors::QueryOtherInterface(REFIID riid, void** ppv) {
  // The event interface can be answered with the IDispatch pointer because its events arrive
  // through Invoke.
  if (riid != ks::IidOf<_IOrbisEvents>()) return E_NOINTERFACE;
  *ppv = static_cast<IDispatch*>(this);
  AddRef();
  return S_OK;
}

}  // namespace quayside
