/*
 * Keeps a worksheet's settings as a sorted map of texts and lets COM callers reach them by name or
 * by position. Values come in one at a time, from another settings object or from XML, and go out
 * as newly made BSTRs. A set or remove that fails inside the map shows in the result flag, not in
 * the HRESULT.
 */
#include "workspace/src/worksheet_settings.h"

#include "platform/com/com_guard.h"

namespace atelier3d {

HRESULT WorksheetSettings::GetValue(BSTR valueName, BSTR defaultValue, BSTR* pVal) {
  if (!valueName || !pVal) return E_INVALIDARG;
  *pVal = nullptr;
  try {
    // Names are matched exactly, so Size and size are two settings.
    const auto found = values_.find(ks::wstring(ks::BstrView(valueName)));
    *pVal = ks::NewBstr(found != values_.end() ? ks::wstring_view(found->second) : ks::BstrView(defaultValue));
  } catch (...) {
    // Swallowed by contract: S_OK with a null value.
  }
  return S_OK;
}

HRESULT WorksheetSettings::SetValue(BSTR valueName, BSTR value, VARIANT_BOOL* res) {
  if (!valueName || !value || !res) return E_INVALIDARG;
  *res = VARIANT_FALSE;
  try {
    values_.insert_or_assign(ks::wstring(ks::BstrView(valueName)), ks::wstring(ks::BstrView(value)));
    *res = VARIANT_TRUE;
  } catch (...) {
  }
  return S_OK;
}

HRESULT WorksheetSettings::RemoveValue(BSTR valueName, VARIANT_BOOL* res) {
  if (!valueName || !res) return E_INVALIDARG;
  *res = VARIANT_FALSE;
  try {
    *res = values_.erase(ks::wstring(ks::BstrView(valueName))) ? VARIANT_TRUE : VARIANT_FALSE;
  } catch (...) {
  }
  return S_OK;
}

HRESULT WorksheetSettings::GetSubSettings(BSTR, IWorksheetSettings** Settings) {
  if (Settings) *Settings = nullptr;
  return E_NOTIMPL;
}

HRESULT WorksheetSettings::RemoveSubSettings(BSTR) { return E_NOTIMPL; }

// Merges instead of replacing: with A=1 and B=2 here and B=3 in the source, the result is A=1 and
// B=3. A failure partway keeps the pairs already copied.
HRESULT WorksheetSettings::CopyFrom(IWorksheetSettings* fromSettings) {
  if (!fromSettings) return E_INVALIDARG;
  return ks::Guarded([&] {
    LONG count = 0;
    HRESULT hr = fromSettings->GetCount(&count);
    if (FAILED(hr)) return hr;
    for (LONG i = 0; i < count; ++i) {
      ks::Bstr name, value;
      hr = fromSettings->GetSettingNameValue(i, name.Out(), value.Out());
      if (FAILED(hr)) return hr;
      values_.insert_or_assign(ks::wstring(name.View()), ks::wstring(value.View()));
    }
    return S_OK;
  });
}

HRESULT WorksheetSettings::GetCount(LONG* numValues) {
  if (!numValues) return E_INVALIDARG;
  *numValues = static_cast<LONG>(values_.size());
  return S_OK;
}

// The index is a position in name order, so it shifts when names change: with B and C stored,
// index 0 is B until A is added.
HRESULT WorksheetSettings::GetSettingNameValue(LONG index, BSTR* valueName, BSTR* value) {
  if (index < 0 || !valueName || !value) return E_INVALIDARG;
  if (static_cast<size_t>(index) >= values_.size()) return S_OK;  // out-parameters untouched
  return ks::Guarded([&] {
    auto at = values_.begin();
    std::advance(at, index);
    ks::Bstr name(at->first), text(at->second);
    // Both texts must exist before either is detached, so the caller gets two strings or none.
    if (name.IsNull() || text.IsNull()) return E_OUTOFMEMORY;
    *valueName = name.Detach();
    *value = text.Detach();
    return S_OK;
  });
}

HRESULT WorksheetSettings::GetClassInfo(ITypeInfo** ppTI) {
  if (ppTI) *ppTI = nullptr;
  return E_NOTIMPL;
}

int WorksheetSettings::LoadFromXml(IKsXmlNode* element) {
  values_.clear();
  if (!element) return 0;
  ks::ComPtr<IKsXmlNode> child;
  element->get_firstChild(child.Put());
  while (child) {
    LONG type = 0;
    child->get_nodeType(&type);
    if (type == 1) {  // an element
      ks::Bstr name, text;
      child->get_nodeName(name.Out());
      ks::wstring key(name.View());
      // ks:Zoom becomes Zoom, while a bare ks: leaves an empty key and is skipped below.
      if (key.starts_with(u"ks:")) key.erase(0, 3);
      if (!key.empty() && SUCCEEDED(child->get_text(text.Out()))) values_.emplace(key, ks::wstring(text.View()));
    }
    // The sibling goes into a second pointer because child must stay alive while the call runs
    // through it. A null sibling ends the loop.
    ks::ComPtr<IKsXmlNode> next;
    child->get_nextSibling(next.Put());
    child = std::move(next);
  }
  return static_cast<int>(values_.size());
}

}  // namespace atelier3d
