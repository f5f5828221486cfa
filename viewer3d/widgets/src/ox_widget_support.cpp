/*
 * Builds the text label that widgets draw and maps world points to window pixels for their hit
 * tests. The two functions share no state: one returns a label the caller owns, the other writes
 * through references.
 */
#include "platform/gdi/gdi_objects.h"
#include "viewer3d/widgets/ox_widget_label.h"
#include "viewer3d/widgets/ox_widget_projection.h"

std::unique_ptr<GL_TextLabel> OX_MakeWidgetLabel(HDC context, const WCHAR* text) {
  auto label = std::make_unique<GL_TextLabel>(context, u"Arial", 14, false, false, GL_Color(0.1f, 0.2f, 1.0f),
                                              GL_Color(0.9f, 0.88f, 0.1f));
  LOGFONTW font{};
  HGDIOBJ stock = GetStockObject(DEFAULT_GUI_FONT);
  if (!stock) stock = GetStockObject(SYSTEM_FONT);
  // The font changes only when the whole LOGFONTW was filled in; otherwise the label keeps Arial
  // 14.
  if (stock && GetObjectW(stock, sizeof font, &font) == static_cast<int>(sizeof font)) label->SetFont(font);
  label->SetText(text);
  label->SetProjectedDepth(false);
  return label;
}

// Column-major GL matrices: clip = P * M * (x, y, z, 1).
bool OX_ProjectToScreen(const GL_Viewport& viewport, const GP_Point<double>& point, double& sx, double& sy) {
  const double* m = viewport.GetModelViewMatrix();
  const double* p = viewport.GetProjectionMatrix();
  const double in[4] = {point.x, point.y, point.z, 1.0};
  double eye[4], clip[4];
  for (int r = 0; r < 4; ++r) eye[r] = m[r] * in[0] + m[4 + r] * in[1] + m[8 + r] * in[2] + m[12 + r] * in[3];
  for (int r = 0; r < 4; ++r) clip[r] = p[r] * eye[0] + p[4 + r] * eye[1] + p[8 + r] * eye[2] + p[12 + r] * eye[3];
  // A zero w cannot be divided by; sx and sy stay unwritten.
  if (clip[3] == 0.0) return false;
  const double nx = clip[0] / clip[3], ny = clip[1] / clip[3];
  // Maps -1..1 onto the client area: with origin 0 and width 200, nx = 0 gives sx = 100.
  sx = viewport.GetClientX() + (nx + 1.0) * 0.5 * viewport.GetClientWidth();
  sy = viewport.GetClientY() + (ny + 1.0) * 0.5 * viewport.GetClientHeight();
  return true;
}
