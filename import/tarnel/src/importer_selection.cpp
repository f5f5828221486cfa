// Importer selection by file: the extension, the user's associations, the
// two catalogues and, among several candidates, the content signatures
// choose the importer; it must be installed, creatable and accept the file.
#include <fstream>

#include "import/tarnel/src/file_extension.h"
#include "import/tarnel/src/import_manager.h"
#include "import/tarnel/src/importer_probe.h"
#include "import/tarnel/src/signatures.h"
#include "platform/base/path.h"
#include "platform/com/activation.h"

namespace tarnel {
namespace {

enum Outcome : int {
  kChosen = 0,
  kCannotCreate = 2,
  kRefused = 8,
  kUnknownFormat = 16,
  kNotInstalled = 32,
  kCannotOpen = 64,
  kNoSignature = -2,
};

struct OutcomeError {
  int outcome;
  uint32_t code;
  const OLECHAR* title;
  const OLECHAR* description;
};

constexpr OutcomeError kErrors[] = {
    {kCannotCreate, 0xC0050004, u"Importer Creation Failure",
     u"Unable to create the importer. You may need to re-install the software."},
    {kRefused, 0xC0050006, u"Importer Version Incorrect",
     u"The importer found is not able to process the file. Check the version of the importer."},
    {kUnknownFormat, 0xC0050008, u"Unknown File Format", u"Unable to determine the format of the file."},
    {kNotInstalled, 0xC0050007, u"Required Importer Unavailable",
     u"The required importer is not installed. Please download the required importer."},
    {kCannotOpen, 0xC0050009, u"Unable To Open File", u"Unable to open the Object Definition file."},
};
constexpr OutcomeError kUnknownError{0, 0xC0050001, u"Unknown Error While Selecting Importer",
                                     u"An unknown error occurred while performing an importer related task."};

wstring Candidates(const wstring& extension) {
  return u"/KSIMPORTERS/IMPORTER[EXT[(.=" + XPathLiteral(extension) + u") or (.=\".*\")]]";
}

// One pair of enclosing double quotes removed.
wstring Unquoted(wstring_view path) {
  if (path.size() >= 2 && path.front() == u'"' && path.back() == u'"') return wstring(path.substr(1, path.size() - 2));
  return wstring(path);
}

}  // namespace

void ImportManager2::RecordOutcome(int outcome) {
  const OutcomeError* error = &kUnknownError;
  for (const OutcomeError& e : kErrors)
    if (e.outcome == outcome) error = &e;
  SetLastResult(static_cast<INT>(error->code), 1, error->title, error->description);
}

HRESULT ImportManager2::Validate(const wstring& clsid, const wstring& fileName, int& outcome) {
  Catalogue catalogue;
  ComPtr<IKsXmlNode> installed;
  const HRESULT hr = FindInCatalogue(files_, false, ImporterByClsid(clsid), catalogue, installed);
  if (FAILED(hr)) return hr;
  if (!installed)
    outcome = kNotInstalled;
  else if (!CanCreateImporter(clsid))
    outcome = kCannotCreate;
  else
    outcome = ProbeImporterCheckFile(clsid, fileName) ? kChosen : kRefused;
  return S_OK;
}

HRESULT ImportManager2::SelectImporter(IKsXmlNodeList* candidates, const wstring& fileName, wstring& clsid,
                                       int& outcome) {
  if (fileName.empty()) {
    outcome = kCannotOpen;
    return S_OK;
  }
  const wstring extension = UpperCase(GetFileExtension(fileName));
  if (IsImageExtension(extension)) {
    outcome = kChosen;
    return S_OK;
  }
  wstring chosen;
  HRESULT hr = S_OK;
  const LONG count = Length(candidates);
  bool decided = false;
  if (!extension.empty()) {
    BSTR asked = SysAllocStringLen(extension.data(), static_cast<UINT>(extension.size()));
    BSTR associated = nullptr;
    hr = asked ? CLSIDUserGetByExt(&asked, &associated, VARIANT_FALSE) : E_OUTOFMEMORY;
    if (hr == S_FALSE) {
      chosen = ks::BstrView(associated);
      decided = true;
    }
    SysFreeString(asked);
    SysFreeString(associated);
    if (FAILED(hr)) return hr;
  }
  if (!decided && !extension.empty() && count == 0) {
    Catalogue catalogue;
    ComPtr<IKsXmlNode> ext;
    hr = FindInCatalogue(files_, false, u"/KSIMPORTERS/IMPORTER/EXT[.=" + XPathLiteral(extension) + u"]", catalogue,
                         ext);
    if (FAILED(hr)) return hr;
    if (ext) {
      ComPtr<IKsXmlNode> importer;
      ext->get_parentNode(importer.Put());
      const wstring found = GetNodeAttributeText(importer.Get(), u"CLSID");
      if (found.size() >= 32 && found.size() <= 38) {
        chosen = found;
        decided = true;
      }
    }
  }
  if (!decided) {
    if (count == 0) {
      outcome = kUnknownFormat;
      return S_OK;
    }
    if (count == 1) {
      chosen = GetNodeAttributeText(Item(candidates, 0).Get(), u"CLSID");
    } else {
      std::vector<SignatureRecord> records;
      bool any = false;
      if (FAILED(hr = ReadSignatures(candidates, records, any))) return hr;
      if (!any) {
        outcome = kNoSignature;
        return S_OK;
      }
      std::string local;
      std::ifstream file;
      if (ks::ToLocalPath(fileName, local) == ERROR_SUCCESS) file.open(local, std::ios::binary);
      if (!file.is_open() || !file.seekg(0)) {
        outcome = kCannotOpen;
        return S_OK;
      }
      chosen = ChooseBySignatures(file, records);
    }
  }
  if (chosen.size() < 2) {
    outcome = kUnknownFormat;
    return S_OK;
  }
  clsid = chosen;
  return Validate(chosen, fileName, outcome);
}

HRESULT ImportManager2::SelectionPass(IKsXmlDocument* source, const wstring& extension, const wstring& fileName,
                                      wstring& clsid, int& outcome) {
  ComPtr<IKsXmlNodeList> candidates;
  HRESULT hr = SelectNodes(source, Candidates(extension), candidates);
  if (FAILED(hr)) return hr;
  return SelectImporter(candidates.Get(), fileName, clsid, outcome);
}

HRESULT ImportManager2::GetImporterCLSIDFromFileName(BSTR FileName, BSTR* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = nullptr;
  const wstring fileName(ks::BstrView(FileName));
  const wstring extension = UpperCase(GetFileExtension(fileName));
  if (extension == u".XML") return S_OK;
  HRESULT hr = S_OK;
  ComPtr<IKsXmlDocument> source;
  Catalogue catalogue;
  if (extension == u".3D" || extension == u".QVM") {
    hr = files_.LoadCatalog(catalogue, false);
    source = catalogue.doc;
  } else {
    hr = files_.LoadImporterList(source);
  }
  if (FAILED(hr)) return hr;
  wstring chosen;
  int outcome = kChosen;
  hr = SelectionPass(source.Get(), extension, fileName, chosen, outcome);
  if (SUCCEEDED(hr) && !chosen.empty()) hr = ReturnBstr(chosen, clsid);
  if (SUCCEEDED(hr) && outcome != kChosen) RecordOutcome(outcome);
  CoFreeUnusedLibraries();
  return FAILED(hr) ? hr : S_OK;
}

HRESULT ImportManager2::GetImporterCLSIDFromFilePath(BSTR FileName, BSTR* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = nullptr;
  // The whole name: a cut path could name another file.
  const wstring fileName = Unquoted(ks::BstrView(FileName));
  const wstring extension = UpperCase(GetFileExtension(fileName));
  if (IsImageExtension(extension) || extension == u".XML") return S_OK;
  wstring chosen;
  int outcome = kChosen;
  Catalogue catalogue;
  HRESULT hr = files_.LoadCatalog(catalogue, false);
  if (SUCCEEDED(hr)) hr = SelectionPass(catalogue.doc.Get(), extension, fileName, chosen, outcome);
  if (SUCCEEDED(hr) && outcome != kChosen) {
    ComPtr<IKsXmlDocument> known;
    hr = files_.LoadImporterList(known);
    if (SUCCEEDED(hr)) hr = SelectionPass(known.Get(), extension, fileName, chosen, outcome);
  }
  if (SUCCEEDED(hr) && !chosen.empty()) hr = ReturnBstr(chosen, clsid);
  if (SUCCEEDED(hr) && outcome != kChosen) RecordOutcome(outcome);
  CoFreeUnusedLibraries();
  return FAILED(hr) ? hr : static_cast<HRESULT>(outcome);
}

}  // namespace tarnel
