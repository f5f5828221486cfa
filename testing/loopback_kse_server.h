// The enterprise document server in small, on the loopback SOAP server,
// for the tests and benchmarks of the framework's enterprise client: the
// four services ("/kse10b", "/kse10a", "/kse10s", "/kse10p", each at
// "/service.asmx", "?WSDL" taken), their handshakes, request signatures
// checked with VelSignature, users, objects with their names, folders and
// locks, and uploads by PUT under "/upload/".
//
//   ks::testing::LoopbackKseServer kse(3);                 // the application number clients sign with
//   kse.AddUser("ann", "secret", 7);
//   const long id = kse.AddObject("a.3D", 5);              // in folder 5
//   kse.Lock(id, "bob");                                   // somebody else's lock
//   ...descriptor.SetLogon(kse.Address(), u"ann", u"secret"); descriptor.SetFileId(id)...
//   kse.Upload("a_7.3D");                                  // the bytes received
//   kse.Soap().Script("UpdateFile", ks::testing::SoapAnswer::Result(ks::testing::KseValue("Objects", "<OID>9</OID>")));
//
// Every service answers its handshake with Bool "true" and Status = the
// signature level (SetLevel, 2 unless set); a signed call whose signature
// is not VelSignature of the application for that level gets t_Error EID
// 3001 with that Status, and a wrong password EID 2 with ErrorCode 2023.
// The server properties name the server itself for every service. Uploads
// answer 201 unless SetUploadStatus says otherwise; when the environment
// names a folder in KESTRANE_KEEP_RECEIVED, each file received is also
// written there under its upload name.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "testing/loopback_soap_server.h"

namespace ks::testing {

// Diffgram replies as the Kse services write them, for scripted answers.
std::string KseDiffgram(const std::string& insideResult);
// <t_Result><type>inside</type></t_Result> in a diffgram.
std::string KseValue(const std::string& type, const std::string& inside);
// <t_Error><EID>eid</EID>more</t_Error> in a diffgram.
std::string KseError(int eid, const std::string& more = {});

class LoopbackKseServer {
 public:
  struct Object {
    std::string name;
    long folder = 0;
    std::string lockedBy;  // empty: not locked
  };

  explicit LoopbackKseServer(unsigned applicationNumber, std::string prefix = "KSPR");

  void AddUser(const std::string& name, const std::string& password, long number);
  long AddObject(const std::string& name, long folder);
  void Lock(long id, const std::string& user);
  Object Get(long id) const;
  void SetLevel(long level);
  void SetUploadStatus(int status);
  // The bytes received under the upload name, empty when none came.
  std::string Upload(const std::string& name) const;
  int Uploads() const;

  // "http://127.0.0.1:<port>", the server's address as users type it.
  std::string Address() const;
  LoopbackSoapServer& Soap() { return soap_; }

 private:
  void RouteService(const std::string& service, const std::string& handshake);
  void RouteSigned(const std::string& operation, std::function<std::string(const SoapCall&)> body);
  // Empty when the call is signed and its user known; otherwise the error reply.
  std::string Refusal(const SoapCall& call) const;
  std::string Properties() const;
  std::string ObjectReply(long id) const;
  HttpReply Receive(const HttpRequest& request);

  std::string prefix_;
  unsigned number_;
  mutable std::mutex mutex_;
  long level_ = 2;
  int uploadStatus_ = 201;
  long nextId_ = 100;
  std::map<std::string, std::pair<std::string, long>> users_;  // name: password, number
  std::map<long, Object> objects_;
  std::map<std::string, std::string> uploads_;
  LoopbackSoapServer soap_;  // last: its thread stops before the rest goes
};

}  // namespace ks::testing
