// The automation interface of the 3D viewer component "KestranePro.Viewer"
// (IKSViewerComponent, dual): the six members every component's interface
// begins with, then the document members the multi-document component and
// scripts call late-bound, dispids 101 to 137. IKS_Viewer is the member-less
// marker by which a host tells a 3D viewer component from the others.
//
//   ks::ComPtr<IKSViewerComponent> viewer;           // QueryInterface of the component
//   viewer->SetUID(ks::Bstr(u"{...}"));
//   VARIANT_BOOL opened = VARIANT_FALSE;
//   viewer->OpenXML(ks::Bstr(u"/work/plv_{...}.xml"), &opened);   // named, loaded on activation
//   viewer->DemandLoad();                             // loaded now
//
// Every member from 101 on answers S_OK; a failure shows the member's error
// text and comes back as a false result. Results are VARIANT_BOOL, -1 for
// true. Members that run document work wait for the 3D control to be
// ready; they fail at once while the component holds no control.
#pragma once

#include "framework/iks_component_automation.h"

struct IKSViewerComponent : IKS_ComponentAutomation {
  virtual HRESULT STDMETHODCALLTYPE SetUID(BSTR bstrUID) = 0;                        // 101
  virtual HRESULT STDMETHODCALLTYPE SetName(BSTR bstrName) = 0;                      // 102
  virtual HRESULT STDMETHODCALLTYPE SetWorkspacePathName(BSTR path) = 0;             // 103
  virtual HRESULT STDMETHODCALLTYPE SetWorkingFolder(BSTR folder) = 0;               // 104
  virtual HRESULT STDMETHODCALLTYPE SetDocPath(BSTR path) = 0;                       // 105
  virtual HRESULT STDMETHODCALLTYPE DisplayHelp() = 0;                               // 106
  virtual HRESULT STDMETHODCALLTYPE New(VARIANT_BOOL* pVal) = 0;                     // 107
  virtual HRESULT STDMETHODCALLTYPE ExportBMP(BSTR path, VARIANT_BOOL* pVal) = 0;    // 108
  virtual HRESULT STDMETHODCALLTYPE ExportJPG(BSTR path, VARIANT_BOOL* pVal) = 0;    // 109
  virtual HRESULT STDMETHODCALLTYPE ExportU3D(BSTR path, VARIANT_BOOL* pVal) = 0;    // 110
  virtual HRESULT STDMETHODCALLTYPE ExportEMF(BSTR path, VARIANT_BOOL* pVal) = 0;    // 111
  virtual HRESULT STDMETHODCALLTYPE SendMail(VARIANT_BOOL* pVal) = 0;                // 112
  virtual HRESULT STDMETHODCALLTYPE Stop(VARIANT_BOOL* pVal) = 0;                    // 113
  virtual HRESULT STDMETHODCALLTYPE Print(VARIANT_BOOL* pVal) = 0;                   // 114
  virtual HRESULT STDMETHODCALLTYPE PrintFile(BSTR path, VARIANT_BOOL* pVal) = 0;    // 115
  // The region flag is not read.
  virtual HRESULT STDMETHODCALLTYPE PrintPreview(VARIANT_BOOL bPrintRegion, VARIANT_BOOL* pVal) = 0;  // 116
  virtual HRESULT STDMETHODCALLTYPE Navigate(BSTR url, VARIANT_BOOL* pVal) = 0;      // 117
  virtual HRESULT STDMETHODCALLTYPE Save(VARIANT_BOOL* pVal) = 0;                    // 118
  virtual HRESULT STDMETHODCALLTYPE SaveAs(BSTR path, VARIANT_BOOL* pVal) = 0;       // 119
  virtual HRESULT STDMETHODCALLTYPE SaveXML(BSTR folder, VARIANT_BOOL* pVal) = 0;    // 120
  virtual HRESULT STDMETHODCALLTYPE SaveBinaries(BSTR folder, VARIANT_BOOL* pVal) = 0;  // 121
  virtual HRESULT STDMETHODCALLTYPE SavePreview(BSTR folder, VARIANT_BOOL* pVal) = 0;   // 122
  virtual HRESULT STDMETHODCALLTYPE Import(BSTR path, VARIANT_BOOL* pVal) = 0;       // 123
  // Exactly OpenXML.
  virtual HRESULT STDMETHODCALLTYPE Open(BSTR path, VARIANT_BOOL* pVal) = 0;         // 124
  virtual HRESULT STDMETHODCALLTYPE OpenXML(BSTR path, VARIANT_BOOL* pVal) = 0;      // 125
  virtual HRESULT STDMETHODCALLTYPE Close(VARIANT_BOOL* pVal) = 0;                   // 126
  virtual HRESULT STDMETHODCALLTYPE ClpCopy() = 0;                                   // 127
  virtual HRESULT STDMETHODCALLTYPE ClpPaste() = 0;                                  // 128
  virtual HRESULT STDMETHODCALLTYPE DemandLoad() = 0;                                // 129
  virtual HRESULT STDMETHODCALLTYPE GetHasChanged(VARIANT_BOOL* pVal) = 0;           // 130
  virtual HRESULT STDMETHODCALLTYPE SetHasChanged(VARIANT_BOOL val) = 0;             // 131
  // A new reference to the 3D control's IDispatch; null without a control.
  virtual HRESULT STDMETHODCALLTYPE GetControl(IDispatch** ppdispControl) = 0;       // 132
  virtual HRESULT STDMETHODCALLTYPE CanCopySnapshot(VARIANT_BOOL* pVal) = 0;         // 133
  virtual HRESULT STDMETHODCALLTYPE CanCopyVectorSnapshot(VARIANT_BOOL* pVal) = 0;   // 134
  // The control's host window, as a number.
  virtual HRESULT STDMETHODCALLTYPE GetViewerHostWnd(LONG* hWndHost) = 0;            // 135
  virtual HRESULT STDMETHODCALLTYPE LargeToolbars(VARIANT_BOOL large) = 0;           // 136
  virtual HRESULT STDMETHODCALLTYPE ExportSectionEMF(BSTR path, VARIANT_BOOL* pVal) = 0;  // 137

