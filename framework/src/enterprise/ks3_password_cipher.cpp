/*
 * Seals and opens passwords under a key that the constructor loads once. LoadKey opens the folder,
 * then the key file relative to that folder's descriptor, checks the file through its own
 * descriptor and reads it into m_key. Its result becomes m_ready, which Encrypt and Decrypt test
 * before they use the key. Both work on one byte layout and one UTF-16LE form of the text, so a
 * change to either has to be made in both.
 */
#include "framework/src/enterprise/ks3_password_cipher.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "utility/vel_log.h"

namespace {

constexpr const char* kFolderName = "kestrane";
constexpr const char* kKeyFileName = "stored-passwords.key";
constexpr const WCHAR* kLogSource = u"Stored passwords";

std::string ConfigHome() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is passed over: "conf" with HOME "/home/ann" gives
  // "/home/ann/.config". With neither variable usable the result is empty and OpenKeyFolder
  // returns -1.
  if (config && *config == '/') return config;
  const char* home = std::getenv("HOME");
  return home && *home ? std::string(home) + "/.config" : std::string();
}

// A descriptor that closes itself.
class Fd {
 public:
  explicit Fd(int fd = -1) : m_fd(fd) {}
  ~Fd() {
    if (m_fd >= 0) ::close(m_fd);
  }
  // A copy would close the same number twice, the second time perhaps a descriptor opened since.
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return m_fd; }

 private:
  int m_fd;
};

void LogNotReady(const char* cause) {
  VelLog log(VelLog::kCloseAfterWrite);
  log.Warning(kLogSource, ks::ToUtf16(std::string("Passwords are neither stored nor read: ") + cause + " (" +
                                      KS3_PasswordCipher::KeyFilePath() + ")")
                              .c_str());
}

// The key folder, made with mode 0700 when missing and opened without
// following a symbolic link; -1 when it cannot be had.
int OpenKeyFolder(bool create) {
  const std::string config = ConfigHome();
  if (config.empty()) return -1;
  const std::string folder = config + "/" + kFolderName;
  if (create) {
    // EEXIST counts as success, since the folder may be old or just made by another process.
    // Parents above the configuration folder are not made.
    if (::mkdir(config.c_str(), 0700) != 0 && errno != EEXIST) return -1;
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return -1;
  }
  return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The key file, never through a symbolic link, and without waiting on a
// FIFO put in its place.
int OpenKeyFile(int folder) {
  // The name is resolved inside the open folder, so renaming that folder meanwhile does not lead
  // elsewhere. A FIFO that opens here fails LoadKey's S_ISREG check.
  return ::openat(folder, kKeyFileName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

// A read may deliver less than asked, hence the loop; an end of file before `size` bytes is a
// failure.
bool ReadAll(int fd, unsigned char* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool WriteAll(int fd, const unsigned char* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Makes the key file whole under a private temporary name, then links it
// into place, so a reader never sees half a key and a key another process
// made first is kept. False when no key file could be made.
bool MakeKeyFile(int folder) {
  std::array<unsigned char, KS3_PasswordCipher::kKeySize> key{};
  if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) return false;
  // The process id keeps the names of concurrent processes apart. A leftover of the same name is
  // unlinked first, as O_EXCL would fail on it.
  const std::string temporary = std::string(kKeyFileName) + "." + std::to_string(::getpid()) + ".new";
  ::unlinkat(folder, temporary.c_str(), 0);
  bool made = false;
  {
    Fd file(::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    // fchmod undoes the umask: under 0277 the file would start as 0400, and LoadKey accepts
    // exactly 0600. fsync comes before the link, so the final name is not given to unwritten
    // bytes.
    made = file.get() >= 0 && ::fchmod(file.get(), 0600) == 0 && WriteAll(file.get(), key.data(), key.size()) &&
           ::fsync(file.get()) == 0;
  }
  OPENSSL_cleanse(key.data(), key.size());
  // Unlike a rename, linkat does not replace an existing name. EEXIST therefore counts as made,
  // and LoadKey goes on to open the key that is there.
  if (made && ::linkat(folder, temporary.c_str(), folder, kKeyFileName, 0) != 0) made = errno == EEXIST;
  ::unlinkat(folder, temporary.c_str(), 0);
  return made;
}

// Low byte first whatever the host's byte order: U+20AC becomes AC 20.
void AppendUtf16Le(std::vector<unsigned char>& bytes, ks::wstring_view text) {
  for (WCHAR c : text) {
    bytes.push_back(static_cast<unsigned char>(c & 0xff));
    bytes.push_back(static_cast<unsigned char>(c >> 8));
  }
}

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

}  // namespace

std::string KS3_PasswordCipher::KeyFilePath() {
  const std::string config = ConfigHome();
  return config.empty() ? std::string() : config + "/" + kFolderName + "/" + kKeyFileName;
}

KS3_PasswordCipher::KS3_PasswordCipher(KeyUse use) { m_ready = LoadKey(use); }

KS3_PasswordCipher::~KS3_PasswordCipher() { OPENSSL_cleanse(m_key.data(), m_key.size()); }

bool KS3_PasswordCipher::LoadKey(KeyUse use) {
  Fd folder(OpenKeyFolder(use == kCreateKey));
  if (folder.get() < 0) {
    LogNotReady("the key folder cannot be opened");
    return false;
  }
  int fd = OpenKeyFile(folder.get());
  // Only ENOENT leads to a new key; a symbolic link or a refused open does not. The second open
  // reads back whichever key was linked first.
  if (fd < 0 && errno == ENOENT && use == kCreateKey && MakeKeyFile(folder.get())) fd = OpenKeyFile(folder.get());
  const int openError = errno;
  Fd file(fd);
  if (file.get() < 0) {
    LogNotReady(openError == ELOOP ? "the key file is a symbolic link" : "the key file cannot be opened");
    return false;
  }
  struct stat status {};
  // Checked on the descriptor, not the path, so the file examined is the one read below. The mask
  // 07777 also turns down set-id and sticky bits.
  if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid() ||
      (status.st_mode & 07777) != 0600 || status.st_size != static_cast<off_t>(kKeySize)) {
    LogNotReady("the key file is not a regular file of this user with mode 0600 and 32 bytes");
    return false;
  }
  if (!ReadAll(file.get(), m_key.data(), m_key.size())) {
    LogNotReady("the key file cannot be read");
    return false;
  }
  return true;
}

bool KS3_PasswordCipher::Encrypt(ks::wstring_view password, ks::wstring_view name, std::vector<BYTE>& sealed) const {
  sealed.clear();
  if (!m_ready) return false;
  std::vector<unsigned char> plain, additional;
  AppendUtf16Le(plain, password);
  AppendUtf16Le(additional, name);
  // GCM keeps the text's length: 5 characters are 10 bytes, so 4 + 12 + 10 + 16 = 42.
  std::vector<BYTE> out(kMagicSize + kNonceSize + plain.size() + kTagSize);
  std::memcpy(out.data(), kMagic, kMagicSize);
  unsigned char* nonce = out.data() + kMagicSize;
  unsigned char* body = nonce + kNonceSize;
  CipherContext context(EVP_CIPHER_CTX_new());
  int length = 0;
  // The order is fixed: a fresh nonce before the init that uses it, the name (null output) before
  // the text, the tag after the final call. A nonce used twice under one key would break GCM.
  const bool done =
      context && RAND_bytes(nonce, static_cast<int>(kNonceSize)) == 1 &&
      EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, m_key.data(), nonce) == 1 &&
      (additional.empty() ||
       EVP_EncryptUpdate(context.get(), nullptr, &length, additional.data(), static_cast<int>(additional.size())) ==
           1) &&
      (plain.empty() ||
       EVP_EncryptUpdate(context.get(), body, &length, plain.data(), static_cast<int>(plain.size())) == 1) &&
      EVP_EncryptFinal_ex(context.get(), body + plain.size(), &length) == 1 &&
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize), body + plain.size()) == 1;
  OPENSSL_cleanse(plain.data(), plain.size());
  if (done) sealed = std::move(out);
  return done;
}

