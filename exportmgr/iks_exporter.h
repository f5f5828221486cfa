// The exporter contract: the interfaces an exporter plug-in implements so
// that the workspace and the 3D control can write a document through it.
// The export manager (isendoff.h) names the exporter's class; the caller
// creates it and asks, in this order:
//
//   ks::ComPtr<IKS_Exporter> exporter;                 // every exporter
//   VARIANT_BOOL accepted;
//   exporter->SetOutputFile(ks::Bstr(path), &accepted);
//   if (answers IKS_ExporterSelfContained) done;       // it wrote the file itself
//   ks::ComPtr<IKS_3DExporter> scene;                  // a 3D exporter
//   scene->BeginExport(0);
//   scene->GetExportInfo(&info);  info->put_DocumentPath(...) ...   // may be null
//   scene->GetProgress(&progress);                     // released at once
//   scene->GetSceneTarget(&target);                    // an IVantreExportSink
//   kernelScene->Export(target, &err);                 // the kernel feeds it
//   scene->EndExport();
//
// Callers reach the members by their position, so the order below is the
// contract: IKS_Exporter's set-up member is its seventh after IUnknown, and
// IKS_3DExporter's members 1 to 4 and 9 are the ones the 3D control calls
// (after the four of IDispatch). IKS_ExporterSelfContained and
// IKS_2DExporter carry no members: an exporter answers them to say that it
// needs no scene, or that it writes 2D worksheets.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/unknown.h"

// The output and settings of an exporter (IUnknown, not dual).
struct IKS_Exporter : IUnknown {
  // The file to write; accepted false when the exporter cannot write there.
  virtual HRESULT STDMETHODCALLTYPE SetOutputFile(BSTR fileName, VARIANT_BOOL* accepted) = 0;  // 1
  virtual HRESULT STDMETHODCALLTYPE GetOutputFile(BSTR* fileName) = 0;                         // 2
  // The name it registers with the export manager ("STL").
  virtual HRESULT STDMETHODCALLTYPE GetExporterName(BSTR* name) = 0;  // 3
  // Its extensions as the export manager lists them (".STL;").
  virtual HRESULT STDMETHODCALLTYPE GetExtensions(BSTR* extensions) = 0;  // 4
  // Options as "name:value;" pairs.
  virtual HRESULT STDMETHODCALLTYPE SetOptions(BSTR options) = 0;   // 5
  virtual HRESULT STDMETHODCALLTYPE GetOptions(BSTR* options) = 0;  // 6
  // The set-up of the exporter (its options dialog, where it has one); the
  // control centre passes a 32-bit value 1 and does not read the outcome.
  virtual HRESULT STDMETHODCALLTYPE Setup(LONG* result) = 0;  // 7

 protected:
  ~IKS_Exporter() = default;
};
KS_DECLARE_IID(IKS_Exporter, "{2E1C9D2F-C991-4D5C-8ADD-E3829580690B}");

// What the 3D control tells an exporter about the document it exports.
struct IKS_ExportInfo : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE put_DocumentPath(BSTR path) = 0;    // 1
  virtual HRESULT STDMETHODCALLTYPE put_SceneName(BSTR name) = 0;       // 2
  virtual HRESULT STDMETHODCALLTYPE put_KernelFolder(BSTR folder) = 0;  // 3

 protected:
  ~IKS_ExportInfo() = default;
};
KS_DECLARE_IID(IKS_ExportInfo, "{2E1C9D2F-C991-4D5C-8ADD-E3829580690E}");

