/*
 * Answers SOAP requests about uploads, check-outs and page addresses out of state held in memory.
 * Answer parses the envelope, logs it, checks namespace and headers, turns the operation's child
 * elements into a name-to-text map, applies the scripted refusals and hands the rest to Operate.
 * An upload starts by getting a guid, gathers its chunks in memory under that guid and reaches the
 * disk through Store when it is finished. Operate and Store take no lock: they rely on the mutex
 * Answer holds around them. Operate returns result XML, an empty string for an operation it does
 * not know, or a text starting with '!' that Answer turns into a fault.
 */
#include "docserver/testservice/src/onyx_test_service.h"

#include <libxml/tree.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "docserver/transfer/onyx_message.h"
#include "platform/xml/native.h"

namespace onyx {

namespace {

constexpr std::string_view kEnvelopeNs = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr std::string_view kWebsNs = "http://schemas.microsoft.com/sharepoint/soap/";

struct ServiceDocDeleter {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

// Puts `inner` in unchanged, so callers must escape any text they place in it.
std::string Wrap(const std::string& inner) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"" + std::string(kEnvelopeNs) +
         "\"><soap:Body>" + inner + "</soap:Body></soap:Envelope>";
}

// Escapes the text itself, so callers pass it raw. The status is 500 because SOAP 1.1 over HTTP
// sends faults with that code.
ks::testing::HttpReply Fault(const std::string& text) {
  return {500, "text/xml; charset=utf-8",
          Wrap("<soap:Fault><faultcode>soap:Client</faultcode><faultstring>" + EscapeXml(text) +
               "</faultstring></soap:Fault>")};
}

// RetValue is left out only when the call failed and there is no value. A success with an empty
// value still writes an empty RetValue, which is how IsCheckedOut says the caller holds the file.
std::string ResultXml(bool success, const std::string& retValue, int code = 0, const std::string& msg = {},
                      const std::string& data = {}) {
  std::string x;
  if (!retValue.empty() || success) x += "<RetValue>" + EscapeXml(retValue) + "</RetValue>";
  x += std::string("<Success>") + (success ? "true" : "false") + "</Success>";
  x += "<ErrorCode>" + std::to_string(code) + "</ErrorCode>";
  if (!msg.empty()) x += "<ErrorMsg>" + EscapeXml(msg) + "</ErrorMsg>";
  // Data that is itself XML is escaped like other text, so <Dependencies> travels as
  // &lt;Dependencies&gt; and the reader gets it back as one string.
  if (!data.empty()) x += "<Data>" + EscapeXml(data) + "</Data>";
  return x;
}

// A relative path of plain names only: no root, no "..", no ".".
bool IsPlainRelative(const std::string& path) {
  if (path.empty()) return false;
  const std::filesystem::path p(path);
  // Joining an absolute path to the store folder with the path's "/" operator would drop the store
  // folder, so such paths must be turned away before Store sees them.
  if (p.is_absolute() || p.has_root_name()) return false;
  for (const auto& part : p) {
    const std::string s = part.string();
    // A trailing slash gives an empty last part, so "a/" is refused. "a/../x" is refused too,
    // although it would end up inside. A backslash counts as a separator here even where the
    // platform allows it in names.
    if (s.empty() || s == "." || s == ".." || s.find('\\') != std::string::npos) return false;
  }
  return true;
}

// Cuts at either kind of slash. A path that ends in a slash gives an empty name.
std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// scheme://host:port of an absolute URL, empty when it has none.
std::string Origin(const std::string& url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos) return {};
  const size_t path = url.find('/', scheme + 3);
  return url.substr(0, path);
}

}  // namespace

