#include "utility/vel_system_error.h"

#include <algorithm>
#include <cstdio>

#include "platform/base/winerror.h"
#include "utility/vel_error.h"

namespace {

struct CodeText {
  DWORD code;
  const char16_t* text;
};

// Texts of the Windows errors the suite meets.
constexpr CodeText kWin32Texts[] = {
    {ERROR_SUCCESS, u"The operation completed successfully."},
    {ERROR_INVALID_FUNCTION, u"Incorrect function."},
    {ERROR_FILE_NOT_FOUND, u"The file cannot be found."},
    {ERROR_PATH_NOT_FOUND, u"The path cannot be found."},
    {ERROR_TOO_MANY_OPEN_FILES, u"Too many files are open."},
    {ERROR_ACCESS_DENIED, u"Access is denied."},
    {ERROR_INVALID_HANDLE, u"The handle is invalid."},
    {ERROR_NOT_ENOUGH_MEMORY, u"Not enough memory is available to process this command."},
    {ERROR_INVALID_DATA, u"The data is invalid."},
    {ERROR_OUTOFMEMORY, u"Not enough memory is available to complete this operation."},
    {ERROR_NO_MORE_FILES, u"There are no more files."},
    {ERROR_WRITE_FAULT, u"The device cannot be written to."},
    {ERROR_READ_FAULT, u"The device cannot be read from."},
    {ERROR_SHARING_VIOLATION, u"The file is in use by another process."},
    {ERROR_LOCK_VIOLATION, u"A part of the file is locked by another process."},
    {ERROR_HANDLE_EOF, u"The end of the file has been reached."},
    {ERROR_NOT_SUPPORTED, u"The request is not supported."},
    {ERROR_FILE_EXISTS, u"The file exists."},
    {ERROR_INVALID_PARAMETER, u"The parameter is incorrect."},
    {ERROR_DISK_FULL, u"There is not enough space on the disk."},
    {ERROR_CALL_NOT_IMPLEMENTED, u"This function is not supported on this system."},
    {ERROR_INSUFFICIENT_BUFFER, u"The data area passed to a system call is too small."},
    {ERROR_INVALID_NAME, u"The file name, folder name or volume label syntax is incorrect."},
    {ERROR_MOD_NOT_FOUND, u"The specified module cannot be found."},
    {ERROR_PROC_NOT_FOUND, u"The specified procedure cannot be found."},
    {ERROR_DIR_NOT_EMPTY, u"The folder is not empty."},
    {ERROR_BAD_PATHNAME, u"The path is not valid."},
    {ERROR_ALREADY_EXISTS, u"A file that already exists cannot be created."},
    {ERROR_FILENAME_EXCED_RANGE, u"The file name or path is too long."},
    {ERROR_MORE_DATA, u"More data is available."},
    {ERROR_NO_MORE_ITEMS, u"No more data is available."},
    {ERROR_DIRECTORY, u"The folder name is invalid."},
    {ERROR_INVALID_ADDRESS, u"Attempt to access an invalid address."},
    {ERROR_TIMEOUT, u"The operation timed out."},
    {ERROR_BADDB, u"The configuration registry database is corrupt."},
    {ERROR_BADKEY, u"The configuration registry key is invalid."},
    {ERROR_CANTOPEN, u"The configuration registry key cannot be opened."},
    {ERROR_CANTREAD, u"The configuration registry key cannot be read."},
    {ERROR_CANTWRITE, u"The configuration registry key cannot be written."},
    {ERROR_REGISTRY_CORRUPT, u"The registry is corrupt."},
    {ERROR_REGISTRY_IO_FAILED, u"A registry file cannot be read or written."},
    {ERROR_KEY_DELETED, u"The registry key has been marked for deletion."},
    {ERROR_INVALID_WINDOW_HANDLE, u"The window handle is invalid."},
    {ERROR_CLASS_ALREADY_EXISTS, u"The window class already exists."},
    {ERROR_CLASS_DOES_NOT_EXIST, u"The window class does not exist."},
};

// Texts of the COM results that are not Windows errors.
constexpr CodeText kResultTexts[] = {
    {0x80004001u, u"Not implemented."},
    {0x80004002u, u"No such interface is supported."},
    {0x80004003u, u"Invalid pointer."},
    {0x80004004u, u"The operation was aborted."},
    {0x80004005u, u"Unspecified error."},
    {0x8000FFFFu, u"Catastrophic failure."},
    {0x80040110u, u"The class does not support aggregation."},
    {0x80040111u, u"The class factory cannot supply the requested class."},
    {0x80040154u, u"The class is not registered."},
    {0x800401F0u, u"CoInitialize has not been called."},
    {0x800401F3u, u"Invalid class string."},
    {0x80020003u, u"Member not found."},
    {0x80020005u, u"Type mismatch."},
    {0x80020006u, u"Unknown name."},
    {0x80020009u, u"Exception occurred."},
    {0x8002000Eu, u"Invalid number of parameters."},
};

struct ExceptionName {
  DWORD code;
  const char16_t* name;
};

constexpr ExceptionName kExceptionNames[] = {
    {0x80000002u, u"EXCEPTION_DATATYPE_MISALIGNMENT"}, {0x80000003u, u"EXCEPTION_BREAKPOINT"},
    {0xC0000005u, u"EXCEPTION_ACCESS_VIOLATION"},      {0xC000008Cu, u"EXCEPTION_ARRAY_BOUNDS_EXCEEDED"},
    {0xC000008Du, u"EXCEPTION_FLT_DENORMAL_OPERAND"},  {0xC000008Eu, u"EXCEPTION_FLT_DIVIDE_BY_ZERO"},
    {0xC000008Fu, u"EXCEPTION_FLT_INEXACT_RESULT"},    {0xC0000090u, u"EXCEPTION_FLT_INVALID_OPERATION"},
    {0xC0000091u, u"EXCEPTION_FLT_OVERFLOW"},          {0xC0000092u, u"EXCEPTION_FLT_STACK_CHECK"},
    {0xC0000093u, u"EXCEPTION_FLT_UNDERFLOW"},         {0xC0000094u, u"EXCEPTION_INT_DIVIDE_BY_ZERO"},
    {0xC0000095u, u"EXCEPTION_INT_OVERFLOW"},
};

// Neutral, user or system default, or any English variant.
bool HasTexts(LANGID language) {
  const WORD primary = language & 0x3FF;
  return primary == 0 || primary == 0x09;
}

const char16_t* Find(const CodeText* begin, const CodeText* end, DWORD code) {
  const auto it = std::find_if(begin, end, [code](const CodeText& e) { return e.code == code; });
  return it == end ? nullptr : it->text;
}

const char16_t* SystemText(DWORD code) {
  if (const char16_t* text = Find(std::begin(kResultTexts), std::end(kResultTexts), code)) return text;
  // A Windows error, plain or as an HRESULT of the Windows facility.
  if ((code & 0xFFFF0000u) == 0x80070000u) code &= 0xFFFFu;
  return Find(std::begin(kWin32Texts), std::end(kWin32Texts), code);
}

ks::wstring HexCode(DWORD code) {
  char text[16];
  std::snprintf(text, sizeof text, "%#lx", static_cast<unsigned long>(code));
  return ks::ToUtf16(text);
}

}  // namespace