 protected:
  ~IKSViewerComponent() = default;
};
KS_DECLARE_IID(IKSViewerComponent, "{49278DD5-B019-469E-AA85-9FDFFC39C1D4}");
inline constexpr IID IID_IKSViewerComponent = ks::IidOf<IKSViewerComponent>();

KS_DISPATCH_TABLE(IKSViewerComponent, KS_COMPONENT_AUTOMATION_MEMBERS,
                  ks::DispMethod<&IKSViewerComponent::SetUID>(u"SetUID", 101),
                  ks::DispMethod<&IKSViewerComponent::SetName>(u"SetName", 102),
                  ks::DispMethod<&IKSViewerComponent::SetWorkspacePathName>(u"SetWorkspacePathName", 103),
                  ks::DispMethod<&IKSViewerComponent::SetWorkingFolder>(u"SetWorkingFolder", 104),
                  ks::DispMethod<&IKSViewerComponent::SetDocPath>(u"SetDocPath", 105),
                  ks::DispMethod<&IKSViewerComponent::DisplayHelp>(u"DisplayHelp", 106),
                  ks::DispMethod<&IKSViewerComponent::New>(u"New", 107),
                  ks::DispMethod<&IKSViewerComponent::ExportBMP>(u"ExportBMP", 108),
                  ks::DispMethod<&IKSViewerComponent::ExportJPG>(u"ExportJPG", 109),
                  ks::DispMethod<&IKSViewerComponent::ExportU3D>(u"ExportU3D", 110),
                  ks::DispMethod<&IKSViewerComponent::ExportEMF>(u"ExportEMF", 111),
                  ks::DispMethod<&IKSViewerComponent::SendMail>(u"SendMail", 112),
                  ks::DispMethod<&IKSViewerComponent::Stop>(u"Stop", 113),
                  ks::DispMethod<&IKSViewerComponent::Print>(u"Print", 114),
                  ks::DispMethod<&IKSViewerComponent::PrintFile>(u"PrintFile", 115),
                  ks::DispMethod<&IKSViewerComponent::PrintPreview>(u"PrintPreview", 116),
                  ks::DispMethod<&IKSViewerComponent::Navigate>(u"Navigate", 117),
                  ks::DispMethod<&IKSViewerComponent::Save>(u"Save", 118),
                  ks::DispMethod<&IKSViewerComponent::SaveAs>(u"SaveAs", 119),
                  ks::DispMethod<&IKSViewerComponent::SaveXML>(u"SaveXML", 120),
                  ks::DispMethod<&IKSViewerComponent::SaveBinaries>(u"SaveBinaries", 121),
                  ks::DispMethod<&IKSViewerComponent::SavePreview>(u"SavePreview", 122),
                  ks::DispMethod<&IKSViewerComponent::Import>(u"Import", 123),
                  ks::DispMethod<&IKSViewerComponent::Open>(u"Open", 124),
                  ks::DispMethod<&IKSViewerComponent::OpenXML>(u"OpenXML", 125),
                  ks::DispMethod<&IKSViewerComponent::Close>(u"Close", 126),
                  ks::DispMethod<&IKSViewerComponent::ClpCopy>(u"ClpCopy", 127),
                  ks::DispMethod<&IKSViewerComponent::ClpPaste>(u"ClpPaste", 128),
                  ks::DispMethod<&IKSViewerComponent::DemandLoad>(u"DemandLoad", 129),
                  ks::DispMethod<&IKSViewerComponent::GetHasChanged>(u"GetHasChanged", 130),
                  ks::DispMethod<&IKSViewerComponent::SetHasChanged>(u"SetHasChanged", 131),
                  ks::DispMethod<&IKSViewerComponent::GetControl>(u"GetControl", 132),
                  ks::DispMethod<&IKSViewerComponent::CanCopySnapshot>(u"CanCopySnapshot", 133),
                  ks::DispMethod<&IKSViewerComponent::CanCopyVectorSnapshot>(u"CanCopyVectorSnapshot", 134),
                  ks::DispMethod<&IKSViewerComponent::GetViewerHostWnd>(u"GetViewerHostWnd", 135),
                  ks::DispMethod<&IKSViewerComponent::LargeToolbars>(u"LargeToolbars", 136),
                  ks::DispMethod<&IKSViewerComponent::ExportSectionEMF>(u"ExportSectionEMF", 137))

// The marker of a 3D viewer component; it has no members.
struct IKS_Viewer : IUnknown {
 protected:
  ~IKS_Viewer() = default;
};
KS_DECLARE_IID(IKS_Viewer, "{89FAE85E-F245-4CA0-BA1C-F5CD6DE842D0}");
inline constexpr IID IID_IKS_Viewer = ks::IidOf<IKS_Viewer>();
