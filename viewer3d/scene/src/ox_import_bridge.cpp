// The import bridge: the scene link's import entry points and the dispatch
// over the four importer contracts (SDK importer, result importer,
// parented legacy importer, legacy importer).
#include <exception>
#include <new>
#include <string>

#include "import/iks_importer.h"
#include "import/ipanoptic_import.h"
#include "import/sdkapp/iks_app.h"
#include "import/sdkapp/ksimporterapp_ids.h"
#include "platform/base/find.h"
#include "platform/com/activation.h"
#include "platform/com/errorinfo.h"
#include "results/iks_result.h"
#include "utility/file_or_folder_exists.h"
#include "utility/vel_error.h"
#include "viewer3d/scene/ox_importer_manager.h"
#include "viewer3d/scene/ox_scene_graph3.h"

namespace {

constexpr size_t kLongestImportPath = 260;

// Widening char by char is enough here, since std::to_string gives only ASCII digits and a minus
// sign: -1 becomes u"-1".
ks::wstring BridgeNumber(long value) {
  const std::string digits = std::to_string(value);
  return ks::wstring(digits.begin(), digits.end());
}

ks::wstring BridgeText(const WCHAR* text) { return text ? ks::wstring(text) : ks::wstring(); }

ks::wstring CannotImport(const WCHAR* path) { return u"Cannot import \"" + BridgeText(path) + u"\"\n"; }

// The text callers know, then the reason the importer gave (its error
// information on this thread), when it gave one.
ks::wstring GeometricDataError(const WCHAR* path, long code) {
  ks::wstring text = CannotImport(path) + u"An error occured while importing geometric data\nScene Graph error #" +
                     BridgeNumber(code);
  // GetErrorInfo hands over the thread's error object and clears it, so the reason can be read
  // only once. Without an object or with an empty description the text ends after the number, as
  // in "Scene Graph error #3".
  ks::ComPtr<IErrorInfo> info;
  ks::Bstr reason;
  if (GetErrorInfo(0, info.Put()) == S_OK && info && SUCCEEDED(info->GetDescription(reason.Out())) &&
      !reason.View().empty())
    text += u"\n" + reason.Str();
  return text;
}

bool BridgeFileExists(const WCHAR* path) {
  if (!path || !path[0]) return false;
  // A name the first test rejects gets a second chance through a directory search; only when both
  // fail is the file taken as absent. A null or empty path never reaches either test.
  if (FileOrFolderExists(path)) return true;
  WIN32_FIND_DATAW data{};
  const HANDLE search = FindFirstFileW(path, &data);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return true;
}

size_t BridgeLength(const WCHAR* path) {
  size_t length = 0;
  while (path && path[length]) ++length;
  return length;
}

// Asks the object for interface I. The result holds its own reference and is empty when the object
// is null or does not support I, so callers use it directly as the test for a contract.
template <class I>
ks::ComPtr<I> BridgeAs(IUnknown* object) {
  ks::ComPtr<I> out;
  if (object) object->QueryInterface(ks::IidOf<I>(), out.PutVoid());
  return out;
}

}  // namespace

// --- the contract dispatch ---------------------------------------------------------

void OX_SceneGraph2::PrepareLegacyImporter(IUnknown* importer) {
  const ks::ComPtr<IPanopticImport> legacy = BridgeAs<IPanopticImport>(importer);
  if (!legacy) return;
  // The version starts at 0, so an importer whose GetVersion writes nothing counts as an old one
  // and is not given the scene graph.
  int err = 0, version = 0;
  legacy->SetPointTolerance(0.00001f, &err);
  legacy->GetVersion(&version, &err);
  // Importers of version 5 and lower never receive the scene graph this way.
  if (version > 5) legacy->SetPtr2SG(m_sg2.Get(), &err);
  legacy->SetQuietMode(0, &err);
}

namespace {

// The level-of-detail mode after a successful import.
bool BridgeLodsAvailable(ISceneGraph2* kernel) {
  // A missing kernel or a call that writes nothing leaves 0, which reads as no levels of detail;
  // only the value 1 turns the mode on.
  LONG value = 0;
  if (kernel) kernel->LODsAvailable(&value);
  return value == 1;
}

}  // namespace

