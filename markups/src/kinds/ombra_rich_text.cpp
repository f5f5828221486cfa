/*
 * Turns RTF text into styled runs and hands them out through Ombra_RichText. Read walks the
 * characters once: control words go through ParseControlWord to Translate, braces to PushState and
 * PopState, and other characters to ParseChar, which collects text in output_ until FlushRun makes
 * a run of it. What becomes of a character depends on state these methods share: the input mode,
 * the destination and the table mode. SetSource has to come before the getters have anything to
 * return; GetPlainText then decodes the first run through DecodeAnsiAsUtf8 and keeps the result.
 */
#include "markups/src/kinds/ombra_rich_text.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string>

#include "platform/base/codepage.h"

namespace ombra {
namespace {

enum RtfKind : int { kRtfChar = 0, kRtfDest = 1, kRtfProp = 2, kRtfSpec = 3 };
// ParseChar goes by this: normal collects the character in output_, the colour table reacts to ';'
// alone, and skip drops the character.
enum RtfDestination : int { kRtfDestNormal, kRtfDestColorTable, kRtfDestSkip };
enum RtfInputMode : int { kRtfInputNormal, kRtfInputBinary, kRtfInputHex };
// Tells PopState what the collected text is when a group closes: a run in the body, a font name in
// the font table.
enum RtfTableMode : int { kRtfBody, kRtfFontTable, kRtfColorTableMode };
enum RtfSpecial : int { kRtfSpecBin = 0, kRtfSpecHex = 1, kRtfSpecSkipDest = 2 };
// Has to stay above the largest index of the kRtfProp rows, which is 20; Translate answers
// kRtfBadTable for an index outside the array.
constexpr int kRtfPropertyCount = 32;

struct RtfKeyword {
  const char* word;
  // Stands in for a missing parameter: \b stores 1, while \b0 stores 0.
  int defaultValue;
  bool useDefault;  // the default even when a parameter is given
  int kind;
  // Read according to kind: a character code for kRtfChar, a slot of properties_ for kRtfProp, an
  // RtfSpecial for kRtfSpec. For kRtfDest, 2 is the font table, 3 the colour table and 1 a
  // destination to skip.
  int index;
};

// The keyword table of the published sample reader. The two rows with an
// empty keyword never match (a control word has at least one character).
constexpr RtfKeyword kRtfKeywords[] = {
    {"b", 1, false, kRtfProp, 0},          {"u", 1, false, kRtfProp, 1},
    {"i", 1, false, kRtfProp, 2},          {"li", 0, false, kRtfProp, 3},
    {"ri", 0, false, kRtfProp, 4},         {"fi", 0, false, kRtfProp, 5},
    {"cols", 1, false, kRtfProp, 6},       {"sbknone", 0, true, kRtfProp, 7},
    {"sbkcol", 1, true, kRtfProp, 7},      {"sbkeven", 2, true, kRtfProp, 7},
    {"sbkodd", 3, true, kRtfProp, 7},      {"sbkpage", 4, true, kRtfProp, 7},
    {"pgnx", 0, false, kRtfProp, 8},       {"pgny", 0, false, kRtfProp, 9},
    {"pgndec", 0, true, kRtfProp, 10},     {"pgnucrm", 1, true, kRtfProp, 10},
    {"pgnlcrm", 2, true, kRtfProp, 10},    {"pgnucltr", 3, true, kRtfProp, 10},
    {"pgnlcltr", 4, true, kRtfProp, 10},   {"qc", 1, true, kRtfProp, 11},
    {"ql", 0, true, kRtfProp, 11},         {"qr", 2, true, kRtfProp, 11},
    {"qj", 3, true, kRtfProp, 11},         {"paperw", 12240, false, kRtfProp, 12},
    {"paperh", 15480, false, kRtfProp, 13}, {"margl", 1800, false, kRtfProp, 14},
    {"margr", 1800, false, kRtfProp, 15},  {"margt", 1440, false, kRtfProp, 16},
    {"margb", 1440, false, kRtfProp, 17},  {"pgnstart", 1, true, kRtfProp, 18},
    {"facingp", 1, true, kRtfProp, 19},    {"landscape", 1, true, kRtfProp, 20},
    {"par", 0, false, kRtfChar, 10},       {"", 0, false, kRtfChar, 10},
    {"", 0, false, kRtfChar, 10},          {"tab", 0, false, kRtfChar, 9},
    {"ldblquote", 0, false, kRtfChar, 34}, {"rdblquote", 0, false, kRtfChar, 34},
    {"{", 0, false, kRtfChar, 123},        {"}", 0, false, kRtfChar, 125},
    {"\\", 0, false, kRtfChar, 92},        {"bin", 0, false, kRtfSpec, kRtfSpecBin},
    {"*", 0, false, kRtfSpec, kRtfSpecSkipDest}, {"'", 0, false, kRtfSpec, kRtfSpecHex},
    {"colortbl", 0, false, kRtfDest, 3},   {"fonttbl", 0, false, kRtfDest, 2},
    {"author", 0, false, kRtfDest, 1},     {"buptim", 0, false, kRtfDest, 1},
    {"comment", 0, false, kRtfDest, 1},    {"creatim", 0, false, kRtfDest, 1},
    {"doccomm", 0, false, kRtfDest, 1},    {"footer", 0, false, kRtfDest, 1},
    {"footerf", 0, false, kRtfDest, 1},    {"footerl", 0, false, kRtfDest, 1},
    {"footerr", 0, false, kRtfDest, 1},    {"footnote", 0, false, kRtfDest, 1},
    {"ftncn", 0, false, kRtfDest, 1},      {"ftnsep", 0, false, kRtfDest, 1},
    {"ftnsepc", 0, false, kRtfDest, 1},    {"header", 0, false, kRtfDest, 1},
    {"headerf", 0, false, kRtfDest, 1},    {"headerl", 0, false, kRtfDest, 1},
    {"headerr", 0, false, kRtfDest, 1},    {"info", 0, false, kRtfDest, 1},
    {"keywords", 0, false, kRtfDest, 1},   {"operator", 0, false, kRtfDest, 1},
    {"pict", 0, false, kRtfDest, 1},       {"printim", 0, false, kRtfDest, 1},
    {"private1", 0, false, kRtfDest, 1},   {"revtim", 0, false, kRtfDest, 1},
    {"rxe", 0, false, kRtfDest, 1},        {"stylesheet", 0, false, kRtfDest, 1},
    {"subject", 0, false, kRtfDest, 1},    {"tc", 0, false, kRtfDest, 1},
    {"title", 0, false, kRtfDest, 1},      {"txe", 0, false, kRtfDest, 1},
    {"xe", 0, false, kRtfDest, 1},
};
// A row added or removed needs this count changed with it.
static_assert(std::size(kRtfKeywords) == 77);

bool RtfIsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool RtfIsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
// Gives -1 for a character that is no hex digit, which Read turns into kRtfInvalidHex.
int RtfHexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// What an opening brace saves and its closing brace puts back.
struct RtfSavedState {
  std::array<int, kRtfPropertyCount> properties;
  int destination;
  int mode;
};

// One parse's reader: a new one for every text.
class RtfReader {
 public:
  RtfReader(ks::wstring_view text, RtfDocument& out) : text_(text), out_(out) { out_ = RtfDocument{}; }

