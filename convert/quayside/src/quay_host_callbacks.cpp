// The workspace's callbacks, the document registry and the workspace's
// events: one holder per document, made when the workspace asks for a
// viewer, saved (with its thumbnail, the package preview and the pending
// exports) when the workspace writes the package.
#include "convert/quayside/src/quay_errors.h"
#include "convert/quayside/src/quay_host_comp.h"
#include "import/iks_importer.h"
#include "import/ipanoptic_import.h"
#include "import/tarnel/itarnel.h"
#include "platform/base/file.h"
#include "platform/com/activation.h"
#include "platform/com/com_guard.h"
#include "utility/vel_error.h"

namespace quayside {
namespace quay_callbacks_detail {

// Counts characters without a terminating null, and is compared after the quotes are gone: a
// quoted path of 261 characters still passes, because 259 remain.
constexpr size_t kQuayMaxDocumentPath = 259;

// A path the workspace handed over, without enclosing quotes.
ks::wstring QuayUnquoted(BSTR path) {
  ks::wstring text(ks::BstrView(path));
  // Takes off one enclosing pair only. The size test keeps a lone quote, which is both front and
  // back, from being cut as a pair; `"a"` has three characters and keeps the one in the middle.
  if (text.size() >= 2 && text.front() == u'"' && text.back() == u'"') text = text.substr(1, text.size() - 2);
  if (text.size() > kQuayMaxDocumentPath) throw QuayError(HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE));
  return text;
}

}  // namespace quay_callbacks_detail

namespace qcd = quay_callbacks_detail;

// Answers null when the type has no holder, and throws when the control cannot be attached, so
// callers handle both. The registry owns the holder; the pointer returned is only borrowed from
// it.
QuayDocument* QuayHostComp::CreateQuayDocument(WorksheetType type, ks::wstring_view uid) {
  std::unique_ptr<QuayDocument> holder = MakeQuayDocument(type, *this);
  if (!holder) return nullptr;
  QuayDocument* made = holder.get();
  // Numbers start at 1 and are not reused, even after a failed Attach. An activeNumber_ of 0
  // therefore matches no document.
  const int number = ++lastNumber_;
  documents_.emplace(number, std::move(holder));
  if (!made->Attach(number, uid)) {
    // The holder stays registered, without a control.
    throw VelError(made->ControlFailure().empty() ? QuayString(104).c_str() : made->ControlFailure().c_str());
  }
  // The level-of-detail flag and the markup text are read here, at creation. Changing them later
  // through the host leaves documents already in the registry as they were.
  made->SetComputeLod(computeLod_);
  if (!markupText_.empty()) made->SetMarkupText(markupText_);
  return made;
}

// Used when the workspace reports a worksheet instead of asking for a component, so name and path
// are fetched here and the file is opened at once. A type without a holder is passed over quietly.
void QuayHostComp::CreateQuayDocumentForWorksheet(IWorksheet* worksheet) {
  WorksheetType type = WorksheetTypeUnknown;
  ks::Bstr uid, name, file;
  QuayCheck(worksheet->get_Type(&type));
  QuayCheck(worksheet->get_UniqueID(uid.Out()));
  QuayDocument* holder = CreateQuayDocument(type, uid.View());
  if (!holder) return;
  QuayCheck(worksheet->get_Name(name.Out()));
  holder->SetName(name.Str());
  VARIANT_BOOL linked = VARIANT_FALSE;
  QuayCheck(worksheet->get_HasLinkedDocument(&linked));
  ks::wstring path;
  // A linked document brings its complete path. Otherwise folder and file name are joined as they
  // stand, with no separator added, so the folder has to end in one.
  if (linked) {
    QuayCheck(worksheet->get_LinkedDocumentPath(file.Out()));
    path = file.Str();
  } else {
    ks::Bstr folder;
    VARIANT_BOOL ok = VARIANT_FALSE;
    QuayCheck(workspace_->GetWorkingFolder(folder.Out(), &ok));
    QuayCheck(worksheet->get_XMLFileName(file.Out()));
    path = folder.Str() + file.Str();
  }
  holder->OpenFile(path);
}

