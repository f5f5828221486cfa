// One document a framework dialog offers: its name, its type text ("3D"
// marks a 3D document), whether it is checked and what is to be done with
// it. The caller owns a vector of entries, hands it to a document list,
// and reads the user's choices from it afterwards.
#pragma once

#include "platform/base/types.h"

struct KS3_DocumentEntry {
  static constexpr size_t kTextLength = 260;

  enum Action : int32_t { kNone = 0, kImport = 1, kAdd = 2 };

  WCHAR name[kTextLength] = {};
  WCHAR type[kTextLength] = {};
  bool checked = false;
  int32_t action = kNone;
};