// A 3D exporter: one pass over a kernel scene (dual; by position).
struct IKS_3DExporter : IDispatch {
  // Starts a pass (flags 0); anything but S_OK makes the caller give up.
  virtual HRESULT STDMETHODCALLTYPE BeginExport(LONG flags) = 0;  // 1
  // Ends the pass; S_OK when the file was written.
  virtual HRESULT STDMETHODCALLTYPE EndExport() = 0;  // 2
  // The object that takes the document's description, or null.
  virtual HRESULT STDMETHODCALLTYPE GetExportInfo(IKS_ExportInfo** info) = 0;  // 3
  // A progress object for the pass (the 3D control releases it at once), or null.
  virtual HRESULT STDMETHODCALLTYPE GetProgress(IUnknown** progress) = 0;  // 4
  // Facets written by the last pass.
  virtual HRESULT STDMETHODCALLTYPE get_FacetCount(LONG* count) = 0;  // 5
  // Why the last pass failed (empty when it did not).
  virtual HRESULT STDMETHODCALLTYPE get_LastError(BSTR* message) = 0;  // 6
  // One named option of the pass, as SetOptions takes them.
  virtual HRESULT STDMETHODCALLTYPE SetExportOption(BSTR name, BSTR value) = 0;   // 7
  virtual HRESULT STDMETHODCALLTYPE GetExportOption(BSTR name, BSTR* value) = 0;  // 8
  // The IVantreExportSink that the kernel's Export feeds, or null.
  virtual HRESULT STDMETHODCALLTYPE GetSceneTarget(IDispatch** target) = 0;  // 9

 protected:
  ~IKS_3DExporter() = default;
};
KS_DECLARE_IID(IKS_3DExporter, "{2E1C9D2F-C991-4D5C-8ADD-E3829580690A}");

// Markers: the exporter writes without a scene pass; it exports 2D worksheets.
struct IKS_ExporterSelfContained : IUnknown {
 protected:
  ~IKS_ExporterSelfContained() = default;
};
KS_DECLARE_IID(IKS_ExporterSelfContained, "{2E1C9D2F-C991-4D5C-8ADD-E3829580690C}");
struct IKS_2DExporter : IUnknown {
 protected:
  ~IKS_2DExporter() = default;
};
KS_DECLARE_IID(IKS_2DExporter, "{2E1C9D2F-C991-4D5C-8ADD-E3829580690D}");

inline constexpr IID IID_IKS_Exporter = ks::IidOf<IKS_Exporter>();
inline constexpr IID IID_IKS_ExportInfo = ks::IidOf<IKS_ExportInfo>();
inline constexpr IID IID_IKS_3DExporter = ks::IidOf<IKS_3DExporter>();
inline constexpr IID IID_IKS_ExporterSelfContained = ks::IidOf<IKS_ExporterSelfContained>();
inline constexpr IID IID_IKS_2DExporter = ks::IidOf<IKS_2DExporter>();

KS_DISPATCH_TABLE(IKS_ExportInfo, ks::DispPropPut<&IKS_ExportInfo::put_DocumentPath>(u"DocumentPath", 1),
                  ks::DispPropPut<&IKS_ExportInfo::put_SceneName>(u"SceneName", 2),
                  ks::DispPropPut<&IKS_ExportInfo::put_KernelFolder>(u"KernelFolder", 3));
KS_DISPATCH_TABLE(IKS_3DExporter, ks::DispMethod<&IKS_3DExporter::BeginExport>(u"BeginExport", 1),
                  ks::DispMethod<&IKS_3DExporter::EndExport>(u"EndExport", 2),
                  ks::DispMethod<&IKS_3DExporter::GetExportInfo>(u"GetExportInfo", 3),
                  ks::DispMethod<&IKS_3DExporter::GetProgress>(u"GetProgress", 4),
                  ks::DispPropGet<&IKS_3DExporter::get_FacetCount>(u"FacetCount", 5),
                  ks::DispPropGet<&IKS_3DExporter::get_LastError>(u"LastError", 6),
                  ks::DispMethod<&IKS_3DExporter::SetExportOption>(u"SetExportOption", 7),
                  ks::DispMethod<&IKS_3DExporter::GetExportOption>(u"GetExportOption", 8),
                  ks::DispMethod<&IKS_3DExporter::GetSceneTarget>(u"GetSceneTarget", 9));
