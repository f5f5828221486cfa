// The HTTP uploader of the enterprise server: one local file sent by PUT
// to a target address, in 8191-byte chunks with the fraction sent reported
// to its owner after each one. The server's file calls that follow the
// upload make the file the server's.
//
//   VelhttpUploader<KS3_ViewNetObjDescriptor> uploader(this);
//   uploader.SetProgressCall(&KS3_ViewNetObjDescriptor::UploadProgress);   // progress call 1, enabled
//   uploader.SetSource(cachedFile);
//   uploader.SetTarget(u"https://docs.example.com/upload/a_7.3D");
//   if (!uploader.Upload()) ...uploader.GetFailure() says why
//
// A target must be a valid "http://" or "https://" address (the scheme
// written in lower case); its host and port come from the address (443 or
// 80 unless it names one). A file above the maximum size (1 GiB) is not
// sent, and an answer of HTTP status 400 or more fails the upload (a
// refused file must not be reported as sent). The system's proxy settings
// apply (libcurl's); the per-user "Proxy Info" values are not read, since
// their password lies there in the clear. No pause between chunks: the
// upload blocks its UI thread only as long as the transfer takes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/base/path.h"
#include "platform/base/url_crack.h"
#include "platform/base/url_cache.h"
#include "platform/base/wstr.h"
#include "platform/soap/http_put.h"

template <class Owner>
class VelhttpUploader {
 public:
  static constexpr size_t kTextLength = 259;
  static constexpr size_t kChunkBytes = 8191;
  static constexpr std::uint64_t kDefaultMaximumBytes = 0x40000000;  // 1 GiB
  static constexpr const char* kAgent = "Orvane Uploader 1.0";

  // Progress call 1: the fraction sent, to a member of the owner (the
  // owner pointer moved by `adjustment` bytes first, as a member of a base
  // class is called).
  using ProgressMember = void (Owner::*)(float fraction);
  // Progress call 2: the percentage sent, with two words of the caller's.
  using ProgressFunction = void (*)(void* owner, std::int64_t percent, std::uintptr_t user1, std::uintptr_t user2);

  explicit VelhttpUploader(Owner* owner) : m_owner(owner) {}
  ~VelhttpUploader() { Close(); }
  VelhttpUploader(const VelhttpUploader&) = delete;
  VelhttpUploader& operator=(const VelhttpUploader&) = delete;

  void SetProgressCall(ProgressMember member, std::ptrdiff_t adjustment = 0, bool enabled = true) {
    m_progress1 = member;
    m_adjustment1 = adjustment;
    m_progress1Enabled = enabled && member;
  }
  void SetProgressFunction(ProgressFunction function, std::uintptr_t user1, std::uintptr_t user2,
                           std::ptrdiff_t adjustment = 0, bool enabled = true) {
    m_progress2 = function;
    m_user1 = user1;
    m_user2 = user2;
    m_adjustment2 = adjustment;
    m_progress2Enabled = enabled && function;
  }
  void SetSource(const WCHAR* path) { m_source = Kept(path); }
  void SetTarget(const WCHAR* url) { m_target = Kept(url); }
  void SetMaximumSize(std::uint64_t bytes) { m_maximumBytes = bytes; }

  // True when the whole file was sent and the server took it.
  bool Upload() {
    m_failure.clear();
    if (IsValidURL(nullptr, m_target.c_str(), 0) != S_OK) return Refuse(u"the target is not a valid address");
    if (!SplitTarget()) return false;
    if (!OpenConnection()) return false;
    return SendFile();
  }
  // Lets the request, the connection and the root go, in that order.
  void Close() { m_root.reset(); }

  bool IsSecure() const { return m_secure; }
  const ks::wstring& GetHost() const { return m_host; }
  INTERNET_PORT GetPort() const { return m_port; }
  const ks::wstring& GetObjectPath() const { return m_objectPath; }
  float GetFractionSent() const { return m_fraction; }
  // Why the last Upload failed, for the caller's message.
  const ks::wstring& GetFailure() const { return m_failure; }
  long GetStatus() const { return m_status; }

 private:
  static ks::wstring Kept(const WCHAR* text) {
    ks::wstring kept = text ? ks::wstring(text) : ks::wstring();
    if (kept.size() > kTextLength) kept.resize(kTextLength);
    return kept;
  }

  bool Refuse(const ks::wstring& why) {
    m_failure = why;
    return false;
  }

