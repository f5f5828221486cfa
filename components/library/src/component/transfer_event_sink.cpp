#include "components/library/src/component/transfer_event_sink.h"

#include <algorithm>

#include "components/library/src/component/ks3_design_repository_component.h"
#include "platform/com/comobject.h"
#include "platform/com/connectionpoint.h"
#include "platform/com/variant.h"
#include "platform/kseap/ikseap_events.h"

namespace ksdrep {

class TransferEvents final : public ks::ComObject<TransferEvents, IDispatch> {
 public:
  static constexpr bool kApartmentThreaded = true;
  TransferEvents(KS3_DesignRepositoryComponent* owner, const bool* bound) : m_owner(owner), m_bound(bound) {}
  void Forget() { m_owner = nullptr; }

  HRESULT QueryOtherInterface(REFIID riid, void** ppv) {
    if (riid != DIID__IKseAPEvents) return E_NOINTERFACE;
    *ppv = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    if (!names || !ids || count == 0) return E_INVALIDARG;
    struct Member {
      const WCHAR* name;
      DISPID id;
      std::initializer_list<const WCHAR*> parameters;
    };
    static const Member kMembers[] = {
        {u"UploadFileProgress", kKseUploadFileProgress, {u"ObjectID", u"UploadID", u"percentComplete"}},
        {u"DownloadFileProgress", kKseDownloadFileProgress, {u"ObjectID", u"DownloadID", u"percentComplete"}},
        {u"PublishingStatusChanged", kKsePublishingStatusChanged, {u"newPublishingStatus"}},
    };
    for (const Member& member : kMembers) {
      if (ks::WCompareNoCase(ks::WView(names[0]), ks::WView(member.name)) != 0) continue;
      ids[0] = member.id;
      HRESULT result = S_OK;
      for (UINT i = 1; i < count; ++i) {
        ids[i] = DISPID_UNKNOWN;
        DISPID position = 0;
        for (const WCHAR* parameter : member.parameters) {
          if (ks::WCompareNoCase(ks::WView(names[i]), ks::WView(parameter)) == 0) ids[i] = position;
          ++position;
        }
        if (ids[i] == DISPID_UNKNOWN) result = DISP_E_UNKNOWNNAME;
      }
      return result;
    }
    std::fill(ids, ids + count, DISPID_UNKNOWN);
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT* badArgument) override {
    const UINT count = params ? params->cArgs : 0;
    if (id == kKseUploadFileProgress || id == kKseDownloadFileProgress) {
      if (count != 3) return DISP_E_BADPARAMCOUNT;
      LONG objectId = 0, transferId = 0, percent = 0;
      // By position: the first argument is the last of rgvarg.
      if (HRESULT hr = Convert(params, 0, VT_I4, &objectId, badArgument); FAILED(hr)) return hr;
      if (HRESULT hr = Convert(params, 1, VT_I4, &transferId, badArgument); FAILED(hr)) return hr;
      if (HRESULT hr = Convert(params, 2, VT_I2, &percent, badArgument); FAILED(hr)) return hr;
      if (m_owner && m_bound[id == kKseUploadFileProgress ? 0 : 1])
        m_owner->OnTransferProgress(objectId, transferId, static_cast<short>(percent));
      return S_OK;
    }
    if (id == kKsePublishingStatusChanged) {
      if (count != 1) return DISP_E_BADPARAMCOUNT;
      LONG status = 0;
      return Convert(params, 0, VT_I4, &status, badArgument);
    }
    return DISP_E_MEMBERNOTFOUND;
  }

 private:
  static HRESULT Convert(const DISPPARAMS* params, UINT position, VARTYPE type, LONG* out, UINT* badArgument) {
    const UINT index = params->cArgs - 1 - position;
    ks::Variant value;
    if (FAILED(VariantChangeType(&value, &params->rgvarg[index], 0, type))) {
      if (badArgument) *badArgument = index;
      return DISP_E_TYPEMISMATCH;
    }
    *out = type == VT_I2 ? value.iVal : value.lVal;
    return S_OK;
  }

  KS3_DesignRepositoryComponent* m_owner;
  const bool* m_bound;
};

struct TransferEventSink::Entry {
  ks::ComPtr<IUnknown> source;
  ks::ComPtr<IConnectionPoint> point;
  ks::ComPtr<TransferEvents> sink;
  DWORD cookie = 0;
  bool bound[2] = {false, false};
};

TransferEventSink::TransferEventSink(KS3_DesignRepositoryComponent* owner) : m_owner(owner) {}

TransferEventSink::~TransferEventSink() {
  for (auto& entry : m_entries) {
    entry->sink->Forget();
    if (entry->point && entry->cookie) entry->point->Unadvise(entry->cookie);
  }
}

TransferEventSink::Entry* TransferEventSink::Find(IUnknown* source) const {
  ks::ComPtr<IUnknown> identity;
  if (!source || FAILED(source->QueryInterface(IID_IUnknown, identity.PutVoid()))) return nullptr;
  for (const auto& entry : m_entries)
    if (entry->source.Get() == identity.Get()) return entry.get();
  return nullptr;
}

HRESULT TransferEventSink::Hook(int index, IUnknown* source) {
  if (index != 0 && index != 1) return static_cast<HRESULT>(-1);
  if (!source) return E_POINTER;
  if (Entry* entry = Find(source)) {
    entry->bound[index] = true;
    return S_OK;
  }
  auto entry = std::make_unique<Entry>();
  HRESULT hr = source->QueryInterface(IID_IUnknown, entry->source.PutVoid());
  if (FAILED(hr)) return hr;
  ks::ComPtr<IConnectionPointContainer> points;
  if (FAILED(hr = source->QueryInterface(ks::IidOf<IConnectionPointContainer>(), points.PutVoid())) ||
      FAILED(hr = points->FindConnectionPoint(DIID__IKseAPEvents, entry->point.Put())))
    return hr;
  entry->sink = ks::MakeComObject<TransferEvents>(m_owner, entry->bound);
  if (FAILED(hr = entry->point->Advise(static_cast<IDispatch*>(entry->sink.Get()), &entry->cookie))) return hr;
  entry->bound[index] = true;
  m_entries.push_back(std::move(entry));
  return S_OK;
}

HRESULT TransferEventSink::Unhook(int index, IUnknown* source) {
  if (index != 0 && index != 1) return static_cast<HRESULT>(-1);
  Entry* entry = Find(source);
  if (!entry) return S_FALSE;
  entry->bound[index] = false;
  if (entry->bound[0] || entry->bound[1]) return S_OK;
  entry->sink->Forget();
  const HRESULT hr = entry->point->Unadvise(entry->cookie);
  m_entries.erase(std::find_if(m_entries.begin(), m_entries.end(), [&](const auto& e) { return e.get() == entry; }));
  return hr;
}

IDispatch* TransferEventSink::SinkOf(IUnknown* source) const {
  Entry* entry = Find(source);
  return entry ? static_cast<IDispatch*>(entry->sink.Get()) : nullptr;
}

}  // namespace ksdrep
