// A transport that keeps each posted request and answers from a queue,
// for the message tests (the last answer repeats; none queued: HTTP 200
// with an empty body).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/soap/soap_transport.h"

namespace onyx::testing {

struct PostedRequest {
  std::string address, action, envelope;
  unsigned timeoutMs = 0;
};

class RecordingTransport : public ks::soap::Transport {
 public:
  HRESULT Post(const std::string& address, const std::string& action, const std::string& envelope,
               unsigned timeoutMs, ks::soap::Response& response, std::string& reason) override {
    posted.push_back({address, action, envelope, timeoutMs});
    if (failWith) {
      reason = "cannot connect to " + address;
      return failWith;
    }
    if (!answers.empty()) {
      response = answers.front();
      if (answers.size() > 1) answers.pop_front();
    }
    return S_OK;
  }

  std::vector<PostedRequest> posted;
  std::deque<ks::soap::Response> answers;
  HRESULT failWith = S_OK;
};

}  // namespace onyx::testing