// Tries the contracts in a fixed order: SDK importer, result importer, parented legacy, plain
// legacy. An object that supports several is served by the first match. Answers 0 on success and
// -1 otherwise; the root is meaningful only with 0. An importer with none of the contracts, a null
// one included, gives -1 without an error text.
int OX_SceneGraph2::ImportWithImporter(IUnknown* importer, IStorage* storage, const WCHAR* path, int parent,
                                       int& root) {
  // Preset, so an importer that writes no root leaves the parent as the answer.
  root = parent;
  lodMode = true;
  auto fail = [&](const ks::wstring& message) {
    SetErrorText(message.c_str());
    drawingEnabled = false;
    return -1;
  };
  // A path of exactly 260 characters passes and one of 261 is refused before the importer is
  // touched.
  if (BridgeLength(path) > kLongestImportPath)
    return fail(CannotImport(path) + u"The name cannot ecseed " + BridgeNumber(kLongestImportPath) + u" characters\n");
  try {
    PrepareLegacyImporter(importer);
    // Drops error information left on the thread by earlier calls; otherwise GeometricDataError
    // could append a reason that belongs to another failure.
    SetErrorInfo(0, nullptr);  // what an importer says of this import only
    const ks::Bstr file(path);

    if (const auto sdk = BridgeAs<IKS_Importer>(importer)) {
      ks::ComPtr<IKS_ImporterResult> result;
      ks::ComPtr<IKS_App> app;
      CoCreateInstance(CLSID_KS_ImporterResult, nullptr, CLSCTX_ALL, ks::IidOf<IKS_ImporterResult>(),
                       result.PutVoid());
      CoCreateInstance(CLSID_KS_App, nullptr, CLSCTX_ALL, ks::IidOf<IKS_App>(), app.PutVoid());
      const ks::ComPtr<IKS_AppInternal> host = BridgeAs<IKS_AppInternal>(app.Get());
      // The results of both CoCreateInstance calls are not looked at; a failed creation shows here
      // as an empty pointer.
      if (!result || !host) return fail(CannotImport(path) + u"The importer application is not available");
      host->setSceneGraph(m_sg2.Get());
      // The host receives the address of the caller's root, the only way this branch can report
      // the new node, since Import itself has no root argument.
      host->setRootNode(parent, &root);
      host->SetOrbis(m_control);
      sdk->Import(file, app.Get(), result.Get());   // its HRESULT tells nothing: the result does
      VARIANT_BOOL succeeded = VARIANT_FALSE;
      result->get_Succeeded(&succeeded);
      if (succeeded == VARIANT_TRUE) {
        lodMode = BridgeLodsAvailable(m_sg2.Get());
        return 0;
      }
      ks::Bstr description;
      result->get_Description(description.Out());
      return fail(CannotImport(path) + description.Str());
    }

    if (const auto withResult = BridgeAs<IKS_Importer2>(importer)) {
      ks::ComPtr<IUnknown> outcome;
      if (storage) {
        const auto fromStorage = BridgeAs<IPanopticStorageImport>(importer);
        if (!fromStorage) return -1;
        int code = 0;
        fromStorage->ImportFromStorage(storage, file, parent, &root, &code);
      } else {
        withResult->Import(file, parent, &root, outcome.Put());
      }
      drawingEnabled = true;
      if (!outcome) return 0;
      INT success = 0;
      // Only the value 3 means failure. Any other value, or an outcome object without IKSResult,
      // leaves the import accepted.
      if (const auto report = outcome.As<IKSResult>()) report->get_Success(&success);
      if (success == 3) return fail(GeometricDataError(path, 3));
      lodMode = BridgeLodsAvailable(m_sg2.Get());
      return 0;
    }

    int code = 0;
    HRESULT hr = S_OK;
    const auto parented = BridgeAs<IPanopticImport2>(importer);
    // Both interfaces are queried up front, but the plain one is called only when the parented one
    // is absent. Its Import takes no parent, so the parent then serves only as the preset root.
    const auto legacy = BridgeAs<IPanopticImport>(importer);
    if (!parented && !legacy) return -1;
    if (storage) {
      const auto fromStorage = BridgeAs<IPanopticStorageImport>(importer);
      if (!fromStorage) return -1;
      hr = fromStorage->ImportFromStorage(storage, file, parent, &root, &code);
    } else if (parented) {
      hr = parented->Import(file, parent, &root, &code);
    } else {
      hr = legacy->Import(file, &root, &code);
    }
    // A call that failed without an error number is no import.
    if (FAILED(hr) && code == 0) code = -1;
    // A nonzero code is a failure even when the HRESULT reports success. For example, S_OK with
    // code 7 ends in "Scene Graph error #7".
    if (code != 0) return fail(GeometricDataError(path, code));
    lodMode = BridgeLodsAvailable(m_sg2.Get());
    drawingEnabled = true;
    return 0;
  } catch (const VelError& error) {
    return fail(CannotImport(path) + u"An error occured while importing geometric data\n" + BridgeText(error.GetMessage()));
  } catch (const std::bad_alloc&) {
    return fail(CannotImport(path) + u"An error occured while importing geometric data\nOut of memory");
  }
}

