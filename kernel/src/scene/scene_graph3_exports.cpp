// ISceneGraph3: the exchange exports (binary STL, VRML 1.0 and 2.0 text with
// every drawn instance's meshes and polylines)
// and the hand-over of the whole scene to an outside exporter.
//
// Files are written to a temporary file beside the target that replaces it
// only when every byte is written, so a failed export never leaves a
// cut-off file nor destroys the previous one.
#include <climits>
#include <cstring>
#include <string>

#include "kernel/ivantre_export_sink.h"
#include "kernel/src/exports/vantre_tree_export.h"
#include "kernel/src/exports/vantre_vrml_export.h"
#include "kernel/src/exports/vantre_vrml_framing.h"
#include "kernel/src/records/vantre_replacing_file.h"
#include "kernel/src/scene/com_guard.h"
#include "kernel/src/scene/draw_word.h"
#include "kernel/src/scene/scene_graph3.h"
#include "platform/base/file.h"
#include "platform/base/handle.h"

using vantre::Guarded;

namespace {

constexpr char kStlHeaderText[] = "Orvane Kestrane Professional STL Export";
constexpr size_t kStlHeaderSize = 80;

void PutText(VantreRecordWriter& out, const std::string& text) { out.Bytes(text.data(), text.size()); }

}  // namespace

HRESULT CSceneGraph3::ExportSTL(BSTR filename, VARIANT_BOOL* errCode) {
  if (!errCode) return E_INVALIDARG;
  *errCode = VARIANT_FALSE;
  vantre::DrawWord word(drawInProgress_);
  word.Wait();
  vantre::BusyScope busy(scan_);
  return Guarded([&] {
    // STL counts facets in 32 bits: a larger scene is refused, never wrapped.
    const uint64_t count = VantreCountStlTriangles(*root_);
    if (count > UINT32_MAX) return S_OK;
    const bool written = vantre::WriteReplacing(ks::BstrView(filename), [&](VantreRecordWriter& out) {
      char header[kStlHeaderSize] = {};
      std::memcpy(header, kStlHeaderText, sizeof kStlHeaderText - 1);
      out.Bytes(header, sizeof header);
      out.U32(static_cast<uint32_t>(count));
      // The count heads the file, so what follows must match it.
      return VantreWriteStlFacets(*root_, out) == count;
    });
    if (written) *errCode = VARIANT_TRUE;
    return S_OK;
  });
}

// A file that cannot be written (a missing folder, a full disk) leaves the
// target as it was and answers the failure, never a success for nothing.
HRESULT CSceneGraph3::WriteVRML(BSTR fname) {
  vantre::DrawWord word(drawInProgress_);
  word.Wait();
  vantre::BusyScope busy(scan_);
  return Guarded([&] {
    const bool written = vantre::WriteReplacing(ks::BstrView(fname), [&](VantreRecordWriter& out) {
      PutText(out, vantre::Vrml1Header());
      VantreWriteVrml1World(*root_, out);
      PutText(out, vantre::Vrml1Trailer());
      return true;
    });
    return written ? S_OK : HRESULT_FROM_WIN32(ERROR_WRITE_FAULT);
  });
}

HRESULT CSceneGraph3::WriteVRML_2(BSTR fname) {
  vantre::DrawWord word(drawInProgress_);
  word.Wait();
  vantre::BusyScope busy(scan_);
  return Guarded([&] {
    const bool written = vantre::WriteReplacing(ks::BstrView(fname), [&](VantreRecordWriter& out) {
      // No scene member holds an author, so the line stays empty.
      PutText(out, vantre::Vrml2Header(root_->BoundingBox(), u"", vantre::VrmlDateToday()));
      VantreWriteVrml2World(*root_, out);
      PutText(out, vantre::Vrml2Trailer());
      return true;
    });
    return written ? S_OK : HRESULT_FROM_WIN32(ERROR_WRITE_FAULT);
  });
}

HRESULT CSceneGraph3::Export(IDispatch* expInterface, int* errCode) {
  if (!errCode) return E_INVALIDARG;
  *errCode = -1;
  if (!expInterface) return S_OK;
  return Guarded([&] {
    ks::ComPtr<IVantreExportSink> sink;
    if (FAILED(expInterface->QueryInterface(IID_IVantreExportSink, sink.PutVoid())) || !sink) return S_OK;
    ks::ComPtr<IVantreExportAssembly> assembly;
    if (SUCCEEDED(sink->QueryInterface(IID_IVantreExportAssembly, assembly.PutVoid())) && assembly) {
      ks::Bstr xml;
      int err = 0;
      AssemblyXml(ks::Bstr(u"0"), xml.Out(), &err, true);
      assembly->SetAssemblyXml(xml);
    }
    const uint64_t count = VantreCountStlTriangles(*root_);
    sink->BeginExport(count > INT_MAX ? INT_MAX : static_cast<int>(count));
    VantreExportTree(*root_, *sink);
    sink->EndExport();
    *errCode = 1;
    return S_OK;
  });
}
