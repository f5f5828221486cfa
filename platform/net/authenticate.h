// IAuthenticate, in the urlmon shape: what a download's caller answers
// when a server asks for credentials. A caller that supplies none hands
// back null names (the download then goes on without them).
//
//   HRESULT Authenticate(HWND* owner, LPWSTR* user, LPWSTR* password) override {
//     *owner = GetDesktopWindow(); *user = nullptr; *password = nullptr;
//     return S_OK;
//   }
//
// Names a caller does supply are CoTaskMemAlloc'd strings the download
// frees.
#pragma once

#include "platform/com/unknown.h"

struct HWND__;
using HWND = HWND__*;

struct IAuthenticate : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Authenticate(HWND* owner, LPWSTR* userName, LPWSTR* password) = 0;

 protected:
  ~IAuthenticate() = default;
};
KS_DECLARE_IID(IAuthenticate, "{79EAC9D0-BAF9-11CE-8C82-00AA004BA90B}");