  int Read() {
    size_t i = 0;
    while (i < text_.size()) {
      const char16_t c = text_[i];
      // Binary data is taken before the tests below, so braces, backslashes and line ends inside
      // it count as data and cannot upset the group depth.
      if (mode_ == kRtfInputBinary) {
        ParseChar(c);
        ++i;
        continue;
      }
      // Raw line ends in the source are layout only; a line break in the text comes from \par.
      if (c == u'\n' || c == u'\r') {
        ++i;
        continue;
      }
      if (c == u'\\') {
        size_t next = i + 1;
        if (const int r = ParseControlWord(next)) return r;
        i = next;
        continue;
      }
      ++i;
      if (c == u'{') {
        PushState();
      } else if (c == u'}') {
        if (const int r = PopState()) return r;
      } else if (mode_ == kRtfInputNormal) {
        ParseChar(c);
      } else if (mode_ == kRtfInputHex) {
        const int digit = RtfHexValue(c);
        if (digit < 0) return kRtfInvalidHex;
        // Two digits make one character: for \'e9 the value goes from 14 to 14 * 16 + 9 = 233. The
        // counters are then set back for the next pair.
        hexValue_ = hexValue_ * 16 + digit;
        if (--hexDigits_ == 0) {
          ParseChar(static_cast<char16_t>(hexValue_));
          mode_ = kRtfInputNormal;
          hexDigits_ = 2;
          hexValue_ = 0;
        }
      } else {
        return kRtfAssertion;
      }
    }
    // Runs are made only when a group closes or the font changes, so a text with no braces and no
    // \f ends here with kRtfOk and no runs.
    return depth_ > 0 ? kRtfUnmatchedBrace : kRtfOk;
  }

