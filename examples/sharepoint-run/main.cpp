// sharepoint-run: drives the SharePoint link and the web pages' document
// opener by name through IDispatch, as a page script or the viewer would.
//
//   sharepoint-run upload|publish FILE SITEPATH LIBRARY NAME --server URL [--publisher NAME]
//       event STATUS PERCENT ... then result true|false
//   sharepoint-run site PAGEURL
//       initialized, url, path, name, library, document, error
//   sharepoint-run doc PAGEURL OP... [--workspace FILE.3D]
//       OP: checkout, checkin, ischeckedout, update, update2 0|1, checkin2 0|1
//           (each: result, status, user NAME), lasterror (error TEXT);
//       site-event NAME ARG lines as the site sends them
//   sharepoint-run open LOCATION          EditDocument2: hr 0x..., result
//   sharepoint-run names PROGID NAME...   NAME DISPID|unknown
//
// Exit status 0 when every call was made (whatever it answered), 1 when
// an object could not be made or a call failed, 2 for a bad command line.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "components/mdoc/mdoc_ids.h"
#include "docserver/kssplink/iks_sharepoint.h"
#include "docserver/kssplink/kssplink_ids.h"
#include "docserver/onyxui/onyxui_ids.h"
#include "examples/common/arguments.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/comobject.h"
#include "platform/com/comptr.h"
#include "platform/com/connectionpoint.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

namespace {

constexpr IID kUploadEvents = DIID_IKSSharePointOnyxEvents;
constexpr IID kSiteEvents = DIID__IKSSharePointSiteEvents;

int Usage() {
  std::fprintf(stderr,
               "usage: sharepoint-run upload|publish FILE SITEPATH LIBRARY NAME --server URL [--publisher NAME]\n"
               "       sharepoint-run site PAGEURL\n"
               "       sharepoint-run doc PAGEURL OP... [--workspace FILE.3D]\n"
               "         OP: checkout checkin ischeckedout update lasterror update2 0|1 checkin2 0|1\n"
               "       sharepoint-run open LOCATION\n"
               "       sharepoint-run names PROGID NAME...\n");
  return 2;
}

std::string Utf8(const VARIANT& v) {
  ks::Variant text(v);
  if (FAILED(text.ChangeType(VT_BSTR))) return {};
  return ks::ToUtf8(ks::BstrView(text.bstrVal));
}

const char* Bool(const VARIANT& v) { return v.vt == VT_BOOL && v.boolVal ? "true" : "false"; }

// An object reached by member names only.
class LateBound {
 public:
  LateBound() = default;
  explicit LateBound(ks::ComPtr<IDispatch> object) : object_(std::move(object)) {}

  static LateBound Make(std::u16string_view progId) {
    CLSID clsid{};
    ks::ComPtr<IDispatch> object;
    HRESULT hr = CLSIDFromProgID(std::u16string(progId).c_str(), &clsid);
    if (SUCCEEDED(hr)) hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IDispatch, object.PutVoid());
    if (FAILED(hr))
      std::fprintf(stderr, "sharepoint-run: cannot make %s: 0x%08X\n", ks::ToUtf8(progId).c_str(), unsigned(hr));
    return LateBound(object);
  }
  explicit operator bool() const { return bool(object_); }
  IDispatch* Get() const { return object_.Get(); }

  // The DISPID of a name; DISPID_UNKNOWN when the object does not know it.
  DISPID IdOf(const std::string& name) const {
    const std::u16string wide = ks::ToUtf16(name);
    LPOLESTR names[] = {const_cast<LPOLESTR>(wide.c_str())};
    DISPID id = DISPID_UNKNOWN;
    return SUCCEEDED(object_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id)) ? id : DISPID_UNKNOWN;
  }
  // Calls a member with arguments in script order.
  HRESULT Call(const std::string& name, std::vector<ks::Variant> args, ks::Variant* result = nullptr,
               WORD flags = DISPATCH_METHOD) const {
    const DISPID id = IdOf(name);
    if (id == DISPID_UNKNOWN) return DISP_E_UNKNOWNNAME;
    std::vector<ks::Variant> reversed(args.rbegin(), args.rend());
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params{reversed.data(), flags == DISPATCH_PROPERTYPUT ? &put : nullptr,
                      static_cast<UINT>(reversed.size()), flags == DISPATCH_PROPERTYPUT ? 1u : 0u};
    ks::Variant ignored;
    UINT argErr = 0;
    return object_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result ? result : &ignored, nullptr,
                           &argErr);
  }
  ks::Variant Get(const std::string& name) const {
    ks::Variant v;
    Call(name, {}, &v, DISPATCH_PROPERTYGET);
    return v;
  }

 private:
  ks::ComPtr<IDispatch> object_;
};

// Prints each event of one event interface as it comes.
class PrintingSink final : public ks::ComObject<PrintingSink, IDispatch> {
 public:
  explicit PrintingSink(REFIID events) : events_(events) {}