const WCHAR* VelSystemErrorText(DWORD code) { return SystemText(code); }

const WCHAR* VelFormatSystemError(DWORD code, LANGID language) {
  thread_local WCHAR buffer[kVelSystemErrorLength + 1];
  VelFormatSystemError(code, buffer, kVelSystemErrorLength + 1, language);
  return buffer;
}

size_t VelFormatSystemError(DWORD code, WCHAR* buffer, size_t length, LANGID language) {
  if (!buffer || length == 0) return 0;
  const char16_t* found = HasTexts(language) ? SystemText(code) : nullptr;
  ks::wstring text = found ? ks::wstring(found) : HexCode(code);
  while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r')) text.pop_back();
  const size_t n = std::min(text.size(), std::min(length - 1, kVelSystemErrorLength));
  std::copy(text.begin(), text.begin() + static_cast<ptrdiff_t>(n), buffer);
  buffer[n] = u'\0';
  return n;
}

const WCHAR* VelFormatWin32Error(DWORD code, LANGID language) { return VelFormatSystemError(code | 0x80070000u, language); }

std::optional<ks::wstring> VelFormatMessageText(const WCHAR* pattern, std::span<const WCHAR* const> inserts) {
  if (!pattern) return std::nullopt;
  ks::wstring out;
  for (const WCHAR* p = pattern; *p; ++p) {
    if (*p != u'%') {
      out += *p;
      continue;
    }
    const WCHAR c = *++p;
    if (c == u'\0') break;
    if (c >= u'1' && c <= u'9') {
      size_t number = c - u'0';
      if (p[1] >= u'0' && p[1] <= u'9') number = number * 10 + (*++p - u'0');
      if (number > inserts.size()) return std::nullopt;
      if (p[1] == u'!') {  // a format directive such as !s!: text inserts only
        const WCHAR* close = p + 2;
        while (*close && *close != u'!') ++close;
        if (!*close) return std::nullopt;
        p = close;
      }
      out += ks::WView(inserts[number - 1]);
      continue;
    }
    switch (c) {
      case u'0': return out;
      case u'n': out += u"\r\n"; break;
      case u'r': out += u'\r'; break;
      case u't': out += u'\t'; break;
      case u'b': out += u' '; break;
      default: out += c; break;  // %%, %., %! and the rest stand for themselves
    }
  }
  return out;
}

const WCHAR* VelExceptionName(DWORD code) {
  for (const auto& e : kExceptionNames)
    if (e.code == code) return e.name;
  return u"EXCEPTION_UNKNOWN";
}

void VelSeTranslator(DWORD code, DWORD_PTR context) {
  throw VelError(static_cast<INT>(code), context, VelExceptionName(code), nullptr);
}

void VelSetSeTranslator() {}
