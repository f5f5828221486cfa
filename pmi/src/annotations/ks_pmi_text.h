// KS_PMIText: the formatted text of an annotation, an ordered list of runs
// (text, font, height in whole points, end-of-line flag, colour).
//
//   text->Append(ks::Bstr(u"Ø12"), nullptr, 3.5, &i);   // font "Arial", 9 points
//   text->GetTextProperties(i, &t, &f, &mm);             // mm = 9 × 0.3527
//
// Heights cross in millimetres and are kept as points of 0.3527 mm,
// truncated toward zero with an allowance of 1e-6 point, so a height read
// back and written again gives the points it came from. A run index of 0 or
// below names the first run; EndOfLine, SetRGB and GetRGB answer
// E_INVALIDARG for an index past the last run and touch nothing.
#pragma once

#include <vector>

#include "platform/base/wstr.h"
#include "platform/com/comobject.h"
#include "pmi/iks_pmi.h"

namespace pmi {

// Points of 0.3527 mm for a height in millimetres; false when the height is
// not a number or its points do not fit in 32 bits.
bool HeightToPoints(double millimetres, int* points);
double PointsToHeight(int points);

class KS_PMIText final : public ks::ComObject<KS_PMIText, ks::Dual<IKS_PMIText>> {
 public:
  static constexpr size_t kMaxFontLength = 31;

  HRESULT STDMETHODCALLTYPE SetTextProperties(int index, BSTR pmiText, BSTR textFont, double txtHeight) override;
  HRESULT STDMETHODCALLTYPE GetTextProperties(int index, BSTR* pmiText, BSTR* textFont, double* txtHeight) override;
  HRESULT STDMETHODCALLTYPE Append(BSTR pmiText, BSTR textFont, double txtHeight, int* index) override;
  HRESULT STDMETHODCALLTYPE Count(int* noOfTextData) override;
  HRESULT STDMETHODCALLTYPE put_EndOfLine(int index, VARIANT_BOOL flag) override;
  HRESULT STDMETHODCALLTYPE get_EndOfLine(int index, VARIANT_BOOL* eol) override;
  HRESULT STDMETHODCALLTYPE SetRGB(int index, double r, double g, double b) override;
  HRESULT STDMETHODCALLTYPE GetRGB(int index, double* r, double* g, double* b) override;

 private:
  struct Run {
    ks::wstring text;
    int points = 0;
    ks::wstring font;
    VARIANT_BOOL endOfLine = VARIANT_FALSE;
    double rgb[3] = {1.0, 1.0, 1.0};
  };
  static Run MakeRun(BSTR text, BSTR font, int points);
  // The run an index names for the flag and colour members: the first for
  // 0 and below, null past the last run.
  Run* RunAt(int index);

  std::vector<Run> runs_;
};

}  // namespace pmi
