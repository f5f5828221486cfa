// Viewer components of the tests, under the ProgIDs the document hosts
// create ("KestranePro.Viewer", "KestranePro.2DViewer",
// "KestranePro.GenViewer"): components on the framework with the
// automation members the multi-document component calls, over the real
// controls (the 3D viewer holds an Orbis control and loads "OpenXML"'s
// scene into it, the 2D viewer a Plover control and its document; the
// generic one has none). Each records the member calls it gets, readable
// as "Calls" ("SetUID {...}|New|GetViewerHostWnd|OpenXML \"a b.xml\"").
//
// A viewer whose name (SetName) holds "(keep)" refuses "Close"; one whose
// name holds "(changed)" answers "GetHasChanged" true. Each takes the verbs
// "ViewerVerb" and "checkout" (recorded as "Perform <verb>").
//
// Saving goes through the real controls: "SaveBinaries" (IOrvSaving),
// "SaveXML" ("plv_<uid>.xml" in the folder; the generic viewer writes a
// page), "SavePreview" ("BirdEye.bmp", a snapshot of the control). A name
// holding "(nobinaries)" or "(nopreview)" makes that member answer false.
// The 2D viewer's snapshot members hand the 3D control and the source id
// to the 2D control (LoadSnapshot, CreateOrbisSnapshot), and answer false
// when the control is no 3D control, the 2D control takes nothing, or the
// name holds "(nosnapshot)". The 3D viewer's "ExportBMP" writes the control's
// snapshot; its "ExportJPG" answers the integer 1, not a boolean.
#pragma once

#include "framework/iks_component_automation.h"
#include "platform/com/bstr.h"
#include "platform/com/dispatchtable.h"

// The members every test viewer has.
struct IKSTestViewer : IKS_ComponentAutomation {
  virtual HRESULT STDMETHODCALLTYPE SetUID(BSTR uid) = 0;                     // 100
  virtual HRESULT STDMETHODCALLTYPE SetName(BSTR name) = 0;                   // 101
  virtual HRESULT STDMETHODCALLTYPE SetWorkspacePathName(BSTR path) = 0;      // 102
  virtual HRESULT STDMETHODCALLTYPE SetWorkingFolder(BSTR folder) = 0;        // 103
  virtual HRESULT STDMETHODCALLTYPE New(VARIANT_BOOL* result) = 0;            // 104
  virtual HRESULT STDMETHODCALLTYPE GetViewerHostWnd(LONG* window) = 0;       // 105
  virtual HRESULT STDMETHODCALLTYPE GetControl(IDispatch** control) = 0;      // 106
  virtual HRESULT STDMETHODCALLTYPE OpenXML(BSTR path, VARIANT_BOOL* result) = 0;  // 107
  virtual HRESULT STDMETHODCALLTYPE Close(VARIANT_BOOL* result) = 0;          // 108
  virtual HRESULT STDMETHODCALLTYPE GetHasChanged(VARIANT_BOOL* changed) = 0; // 109
  // The 3D viewer's own.
  virtual HRESULT STDMETHODCALLTYPE DemandLoad() = 0;                         // 110
  virtual HRESULT STDMETHODCALLTYPE Navigate(BSTR link, VARIANT_BOOL* result) = 0;  // 111
  // The 3D and 2D viewers' own.
  virtual HRESULT STDMETHODCALLTYPE Import(BSTR path, VARIANT_BOOL* result) = 0;  // 112
  // The snapshot answers: the 3D viewer's copies, the 2D viewer's paste.
  virtual HRESULT STDMETHODCALLTYPE CanCopySnapshot(VARIANT_BOOL* result) = 0;            // 113
  virtual HRESULT STDMETHODCALLTYPE CanCopyVectorSnapshot(VARIANT_BOOL* result) = 0;      // 114
  virtual HRESULT STDMETHODCALLTYPE CanPasteSnapshotFromInfo(VARIANT_BOOL* result) = 0;   // 115
  // Saving, printing and the commands the component passes on.
  virtual HRESULT STDMETHODCALLTYPE SaveBinaries(BSTR folder, VARIANT_BOOL* result) = 0;  // 116
  virtual HRESULT STDMETHODCALLTYPE SaveXML(BSTR folder, VARIANT_BOOL* result) = 0;       // 117
  virtual HRESULT STDMETHODCALLTYPE SavePreview(BSTR folder, VARIANT_BOOL* result) = 0;   // 118
  virtual HRESULT STDMETHODCALLTYPE SetHasChanged(VARIANT_BOOL changed) = 0;              // 119
  virtual HRESULT STDMETHODCALLTYPE Print(VARIANT_BOOL* result) = 0;                      // 120
  virtual HRESULT STDMETHODCALLTYPE PrintRegion(VARIANT_BOOL* result) = 0;                // 121
  virtual HRESULT STDMETHODCALLTYPE PrintPreview(VARIANT_BOOL region, VARIANT_BOOL* result) = 0;  // 122
  virtual HRESULT STDMETHODCALLTYPE Stop(VARIANT_BOOL* result) = 0;                       // 123
  virtual HRESULT STDMETHODCALLTYPE ClpCopy() = 0;                                         // 124
  virtual HRESULT STDMETHODCALLTYPE ClpPaste() = 0;                                        // 125
  virtual HRESULT STDMETHODCALLTYPE LargeToolbars(VARIANT_BOOL large) = 0;                // 126
  virtual HRESULT STDMETHODCALLTYPE ExportBMP(BSTR path, VARIANT_BOOL* result) = 0;       // 127
  virtual HRESULT STDMETHODCALLTYPE ExportJPG(BSTR path, LONG* result) = 0;               // 128
  virtual HRESULT STDMETHODCALLTYPE ExportEMF(BSTR path, VARIANT_BOOL* result) = 0;       // 129
  virtual HRESULT STDMETHODCALLTYPE ExportU3D(BSTR path, VARIANT_BOOL* result) = 0;       // 130
  virtual HRESULT STDMETHODCALLTYPE ExportSectionEMF(BSTR path, VARIANT_BOOL* result) = 0;  // 131
  virtual HRESULT STDMETHODCALLTYPE Snapshot(IDispatch* control, BSTR source, VARIANT_BOOL* result) = 0;        // 132
  virtual HRESULT STDMETHODCALLTYPE VectorSnapshot(IDispatch* control, BSTR source, VARIANT_BOOL* result) = 0;  // 133
  virtual HRESULT STDMETHODCALLTYPE PasteSnapshotFromInfo(IDispatch* control, BSTR source, VARIANT_BOOL* result) = 0;  // 134
  // What the tests read.
  virtual HRESULT STDMETHODCALLTYPE get_Calls(BSTR* calls) = 0;               // 900
  // The record emptied, its room kept: long benchmark runs stay bounded.
  virtual HRESULT STDMETHODCALLTYPE ClearCalls() = 0;                         // 901

