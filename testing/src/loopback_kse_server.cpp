#include "testing/loopback_kse_server.h"

#include <cstdlib>
#include <fstream>

#include "platform/soap/vel_signature.h"

namespace ks::testing {

namespace {

std::string EscapeKseText(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

long KseNumber(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

// A server error code as replies write it: 0xC0060000 plus the number, as
// a signed 32-bit decimal, in its element.
std::string KseErrorCodeElement(int number) {
  std::string element = "<ErrorCode>";
  element += std::to_string(-1073348608 + number);
  element += "</ErrorCode>";
  return element;
}

}  // namespace

std::string KseDiffgram(const std::string& insideResult) {
  return "<diffgr:diffgram xmlns:msdata=\"urn:schemas-microsoft-com:xml-msdata\" "
         "xmlns:diffgr=\"urn:schemas-microsoft-com:xml-diffgram-v1\"><KSE_Result>" +
         insideResult + "</KSE_Result></diffgr:diffgram>";
}

std::string KseValue(const std::string& type, const std::string& inside) {
  return KseDiffgram("<t_Result><" + type + ">" + inside + "</" + type + "></t_Result>");
}

std::string KseError(int eid, const std::string& more) {
  return KseDiffgram("<t_Error><EID>" + std::to_string(eid) + "</EID>" + more + "</t_Error>");
}

LoopbackKseServer::LoopbackKseServer(unsigned applicationNumber, std::string prefix)
    : prefix_(std::move(prefix)), number_(applicationNumber) {
  RouteService("/kse10b/service.asmx", "HandshakeBase");
  RouteService("/kse10a/service.asmx", "HandshakeAdministration");
  RouteService("/kse10s/service.asmx", "HandshakeStreaming");
  RouteService("/kse10p/service.asmx", "HandshakePublishing");
  RouteSigned("GetServerProperties", [this](const SoapCall&) { return Properties(); });
  RouteSigned("GetUserNumber", [this](const SoapCall& call) {
    const auto user = users_.find(call.Argument("userName"));
    if (user == users_.end()) return KseError(2, KseErrorCodeElement(2012));
    return KseValue("Long", std::to_string(user->second.second));
  });
  RouteSigned("GetObject", [this](const SoapCall& call) { return ObjectReply(KseNumber(call.Argument("objectId"))); });
  RouteSigned("GetObjectName", [this](const SoapCall& call) {
    const auto found = objects_.find(KseNumber(call.Argument("objectId")));
    if (found == objects_.end()) return KseError(2, "<Description>no such object</Description>");
    return KseValue("String", EscapeKseText(found->second.name));
  });
  RouteSigned("GetParentFolder", [this](const SoapCall& call) {
    const auto found = objects_.find(KseNumber(call.Argument("objectId")));
    if (found == objects_.end()) return KseError(2, "<Description>no such object</Description>");
    return KseValue("Long", std::to_string(found->second.folder));
  });
  RouteSigned("SetProperties", [this](const SoapCall& call) {
    const long id = KseNumber(call.Argument("objectId"));
    const auto found = objects_.find(id);
    if (found == objects_.end()) return KseError(2, "<Description>no such object</Description>");
    const std::string properties = call.Argument("properties");
    Object& o = found->second;
    if (properties == "Lock:true;") {
      if (o.lockedBy.empty()) o.lockedBy = call.Argument("user");
    } else if (properties == "Lock:false;") {
      if (o.lockedBy != call.Argument("user"))
        return KseError(2, KseErrorCodeElement(2014));
      o.lockedBy.clear();
    }
    return KseValue("Long", std::to_string(id));
  });
  RouteSigned("CheckNewFile", [this](const SoapCall& call) {
    const long folder = KseNumber(call.Argument("folderId"));
    for (const auto& [id, o] : objects_)
      if (o.folder == folder && o.name == call.Argument("name")) return KseValue("Bool", "false");
    return KseValue("Bool", "true");
  });
  RouteSigned("CreateFile", [this](const SoapCall& call) {
    if (!uploads_.count(call.Argument("uploadName")))
      return KseError(2, KseErrorCodeElement(2031));
    const long id = nextId_++;
    objects_[id] = Object{call.Argument("name"), KseNumber(call.Argument("folderId")), {}};
    return KseValue("Objects", "<OID>" + std::to_string(id) + "</OID><InSync>true</InSync>");
  });
  RouteSigned("UpdateFile", [this](const SoapCall& call) {
    const long id = KseNumber(call.Argument("fileId"));
    if (!uploads_.count(call.Argument("uploadName")))
      return KseError(2, KseErrorCodeElement(2031));
    if (!objects_.count(id)) return KseError(2, "<Description>no such object</Description>");
    return KseValue("Objects", "<OID>" + std::to_string(id) + "</OID><InSync>true</InSync>");
  });
  soap_.Http().Handle("/upload/", [this](const HttpRequest& request) { return Receive(request); });
}

void LoopbackKseServer::RouteService(const std::string& service, const std::string& handshake) {
  soap_.Route(service, handshake, [this](const SoapCall&) {
    std::lock_guard lock(mutex_);
    return SoapAnswer::Result(KseDiffgram("<t_Result><Bool>true</Bool><Status>" + std::to_string(level_) +
                                          "</Status></t_Result>"));
  });
}

void LoopbackKseServer::RouteSigned(const std::string& operation, std::function<std::string(const SoapCall&)> body) {
  soap_.Route("/kse10b/service.asmx", operation, [this, body](const SoapCall& call) {
    std::lock_guard lock(mutex_);
    const std::string refusal = Refusal(call);
    return SoapAnswer::Result(refusal.empty() ? body(call) : refusal);
  });
}

std::string LoopbackKseServer::Refusal(const SoapCall& call) const {
  VelApplicationId id;
  std::string reason;
  if (!VelApplicationID(prefix_, number_, id, reason) || call.Argument("signature") != VelSignature(id, level_))
    return KseError(3001, "<Status>" + std::to_string(level_) + "</Status>");
  const auto user = users_.find(call.Argument("user"));
  if (user == users_.end() || user->second.first != call.Argument("password"))
    return KseError(2, KseErrorCodeElement(2023));
  return {};
}

std::string LoopbackKseServer::Properties() const {
  const std::string self = EscapeKseText(Address());
  std::string list;
  auto add = [&](const char* name, const std::string& value) {
    list += "<t_ServerProperties><Name>" + std::string(name) + "</Name><Value>" + value + "</Value></t_ServerProperties>";
  };
  add("Base Service", self);
  add("Administration Service", self);
  add("Streaming Service", self);
  add("Publishing Service", self);
  add("Company Name", "Loopback Documents");
  add("KSE Version", "10.0");
  return KseDiffgram(list);
}

std::string LoopbackKseServer::ObjectReply(long id) const {
  const auto found = objects_.find(id);
  if (found == objects_.end()) return KseError(2, "<Description>no such object</Description>");
  return KseValue("Objects", "<OID>" + std::to_string(id) + "</OID><Name>" + EscapeKseText(found->second.name) +
                                 "</Name><Lock>" + (found->second.lockedBy.empty() ? "0" : "1") + "</Lock>");
}

HttpReply LoopbackKseServer::Receive(const HttpRequest& request) {
  if (request.method != "PUT") return HttpReply{400, "text/plain", "uploads are PUT"};
  const std::string name = request.path.substr(std::string("/upload/").size());
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
    return HttpReply{400, "text/plain", "no file name"};
  std::lock_guard lock(mutex_);
  if (uploadStatus_ >= 400) return HttpReply{uploadStatus_, "text/plain", "refused"};
  if (const char* keep = std::getenv("KESTRANE_KEEP_RECEIVED"); keep && *keep)
    std::ofstream(std::string(keep) + "/" + name, std::ios::binary) << request.body;
  uploads_[name] = request.body;
  return HttpReply{uploadStatus_, "text/plain", ""};
}

void LoopbackKseServer::AddUser(const std::string& name, const std::string& password, long number) {
  std::lock_guard lock(mutex_);
  users_[name] = {password, number};
}

long LoopbackKseServer::AddObject(const std::string& name, long folder) {
  std::lock_guard lock(mutex_);
  const long id = nextId_++;
  objects_[id] = Object{name, folder, {}};
  return id;
}

void LoopbackKseServer::Lock(long id, const std::string& user) {
  std::lock_guard lock(mutex_);
  objects_[id].lockedBy = user;
}

LoopbackKseServer::Object LoopbackKseServer::Get(long id) const {
  std::lock_guard lock(mutex_);
  const auto found = objects_.find(id);
  return found == objects_.end() ? Object{} : found->second;
}

void LoopbackKseServer::SetLevel(long level) {
  std::lock_guard lock(mutex_);
  level_ = level;
}

void LoopbackKseServer::SetUploadStatus(int status) {
  std::lock_guard lock(mutex_);
  uploadStatus_ = status;
}

std::string LoopbackKseServer::Upload(const std::string& name) const {
  std::lock_guard lock(mutex_);
  const auto found = uploads_.find(name);
  return found == uploads_.end() ? std::string() : found->second;
}

int LoopbackKseServer::Uploads() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(uploads_.size());
}

std::string LoopbackKseServer::Address() const {
  std::string url = soap_.Url("/");
  url.pop_back();
  return url;
}

}  // namespace ks::testing
