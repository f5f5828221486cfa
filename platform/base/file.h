// File and folder calls with their Windows names and the semantics the suite
// relies on, over POSIX.
//
// Paths accept `\` and `/` (see path.h). Every failure returns the Windows
// failure value (FALSE, INVALID_HANDLE_VALUE, INVALID_FILE_ATTRIBUTES...)
// and sets the last error to the Windows code: ERROR_FILE_NOT_FOUND for a
// missing file, ERROR_PATH_NOT_FOUND for a missing folder on the way,
// ERROR_ACCESS_DENIED, ERROR_FILE_EXISTS / ERROR_ALREADY_EXISTS,
// ERROR_FILENAME_EXCED_RANGE for a path of MAX_PATH units or more.
//
// Sharing modes are accepted and not enforced (Linux has no mandatory
// locks); a file handle is closed with CloseHandle.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/base/winerror.h"

// Access rights.
#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define GENERIC_ALL 0x10000000u
#define FILE_READ_DATA 0x0001u
#define FILE_WRITE_DATA 0x0002u
#define FILE_APPEND_DATA 0x0004u
#define FILE_READ_ATTRIBUTES 0x0080u
#define FILE_WRITE_ATTRIBUTES 0x0100u

// Sharing modes.
#define FILE_SHARE_READ 0x1u
#define FILE_SHARE_WRITE 0x2u
#define FILE_SHARE_DELETE 0x4u

// Creation dispositions.
#define CREATE_NEW 1u
#define CREATE_ALWAYS 2u
#define OPEN_EXISTING 3u
#define OPEN_ALWAYS 4u
#define TRUNCATE_EXISTING 5u

// Attributes and flags.
#define FILE_ATTRIBUTE_READONLY 0x01u
#define FILE_ATTRIBUTE_HIDDEN 0x02u
#define FILE_ATTRIBUTE_SYSTEM 0x04u
#define FILE_ATTRIBUTE_DIRECTORY 0x10u
#define FILE_ATTRIBUTE_ARCHIVE 0x20u
#define FILE_ATTRIBUTE_NORMAL 0x80u
#define FILE_ATTRIBUTE_TEMPORARY 0x100u
#define FILE_ATTRIBUTE_REPARSE_POINT 0x400u
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu
#define FILE_FLAG_WRITE_THROUGH 0x80000000u
#define FILE_FLAG_RANDOM_ACCESS 0x10000000u
#define FILE_FLAG_SEQUENTIAL_SCAN 0x08000000u
#define FILE_FLAG_DELETE_ON_CLOSE 0x04000000u
#define FILE_FLAG_BACKUP_SEMANTICS 0x02000000u

// Seeking.
#define FILE_BEGIN 0u
#define FILE_CURRENT 1u
#define FILE_END 2u
#define INVALID_SET_FILE_POINTER 0xFFFFFFFFu
#define INVALID_FILE_SIZE 0xFFFFFFFFu

// Moving.
#define MOVEFILE_REPLACE_EXISTING 0x1u
#define MOVEFILE_COPY_ALLOWED 0x2u
#define MOVEFILE_WRITE_THROUGH 0x8u

struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;
struct OVERLAPPED;
using LPOVERLAPPED = OVERLAPPED*;
using PLONG = LONG*;
using PLARGE_INTEGER = LARGE_INTEGER*;
using PULARGE_INTEGER = ULARGE_INTEGER*;
using LPFILETIME = FILETIME*;

enum GET_FILEEX_INFO_LEVELS { GetFileExInfoStandard, GetFileExMaxInfoLevel };

struct WIN32_FILE_ATTRIBUTE_DATA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
};

// Opening and handles. Overlapped I/O is not supported (a non-null
// OVERLAPPED fails with ERROR_INVALID_PARAMETER).
KS_PLATFORM_API HANDLE CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode,
                                   LPSECURITY_ATTRIBUTES security, DWORD creationDisposition,
                                   DWORD flagsAndAttributes, HANDLE templateFile);
