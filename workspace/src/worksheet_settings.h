// WorksheetSettings: the ordered name/value texts of one worksheet
// (IWorksheetSettings). The catalogue writer reads the map directly; the
// catalogue reader fills it from a ks:SETTING element.
#pragma once

#include <map>

#include "platform/com/comobject.h"
#include "platform/com/ole_control.h"
#include "workspace/iworksheet_settings.h"
#include "platform/xml/dom.h"

namespace atelier3d {

class Worksheet;

class WorksheetSettings final
    : public ks::ComObject<WorksheetSettings, ks::Dual<IWorksheetSettings>, IProvideClassInfo> {
 public:
  // Ordered by UTF-16 code unit.
  using Values = std::map<ks::wstring, ks::wstring>;

  HRESULT STDMETHODCALLTYPE GetValue(BSTR valueName, BSTR defaultValue, BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE SetValue(BSTR valueName, BSTR value, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE RemoveValue(BSTR valueName, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE GetSubSettings(BSTR newKey, IWorksheetSettings** Settings) override;
  HRESULT STDMETHODCALLTYPE RemoveSubSettings(BSTR newKey) override;
  HRESULT STDMETHODCALLTYPE CopyFrom(IWorksheetSettings* fromSettings) override;
  HRESULT STDMETHODCALLTYPE GetCount(LONG* numValues) override;
  HRESULT STDMETHODCALLTYPE GetSettingNameValue(LONG index, BSTR* valueName, BSTR* value) override;
  // No type information is built on this platform: E_NOTIMPL.
  HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** ppTI) override;

  const Values& Map() const { return values_; }
  void SetOwner(Worksheet* owner) { owner_ = owner; }
  // Replaces every value by the child elements of `element` (a leading
  // "ks:" left off the name; empty names skipped; the first of two equal
  // names kept). Returns how many were read.
  int LoadFromXml(IKsXmlNode* element);

 private:
  Values values_;
  Worksheet* owner_ = nullptr;
};

}  // namespace atelier3d
