// IWorksheets: the ordered worksheets of one workspace. The workspace keeps
// the collection of its open document set (IWorkspace::GetWorksheets) and
// hands out further empty ones bound to itself (GetTempWorksheets).
//
//   ks::ComPtr<IWorksheet> sheet;
//   sheets->New(WorksheetTypeOrbisXML, ks::Bstr(u"Scene"), sheet.Put());   // "Scene", then "Scene(1)"
//   ks::Variant path(u"/data/photo.png");
//   sheets->Add(path, sheet.Put());                                        // a raster worksheet
//   sheets->Find(ks::Bstr(u"{...}"), sheet.Put());                         // by UniqueID or name
//
// New, Add and CopyFromWorkspace append the new worksheet's entry to the
// catalogue of the working folder at once. Failures are recorded in the
// workspace and answered with S_OK and a null or false result; only bad
// pointers give E_INVALIDARG. Item counts from 1 (E_INVALIDARG below,
// E_FAIL past the end). Dual; dispatch ids as listed.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"
#include "workspace/iworksheet.h"

struct IWorkspace;

struct IWorksheets : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** ppUnk) = 0;                  // -4
  virtual HRESULT STDMETHODCALLTYPE get_Item(LONG index, IDispatch** pVal) = 0;          // 0
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* pVal) = 0;                           // 3
  virtual HRESULT STDMETHODCALLTYPE New(WorksheetType Type, BSTR Name, IWorksheet** pVal) = 0;  // 101
  // Item: a VT_BSTR path.
  virtual HRESULT STDMETHODCALLTYPE Add(VARIANT Item, IWorksheet** pVal) = 0;           // 102
  virtual HRESULT STDMETHODCALLTYPE Remove(BSTR Item, VARIANT_BOOL* res) = 0;           // 103
  // Releases every worksheet; no event, no catalogue change.
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;                                         // 104
  virtual HRESULT STDMETHODCALLTYPE Find(BSTR Item, IWorksheet** pVal) = 0;              // 105
  // A copy of another workspace's worksheet; it keeps the source's UniqueID.
  virtual HRESULT STDMETHODCALLTYPE CopyFromWorkspace(IWorkspace* FromWorkspace, BSTR Item, IWorksheet** pVal) = 0;  // 106
  // An exact copy of a worksheet of another collection of the same workspace.
  virtual HRESULT STDMETHODCALLTYPE CopyFromWorksheets(IWorksheets* FromWorksheets, BSTR Item, IWorksheet** pVal) = 0;  // 107
  virtual HRESULT STDMETHODCALLTYPE GetWorkspace(IWorkspace** pVal) = 0;                 // 110
  // Events on exactly when flag is VARIANT_TRUE (-1).
  virtual HRESULT STDMETHODCALLTYPE EnableEvents(VARIANT_BOOL flag) = 0;                 // 111

 protected:
  ~IWorksheets() = default;
};
KS_DECLARE_IID(IWorksheets, "{76AF8816-A305-4809-A80A-1D22F8C7E8C0}");
inline constexpr IID IID_IWorksheets = ks::IidOf<IWorksheets>();

// IWorkspace, and the dispatch table of this interface beside it.
#include "workspace/iworkspace.h"
