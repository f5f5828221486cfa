/*
 * Import reads a word and an optional number from the input file and acts out the matching fault
 * on the thread that called it. The words that neither end the process nor hang reach
 * ImportEmptySpace, except "fail", which reports through the result object. The remaining methods
 * answer the host's questions; SetOptions and GetDescriptions share the stored option text.
 */
#include "convert/transmute/tests/fault_importer/fault_importer.h"

#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "import/sdkapp/iks_app.h"
#include "platform/com/com_guard.h"
#include "platform/com/comptr.h"

namespace fault_importer_detail {

// Gives an empty pointer when the result is null or lacks the interface, so callers test it before
// use.
ks::ComPtr<IKS_ImporterResult> ResultOf(IUnknown* result) {
  ks::ComPtr<IKS_ImporterResult> r;
  if (result) result->QueryInterface(ks::IidOf<IKS_ImporterResult>(), r.PutVoid());
  return r;
}

void Report(IKS_ImporterResult* result, const char16_t* description) {
  if (!result) return;
  result->put_ResultCode(1);
  result->put_Title(ks::Bstr(u"KSFaultImporter"));
  result->put_Description(ks::Bstr(description));
}

[[noreturn]] void Hang() {
  // pause returns after a handled signal, so the loop is what keeps the thread here.
  for (;;) pause();
}

// What "grow" holds, where the compiler must keep it: an optimised build
// drops an allocation that nothing reads, and the process never grew.
std::vector<char>* volatile grown = nullptr;

// Calls the pure virtual member of a base while the base is being built.
struct FaultBase {
  // While this constructor runs the object is still a FaultBase, so the virtual call cannot reach
  // FaultDerived's override. Going through Call leaves the call to be dispatched at run time.
  FaultBase() { Call(); }
  virtual ~FaultBase() = default;
  void Call() { Pure(); }
  virtual void Pure() = 0;
};
struct FaultDerived : FaultBase {
  // Needed only to make the type concrete, so that Import can create one.
  void Pure() override {}
};

// An empty 3D space, finalized into the host.
void ImportEmptySpace(IUnknown* application, IKS_ImporterResult* result) {
  ks::ComPtr<IKS_App> app;
  if (!application || FAILED(application->QueryInterface(ks::IidOf<IKS_App>(), app.PutVoid())))
    return Report(result, u"no importer application");
  ks::ComPtr<IUnknown> space;
  app->CreateDocument(1, space.Put());
  // Success is judged by the pointer, not by the call's return code.
  if (!space) return Report(result, u"no 3D space");
  app->FinalizeDocument(space.Get());
}

}  // namespace fault_importer_detail

namespace fid = fault_importer_detail;

HRESULT KSFaultImporter::CheckFile(BSTR, IUnknown* result) {
  if (ks::ComPtr<IKS_ImporterResult> r = fid::ResultOf(result)) r->Clear();
  return S_OK;
}

HRESULT KSFaultImporter::Import(BSTR fileName, IUnknown* application, IUnknown* result) {
  return ks::Guarded([&] {
    ks::ComPtr<IKS_ImporterResult> r = fid::ResultOf(result);
    if (r) r->Clear();
    std::ifstream in(ks::ToUtf8(ks::BstrView(fileName)));
    std::string word;
    // Without a number the amount stays 0. A file that cannot be opened leaves the word empty,
    // which matches no branch and imports the empty space.
    long amount = 0;
    in >> word >> amount;
    if (word == "crash") raise(SIGSEGV);
    if (word == "hang") fid::Hang();
    if (word == "grow") {
      // The shift turns megabytes into bytes: 300 becomes 314572800.
      fid::grown = new std::vector<char>(static_cast<size_t>(amount) << 20);
      std::memset(fid::grown->data(), 1, fid::grown->size());
      fid::Hang();
    }
    // Constructing the object is the whole fault; nothing is called on it afterwards.
    if (word == "purevirtual") fid::FaultDerived derived;
    if (word == "fail") {
      fid::Report(r.Get(), u"The fault file says fail");
      // The call itself succeeds; the failure travels in the result object.
      return S_OK;
    }
    if (word == "sleep") sleep(static_cast<unsigned>(amount));
    fid::ImportEmptySpace(application, r.Get());
    return S_OK;
  });
}

HRESULT KSFaultImporter::GetID(int* importerId) {
  if (!importerId) return E_POINTER;
  *importerId = 9001;
  return S_OK;
}

HRESULT KSFaultImporter::SetOptions(BSTR options) {
  options_ = ks::wstring(ks::BstrView(options));
  return S_OK;
}

HRESULT KSFaultImporter::GetDescriptions(BSTR* first, BSTR* description, BSTR* extended) {
  // All three pointers are checked before the first is written, so a refused call leaves no string
  // behind for the caller to free.
  if (!first || !description || !extended) return E_POINTER;
  return ks::Guarded([&] {
    *first = ks::NewBstr(u"");
    *description = ks::NewBstr(u"Fault importer");
    *extended = ks::NewBstr(options_);
    return S_OK;
  });
}
