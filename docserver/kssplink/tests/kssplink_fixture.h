// What the link's tests stand on: onyx-test-service started as a child
// with the test's options (its store and request log in a scratch folder),
// the link's objects made by ProgID through the build's registry, the test
// clock (the uploads' 500 ms pauses pass at once), late-bound calls, and a
// workspace that does what the link asks of one: FullName and SaveAs.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/iks_reader_workspace.h"
#include "docserver/kssplink/iks_sharepoint.h"
#include "docserver/kssplink/kssplink_ids.h"
#include "platform/base/clock.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/comobject.h"
#include "platform/com/dispatchtable.h"
#include "testing/child_process.h"
#include "testing/file_bytes.h"
#include "testing/recording_sink.h"
#include "testing/scratch_folder.h"

namespace kssplink_test {

namespace fs = std::filesystem;

// A workspace whose package is a file: SaveAs writes `saved` to the path
// given (and records it) unless told to refuse.
class TestWorkspace : public ks::ComObject<TestWorkspace, ks::Dual<IKSReaderWorkspace>> {
 public:
  std::u16string fullName;
  std::string saved;
  bool refuseSave = false;
  std::vector<std::string> savedTo;

  HRESULT STDMETHODCALLTYPE get_FullName(BSTR* pVal) override {
    *pVal = SysAllocString(fullName.c_str());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SaveAs(BSTR Path, LONG, VARIANT_BOOL* result) override {
    const std::string path = ks::ToUtf8(ks::BstrView(Path));
    savedTo.push_back(path);
    *result = ks::ToVariantBool(!refuseSave && bool(std::ofstream(path, std::ios::binary) << saved));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Reader(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Name(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Path(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Documents(IKSReaderDocuments**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Open(BSTR, LONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Save(LONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE MailTo(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SaveActiveDocumentAs(BSTR, LONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ImportToActiveDocument(BSTR, LONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Export(BSTR, BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE IsObjectModified(BSTR*) override { return E_NOTIMPL; }
};

inline std::string Pattern(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131) ^ (i >> 9));
  return bytes;
}

class LinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(store);
    fs::create_directories(log);
  }

  // Starts the service; `url` is then its root ("http://127.0.0.1:PORT").
  void Start(std::vector<std::string> extra = {}) {
    std::vector<std::string> argv{std::string(KESTRANE_BIN_DIR) + "/onyx-test-service", "--store", store.string(),
                                  "--log", log.string(), "--seconds", "120"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    child = std::make_unique<ks::testing::ChildProcess>(argv);
    const std::string line = child->WaitForLine("listening ");
    ASSERT_FALSE(line.empty()) << child->Errors();
    url = line.substr(std::string("listening ").size());
  }

  template <class I>
  ks::ComPtr<I> Make(const char16_t* progId) {
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(progId, &clsid), S_OK) << ks::ToUtf8(progId);
    ks::ComPtr<I> p;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<I>(), p.PutVoid()), S_OK);
    return p;
  }

  std::string WriteFile(const std::string& name, const std::string& bytes) {
    const std::string path = scratch.File(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::string Stored(const std::string& rel) const { return ks::testing::FileBytes((store / rel).string()); }
  // The operations the service was sent, in order (from its request log).
  std::vector<std::string> Requests() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(log)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    for (std::string& n : names) n = n.substr(5, n.size() - 9);  // "NNNN-" and ".xml"
    return names;
  }

  ks::ComInit com;
  ks::TestClock clock;
  ks::ScopedClock useClock{clock};
  ks::testing::ScratchFolder scratch;
  fs::path store = fs::path(scratch.path()) / "store";
  fs::path log = fs::path(scratch.path()) / "log";
  std::unique_ptr<ks::testing::ChildProcess> child;
  std::string url;
};

// GetIDsOfNames of one name on an object; DISPID_UNKNOWN when refused.
inline DISPID DispIdOf(IDispatch* object, const char16_t* name) {
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  return object->GetIDsOfNames(IID_NULL, names, 1, 0, &id) == S_OK ? id : DISPID_UNKNOWN;
}

// Invoke with arguments in natural order; the HRESULT.
inline HRESULT Call(IDispatch* object, DISPID id, WORD flags, std::vector<ks::Variant> args, VARIANT* result) {
  std::reverse(args.begin(), args.end());
  DISPPARAMS params{args.data(), nullptr, static_cast<UINT>(args.size()), 0};
  DISPID put = DISPID_PROPERTYPUT;
  if (flags == DISPATCH_PROPERTYPUT) {
    params.rgdispidNamedArgs = &put;
    params.cNamedArgs = 1;
  }
  UINT argErr = 0;
  return object->Invoke(id, IID_NULL, 0, flags, &params, result, nullptr, &argErr);
}

}  // namespace kssplink_test
