/*
 * Holds one document's record and settings and answers the COM calls on them. Getters read the
 * record directly, while renaming, handing out settings and saving thumbnails go through the
 * owning workspace, reached by a shared link. FinalConstruct has to succeed before Attach, which
 * uses the settings object made there and replaces the record, the fresh UID included. Renaming
 * also needs the collection, which knows the names of the sibling worksheets.
 */
#include "workspace/src/worksheet.h"

#include "platform/base/file.h"
#include "platform/com/com_guard.h"
#include "workspace/atelier3d_ids.h"
#include "workspace/src/wks_errors.h"
#include "workspace/src/wks_names.h"
#include "workspace/src/worksheets.h"

namespace atelier3d {

// The record exists from the start, so the getters can use it without a null check.
Worksheet::Worksheet() : info_(std::make_unique<WorksheetInfoStruct>()) {}

HRESULT Worksheet::FinalConstruct() {
  GUID uid{};
  const HRESULT hr = CoCreateGuid(&uid);
  if (FAILED(hr)) return hr;
  info_->wksUID = ToWorksheetId(uid);
  settings_ = ks::MakeComObject<WorksheetSettings>();
  if (!settings_) return E_OUTOFMEMORY;
  settings_->SetOwner(this);
  return S_OK;
}

HRESULT Worksheet::get_Name(BSTR* pVal) {
  if (!pVal) return E_INVALIDARG;
  // Allocating the string may throw, and a C++ exception must not leave a COM method; the guard is
  // there for that.
  return ks::Guarded([&] { *pVal = ks::NewBstr(ks::WView(info_->Name)); return S_OK; });
}

HRESULT Worksheet::get_UniqueID(BSTR* pVal) {
  if (!pVal) return E_INVALIDARG;
  return ks::Guarded([&] { *pVal = ks::NewBstr(UidText()); return S_OK; });
}

HRESULT Worksheet::get_Type(WorksheetType* pVal) {
  if (!pVal) return E_INVALIDARG;
  *pVal = info_->Type;
  return S_OK;
}

HRESULT Worksheet::get_XMLFileName(BSTR* pVal) {
  if (!pVal) return E_INVALIDARG;
  return ks::Guarded([&] { *pVal = ks::NewBstr(ks::WView(info_->wkshFname)); return S_OK; });
}

HRESULT Worksheet::get_HasLinkedDocument(VARIANT_BOOL* pVal) {
  if (!pVal) return E_INVALIDARG;
  *pVal = info_->fromOriginalLocation ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT Worksheet::get_LinkedDocumentPath(BSTR* pVal) {
  if (!pVal) return E_INVALIDARG;
  return ks::Guarded([&] { *pVal = ks::NewBstr(ks::WView(info_->originalLocation)); return S_OK; });
}

HRESULT Worksheet::get_Saved(VARIANT_BOOL* pVal) {
  if (!pVal) return E_INVALIDARG;
  *pVal = saved_ ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// Any nonzero value counts as true. Marking the worksheet saved also ends its link to the
// original, so get_HasLinkedDocument then answers false, though the recorded path stays. Setting
// false later does not bring the link back.
HRESULT Worksheet::put_Saved(VARIANT_BOOL newVal) {
  saved_ = newVal != 0;
  if (saved_) info_->fromOriginalLocation = 0;
  return S_OK;
}

ks::wstring Worksheet::NameText() const { return ks::wstring(ks::WView(info_->Name)); }
ks::wstring Worksheet::UidText() const { return GuidText(ToGuid(info_->wksUID)); }

ks::wstring Worksheet::NormalizeName(ks::wstring_view proposed) const {
  const ks::wstring base = proposed.empty() ? ks::wstring(u"Document") : ks::wstring(proposed);
  // This worksheet does not count as a bearer, so proposing its present name adds no number.
  const ks::wstring unique = MakeUniqueName(base, [&](ks::wstring_view candidate) {
    const Worksheet* bearer = collection_ ? collection_->FindByName(candidate) : nullptr;
    return bearer && bearer != this;
  });
  // Trimming follows the search for a free name, so the trimmed result may again be one that a
  // sibling bears. ApplyName therefore looks it up once more.
  return TrimBlanks(unique);
}

// The HRESULT tells whether the call could be made at all; whether the rename went through is in
// *res, which is false from the start.
HRESULT Worksheet::SetName(BSTR newVal, VARIANT_BOOL* res) {
  if (!res) return E_INVALIDARG;
  *res = VARIANT_FALSE;
  Workspace* workspace = OwningWorkspace();
  if (!workspace || !collection_) return E_UNEXPECTED;
  const bool done = workspace->Run(u"Atelier3D::Worksheet::SetName", CLSID_Worksheet, [&] {
    ApplyName(ks::BstrView(newVal));
    return true;
  });
  *res = done ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// The order matters: invalid characters are replaced first, so that uniqueness is judged on the
// name that will be stored.
void Worksheet::ApplyName(ks::wstring_view proposed) {
  Workspace* workspace = OwningWorkspace();
  if (!workspace || !collection_) throw WksError(E_UNEXPECTED);
  ks::wstring name(proposed);
  if (HasInvalidNameCharacters(name)) name = ReplaceInvalidNameCharacters(name);
  name = NormalizeName(name);
  if (name.empty()) throw WksError(kWksDocumentNameInvalid);
  const Worksheet* bearer = collection_->FindByName(name);
  if (bearer && bearer != this) throw WksError(kWksDocumentNameTaken);
  // Skipped only when this worksheet already bears exactly this name, so setting it again raises
  // no event.
  if (!bearer || name != NameText()) {
    // The record changes before the event, whose second argument is read back from it and so
    // carries the name as stored.
    CopyIntoRecord(info_->Name, name);
    workspace->Fire(kWorkspaceEventWorksheetRenamed, {ks::Variant(UidText()), ks::Variant(NameText())});
  }
}

HRESULT Worksheet::GetSettings(IWorksheetSettings** Settings) {
  if (!Settings) return E_INVALIDARG;
  *Settings = nullptr;
  Workspace* workspace = OwningWorkspace();
  if (!workspace) return E_UNEXPECTED;
  workspace->Run(u"Atelier3D::Worksheet::GetSettings", CLSID_Worksheet, [&] {
    // The reference added below belongs to the caller, who must release it; until then *Settings
    // stays null.
    if (!settings_) throw WksError(E_FAIL);
    *Settings = settings_.Get();
    (*Settings)->AddRef();
    return true;
  });
  return S_OK;
}

// Tries a fresh rendering first, then falls back on copying the picture named in the record. An
// empty or overlong target gives S_OK with a false result, not an error code.
HRESULT Worksheet::SaveThumbnail(BSTR FileToSave, VARIANT_BOOL* saveResult) {
  if (!saveResult) return E_INVALIDARG;
  *saveResult = VARIANT_FALSE;
  Workspace* workspace = OwningWorkspace();
  if (!workspace) return E_UNEXPECTED;
  return ks::Guarded([&] {
    const ks::wstring target(ks::BstrView(FileToSave));
    if (target.empty() || target.size() > kWksMaxPath) return S_OK;
    if (workspace->RenderThumbnail(this, target)) {
      *saveResult = VARIANT_TRUE;
      return S_OK;
    }
    const ks::wstring recorded(ks::WView(info_->thumbnailFile));
    // The recorded name comes from outside through SetWorksheetInfo; requiring a plain file name
    // keeps the source directly inside the working folder.
    if (recorded.size() >= 2 && IsPlainFileName(recorded) && workspace->HasFolder()) {
      const ks::wstring source = workspace->Folder().Folder() + recorded;
      if (CopyFileW(source.c_str(), target.c_str(), FALSE)) *saveResult = VARIANT_TRUE;
    }
    return S_OK;
  });
}

HRESULT Worksheet::GetWorksheetInfo(WorksheetInfoStruct* pInfo) {
  if (!pInfo) return E_INVALIDARG;
  *pInfo = *info_;
  return S_OK;
}

// Takes the record as given: unlike ApplyName it applies no name rules and raises no event, and it
// replaces the UID as well.
HRESULT Worksheet::SetWorksheetInfo(WorksheetInfoStruct* pInfo) {
  if (!pInfo) return E_INVALIDARG;
  // Bounded copies: a caller's string without its terminator stays inside its array.
  auto take = [](auto& to, const auto& from) {
    CopyIntoRecord(to, ks::wstring_view(from, std::find(std::begin(from), std::end(from), u'\0') - std::begin(from)));
  };
  take(info_->Name, pInfo->Name);
  info_->Type = pInfo->Type;
  take(info_->wkshFname, pInfo->wkshFname);
  info_->fromOriginalLocation = pInfo->fromOriginalLocation;
  take(info_->originalLocation, pInfo->originalLocation);
  info_->wksUID = pInfo->wksUID;
  take(info_->thumbnailFile, pInfo->thumbnailFile);
  return S_OK;
}

HRESULT Worksheet::GetClassInfo(ITypeInfo** ppTI) {
  if (ppTI) *ppTI = nullptr;
  return E_NOTIMPL;
}

void Worksheet::Attach(Worksheets* collection, const WorkspaceLinkPtr& link, const WorksheetInfoStruct& info) {
  collection_ = collection;
  link_ = link;
  // The cast only fits the interface's signature; SetWorksheetInfo reads its argument and does not
  // write to it.
  SetWorksheetInfo(const_cast<WorksheetInfoStruct*>(&info));
  settings_->SetOwner(this);
}

// A call from a collection that is no longer the owner changes nothing. The link to the workspace
// stays, so GetSettings can still work afterwards, while SetName answers E_UNEXPECTED.
void Worksheet::Detach(const Worksheets* collection) {
  if (collection_ == collection) collection_ = nullptr;
}

}  // namespace atelier3d
