// The query members: importers by name, class identifier and number, their
// extensions, and the display and download data of known importers.
#include <string>

#include "import/iks_importer.h"
#include "import/ipanoptic_import.h"
#include "import/tarnel/src/import_manager.h"
#include "platform/com/activation.h"
#include "platform/com/guid.h"

namespace tarnel {
namespace {

bool IsClsidLength(const wstring& text) { return text.size() >= 32 && text.size() <= 38; }

}  // namespace

// One attribute of the installed importer a query finds: a null string when
// there is none, an empty one when it lacks the attribute.
static HRESULT InstalledAttribute(const CatalogueFiles& files, const wstring& query, const OLECHAR* attribute,
                                  BSTR* out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  Catalogue catalogue;
  ComPtr<IKsXmlNode> importer;
  const HRESULT hr = FindInCatalogue(files, false, query, catalogue, importer);
  if (FAILED(hr)) return hr;
  return importer ? ReturnBstr(GetNodeAttributeText(importer.Get(), attribute), out) : S_OK;
}

// The attribute of every installed importer, each followed by ";".
static HRESULT InstalledList(const CatalogueFiles& files, const OLECHAR* attribute, BSTR* out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  Catalogue catalogue;
  HRESULT hr = files.LoadCatalog(catalogue, false);
  if (FAILED(hr)) return hr;
  ComPtr<IKsXmlNodeList> importers;
  if (FAILED(hr = SelectNodes(catalogue.Node().Get(), u"/KSIMPORTERS/IMPORTER", importers))) return hr;
  wstring list;
  for (LONG i = 0; i < Length(importers.Get()); ++i)
    list += GetNodeAttributeText(Item(importers.Get(), i).Get(), attribute) + u";";
  return ReturnBstr(list, out);
}

HRESULT ImportManager2::GetImpCLSIDFromName(BSTR impName, BSTR* impCLSID) {
  return InstalledAttribute(files_, ImporterByName(ks::BstrView(impName)), u"CLSID", impCLSID);
}

HRESULT ImportManager2::GetImporterNameFromCLSID(BSTR impCLSID, BSTR* impName) {
  return InstalledAttribute(files_, ImporterByClsid(ks::BstrView(impCLSID)), u"NAME", impName);
}

HRESULT ImportManager2::GetInstalledImporters(BSTR* allImporters) {
  return InstalledList(files_, u"NAME", allImporters);
}

HRESULT ImportManager2::getInstalledImportersCLSID(BSTR* allImportersCLSID) {
  return InstalledList(files_, u"CLSID", allImportersCLSID);
}

HRESULT ImportManager2::GetImporterExtensions(BSTR ImporterName, BSTR* value) {
  if (!value) return E_POINTER;
  *value = nullptr;
  Catalogue catalogue;
  HRESULT hr = files_.LoadCatalog(catalogue, false);
  if (FAILED(hr)) return hr;
  ComPtr<IKsXmlNodeList> extensions;
  hr = SelectNodes(catalogue.Node().Get(), ImporterByName(ks::BstrView(ImporterName)) + u"/EXT", extensions);
  if (FAILED(hr)) return hr;
  wstring list;
  for (LONG i = 0; i < Length(extensions.Get()); ++i) list += NodeText(Item(extensions.Get(), i).Get()) + u";";
  return ReturnBstr(list, value);
}

HRESULT ImportManager2::GetImporterID(BSTR ImporterName, LONG* ImporterID) {
  if (!ImporterID) return E_POINTER;
  *ImporterID = 0;
  ks::Bstr clsidText;
  HRESULT hr = GetImpCLSIDFromName(ImporterName, clsidText.Out());
  if (FAILED(hr) || clsidText.IsNull()) return hr;
  CLSID clsid{};
  if (FAILED(CLSIDFromString(clsidText.Get(), &clsid))) return S_OK;
  int id = 0;
  ComPtr<IKS_ImporterInfo> info;
  ComPtr<IPanopticExtImport> legacy;
  if (SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, ks::IidOf<IKS_ImporterInfo>(), info.PutVoid())))
    info->GetID(&id);
  else if (SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IPanopticExtImport, legacy.PutVoid())))
    legacy->GetID(&id);
  *ImporterID = id;
  return S_OK;
}

