#include "import/tarnel/src/import_manager.h"

#include <string>

#include "import/ipanoptic_import.h"
#include "import/iks_importer.h"
#include "import/tarnel/src/search_path.h"
#include "platform/com/activation.h"
#include "platform/com/com_guard.h"
#include "platform/com/guid.h"
#include "results/kserr_ids.h"
#include "utility/vel_file_version.h"
#include "utility/vel_reg_key.h"
#include "utility/vel_special_folders.h"

namespace tarnel {
namespace {

constexpr OLECHAR kModuleName[] = u"Importer Manager";

ComPtr<IKSResult> NewResult() {
  ComPtr<IKSResult> result;
  CoCreateInstance(CLSID_KSResult, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKSResult>(), result.PutVoid());
  return result;
}

// The fourth part of the version of the importer's registered module; 1
// when the registration cannot be read.
int BuildNumber(const wstring& clsid) {
  VelRegKey key(HKEY_CLASSES_ROOT, (u"CLSID\\" + clsid + u"\\InprocServer32").c_str(), KEY_READ);
  WCHAR module[1024] = {};
  if (!key.QueryString(nullptr, module, 1024, u"")) return 1;
  WORD major = 0, minor = 0, build = 0, revision = 0;
  VelGetFileVersion(module, major, minor, build, revision);
  return revision;
}

wstring Decimal(long value) { return ks::ToUtf16(std::to_string(value)); }

}  // namespace

HRESULT ReturnBstr(const wstring& text, BSTR* out) {
  if (!out) return E_POINTER;
  return ks::Guarded([&] {
    *out = ks::NewBstr(text);
    return S_OK;
  });
}

ImportManager2::ImportManager2() {
  PutImporterFolderOnPath();
  lastResult_ = NewResult();
  if (!VelSpecialFoldersReady()) VelInitSpecialFolders(u"Kestrane Professional", true);
  files_.LocateAll();
}

void ImportManager2::SetLastResult(INT code, INT type, const OLECHAR* title, const OLECHAR* message) {
  if (!lastResult_) return;
  ComPtr<IKSError> error;
  if (FAILED(CoCreateInstance(CLSID_KSError, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKSError>(), error.PutVoid())))
    return;
  error->put_Code(code);
  error->put_Description(ks::Bstr(message));
  error->put_ModuleName(ks::Bstr(kModuleName));
  error->put_Title(ks::Bstr(title));
  error->put_Type(type);
  lastResult_->AddError(error.Get());
}

HRESULT ImportManager2::GetLastResult(IUnknown** lastResult) {
  if (!lastResult) return E_POINTER;
  *lastResult = nullptr;
  if (!lastResult_) return S_OK;
  *lastResult = static_cast<IUnknown*>(lastResult_.Detach());
  lastResult_ = NewResult();
  return S_OK;
}

HRESULT ImportManager2::GetImporterProperty(BSTR impCLSID, BSTR* propertyString) {
  HRESULT hr = ReturnBstr(u"", propertyString);
  if (FAILED(hr)) return hr;
  const wstring clsidText(ks::BstrView(impCLSID));
  const int build = BuildNumber(clsidText);
  CLSID clsid{};
  ComPtr<IUnknown> importer;
  if (FAILED(CLSIDFromString(clsidText.c_str(), &clsid)) ||
      FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IUnknown, importer.PutVoid())))
    return S_OK;
  int version = 1, id = 0;
  ks::Bstr description, extended;
  if (auto ext = importer.As<IPanopticExtImport>()) ext->GetID(&id);
  if (auto legacy = importer.As<IPanopticImport>()) {
    int err = 0;
    legacy->GetVersion(&version, &err);
    ks::Bstr text;
    if (SUCCEEDED(legacy->GetDescription(text.Out(), &err)) && !text.IsNull()) description = text;
  }
  if (auto sdk2 = importer.As<IKS_Importer2>()) {
    ks::Bstr text;
    if (SUCCEEDED(sdk2->GetExtendedDescription(text.Out())) && !text.IsNull()) extended = text;
  }
  if (auto info = importer.As<IKS_ImporterInfo>()) {
    info->GetID(&id);
    ks::Bstr first, text, ext;
    if (SUCCEEDED(info->GetDescriptions(first.Out(), text.Out(), ext.Out()))) {
      description = text;
      extended = ext;
    }
  }
  importer.Reset();
  const wstring formatted = u"build:" + Decimal(build) + u";version:" + Decimal(version) + u";id:" + Decimal(id) +
                            u";description:" + description.Str() + u";descriptionext:" + extended.Str() + u";";
  SysFreeString(*propertyString);
  return ReturnBstr(formatted, propertyString);
}

// The known-importer list whatever the number asks for: there is one XML
// document to hand out.
HRESULT ImportManager2::ImpXMLGet(ULONG /*uiXMLID*/, IUnknown** XMLDoc) {
  if (!XMLDoc) return E_POINTER;
  *XMLDoc = nullptr;
  ComPtr<IKsXmlDocument> doc;
  HRESULT hr = files_.LoadImporterList(doc);
  if (FAILED(hr)) return hr;
  *XMLDoc = static_cast<IUnknown*>(static_cast<IKsXmlNode*>(doc.Detach()));
  return S_OK;
}

}  // namespace tarnel