 private:
  int ParseControlWord(size_t& at) {
    if (at >= text_.size()) return kRtfEndOfFile;
    std::string word;
    int parameter = 0;
    bool hasParameter = false;
    // A control symbol is a single character that is not a letter, such as \* or \{, and takes no
    // parameter. Characters outside ASCII become '?', which matches no keyword.
    if (!RtfIsLetter(text_[at])) {
      word.push_back(static_cast<char>(text_[at] < 0x80 ? text_[at] : '?'));
      ++at;
      return Translate(word, 0, false);
    }
    while (at < text_.size() && RtfIsLetter(text_[at]) && word.size() < 32) word.push_back(static_cast<char>(text_[at++]));
    while (at < text_.size() && RtfIsLetter(text_[at])) ++at;  // a longer word matches no keyword
    bool negative = false;
    if (at < text_.size() && text_[at] == u'-') {
      negative = true;
      if (++at >= text_.size()) return kRtfEndOfFile;
    }
    long long value = 0;
    while (at < text_.size() && RtfIsDigit(text_[at])) {
      hasParameter = true;
      // Capped at INT_MAX at each digit, so a long number can neither overflow here nor in the
      // cast below; the negated cap fits an int as well.
      value = std::min<long long>(value * 10 + (text_[at++] - u'0'), INT_MAX);
    }
    parameter = static_cast<int>(negative ? -value : value);
    if (hasParameter) {
      if (word == "f") {
        // Text collected so far belongs to the old font, so it is flushed before font_ changes.
        // The first \f of a text has nothing before it that needs this.
        if (++fontSwitches_ >= 2) FlushRun();
        font_ = parameter;
      } else if (word == "fs") {
        size_ = parameter;
      } else if (word == "cf") {
        colorIndex_ = parameter;
      } else if (word == "red") {
        red_ = parameter;
      } else if (word == "green") {
        green_ = parameter;
      } else if (word == "blue") {
        blue_ = parameter;
      }
      // Meant for \bin, whose length is its own parameter; other words overwrite it harmlessly
      // because Translate starts binary input only on \bin with a parameter.
      byteCount_ = parameter;
    }
    // The character that ended the word (a blank too) is read as input.
    return Translate(word, parameter, hasParameter);
  }

  int Translate(const std::string& word, int parameter, bool hasParameter) {
    const RtfKeyword* keyword = nullptr;
    for (const RtfKeyword& k : kRtfKeywords)
      if (*k.word && word == k.word) {
        keyword = &k;
        break;
      }
    if (!keyword) {
      // After \* an unknown word hides the rest of its group: in {\*\generator X;} the text " X;"
      // is dropped, and PopState brings the former destination back.
      if (skipUnknown_) destination_ = kRtfDestSkip;
      skipUnknown_ = false;
      return kRtfOk;
    }
    if (word == "fonttbl") {
      tableMode_ = kRtfFontTable;
      // Remembers the depth of the group that holds the table, so that PopState can tell its
      // closing brace from those of the groups inside it.
      tableDepth_ = depth_;
    } else if (word == "colortbl") {
      tableMode_ = kRtfColorTableMode;
      tableDepth_ = depth_;
    }
    if (word == "par") {
      // Only noted here. FlushRun adds the line feed at the end of the run, a single one even
      // after several \par.
      newLinePending_ = true;
      return kRtfOk;
    }
    skipUnknown_ = false;
    switch (keyword->kind) {
      case kRtfChar:
        ParseChar(static_cast<char16_t>(keyword->index));
        return kRtfOk;
      case kRtfDest:
        // Once a group is skipped, no destination word inside it can turn output on again; only
        // the closing brace can.
        if (destination_ != kRtfDestSkip)
          destination_ = keyword->index == 2   ? kRtfDestNormal
                         : keyword->index == 3 ? kRtfDestColorTable
                                               : kRtfDestSkip;
        return kRtfOk;
      case kRtfProp:
        if (keyword->index < 0 || keyword->index >= kRtfPropertyCount) return kRtfBadTable;
        if (destination_ != kRtfDestSkip)
          properties_[keyword->index] = keyword->useDefault || !hasParameter ? keyword->defaultValue : parameter;
        return kRtfOk;
      case kRtfSpec:
        // Handled even in a skipped destination, since the data of a skipped picture may contain
        // braces that must not be parsed.
        if (keyword->index == kRtfSpecBin) {
          // A count of zero or less would never run out: nothing is binary then.
          if (byteCount_ > 0 && hasParameter) mode_ = kRtfInputBinary;
        } else if (destination_ != kRtfDestSkip) {
          if (keyword->index == kRtfSpecHex)
            mode_ = kRtfInputHex;
          else if (keyword->index == kRtfSpecSkipDest)
            skipUnknown_ = true;
        }
        return kRtfOk;
      default:
        return kRtfBadTable;
    }
  }