 protected:
  ~IKSTestViewer() = default;
};

#define KS_TEST_VIEWER_COMMON_MEMBERS(I)                                              \
  KS_COMPONENT_AUTOMATION_MEMBERS, ks::DispMethod<&I::SetUID>(u"SetUID", 100),          \
      ks::DispMethod<&I::SetName>(u"SetName", 101),                                     \
      ks::DispMethod<&I::SetWorkspacePathName>(u"SetWorkspacePathName", 102),           \
      ks::DispMethod<&I::SetWorkingFolder>(u"SetWorkingFolder", 103),                   \
      ks::DispMethod<&I::New>(u"New", 104), ks::DispMethod<&I::GetViewerHostWnd>(u"GetViewerHostWnd", 105), \
      ks::DispMethod<&I::GetControl>(u"GetControl", 106), ks::DispMethod<&I::OpenXML>(u"OpenXML", 107),      \
      ks::DispMethod<&I::Close>(u"Close", 108), ks::DispMethod<&I::GetHasChanged>(u"GetHasChanged", 109),   \
      ks::DispMethod<&I::SaveBinaries>(u"SaveBinaries", 116), ks::DispMethod<&I::SaveXML>(u"SaveXML", 117),  \
      ks::DispMethod<&I::SetHasChanged>(u"SetHasChanged", 119),                                             \
      ks::DispPropGet<&I::get_Calls>(u"Calls", 900), ks::DispMethod<&I::ClearCalls>(u"ClearCalls", 901)

