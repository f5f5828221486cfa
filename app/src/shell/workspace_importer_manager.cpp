/*
 * Finds the importer for a file by asking a newly created import manager for a class id in text
 * form, then creates that class in-process and hands it to the caller. Whether the manager
 * succeeded is judged by the errors in its last result, so an error found there ends the call
 * before the class id is looked at. Those failures also leave a description in the thread's error
 * information, while failed class lookups and creations go back as plain HRESULTs.
 */
#include "app/src/shell/workspace_importer_manager.h"

#include "import/tarnel/itarnel.h"
#include "import/tarnel/tarnel_ids.h"
#include "platform/com/activation.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/com/errorinfo.h"
#include "platform/com/guid.h"
#include "results/iks_error.h"
#include "results/iks_errors.h"
#include "results/iks_result.h"
#include "utility/vel_error.h"
#include "workspace/iworkspace_host.h"

namespace kestrane {
namespace {

constexpr const WCHAR* kImporterDownloadDetails =
    u"Kestrane requires importers for each of the file types in order to convert and display files.\n"
    u"Please download the appropriate importer for the file type specified.";
constexpr const WCHAR* kImportProcessingError =
    u"Import Processing Error - An unknown error was encountered while selecting the importer required for the "
    u"selected Object Definition File.";

// The first error of the manager's last result; null when it has none.
ks::ComPtr<IKSError> FirstError(ITarnel& manager) {
  ks::ComPtr<IUnknown> last;
  ks::ComPtr<IKSResult> result;
  ks::ComPtr<IKSErrors> errors;
  ks::ComPtr<IUnknown> first;
  ks::ComPtr<IKSError> error;
  // Each step uses the pointer the one before it filled, so the order and the short-circuit
  // matter. The null tests cover calls that succeed but hand back nothing.
  if (FAILED(manager.GetLastResult(last.Put())) || !last ||
      FAILED(last->QueryInterface(ks::IidOf<IKSResult>(), result.PutVoid())) ||
      FAILED(result->get_Errors(errors.Put())) || !errors)
    return nullptr;
  LONG count = 0;
  // An empty list ends here, before item 0 is asked for.
  if (FAILED(errors->get_Count(&count)) || count <= 0 || FAILED(errors->Item(0, first.Put())) || !first) return nullptr;
  first->QueryInterface(ks::IidOf<IKSError>(), error.PutVoid());
  return error;
}

// Leaves the error for the workspace as its import reads it, and answers hr.
HRESULT Report(HRESULT hr, const VelError& error) {
  ks::ComPtr<ICreateErrorInfo> made;
  if (SUCCEEDED(CreateErrorInfo(made.Put())) && made) {
    // The setters take non-const strings, hence the casts.
    made->SetGUID(IID_IWorkspaceImporterMgr);
    made->SetSource(const_cast<LPOLESTR>(error.GetTitle()));
    made->SetDescription(const_cast<LPOLESTR>(error.GetMessage()));
    made->SetHelpFile(const_cast<LPOLESTR>(error.GetDetails()));
    ks::ComPtr<IErrorInfo> info;
    // SetErrorInfo holds its own reference, so both local pointers may be released at the end of
    // the scope.
    if (SUCCEEDED(made->QueryInterface(ks::IidOf<IErrorInfo>(), info.PutVoid()))) SetErrorInfo(0, info.Get());
  }
  return hr;
}

}  // namespace

HRESULT GetImporterForFile(BSTR fileName, IUnknown** importer) {
  // The caller's pointer is cleared before any step that can fail, so an early return leaves it
  // null.
  if (!importer) return E_POINTER;
  *importer = nullptr;
  CLSID managerClass{};
  HRESULT hr = CLSIDFromProgID(kImportManager2ProgId, &managerClass);
  if (FAILED(hr)) return hr;
  ks::ComPtr<ITarnel> manager;
  hr = CoCreateInstance(managerClass, nullptr, CLSCTX_INPROC_SERVER, IID_ITarnel, manager.PutVoid());
  if (FAILED(hr)) return hr;
  ks::Bstr clsid;
  manager->GetImporterCLSIDFromFileName(fileName, clsid.Out());
  if (ks::ComPtr<IKSError> error = FirstError(*manager)) {
    INT code = 0;
    error->get_Code(&code);
    // The code arrives as a signed INT and is compared as an HRESULT. If it cannot be read it
    // stays 0, which leads to the generic error below.
    if (static_cast<HRESULT>(code) == kImporterUnavailable) {
      ks::Bstr title, description;
      error->get_Title(title.Out());
      error->get_Description(description.Out());
      return Report(kImporterUnavailable, VelError(0, title.IsNull() ? u"" : title.Get(),
                                                   description.IsNull() ? u"" : description.Get(),
                                                   kImporterDownloadDetails));
    }
    return Report(E_FAIL, VelError(kImportProcessingError));
  }
  CLSID importerClass{};
  hr = CLSIDFromString(clsid.IsNull() ? u"" : clsid.Get(), &importerClass);
  if (FAILED(hr)) return hr;
  return CoCreateInstance(importerClass, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IUnknown>(),
                          reinterpret_cast<void**>(importer));
}

}  // namespace kestrane