// Compares parsed GUIDs, not text, so the letter case of the hex digits does not matter. Text that
// is no GUID finds nothing. The copy gives CLSIDFromString the terminating null that a view does
// not promise.
QuayDocument* QuayHostComp::FindDocumentByGuid(ks::wstring_view uid) const {
  const ks::wstring text(uid);
  GUID guid{};
  if (FAILED(CLSIDFromString(text.c_str(), &guid))) return nullptr;
  for (const auto& [number, holder] : documents_)
    if (holder->Guid() == guid) return holder.get();
  return nullptr;
}

// The comparison is exact, including case. When two documents share a name, the one with the lower
// number, made earlier, is found.
QuayDocument* QuayHostComp::FindDocumentByName(ks::wstring_view name) const {
  for (const auto& [number, holder] : documents_)
    if (holder->Name() == name) return holder.get();
  return nullptr;
}

// Entry point for the workspace's event, so no exception may leave it. There is no answer to give
// the workspace, hence the failure is recorded with false; callbacks that also return a failure
// record it with true.
void QuayHostComp::OnWorksheetAdded(ks::wstring_view uid) {
  try {
    if (!workspace_) return;
    ks::ComPtr<IWorksheet> worksheet;
    if (FAILED(workspace_->GetWorksheet(ks::Bstr(uid), worksheet.Put())) || !worksheet) return;
    CreateQuayDocumentForWorksheet(worksheet.Get());
  } catch (...) {
    errors_.RecordCallbackFailure(false);
  }
}

HRESULT QuayHostComp::ActivateComponent(BSTR compUID, BSTR, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  // An unknown uid is no error: the answer is S_OK with false, and the document that was active
  // stays active.
  if (QuayDocument* holder = FindDocumentByGuid(ks::BstrView(compUID))) {
    activeNumber_ = holder->Number();
    *res = VARIANT_TRUE;
  }
  return S_OK;
}

HRESULT QuayHostComp::CreateComponent(WorksheetType type, BSTR compUID, IDispatch** ppDispatch) {
  if (!ppDispatch) return E_POINTER;
  *ppDispatch = nullptr;
  try {
    // A type without a holder also ends in E_FAIL, but nothing is recorded for it; only an
    // exception leaves a record.
    if (!CreateQuayDocument(type, ks::BstrView(compUID))) return E_FAIL;
  } catch (...) {
    errors_.RecordCallbackFailure(true);
    return E_FAIL;
  }
  // The control is fetched back through the registry by uid, so the reference handed out is
  // counted in one place, GetComponent.
  return GetComponent(compUID, ppDispatch);
}

// A document that is missing or has no control gives S_OK with a null pointer, so callers must
// test the pointer as well as the result. A control that is returned carries a reference the
// caller has to release.
HRESULT QuayHostComp::GetComponent(BSTR compUID, IDispatch** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  QuayDocument* holder = FindDocumentByGuid(ks::BstrView(compUID));
  if (holder && holder->Control()) {
    *ppv = holder->Control();
    (*ppv)->AddRef();
  }
  return S_OK;
}

HRESULT QuayHostComp::GetActiveComponentUID(BSTR* compUID) {
  if (!compUID) return E_POINTER;
  *compUID = nullptr;
  // Before the first activation the number is 0, which no document has, so the answer is S_OK with
  // a null string.
  const auto found = documents_.find(activeNumber_);
  if (found == documents_.end()) return S_OK;
  return ks::Guarded([&] {
    *compUID = ks::NewBstr(found->second->UidText());
    return S_OK;
  });
}

