// GL_Color: the RGB colour value of every drawing object (floats, 0 to 1).
//
// Constructors and setters cap each component at 1; values below 0 are kept
// as given. The renderer reads the three floats after the table pointer.
//
//   GL_Color c(0.2f, 0.3f, 0.9f);
//   GL_Color lines;
//   lines.SetContrast(c);  // white on a dark colour, black on a light one
#pragma once

class GL_Color {
 public:
  GL_Color() = default;
  GL_Color(float red, float green, float blue);
  GL_Color(const GL_Color&) = default;
  GL_Color& operator=(const GL_Color&) = default;
  virtual ~GL_Color() = default;

  void Set(float red, float green, float blue);
  // White when `colour` is dark, black otherwise.
  void SetContrast(const GL_Color& colour);
  // `colour` moved 0.3 towards contrast: lighter when dark (at most 0.95),
  // darker otherwise (at least 0.05).
  void SetShade(const GL_Color& colour);
  // Each component multiplied by `factor`, capped at 1.
  GL_Color Scale(float factor) const;
  // (1 - t) x a + t x b, per component.
  static GL_Color Blend(const GL_Color& a, const GL_Color& b, double t);
  // Dark means (red + green) x 0.4 + blue x 0.2 < 0.7.
  bool IsDark() const;

  float Red() const { return m_red; }
  float Green() const { return m_green; }
  float Blue() const { return m_blue; }
  bool operator==(const GL_Color& other) const;

 private:
  float m_red = 0.0f;
  float m_green = 0.0f;
  float m_blue = 0.0f;
};
