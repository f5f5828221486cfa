// ITarnel: the import manager's interface (class ImportManager2 of the
// Tarnel server). It keeps two XML catalogues of importers: the installed
// importers with their options and the user's extension associations
// ("KSTarnel.xml" in the all-users shared folder), and the importers the
// suite knows of, with their content signatures ("KSImporters.xml",
// read only). Every member reads the catalogues afresh.
//
//   ks::ComPtr<ITarnel> manager;      // CLSID_ImportManager2 (tarnel_ids.h)
//   ks::Bstr clsid;
//   HRESULT outcome = manager->GetImporterCLSIDFromFilePath(ks::Bstr(path), clsid.Out());
//   if (outcome != 0) {               // NOT `FAILED(outcome)`: see below
//     ks::ComPtr<IUnknown> result;    // an IKSResult of IKSError objects
//     manager->GetLastResult(result.Put());
//   }
//
// Result codes that callers must test by value, not with SUCCEEDED():
// - GetImporterCLSIDFromFilePath returns its selection outcome as the
//   HRESULT: 0 chosen (or an image file, which needs no importer), 2 the
//   importer cannot be created, 8 it refused the file, 16 no importer known
//   for the file, 32 the importer is not installed, 64 the file cannot be
//   opened, -2 several candidates and no signature. 2 to 64 are positive,
//   so SUCCEEDED() is true for them. After 2, 8 and 32 `clsid` still names
//   the importer that was meant (a host offers its download with 0xC0050007).
// - CLSIDGetByID, ImporterInfoGetFromXMLByCLSID, CLSIDUserGetByExt,
//   CLSIDUserAssocExtAdd and CLSIDUserAssocExtRem answer 1 (S_FALSE) for
//   found / done and 0 (S_OK) for not.
// The other members return S_OK and report through their `error`
// VARIANT_BOOL (VARIANT_TRUE: done) or their out-parameters. Failures of
// selection are recorded as errors 0xC0050001 to 0xC0050009 (module
// "Importer Manager") in the last result, which GetLastResult hands out
// once. A failing XML step returns its own error HRESULT and records
// nothing; a damaged installed catalogue fails the member that reads it
// (with an error object naming the file) and is kept as it is.
//
// The string out-parameters of CLSIDGetByID, ImporterInfoGetFromXMLByCLSID
// and CLSIDUserGetByExt are in and out: pass null or a string of your own;
// a string the member replaces is freed by it, one it leaves stays yours.
// Late-bound callers pass them by reference.
//
// Dual interface; dispatch ids as listed (2 is not used).
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/unknown.h"