  bool Connect(IDispatch* source) {
    ks::ComPtr<IConnectionPointContainer> points;
    if (FAILED(source->QueryInterface(ks::IidOf<IConnectionPointContainer>(), points.PutVoid())) ||
        FAILED(points->FindConnectionPoint(events_, point_.Put())))
      return false;
    return SUCCEEDED(point_->Advise(static_cast<IDispatch*>(this), &cookie_));
  }
  void Disconnect() {
    if (point_) point_->Unadvise(cookie_);
    point_ = nullptr;
  }
  HRESULT QueryOtherInterface(REFIID riid, void** ppv) {
    if (riid != events_) return E_NOINTERFACE;
    *ppv = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    if (!params) return S_OK;
    const UINT n = params->cArgs;
    auto arg = [&](UINT i) -> const VARIANT& { return params->rgvarg[n - 1 - i]; };  // declared order
    if (events_ == kUploadEvents && id == 1 && n == 2) {
      std::printf("event %s %s\n", Utf8(arg(0)).c_str(), Utf8(arg(1)).c_str());
    } else if (events_ == kSiteEvents && n == 1) {
      static const char* const kNames[] = {"?", "OnCheckIn", "OnCheckOut", "OnUpload"};
      const char* name = id >= 1 && id <= 3 ? kNames[id] : kNames[0];
      if (arg(0).vt == VT_BOOL)
        std::printf("site-event %s %s\n", name, Bool(arg(0)));
      else
        std::printf("site-event %s %g\n", name, arg(0).vt == VT_R8 ? arg(0).dblVal : 0.0);
    }
    std::fflush(stdout);
    return S_OK;
  }

 private:
  IID events_;
  ks::ComPtr<IConnectionPoint> point_;
  DWORD cookie_ = 0;
};

int Upload(bool publish, int argc, char** argv) {
  std::string server, publisher;
  bool hasServer = false, hasPublisher = false;
  if (!examples::TakeValue(argc, argv, "--server", server, hasServer) ||
      !examples::TakeValue(argc, argv, "--publisher", publisher, hasPublisher) || !hasServer || argc != 6)
    return Usage();
  LateBound ext = LateBound::Make(kKSSharePointOnyxExtensionsVersionIndependentProgId);
  if (!ext) return 1;
  if (FAILED(ext.Call("SharePointServer", {ks::Variant(ks::ToUtf16(server))}, nullptr, DISPATCH_PROPERTYPUT)) ||
      (hasPublisher &&
       FAILED(ext.Call("PublisherServer", {ks::Variant(ks::ToUtf16(publisher))}, nullptr, DISPATCH_PROPERTYPUT))))
    return 1;
  ks::ComPtr<PrintingSink> sink = ks::MakeComObject<PrintingSink>(kUploadEvents);
  if (!sink->Connect(ext.Get())) return 1;
  std::vector<ks::Variant> args;
  for (int i = 2; i < 6; ++i) args.emplace_back(ks::ToUtf16(argv[i]));
  ks::Variant result;
  const HRESULT hr = ext.Call(publish ? "UploadToPublisher" : "UploadToSharePoint", args, &result);
  sink->Disconnect();
  if (FAILED(hr)) return 1;
  std::printf("result %s\n", Bool(result));
  return 0;
}

// A site initialised on the page, its events printed; null when it cannot be made.
LateBound OpenSite(const std::string& page, ks::ComPtr<PrintingSink>& sink, ks::Variant& initialized,
                   const LateBound& workspace) {
  LateBound site = LateBound::Make(kKSSharePointSiteVersionIndependentProgId);
  if (!site) return site;
  sink = ks::MakeComObject<PrintingSink>(kSiteEvents);
  sink->Connect(site.Get());
  // Init and SetWorkspace are the site's private side, which the viewer
  // reaches through its interface, as here; scripts have the public one.
  ks::ComPtr<IKSSharePointSitePrivate> priv;
  if (FAILED(site.Get()->QueryInterface(IID_IKSSharePointSitePrivate, priv.PutVoid()))) return LateBound();
  if (workspace) priv->SetWorkspace(workspace.Get());
  VARIANT_BOOL ok = VARIANT_FALSE;
  const ks::Bstr url(ks::ToUtf16(page));
  priv->Init(url.Get(), &ok);
  initialized = ks::Variant(ok);
  return site;
}

int Site(int argc, char** argv) {
  if (argc != 3) return Usage();
  ks::ComPtr<PrintingSink> sink;
  ks::Variant initialized;
  LateBound site = OpenSite(argv[2], sink, initialized, LateBound());
  if (!site) return 1;
  std::printf("initialized %s\n", Bool(initialized));
  std::printf("url %s\n", Utf8(site.Get("ServerURL")).c_str());
  std::printf("path %s\n", Utf8(site.Get("Path")).c_str());
  std::printf("name %s\n", Utf8(site.Get("Name")).c_str());
  ks::Variant library, document, error;
  site.Call("GetCurrentLibrary", {}, &library);
  site.Call("GetCurrentDocument", {}, &document);
  site.Call("GetLastError", {}, &error);
  auto nameOf = [](const ks::Variant& object) {
    return object.vt == VT_DISPATCH && object.pdispVal ? Utf8(LateBound(object.pdispVal).Get("Name")) : std::string();
  };
  std::printf("library %s\n", nameOf(library).c_str());
  std::printf("document %s\n", nameOf(document).c_str());
  std::printf("error %s\n", Utf8(error).c_str());
  sink->Disconnect();
  return 0;
}