HRESULT ImportManager2::CLSIDGetByID(ULONG uiImporterIDNum, BSTR* clsid) {
  if (!clsid) return E_POINTER;
  if (uiImporterIDNum < 1 || uiImporterIDNum > 9999) return S_OK;
  ComPtr<IKsXmlDocument> list;
  HRESULT hr = files_.LoadImporterList(list);
  if (FAILED(hr) || FAILED(hr = UseDefNamespace(list.Get()))) return hr;
  const wstring query =
      u"/defNS:KSIMPORTERS/defNS:IMPORTER[@ID='" + ks::ToUtf16(std::to_string(uiImporterIDNum)) + u"']";
  ComPtr<IKsXmlNode> importer;
  if (FAILED(hr = SelectNode(list.As<IKsXmlNode>().Get(), query, importer)) || !importer) return hr;
  const wstring text = GetNodeAttributeText(importer.Get(), u"CLSID");
  if (!IsClsidLength(text)) return S_OK;
  BSTR copy = nullptr;
  if (FAILED(hr = ReturnBstr(text, &copy))) return hr;
  SysFreeString(*clsid);
  *clsid = copy;
  return S_FALSE;
}

HRESULT ImportManager2::ImporterInfoGetFromXMLByCLSID(BSTR sCLSID, BSTR* sImpName, BSTR* sImpURL, BSTR* sImpDesc,
                                                      BSTR* sImpDownloadSize, BSTR* sImpParams) {
  struct Field {
    BSTR* out;
    wstring value;
  } fields[] = {{sImpName, u"Default Importer Name"},
                {sImpURL, u"Default Importer URL"},
                {sImpDesc, u"Default Importer Description"},
                {sImpDownloadSize, u"Default Download Size"},
                {sImpParams, u"Default Install Params"}};
  for (const Field& f : fields)
    if (!f.out) return E_POINTER;
  auto fill = [&](wstring& target, const wstring& found) {
    if (!found.empty()) target = found;
  };
  ComPtr<IKsXmlDocument> list;
  HRESULT hr = files_.LoadImporterList(list);
  ComPtr<IKsXmlNodeList> importers;
  if (SUCCEEDED(hr)) hr = UseDefNamespace(list.Get());
  if (SUCCEEDED(hr)) hr = SelectNodes(list.As<IKsXmlNode>().Get(), u"/defNS:KSIMPORTERS/defNS:IMPORTER", importers);
  if (FAILED(hr)) return hr;
  const wstring wanted = UpperCase(ks::BstrView(sCLSID));
  bool found = false;
  for (LONG i = 0; i < Length(importers.Get()) && !found; ++i) {
    ComPtr<IKsXmlNode> importer = Item(importers.Get(), i);
    if (UpperCase(GetNodeAttributeText(importer.Get(), u"CLSID")) != wanted) continue;
    found = true;
    fill(fields[0].value, GetNodeAttributeText(importer.Get(), u"DISPLAYNAME"));
    fill(fields[4].value, GetNodeAttributeText(importer.Get(), u"INSTPARAMS"));
    ComPtr<IKsXmlNode> download, description;
    if (FAILED(hr = SelectNode(importer.Get(), u"defNS:DOWNLOAD", download))) return hr;
    if (download) {
      fill(fields[3].value, GetNodeAttributeText(download.Get(), u"SIZE"));
      fill(fields[1].value, NodeText(download.Get()));
    }
    if (FAILED(hr = SelectNode(importer.Get(), u"defNS:DESCRIPTION", description))) return hr;
    if (description) fill(fields[2].value, NodeText(description.Get()));
  }
  for (Field& f : fields) {
    BSTR text = nullptr;
    if (FAILED(hr = ReturnBstr(f.value, &text))) return hr;
    SysFreeString(*f.out);
    *f.out = text;
  }
  return found ? S_FALSE : S_OK;
}

}  // namespace tarnel
