// A Simple MAPI provider for the mail tests: every message it is handed is
// appended, one field a line, to the file KESTRANE_TEST_MAIL_RECORD names,
// and it answers KESTRANE_TEST_MAIL_RESULT (0 when unset).
#include <cstdlib>
#include <fstream>

#include "platform/ui/simple_mapi.h"

extern "C" __attribute__((visibility("default"))) ULONG MAPISendMail(LHANDLE, ULONG_PTR, MapiMessage* message,
                                                                      FLAGS flags, ULONG) {
  const char* record = std::getenv("KESTRANE_TEST_MAIL_RECORD");
  if (record && message) {
    std::ofstream out(record, std::ios::app | std::ios::binary);
    out << "flags " << flags << "\nrecipients " << message->nRecipCount << "\n";
    for (ULONG i = 0; i < message->nRecipCount; ++i)
      out << "to " << message->lpRecips[i].ulRecipClass << " " << message->lpRecips[i].lpszName << " "
          << message->lpRecips[i].lpszAddress << "\n";
    for (ULONG i = 0; i < message->nFileCount; ++i)
      out << "file " << message->lpFiles[i].nPosition << " " << message->lpFiles[i].lpszFileName << " "
          << message->lpFiles[i].lpszPathName << "\n";
    out << "note " << (message->lpszNoteText ? message->lpszNoteText : "") << "\nend\n";
  }
  const char* result = std::getenv("KESTRANE_TEST_MAIL_RESULT");
  return result ? static_cast<ULONG>(std::atoi(result)) : 0;
}