struct ITarnel : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE GetImporterCLSIDFromFileName(BSTR FileName, BSTR* clsid) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetLastResult(IUnknown** lastResult) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetImporterCLSIDFromFilePath(BSTR FileName, BSTR* clsid) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetImpCLSIDFromName(BSTR impName, BSTR* impCLSID) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetImporterNameFromCLSID(BSTR impCLSID, BSTR* impName) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetInstalledImporters(BSTR* allImporters) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetImporterID(BSTR ImporterName, LONG* ImporterID) = 0;
  virtual HRESULT STDMETHODCALLTYPE getInstalledImportersCLSID(BSTR* allImportersCLSID) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetImporterProperty(BSTR impCLSID, BSTR* propertyString) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddImporter(BSTR ImporterName, BSTR clsid, VARIANT_BOOL* error) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetImporterProperty(BSTR ImporterName, BSTR property, BSTR value,
                                                        VARIANT_BOOL* error) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddImporterExtension(BSTR ImporterName, BSTR extension, VARIANT_BOOL* error) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetImportOption(BSTR ImporterName, BSTR option, BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetImporterExtensions(BSTR ImporterName, BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveImporterExtension(BSTR ImporterName, BSTR extension,
                                                            VARIANT_BOOL* error) = 0;
  virtual HRESULT STDMETHODCALLTYPE Register(BSTR Name, BSTR clsid, BSTR extensions, VARIANT_BOOL* error) = 0;
  virtual HRESULT STDMETHODCALLTYPE UnRegister(BSTR Name, VARIANT_BOOL* error) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetImporterOptions(BSTR impCLSID, BSTR optionStr) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetImporterOptions(BSTR impCLSID, BSTR* optionStr) = 0;
  virtual HRESULT STDMETHODCALLTYPE CLSIDGetByID(ULONG uiImporterIDNum, BSTR* clsid) = 0;
  virtual HRESULT STDMETHODCALLTYPE ImporterInfoGetFromXMLByCLSID(BSTR sCLSID, BSTR* sImpName, BSTR* sImpURL,
                                                                  BSTR* sImpDesc, BSTR* sImpDownloadSize,
                                                                  BSTR* sImpParams) = 0;
  // Both strings are read on entry: the extension to look up (unchanged)
  // and a class identifier that is replaced by a new string.
  virtual HRESULT STDMETHODCALLTYPE CLSIDUserGetByExt(BSTR* sObjFileExt, BSTR* sCLSID, VARIANT_BOOL vbCheckOnly) = 0;
  virtual HRESULT STDMETHODCALLTYPE CLSIDUserAssocExtAdd(BSTR sObjFileExt, BSTR sCLSID) = 0;
  virtual HRESULT STDMETHODCALLTYPE CLSIDUserAssocExtRemAll(VARIANT_BOOL bSaveToDisk) = 0;
  virtual HRESULT STDMETHODCALLTYPE CLSIDUserAssocExtRem(BSTR sObjFileExt, BSTR sCLSID, VARIANT_BOOL vbSaveToDisk) = 0;
  virtual HRESULT STDMETHODCALLTYPE ImpXMLGet(ULONG uiXMLID, IUnknown** XMLDoc) = 0;

 protected:
  ~ITarnel() = default;
};
KS_DECLARE_IID(ITarnel, "{B6428E26-1C01-4C9B-9500-D81B33B6FB3A}");
inline constexpr IID IID_ITarnel = ks::IidOf<ITarnel>();

KS_DISPATCH_TABLE(ITarnel,
                  ks::DispMethod<&ITarnel::GetImporterCLSIDFromFileName>(u"GetImporterCLSIDFromFileName", 1),
                  ks::DispMethod<&ITarnel::GetLastResult>(u"GetLastResult", 3),
                  ks::DispMethod<&ITarnel::GetImporterCLSIDFromFilePath>(u"GetImporterCLSIDFromFilePath", 4),
                  ks::DispMethod<&ITarnel::GetImpCLSIDFromName>(u"GetImpCLSIDFromName", 5),
                  ks::DispMethod<&ITarnel::GetImporterNameFromCLSID>(u"GetImporterNameFromCLSID", 6),
                  ks::DispMethod<&ITarnel::GetInstalledImporters>(u"GetInstalledImporters", 7),
                  ks::DispMethod<&ITarnel::GetImporterID>(u"GetImporterID", 8),
                  ks::DispMethod<&ITarnel::getInstalledImportersCLSID>(u"getInstalledImportersCLSID", 9),
                  ks::DispMethod<&ITarnel::GetImporterProperty>(u"GetImporterProperty", 10),
                  ks::DispMethod<&ITarnel::AddImporter>(u"AddImporter", 11),
                  ks::DispMethod<&ITarnel::SetImporterProperty>(u"SetImporterProperty", 12),
                  ks::DispMethod<&ITarnel::AddImporterExtension>(u"AddImporterExtension", 13),
                  ks::DispMethod<&ITarnel::GetImportOption>(u"GetImportOption", 14),
                  ks::DispMethod<&ITarnel::GetImporterExtensions>(u"GetImporterExtensions", 15),
                  ks::DispMethod<&ITarnel::RemoveImporterExtension>(u"RemoveImporterExtension", 16),
                  ks::DispMethod<&ITarnel::Register>(u"Register", 17),
                  ks::DispMethod<&ITarnel::UnRegister>(u"UnRegister", 18),
                  ks::DispMethod<&ITarnel::SetImporterOptions>(u"SetImporterOptions", 19),
                  ks::DispMethod<&ITarnel::GetImporterOptions>(u"GetImporterOptions", 20),
                  ks::DispMethodOutOnly<&ITarnel::CLSIDGetByID>(u"CLSIDGetByID", 21),
                  ks::DispMethodOutOnly<&ITarnel::ImporterInfoGetFromXMLByCLSID>(u"ImporterInfoGetFromXMLByCLSID", 22),
                  ks::DispMethod<&ITarnel::CLSIDUserGetByExt>(u"CLSIDUserGetByExt", 23),
                  ks::DispMethod<&ITarnel::CLSIDUserAssocExtAdd>(u"CLSIDUserAssocExtAdd", 24),
                  ks::DispMethod<&ITarnel::CLSIDUserAssocExtRemAll>(u"CLSIDUserAssocExtRemAll", 25),
                  ks::DispMethod<&ITarnel::CLSIDUserAssocExtRem>(u"CLSIDUserAssocExtRem", 26),
                  ks::DispMethod<&ITarnel::ImpXMLGet>(u"ImpXMLGet", 27));
