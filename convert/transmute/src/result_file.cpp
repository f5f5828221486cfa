#include "convert/transmute/src/result_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include "platform/base/path.h"
#include "platform/base/winerror.h"
#include "platform/base/wholefile.h"
#include "platform/com/bstr.h"

namespace transmute {
namespace result_file_detail {

std::atomic<bool> resultClaimed{false};

}  // namespace result_file_detail

ResultFile::ResultFile(const ks::wstring& path) {
  if (ks::ToLocalPath(path, target_) != ERROR_SUCCESS) target_.clear();
  if (!target_.empty()) temporary_ = target_ + ".part-" + std::to_string(getpid());
}

bool ResultFile::Claim() noexcept { return !result_file_detail::resultClaimed.exchange(true); }

std::string ResultFile::BytesOf(ks::wstring_view text) {
  return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
}

bool ResultFile::Write(ks::wstring_view text) const {
  return !target_.empty() && ks::WriteFileWhole(ks::ToUtf16(target_), BytesOf(text));
}

bool ResultFile::WritePrepared(const char* bytes, size_t size) const noexcept {
  if (target_.empty()) return false;
  const int fd = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool whole = true;
  for (size_t done = 0; done < size && whole;) {
    const ssize_t n = write(fd, bytes + done, size - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      whole = false;
    }
  }
  if (close(fd) != 0) whole = false;
  if (whole && rename(temporary_.c_str(), target_.c_str()) == 0) return true;
  unlink(temporary_.c_str());
  return false;
}

ks::wstring ResultFile::TextOf(IKSResult* result) {
  if (!result) return u"<KSRESULT Success=\"1\">File Published successfully</KSRESULT> ";
  ks::Bstr text;
  result->GetResultXmlText(text.Out());
  return text.Str();
}

}  // namespace transmute