// --- entry points ---------------------------------------------------------------------

int OX_SceneGraph3::FinishImport(int outcome, int root) {
  // Reset before the outcome is tested, because a failed import may already have added parts. A
  // stale true would let ClearRootHighlight skip its walk.
  m_selectionCleared = false;  // the new parts bring their own looks
  if (outcome != 0) {
    drawingEnabled = false;
    return -1;
  }
  EnableNodeCrossSection(root, true);
  // Sends the current section setting to the kernel again after the new root has been enabled for
  // sectioning, so the imported parts follow the state of the scene.
  SetCrossSectionEnabled(crossSectionEnabled);
  drawingEnabled = true;
  return root;
}

int OX_SceneGraph3::ImportFile(const WCHAR* path, IStorage* storage, int parent) {
  // The file must exist only when no storage is given; with a storage the content comes from
  // there.
  if (!storage && !BridgeFileExists(path)) {
    drawingEnabled = false;
    return -1;
  }
  if (!importerManager) throw VelError(u"Connection with the Importer is not available");
  ks::ComPtr<IUnknown> importer;
  // The path selects the importer even when a storage supplies the content. Attach takes over the
  // reference that FindImporterForFile returns. A null importer is passed on and ends as -1.
  importer.Attach(importerManager->FindImporterForFile(path));
  int root = parent;
  const int outcome = ImportWithImporter(importer.Get(), storage, path, parent, root);
  return FinishImport(outcome, root);
}

int OX_SceneGraph3::ImportFileWithImporter(const WCHAR* path, IStorage* storage, int parent, IUnknown* importer) {
  if (!storage && !BridgeFileExists(path)) {
    drawingEnabled = false;
    return -1;
  }
  try {
    int root = parent;
    const int outcome = ImportWithImporter(importer, storage, path, parent, root);
    return FinishImport(outcome, root);
  } catch (const VelError& error) {
    // Covers a VelError raised outside the dispatch, for instance in FinishImport; those thrown
    // while importing are already turned into text by ImportWithImporter.
    SetErrorText((CannotImport(path) + u"An error occured while importing the file\n" + BridgeText(error.GetMessage()))
                     .c_str());
    drawingEnabled = false;
    return -1;
  }
}

int OX_SceneGraph3::ImportFileById(const WCHAR* path, IStorage* storage, int parent, int importerId) {
  if (!storage && !BridgeFileExists(path)) {
    drawingEnabled = false;
    return -1;
  }
  try {
    ks::Bstr name;
    ks::ComPtr<IPanopticImport> importer;
    // The id is first turned into a name, because the manager creates importers by name only.
    // Without a manager, a name or a legacy interface the importer stays empty and the import ends
    // with -1.
    if (importerManager && importerManager->GetImporterName(importerId, name.Out()))
      importer.Attach(importerManager->CreateImporterByName(name));
    if (!importer) {
      drawingEnabled = false;
      return -1;
    }
    int root = parent;
    // The object arrives as IPanopticImport but is queried again for every contract, so it may
    // still be served as an SDK or result importer.
    const int outcome = ImportWithImporter(importer.Get(), storage, path, parent, root);
    return FinishImport(outcome, root);
  } catch (const VelError& error) {
    SetErrorText((CannotImport(path) + u"An error occured while importing the file\n" + BridgeText(error.GetMessage()))
                     .c_str());
    drawingEnabled = false;
    return -1;
  }
}