ks::testing::HttpReply OnyxTestService::Answer(const ks::testing::HttpRequest& request) {
  int line = 0;
  std::string message;
  // The nodes used below belong to this document, so it has to live until the fields have been
  // copied out.
  std::unique_ptr<xmlDoc, ServiceDocDeleter> doc(
      ks::xml::ParseSafely(request.body.data(), request.body.size(), false, line, message));
  xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
  // Children are compared by local name whatever their prefix, and others, such as a Header, are
  // passed over until Body is found.
  xmlNode* body = root ? xmlFirstElementChild(root) : nullptr;
  while (body && std::string_view(reinterpret_cast<const char*>(body->name)) != "Body") body = xmlNextElementSibling(body);
  xmlNode* opNode = body ? xmlFirstElementChild(body) : nullptr;
  // The namespace is checked for null here because its href is read just below.
  if (!opNode || !opNode->ns) return Fault("the request is no SOAP envelope with an operation");
  const std::string op = reinterpret_cast<const char*>(opNode->name);
  const std::string ns = reinterpret_cast<const char*>(opNode->ns->href);
  // Logging comes before the header checks, so requests refused by them are logged as well. It
  // must also stay ahead of the lock below: Log takes the same mutex, which is not recursive.
  Log(op, request.body);
  const std::string expectedNs = op == "WebUrlFromPageUrl" ? std::string(kWebsNs) : options_.ns;
  const auto type = request.headers.find("content-type");
  const auto action = request.headers.find("soapaction");
  if (ns != expectedNs) return Fault(op + " is not in namespace " + expectedNs);
  if (type == request.headers.end() || type->second != "text/xml; charset=utf-8")
    return Fault("the Content-Type of " + op + " is not text/xml; charset=utf-8");
  if (action == request.headers.end() || action->second != "\"" + expectedNs + op + "\"")
    return Fault("the SOAPAction does not name " + op);
  // Fields are keyed by local name, and a repeated element overwrites the earlier one.
  Fields in;
  for (xmlNode* c = xmlFirstElementChild(opNode); c; c = xmlNextElementSibling(c))
    in[reinterpret_cast<const char*>(c->name)] = ks::xml::ReadNodeText(c);
  std::lock_guard<std::mutex> lock(mutex_);
  // Only requests that passed the checks above are counted, and refused ones count too. With
  // TransferData:2,3 the second and third calls are refused and the fourth goes through.
  const int call = ++calls_[op];
  if (auto f = options_.fail.find(op); f != options_.fail.end() && f->second.count(call)) {
    if (op == "WebUrlFromPageUrl") return Fault("refused by the test service");
    return {200, "text/xml; charset=utf-8",
            Wrap("<" + op + "Response xmlns=\"" + ns + "\"><" + op + "Result>" +
                 ResultXml(false, {}, 2, "Refused by the test service (call " + std::to_string(call) + " of " + op + ")") +
                 "</" + op + "Result></" + op + "Response>")};
  }
  std::string answer = Operate(op, in);
  if (answer.empty()) return Fault("the test service does not answer " + op);
  if (answer[0] == '!') return Fault(answer.substr(1));
  return {200, "text/xml; charset=utf-8",
          Wrap("<" + op + "Response xmlns=\"" + ns + "\"><" + op + "Result>" + answer + "</" + op + "Result></" + op +
               "Response>")};
}