  bool SplitTarget() {
    size_t start = 0;
    if (m_target.rfind(u"http://", 0) == 0) {
      m_secure = false;
      start = 7;
    } else if (m_target.rfind(u"https://", 0) == 0) {
      m_secure = true;
      start = 8;
    } else {
      return Refuse(u"only http:// and https:// targets are sent to");
    }
    const size_t slash = m_target.find(u'/', start);
    m_host = m_target.substr(start, slash == ks::wstring::npos ? ks::wstring::npos : slash - start);
    if (m_host.size() > kTextLength) m_host.resize(kTextLength);
    m_objectPath = slash == ks::wstring::npos ? ks::wstring(u"/") : m_target.substr(slash);
    m_port = m_secure ? 443 : 80;
    const size_t colon = m_host.find(u':');
    if (colon != ks::wstring::npos) {
      const std::string digits = ks::ToUtf8(m_host.substr(colon + 1));
      char* end = nullptr;
      const unsigned long port = std::strtoul(digits.c_str(), &end, 10);
      if (digits.empty() || *end || port == 0 || port > 65535) return Refuse(u"the target's port is not a number");
      m_port = static_cast<INTERNET_PORT>(port);
      m_host.resize(colon);
    }
    if (m_host.empty()) return Refuse(u"the target names no host");
    return true;
  }

  bool OpenConnection() {
    if (!m_root) m_root = std::make_unique<ks::soap::HttpPut>(kAgent);
    return true;
  }

  void Report(std::uint64_t sent, std::uint64_t size) {
    m_fraction = size ? static_cast<float>(static_cast<double>(sent) / static_cast<double>(size)) : 1.0f;
    if (m_progress1Enabled)
      (reinterpret_cast<Owner*>(reinterpret_cast<char*>(m_owner) + m_adjustment1)->*m_progress1)(m_fraction);
    if (m_progress2Enabled)
      m_progress2(reinterpret_cast<char*>(m_owner) + m_adjustment2, static_cast<std::int64_t>(m_fraction * 100.0f),
                  m_user1, m_user2);
  }

  bool SendFile() {
    std::string local;
    if (ks::ToLocalPath(m_source, local) != ERROR_SUCCESS) return Refuse(u"the source is no local path");
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(local.c_str(), "rb"), std::fclose);
    if (!file) return Refuse(u"the file " + m_source + u" cannot be opened");
    if (fseeko(file.get(), 0, SEEK_END) != 0) return Refuse(u"the file " + m_source + u" cannot be read");
    const std::uint64_t size = static_cast<std::uint64_t>(ftello(file.get()));
    fseeko(file.get(), 0, SEEK_SET);
    if (size > m_maximumBytes) return Refuse(u"the file is larger than the upload's limit of 1 GiB");
    std::uint64_t sent = 0;
    bool readFailed = false;
    const ks::soap::HttpPut::Reader reader = [&](char* buffer, size_t room) -> size_t {
      const size_t want = static_cast<size_t>(std::min<std::uint64_t>({kChunkBytes, room, size - sent}));
      if (want == 0) return 0;
      const size_t got = std::fread(buffer, 1, want, file.get());
      if (got == 0) {  // the file shrank or failed under the upload
        readFailed = true;
        return ks::soap::HttpPut::kAbort;
      }
      sent += got;
      Report(sent, size);
      return got;
    };
    // The address sent to, rebuilt from its parts (the host is no longer
    // than the uploader keeps).
    const std::string url = ks::ToUtf8((m_secure ? u"https://" : u"http://") + m_host + u":" +
                                       ks::ToUtf16(std::to_string(m_port)) + m_objectPath);
    std::string reason;
    const HRESULT hr = m_root->Send(url, size, reader, m_status, reason);
    if (readFailed) return Refuse(u"the file " + m_source + u" could not be read to its end");
    if (FAILED(hr)) return Refuse(ks::ToUtf16(reason));
    if (m_status >= 400)
      return Refuse(u"the server refused the file with HTTP status " + ks::ToUtf16(std::to_string(m_status)));
    if (size == 0) Report(0, 0);
    return true;
  }

  Owner* m_owner;
  ProgressMember m_progress1 = nullptr;
  std::ptrdiff_t m_adjustment1 = 0;
  bool m_progress1Enabled = false;
  ProgressFunction m_progress2 = nullptr;
  std::uintptr_t m_user1 = 0;
  std::uintptr_t m_user2 = 0;
  std::ptrdiff_t m_adjustment2 = 0;
  bool m_progress2Enabled = false;
  ks::wstring m_source;
  ks::wstring m_target;
  bool m_secure = false;
  INTERNET_PORT m_port = 80;
  std::uint64_t m_maximumBytes = kDefaultMaximumBytes;
  ks::wstring m_host;
  ks::wstring m_objectPath;
  std::unique_ptr<ks::soap::HttpPut> m_root;  // the root, connection and request handles in one
  float m_fraction = 0.0f;
  long m_status = 0;
  ks::wstring m_failure;
};
