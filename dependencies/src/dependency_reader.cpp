/*
 * Finds the importer for a file, has it list the file's dependencies as XML, and keeps both that
 * XML and the child names read from it. ExploreFile fills this state, and the enumeration methods
 * then walk the kept list by a position without asking the importer again. Most obstacles on the
 * way to the importer count as "no dependencies", not as errors.
 */
#include "dependencies/src/dependency_reader.h"

#include "dependencies/palisade_ids.h"
#include "dependencies/src/dxml_reader.h"
#include "import/tarnel/itarnel.h"
#include "import/tarnel/tarnel_ids.h"
#include "platform/com/activation.h"
#include "platform/com/com_guard.h"

namespace palisade {
namespace {

// Looks at the last three characters only and takes the D in either case, so "box.3d" matches and
// "box.3dm" does not.
bool IsPackageName(ks::wstring_view name) {
  if (name.size() < 3) return false;
  const ks::wstring_view end = name.substr(name.size() - 3);
  return end[0] == u'.' && end[1] == u'3' && (end[2] == u'D' || end[2] == u'd');
}

}  // namespace

HRESULT DependencyReader::ExploreWithImporter(BSTR fileName) {
  ks::ComPtr<ITarnel> manager;
  // From here on S_OK with an empty xml_ means nothing was found. Only the failure of the
  // manager's lookup below is passed on.
  if (FAILED(CoCreateInstance(CLSID_ImportManager2, nullptr, CLSCTX_ALL, IID_ITarnel, manager.PutVoid()))) return S_OK;
  ks::Bstr clsidText;
  const HRESULT hr = manager->GetImporterCLSIDFromFileName(fileName, clsidText.Out());
  if (FAILED(hr)) return hr;
  CLSID clsid{};
  if (clsidText.Length() == 0 || FAILED(CLSIDFromString(clsidText.Get(), &clsid))) return S_OK;
  ks::ComPtr<IUnknown> importer;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IUnknown, importer.PutVoid()))) return S_OK;
  ks::ComPtr<IDependencyImporter> dependencies = importer.As<IDependencyImporter>();
  if (!dependencies) return S_OK;
  VARIANT_BOOL explored = VARIANT_FALSE;
  // The answer must be exactly VARIANT_TRUE (-1); an importer that answers 1 counts as not having
  // explored the file.
  if (FAILED(dependencies->ExploreFile(fileName, &explored)) || explored != VARIANT_TRUE) return S_OK;
  ks::Bstr xml;
  if (SUCCEEDED(dependencies->GetDependencyXML(xml.Out()))) xml_ = xml.Str();
  return S_OK;
}

HRESULT DependencyReader::ExploreFile(BSTR fileName, VARIANT_BOOL* result) {
  if (!result) return E_POINTER;
  *result = VARIANT_FALSE;
  return ks::Guarded([&] {
    dependents_.clear();
    xml_.clear();
    position_ = 0;
    if (!IsPackageName(ks::BstrView(fileName))) {
      const HRESULT hr = ExploreWithImporter(fileName);
      if (FAILED(hr)) return hr;
    }
    // Also reached with an empty xml_, for a package or a file without a usable importer: the list
    // then stays empty.
    ks::ComPtr<IDXMLReader> reader;
    if (FAILED(CoCreateInstance(CLSID_DXMLReader, nullptr, CLSCTX_ALL, IID_IDXMLReader, reader.PutVoid()))) return S_OK;
    HRESULT hr = reader->SetDependencyXML(ks::Bstr(xml_));
    if (FAILED(hr)) return hr;
    // GetNextFile alone walks the whole list, because setting the XML puts the reader before its
    // first Child.
    for (;;) {
      ks::Bstr next;
      if (FAILED(hr = reader->GetNextFile(next.Out()))) return hr;
      if (next.Length() == 0) break;  // an empty Child ends the list
      dependents_.push_back(next.Str());
    }
    *result = VARIANT_TRUE;
    return S_OK;
  });
}

HRESULT DependencyReader::GetFirstFile(BSTR* fileName) {
  position_ = 0;
  return GetNextFile(fileName);
}

HRESULT DependencyReader::GetNextFile(BSTR* fileName) {
  if (!fileName) return E_POINTER;
  // The position stays at the end, so further calls go on answering an empty text.
  if (position_ >= dependents_.size()) return AnswerText(u"", fileName);
  return AnswerText(dependents_[position_++], fileName);
}

HRESULT DependencyReader::GetDependencyXML(BSTR* xml) { return AnswerText(xml_, xml); }

HRESULT DependencyReader::GetNumberOfDependents(LONG* count) {
  if (!count) return E_POINTER;
  *count = static_cast<LONG>(dependents_.size());
  return S_OK;
}

}  // namespace palisade
