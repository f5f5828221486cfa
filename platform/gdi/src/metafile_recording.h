// What a metafile DC keeps while it records: the writer and the drawing
// state last written to it, so that a drawing call writes a pen, brush,
// font or colour record only when the DC's selection differs from it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gdi/emf_writer.h"
#include "platform/gdi/font_face.h"

namespace ks::gdi {

struct DcObject;
struct PenObject;
struct BrushObject;

class MetafileRecording {
 public:
  EmfWriter& Writer() { return writer_; }
  bool toFile = false;
  std::string path;  // the UTF-8 target of a file recording
  emf::SizeL devicePixels;  // the reference device

  // The DC's pen, brush and font (and text colour and background) into
  // the file when they differ from what it last selected.
  void UsePen(const PenObject& pen);
  void UseBrush(const BrushObject& brush);
  void UseNullPen();
  void UseFont(const LOGFONTW& font);
  void UseTextColours(const DcObject& dc);

 private:
  struct PenValue {
    int style, width;
    COLORREF colour;
    bool operator==(const PenValue&) const = default;
  };
  struct BrushValue {
    bool hollow;
    COLORREF colour;
    bool operator==(const BrushValue&) const = default;
  };
  // Selects `index` and deletes the object it replaces unless stock.
  void Replace(uint32_t& current, uint32_t index);

  EmfWriter writer_;
  uint32_t penIndex_ = emf::kStockBlackPen, brushIndex_ = emf::kStockWhiteBrush, fontIndex_ = 0;
  std::optional<PenValue> pen_;
  std::optional<BrushValue> brush_;
  std::optional<LOGFONTW> font_;
  std::optional<COLORREF> textColour_, bkColour_;
  std::optional<int> bkMode_;
};

// The recording of a metafile DC, or null for any other DC.
MetafileRecording* RecordingOf(DcObject* dc);

// The drawing calls' records (the DC is a metafile DC; false when the
// call has no record).
void RecordRectangle(DcObject& dc, int left, int top, int right, int bottom);
void RecordFill(DcObject& dc, const BrushObject& brush, int left, int top, int right, int bottom);
void RecordLineTo(DcObject& dc, POINT from, POINT to);
void RecordPolyline(DcObject& dc, const POINT* points, int count);
// Each line of the text at (x, y + line x lineHeight).
void RecordText(DcObject& dc, std::u16string_view text, int x, int y, int lineHeight);
// The source DC's pixels of the rectangle stretched over the target one;
// false when the source has no pixels to read.
bool RecordPixels(DcObject& dc, DcObject& source, int x, int y, int width, int height, int sourceX, int sourceY,
                  int sourceWidth, int sourceHeight);

}  // namespace ks::gdi
