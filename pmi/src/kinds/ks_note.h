// KS_Note (ProgID "PMI.KS_Note"): the simplest annotation kind, a block of
// formatted text on an annotation plane with what every annotation has
// (KS_Annotation). The text is laid out in 24-pixel lines from a start
// offset of 12 pixels when framed (0 unframed) and drawn into as many
// 512 × 256 cells as it needs; a one-cell note gets its frame around the
// ink. The down text is kept and handed out only.
//
//   note->put_Text(text);                         // IKS_NotePrivate
//   annotationPrivate->InitializeRendering(...);  // lays out and draws
#pragma once

#include <memory>

#include "platform/com/comobject.h"
#include "pmi/iks_pmi.h"
#include "pmi/src/annotations/ks_annotation.h"

namespace pmi {

class KS_Note final
    : public ks::ComObject<KS_Note, ks::Dual<IKS_Note>, ks::Dual<IKS_NotePrivate>, KS_Annotation> {
 public:
  static constexpr float kLineHeight = 24.0f;
  static constexpr float kFontSize = 24.0f;

  HRESULT FinalConstruct() { return CreateCollaborators(); }

  HRESULT STDMETHODCALLTYPE get_Text(IKS_PMIText** out) override;
  HRESULT STDMETHODCALLTYPE put_Text(IKS_PMIText* text) override;
  HRESULT STDMETHODCALLTYPE get_DownText(IKS_PMIText** out) override;
  HRESULT STDMETHODCALLTYPE put_DownText(IKS_PMIText* text) override;

  void DrawContent(Gdiplus::Graphics*) override {}
  void DrawCell(KS_AnnotationLabel& cell, double x, double y) override;
  void LayoutCells() override;
  double GetSizeFactor() override { return 0.19499999999999998; }
  double GetTextHeight() override { return GetFirstFragmentHeight(text_.Get()); }
  std::u16string GetTypeTag() override { return u"NOTE"; }
  Point GetLeaderAttachPoint(const Point& leaderEnd) override;
  std::u16string GetKindName() override { return u"Note"; }
  std::u16string GetKindDescription() override { return u"Note"; }
  bool IsAssociatedWith(IKS_Annotation*) override { return false; }
  // The text as "TEXTDATA"; the down text is not saved.
  void WriteContentXml(VelXmlSerializer& writer) override { WriteTextXml(u"TEXTDATA", text_.Get(), writer); }
  bool ReadContentXml(IKsXmlNode* node) override { return ReadTextXml(node, u"TEXTDATA", std::addressof(text_)); }

  // The laid-out size in pixels before it is cut into cells (tests read it).
  float LayoutWidth() const { return layoutWidth_; }
  float LayoutHeight() const { return layoutHeight_; }

 private:
  struct Run {
    std::u16string text;
    std::u16string font;
    bool endOfLine = false;
  };
  std::vector<Run> Runs() const;
  float StartOffset() const { return Frame() != PMINoFrame ? 12.0f : 0.0f; }

  ks::ComPtr<IKS_PMIText> text_;
  ks::ComPtr<IKS_PMIText> downText_;
  float layoutWidth_ = 0;
  float layoutHeight_ = 0;
};

}  // namespace pmi
