#include "testing/loopback_soap_server.h"

#include <libxml/tree.h>

#include <memory>

#include "platform/xml/native.h"

namespace ks::testing {

namespace {

constexpr const char* kSoapEnvelopeNs = "http://schemas.xmlsoap.org/soap/envelope/";

std::string EscapeSoapText(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\r': out += "&#13;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string SoapEnvelopeOf(const std::string& inside) {
  return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"") + kSoapEnvelopeNs +
         "\"><soap:Body>" + inside + "</soap:Body></soap:Envelope>";
}

xmlNode* FirstSoapElement(xmlNode* node) {
  while (node && node->type != XML_ELEMENT_NODE) node = node->next;
  return node;
}

// The operation and its arguments; false for a text that is no envelope.
bool ReadSoapCall(const std::string& body, SoapCall& call) {
  int line = 0;
  std::string message;
  std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> doc(ks::xml::ParseSafely(body.data(), body.size(), false, line, message),
                                                 xmlFreeDoc);
  if (!doc) return false;
  xmlNode* root = xmlDocGetRootElement(doc.get());
  if (!root || std::string(reinterpret_cast<const char*>(root->name)) != "Envelope") return false;
  xmlNode* soapBody = FirstSoapElement(root->children);
  while (soapBody && std::string(reinterpret_cast<const char*>(soapBody->name)) != "Body")
    soapBody = FirstSoapElement(soapBody->next);
  xmlNode* operation = soapBody ? FirstSoapElement(soapBody->children) : nullptr;
  if (!operation) return false;
  call.operation = reinterpret_cast<const char*>(operation->name);
  for (xmlNode* a = FirstSoapElement(operation->children); a; a = FirstSoapElement(a->next))
    call.arguments.emplace_back(reinterpret_cast<const char*>(a->name), ks::xml::ReadNodeText(a));
  return true;
}

}  // namespace

std::string SoapCall::Argument(const std::string& name) const {
  for (const auto& [n, v] : arguments)
    if (n == name) return v;
  return {};
}

LoopbackSoapServer::LoopbackSoapServer() {
  http_.Handle("/", [this](const HttpRequest& request) { return Answer(request); });
}

void LoopbackSoapServer::Route(const std::string& path, const std::string& operation, Handler handler) {
  std::lock_guard lock(mutex_);
  routes_[{path, operation}] = std::move(handler);
}

void LoopbackSoapServer::Script(const std::string& operation, const SoapAnswer& answer, int times) {
  std::lock_guard lock(mutex_);
  for (int i = 0; i < times; ++i) scripts_[operation].push_back(answer);
}

std::vector<SoapCall> LoopbackSoapServer::Received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

int LoopbackSoapServer::Calls(const std::string& operation) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const SoapCall& c : received_) n += c.operation == operation;
  return n;
}

HttpReply LoopbackSoapServer::Answer(const HttpRequest& request) {
  SoapCall call;
  call.path = request.path;
  if (const auto action = request.headers.find("soapaction"); action != request.headers.end()) {
    call.action = action->second;
    if (call.action.size() >= 2 && call.action.front() == '"' && call.action.back() == '"')
      call.action = call.action.substr(1, call.action.size() - 2);
  }
  if (request.method != "POST" || !ReadSoapCall(request.body, call))
    return HttpReply{400, "text/plain", "not a SOAP request"};
  SoapAnswer answer;
  Handler handler;
  bool scripted = false;
  {
    std::lock_guard lock(mutex_);
    received_.push_back(call);
    auto& queue = scripts_[call.operation];
    if (!queue.empty()) {
      answer = queue.front();
      queue.pop_front();
      scripted = true;
    } else if (const auto found = routes_.find({call.path, call.operation}); found != routes_.end()) {
      handler = found->second;
    }
  }
  if (!scripted)
    answer = handler ? handler(call) : SoapAnswer::Fault("no operation " + call.operation + " at " + call.path);
  HttpReply reply;
  reply.delayMs = answer.delayMs;
  if (answer.raw) {
    reply.status = answer.status;
    reply.body = answer.result;
  } else if (answer.fault) {
    reply.status = 500;
    reply.body = SoapEnvelopeOf("<soap:Fault><faultcode>soap:Server</faultcode><faultstring>" +
                                EscapeSoapText(answer.result) + "</faultstring></soap:Fault>");
  } else {
    reply.body = SoapEnvelopeOf("<" + call.operation + "Response xmlns=\"urn:kestrane:kse\"><" + call.operation +
                                "Result>" + EscapeSoapText(answer.result) + "</" + call.operation + "Result></" +
                                call.operation + "Response>");
  }
  return reply;
}

}  // namespace ks::testing
