// KSSampleStlExporter: a sample exporter plug-in that writes a 3D scene as
// binary STL, built as an exporter outside the suite would be: a COM
// server that registers with the export manager (exporter 1, "STL",
// extension ".stl" as its default) and answers the exporter contract
// (exportmgr/iks_exporter.h). Its scene target (stl_scene_target.h)
// receives the kernel's facets and writes the file.
//
//   exporter->SetOutputFile(path, &accepted);
//   scene->BeginExport(0); scene->GetSceneTarget(&target);
//   kernel->Export(target, &err); scene->EndExport();   // S_OK: written
#pragma once

#include <string>

#include "examples/sample-exporter/stl_scene_target.h"
#include "exportmgr/iks_exporter.h"
#include "platform/com/comobject.h"

inline constexpr CLSID CLSID_KSSampleStlExporter = ks::GuidLiteral("{333CD14A-D628-4A3E-97CF-D80E4E546772}");

namespace sample_exporter {

// The document description the 3D control hands over; the sample keeps it
// for no further use (STL has nowhere to put it).
class ExportInfo final : public ks::ComObject<ExportInfo, ks::Dual<IKS_ExportInfo>> {
 public:
  HRESULT STDMETHODCALLTYPE put_DocumentPath(BSTR path) override;
  HRESULT STDMETHODCALLTYPE put_SceneName(BSTR name) override;
  HRESULT STDMETHODCALLTYPE put_KernelFolder(BSTR folder) override;

  ks::wstring documentPath, sceneName, kernelFolder;
};

class KSSampleStlExporter final : public ks::ComObject<KSSampleStlExporter, IKS_Exporter, ks::Dual<IKS_3DExporter>> {
 public:
  HRESULT STDMETHODCALLTYPE SetOutputFile(BSTR fileName, VARIANT_BOOL* accepted) override;
  HRESULT STDMETHODCALLTYPE GetOutputFile(BSTR* fileName) override;
  HRESULT STDMETHODCALLTYPE GetExporterName(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE GetExtensions(BSTR* extensions) override;
  HRESULT STDMETHODCALLTYPE SetOptions(BSTR options) override;
  HRESULT STDMETHODCALLTYPE GetOptions(BSTR* options) override;
  HRESULT STDMETHODCALLTYPE Setup(LONG* result) override;

  HRESULT STDMETHODCALLTYPE BeginExport(LONG flags) override;
  HRESULT STDMETHODCALLTYPE EndExport() override;
  HRESULT STDMETHODCALLTYPE GetExportInfo(IKS_ExportInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetProgress(IUnknown** progress) override;
  HRESULT STDMETHODCALLTYPE get_FacetCount(LONG* count) override;
  HRESULT STDMETHODCALLTYPE get_LastError(BSTR* message) override;
  HRESULT STDMETHODCALLTYPE SetExportOption(BSTR name, BSTR value) override;
  HRESULT STDMETHODCALLTYPE GetExportOption(BSTR name, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE GetSceneTarget(IDispatch** target) override;

 private:
  ks::wstring outputFile_;
  ks::ComPtr<ExportInfo> info_;
  ks::ComPtr<StlSceneTarget> target_;
  LONG facets_ = 0;
  std::string error_;
};

}  // namespace sample_exporter
