// The cipher of the passwords a stored server logon keeps: AES-256-GCM
// under a key of 32 random bytes kept per user in the key file
// "$XDG_CONFIG_HOME/kestrane/stored-passwords.key" (~/.config when unset).
//
//   KS3_PasswordCipher cipher(KS3_PasswordCipher::kCreateKey);   // for a save
//   std::vector<BYTE> sealed;
//   if (cipher.Encrypt(password, connectionName, sealed)) key.SetBinary(u"EncyrptPasswd", ...);
//   KS3_PasswordCipher reader;                                    // for a read
//   ks::wstring password;
//   if (reader.Decrypt(bytes, size, connectionName, password)) ...
//
// A sealed value is "KSP1", a 12-byte random nonce, the ciphertext of the
// password's UTF-16LE text and the 16-byte tag; the connection's name is
// the additional data, so a value copied under another connection does not
// open. The key file is made at the first save: its folder with mode 0700,
// the file created exclusively with mode 0600 and put in place whole. The
// folder and file are never opened through a symbolic link; a key file
// that is not a regular file of this user with mode 0600 and 32 bytes makes
// the cipher not ready (one log line): nothing is sealed and nothing opens.
// No clear text is logged or kept beyond the caller's buffers.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/base/wstr.h"

class KS3_PasswordCipher {
 public:
  static constexpr size_t kKeySize = 32;
  static constexpr size_t kNonceSize = 12;
  static constexpr size_t kTagSize = 16;
  static constexpr char kMagic[] = "KSP1";
  static constexpr size_t kMagicSize = 4;

  enum KeyUse { kReadKey, kCreateKey };

  // Reads the key file; with kCreateKey makes it first when it is missing.
  explicit KS3_PasswordCipher(KeyUse use = kReadKey);
  ~KS3_PasswordCipher();
  KS3_PasswordCipher(const KS3_PasswordCipher&) = delete;
  KS3_PasswordCipher& operator=(const KS3_PasswordCipher&) = delete;

  bool IsReady() const { return m_ready; }
  // Seals `password` for the connection `name`; false (nothing in
  // `sealed`) when the cipher is not ready or sealing fails.
  bool Encrypt(ks::wstring_view password, ks::wstring_view name, std::vector<BYTE>& sealed) const;
  // Opens a sealed value of the connection `name`; false (an empty
  // `password`) when the cipher is not ready or the value does not open:
  // another key or name, changed bytes, or a value of another form.
  bool Decrypt(const BYTE* data, size_t size, ks::wstring_view name, ks::wstring& password) const;

  // Where the key file lies (local form).
  static std::string KeyFilePath();

 private:
  bool LoadKey(KeyUse use);

  std::array<unsigned char, kKeySize> m_key{};
  bool m_ready = false;
};
