#include "convert/transmute/src/conversion_thread.h"

#include <cstdio>
#include <string>

#include "convert/quayside/quayside_ids.h"
#include "convert/transmute/src/transmute_errors.h"
#include "platform/base/file.h"
#include "platform/base/path.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "results/kserr_ids.h"

namespace transmute {
namespace conversion_detail {

constexpr size_t kExportTargetLimit = 259;

bool Exists(const ks::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The result text of a thread that has no result object of its own.
ks::wstring ThreadFailureText(HRESULT hr) {
  char code[16];
  std::snprintf(code, sizeof code, "%d", static_cast<int>(hr));
  return u"<KSRESULT Success=\"3\"><KSERROR Code=\"" + ks::ToUtf16(code) +
         u"\" Type=\"1\" ModuleName=\"Transmute.exe\" Title=\"" + TransmuteTitle(kTransmuteModule) +
         u"\"></KSERROR></KSRESULT>";
}

bool SameFile(const ks::wstring& a, const ks::wstring& b) {
  if (a == b) return true;
  std::string la, lb;
  return ks::ToLocalPath(a, la) == ERROR_SUCCESS && ks::ToLocalPath(b, lb) == ERROR_SUCCESS &&
         ks::IsSameLocalFile(la, lb);
}

}  // namespace conversion_detail

namespace cd = conversion_detail;

std::vector<ks::wstring> SplitExporterNames(ks::wstring_view list) {
  std::vector<ks::wstring> names;
  for (size_t start = 0; start <= list.size();) {
    size_t end = list.find(u';', start);
    if (end == ks::wstring_view::npos) end = list.size();
    if (end > start) names.emplace_back(list.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

void ExportAll(IQuayHostComp& host, IKSResult* result, const ConversionParameters& parameters) {
  for (const ks::wstring& name : SplitExporterNames(parameters.exporters)) {
    const ks::wstring target = parameters.document + u"." + name;
    if (target.size() > cd::kExportTargetLimit || cd::SameFile(target, parameters.document)) {
      const bool tooLong = target.size() > cd::kExportTargetLimit;
      RecordError(result, tooLong ? HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE) : E_INVALIDARG, 2,
                  TransmuteTitle(kTransmuteModule),
                  u"The export " + name + u" was skipped: its file " +
                      (tooLong ? ks::wstring(u"would be longer than 259 characters") : u"would be the document itself"));
      continue;
    }
    VARIANT_BOOL requested = VARIANT_FALSE;
    TransmuteCheck(host.Export(ks::Bstr(name), ks::Bstr(target), &requested));
  }
}

void ConvertDocument(IQuayHostComp& host, IKSResult* result, const ConversionParameters& parameters,
                     const ks::wstring& temporaryFolder) {
  TransmuteCheck(host.put_TempFolder(ks::Bstr(temporaryFolder)));
  TransmuteCheck(host.put_ImporterCLSID(ks::Bstr(parameters.importerClsid)));
  VARIANT_BOOL ok = VARIANT_FALSE;
  if (cd::Exists(parameters.document)) {
    TransmuteCheck(host.Open(ks::Bstr(parameters.document), &ok));
  } else {
    TransmuteCheck(host.Create(ks::Bstr(parameters.document), &ok));
  }
  if (!ok) HostFailure(kTransmuteOpenFailed, &host);
  if (parameters.fastDisplay) TransmuteCheck(host.ComputeRapidelInfo(&ok));
  if (parameters.HasExporters()) ExportAll(host, result, parameters);
  TransmuteCheck(host.Import(ks::Bstr(parameters.input), &ok));
  if (!ok) HostFailure(kTransmuteImportFailed, &host);
  TransmuteCheck(host.Save(&ok));
  if (!ok) HostFailure(kTransmuteSaveFailed, &host);
}

void ConversionThread(ConversionJob* job) {
  {
    const ks::ComInit com;
    ks::ComPtr<IKSResult> result;
    ks::ComPtr<IQuayHostComp> host;
    HRESULT made = com.Result();
    if (SUCCEEDED(made))
      made = CoCreateInstance(CLSID_KSResult, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKSResult>(), result.PutVoid());
    CLSID hostId{};
    if (SUCCEEDED(made)) made = CLSIDFromProgID(kQuayHostCompVersionIndependentProgId, &hostId);
    if (SUCCEEDED(made))
      made = CoCreateInstance(hostId, nullptr, CLSCTX_INPROC_SERVER, IID_IQuayHostComp, host.PutVoid());
    ks::wstring text;
    if (FAILED(made) || !host) {
      const HRESULT code = FAILED(made) ? made : E_FAIL;
      RecordError(result.Get(), code, 1, TransmuteTitle(kTransmuteModule), u"");
      text = result ? ResultFile::TextOf(result.Get()) : cd::ThreadFailureText(code);
    } else {
      try {
        ConvertDocument(*host, result.Get(), job->parameters, job->folder->Path());
      } catch (...) {
        ReportException(result.Get());
      }
      text = ResultFile::TextOf(result.Get());
    }
    if (ResultFile::Claim()) job->resultFile->Write(text);
    host.Reset();
    result.Reset();
  }
  job->folder->Remove();
  job->done->Set();
  job->ended = true;
}

}  // namespace transmute
