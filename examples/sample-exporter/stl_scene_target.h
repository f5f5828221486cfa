// StlSceneTarget: the scene target of the sample exporter, the
// IVantreExportSink that a kernel scene's Export feeds. It asks for facets
// in world coordinates (no arrays), keeps each facet's corners and writes
// them as binary STL to the output file when the pass ends.
//
// The kernel calls it through its vtable only; late binding of the sink is
// not offered (the IDispatch members answer that there is no type
// information and no member by name).
#pragma once

#include <string>
#include <vector>

#include "kernel/ivantre_export_sink.h"
#include "platform/com/comobject.h"

namespace sample_exporter {

class StlSceneTarget final : public ks::ComObject<StlSceneTarget, IVantreExportSink> {
 public:
  explicit StlSceneTarget(std::string path) : path_(std::move(path)) {}

  // Whether the last pass ended with the file written, and its facet count.
  bool Written() const { return written_; }
  size_t FacetCount() const { return facets_.size() / 12; }
  const std::string& Error() const { return error_; }

  // IDispatch: no type information, no names.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return DISP_E_BADINDEX; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }

  HRESULT STDMETHODCALLTYPE BeginElement(ULONG triangleCount) override;
  HRESULT STDMETHODCALLTYPE GetArrayMode(short* arrayFlag) override;
  HRESULT STDMETHODCALLTYPE GetTransformMode(short* transformFlag) override;
  HRESULT STDMETHODCALLTYPE ElementArrays(double* vertices, ULONG* vertexIndices, double* normals, ULONG* normalIndices,
                                          unsigned char* colours, ULONG triangleCount) override;
  HRESULT STDMETHODCALLTYPE EndElement() override;
  HRESULT STDMETHODCALLTYPE FacetNormal(float x, float y, float z) override;
  HRESULT STDMETHODCALLTYPE FacetVertex(float x, float y, float z) override;
  HRESULT STDMETHODCALLTYPE BeginAssembly(BSTR name, double* matrix) override;
  HRESULT STDMETHODCALLTYPE EndAssembly() override;
  HRESULT STDMETHODCALLTYPE SetElementColor(float red, float green, float blue, float opacity) override;
  HRESULT STDMETHODCALLTYPE BeginExport(int triangleCount) override;
  HRESULT STDMETHODCALLTYPE EndExport() override;
  HRESULT STDMETHODCALLTYPE BeginFacet() override;
  HRESULT STDMETHODCALLTYPE EndFacet() override;
  HRESULT STDMETHODCALLTYPE BeginPartInstance(BSTR name, double* matrix) override;
  HRESULT STDMETHODCALLTYPE EndPartInstance() override;

 private:
  std::string path_;
  // Twelve floats per facet: the normal, then three corners.
  std::vector<float> facets_;
  float current_[12] = {};
  int corners_ = 0;
  bool written_ = false;
  std::string error_;
};

}  // namespace sample_exporter
