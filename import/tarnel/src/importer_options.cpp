// Options and properties: the extra attributes of an installed importer,
// set one at a time or from an option string ("Units:mm;Quality:2;").
#include "import/tarnel/src/import_manager.h"

#include <utility>
#include <vector>

namespace tarnel {
namespace {

// A new attribute goes through SetNodeAttribute (a new CLSID is upper-cased);
// an existing one takes the value as it is.
HRESULT SetOption(IKsXmlNode* importer, wstring_view option, wstring_view value) {
  const wstring name = AttributeName(option);
  if (GetNodeAttributeText(importer, name).empty()) return SetNodeAttribute(importer, name, value);
  ComPtr<IKsXmlElement> element;
  HRESULT hr = importer->QueryInterface(ks::IidOf<IKsXmlElement>(), element.PutVoid());
  if (FAILED(hr)) return hr;
  return element->setAttribute(ks::Bstr(name), ks::Bstr(value));
}

// The pairs of an option string; false when it is malformed (a pair without
// ":" or without its closing ";").
bool ParseOptions(wstring_view text, std::vector<std::pair<wstring, wstring>>& pairs) {
  size_t i = 0;
  while (i < text.size()) {
    const size_t colon = text.find(u':', i);
    if (colon == wstring_view::npos) return false;
    const size_t semicolon = text.find(u';', colon + 1);
    if (semicolon == wstring_view::npos) return false;
    pairs.emplace_back(wstring(text.substr(i, colon - i)), wstring(text.substr(colon + 1, semicolon - colon - 1)));
    i = semicolon + 1;
  }
  return true;
}

bool IsKeyAttribute(wstring_view name) { return UpperCase(name) == u"NAME" || UpperCase(name) == u"CLSID"; }

}  // namespace

HRESULT ImportManager2::SetImporterProperty(BSTR ImporterName, BSTR property, BSTR value, VARIANT_BOOL* error) {
  if (!error) return E_POINTER;
  *error = VARIANT_FALSE;
  Catalogue catalogue;
  ComPtr<IKsXmlNode> importer;
  HRESULT hr = FindInCatalogue(files_, true, ImporterByName(ks::BstrView(ImporterName)), catalogue, importer);
  if (FAILED(hr) || !importer) return hr;
  if (FAILED(hr = SetOption(importer.Get(), ks::BstrView(property), ks::BstrView(value)))) return hr;
  *error = VARIANT_TRUE;
  return files_.SaveCatalog(catalogue);
}

HRESULT ImportManager2::SetImporterOptions(BSTR impCLSID, BSTR optionStr) {
  Catalogue catalogue;
  ComPtr<IKsXmlNode> importer;
  HRESULT hr = FindInCatalogue(files_, true, ImporterByClsid(ks::BstrView(impCLSID)), catalogue, importer);
  if (FAILED(hr) || !importer) return hr;
  // All or nothing: a malformed string stores none of its pairs.
  std::vector<std::pair<wstring, wstring>> pairs;
  if (!ParseOptions(ks::BstrView(optionStr), pairs)) {
    SetLastResult(1, 2, u"Unable to Set importer parameters", u"The parameter string is not properly formatted");
    return S_OK;
  }
  for (const auto& [name, value] : pairs)
    if (FAILED(hr = SetOption(importer.Get(), name, value))) return hr;
  return files_.SaveCatalog(catalogue);
}

HRESULT ImportManager2::GetImportOption(BSTR ImporterName, BSTR option, BSTR* value) {
  if (!value) return E_POINTER;
  *value = nullptr;
  Catalogue catalogue;
  ComPtr<IKsXmlNode> importer;
  HRESULT hr = FindInCatalogue(files_, false, ImporterByName(ks::BstrView(ImporterName)), catalogue, importer);
  if (FAILED(hr)) return hr;
  return ReturnBstr(importer ? GetNodeAttributeText(importer.Get(), AttributeName(ks::BstrView(option))) : wstring(),
                    value);
}

HRESULT ImportManager2::GetImporterOptions(BSTR impCLSID, BSTR* optionStr) {
  if (!optionStr) return E_POINTER;
  *optionStr = nullptr;
  Catalogue catalogue;
  ComPtr<IKsXmlNode> importer;
  HRESULT hr = FindInCatalogue(files_, false, ImporterByClsid(ks::BstrView(impCLSID)), catalogue, importer);
  if (FAILED(hr) || !importer) return hr;
  ComPtr<IKsXmlElement> element = importer.As<IKsXmlElement>();
  LONG count = 0;
  if (!element || FAILED(hr = element->get_attributeCount(&count))) return hr;
  wstring options;
  for (LONG i = 0; i < count; ++i) {
    ks::Bstr name, text;
    if (FAILED(hr = element->getAttributeAt(i, name.Out(), text.Out()))) return hr;
    if (!IsKeyAttribute(name.View())) options += name.Str() + u":" + text.Str() + u";";
  }
  return options.empty() ? S_OK : ReturnBstr(options, optionStr);
}

}  // namespace tarnel
