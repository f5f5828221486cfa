#include "import/tarnel/src/importer_probe.h"

#include "import/ipanoptic_import.h"
#include "import/iks_importer.h"
#include "platform/base/file.h"
#include "platform/com/apartment.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/com/guid.h"

namespace tarnel {
namespace {

ks::ComPtr<IUnknown> Create(ks::wstring_view text) {
  ks::ComPtr<IUnknown> object;
  CLSID clsid{};
  const ks::wstring copy(text);
  if (SUCCEEDED(CLSIDFromString(copy.c_str(), &clsid)))
    CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.PutVoid());
  return object;
}

bool Exists(ks::wstring_view path) {
  const ks::wstring copy(path);
  return GetFileAttributesW(copy.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool SdkImporterAccepts(IKS_Importer* importer, const ks::Bstr& file) {
  ks::ComPtr<IUnknown> result;
  if (FAILED(CoCreateInstance(CLSID_KS_ImporterResult, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, result.PutVoid())))
    return false;
  ks::ComPtr<IKS_ImporterResult> fields = result.As<IKS_ImporterResult>();
  if (!fields) return false;
  importer->CheckFile(file, result.Get());
  VARIANT_BOOL succeeded = VARIANT_FALSE;
  fields->get_Succeeded(&succeeded);
  return succeeded == VARIANT_TRUE;
}

}  // namespace

bool CanCreateImporter(ks::wstring_view clsid) { return Create(clsid) != nullptr; }

bool ProbeImporterCheckFile(ks::wstring_view clsid, ks::wstring_view fileName) {
  if (!Exists(fileName)) return true;
  if (!ks::IsComInitialized()) CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  ks::ComPtr<IUnknown> importer = Create(clsid);
  if (!importer) return false;
  const ks::Bstr file(fileName);
  if (auto legacy = importer.As<IPanopticImport>()) {
    int errCode = 1;
    legacy->CheckFile(file, &errCode);
    return errCode == 1;
  }
  if (auto sdk = importer.As<IKS_Importer>()) return SdkImporterAccepts(sdk.Get(), file);
  return false;
}

}  // namespace tarnel