HRESULT QuayHostComp::GetComponentUIDfromName(BSTR compName, BSTR* compUID) {
  if (!compUID) return E_POINTER;
  *compUID = nullptr;
  QuayDocument* holder = FindDocumentByName(ks::BstrView(compName));
  if (!holder) return S_OK;
  return ks::Guarded([&] {
    *compUID = ks::NewBstr(holder->UidText());
    return S_OK;
  });
}

HRESULT QuayHostComp::OpenDocument(BSTR compUID, BSTR bstrName, BSTR bstrFilePath) {
  QuayDocument* holder = FindDocumentByGuid(ks::BstrView(compUID));
  if (!holder) return E_FAIL;
  try {
    // The name is set before the file is opened, so it stays changed even when opening fails.
    holder->SetName(ks::wstring(ks::BstrView(bstrName)));
    return holder->OpenFile(qcd::QuayUnquoted(bstrFilePath)) ? S_OK : E_FAIL;
  } catch (...) {
    errors_.RecordCallbackFailure(true);
    return E_FAIL;
  }
}

// Accepted and ignored: the conversion host opens every file itself as a
// document of its own, so nothing is ever imported into an open one.
HRESULT QuayHostComp::ImportDocument(BSTR, BSTR) { return S_OK; }

// Refreshes only the holder's name from the worksheet; the file is not opened again.
HRESULT QuayHostComp::UpdateComponent(BSTR compUID) {
  QuayDocument* holder = FindDocumentByGuid(ks::BstrView(compUID));
  if (!holder || !workspace_) return E_FAIL;
  ks::ComPtr<IWorksheet> worksheet;
  ks::Bstr name;
  if (FAILED(workspace_->GetWorksheet(compUID, worksheet.Put())) || !worksheet ||
      FAILED(worksheet->get_Name(name.Out())))
    return E_FAIL;
  holder->SetName(name.Str());
  return S_OK;
}

HRESULT QuayHostComp::SetDocSetting(BSTR, BSTR, BSTR, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  return S_OK;
}

HRESULT QuayHostComp::GetDocSetting(BSTR, BSTR, BSTR* value, BSTR, VARIANT_BOOL* res) {
  if (value) *value = nullptr;
  if (res) *res = VARIANT_FALSE;
  return S_OK;
}

// Works in stages, each with its own try block: save, thumbnail and preview, exports, closing the
// control. Only the save decides the answer; a later failure is recorded without turning a saved
// document into a failed one.
HRESULT QuayHostComp::SaveDocument(BSTR compUID) {
  QuayDocument* holder = nullptr;
  // Matches the uid's text, not the parsed GUID as FindDocumentByGuid does, so the spelling must
  // equal the one the holder keeps.
  for (const auto& [number, each] : documents_)
    if (each->UidText() == ks::BstrView(compUID)) {
      holder = each.get();
      break;
    }
  // A document the host does not hold is neither saved nor closed.
  if (!holder) return S_OK;
  bool saved = false;
  try {
    // A document that cannot be saved would leave the package naming a
    // file it lacks: the workspace is told, and writes no package.
    if (!holder->Save()) throw QuayError(kQuaySaveFailed);
    saved = true;
  } catch (...) {
    errors_.RecordCallbackFailure(true);
  }
  try {
    if (saved) {
      holder->DoCommand(kQuaySaveThumbnail, u"");
      // The first thumbnail of a new package becomes its preview.
      if (!previewSaved_) previewSaved_ = holder->DoCommand(kQuaySavePreview, u"");
    }
  } catch (...) {
    errors_.RecordCallbackFailure(false);
  }
  try {
    ks::ComPtr<IWorksheet> worksheet;
    // The worksheet is fetched only to confirm that the workspace still knows the document;
    // without it the exports do not start.
    if (saved && (!workspace_ || FAILED(workspace_->GetWorksheet(compUID, worksheet.Put())) || !worksheet))
      throw QuayError(E_POINTER);
    if (saved) RunPendingExports();
  } catch (...) {
    errors_.RecordCallbackFailure(false);
  }
  try {
    // Runs even when the save failed. The control goes, but the holder stays in the registry.
    holder->DestroyControl();
  } catch (...) {
    errors_.RecordCallbackFailure(false);
  }
  return saved ? S_OK : kQuaySaveFailed;
}

