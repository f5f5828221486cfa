// ImportManager2: the import manager object behind ITarnel. It holds no
// importer state: every member reads the catalogues afresh (catalogue_files.h).
// What it keeps is where the known-importer list was found and the last
// result, in which selection failures accumulate until GetLastResult hands
// them out.
//
// The members are defined by concern: construction, the last result and the
// property string here (import_manager.cpp); queries, registration,
// options, user associations and selection in their own files.
#pragma once

#include "import/tarnel/itarnel.h"
#include "import/tarnel/src/catalogue_files.h"
#include "platform/com/comobject.h"
#include "platform/com/errorinfo.h"
#include "results/iks_result.h"

namespace tarnel {

class ImportManager2 final : public ks::ComObject<ImportManager2, ks::Dual<ITarnel>, ks::SupportErrorInfo<ITarnel>> {
 public:
  ImportManager2();

  // Selection (importer_selection.cpp).
  HRESULT STDMETHODCALLTYPE GetImporterCLSIDFromFileName(BSTR FileName, BSTR* clsid) override;
  HRESULT STDMETHODCALLTYPE GetImporterCLSIDFromFilePath(BSTR FileName, BSTR* clsid) override;
  // The manager (import_manager.cpp).
  HRESULT STDMETHODCALLTYPE GetLastResult(IUnknown** lastResult) override;
  HRESULT STDMETHODCALLTYPE GetImporterProperty(BSTR impCLSID, BSTR* propertyString) override;
  HRESULT STDMETHODCALLTYPE ImpXMLGet(ULONG uiXMLID, IUnknown** XMLDoc) override;
  // Queries (catalogue_queries.cpp).
  HRESULT STDMETHODCALLTYPE GetImpCLSIDFromName(BSTR impName, BSTR* impCLSID) override;
  HRESULT STDMETHODCALLTYPE GetImporterNameFromCLSID(BSTR impCLSID, BSTR* impName) override;
  HRESULT STDMETHODCALLTYPE GetInstalledImporters(BSTR* allImporters) override;
  HRESULT STDMETHODCALLTYPE GetImporterID(BSTR ImporterName, LONG* ImporterID) override;
  HRESULT STDMETHODCALLTYPE getInstalledImportersCLSID(BSTR* allImportersCLSID) override;
  HRESULT STDMETHODCALLTYPE GetImporterExtensions(BSTR ImporterName, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE CLSIDGetByID(ULONG uiImporterIDNum, BSTR* clsid) override;
  HRESULT STDMETHODCALLTYPE ImporterInfoGetFromXMLByCLSID(BSTR sCLSID, BSTR* sImpName, BSTR* sImpURL, BSTR* sImpDesc,
                                                          BSTR* sImpDownloadSize, BSTR* sImpParams) override;
  // Registration (importer_registration.cpp).
  HRESULT STDMETHODCALLTYPE AddImporter(BSTR ImporterName, BSTR clsid, VARIANT_BOOL* error) override;
  HRESULT STDMETHODCALLTYPE AddImporterExtension(BSTR ImporterName, BSTR extension, VARIANT_BOOL* error) override;
  HRESULT STDMETHODCALLTYPE RemoveImporterExtension(BSTR ImporterName, BSTR extension, VARIANT_BOOL* error) override;
  HRESULT STDMETHODCALLTYPE Register(BSTR Name, BSTR clsid, BSTR extensions, VARIANT_BOOL* error) override;
  HRESULT STDMETHODCALLTYPE UnRegister(BSTR Name, VARIANT_BOOL* error) override;
  // Options and properties (importer_options.cpp).
  HRESULT STDMETHODCALLTYPE SetImporterProperty(BSTR ImporterName, BSTR property, BSTR value,
                                                VARIANT_BOOL* error) override;
  HRESULT STDMETHODCALLTYPE GetImportOption(BSTR ImporterName, BSTR option, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE SetImporterOptions(BSTR impCLSID, BSTR optionStr) override;
  HRESULT STDMETHODCALLTYPE GetImporterOptions(BSTR impCLSID, BSTR* optionStr) override;
  // User associations (user_associations.cpp).
  HRESULT STDMETHODCALLTYPE CLSIDUserGetByExt(BSTR* sObjFileExt, BSTR* sCLSID, VARIANT_BOOL vbCheckOnly) override;
  HRESULT STDMETHODCALLTYPE CLSIDUserAssocExtAdd(BSTR sObjFileExt, BSTR sCLSID) override;
  HRESULT STDMETHODCALLTYPE CLSIDUserAssocExtRemAll(VARIANT_BOOL bSaveToDisk) override;
  HRESULT STDMETHODCALLTYPE CLSIDUserAssocExtRem(BSTR sObjFileExt, BSTR sCLSID, VARIANT_BOOL vbSaveToDisk) override;

  // Adds one KSError (module "Importer Manager") to the last result; nothing
  // without a last result.
  void SetLastResult(INT code, INT type, const OLECHAR* title, const OLECHAR* message);

 private:
  // One selection pass over the candidates that `source` gives for the
  // extension (importer_selection.cpp).
  HRESULT SelectionPass(IKsXmlDocument* source, const wstring& extension, const wstring& fileName, wstring& clsid,
                        int& outcome);
  HRESULT SelectImporter(IKsXmlNodeList* candidates, const wstring& fileName, wstring& clsid, int& outcome);
  HRESULT Validate(const wstring& clsid, const wstring& fileName, int& outcome);
  void RecordOutcome(int outcome);

  CatalogueFiles files_;
  ComPtr<IKSResult> lastResult_;
};

// A new BSTR into *out (null text for an empty optional), E_OUTOFMEMORY
// when it cannot be allocated.
HRESULT ReturnBstr(const wstring& text, BSTR* out);

}  // namespace tarnel
