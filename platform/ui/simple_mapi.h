// Simple MAPI: a message with recipients and attachments handed to the
// installed mail provider, which shows its own compose dialog. Texts are
// in the platform's ANSI code page.
//
//   std::unique_ptr<ks::MailProvider> mail = ks::MailProvider::Load();
//   LPMAPISENDMAIL send = mail ? mail->SendMail() : nullptr;
//   if (send) result = send(0, 0, &message, MAPI_LOGON_UI | MAPI_DIALOG, 0);
//
// The provider is installed as on Windows: the default value of
// HKEY_LOCAL_MACHINE\SOFTWARE\Clients\Mail names it, and that key's
// subkey of the name holds "DLLPath", the absolute path of a shared
// library that exports MAPISendMail. None is installed by default.
#pragma once

#include <memory>

#include "platform/base/export.h"
#include "platform/base/types.h"

using LHANDLE = ULONG_PTR;
using FLAGS = ULONG;

struct MapiRecipDesc {
  ULONG ulReserved;
  ULONG ulRecipClass;  // MAPI_ORIG, MAPI_TO, MAPI_CC, MAPI_BCC
  char* lpszName;
  char* lpszAddress;   // "SMTP:ann@example.com"
  ULONG ulEIDSize;
  void* lpEntryID;
};

struct MapiFileDesc {
  ULONG ulReserved;
  ULONG flFlags;
  ULONG nPosition;     // 0xFFFFFFFF: where the provider likes
  char* lpszPathName;  // the file attached
  char* lpszFileName;  // the name the receiver sees
  void* lpFileType;
};

struct MapiMessage {
  ULONG ulReserved;
  char* lpszSubject;
  char* lpszNoteText;
  char* lpszMessageType;
  char* lpszDateReceived;
  char* lpszConversationID;
  FLAGS flFlags;
  MapiRecipDesc* lpOriginator;
  ULONG nRecipCount;
  MapiRecipDesc* lpRecips;
  ULONG nFileCount;
  MapiFileDesc* lpFiles;
};

#define MAPI_ORIG 0
#define MAPI_TO 1
#define MAPI_LOGON_UI 0x00000001
#define MAPI_DIALOG 0x00000008
#define SUCCESS_SUCCESS 0
#define MAPI_E_USER_ABORT 1
#define MAPI_E_FAILURE 2

using LPMAPISENDMAIL = ULONG (*)(LHANDLE session, ULONG_PTR uiParam, MapiMessage* message, FLAGS flags,
                                 ULONG reserved);

namespace ks {

class KS_PLATFORM_API MailProvider {
 public:
  // The installed provider's library, loaded; null when none is installed
  // or its library cannot be loaded.
  static std::unique_ptr<MailProvider> Load();
  ~MailProvider();
  MailProvider(const MailProvider&) = delete;
  MailProvider& operator=(const MailProvider&) = delete;

  // Its MAPISendMail; null when it exports none.
  LPMAPISENDMAIL SendMail() const;

 private:
  explicit MailProvider(void* library) : library_(library) {}
  void* library_;
};

}  // namespace ks
