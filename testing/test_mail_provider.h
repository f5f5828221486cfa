// The test mail provider libKsTestMailProvider.so: a Simple MAPI provider
// that keeps each message it is handed instead of showing a mail program.
//
//   ks::testing::InstallTestMailProvider(outbox.path());       // in the test's registry
//   ... the code under test sends its mail ...
//   std::vector<ks::testing::SentMail> sent = ks::testing::ReadOutbox(outbox.path());
//   EXPECT_EQ(sent.at(0).files.at(0).name, "plan.3D");
//
// It is installed as every provider is (HKLM "SOFTWARE\Clients\Mail"
// naming the key "KsTestMail", whose "DLLPath" is the library); that key's
// "Outbox" names the folder it keeps messages in and its DWORD "Answer"
// the result MAPISendMail gives (0 when unset). Message n (from 1) is the
// folder "<outbox>/<n>": "message.txt" with the flags, subject,
// recipients, attachments and note, and a copy of each attachment under
// the name the receiver would see in "<outbox>/<n>/files".
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

namespace ks::testing {

struct SentRecipient {
  ULONG recipientClass = 0;
  std::string name;
  std::string address;
};

struct SentFile {
  std::string name;  // the name the receiver sees
  std::string path;  // the file the sender attached
  std::string copy;  // the provider's copy of it ("" when it could not be read)
  ULONG position = 0;
};

struct SentMail {
  ULONG flags = 0;
  std::string subject;
  std::string note;
  std::vector<SentRecipient> to;
  std::vector<SentFile> files;
};

// Installs the provider (from the test programs' folder) with `outbox`
// and `answer` into the current registry.
void InstallTestMailProvider(const std::string& outbox, ULONG answer = 0);
// The messages kept in `outbox`, in the order sent.
std::vector<SentMail> ReadOutbox(const std::string& outbox);

}  // namespace ks::testing
