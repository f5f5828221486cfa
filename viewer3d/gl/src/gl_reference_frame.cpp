/*
 * Holds a coordinate frame with a letter at the end of each axis. The letter positions are derived
 * from the frame and the size, so the constructors, CopyFrom, SetSize and SetFrame finish with
 * PlaceLabels.
 */
#include "viewer3d/gl/gl_reference_frame.h"

namespace {
const char16_t* const kAxisLetters[3] = {u"X", u"Y", u"Z"};
}  // namespace

GL_ReferenceFrame::GL_ReferenceFrame() : GL_Drawable(-1.0) { InitLabels(); }

GL_ReferenceFrame::GL_ReferenceFrame(const GP_Frame<double>& frame)
    : GL_Drawable(-1.0), m_frame(frame) {
  InitLabels();
}

GL_ReferenceFrame::GL_ReferenceFrame(const GP_Point<double>& origin,
                                     const GP_UnitVector<double>& xAxis,
                                     const GP_UnitVector<double>& yAxis)
    : GL_Drawable(-1.0) {
  // The z axis is x cross y, which makes the frame right-handed.
  m_frame.Set(origin, xAxis, yAxis, GP_UnitVector<double>(xAxis.Cross(yAxis)));
  InitLabels();
}

void GL_ReferenceFrame::InitLabels() {
  for (GL_RasterText& label : m_labels)
    label.SetColors(GL_Color(0.8f, 0.8f, 0.8f), GL_Color(0.1f, 0.1f, 0.2f));
  PlaceLabels();
}

GL_ReferenceFrame* GL_ReferenceFrame::CopyFrom(const GL_ReferenceFrame& other) {
  m_state = other.m_state;
  m_frame = other.m_frame;
  m_size = other.m_size;
  m_color = other.m_color;
  // The copy becomes visible even when the source is hidden.
  m_visible = true;
  m_labelsPlaced = true;
  PlaceLabels();
  return this;
}

void GL_ReferenceFrame::SetSize(float size) {
  // Zero, negative and NaN sizes fall back to 1, so the letters cannot collapse onto the origin.
  m_size = size > 0.0f ? size : 1.0;
  m_labelsPlaced = true;
  PlaceLabels();
}

void GL_ReferenceFrame::SetFrame(const GP_Frame<double>& frame) {
  m_frame = frame;
  m_labelsPlaced = true;
  PlaceLabels();
}

void GL_ReferenceFrame::PlaceLabels() {
  const GP_UnitVector<double>* axes[3] = {&m_frame.xAxis, &m_frame.yAxis, &m_frame.zAxis};
  for (int i = 0; i < 3; ++i) {
    const ks::Bstr letter(kAxisLetters[i]);
    // Letters sit 30 percent beyond the size: size 2 puts them 2.6 from the origin.
    m_labels[i].SetPositionAndText(m_frame.origin + *axes[i] * (1.3 * m_size), letter);
  }
}
