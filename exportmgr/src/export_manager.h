// ExportManager: the export manager object behind ISendoff. It caches
// nothing: each member that works on the catalogue loads it afresh
// (exporter_catalogue.h); what the object keeps is its result object,
// which GetLastResult hands out. Constructing it sets up the suite's
// special folders once per process.
//
// The members are defined by concern: the object here
// (export_manager.cpp), the lookups in export_manager_queries.cpp, the
// changes in export_manager_changes.cpp.
#pragma once

#include "exportmgr/isendoff.h"
#include "platform/com/comobject.h"
#include "platform/com/errorinfo.h"
#include "results/iks_result.h"

namespace sendoff {

class ExportManager final : public ks::ComObject<ExportManager, ks::Dual<ISendoff>, ks::SupportErrorInfo<ISendoff>> {
 public:
  static constexpr bool kAggregatable = true;

  ExportManager();

  HRESULT STDMETHODCALLTYPE SetAppID(int AppID) override;
  HRESULT STDMETHODCALLTYPE GetLastResult(IUnknown** lastResult) override;
  // Changes (export_manager_changes.cpp).
  HRESULT STDMETHODCALLTYPE AddExporter(LONG exporterID, BSTR exporterName, BSTR expCLSID, BSTR exporterExtension,
                                        VARIANT_BOOL* error) override;
  HRESULT STDMETHODCALLTYPE RemoveExporter(BSTR expCLSID, VARIANT_BOOL* error) override;
  HRESULT STDMETHODCALLTYPE SetExporterProperty(BSTR expCLSID, BSTR property, BSTR value, VARIANT_BOOL* error) override;
  HRESULT STDMETHODCALLTYPE SetExporterProperties(BSTR expCLSID, BSTR optionStr) override;
  HRESULT STDMETHODCALLTYPE AddExporterExtension(BSTR expCLSID, BSTR extension, VARIANT_BOOL isDefault,
                                                 VARIANT_BOOL* error) override;
  HRESULT STDMETHODCALLTYPE RemoveExporterExtension(BSTR expCLSID, BSTR extension, VARIANT_BOOL* error) override;
  // Lookups (export_manager_queries.cpp).
  HRESULT STDMETHODCALLTYPE GetExporterProperty(BSTR expCLSID, BSTR property, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE GetExporterProperties(BSTR expCLSID, BSTR* optionStr) override;
  HRESULT STDMETHODCALLTYPE GetExporterExtensions(BSTR expCLSID, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE GetExporterCLSIDFromName(BSTR expName, BSTR* expCLSID) override;
  HRESULT STDMETHODCALLTYPE GetExporterCLSIDFromID(LONG nExpID, BSTR* expCLSID) override;
  HRESULT STDMETHODCALLTYPE GetExporterNameFromCLSID(BSTR expCLSID, BSTR* expName) override;
  HRESULT STDMETHODCALLTYPE GetExporterIDFromCLSID(BSTR expCLSID, LONG* exporterID) override;
  HRESULT STDMETHODCALLTYPE GetExporterIDFromName(BSTR exporterName, LONG* exporterID) override;
  HRESULT STDMETHODCALLTYPE GetInstalledExporters(BSTR* allExporters) override;
  HRESULT STDMETHODCALLTYPE GetExporterInfoFromExt(BSTR FileNameExt, BSTR* info) override;

 private:
  ks::ComPtr<IKSResult> lastResult_;
};

// A new BSTR of the text into *out: S_OK, or E_OUTOFMEMORY with null.
HRESULT ReturnText(ks::wstring_view text, BSTR* out);

}  // namespace sendoff
