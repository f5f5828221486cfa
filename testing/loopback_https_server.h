// An https server on 127.0.0.1 for the tests of downloads that must come
// over TLS: OpenSSL's own `openssl s_server -WWW`, serving the files of a
// folder, with a certificate for 127.0.0.1 made for it that no authority
// signed. A download refuses it unless the test trusts that certificate:
//
//   ks::testing::LoopbackHttpsServer server(dir.File("www"));
//   if (!server.Running()) GTEST_SKIP() << server.Problem();
//   ks::testing::EnvironmentGuard trust("SSL_CERT_FILE", server.CertificateFile().c_str());
//   Download(server.Url("/setup.bin"));
//
// Any path is answered with status 200 (a missing file with OpenSSL's
// error text), one connection at a time.
#pragma once

#include <sys/types.h>

#include <string>

#include "testing/scratch_folder.h"

namespace ks::testing {

class LoopbackHttpsServer {
 public:
  explicit LoopbackHttpsServer(const std::string& folder);
  ~LoopbackHttpsServer();
  LoopbackHttpsServer(const LoopbackHttpsServer&) = delete;
  LoopbackHttpsServer& operator=(const LoopbackHttpsServer&) = delete;

  // False when openssl is missing or the server did not come up; Problem() says which.
  bool Running() const { return pid_ > 0; }
  const std::string& Problem() const { return problem_; }
  std::string Url(const std::string& path) const;
  const std::string& CertificateFile() const { return certificate_; }

 private:
  ScratchFolder keys_;
  std::string certificate_;
  std::string problem_;
  int port_ = 0;
  pid_t pid_ = -1;
};

}  // namespace ks::testing
