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
      ks::DispPropGet<&I::get_Calls>(u"Calls", 900), ks::DispMethod<&I::ClearCalls>(u"ClearCalls", 901)

// Each viewer kind answers by name only the members its real viewer has.
struct IKSTestViewer3D : IKSTestViewer {
 protected:
  ~IKSTestViewer3D() = default;
};
KS_DECLARE_IID(IKSTestViewer3D, "{5E0C7A13-2B84-4F6D-9A31-7C5D8E2F1B40}");
KS_DISPATCH_TABLE(IKSTestViewer3D, KS_TEST_VIEWER_COMMON_MEMBERS(IKSTestViewer3D),
                  ks::DispMethod<&IKSTestViewer3D::DemandLoad>(u"DemandLoad", 110),
                  ks::DispMethod<&IKSTestViewer3D::Navigate>(u"Navigate", 111),
                  ks::DispMethod<&IKSTestViewer3D::Import>(u"Import", 112),
                  ks::DispMethod<&IKSTestViewer3D::CanCopySnapshot>(u"CanCopySnapshot", 113),
                  ks::DispMethod<&IKSTestViewer3D::CanCopyVectorSnapshot>(u"CanCopyVectorSnapshot", 114))

struct IKSTestViewer2D : IKSTestViewer {
 protected:
  ~IKSTestViewer2D() = default;
};
KS_DECLARE_IID(IKSTestViewer2D, "{5E0C7A13-2B84-4F6D-9A31-7C5D8E2F1B41}");
KS_DISPATCH_TABLE(IKSTestViewer2D, KS_TEST_VIEWER_COMMON_MEMBERS(IKSTestViewer2D),
                  ks::DispMethod<&IKSTestViewer2D::Import>(u"Import", 112),
                  ks::DispMethod<&IKSTestViewer2D::CanPasteSnapshotFromInfo>(u"CanPasteSnapshotFromInfo", 115))

struct IKSTestGenViewer : IKSTestViewer {
 protected:
  ~IKSTestGenViewer() = default;
};
KS_DECLARE_IID(IKSTestGenViewer, "{5E0C7A13-2B84-4F6D-9A31-7C5D8E2F1B42}");
KS_DISPATCH_TABLE(IKSTestGenViewer, KS_TEST_VIEWER_COMMON_MEMBERS(IKSTestGenViewer))

inline constexpr CLSID CLSID_KS_TestViewer3D = ks::GuidLiteral("{8A4F2D61-3C95-4E7B-B0A2-6D1E9F3C5A70}");
inline constexpr CLSID CLSID_KS_TestViewer2D = ks::GuidLiteral("{8A4F2D61-3C95-4E7B-B0A2-6D1E9F3C5A71}");
inline constexpr CLSID CLSID_KS_TestGenViewer = ks::GuidLiteral("{8A4F2D61-3C95-4E7B-B0A2-6D1E9F3C5A72}");