// The done flag is set only after the whole list has gone through. If the second of three exports
// throws, the next saved document starts again with the first.
void QuayHostComp::RunPendingExports() {
  if (!exportsPending_ || exportsDone_) return;
  for (const auto& [name, output] : exports_) {
    VARIANT_BOOL exported = VARIANT_FALSE;
    QuayCheck(workspace_->Export(ks::Bstr(name), ks::Bstr(output), &exported));
  }
  exportsDone_ = true;
}

// Import calls this before Finalize. Once a document has answered true, SaveDocument no longer
// makes a preview of its own; a document that throws is skipped and the next one is tried.
void QuayHostComp::RunPreview() {
  for (const auto& [number, holder] : documents_) {
    try {
      if (holder->SupportsCommand(kQuaySavePreview) && holder->DoCommand(kQuaySavePreview, u"")) {
        previewSaved_ = true;
        return;
      }
    } catch (...) {
      // The preview does not decide the import.
    }
  }
}

// A CLSID set by the client wins; only without one is the import manager asked to choose by file
// name. The importer is handed over with its reference, after being switched to quiet operation
// where it offers a way.
HRESULT QuayHostComp::GetImporter(BSTR FileName, IUnknown** ppunkImporter) {
  if (!ppunkImporter) return E_POINTER;
  *ppunkImporter = nullptr;
  return ks::Guarded([&] {
    ks::Bstr clsidText(importerClsid_.c_str());
    if (importerClsid_.empty()) {
      CLSID managerId{};
      ks::ComPtr<ITarnel> manager;
      // A manager that cannot be created is not reported here; the code goes on without a choice.
      // A manager that exists but fails to choose ends the call with its own error.
      if (SUCCEEDED(CLSIDFromProgID(u"Tarnel.ImportManager2.1", &managerId)) &&
          SUCCEEDED(CoCreateInstance(managerId, nullptr, CLSCTX_INPROC_SERVER, IID_ITarnel, manager.PutVoid())) &&
          manager) {
        ks::Bstr chosen;
        const HRESULT hr = manager->GetImporterCLSIDFromFileName(FileName, chosen.Out());
        if (FAILED(hr)) return hr;
        clsidText = chosen;
      }
    }
    CLSID importerId{};
    // The manager may succeed without supplying a string, hence the null test. Whatever the parse
    // error, the workspace is told that the class is not registered.
    HRESULT hr = CLSIDFromString(clsidText.IsNull() ? u"" : clsidText.Get(), &importerId);
    if (FAILED(hr)) return REGDB_E_CLASSNOTREG;
    ks::ComPtr<IUnknown> importer;
    hr = CoCreateInstance(importerId, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IUnknown>(), importer.PutVoid());
    if (FAILED(hr)) return hr;
    if (!importer) return E_FAIL;
    ks::ComPtr<IKS_ImporterInfo> info;
    ks::ComPtr<IPanopticImport> legacy;
    // Two interfaces can silence an importer, and the second is asked for only when the first is
    // absent. An importer with neither is still returned.
    if (SUCCEEDED(importer->QueryInterface(ks::IidOf<IKS_ImporterInfo>(), info.PutVoid())) && info) {
      info->SetOptions(ks::Bstr(u"ShowWindow:0;"));
    } else if (SUCCEEDED(importer->QueryInterface(ks::IidOf<IPanopticImport>(), legacy.PutVoid())) && legacy) {
      int error = 0;
      legacy->SetQuietMode(1, &error);
    }
    *ppunkImporter = importer.Detach();
    return S_OK;
  });
}

}  // namespace quayside
