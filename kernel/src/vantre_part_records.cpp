// Native records of a part's body: its elements and levels of detail.
#include "kernel/vantre_part.h"

namespace {
constexpr uint8_t kEndOfPart = 17;
}  // namespace

void VantrePart::WriteRecord(VantreRecordWriter& out) { out.U8(kEndOfPart); }

bool VantrePart::ImportElements(VantreRecordReader& in, const ks::wstring& /*key*/, VantreRecordContext& /*context*/) {
  uint8_t tag = 0;
  if (!in.U8(tag)) return false;
  if (tag != kEndOfPart) return in.Fail("element records are not read yet");
  return true;
}
