// The counted starts of the GDI+ layer.
#include "platform/gdiplus/startup.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace Gdiplus {

namespace {

// The counter and the list of started tokens share one lock. Tokens count up from 1, so 0 never
// names a live start.
struct GdiplusStartupLedger {
  std::mutex lock;
  std::vector<ULONG_PTR> live;
  ULONG_PTR next = 1;
};

// Built on first use, under the language's thread-safe static initialisation.
GdiplusStartupLedger& GdiplusStartupLedgerOf() {
  static GdiplusStartupLedger ledger;
  return ledger;
}

}  // namespace

// The token is zeroed before the version check, so a refused version leaves 0, which
// GdiplusShutdown finds nowhere.
Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output) {
  if (!token || !input) return InvalidParameter;
  *token = 0;
  if (input->GdiplusVersion != 1) return UnsupportedGdiplusVersion;
  if (output) *output = GdiplusStartupOutput{};
  GdiplusStartupLedger& ledger = GdiplusStartupLedgerOf();
  std::lock_guard<std::mutex> hold(ledger.lock);
  *token = ledger.next++;
  ledger.live.push_back(*token);
  return Ok;
}

// Ending the same token twice erases it once; the second search finds nothing.
void GdiplusShutdown(ULONG_PTR token) {
  GdiplusStartupLedger& ledger = GdiplusStartupLedgerOf();
  std::lock_guard<std::mutex> hold(ledger.lock);
  auto it = std::find(ledger.live.begin(), ledger.live.end(), token);
  if (it != ledger.live.end()) ledger.live.erase(it);
}

// Two starts and one matching shutdown give 1.
int GdiplusActiveStarts() {
  GdiplusStartupLedger& ledger = GdiplusStartupLedgerOf();
  std::lock_guard<std::mutex> hold(ledger.lock);
  return static_cast<int>(ledger.live.size());
}

}  // namespace Gdiplus
