// Ombra_RichText: the 3D note's rich text (RTF), its source and the runs a
// small control-word reader makes of it: pieces of text, each with a font
// name, a size (the \fs value, half points) and a colour. Groups in braces
// save and restore the reader's state; control words are looked up in a
// keyword table; destinations other than the font and colour tables are
// skipped. Text becomes a run where a group closes in the body.
//
//   Ombra_RichText rich;
//   rich.SetSource(u"{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\f0\\fs20 Hello}}");
//   ks::wstring plain = rich.GetPlainText();   // "Hello"
//
// The plain text is the first run's text taken as bytes of the ANSI code
// page and decoded as UTF-8, so "\'c3\'a9" reads as one character; bytes
// that are not UTF-8 read as Windows-1252 ("\'e9" is "é" too).
#pragma once

#include <vector>

#include "platform/base/wstr.h"

namespace ombra {

struct RtfRun {
  ks::wstring text;
  ks::wstring fontName;
  int size = 0;
  int red = 255, green = 255, blue = 255;
};

struct RtfColor {
  int red = -1, green = -1, blue = -1;
};

// What one parse leaves: the runs, the font table and the colour table.
struct RtfDocument {
  std::vector<RtfRun> runs;
  std::vector<std::pair<int, ks::wstring>> fonts;  // font number, name; in table order
  std::vector<RtfColor> colors;                    // by index
};

// Result codes of ReadRtf.
enum RtfResult : int {
  kRtfOk = 0,
  kRtfStackUnderflow = 1,
  kRtfStackOverflow = 2,
  kRtfUnmatchedBrace = 3,
  kRtfInvalidHex = 4,
  kRtfBadTable = 5,
  kRtfAssertion = 6,
  kRtfEndOfFile = 7,
};

// Reads one text from a clean reader (nothing carries over from an earlier
// parse); errors end the parse early and keep the runs made until then.
int ReadRtf(ks::wstring_view text, RtfDocument& out);

// The ANSI bytes of `text` decoded as UTF-8; a byte that starts no valid
// UTF-8 sequence is read as Windows-1252.
ks::wstring DecodeAnsiAsUtf8(ks::wstring_view text);

class Ombra_RichText {
 public:
  void SetSource(ks::wstring_view rtf);
  const ks::wstring& Source() const { return source_; }
  bool Empty() const { return source_.empty(); }
  void ParseSource();

  ks::wstring GetPlainText();
  ks::wstring GetRunText(size_t i);
  ks::wstring GetRunFont(size_t i);
  size_t RunCount() const { return document_.runs.size(); }
  double RunSize(size_t i) const;
  // Each channel 0..1; white out of range.
  void RunColor(size_t i, double& r, double& g, double& b) const;
  const RtfDocument& Document() const { return document_; }

 private:
  ks::wstring source_;
  ks::wstring plainText_;
  ks::wstring fontName_;
  bool converted_ = false;
  bool plainReady_ = false;  // plainText_ is this source's
  RtfDocument document_;
};

}  // namespace ombra
