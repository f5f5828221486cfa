// The libcurl entry points the downloads use, loaded on the first download
// instead of linked: a process that never downloads (a program that opens
// a local file and draws it) does not load libcurl and the TLS, Kerberos,
// LDAP and SSH libraries it brings, which cost tens of milliseconds at every
// start.
//
//   std::string why;
//   const ks::net::CurlLibrary* curl = ks::net::CurlLibrary::Get(&why);
//   if (!curl) ... libcurl cannot be loaded; `why` says what failed
//   CURL* handle = curl->easy_init();
//   curl->easy_setopt(handle, CURLOPT_URL, "https://example.org/");
//
// The first Get loads the library and runs curl_global_init once; later
// calls answer the same table (or the same failure). Thread-safe.
#pragma once

#include <curl/curl.h>

#include <string>

namespace ks::net {

struct CurlLibrary {
  CURL* (*easy_init)() = nullptr;
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easy_perform)(CURL*) = nullptr;
  void (*easy_cleanup)(CURL*) = nullptr;

  // The loaded library, or nullptr with the reason in `why` (when given).
  static const CurlLibrary* Get(std::string* why = nullptr);
};

}  // namespace ks::net
