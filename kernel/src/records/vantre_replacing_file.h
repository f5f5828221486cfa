// Writes a file through a temporary file beside the target that replaces
// it only when every byte is written, so a failed export never leaves a
// cut-off file nor destroys the previous one.
//
//   bool ok = vantre::WriteReplacing(path, [&](VantreRecordWriter& out) {
//     out.Bytes(data, size);
//     return true;            // false: the write failed, nothing is kept
//   });
#pragma once

#include "kernel/mesh/vantre_record_writer.h"
#include "kernel/src/records/temporary_file_name.h"
#include "platform/base/file.h"
#include "platform/base/handle.h"
#include "platform/base/wstr.h"

namespace vantre {

// Creates a temporary file beside target, lets write fill it and moves it
// over target when write succeeded and every byte reached the disk. False
// (and no file) otherwise.
template <class Write>
bool WriteReplacing(ks::wstring_view target, Write&& write) {
  if (target.empty()) return false;
  const ks::wstring temporary = vantre::TemporaryNameFor(target);
  HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool written = false;
  try {
    VantreRecordWriter out(file);
    written = write(out);
    written = out.Flush() && written;
  } catch (...) {
    CloseHandle(file);
    DeleteFileW(temporary.c_str());
    throw;
  }
  written = CloseHandle(file) && written;
  const ks::wstring name(target);
  if (written && MoveFileExW(temporary.c_str(), name.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
  DeleteFileW(temporary.c_str());
  return false;
}

}  // namespace vantre
