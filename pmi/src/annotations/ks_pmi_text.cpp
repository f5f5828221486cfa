/*
 * Holds a PMI text as an ordered list of runs, each with its own font, size, colour and
 * end-of-line flag. Heights cross the interface in millimetres but are kept as whole points, so a
 * height may come back smaller than it was set.
 */
#include "pmi/src/annotations/ks_pmi_text.h"

#include <climits>
#include <cmath>

#include "platform/com/bstr.h"
#include "platform/com/com_guard.h"

namespace pmi {
namespace {

constexpr double kPointsPerMillimetre = 2.835270768358378;  // 1 / 0.3527
constexpr double kMillimetresPerPoint = 0.3527;
// A height written as text ("%4.8f" of points × 0.3527) reads back a hair
// below its points; truncation forgives that much.
constexpr double kPointAllowance = 1e-6;

// The first limit units of a face name, not splitting a surrogate pair.
ks::wstring CutFontName(ks::wstring_view name, size_t limit) {
  if (name.size() <= limit) return ks::wstring(name);
  size_t n = limit;
  // A high surrogate in the last kept place would lose its partner, so the cut moves one unit
  // earlier: with limit 4 and a pair at units 3 and 4, three units remain.
  if (n > 0 && name[n - 1] >= 0xD800 && name[n - 1] <= 0xDBFF) --n;
  return ks::wstring(name.substr(0, n));
}

}  // namespace

bool HeightToPoints(double millimetres, int* points) {
  const double x = millimetres * kPointsPerMillimetre;
  // Rounds toward zero on both sides: 5 mm is 14.176 points and gives 14, -5 mm gives -14. Read
  // back, 14 points are 4.9378 mm.
  const double whole = x >= 0 ? std::floor(x + kPointAllowance) : std::ceil(x - kPointAllowance);
  // The test is written as a negation because comparisons with NaN are false, and it must precede
  // the cast, which is undefined for values outside int.
  if (!(whole >= INT_MIN && whole <= INT_MAX)) return false;  // also NaN
  *points = static_cast<int>(whole);
  return true;
}

double PointsToHeight(int points) { return points * kMillimetresPerPoint; }

KS_PMIText::Run KS_PMIText::MakeRun(BSTR text, BSTR font, int points) {
  Run run;
  run.text = ks::wstring(ks::BstrView(text));
  run.font = font ? CutFontName(ks::BstrView(font), kMaxFontLength) : ks::wstring(u"Arial");
  run.points = points;
  return run;
}

KS_PMIText::Run* KS_PMIText::RunAt(int index) {
  if (runs_.empty()) return nullptr;
  // A negative index means the first run, while one past the end gives null, which the callers
  // turn into E_INVALIDARG.
  if (index <= 0) return &runs_.front();
  return static_cast<size_t>(index) < runs_.size() ? &runs_[static_cast<size_t>(index)] : nullptr;
}

HRESULT KS_PMIText::SetTextProperties(int index, BSTR pmiText, BSTR textFont, double txtHeight) {
  // An index outside 0..Count inserts nothing (S_OK).
  if (index < 0 || static_cast<size_t>(index) > runs_.size()) return S_OK;
  int points = 0;
  if (!HeightToPoints(txtHeight, &points)) return E_INVALIDARG;
  return ks::Guarded([&] {
    // This inserts and never overwrites: the run at index and those after it move up one, and an
    // index equal to the count appends.
    runs_.insert(runs_.begin() + index, MakeRun(pmiText, textFont, points));
    return S_OK;
  });
}

HRESULT KS_PMIText::GetTextProperties(int index, BSTR* pmiText, BSTR* textFont, double* txtHeight) {
  if (!pmiText || !textFont || !txtHeight) return E_POINTER;
  *pmiText = nullptr, *textFont = nullptr;
  *txtHeight = 0;
  // Unlike RunAt's callers, a missing run is no failure here: the answer is two empty strings,
  // height 0 and S_OK.
  const size_t at = index <= 0 ? 0 : static_cast<size_t>(index);
  const Run* run = at < runs_.size() ? &runs_[at] : nullptr;
  return ks::Guarded([&] {
    // The first string stays in an owning Bstr until the second exists, so a failed second
    // allocation frees it and leaves both outputs null.
    ks::Bstr text = ks::Bstr::Attach(ks::NewBstr(run ? ks::wstring_view(run->text) : ks::wstring_view()));
    *textFont = ks::NewBstr(run ? ks::wstring_view(run->font) : ks::wstring_view());
    *pmiText = text.Detach();
    *txtHeight = run ? PointsToHeight(run->points) : 0;
    return S_OK;
  });
}

HRESULT KS_PMIText::Append(BSTR pmiText, BSTR textFont, double txtHeight, int* index) {
  if (!index) return E_POINTER;
  int points = 0;
  // The height is checked before the list is touched, so a rejected call adds no run and leaves
  // *index unwritten.
  if (!HeightToPoints(txtHeight, &points)) return E_INVALIDARG;
  return ks::Guarded([&] {
    runs_.push_back(MakeRun(pmiText, textFont, points));
    *index = static_cast<int>(runs_.size()) - 1;
    return S_OK;
  });
}

HRESULT KS_PMIText::Count(int* noOfTextData) {
  if (!noOfTextData) return E_POINTER;
  *noOfTextData = static_cast<int>(runs_.size());
  return S_OK;
}

HRESULT KS_PMIText::put_EndOfLine(int index, VARIANT_BOOL flag) {
  Run* run = RunAt(index);
  if (!run) return E_INVALIDARG;
  run->endOfLine = flag;
  return S_OK;
}

HRESULT KS_PMIText::get_EndOfLine(int index, VARIANT_BOOL* eol) {
  if (!eol) return E_POINTER;
  const Run* run = RunAt(index);
  if (!run) return E_INVALIDARG;
  *eol = run->endOfLine;
  return S_OK;
}

HRESULT KS_PMIText::SetRGB(int index, double r, double g, double b) {
  Run* run = RunAt(index);
  if (!run) return E_INVALIDARG;
  // The components are stored as given, with no clamping or range check.
  run->rgb[0] = r, run->rgb[1] = g, run->rgb[2] = b;
  return S_OK;
}

HRESULT KS_PMIText::GetRGB(int index, double* r, double* g, double* b) {
  if (!r || !g || !b) return E_POINTER;
  const Run* run = RunAt(index);
  if (!run) return E_INVALIDARG;
  *r = run->rgb[0], *g = run->rgb[1], *b = run->rgb[2];
  return S_OK;
}

}  // namespace pmi
