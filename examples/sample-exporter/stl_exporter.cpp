/*
 * Runs an STL export pass for a caller and hands out the sink that collects and writes the facets.
 * After SetOutputFile, BeginExport makes a fresh description and sink, GetSceneTarget gives out
 * the sink to be fed, and EndExport collects its outcome and lets it go. The facet count and error
 * text are copied into the exporter, so they can still be asked for when the sink is gone.
 */
#include "examples/sample-exporter/stl_exporter.h"

#include "platform/com/com_guard.h"

namespace sample_exporter {
namespace {

// Allocates a new BSTR that the caller must free. The allocation runs inside Guarded because an
// exception must not cross the COM boundary.
HRESULT GiveText(ks::wstring_view text, BSTR* out) {
  if (!out) return E_POINTER;
  return ks::Guarded([&] {
    *out = ks::NewBstr(text);
    return S_OK;
  });
}

}  // namespace

HRESULT ExportInfo::put_DocumentPath(BSTR path) {
  return ks::Guarded([&] {
    documentPath = ks::BstrView(path);
    return S_OK;
  });
}
HRESULT ExportInfo::put_SceneName(BSTR name) {
  return ks::Guarded([&] {
    sceneName = ks::BstrView(name);
    return S_OK;
  });
}
HRESULT ExportInfo::put_KernelFolder(BSTR folder) {
  return ks::Guarded([&] {
    kernelFolder = ks::BstrView(folder);
    return S_OK;
  });
}

HRESULT KSSampleStlExporter::SetOutputFile(BSTR fileName, VARIANT_BOOL* accepted) {
  if (!accepted) return E_POINTER;
  return ks::Guarded([&] {
    // An empty name is stored as well and answered with VARIANT_FALSE, while the call itself
    // succeeds; BeginExport then refuses the pass.
    outputFile_ = ks::BstrView(fileName);
    *accepted = outputFile_.empty() ? VARIANT_FALSE : VARIANT_TRUE;
    return S_OK;
  });
}

HRESULT KSSampleStlExporter::GetOutputFile(BSTR* fileName) { return GiveText(outputFile_, fileName); }
HRESULT KSSampleStlExporter::GetExporterName(BSTR* name) { return GiveText(u"STL", name); }
HRESULT KSSampleStlExporter::GetExtensions(BSTR* extensions) { return GiveText(u".STL;", extensions); }

// The sample has no options and no set-up dialog: these calls change nothing.
HRESULT KSSampleStlExporter::SetOptions(BSTR) { return S_OK; }
HRESULT KSSampleStlExporter::GetOptions(BSTR* options) { return GiveText(u"", options); }
HRESULT KSSampleStlExporter::Setup(LONG* result) {
  if (result) *result = 0;
  return S_OK;
}
// A binary STL file has no export options to keep: a named option is accepted and changes nothing.
HRESULT KSSampleStlExporter::SetExportOption(BSTR, BSTR) { return S_OK; }
HRESULT KSSampleStlExporter::GetExportOption(BSTR, BSTR* value) { return GiveText(u"", value); }

HRESULT KSSampleStlExporter::BeginExport(LONG) {
  return ks::Guarded([&] {
    if (outputFile_.empty()) {
      error_ = "no output file was given";
      return E_UNEXPECTED;
    }
    error_.clear();
    facets_ = 0;
    info_ = ks::MakeComObject<ExportInfo>();
    // The sink takes its own UTF-8 copy of the path, so a SetOutputFile during the pass affects
    // the next pass, not this one.
    target_ = ks::MakeComObject<StlSceneTarget>(ks::ToUtf8(outputFile_));
    return S_OK;
  });
}

HRESULT KSSampleStlExporter::EndExport() {
  // Without a successful BeginExport, or on a second EndExport, there is no sink to ask.
  if (!target_) return E_UNEXPECTED;
  facets_ = static_cast<LONG>(target_->FacetCount());
  const bool written = target_->Written();
  // A sink that neither wrote nor recorded an error did not complete its own EndExport, hence the
  // general message. This and the count must be read before the Reset below, which may destroy the
  // sink.
  error_ = written ? std::string() : target_->Error().empty() ? "the scene was not exported" : target_->Error();
  target_.Reset();
  return written ? S_OK : E_FAIL;
}

HRESULT KSSampleStlExporter::GetExportInfo(IKS_ExportInfo** info) {
  if (!info) return E_POINTER;
  *info = info_.Get();
  // The caller gets a reference of its own to release. Before the first pass the answer is null
  // with S_OK.
  if (*info) (*info)->AddRef();
  return S_OK;
}

// No progress object: the pass is short.
HRESULT KSSampleStlExporter::GetProgress(IUnknown** progress) {
  if (!progress) return E_POINTER;
  *progress = nullptr;
  return S_OK;
}

HRESULT KSSampleStlExporter::get_FacetCount(LONG* count) {
  if (!count) return E_POINTER;
  *count = facets_;
  return S_OK;
}

HRESULT KSSampleStlExporter::get_LastError(BSTR* message) { return GiveText(ks::ToUtf16(error_), message); }

HRESULT KSSampleStlExporter::GetSceneTarget(IDispatch** target) {
  // Outside a pass the answer is null with S_OK, so callers must test the pointer and not just the
  // result.
  if (!target) return E_POINTER;
  *target = target_ ? static_cast<IDispatch*>(static_cast<IVantreExportSink*>(target_.Get())) : nullptr;
  if (*target) (*target)->AddRef();
  return S_OK;
}

}  // namespace sample_exporter
