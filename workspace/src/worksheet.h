// Worksheet: one document of a workspace (IWorksheet, IWorksheetPrivate),
// its record and its settings. Its collection attaches it right after
// making it; a worksheet made by its ProgID belongs to none and answers
// SetName, GetSettings and SaveThumbnail with E_UNEXPECTED.
#pragma once

#include "platform/com/comobject.h"
#include "platform/com/ole_control.h"
#include "workspace/iworksheet.h"
#include "workspace/src/workspace.h"
#include "workspace/src/worksheet_settings.h"

namespace atelier3d {

class Worksheets;

class Worksheet final
    : public ks::ComObject<Worksheet, ks::Dual<IWorksheet>, IWorksheetPrivate, IProvideClassInfo> {
 public:
  Worksheet();
  HRESULT FinalConstruct();

  HRESULT STDMETHODCALLTYPE get_Name(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE get_UniqueID(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE get_Type(WorksheetType* pVal) override;
  HRESULT STDMETHODCALLTYPE get_XMLFileName(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE get_HasLinkedDocument(VARIANT_BOOL* pVal) override;
  HRESULT STDMETHODCALLTYPE get_LinkedDocumentPath(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE get_Saved(VARIANT_BOOL* pVal) override;
  HRESULT STDMETHODCALLTYPE put_Saved(VARIANT_BOOL newVal) override;
  HRESULT STDMETHODCALLTYPE SetName(BSTR newVal, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE GetSettings(IWorksheetSettings** Settings) override;
  HRESULT STDMETHODCALLTYPE SaveThumbnail(BSTR FileToSave, VARIANT_BOOL* saveResult) override;
  HRESULT STDMETHODCALLTYPE GetWorksheetInfo(WorksheetInfoStruct* pInfo) override;
  HRESULT STDMETHODCALLTYPE SetWorksheetInfo(WorksheetInfoStruct* pInfo) override;
  // No type information is built on this platform: E_NOTIMPL.
  HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** ppTI) override;

  // Binds the worksheet to its collection with its record.
  void Attach(Worksheets* collection, const WorkspaceLinkPtr& link, const WorksheetInfoStruct& info);
  // The collection let it go.
  void Detach(const Worksheets* collection);
  const WorksheetInfoStruct& Info() const { return *info_; }
  WorksheetSettings& Settings() { return *settings_; }
  ks::wstring NameText() const;
  ks::wstring UidText() const;

  // The name rules: an empty name becomes "Document"; while another
  // worksheet of the collection bears it, "Document(1)" ...; then blanks
  // trimmed.
  ks::wstring NormalizeName(ks::wstring_view proposed) const;
  // SetName's rules without its frame (throws the naming codes).
  void ApplyName(ks::wstring_view proposed);

 private:
  Workspace* OwningWorkspace() const { return link_ ? link_->workspace : nullptr; }

  Worksheets* collection_ = nullptr;
  WorkspaceLinkPtr link_;
  std::unique_ptr<WorksheetInfoStruct> info_;
  ks::ComPtr<WorksheetSettings> settings_;
  bool saved_ = false;
};

}  // namespace atelier3d
