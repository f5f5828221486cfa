// What every enterprise-server client of a component deliverable shares:
// the server's client object, made the first time a client needs it, and
// the request signature learnt for each service address (lower-cased). It
// belongs to the module until the component base lets it go
// (KS3_BaseComponent::ReleaseSharedClient, when a component is destroyed),
// so the next client makes a fresh object and signs again.
//
//   KS3_SharedClient& shared = KS3_SharedClient::Instance();
//   shared.signatures[u"https://docs.example.com/service.asmx"] = signature;
//   shared.Release();
//
// UI thread only, as the components are.
#pragma once

#include <map>

#include "platform/base/wstr.h"
#include "platform/com/comptr.h"
#include "platform/com/unknown.h"

struct KS3_SharedClient {
  // The module's one holder.
  static KS3_SharedClient& Instance();
  // Empties the signature map and releases the client object.
  void Release();

  ks::ComPtr<IUnknown> client;
  std::map<ks::wstring, ks::wstring> signatures;
};
