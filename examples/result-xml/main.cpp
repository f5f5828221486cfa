// Writes a result as XML: creates a KSResult by its ProgID through the
// registry, nests the result of one processed file with a warning in it,
// adds an error of the batch itself, and prints the result XML.
//
//   KESTRANE_REGISTRY_ROOT=<build>/registry <build>/bin/result_xml_example
#include <cstdio>

#include "platform/com/com.h"
#include "results/iks_result.h"

namespace {

template <class I>
HRESULT Create(const char16_t* progId, ks::ComPtr<I>& out) {
  CLSID clsid;
  const HRESULT hr = CLSIDFromProgID(progId, &clsid);
  if (FAILED(hr)) return hr;
  return CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<I>(), out.PutVoid());
}

ks::ComPtr<IKSError> MakeError(INT code, INT type, const char16_t* title, const char16_t* description) {
  ks::ComPtr<IKSError> error;
  if (FAILED(Create(u"KSErr.KSError", error))) return nullptr;
  error->put_Code(code);
  error->put_Type(type);
  error->put_ModuleName(ks::Bstr(u"result_xml_example"));
  error->put_Title(ks::Bstr(title));
  error->put_Description(ks::Bstr(description));
  return error;
}

int Fail(const char* what, HRESULT hr) {
  std::fprintf(stderr, "result_xml_example: %s failed (0x%08X); is KSErr registered under KESTRANE_REGISTRY_ROOT?\n",
               what, static_cast<unsigned>(hr));
  return 1;
}

}  // namespace

int main() {
  ks::ComInit com;
  ks::ComPtr<IKSResult> batch, file;
  HRESULT hr = Create(u"KSErr.KSResult", batch);
  if (FAILED(hr)) return Fail("creating KSErr.KSResult", hr);
  hr = Create(u"KSErr.KSResult", file);
  if (FAILED(hr)) return Fail("creating KSErr.KSResult", hr);

  file->put_ProcessedFileName(ks::Bstr(u"C:\\models\\bracket.prt"));
  file->put_ProcessTime(420);
  file->put_SizeModelIn(182044);
  file->put_SizeModelOut(96512);
  auto warning = MakeError(12, 2, u"Units", u"No units in the file; millimetres assumed.");
  auto error = MakeError(-2147024784, 1, u"Disk full", u"The package could not be written.");
  if (!warning || !error) return Fail("creating KSErr.KSError", E_FAIL);
  file->AddError(warning.Get());
  batch->AddResult(file.Get());
  batch->AddError(error.Get());
  batch->put_UserName(ks::Bstr(u"designer"));

  ks::Bstr xml;
  hr = batch->GetResultXmlText(xml.Out());
  if (FAILED(hr)) return Fail("GetResultXmlText", hr);
  std::printf("%s\n", xml.Utf8().c_str());
  return 0;
}
