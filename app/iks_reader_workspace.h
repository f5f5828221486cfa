// The document set of the main program as scripts see it: the workspace
// (IKSReaderWorkspace, ProgID "KestranePro.Workspace"), its documents
// collection (IKSReaderDocuments) and each document (IKSReaderDocument).
// The multi-document component implements them over its open workspace;
// the main program's reader control hands them to its host.
//
//   ks::ComPtr<IKSReaderWorkspace> ws;           // IKSMDocComponent::GetWorkspace, queried
//   ks::ComPtr<IKSReaderDocuments> docs;
//   ws->get_Documents(docs.Put());               // a snapshot of the open documents
//   ks::ComPtr<IKSReaderDocument> first;
//   docs->get_item(1, first.Put());              // counted from 1
//   DocumentType type{};
//   first->get_Type(&type);
//
// All three are dual; dispids as listed. Members that fail report the
// failure to the user through the component and answer S_OK with a false
// or null result, unless their comment says otherwise.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"

// What a document shows (IKSReaderDocument::Type).
enum DocumentType : int {
  ksUnknownDocumentType = 0,
  ksOrbisDocumentType = 1,    // a 3D scene
  ksPloverDocumentType = 2,   // a drawing, raster image or metafile
  ksWebPageDocumentType = 3,  // never answered
  ksOtherDocumentType = 4,    // a web document
};

struct IKSReaderDocument : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* pVal) = 0;                         // 0
  // The document (and its tab) takes the name; its stored name stays.
  virtual HRESULT STDMETHODCALLTYPE put_Name(BSTR newVal) = 0;                        // 0
  // The reader object; not available (E_NOTIMPL).
  virtual HRESULT STDMETHODCALLTYPE get_Reader(IDispatch** pVal) = 0;                 // 1000
  // The document's unique id, a GUID in braces.
  virtual HRESULT STDMETHODCALLTYPE get_ID(BSTR* pVal) = 0;                           // 1001
  virtual HRESULT STDMETHODCALLTYPE get_Type(DocumentType* pVal) = 0;                 // 1002
  // The viewer control of the document (E_FAIL after a reported failure).
  virtual HRESULT STDMETHODCALLTYPE GetViewerObject(IDispatch** viewer) = 0;          // 100
  virtual HRESULT STDMETHODCALLTYPE Activate(VARIANT_BOOL* result) = 0;               // 102
  // Writes the document's thumbnail to the file (E_FAIL after a reported failure).
  virtual HRESULT STDMETHODCALLTYPE GetThumbnail(BSTR thumbnailFile, VARIANT_BOOL* result) = 0;  // 103
  virtual HRESULT STDMETHODCALLTYPE Rename(BSTR Name, VARIANT_BOOL* result) = 0;      // 104

 protected:
  ~IKSReaderDocument() = default;
};
KS_DECLARE_IID(IKSReaderDocument, "{B5805FAB-FDB6-425C-9076-260430E189F9}");
inline constexpr IID IID_IKSReaderDocument = ks::IidOf<IKSReaderDocument>();

struct IKSReaderDocuments : IDispatch {
  // VARIANTs holding each document's IDispatch.
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** ppUnk) = 0;              // -4
  // Counted from 1: 0 or less E_INVALIDARG, past the end E_FAIL.
  virtual HRESULT STDMETHODCALLTYPE get_item(LONG Index, IKSReaderDocument** pVal) = 0;  // 0
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* pVal) = 0;                        // 3
  // A new empty 3D (1) or 2D (2) document; *pVal stays null.
  virtual HRESULT STDMETHODCALLTYPE New(DocumentType docType, IKSReaderDocument** pVal) = 0;  // 100
  // Counted from 0; flag 2 asks the user to confirm.
  virtual HRESULT STDMETHODCALLTYPE Remove(LONG Index, LONG Flags, VARIANT_BOOL* result) = 0;  // 101
  virtual HRESULT STDMETHODCALLTYPE Move(LONG Index, LONG before, VARIANT_BOOL* result) = 0;   // 102

 protected:
  ~IKSReaderDocuments() = default;
};
KS_DECLARE_IID(IKSReaderDocuments, "{B5805FAB-FDB6-425C-9076-260430E189F8}");
inline constexpr IID IID_IKSReaderDocuments = ks::IidOf<IKSReaderDocuments>();