  void ParseChar(char16_t c) {
    // Counts down before the character is used: with \bin3 the count goes 2, 1, 0 and the third
    // character is the last one taken raw.
    if (mode_ == kRtfInputBinary && --byteCount_ <= 0) mode_ = kRtfInputNormal;
    if (destination_ == kRtfDestNormal) {
      output_.push_back(c);
    } else if (destination_ == kRtfDestColorTable && c == u';') {
      // Each ';' closes one entry. In {\colortbl;\red255\green0\blue0;} the first stores -1, -1,
      // -1 as entry 0 and the second stores 255, 0, 0 as entry 1, which \cf1 then picks.
      out_.colors.push_back(RtfColor{red_, green_, blue_});
      red_ = green_ = blue_ = 255;
    }
  }

  void PushState() {
    stack_.push_back(RtfSavedState{properties_, destination_, mode_});
    mode_ = kRtfInputNormal;
    ++depth_;
  }

  int PopState() {
    if (stack_.empty()) return kRtfStackUnderflow;
    const RtfSavedState saved = stack_.back();
    stack_.pop_back();
    properties_ = saved.properties;
    destination_ = saved.destination;
    mode_ = saved.mode;
    --depth_;
    if (tableMode_ == kRtfFontTable) {
      // The first name given to a font number stays. This also keeps the closing brace of the
      // whole table from adding its last font again.
      const bool known = std::any_of(out_.fonts.begin(), out_.fonts.end(), [&](const auto& f) { return f.first == font_; });
      if (!known) {
        ks::wstring name = output_;
        // The blank that ended the control word was read as text and the entry ends in ';', so
        // {\f0 Arial;} arrives as " Arial;" and is stored as "Arial".
        if (!name.empty() && name.front() == u' ') name.erase(0, 1);
        if (!name.empty() && name.back() == u';') name.pop_back();
        out_.fonts.emplace_back(font_, std::move(name));
      }
      output_.clear();
    } else if (tableMode_ == kRtfBody && !output_.empty()) {
      FlushRun();
    }
    // depth_ is already lowered here. With \fonttbl read at depth 2, closing {\f0 Arial;} leaves
    // depth 2 and the table stays open; the next brace leaves depth 1 and returns to the body.
    if (tableDepth_ == depth_ + 1) tableMode_ = kRtfBody;
    return kRtfOk;
  }

  void FlushRun() {
    // Added before the trimming below, which removes blanks only, so the line feed survives and so
    // do blanks in front of it.
    if (newLinePending_) {
      output_.push_back(u'\n');
      newLinePending_ = false;
    }
    const size_t first = output_.find_first_not_of(u' ');
    RtfRun run;
    // Takes off the blank left over from the control word: " Hello " has its first other character
    // at 1 and its last at 5, giving five characters, "Hello".
    if (first != ks::wstring::npos) run.text = output_.substr(first, output_.find_last_not_of(u' ') - first + 1);
    for (const auto& [number, name] : out_.fonts)
      if (number == font_) {
        run.fontName = name;
        break;
      }
    run.size = size_;
    // An index with no entry in the colour table leaves the run at its default white.
    if (colorIndex_ >= 0 && static_cast<size_t>(colorIndex_) < out_.colors.size()) {
      const RtfColor& c = out_.colors[static_cast<size_t>(colorIndex_)];
      run.red = c.red, run.green = c.green, run.blue = c.blue;
    }
    if (!run.text.empty()) out_.runs.push_back(std::move(run));
    output_.clear();
  }

