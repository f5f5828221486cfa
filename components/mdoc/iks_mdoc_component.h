// IKSMDocComponent: the automation interface of the multi-document
// component "KestranePro.MDoc" (KS_MDoc), which shows the documents of one
// workspace in tabs. The six members every component's interface begins
// with come first (dispids 1-6), then its own, in slot order with their
// dispids.
//
//   ks::ComPtr<IKSMDocComponent> mdoc;            // QueryInterface of the component
//   VARIANT_BOOL changed = VARIANT_FALSE;
//   mdoc->GetHasChanged(&changed);
//   ks::ComPtr<IDispatch> workspace;
//   mdoc->GetWorkspace(workspace.Put());          // an IKSReaderWorkspace (app/iks_reader_workspace.h)
//
// Members answer S_OK after a failure they reported to the user (and kept
// as the component's last error), except fileName, FindDocument and
// GetActiveDocument, which answer E_FAIL. Called on the host's UI thread.
#pragma once

#include "framework/iks_component_automation.h"

// The order of these declarations is the vtable layout that early-bound callers are compiled
// against, so inserting, removing or reordering a member shifts the slots after it and breaks
// them. The trailing numbers are only comments: the dispids in effect are those in the dispatch
// table below, and the two must be kept in step.
struct IKSMDocComponent : IKS_ComponentAutomation {
  // The only property among the interface's own members; the table publishes it without the get_
  // prefix, as fileName. By COM convention the caller frees the returned BSTR with SysFreeString.
  virtual HRESULT STDMETHODCALLTYPE get_FileName(BSTR* pVal) = 0;                          // 7
  // The dispids jump from 7 to 100 although the slot directly follows the previous one: slot and
  // dispid are independent. From here to HasDocumentSaved they run from 100 to 145 without a gap.
  virtual HRESULT STDMETHODCALLTYPE CopyPasteSnapshot() = 0;                               // 100
  virtual HRESULT STDMETHODCALLTYPE CopySnapshot() = 0;                                    // 101
  virtual HRESULT STDMETHODCALLTYPE PasteSnapshot() = 0;                                   // 102
  virtual HRESULT STDMETHODCALLTYPE CopyPasteVectorSnapshot() = 0;                         // 103
  virtual HRESULT STDMETHODCALLTYPE CopyVectorSnapshot() = 0;                              // 104
  virtual HRESULT STDMETHODCALLTYPE PasteVectorSnapshot() = 0;                             // 105
  // Input BSTRs stay owned by the caller. S_OK does not prove that the document opened, since a
  // failure already reported to the user gives S_OK as well; the component's last error tells the
  // two apart.
  virtual HRESULT STDMETHODCALLTYPE Open(BSTR path, BSTR title) = 0;                       // 106
  virtual HRESULT STDMETHODCALLTYPE Import(BSTR path, BSTR title) = 0;                     // 107
  virtual HRESULT STDMETHODCALLTYPE Save() = 0;                                            // 108
  virtual HRESULT STDMETHODCALLTYPE SaveAs(BSTR path) = 0;                                 // 109
  virtual HRESULT STDMETHODCALLTYPE SaveCopy(BSTR path) = 0;                               // 110
  virtual HRESULT STDMETHODCALLTYPE Close() = 0;                                           // 111
  virtual HRESULT STDMETHODCALLTYPE CloseWorkspace() = 0;                                  // 112
  virtual HRESULT STDMETHODCALLTYPE AddDoc(BSTR path) = 0;                                 // 113
  virtual HRESULT STDMETHODCALLTYPE RemoveDoc() = 0;                                       // 114
  virtual HRESULT STDMETHODCALLTYPE NewDoc2D() = 0;                                        // 115
  virtual HRESULT STDMETHODCALLTYPE NewDoc3D() = 0;                                        // 116
  virtual HRESULT STDMETHODCALLTYPE SendMail() = 0;                                        // 117
  virtual HRESULT STDMETHODCALLTYPE PrintFile(BSTR path, BSTR title) = 0;                  // 118
  // Unlike fileName, this is published as a method, so a late-bound client calls it rather than
  // reading a property. The caller frees the string.
  virtual HRESULT STDMETHODCALLTYPE GetDocumentName(BSTR* name) = 0;                       // 119
  // Hands out a plain IUnknown, so a client must call QueryInterface for the interface it wants,
  // and by COM rules release both pointers.
  virtual HRESULT STDMETHODCALLTYPE GetActiveComponent(IUnknown** component) = 0;          // 120
  // A reported failure also answers S_OK here, so start with a null pointer and test it before use
  // instead of relying on the HRESULT.
  virtual HRESULT STDMETHODCALLTYPE GetWorkspace(IDispatch** workspace) = 0;               // 121
  // The VARIANT is passed by value, but whatever it holds still belongs to the caller, who clears
  // it after the call. Here the HRESULT can be relied on: failure is E_FAIL, not a reported S_OK.
  virtual HRESULT STDMETHODCALLTYPE FindDocument(VARIANT document, IDispatch** ppdispDocument) = 0;  // 122
  // The outcome is in result, as the HRESULT can be S_OK after a reported failure. VARIANT_TRUE is
  // -1 and not 1, so compare with VARIANT_FALSE instead of TRUE. The same holds for the four moves
  // that follow.
  virtual HRESULT STDMETHODCALLTYPE GotoDocument(VARIANT document, VARIANT_BOOL* result) = 0;       // 123
  virtual HRESULT STDMETHODCALLTYPE FirstDocument(VARIANT_BOOL* result) = 0;               // 124
  virtual HRESULT STDMETHODCALLTYPE LastDocument(VARIANT_BOOL* result) = 0;                // 125
  virtual HRESULT STDMETHODCALLTYPE NextDocument(VARIANT_BOOL* result) = 0;                // 126
  virtual HRESULT STDMETHODCALLTYPE PrevDocument(VARIANT_BOOL* result) = 0;                // 127
  // Answers E_FAIL on failure, like FindDocument and unlike GetWorkspace, so a caller can branch
  // on the HRESULT.
  virtual HRESULT STDMETHODCALLTYPE GetActiveDocument(IDispatch** ppdispDocument) = 0;     // 128
  // The window handle travels as a 32-bit LONG, which automation clients can pass. Window handles
  // have only 32 significant bits even in 64-bit processes, so converting with HandleToLong and
  // LongToHandle loses nothing.
  virtual HRESULT STDMETHODCALLTYPE HostDocumentViewer(VARIANT document, LONG hwndParent) = 0;  // 129
  // The type is passed as text, not as an enumeration. ExportSection has the same parameters, so
  // swapping the two compiles without any complaint.
  virtual HRESULT STDMETHODCALLTYPE Export(BSTR type, BSTR path, VARIANT_BOOL* result) = 0;     // 130
  virtual HRESULT STDMETHODCALLTYPE Print() = 0;                                           // 131
  virtual HRESULT STDMETHODCALLTYPE PrintRegion() = 0;                                     // 132
  virtual HRESULT STDMETHODCALLTYPE PrintPreview() = 0;                                    // 133
  virtual HRESULT STDMETHODCALLTYPE ShareDocWizard() = 0;                                  // 134
  virtual HRESULT STDMETHODCALLTYPE Stop(VARIANT_BOOL* result) = 0;                        // 135
  // Takes a VARIANT_BOOL, so C++ callers should pass VARIANT_TRUE or VARIANT_FALSE rather than
  // bool or TRUE.
  virtual HRESULT STDMETHODCALLTYPE LargeToolbars(VARIANT_BOOL large) = 0;                 // 136
  virtual HRESULT STDMETHODCALLTYPE ExportSection(BSTR type, BSTR path, VARIANT_BOOL* result) = 0;  // 137
  virtual HRESULT STDMETHODCALLTYPE GetHasChanged(VARIANT_BOOL* changed) = 0;              // 138
  virtual HRESULT STDMETHODCALLTYPE ClpCopy() = 0;                                         // 139
  virtual HRESULT STDMETHODCALLTYPE ClpPaste() = 0;                                        // 140
  virtual HRESULT STDMETHODCALLTYPE DisplayHelp() = 0;                                     // 141
  // Open with a flags argument added. It has its own slot and dispid because the signature of Open
  // cannot change without breaking its existing callers.
  virtual HRESULT STDMETHODCALLTYPE OpenEx(BSTR path, BSTR title, LONG flags) = 0;         // 142
  virtual HRESULT STDMETHODCALLTYPE ExecDataDlg() = 0;                                     // 143
  virtual HRESULT STDMETHODCALLTYPE ExecImageDlg() = 0;                                    // 144
  virtual HRESULT STDMETHODCALLTYPE HasDocumentSaved(VARIANT_BOOL* saved) = 0;             // 145
  // The dispids jump again, from 145 to 200, while the slots simply continue.
  virtual HRESULT STDMETHODCALLTYPE CheckOut() = 0;                                        // 200
  virtual HRESULT STDMETHODCALLTYPE CheckIn() = 0;                                         // 201

