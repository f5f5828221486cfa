// One file sent by HTTP PUT on libcurl, pulled from the caller piece by
// piece: the total length is declared up front and the request is answered
// by a status the caller reads. For the enterprise server's uploads.
//
//   ks::soap::HttpPut put("Orvane Uploader 1.0");
//   long status = 0;  std::string reason;
//   HRESULT hr = put.Send("https://files.example.com/upload/a_7.3D", size,
//                         [&](char* buffer, size_t room) { return ReadSome(buffer, room); },  // 0: end; kAbort: stop
//                         status, reason);
//
// http and https only, never redirected; TLS verified as the SOAP
// transport verifies it; no proxy credentials of ours (the system's proxy
// settings of libcurl apply); nothing written to any cache. A connection
// that makes no progress for 60 s is dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/export.h"
#include "platform/base/types.h"

namespace ks::soap {

class KS_PLATFORM_API HttpPut {
 public:
  static constexpr size_t kAbort = static_cast<size_t>(-1);
  // Fills at most `room` bytes of `buffer`; answers how many, 0 at the end
  // of the data, kAbort to stop the transfer.
  using Reader = std::function<size_t(char* buffer, size_t room)>;

  explicit HttpPut(std::string agent);
  ~HttpPut();
  HttpPut(const HttpPut&) = delete;
  HttpPut& operator=(const HttpPut&) = delete;

  // S_OK once the server answered (its status in `status`, whatever it
  // is); E_ABORT when the reader stopped; an INET_E_* code otherwise, with
  // `reason`.
  HRESULT Send(const std::string& url, std::uint64_t totalLength, const Reader& reader, long& status,
               std::string& reason);
  // Lets the connection go; Send opens another.
  void Close();

 private:
  std::string agent_;
  void* curl_ = nullptr;
};

}  // namespace ks::soap
