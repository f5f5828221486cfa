// The mail of a file through the installed mail provider (Simple MAPI):
// how a recipient text becomes recipients and what a provider's result
// tells the user.
//
//   std::vector<std::string> to = mdoc::SplitRecipients(u"ann@a.example; bob@b.example");
//   ks::wstring message, details;
//   if (mdoc::MailResultMessage(result, message, details)) Show(message, details);
//
// Texts go to the provider in UTF-8, this platform's ANSI code page.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/base/wstr.h"

namespace mdoc {

inline constexpr size_t kMaxRecipients = 50;
inline constexpr size_t kMaxRecipientText = 4096;
inline constexpr size_t kMaxAddressCharacters = 94;

// At most 50 tokens of the first 4096 characters, split at any of
// ";, \n\r" (no empty token).
std::vector<ks::wstring> SplitRecipients(ks::wstring_view recipients);
// "SMTP:" and at most 94 characters of the recipient.
ks::wstring RecipientAddress(ks::wstring_view recipient);
// False for 0 (sent) and 1 (the user cancelled); otherwise the message and
// details the user sees.
bool MailResultMessage(ULONG result, ks::wstring& message, ks::wstring& details);

}  // namespace mdoc