 protected:
  // Protected and not virtual: clients cannot delete through the interface and must end their use
  // with Release, and no destructor slot enters the vtable.
  ~IKSMDocComponent() = default;
};
// Ties the GUID to the type so that ks::IidOf can find it; it therefore has to come before the
// constant below. The GUID stands for this exact layout, so an incompatible change to the
// interface needs a new one.
KS_DECLARE_IID(IKSMDocComponent, "{019D8ACD-B426-4DBB-9CEF-8ACA531480D3}");
inline constexpr IID IID_IKSMDocComponent = ks::IidOf<IKSMDocComponent>();

// Maps names and dispids to members for late-bound callers: a script that asks for "Open" gets
// 106, and invoking 106 reaches IKSMDocComponent::Open. Clients may store dispids, so published
// numbers and names must stay as they are. The inherited members come first through the macro, and
// a new method needs an entry here as well as its declaration above.
KS_DISPATCH_TABLE(IKSMDocComponent, KS_COMPONENT_AUTOMATION_MEMBERS,
                  ks::DispPropGet<&IKSMDocComponent::get_FileName>(u"fileName", 7),
                  ks::DispMethod<&IKSMDocComponent::CopyPasteSnapshot>(u"CopyPasteSnapshot", 100),
                  ks::DispMethod<&IKSMDocComponent::CopySnapshot>(u"CopySnapshot", 101),
                  ks::DispMethod<&IKSMDocComponent::PasteSnapshot>(u"PasteSnapshot", 102),
                  ks::DispMethod<&IKSMDocComponent::CopyPasteVectorSnapshot>(u"CopyPasteVectorSnapshot", 103),
                  ks::DispMethod<&IKSMDocComponent::CopyVectorSnapshot>(u"CopyVectorSnapshot", 104),
                  ks::DispMethod<&IKSMDocComponent::PasteVectorSnapshot>(u"PasteVectorSnapshot", 105),
                  ks::DispMethod<&IKSMDocComponent::Open>(u"Open", 106),
                  ks::DispMethod<&IKSMDocComponent::Import>(u"Import", 107),
                  ks::DispMethod<&IKSMDocComponent::Save>(u"Save", 108),
                  ks::DispMethod<&IKSMDocComponent::SaveAs>(u"SaveAs", 109),
                  ks::DispMethod<&IKSMDocComponent::SaveCopy>(u"SaveCopy", 110),
                  ks::DispMethod<&IKSMDocComponent::Close>(u"Close", 111),
                  ks::DispMethod<&IKSMDocComponent::CloseWorkspace>(u"CloseWorkspace", 112),
                  ks::DispMethod<&IKSMDocComponent::AddDoc>(u"AddDoc", 113),
                  ks::DispMethod<&IKSMDocComponent::RemoveDoc>(u"RemoveDoc", 114),
                  ks::DispMethod<&IKSMDocComponent::NewDoc2D>(u"NewDoc2D", 115),
                  ks::DispMethod<&IKSMDocComponent::NewDoc3D>(u"NewDoc3D", 116),
                  ks::DispMethod<&IKSMDocComponent::SendMail>(u"SendMail", 117),
                  ks::DispMethod<&IKSMDocComponent::PrintFile>(u"PrintFile", 118),
                  ks::DispMethod<&IKSMDocComponent::GetDocumentName>(u"GetDocumentName", 119),
                  ks::DispMethod<&IKSMDocComponent::GetActiveComponent>(u"GetActiveComponent", 120),
                  ks::DispMethod<&IKSMDocComponent::GetWorkspace>(u"GetWorkspace", 121),
                  ks::DispMethod<&IKSMDocComponent::FindDocument>(u"FindDocument", 122),
                  ks::DispMethod<&IKSMDocComponent::GotoDocument>(u"GotoDocument", 123),
                  ks::DispMethod<&IKSMDocComponent::FirstDocument>(u"FirstDocument", 124),
                  ks::DispMethod<&IKSMDocComponent::LastDocument>(u"LastDocument", 125),
                  ks::DispMethod<&IKSMDocComponent::NextDocument>(u"NextDocument", 126),
                  ks::DispMethod<&IKSMDocComponent::PrevDocument>(u"PrevDocument", 127),
                  ks::DispMethod<&IKSMDocComponent::GetActiveDocument>(u"GetActiveDocument", 128),
                  ks::DispMethod<&IKSMDocComponent::HostDocumentViewer>(u"HostDocumentViewer", 129),
                  ks::DispMethod<&IKSMDocComponent::Export>(u"Export", 130),
                  ks::DispMethod<&IKSMDocComponent::Print>(u"Print", 131),
                  ks::DispMethod<&IKSMDocComponent::PrintRegion>(u"PrintRegion", 132),
                  ks::DispMethod<&IKSMDocComponent::PrintPreview>(u"PrintPreview", 133),
                  ks::DispMethod<&IKSMDocComponent::ShareDocWizard>(u"ShareDocWizard", 134),
                  ks::DispMethod<&IKSMDocComponent::Stop>(u"Stop", 135),
                  ks::DispMethod<&IKSMDocComponent::LargeToolbars>(u"LargeToolbars", 136),
                  ks::DispMethod<&IKSMDocComponent::ExportSection>(u"ExportSection", 137),
                  ks::DispMethod<&IKSMDocComponent::GetHasChanged>(u"GetHasChanged", 138),
                  ks::DispMethod<&IKSMDocComponent::ClpCopy>(u"ClpCopy", 139),
                  ks::DispMethod<&IKSMDocComponent::ClpPaste>(u"ClpPaste", 140),
                  ks::DispMethod<&IKSMDocComponent::DisplayHelp>(u"DisplayHelp", 141),
                  ks::DispMethod<&IKSMDocComponent::OpenEx>(u"OpenEx", 142),
                  ks::DispMethod<&IKSMDocComponent::ExecDataDlg>(u"ExecDataDlg", 143),
                  ks::DispMethod<&IKSMDocComponent::ExecImageDlg>(u"ExecImageDlg", 144),
                  ks::DispMethod<&IKSMDocComponent::HasDocumentSaved>(u"HasDocumentSaved", 145),
                  ks::DispMethod<&IKSMDocComponent::CheckOut>(u"CheckOut", 200),
                  ks::DispMethod<&IKSMDocComponent::CheckIn>(u"CheckIn", 201))
