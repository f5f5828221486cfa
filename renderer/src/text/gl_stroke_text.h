// GL_StrokeText: a text drawn with the outline font, scaled and rotated
// about the view axis, with an outline and an optional drop shadow (ruler
// labels, markup values). Its first text parameter is the shadow offset d
// (the shadow lies 2d pixels right and 2d down), its second the size (the
// glyphs are size + 1.5 pixels to the em).
//
//   GL_StrokeText label;
//   label.SetPositionAndText(point, ks::Bstr(u"125"));
//   label.SetColors(face, Darkened(face));
//   label.SetRotation(90.0f);
//   renderer->DrawStrokeText(reinterpret_cast<LONG*>(&label));
#pragma once

#include "platform/base/wstr.h"
#include "viewer3d/gl/gl_text.h"

class GL_StrokeText : public GL_Text {
 public:
  GL_StrokeText() = default;
  ~GL_StrokeText() override = default;

  void SetShadowOffset(uint16_t pixels) { m_fontIndex = pixels; }
  void SetSize(uint16_t size) { m_fontHeight = size; }
  void SetRotation(float degrees) { m_rotation = degrees; }
  uint16_t GetShadowOffset() const { return m_fontIndex; }
  uint16_t GetSize() const { return m_fontHeight; }
  float GetRotation() const { return m_rotation; }
  // Writes the length of the held text (at most kMaxLength) into the length field.
  uint16_t UpdateLength() {
    const size_t length = ks::WStrLen(m_text);
    m_length = static_cast<uint16_t>(length < kMaxLength ? length : kMaxLength);
    return m_length;
  }

 private:
  float m_rotation = 0.0f;
};