  ks::wstring_view text_;
  RtfDocument& out_;
  std::vector<RtfSavedState> stack_;
  std::array<int, kRtfPropertyCount> properties_{};
  int depth_ = 0;
  int destination_ = kRtfDestNormal;
  int mode_ = kRtfInputNormal;
  bool skipUnknown_ = false;
  int byteCount_ = 0;
  int tableMode_ = kRtfBody;
  int tableDepth_ = -1;
  int font_ = 0, size_ = 0, colorIndex_ = 0;
  int red_ = -1, green_ = -1, blue_ = -1;
  bool newLinePending_ = false;
  // Counts every \f that has a parameter, those inside the font table included.
  int fontSwitches_ = 0;
  int hexDigits_ = 2, hexValue_ = 0;
  ks::wstring output_;
};

}  // namespace

int ReadRtf(ks::wstring_view text, RtfDocument& out) { return RtfReader(text, out).Read(); }

ks::wstring DecodeAnsiAsUtf8(ks::wstring_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (char16_t c : text) {
    unsigned char b = '?';
    // Characters with no Windows-1252 byte become '?', so each input character gives exactly one
    // byte.
    if (!ks::WideToCp1252(c, &b)) b = '?';
    bytes.push_back(static_cast<char>(b));
  }
  ks::wstring out;
  out.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    // The lead byte tells the length of the sequence; 0 marks a byte that cannot start one, such
    // as a stray continuation byte.
    size_t length = b0 < 0x80 ? 1 : (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 0;
    char32_t cp = length == 1 ? b0 : length == 2 ? b0 & 0x1F : length == 3 ? b0 & 0x0F : b0 & 0x07;
    bool valid = length > 0 && i + length <= bytes.size();
    for (size_t k = 1; valid && k < length; ++k) {
      const auto b = static_cast<unsigned char>(bytes[i + k]);
      if ((b & 0xC0) != 0x80) valid = false;
      // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 0x29 = 0xE9,
      // "é".
      cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if (valid && ((length == 2 && cp < 0x80) || (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000) ||
                  (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF))
      valid = false;
    if (!valid) {
      // Only one byte is given up, so the bytes after it get their own chance to start a valid
      // sequence.
      out.push_back(ks::Cp1252ToWide(b0));
      ++i;
      continue;
    }
    if (cp >= 0x10000) {
      // Beyond 16 bits the value becomes a surrogate pair: U+1F600 leaves 0xF600, which splits
      // into D83D and DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += length;
  }
  return out;
}

void Ombra_RichText::SetSource(ks::wstring_view rtf) {
  converted_ = false;
  plainReady_ = false;
  source_ = ks::wstring(rtf);
  ParseSource();
}

void Ombra_RichText::ParseSource() { ReadRtf(source_, document_); }  // the result is not needed: the runs stand

ks::wstring Ombra_RichText::GetPlainText() {
  // The run getters set converted_ without decoding anything, so plainReady_ is needed to know
  // that plainText_ is filled.
  if (!converted_ || !plainReady_) {
    plainText_ = DecodeAnsiAsUtf8(document_.runs.empty() ? ks::wstring_view() : document_.runs.front().text);
    converted_ = plainReady_ = true;
  }
  return plainText_;
}

ks::wstring Ombra_RichText::GetRunText(size_t i) {
  // The run's text is returned as parsed, without the UTF-8 decoding of GetPlainText; an index
  // past the end gives an empty string.
  converted_ = true;
  return i < document_.runs.size() ? document_.runs[i].text : ks::wstring();
}

ks::wstring Ombra_RichText::GetRunFont(size_t i) {
  converted_ = true;
  fontName_ = i < document_.runs.size() ? document_.runs[i].fontName : ks::wstring();
  return fontName_;
}

double Ombra_RichText::RunSize(size_t i) const {
  if (i >= document_.runs.size() || document_.runs[i].size < 0) return 0;
  return document_.runs[i].size;
}

void Ombra_RichText::RunColor(size_t i, double& r, double& g, double& b) const {
  if (i >= document_.runs.size()) {
    r = g = b = 1;
    return;
  }
  const RtfRun& run = document_.runs[i];
  r = run.red / 255.0, g = run.green / 255.0, b = run.blue / 255.0;
}

}  // namespace ombra