// What the 3D and 2D viewers both have.
#define KS_TEST_VIEWER_DOCUMENT_MEMBERS(I)                                                                  \
  ks::DispMethod<&I::Import>(u"Import", 112), ks::DispMethod<&I::SavePreview>(u"SavePreview", 118),          \
      ks::DispMethod<&I::Print>(u"Print", 120), ks::DispMethod<&I::PrintPreview>(u"PrintPreview", 122),      \
      ks::DispMethod<&I::Stop>(u"Stop", 123), ks::DispMethod<&I::ClpCopy>(u"ClpCopy", 124),                  \
      ks::DispMethod<&I::ClpPaste>(u"ClpPaste", 125), ks::DispMethod<&I::LargeToolbars>(u"LargeToolbars", 126), \
      ks::DispMethod<&I::ExportBMP>(u"ExportBMP", 127), ks::DispMethod<&I::ExportJPG>(u"ExportJPG", 128),    \
      ks::DispMethod<&I::ExportEMF>(u"ExportEMF", 129)

// Each viewer kind answers by name only the members its real viewer has.
struct IKSTestViewer3D : IKSTestViewer {
 protected:
  ~IKSTestViewer3D() = default;
};
KS_DECLARE_IID(IKSTestViewer3D, "{5E0C7A13-2B84-4F6D-9A31-7C5D8E2F1B40}");
KS_DISPATCH_TABLE(IKSTestViewer3D, KS_TEST_VIEWER_COMMON_MEMBERS(IKSTestViewer3D),
                  ks::DispMethod<&IKSTestViewer3D::DemandLoad>(u"DemandLoad", 110),
                  ks::DispMethod<&IKSTestViewer3D::Navigate>(u"Navigate", 111),
                  KS_TEST_VIEWER_DOCUMENT_MEMBERS(IKSTestViewer3D),
                  ks::DispMethod<&IKSTestViewer3D::CanCopySnapshot>(u"CanCopySnapshot", 113),
                  ks::DispMethod<&IKSTestViewer3D::CanCopyVectorSnapshot>(u"CanCopyVectorSnapshot", 114),
                  ks::DispMethod<&IKSTestViewer3D::ExportU3D>(u"ExportU3D", 130),
                  ks::DispMethod<&IKSTestViewer3D::ExportSectionEMF>(u"ExportSectionEMF", 131))

struct IKSTestViewer2D : IKSTestViewer {
 protected:
  ~IKSTestViewer2D() = default;
};
KS_DECLARE_IID(IKSTestViewer2D, "{5E0C7A13-2B84-4F6D-9A31-7C5D8E2F1B41}");
KS_DISPATCH_TABLE(IKSTestViewer2D, KS_TEST_VIEWER_COMMON_MEMBERS(IKSTestViewer2D),
                  KS_TEST_VIEWER_DOCUMENT_MEMBERS(IKSTestViewer2D),
                  ks::DispMethod<&IKSTestViewer2D::CanPasteSnapshotFromInfo>(u"CanPasteSnapshotFromInfo", 115),
                  ks::DispMethod<&IKSTestViewer2D::PrintRegion>(u"PrintRegion", 121),
                  ks::DispMethod<&IKSTestViewer2D::Snapshot>(u"Snapshot", 132),
                  ks::DispMethod<&IKSTestViewer2D::VectorSnapshot>(u"VectorSnapshot", 133),
                  ks::DispMethod<&IKSTestViewer2D::PasteSnapshotFromInfo>(u"PasteSnapshotFromInfo", 134))

struct IKSTestGenViewer : IKSTestViewer {
 protected:
  ~IKSTestGenViewer() = default;
};
KS_DECLARE_IID(IKSTestGenViewer, "{5E0C7A13-2B84-4F6D-9A31-7C5D8E2F1B42}");
KS_DISPATCH_TABLE(IKSTestGenViewer, KS_TEST_VIEWER_COMMON_MEMBERS(IKSTestGenViewer))

inline constexpr CLSID CLSID_KS_TestViewer3D = ks::GuidLiteral("{8A4F2D61-3C95-4E7B-B0A2-6D1E9F3C5A70}");
inline constexpr CLSID CLSID_KS_TestViewer2D = ks::GuidLiteral("{8A4F2D61-3C95-4E7B-B0A2-6D1E9F3C5A71}");
inline constexpr CLSID CLSID_KS_TestGenViewer = ks::GuidLiteral("{8A4F2D61-3C95-4E7B-B0A2-6D1E9F3C5A72}");