std::string OnyxTestService::Operate(const std::string& op, const Fields& in) {
  // A missing field reads as an empty string, so the operations cannot tell it from one sent
  // empty.
  auto get = [&](const char* name) {
    const auto it = in.find(name);
    return it == in.end() ? std::string() : it->second;
  };
  if (op == "WebUrlFromPageUrl") {
    if (!options_.websAnswer.empty()) return EscapeXml(options_.websAnswer);
    const std::string page = get("pageUrl"), origin = Origin(page);
    std::string site = options_.site;
    while (site.size() > 1 && site.back() == '/') site.pop_back();
    // For the root site the prefix is the origin alone. "/sites/eng/" has lost its trailing slash
    // by now, so the prefix ends in "/sites/eng".
    const std::string prefix = origin + (site == "/" ? "" : site);
    // The character behind the prefix must be a slash or the end; otherwise "/sites/engine/a"
    // would count as a page of "/sites/eng".
    if (origin.empty() || page.compare(0, prefix.size(), prefix) != 0 ||
        (page.size() > prefix.size() && page[prefix.size()] != '/'))
      return "!no site holds " + page;
    return EscapeXml(prefix);
  }
  if (op == "InitializeFileTransfer" || op == "InitializeFileTransferForPublishing" ||
      op == "InitializeTreeTransferForPublishing") {
    // A document written back by its library's identifier alone (the link's
    // documents send no library path) is stored under the identifier.
    const std::string library = get("docLibPath").empty() ? get("docLibID") : get("docLibPath");
    const std::string rel = op == "InitializeTreeTransferForPublishing" ? get("folderName") : get("relFilePath");
    if (!IsPlainRelative(library) || !IsPlainRelative(rel))
      return ResultXml(false, {}, 3, "The library or file path is not a plain relative path");
    // The counter makes each guid unique within this service: "{1-onyx}", then "{2-onyx}".
    const std::string guid = "{" + std::to_string(nextGuid_++) + "-onyx}";
    transfers_[guid] = Transfer{library, rel, {}};
    return ResultXml(true, guid);
  }
  // Looked up once for the operations that need a transfer; each of those tests for end() before
  // using it.
  auto transfer = transfers_.find(get("guid"));
  if (op == "TransferData") {
    if (transfer == transfers_.end()) return ResultXml(false, {}, 4, "No transfer " + get("guid"));
    std::vector<std::uint8_t> bytes;
    // The size is compared as decimal text, so "007" does not match seven bytes. An empty chunk is
    // refused; an empty file is made by finishing without sending any.
    if (!DecodeBase64(get("data"), bytes) || bytes.empty() || std::to_string(bytes.size()) != get("size"))
      return ResultXml(false, {}, 5, "The chunk's size and data differ");
    transfer->second.bytes.insert(transfer->second.bytes.end(), bytes.begin(), bytes.end());
    return ResultXml(true, {});
  }
  if (op == "FinishFileTransfer" || op == "FinishFileTransferForPublishing" || op == "FinishTreeTransfer") {
    if (transfer == transfers_.end()) return ResultXml(false, {}, 4, "No transfer " + get("guid"));
    const std::string name = BaseName(transfer->second.relFilePath);
    if (op == "FinishFileTransferForPublishing") {
      // Dependants are checked before anything is stored. The refusal leaves the transfer in
      // place, so its guid can still be finished another way or deleted.
      if (const auto d = options_.depends.find(name); d != options_.depends.end()) {
        std::string xml = "<Dependencies File=\"" + EscapeXml(name) + "\">";
        for (const std::string& dep : d->second) xml += "<File Name=\"" + EscapeXml(dep) + "\"/>";
        xml += "</Dependencies>";
        return ResultXml(false, transfer->first, 1, "The file has dependent files", xml);
      }
    }
    std::string error;
    // A tree transfer is finished without writing a file, and so is every transfer when no store
    // folder is set.
    if (op != "FinishTreeTransfer" && !options_.store.empty()) {
      const std::string stored = Store(transfer->second, error);
      // Returning before the erase keeps the transfer and its bytes, so the finish can be called
      // again.
      if (stored.empty()) return ResultXml(false, {}, 6, error);
    }
    // The guid is copied first because erasing the entry destroys the key it is read from.
    const std::string guid = transfer->first;
    transfers_.erase(transfer);
    return ResultXml(true, guid);
  }
  if (op == "UploadDelete") {
    if (transfer == transfers_.end()) return ResultXml(false, {}, 4, "No transfer " + get("guid"));
    transfers_.erase(transfer);
    return ResultXml(true, {});
  }
  if (op == "ClearTempFiles") return ResultXml(true, {});
  // Check-outs go by base name alone: "a/x.3D" and "b/x.3D" share one hold, whatever the library.
  const std::string file = BaseName(get("fileName"));
  const auto other = options_.checkedOut.find(file);
  const auto held = holders_.find(file);
  if (op == "CheckOut") {
    if (other != options_.checkedOut.end())
      return ResultXml(false, {}, 7, "The file " + file + " is checked out by " + other->second);
    // The caller's own earlier hold is not tested, so checking out the same file twice succeeds.
    holders_[file] = "";
    return ResultXml(true, {});
  }
  if (op == "CheckIn") {
    if (held == holders_.end()) return ResultXml(false, {}, 8, "The file " + file + " is not checked out to you");
    holders_.erase(held);
    return ResultXml(true, {});
  }
  if (op == "IsCheckedOut") {
    // Three answers are possible: success with a name means another user holds the file, success
    // with an empty value means the caller does, and Success false means nobody does.
    if (other != options_.checkedOut.end()) return ResultXml(true, other->second);
    if (held != holders_.end()) return ResultXml(true, {});
    return ResultXml(false, {});
  }
  if (op == "GetFileInfo") {
    const std::string url = get("url");
    const std::string name = BaseName(url);
    if (Origin(url).empty() || name.empty()) return ResultXml(false, {}, 9, "No document at " + url);
    return ResultXml(true, options_.library, 0, {}, name);
  }
  return {};
}

std::string OnyxTestService::Store(const Transfer& t, std::string& error) const {
  namespace fs = std::filesystem;
  const fs::path target = fs::path(options_.store) / t.library / t.relFilePath;
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  // The folders made must stay inside the store (no link leads out).
  const fs::path store = fs::weakly_canonical(options_.store, ec);
  const fs::path parent = fs::weakly_canonical(target.parent_path(), ec);
  const std::string s = store.string(), p = parent.string();
  // The slash test keeps "/tmp/store2" from passing as a folder inside "/tmp/store".
  if (ec || p.compare(0, s.size(), s) != 0 || (p.size() > s.size() && p[s.size()] != '/')) {
    error = "The file would be stored outside the store";
    return {};
  }
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(t.bytes.data()), static_cast<std::streamsize>(t.bytes.size()));
  // Flushing here brings a write error out while it can still be reported; the destructor would
  // swallow it.
  if (!out.flush()) {
    error = "The file " + target.string() + " could not be written";
    return {};
  }
  return target.string();
}

void OnyxTestService::Log(const std::string& op, const std::string& body) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Requests are numbered even without a log folder. Request 1 gets the file prefix "0001-".
  const int n = ++requests_;
  if (options_.log.empty()) return;
  char name[32];
  std::snprintf(name, sizeof name, "%04d-", n);
  std::ofstream(std::filesystem::path(options_.log) / (name + op + ".xml"), std::ios::binary) << body;
}

}  // namespace onyx
