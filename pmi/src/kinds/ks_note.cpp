/*
 * Turns a formatted text object into runs, measures them to size a grid of cells, and then draws
 * the same runs cell by cell. Layout and drawing both fetch the runs afresh and start the pen at
 * the same offset, so they must advance over lines in the same way or text falls outside the grid.
 * A changed text therefore needs a new layout before it is drawn.
 */
#include "pmi/src/kinds/ks_note.h"

#include <cmath>

#include "platform/com/bstr.h"

namespace pmi {
namespace {

// The caller receives its own reference and must release it; a note without text gives null and
// S_OK.
HRESULT HandOut(IKS_PMIText* text, IKS_PMIText** out) {
  if (!out) return E_POINTER;
  *out = text;
  if (text) text->AddRef();
  return S_OK;
}

// The diameter sign read as Windows-1252 (its UTF-8 bytes one by one).
constexpr std::u16string_view kMisreadDiameter = u"\u00E2\u0152\u20AC";

}  // namespace

HRESULT KS_Note::get_Text(IKS_PMIText** out) { return HandOut(text_.Get(), out); }
HRESULT KS_Note::get_DownText(IKS_PMIText** out) { return HandOut(downText_.Get(), out); }

HRESULT KS_Note::put_Text(IKS_PMIText* text) {
  text_ = ks::ComPtr<IKS_PMIText>(text);
  return S_OK;
}

HRESULT KS_Note::put_DownText(IKS_PMIText* text) {
  downText_ = ks::ComPtr<IKS_PMIText>(text);
  return S_OK;
}

// A missing text or a failed count yields no runs. A run whose properties can't be read is skipped
// together with its line end, so the next run continues on the same line.
std::vector<KS_Note::Run> KS_Note::Runs() const {
  std::vector<Run> runs;
  int count = 0;
  if (!text_ || FAILED(text_->Count(&count))) return runs;
  for (int i = 0; i < count; ++i) {
    ks::Bstr body, font;
    double height = 0;
    if (FAILED(text_->GetTextProperties(i, body.Out(), font.Out(), &height))) continue;
    // Preset to false, so a failed query that leaves it alone continues the line.
    VARIANT_BOOL eol = VARIANT_FALSE;
    text_->get_EndOfLine(i, &eol);
    runs.push_back({std::u16string(ks::BstrView(body.Get())), std::u16string(ks::BstrView(font.Get())),
                    eol == VARIANT_TRUE});
  }
  return runs;
}

void KS_Note::LayoutCells() {
  SetGrid(0, 0);
  const float o = StartOffset();
  SetPenX(o);
  float w = 0, h = 0;
  for (const Run& run : Runs()) {
    AdvanceOverRun(run.font, kFontSize, run.text);
    if (!run.endOfLine) continue;
    h += kLineHeight;
    w = std::max(w, PenX());
    SetPenX(o);
  }
  // Counts a last line that has no line end. Its height is covered by the 23 below: two lines with
  // one line end give h = 24 and a height of (24 + 23) × 1.1 = 51.7, hence one row. A width of 500
  // becomes 550 and needs two columns.
  w = std::max(w, PenX());
  layoutWidth_ = w * 1.1f;
  layoutHeight_ = (h + 23) * 1.1f;
  SetGrid(int(std::ceil(layoutWidth_ / 512)), int(std::ceil(layoutHeight_ / 256)));
}

void KS_Note::DrawCell(KS_AnnotationLabel& cell, double x, double y) {
  Gdiplus::Graphics* graphics = cell.GetDrawingSurface();
  if (!graphics) return;
  graphics->ResetTransform();
  graphics->SetPageUnit(Gdiplus::UnitPixel);
  // Moves the layout so that its point (x, y) falls on the cell's corner; every run is drawn for
  // each cell.
  graphics->TranslateTransform(float(-x), float(-y));
  const float o = StartOffset();
  SetPenX(o);
  float lineY = o;
  for (const Run& run : Runs()) {
    if (run.text == kMisreadDiameter)
      DrawTextRun(graphics, u"Symbol", kFontSize, lineY, u"\u00C6", true);
    else
      DrawTextRun(graphics, run.font, kFontSize, lineY, run.text, true);
    if (!run.endOfLine) continue;
    lineY += kLineHeight;
    SetPenX(o);
  }
  // (Measuring the ink is only needed for a frame to go around it.)
  if (Columns() == 1 && Rows() == 1 && Frame() != PMINoFrame) {
    // The ink is measured after the text and before the frame, so the frame's own lines don't
    // count.
    const InkBox ink = cell.FindInkBoxOfSurface(false);
    DrawFrameShape(graphics, 12, 12, ink.left, ink.top, ink.width, ink.height);
  }
  cell.FinishDrawing();
}

Point KS_Note::GetLeaderAttachPoint(const Point& leaderEnd) {
  KS_AnnotationLabel* first = FirstCell();
  // Before the set-up, or for a note without cells, the leader ends at
  // the note's position.
  if (!first) return Position();
  const double d = GetTextHeight() * GetPlaneScaleInverse() * 0.4;
  Point best = first->GetAttachPoint(0, d);
  // Compares the four sides by distance to the leader's end; on a tie the lower side number stays.
  for (int side = 1; side <= 3; ++side) {
    const Point candidate = first->GetAttachPoint(side, d);
    if ((best - leaderEnd).Length() > (candidate - leaderEnd).Length()) best = candidate;
  }
  return best;
}

}  // namespace pmi
