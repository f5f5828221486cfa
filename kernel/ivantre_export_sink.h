// IVantreExportSink: the exporter object that ISceneGraph3::Export hands the
// scene to. It is implemented outside the kernel; the kernel only calls it.
// The sink's own methods follow the three IUnknown and four IDispatch
// entries, so its first method is table entry 7.
//
// The order of a pass: BeginExport(triangle count); per assembly
// BeginAssembly(name, matrix) ... EndAssembly; per part instance
// BeginPartInstance(name, matrix) ... EndPartInstance; inside it, per drawn
// mesh element: BeginElement(T), GetArrayMode, SetElementColor,
// GetTransformMode, then either ElementArrays once (array mode: the sink
// answered -1 and 0) or T facets BeginFacet, FacetNormal, three
// FacetVertex, EndFacet (transformed when the transform flag was -1), and
// EndElement; finally EndExport. Matrices are 16 doubles, row-major, in the
// row-vector convention; colours 0..255.
//
// IVantreExportAssembly, asked from the sink, receives the assembly XML of
// the whole tree before the pass.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/unknown.h"
#include "platform/com/dispatch.h"

struct IVantreExportSink : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE BeginElement(ULONG triangleCount) = 0;                    // 7
  virtual HRESULT STDMETHODCALLTYPE GetArrayMode(short* arrayFlag) = 0;                       // 8
  virtual HRESULT STDMETHODCALLTYPE GetTransformMode(short* transformFlag) = 0;               // 9
  // V x 3 vertex coordinates, T x 3 corner vertex indices, N x 3 normal
  // coordinates, T x 3 corner normal indices, T x 12 bytes of corner colours
  // (or null); the arrays belong to the kernel and live for the call.
  virtual HRESULT STDMETHODCALLTYPE ElementArrays(double* vertices, ULONG* vertexIndices, double* normals,
                                                  ULONG* normalIndices, unsigned char* colours,
                                                  ULONG triangleCount) = 0;                   // 10
  virtual HRESULT STDMETHODCALLTYPE EndElement() = 0;                                         // 11
  virtual HRESULT STDMETHODCALLTYPE FacetNormal(float x, float y, float z) = 0;               // 12
  virtual HRESULT STDMETHODCALLTYPE FacetVertex(float x, float y, float z) = 0;               // 13
  virtual HRESULT STDMETHODCALLTYPE BeginAssembly(BSTR name, double* matrix) = 0;             // 14
  virtual HRESULT STDMETHODCALLTYPE EndAssembly() = 0;                                        // 15
  virtual HRESULT STDMETHODCALLTYPE SetElementColor(float red, float green, float blue, float opacity) = 0;  // 16
  virtual HRESULT STDMETHODCALLTYPE BeginExport(int triangleCount) = 0;                       // 17
  virtual HRESULT STDMETHODCALLTYPE EndExport() = 0;                                          // 18
  virtual HRESULT STDMETHODCALLTYPE BeginFacet() = 0;                                         // 19
  virtual HRESULT STDMETHODCALLTYPE EndFacet() = 0;                                           // 20
  virtual HRESULT STDMETHODCALLTYPE BeginPartInstance(BSTR name, double* matrix) = 0;         // 21
  virtual HRESULT STDMETHODCALLTYPE EndPartInstance() = 0;                                    // 22

 protected:
  ~IVantreExportSink() = default;
};
KS_DECLARE_IID(IVantreExportSink, "{3DEB9634-E5E2-407A-B68E-2C117893EBBA}");

struct IVantreExportAssembly : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE SetAssemblyXml(BSTR xml) = 0;  // 7

 protected:
  ~IVantreExportAssembly() = default;
};
KS_DECLARE_IID(IVantreExportAssembly, "{B4CAA27F-7736-483F-A31D-79D37791F034}");

inline constexpr IID IID_IVantreExportSink = ks::IidOf<IVantreExportSink>();
inline constexpr IID IID_IVantreExportAssembly = ks::IidOf<IVantreExportAssembly>();