// Runs one document operation; false when the command line is wrong.
bool DocumentOperation(const LateBound& doc, const std::vector<std::string>& ops, size_t& at, bool& failed) {
  const std::string op = ops[at++];
  static const std::pair<const char*, const char*> kPlain[] = {
      {"checkout", "CheckOut"}, {"checkin", "CheckIn"}, {"ischeckedout", "IsCheckedOut"}, {"update", "Update"}};
  ks::Variant result;
  HRESULT hr = E_FAIL;
  if (op == "lasterror") {
    ks::Variant error;
    failed |= FAILED(doc.Call("GetLastError", {}, &error));
    std::printf("error %s\n", Utf8(error).c_str());
    return true;
  }
  bool known = false;
  for (const auto& [word, member] : kPlain)
    if (op == word) {
      hr = doc.Call(member, {}, &result);
      known = true;
    }
  if (!known) {
    if ((op != "update2" && op != "checkin2") || at >= ops.size() || (ops[at] != "0" && ops[at] != "1")) return false;
    const bool save = ops[at++] == "1";
    hr = doc.Call(op == "update2" ? "Update2" : "CheckIn2", {ks::Variant(save)}, &result);
  }
  failed |= FAILED(hr);
  ks::Variant user;
  doc.Call("CheckOutUser", {}, &user);
  std::printf("result %s\nstatus %s\nuser %s\n", Bool(result), Utf8(doc.Get("CheckOutStatus")).c_str(),
              Utf8(user).c_str());
  return true;
}

int Document(int argc, char** argv) {
  std::string workspaceFile;
  bool hasWorkspace = false;
  if (!examples::TakeValue(argc, argv, "--workspace", workspaceFile, hasWorkspace) || argc < 4) return Usage();
  LateBound workspace;
  if (hasWorkspace) {
    workspace = LateBound::Make(kMDWorkspaceVersionIndependentProgId);
    if (!workspace) return 1;
    ks::Variant opened;
    const HRESULT hr = workspace.Call("Open", {ks::Variant(ks::ToUtf16(workspaceFile)), ks::Variant(0)}, &opened);
    std::printf("workspace hr 0x%08X result %s\n", unsigned(hr), Bool(opened));
  }
  ks::ComPtr<PrintingSink> sink;
  ks::Variant initialized;
  LateBound site = OpenSite(argv[2], sink, initialized, workspace);
  if (!site) return 1;
  ks::Variant current;
  site.Call("GetCurrentDocument", {}, &current);
  if (current.vt != VT_DISPATCH || !current.pdispVal) {
    ks::Variant error;
    site.Call("GetLastError", {}, &error);
    std::printf("initialized %s\nerror %s\n", Bool(initialized), Utf8(error).c_str());
    sink->Disconnect();
    return 1;
  }
  const LateBound doc(current.pdispVal);
  const std::vector<std::string> ops(argv + 3, argv + argc);
  bool failed = false;
  for (size_t at = 0; at < ops.size();)
    if (!DocumentOperation(doc, ops, at, failed)) {
      sink->Disconnect();
      return Usage();
    }
  sink->Disconnect();
  return failed ? 1 : 0;
}

int Open(int argc, char** argv) {
  if (argc != 3) return Usage();
  LateBound opener = LateBound::Make(kOWSNewDocumentVersionIndependentProgId);
  if (!opener) return 1;
  ks::Variant result;
  const HRESULT hr = opener.Call(
      "EditDocument2", {ks::Variant(static_cast<IDispatch*>(nullptr)), ks::Variant(ks::ToUtf16(argv[2])), ks::Variant()},
      &result);
  std::printf("hr 0x%08X\nresult %s\n", unsigned(hr), Bool(result));
  return 0;
}

int Names(int argc, char** argv) {
  if (argc < 4) return Usage();
  LateBound object = LateBound::Make(ks::ToUtf16(argv[2]));
  if (!object) return 1;
  for (int i = 3; i < argc; ++i) {
    const DISPID id = object.IdOf(argv[i]);
    if (id == DISPID_UNKNOWN)
      std::printf("%s unknown\n", argv[i]);
    else
      std::printf("%s %ld\n", argv[i], static_cast<long>(id));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  if (const char* bad = examples::FirstNonUtf8Argument(argc, argv)) {
    std::fprintf(stderr, "sharepoint-run: \"%s\" is not valid UTF-8\n", bad);
    return 2;
  }
  ks::ComInit com;
  const std::string command = argv[1];
  if (command == "upload" || command == "publish") return Upload(command == "publish", argc, argv);
  if (command == "site") return Site(argc, argv);
  if (command == "doc") return Document(argc, argv);
  if (command == "open") return Open(argc, argv);
  if (command == "names") return Names(argc, argv);
  return Usage();
}
