/*
 * Manages an ordered list of worksheets and reaches the workspace through a shared link whose
 * pointer is null once the workspace is gone. New, Add and CopyFromWorkspace open the catalogue
 * first, fill a record with a name unique in this list, attach and append the worksheet, then
 * write its entry and fire an event. CopyFromWorksheets takes a shorter path between collections
 * of one workspace. Failures inside the workspace's frame are recorded there while the caller
 * still gets S_OK, so the outcome has to be read from the workspace's error state.
 */
#include "workspace/src/worksheets.h"

#include <unordered_set>

#include "platform/base/path.h"
#include "platform/com/com_guard.h"
#include "platform/com/enumvariant.h"
#include "workspace/atelier3d_ids.h"
#include "workspace/src/wks_catalog.h"
#include "workspace/src/wks_errors.h"
#include "workspace/src/wks_names.h"

namespace atelier3d {
namespace worksheets_detail {

// Closes the catalogue however the steps between end.
class CatalogAppend {
 public:
  // If the check throws here, the object was never completed and its destructor does not run.
  explicit CatalogAppend(const ks::wstring& folder) { WksCheck(catalog_.OpenForAppend(folder, true)); }
  // Covers the paths where an exception skips Finish. The result of Close is dropped, because
  // throwing during unwinding would end the process.
  ~CatalogAppend() {
    if (catalog_.IsOpen()) catalog_.Close();
  }
  void Write(const WorksheetInfoStruct& info, const WorksheetSettings::Values& settings) {
    WksCheck(catalog_.WriteEntry(info, settings));
  }
  // The normal way to close: a failing Close is checked here and can still fail the operation,
  // which the destructor cannot do.
  void Finish() { WksCheck(catalog_.Close()); }

