// Worksheets: the ordered worksheets of one workspace (IWorksheets). It
// makes worksheets for new documents, for files added from disk and for
// copies, appends each one's catalogue entry at once, and fires the
// workspace's events while its events flag is on.
#pragma once

#include "platform/com/comobject.h"
#include "workspace/iworksheets.h"
#include "workspace/src/workspace.h"
#include "workspace/src/worksheet.h"

namespace atelier3d {

// What a Worksheets object answers with itself (no reference added), so the
// workspace can tell its own collections from any other IWorksheets.
inline constexpr IID kWorksheetsClassIid = ks::GuidLiteral("{1CA3D786-2D93-4C61-BD5B-A4A0E3D2D5CA}");

class Worksheets final : public ks::ComObject<Worksheets, ks::Dual<IWorksheets>> {
 public:
  HRESULT QueryOtherInterface(REFIID riid, void** ppv) {
    if (riid != kWorksheetsClassIid) return E_NOINTERFACE;
    *ppv = this;
    return S_OK;
  }

  explicit Worksheets(WorkspaceLinkPtr link) : link_(std::move(link)) {}
  ~Worksheets() override;

  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** ppUnk) override;
  HRESULT STDMETHODCALLTYPE get_Item(LONG index, IDispatch** pVal) override;
  HRESULT STDMETHODCALLTYPE get_Count(LONG* pVal) override;
  HRESULT STDMETHODCALLTYPE New(WorksheetType Type, BSTR Name, IWorksheet** pVal) override;
  HRESULT STDMETHODCALLTYPE Add(VARIANT Item, IWorksheet** pVal) override;
  HRESULT STDMETHODCALLTYPE Remove(BSTR Item, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE Clear() override;
  HRESULT STDMETHODCALLTYPE Find(BSTR Item, IWorksheet** pVal) override;
  HRESULT STDMETHODCALLTYPE CopyFromWorkspace(IWorkspace* FromWorkspace, BSTR Item, IWorksheet** pVal) override;
  HRESULT STDMETHODCALLTYPE CopyFromWorksheets(IWorksheets* FromWorksheets, BSTR Item, IWorksheet** pVal) override;
  HRESULT STDMETHODCALLTYPE GetWorkspace(IWorkspace** pVal) override;
  HRESULT STDMETHODCALLTYPE EnableEvents(VARIANT_BOOL flag) override;

  // Inside the module.
  Worksheet* FindByName(ks::wstring_view name) const;
  Worksheet* FindByUid(ks::wstring_view uid) const;
  // A UID text (first character '{') or a name.
  Worksheet* FindItem(ks::wstring_view item) const;
  void Append(Worksheet* worksheet);
  void ReleaseAll();
  size_t Size() const { return sheets_.size(); }
  Worksheet* At(size_t i) const { return sheets_[i].Get(); }
  ks::wstring MakeUniqueWorksheetName(ks::wstring_view name) const;
  const WorkspaceLinkPtr& Link() const { return link_; }
  // A new worksheet attached to this collection with `info`, appended.
  ks::ComPtr<Worksheet> AddFromInfo(const WorksheetInfoStruct& info);
  // Creates a worksheet with a fresh record of the given type and name,
  // appends it and writes its catalogue entry (New's body).
  ks::ComPtr<Worksheet> NewWorksheet(WorksheetType type, ks::wstring_view name);

 private:
  Workspace* OwningWorkspace() const { return link_ ? link_->workspace : nullptr; }
  void FireIfEnabled(DISPID id, const ks::wstring& uid);

  WorkspaceLinkPtr link_;
  std::vector<ks::ComPtr<Worksheet>> sheets_;
  bool eventsEnabled_ = true;
};

}  // namespace atelier3d
