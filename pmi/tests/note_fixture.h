// Notes for the annotation tests: a note of given lines ("Arial", 3.527 mm
// runs, one a line), made by class id so that its collaborators come from
// the registered module, as a document's would.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/bstr.h"
#include "platform/com/com.h"
#include "pmi/iks_pmi.h"
#include "pmi/src/annotations/ks_pmi_text.h"
#include "pmi/src/kinds/ks_note.h"

namespace pmi_test {

// Tests of annotations run in a COM apartment: the annotations make their
// collaborators by class id.
class ComTest : public ::testing::Test {
  ks::ComInit com_;
};

// The text of a string a call handed out, freed.
inline std::u16string Take(BSTR s) {
  std::u16string text(ks::BstrView(s));
  SysFreeString(s);
  return text;
}

inline ks::ComPtr<IKS_PMIText> MakeText(const std::vector<std::u16string>& lines, const char16_t* font = u"Arial") {
  auto text = ks::MakeComObject<pmi::KS_PMIText>();
  for (size_t i = 0; i < lines.size(); ++i) {
    int index = 0;
    text->Append(ks::Bstr(lines[i]), ks::Bstr(font), 3.527, &index);
    if (i + 1 < lines.size()) text->put_EndOfLine(index, VARIANT_TRUE);
  }
  return ks::ComPtr<IKS_PMIText>(text.Get());
}

inline ks::ComPtr<pmi::KS_Note> MakeNote(const std::vector<std::u16string>& lines, FrameType frame = PMINoFrame) {
  auto note = ks::MakeComObject<pmi::KS_Note>();
  if (!lines.empty()) note->put_Text(MakeText(lines).Get());
  note->put_Frame(frame);
  return note;
}

// Lays the note out on the x-y plane at its position, without a control.
inline void LayOut(pmi::KS_Note& note, FrameAlignment h = PMIAlignLeft, FrameAlignment v = PMIAlignTop) {
  _KS_PointStruct position{};
  note.get_Position(&position);
  ASSERT_EQ(note.InitializeRendering(position, {1, 0, 0}, {0, 1, 0}, h, v), S_OK);
}

// Runs of neighbouring columns of a cell inked (red byte not 0) over at
// least `rows` rows: the full-height walls of framed pictures.
inline int InkedColumnRuns(const pmi::KS_AnnotationLabel& cell, int rows) {
  int runs = 0;
  bool inRun = false;
  for (int x = 0; x < cell.ImageWidth(); ++x) {
    int ink = 0;
    for (int y = 0; y < cell.ImageHeight(); ++y) ink += cell.Pixels()[(size_t(y) * cell.ImageWidth() + x) * 4] != 0;
    runs += ink >= rows && !inRun;
    inRun = ink >= rows;
  }
  return runs;
}

}  // namespace pmi_test
