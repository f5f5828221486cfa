// IWorksheetSettings: the name/value texts one worksheet keeps (a viewer's
// settings for its document), stored in the workspace catalogue and so
// carried inside the `.3D` package.
//
//   ks::ComPtr<IWorksheetSettings> settings;
//   worksheet->GetSettings(settings.Put());
//   VARIANT_BOOL done;
//   settings->SetValue(ks::Bstr(u"Zoom"), ks::Bstr(u"2"), &done);
//   ks::Bstr zoom;
//   settings->GetValue(ks::Bstr(u"Zoom"), ks::Bstr(u"1"), zoom.Out());
//
// Names are ordered by UTF-16 code unit (case matters: "Color" and "color"
// are two entries); GetSettingNameValue walks them in that order. An empty
// name and an empty value are valid. Dual; dispatch ids 101 to 108 in slot
// order.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/unknown.h"

struct IWorksheetSettings : IDispatch {
  // The value of valueName, else defaultValue (empty when null).
  virtual HRESULT STDMETHODCALLTYPE GetValue(BSTR valueName, BSTR defaultValue, BSTR* pVal) = 0;
  // Stores the pair, replacing an entry of that name; res true.
  virtual HRESULT STDMETHODCALLTYPE SetValue(BSTR valueName, BSTR value, VARIANT_BOOL* res) = 0;
  // res true when an entry was removed.
  virtual HRESULT STDMETHODCALLTYPE RemoveValue(BSTR valueName, VARIANT_BOOL* res) = 0;
  // Nested settings are not kept: E_NOTIMPL.
  virtual HRESULT STDMETHODCALLTYPE GetSubSettings(BSTR newKey, IWorksheetSettings** Settings) = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveSubSettings(BSTR newKey) = 0;
  // Every entry of the source is set here; entries it lacks stay.
  virtual HRESULT STDMETHODCALLTYPE CopyFrom(IWorksheetSettings* fromSettings) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCount(LONG* numValues) = 0;
  // The entry at the 0-based index in name order; past the end both
  // out-parameters are left as they are and the call still answers S_OK.
  virtual HRESULT STDMETHODCALLTYPE GetSettingNameValue(LONG index, BSTR* valueName, BSTR* value) = 0;

 protected:
  ~IWorksheetSettings() = default;
};
KS_DECLARE_IID(IWorksheetSettings, "{CAA4C5E3-2426-4019-A068-A88A11421135}");
inline constexpr IID IID_IWorksheetSettings = ks::IidOf<IWorksheetSettings>();

KS_DISPATCH_TABLE(IWorksheetSettings,
                  ks::DispMethod<&IWorksheetSettings::GetValue>(u"GetValue", 101),
                  ks::DispMethod<&IWorksheetSettings::SetValue>(u"SetValue", 102),
                  ks::DispMethod<&IWorksheetSettings::RemoveValue>(u"RemoveValue", 103),
                  ks::DispMethod<&IWorksheetSettings::GetSubSettings>(u"GetSubSettings", 104),
                  ks::DispMethod<&IWorksheetSettings::RemoveSubSettings>(u"RemoveSubSettings", 105),
                  ks::DispMethod<&IWorksheetSettings::CopyFrom>(u"CopyFrom", 106),
                  ks::DispMethod<&IWorksheetSettings::GetCount>(u"GetCount", 107),
                  ks::DispMethod<&IWorksheetSettings::GetSettingNameValue>(u"GetSettingNameValue", 108));