KS_PLATFORM_API BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead,
                              LPOVERLAPPED overlapped);
KS_PLATFORM_API BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten,
                               LPOVERLAPPED overlapped);
KS_PLATFORM_API DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD moveMethod);
KS_PLATFORM_API BOOL SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, PLARGE_INTEGER newPosition,
                                      DWORD moveMethod);
KS_PLATFORM_API DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh);
KS_PLATFORM_API BOOL GetFileSizeEx(HANDLE file, PLARGE_INTEGER size);
KS_PLATFORM_API BOOL SetEndOfFile(HANDLE file);
KS_PLATFORM_API BOOL FlushFileBuffers(HANDLE file);
// The creation time is the birth time where the file system keeps one, else
// the last-write time; SetFileTime cannot change it and ignores it.
KS_PLATFORM_API BOOL GetFileTime(HANDLE file, LPFILETIME creation, LPFILETIME lastAccess, LPFILETIME lastWrite);
// What an open file is: its attributes, times (as GetFileTime gives them),
// size, link count, and the device and inode as volume serial and index.
struct BY_HANDLE_FILE_INFORMATION {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD dwVolumeSerialNumber;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD nNumberOfLinks;
  DWORD nFileIndexHigh;
  DWORD nFileIndexLow;
};
using LPBY_HANDLE_FILE_INFORMATION = BY_HANDLE_FILE_INFORMATION*;
KS_PLATFORM_API BOOL GetFileInformationByHandle(HANDLE file, LPBY_HANDLE_FILE_INFORMATION info);
KS_PLATFORM_API BOOL SetFileTime(HANDLE file, const FILETIME* creation, const FILETIME* lastAccess,
                                 const FILETIME* lastWrite);

// Attributes: FILE_ATTRIBUTE_DIRECTORY for folders, READONLY when the owner
// may not write, HIDDEN for names starting with '.', NORMAL when none apply.
KS_PLATFORM_API DWORD GetFileAttributesW(LPCWSTR fileName);
KS_PLATFORM_API BOOL GetFileAttributesExW(LPCWSTR fileName, GET_FILEEX_INFO_LEVELS level, LPVOID info);
// Only READONLY is kept here: set, no one may write the file; clear, its
// owner may (the other permission bits stay).
KS_PLATFORM_API BOOL SetFileAttributesW(LPCWSTR fileName, DWORD attributes);

// Whole files and folders.
KS_PLATFORM_API BOOL DeleteFileW(LPCWSTR fileName);
KS_PLATFORM_API BOOL MoveFileW(LPCWSTR existing, LPCWSTR target);
KS_PLATFORM_API BOOL MoveFileExW(LPCWSTR existing, LPCWSTR target, DWORD flags);
// Copies contents, permission bits and the last-write time. Copying a file
// onto itself fails with ERROR_SHARING_VIOLATION and leaves it intact.
KS_PLATFORM_API BOOL CopyFileW(LPCWSTR existing, LPCWSTR target, BOOL failIfExists);
KS_PLATFORM_API BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES security);
KS_PLATFORM_API BOOL RemoveDirectoryW(LPCWSTR path);

// The current folder, as Windows: returns the length without terminator, or
// the size needed with terminator when `bufferLength` is too small.
KS_PLATFORM_API DWORD GetCurrentDirectoryW(DWORD bufferLength, LPWSTR buffer);
KS_PLATFORM_API BOOL SetCurrentDirectoryW(LPCWSTR path);
// The absolute, normalised form of `fileName` ("." and ".." resolved in the
// text, links not followed); `filePart` (optional) points at the name in it.
KS_PLATFORM_API DWORD GetFullPathNameW(LPCWSTR fileName, DWORD bufferLength, LPWSTR buffer, LPWSTR* filePart);
KS_PLATFORM_API BOOL GetDiskFreeSpaceExW(LPCWSTR directory, PULARGE_INTEGER freeBytesAvailableToCaller,
                                         PULARGE_INTEGER totalBytes, PULARGE_INTEGER totalFreeBytes);
