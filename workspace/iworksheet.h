// IWorksheet and IWorksheetPrivate: one document of a workspace (a 3D
// scene, a 2D document, an image, a metafile, a web document or a whole
// `.3D` package added as one), and the record that describes it.
//
//   ks::Bstr uid, file;
//   worksheet->get_UniqueID(uid.Out());          // "{8-4-4-4-12}", upper case
//   worksheet->get_XMLFileName(file.Out());      // "plv_{...}.xml" in the working folder
//   ks::ComPtr<IWorksheetPrivate> record;        // hosts read and replace the whole record
//   auto info = std::make_unique<WorksheetInfoStruct>();
//   worksheet->QueryInterface(IID_IWorksheetPrivate, record.PutVoid());
//   record->GetWorksheetInfo(info.get());
//
// WorksheetInfoStruct crosses deliverables by pointer: its field order,
// widths and offsets are the contract (checked below). Every copy into its
// arrays keeps the terminator; longer input is cut.
#pragma once

#include <cstddef>

#include "platform/com/bstr.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/unknown.h"
#include "workspace/iworksheet_settings.h"

enum WorksheetType : int32_t {
  WorksheetTypeUnknown = 0,
  WorksheetTypeOrbisXML = 1,   // 3D scene kept as the 3D control's scene XML
  WorksheetTypePloverXML = 2,  // 2D document kept as the 2D control's XML
  WorksheetTypeRaster = 3,     // JPEG, GIF, PNG, TIFF, BMP, DIB, EXIF
  WorksheetTypeEMF = 4,        // EMF, WMF
  WorksheetTypeNative3D = 5,   // CAD file an importer reads into the 3D viewer
  WorksheetTypeNative2D = 6,   // drawing an importer reads into the 2D viewer
  WorksheetTypeIE = 7,         // document of the generic (web) viewer
  WorksheetTypeDot3D = 8,      // a whole `.3D` package as one document
};

// The layout of a GUID.
struct WorksheetID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
};

struct WorksheetInfoStruct {
  WCHAR Name[4096];  // display name, at most 4095 characters
  WorksheetType Type;
  WCHAR wkshFname[256];  // document file in the working folder
  LONG fromOriginalLocation;  // 1 while the document is still taken from originalLocation
  WCHAR originalLocation[260];
  WorksheetID wksUID;
  WCHAR thumbnailFile[260];  // relative to the working folder; empty when none
};
static_assert(offsetof(WorksheetInfoStruct, Name) == 0);
static_assert(offsetof(WorksheetInfoStruct, Type) == 8192);
static_assert(offsetof(WorksheetInfoStruct, wkshFname) == 8196);
static_assert(offsetof(WorksheetInfoStruct, fromOriginalLocation) == 8708);
static_assert(offsetof(WorksheetInfoStruct, originalLocation) == 8712);
static_assert(offsetof(WorksheetInfoStruct, wksUID) == 9232);
static_assert(offsetof(WorksheetInfoStruct, thumbnailFile) == 9248);
static_assert(sizeof(WorksheetInfoStruct) == 9768);

// Dual; dispatch ids as listed. Failures of SetName and GetSettings are
// recorded in the owning workspace (ErrorState, LastError) and answered
// with S_OK and a false or null result; a worksheet that belongs to no
// workspace (made by its ProgID) answers those two and SaveThumbnail with
// E_UNEXPECTED.
struct IWorksheet : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* pVal) = 0;                    // 0
  virtual HRESULT STDMETHODCALLTYPE get_UniqueID(BSTR* pVal) = 0;                // 1
  virtual HRESULT STDMETHODCALLTYPE get_Type(WorksheetType* pVal) = 0;           // 2
  virtual HRESULT STDMETHODCALLTYPE get_XMLFileName(BSTR* pVal) = 0;             // 3
  virtual HRESULT STDMETHODCALLTYPE get_HasLinkedDocument(VARIANT_BOOL* pVal) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE get_LinkedDocumentPath(BSTR* pVal) = 0;     // 5
  virtual HRESULT STDMETHODCALLTYPE get_Saved(VARIANT_BOOL* pVal) = 0;           // 6
  // True also drops the link to the original file.
  virtual HRESULT STDMETHODCALLTYPE put_Saved(VARIANT_BOOL newVal) = 0;  // 6
  // Invalid characters become blanks; the name is made unique in the
  // collection ("Part(1)"); fires WorksheetRenamed when it changed.
  virtual HRESULT STDMETHODCALLTYPE SetName(BSTR newVal, VARIANT_BOOL* res) = 0;  // 101
  virtual HRESULT STDMETHODCALLTYPE GetSettings(IWorksheetSettings** Settings) = 0;  // 102
  // A fresh thumbnail of the open document, else a copy of the recorded one.
  virtual HRESULT STDMETHODCALLTYPE SaveThumbnail(BSTR FileToSave, VARIANT_BOOL* saveResult) = 0;  // 103

 protected:
  ~IWorksheet() = default;
};
KS_DECLARE_IID(IWorksheet, "{AF34D92D-6C3F-4F88-80D8-232D6E8DD0FD}");
inline constexpr IID IID_IWorksheet = ks::IidOf<IWorksheet>();

// The whole record, for hosts (IUnknown). Neither member fires an event
// or touches the catalogue.
struct IWorksheetPrivate : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetWorksheetInfo(WorksheetInfoStruct* pInfo) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetWorksheetInfo(WorksheetInfoStruct* pInfo) = 0;

 protected:
  ~IWorksheetPrivate() = default;
};
KS_DECLARE_IID(IWorksheetPrivate, "{44D707CD-4F77-4DF4-9765-C7D553A3C12F}");
inline constexpr IID IID_IWorksheetPrivate = ks::IidOf<IWorksheetPrivate>();

KS_DISPATCH_TABLE(IWorksheet, ks::DispPropGet<&IWorksheet::get_Name>(u"Name", 0),
                  ks::DispPropGet<&IWorksheet::get_UniqueID>(u"UniqueID", 1),
                  ks::DispPropGet<&IWorksheet::get_Type>(u"Type", 2),
                  ks::DispPropGet<&IWorksheet::get_XMLFileName>(u"XMLFileName", 3),
                  ks::DispPropGet<&IWorksheet::get_HasLinkedDocument>(u"HasLinkedDocument", 4),
                  ks::DispPropGet<&IWorksheet::get_LinkedDocumentPath>(u"LinkedDocumentPath", 5),
                  ks::DispPropGet<&IWorksheet::get_Saved>(u"Saved", 6),
                  ks::DispPropPut<&IWorksheet::put_Saved>(u"Saved", 6),
                  ks::DispMethod<&IWorksheet::SetName>(u"SetName", 101),
                  ks::DispMethod<&IWorksheet::GetSettings>(u"GetSettings", 102),
                  ks::DispMethod<&IWorksheet::SaveThumbnail>(u"SaveThumbnail", 103));