 private:
  WksCatalog catalog_;
};

// Adds the reference that the caller must release; the collection and the local pointer keep their
// own.
template <class T>
void HandOut(const ks::ComPtr<Worksheet>& sheet, T** out) {
  *out = static_cast<T*>(sheet.Get());
  (*out)->AddRef();
}

}  // namespace worksheets_detail

namespace wsd = worksheets_detail;

Worksheets::~Worksheets() { ReleaseAll(); }

// The enumerator gets its own list of items, so worksheets added or removed later do not change an
// enumeration in progress.
HRESULT Worksheets::get__NewEnum(IUnknown** ppUnk) {
  if (!ppUnk) return E_POINTER;
  *ppUnk = nullptr;
  return ks::Guarded([&] {
    std::vector<ks::Variant> items;
    for (const auto& sheet : sheets_) items.emplace_back(static_cast<IDispatch*>(static_cast<IWorksheet*>(sheet.Get())));
    return ks::CreateEnumVariant(std::move(items), ppUnk);
  });
}

HRESULT Worksheets::get_Item(LONG index, IDispatch** pVal) {
  if (!pVal) return E_POINTER;
  *pVal = nullptr;
  // Positions start at 1: with three worksheets, 3 reads sheets_[2], 4 gives E_FAIL and 0 gives
  // E_INVALIDARG.
  if (index < 1) return E_INVALIDARG;
  if (static_cast<size_t>(index) > sheets_.size()) return E_FAIL;
  *pVal = static_cast<IWorksheet*>(sheets_[index - 1].Get());
  (*pVal)->AddRef();
  return S_OK;
}

HRESULT Worksheets::get_Count(LONG* pVal) {
  if (!pVal) return E_POINTER;
  *pVal = static_cast<LONG>(sheets_.size());
  return S_OK;
}

// Returns the first match in collection order, ignoring case. The pointer is borrowed, so a caller
// that hands it out must add a reference, as Find does.
Worksheet* Worksheets::FindByName(ks::wstring_view name) const {
  for (const auto& sheet : sheets_) {
    if (EqualsNoCase(sheet->NameText(), name)) return sheet.Get();
  }
  return nullptr;
}

Worksheet* Worksheets::FindByUid(ks::wstring_view uid) const {
  for (const auto& sheet : sheets_) {
    if (EqualsNoCase(sheet->UidText(), uid)) return sheet.Get();
  }
  return nullptr;
}

// Text that starts with a brace is looked up as a UID and not as a name; empty text goes to the
// name search.
Worksheet* Worksheets::FindItem(ks::wstring_view item) const {
  return !item.empty() && item[0] == u'{' ? FindByUid(item) : FindByName(item);
}

void Worksheets::Append(Worksheet* worksheet) { sheets_.emplace_back(worksheet); }

void Worksheets::ReleaseAll() {
  std::vector<ks::ComPtr<Worksheet>> leaving;
  // The list is emptied before any Detach runs, so a call back into this collection finds it empty
  // and cannot disturb the loop.
  leaving.swap(sheets_);
  for (auto& sheet : leaving) sheet->Detach(this);
  leaving.clear();
}

ks::wstring Worksheets::MakeUniqueWorksheetName(ks::wstring_view name) const {
  // The names are gathered once, folded as FindByName compares them, so a
  // name many worksheets share ("Doc", "Doc(1)" ...) costs one pass over
  // the collection, not one per candidate.
  std::unordered_set<ks::wstring> taken;
  taken.reserve(sheets_.size());
  for (const auto& sheet : sheets_) taken.insert(ks::WToUpper(ks::WView(sheet->Info().Name)));
  return MakeUniqueName(name, [&](ks::wstring_view candidate) { return taken.contains(ks::WToUpper(candidate)); });
}

// The worksheet is attached before it is appended, so the list does not receive one from here
// without its link and record. The list and the returned pointer each hold a reference.
ks::ComPtr<Worksheet> Worksheets::AddFromInfo(const WorksheetInfoStruct& info) {
  ks::ComPtr<Worksheet> sheet = ks::MakeComObject<Worksheet>();
  if (!sheet) throw WksError(E_OUTOFMEMORY);
  sheet->Attach(this, link_, info);
  Append(sheet.Get());
  return sheet;
}

// The result of Fire is dropped, so a sink that returns a failure does not fail the operation that
// raised the event.
void Worksheets::FireIfEnabled(DISPID id, const ks::wstring& uid) {
  Workspace* workspace = OwningWorkspace();
  if (eventsEnabled_ && workspace) workspace->Fire(id, {ks::Variant(uid)});
}

// The caller must have checked that the workspace still exists, as New does, because it is used
// here without a test.
ks::ComPtr<Worksheet> Worksheets::NewWorksheet(WorksheetType type, ks::wstring_view name) {
  // Opened first, so a missing folder or a catalogue that cannot be opened stops the call before a
  // worksheet is added.
  wsd::CatalogAppend catalog(OwningWorkspace()->Folder().Folder());
  auto info = std::make_unique<WorksheetInfoStruct>();
  CopyIntoRecord(info->Name, MakeUniqueWorksheetName(name));
  info->Type = type;
  // One GUID gives both the file name and the UID, so the two belong together.
  const GUID uid = NewGuid();
  CopyIntoRecord(info->wkshFname, MakePloverFileName(uid));
  info->wksUID = ToWorksheetId(uid);
  ks::ComPtr<Worksheet> sheet = AddFromInfo(*info);
  catalog.Write(sheet->Info(), sheet->Settings().Map());
  catalog.Finish();
  return sheet;
}

HRESULT Worksheets::New(WorksheetType Type, BSTR Name, IWorksheet** pVal) {
  if (!pVal || Type < 0) return E_INVALIDARG;
  *pVal = nullptr;
  Workspace* workspace = OwningWorkspace();
  if (!workspace) return E_UNEXPECTED;
  workspace->Run(u"Atelier3D::Worksheets::New", CLSID_Worksheets, [&] {
    ks::ComPtr<Worksheet> sheet = NewWorksheet(Type, ks::BstrView(Name));
    wsd::HandOut(sheet, pVal);
    // NewWorksheet has closed the catalogue by now, so a sink runs with the new entry already
    // written.
    FireIfEnabled(kWorkspaceEventWorksheetNew, sheet->UidText());
    return true;
  });
  return S_OK;
}

HRESULT Worksheets::Add(VARIANT Item, IWorksheet** pVal) {
  if (!pVal || Item.vt != VT_BSTR || !Item.bstrVal) return E_INVALIDARG;
  *pVal = nullptr;
  Workspace* workspace = OwningWorkspace();
  if (!workspace) return E_UNEXPECTED;
  workspace->Run(u"Atelier3D::Worksheets::Add", CLSID_Worksheets, [&] {
    const ks::wstring path(ks::BstrView(Item.bstrVal));
    CheckPathLength(path);
    VelWorkspaceFolder& folder = workspace->Folder();
    wsd::CatalogAppend catalog(folder.Folder());
    const int kind = ClassifyFile(path);
    static constexpr WorksheetType kTypeOfKind[] = {WorksheetTypeUnknown, WorksheetTypeDot3D, WorksheetTypeEMF,
                                                    WorksheetTypeRaster, WorksheetTypeNative3D, WorksheetTypeIE};
    // Kinds 1 to 5 index the table, so kind 3 becomes WorksheetTypeRaster. The test must come
    // before the lookup, since other values are refused or lie outside the table.
    if (kind <= 0 || kind > 5) throw WksError(kWksDocumentTypeUnknown);
    auto info = std::make_unique<WorksheetInfoStruct>();
    CopyIntoRecord(info->Name, MakeUniqueWorksheetName(ks::PathStem(path)));
    const GUID uid = NewGuid();
    CopyIntoRecord(info->wkshFname, MakePloverFileName(uid));
    info->wksUID = ToWorksheetId(uid);
    info->Type = kTypeOfKind[kind];
    info->fromOriginalLocation = 1;
    ks::wstring location = path;
    // Kind 5 is imported into the working folder under a unique name, and the record points there.
    // For kinds 1 to 4 the record keeps the path that was passed in.
    if (kind == 5) {
      location = MakeUniqueFileName(folder.Folder(), path);
      CheckPathLength(location);
      if (!folder.Import(path.c_str(), location.c_str())) throw WksError(kWksUnknownAddError);
    }
    CopyIntoRecord(info->originalLocation, location);
    ks::ComPtr<Worksheet> sheet = AddFromInfo(*info);
    catalog.Write(sheet->Info(), sheet->Settings().Map());
    wsd::HandOut(sheet, pVal);
    FireIfEnabled(kWorkspaceEventWorksheetAdded, sheet->UidText());
    catalog.Finish();
    return true;
  });
  return S_OK;
}

HRESULT Worksheets::Remove(BSTR Item, VARIANT_BOOL* res) {
  if (!res || !Item) return E_INVALIDARG;
  *res = VARIANT_FALSE;
  Workspace* workspace = OwningWorkspace();
  if (!workspace) return E_UNEXPECTED;
  const bool done = workspace->Run(u"Atelier3D::Worksheets::Remove", CLSID_Worksheets, [&] {
    Worksheet* found = FindItem(ks::BstrView(Item));
    if (!found) throw WksError(kWksDocumentNotFound);
    // Copied now, because the event needs the UID after the worksheet has been detached and may be
    // about to go.
    const ks::wstring uid = found->UidText();
    ks::ComPtr<Worksheet> leaving;
    for (auto it = sheets_.begin(); it != sheets_.end(); ++it) {
      if (it->Get() == found) {
        // Moving the pointer out keeps the worksheet alive past the erase, so Detach runs on an
        // object that is no longer in the list. The loop must stop afterwards, since erase
        // invalidates the iterator.
        leaving = std::move(*it);
        sheets_.erase(it);
        break;
      }
    }
    leaving->Detach(this);
    FireIfEnabled(kWorkspaceEventWorksheetRemoved, uid);
    return true;
  });
  *res = done ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// Unlike Remove, this does not call FireIfEnabled for the worksheets it drops.
HRESULT Worksheets::Clear() {
  Workspace* workspace = OwningWorkspace();
  if (!workspace) return E_UNEXPECTED;
  workspace->Run(u"Atelier3D::Worksheets::Clear", CLSID_Worksheets, [&] {
    ReleaseAll();
    return true;
  });
  return S_OK;
}

HRESULT Worksheets::Find(BSTR Item, IWorksheet** pVal) {
  if (!pVal || !Item) return E_INVALIDARG;
  *pVal = nullptr;
  Workspace* workspace = OwningWorkspace();
  if (!workspace) return E_UNEXPECTED;
  workspace->Run(u"Atelier3D::Worksheets::Find", CLSID_Worksheets, [&] {
    Worksheet* found = FindItem(ks::BstrView(Item));
    // The frame catches this, so the caller sees S_OK with a null pointer and finds the reason in
    // LastError.
    if (!found) throw WksError(kWksDocumentNotFound);
    *pVal = found;
    found->AddRef();
    return true;
  });
  return S_OK;
}

HRESULT Worksheets::CopyFromWorkspace(IWorkspace* FromWorkspace, BSTR Item, IWorksheet** pVal) {
  if (!pVal || !FromWorkspace || !Item) return E_INVALIDARG;
  *pVal = nullptr;
  Workspace* workspace = OwningWorkspace();
  if (!workspace) return E_UNEXPECTED;
  static constexpr char16_t kOperation[] = u"Atelier3D::Worksheets::CopyFromWorkspace";
  workspace->Run(kOperation, CLSID_Worksheets, [&] {
    wsd::CatalogAppend catalog(workspace->Folder().Folder());
    ks::ComPtr<IWorksheet> source;
    // The result is not tested; a lookup that finds nothing leaves source null, and the check
    // below turns that into kWksDocumentCannotCopy.
    FromWorkspace->GetWorksheet(Item, source.Put());
    ks::ComPtr<IWorksheetPrivate> record;
    if (!source || FAILED(source->QueryInterface(IID_IWorksheetPrivate, record.PutVoid())))
      throw WksError(kWksDocumentCannotCopy);
    auto info = std::make_unique<WorksheetInfoStruct>();
    WksCheck(record->GetWorksheetInfo(info.get()));
    ks::Bstr sourceFolder;
    VARIANT_BOOL hasFolder = VARIANT_FALSE;
    FromWorkspace->GetWorkingFolder(sourceFolder.Out(), &hasFolder);
    ks::ComPtr<IWorksheetSettings> sourceSettings;
    source->GetSettings(sourceSettings.Put());
    // The calls above ran the other workspace's frame, which may be this one.
    workspace->SetOperation(kOperation);
    // The record was filled through an interface, so both texts are ended at the last array
    // element before WView reads them as terminated strings.
    info->Name[std::size(info->Name) - 1] = 0;
    info->wkshFname[std::size(info->wkshFname) - 1] = 0;
    CopyIntoRecord(info->Name, MakeUniqueWorksheetName(ks::WView(info->Name)));
    info->fromOriginalLocation = 1;
    // The new record refers to the file in the source's working folder; this method copies no
    // file. The UID read from the source is not replaced either.
    const ks::wstring location = ks::PathJoin(sourceFolder.View(), ks::WView(info->wkshFname));
    CheckPathLength(location);
    CopyIntoRecord(info->originalLocation, location);
    // A zero first character makes the thumbnail name empty, so the new record does not refer to
    // the source's thumbnail.
    info->thumbnailFile[0] = 0;
    ks::ComPtr<Worksheet> sheet = AddFromInfo(*info);
    // The settings must be in place before Write, which receives their map for the entry.
    if (sourceSettings) WksCheck(sheet->Settings().CopyFrom(sourceSettings.Get()));
    catalog.Write(sheet->Info(), sheet->Settings().Map());
    wsd::HandOut(sheet, pVal);
    FireIfEnabled(kWorkspaceEventWorksheetAdded, sheet->UidText());
    catalog.Finish();
    return true;
  });
  return S_OK;
}

HRESULT Worksheets::CopyFromWorksheets(IWorksheets* FromWorksheets, BSTR Item, IWorksheet** pVal) {
  if (!pVal || !FromWorksheets || !Item) return E_INVALIDARG;
  *pVal = nullptr;
  Workspace* workspace = OwningWorkspace();
  if (!workspace) return E_UNEXPECTED;
  static constexpr char16_t kOperation[] = u"Atelier3D::Worksheets::CopyFromWorksheets";
  workspace->Run(kOperation, CLSID_Worksheets, [&] {
    ks::ComPtr<IWorkspace> owner;
    FromWorksheets->GetWorkspace(owner.Put());
    ks::ComPtr<IUnknown> ownerIdentity, ours;
    // COM gives one IUnknown pointer per object, whichever interface is asked, so comparing the
    // two tells whether both collections belong to the same workspace.
    if (owner) owner->QueryInterface(ks::IidOf<IUnknown>(), ownerIdentity.PutVoid());
    workspace->QueryInterface(ks::IidOf<IUnknown>(), ours.PutVoid());
    // GetWorkspace, like Find below, can run this workspace's own frame, which overwrites the
    // operation name that an error report uses.
    workspace->SetOperation(kOperation);
    if (!ownerIdentity || ownerIdentity.Get() != ours.Get()) throw WksError(kWksDocumentCannotCopy);
    ks::ComPtr<IWorksheet> source;
    FromWorksheets->Find(Item, source.Put());
    workspace->SetOperation(kOperation);
    ks::ComPtr<IWorksheetPrivate> record;
    if (!source || FAILED(source->QueryInterface(IID_IWorksheetPrivate, record.PutVoid())))
      throw WksError(kWksDocumentCannotCopy);
    auto info = std::make_unique<WorksheetInfoStruct>();
    WksCheck(record->GetWorksheetInfo(info.get()));
    // The record goes in as it was read, with the name and UID of its source. No catalogue entry
    // is written and no event is fired on this path.
    ks::ComPtr<Worksheet> sheet = AddFromInfo(*info);
    wsd::HandOut(sheet, pVal);
    return true;
  });
  return S_OK;
}

HRESULT Worksheets::GetWorkspace(IWorkspace** pVal) {
  if (!pVal) return E_INVALIDARG;
  *pVal = nullptr;
  Workspace* workspace = OwningWorkspace();
  if (!workspace) return E_UNEXPECTED;
  workspace->Run(u"Atelier3D::Worksheets::GetWorkspace", CLSID_Worksheets, [&] {
    *pVal = static_cast<IWorkspace*>(workspace);
    (*pVal)->AddRef();
    return true;
  });
  return S_OK;
}

HRESULT Worksheets::EnableEvents(VARIANT_BOOL flag) {
  // VARIANT_TRUE is -1 and is the one value that turns events on; a plain 1 turns them off.
  eventsEnabled_ = flag == VARIANT_TRUE;
  return S_OK;
}

}  // namespace atelier3d
