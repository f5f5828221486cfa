/*
 * Streams an upload from the caller's reader through libcurl, on a handle kept between sends until
 * Close or the destructor frees it. Send puts the reader and a stop flag into a PutState on its
 * own stack; PullPutData draws on it whenever libcurl wants more data. The server's answer body is
 * discarded and its status alone is returned.
 */
#include "platform/soap/http_put.h"

#include <curl/curl.h>

#include "platform/soap/src/curl_session.h"

namespace ks::soap {

namespace {

// Borrows the reader, which is valid just for the Send that set it.
struct PutState {
  const HttpPut::Reader* reader;
  bool aborted = false;
};

// The room offered is size * count bytes. A 0 from the reader passes through and ends the data;
// kAbort is noted in the state before libcurl is told to stop.
size_t PullPutData(char* buffer, size_t size, size_t count, void* state) {
  auto* s = static_cast<PutState*>(state);
  const size_t got = (*s->reader)(buffer, size * count);
  if (got == HttpPut::kAbort) {
    s->aborted = true;
    return CURL_READFUNC_ABORT;
  }
  return got;
}

// Claims every byte as taken; without a write callback libcurl would print the answer to standard
// output.
size_t DropPutAnswer(char*, size_t size, size_t count, void*) { return size * count; }

}  // namespace

HttpPut::HttpPut(std::string agent) : agent_(std::move(agent)) { detail::InitCurlOnce(); }

HttpPut::~HttpPut() { Close(); }

// Clearing the pointer lets Close be repeated, and the destructor run after it, without a second
// cleanup.
void HttpPut::Close() {
  if (curl_) curl_easy_cleanup(static_cast<CURL*>(curl_));
  curl_ = nullptr;
}

HRESULT HttpPut::Send(const std::string& url, std::uint64_t totalLength, const Reader& reader, long& status,
                      std::string& reason) {
  status = 0;
  const std::string scheme = detail::SchemeOf(url);
  if (scheme.empty()) {
    reason = "only http and https targets are sent to";
    return INET_E_UNKNOWN_PROTOCOL;
  }
  if (!curl_ && !(curl_ = curl_easy_init())) return E_OUTOFMEMORY;
  CURL* curl = static_cast<CURL*>(curl_);
  curl_easy_reset(curl);
  detail::RestrictAndVerify(curl, scheme);
  PutState state{&reader};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(totalLength));
  curl_easy_setopt(curl, CURLOPT_READFUNCTION, PullPutData);
  curl_easy_setopt(curl, CURLOPT_READDATA, &state);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, DropPutAnswer);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, agent_.c_str());
  // A 3xx answer therefore comes back as S_OK with that status.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, 30000L);
  // Under 1 byte per second for 60 seconds ends the transfer. No limit is set on the whole
  // duration, so a large file may take as long as it keeps moving.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
  char detail[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
  curl_slist* headers = curl_slist_append(nullptr, "Expect:");
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  const CURLcode code = curl_easy_perform(curl);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
  curl_slist_free_all(headers);
  // Tested ahead of the libcurl code, so a stop by the reader answers E_ABORT whatever code the
  // transfer ended with.
  if (state.aborted) {
    reason = "the upload to " + url + " was stopped";
    return E_ABORT;
  }
  if (code != CURLE_OK) {
    reason = detail::ReasonOf("sending to", url, code, detail);
    return detail::CodeOf(code);
  }
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  return S_OK;
}

}  // namespace ks::soap