struct IKSReaderWorkspace : IDispatch {
  // The full path of the workspace's package.
  virtual HRESULT STDMETHODCALLTYPE get_FullName(BSTR* pVal) = 0;                     // 0
  // The reader object; not available (E_NOTIMPL).
  virtual HRESULT STDMETHODCALLTYPE get_Reader(IDispatch** pVal) = 0;                 // 1000
  // The package's file name without folder and extension.
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* pVal) = 0;                         // 1001
  // The package's folder.
  virtual HRESULT STDMETHODCALLTYPE get_Path(BSTR* pVal) = 0;                         // 1002
  // A new snapshot of the open documents.
  virtual HRESULT STDMETHODCALLTYPE get_Documents(IKSReaderDocuments** pVal) = 0;     // 1003
  // Flag 4: the open dialog chooses the file.
  virtual HRESULT STDMETHODCALLTYPE Open(BSTR Path, LONG Flags, VARIANT_BOOL* result) = 0;  // 100
  // Flag 4: saved through the save-as dialog.
  virtual HRESULT STDMETHODCALLTYPE Save(LONG Flags, VARIANT_BOOL* result) = 0;       // 101
  // Flags 1, 2 and 8 are refused; flag 4 asks for the target.
  virtual HRESULT STDMETHODCALLTYPE SaveAs(BSTR Path, LONG Flags, VARIANT_BOOL* result) = 0;  // 102
  virtual HRESULT STDMETHODCALLTYPE MailTo(BSTR recipients, VARIANT_BOOL* result) = 0;  // 103
  // Flags must be exactly 2.
  virtual HRESULT STDMETHODCALLTYPE SaveActiveDocumentAs(BSTR Path, LONG Flags, VARIANT_BOOL* result) = 0;  // 104
  // Flag 2 is refused; flag 4 lets the user choose the file.
  virtual HRESULT STDMETHODCALLTYPE ImportToActiveDocument(BSTR Path, LONG Flags, VARIANT_BOOL* result) = 0;  // 105
  // The workspace's export; its HRESULT unchanged, nothing reported.
  virtual HRESULT STDMETHODCALLTYPE Export(BSTR exporterName, BSTR targetFilename, VARIANT_BOOL* result) = 0;  // 106
  // "DocumentsHaveChanged", "DocumentsSaved" or "NoChanges".
  virtual HRESULT STDMETHODCALLTYPE IsObjectModified(BSTR* state) = 0;                // 107

 protected:
  ~IKSReaderWorkspace() = default;
};
KS_DECLARE_IID(IKSReaderWorkspace, "{B5805FAB-FDB6-425C-9076-260430E189F7}");
inline constexpr IID IID_IKSReaderWorkspace = ks::IidOf<IKSReaderWorkspace>();

KS_DISPATCH_TABLE(IKSReaderDocument, ks::DispPropGet<&IKSReaderDocument::get_Name>(u"Name", DISPID_VALUE),
                  ks::DispPropPut<&IKSReaderDocument::put_Name>(u"Name", DISPID_VALUE),
                  ks::DispPropGet<&IKSReaderDocument::get_Reader>(u"Reader", 1000),
                  ks::DispPropGet<&IKSReaderDocument::get_ID>(u"ID", 1001),
                  ks::DispPropGet<&IKSReaderDocument::get_Type>(u"Type", 1002),
                  ks::DispMethod<&IKSReaderDocument::GetViewerObject>(u"GetViewerObject", 100),
                  ks::DispMethod<&IKSReaderDocument::Activate>(u"Activate", 102),
                  ks::DispMethod<&IKSReaderDocument::GetThumbnail>(u"GetThumbnail", 103),
                  ks::DispMethod<&IKSReaderDocument::Rename>(u"Rename", 104))

KS_DISPATCH_TABLE(IKSReaderDocuments,
                  ks::DispPropGet<&IKSReaderDocuments::get__NewEnum>(u"_NewEnum", DISPID_NEWENUM),
                  ks::DispPropGet<&IKSReaderDocuments::get_item>(u"item", DISPID_VALUE),
                  ks::DispPropGet<&IKSReaderDocuments::get_Count>(u"Count", 3),
                  ks::DispMethod<&IKSReaderDocuments::New>(u"New", 100),
                  ks::DispMethod<&IKSReaderDocuments::Remove>(u"Remove", 101, /*optional=*/1),
                  ks::DispMethod<&IKSReaderDocuments::Move>(u"Move", 102))

KS_DISPATCH_TABLE(IKSReaderWorkspace, ks::DispPropGet<&IKSReaderWorkspace::get_FullName>(u"FullName", DISPID_VALUE),
                  ks::DispPropGet<&IKSReaderWorkspace::get_Reader>(u"Reader", 1000),
                  ks::DispPropGet<&IKSReaderWorkspace::get_Name>(u"Name", 1001),
                  ks::DispPropGet<&IKSReaderWorkspace::get_Path>(u"Path", 1002),
                  ks::DispPropGet<&IKSReaderWorkspace::get_Documents>(u"Documents", 1003),
                  ks::DispMethod<&IKSReaderWorkspace::Open>(u"Open", 100, /*optional=*/1),
                  ks::DispMethod<&IKSReaderWorkspace::Save>(u"Save", 101, /*optional=*/1),
                  ks::DispMethod<&IKSReaderWorkspace::SaveAs>(u"SaveAs", 102, /*optional=*/1),
                  ks::DispMethod<&IKSReaderWorkspace::MailTo>(u"MailTo", 103),
                  ks::DispMethod<&IKSReaderWorkspace::SaveActiveDocumentAs>(u"SaveActiveDocumentAs", 104,
                                                                             /*optional=*/1),
                  ks::DispMethod<&IKSReaderWorkspace::ImportToActiveDocument>(u"ImportToActiveDocument", 105,
                                                                               /*optional=*/1),
                  ks::DispMethod<&IKSReaderWorkspace::Export>(u"Export", 106),
                  ks::DispMethod<&IKSReaderWorkspace::IsObjectModified>(u"IsObjectModified", 107))