bool KS3_PasswordCipher::Decrypt(const BYTE* data, size_t size, ks::wstring_view name, ks::wstring& password) const {
  password.clear();
  // The size test stands before memcmp and the subtraction below, which would otherwise read past
  // the data or wrap.
  if (!m_ready || !data || size < kMagicSize + kNonceSize + kTagSize || std::memcmp(data, kMagic, kMagicSize) != 0)
    return false;
  const size_t textSize = size - kMagicSize - kNonceSize - kTagSize;
  if (textSize % 2 != 0) return false;
  const unsigned char* nonce = data + kMagicSize;
  const unsigned char* body = nonce + kNonceSize;
  // The extra byte keeps the buffer non-empty when the sealed password is empty.
  std::vector<unsigned char> additional, plain(textSize + 1);
  AppendUtf16Le(additional, name);
  std::array<unsigned char, kTagSize> tag{};
  std::memcpy(tag.data(), body + textSize, kTagSize);
  CipherContext context(EVP_CIPHER_CTX_new());
  int length = 0;
  // The update call writes text before it is authenticated; only the final call compares the tag,
  // so `password` is filled after it succeeds.
  const bool opened =
      context && EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, m_key.data(), nonce) == 1 &&
      (additional.empty() ||
       EVP_DecryptUpdate(context.get(), nullptr, &length, additional.data(), static_cast<int>(additional.size())) ==
           1) &&
      (textSize == 0 ||
       EVP_DecryptUpdate(context.get(), plain.data(), &length, body, static_cast<int>(textSize)) == 1) &&
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag.data()) == 1 &&
      EVP_DecryptFinal_ex(context.get(), plain.data() + textSize, &length) == 1;
  if (opened) {
    password.reserve(textSize / 2);
    for (size_t i = 0; i < textSize; i += 2) password.push_back(static_cast<WCHAR>(plain[i] | (plain[i + 1] << 8)));
  }
  OPENSSL_cleanse(plain.data(), plain.size());
  return opened;
}
