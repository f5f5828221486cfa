#include "import/tarnel/src/signatures.h"

#include <algorithm>

namespace tarnel {
namespace {

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// The hexadecimal number of the `digits` characters at `at`: its leading
// hexadecimal digits (none reads as 0); characters beyond the text are 0.
unsigned HexField(wstring_view text, size_t at, size_t digits) {
  unsigned value = 0;
  for (size_t i = 0; i < digits && at + i < text.size(); ++i) {
    const int d = HexDigit(text[at + i]);
    if (d < 0) break;
    value = value * 16 + static_cast<unsigned>(d);
  }
  return value;
}

uint8_t Byte(wstring_view text, size_t at) { return static_cast<uint8_t>(HexField(text, at, 2)); }

}  // namespace

void ParseSignature(SignatureRecord& r) {
  const wstring_view t = r.text;
  r.firstByte = Byte(t, 0);
  r.offset = Byte(t, 2);
  r.matchType = Byte(t, 4);
  r.fourBytes.clear();
  for (size_t i = 0; i < 4; ++i) r.fourBytes.push_back(static_cast<char16_t>(Byte(t, 6 + 2 * i)));
  r.number = ks::ToUtf16(std::to_string(HexField(t, 14, 4)));
  r.byte18 = Byte(t, 18);
  r.readLength = Byte(t, 20);
  r.byte22 = Byte(t, 22);
  r.patternLength = Byte(t, 24);
  r.pattern.clear();
  for (size_t i = 0; i < r.patternLength; ++i) r.pattern.push_back(Byte(t, 26 + 2 * i));
}

HRESULT ReadSignatures(IKsXmlNodeList* candidates, std::vector<SignatureRecord>& records, bool& any) {
  any = false;
  for (LONG i = 0; i < Length(candidates); ++i) {
    ComPtr<IKsXmlNode> importer = Item(candidates, i);
    ComPtr<IKsXmlNodeList> snaps;
    HRESULT hr = SelectNodes(importer.Get(), u"BINSNAP", snaps);
    if (FAILED(hr)) return hr;
    for (LONG j = 0; j < Length(snaps.Get()); ++j) {
      ComPtr<IKsXmlNode> snap = Item(snaps.Get(), j);
      SignatureRecord r;
      r.name = GetNodeAttributeText(importer.Get(), u"NAME");
      r.displayName = GetNodeAttributeText(importer.Get(), u"DISPLAYNAME");
      r.clsid = GetNodeAttributeText(importer.Get(), u"CLSID");
      r.id = GetNodeAttributeText(importer.Get(), u"ID");
      r.uid = GetNodeAttributeText(snap.Get(), u"UID");
      r.text = NodeText(snap.Get());
      ParseSignature(r);
      records.push_back(std::move(r));
      any = true;
    }
  }
  return S_OK;
}

int CompareAtOffset(const std::vector<uint8_t>& pattern, const std::vector<uint8_t>& data) {
  if (pattern.empty()) return 0;
  const int length = static_cast<int>(pattern.size());
  int equal = 0;
  for (size_t i = 0; i < pattern.size(); ++i)
    if (i < data.size() && pattern[i] == data[i]) ++equal;  // bytes not read differ
  return equal == length ? length : equal - length;
}

int FindPattern(size_t start, size_t end, const uint8_t* pattern, size_t patternLength, const uint8_t* data,
                size_t dataLength) {
  const int length = static_cast<int>(patternLength);
  if (patternLength == 0) return 0;
  end = std::min(end, dataLength);
  int lastEqual = 0;
  size_t i = start;
  while (i < end) {
    lastEqual = 0;
    if (data[i] != pattern[0]) {
      ++i;
      continue;
    }
    if (i + patternLength > end) break;
    size_t m = 0;
    while (m < patternLength && data[i + m] == pattern[m]) ++m;
    if (m == patternLength) return length;
    lastEqual = static_cast<int>(m);
    i += m + 1;
  }
  return lastEqual - length;
}

int FindPatternInWindow(const std::vector<uint8_t>& pattern, const std::vector<uint8_t>& data) {
  if (pattern.size() < 4) return 0;
  const size_t s = pattern[0], w = pattern[1], c = pattern[2], e = pattern[3];
  std::vector<uint8_t> scratch(2 * e, 0);
  for (size_t k = c; k < e && k < data.size(); ++k) scratch[k - c] = data[k];
  return FindPattern(s, s + w, scratch.data(), e, data.data(), data.size());
}

int ScanFileForPattern(std::istream& file, const std::vector<uint8_t>& pattern) {
  const std::streampos remembered = file.tellg();
  file.seekg(0);
  int score = 0;
  bool found = false;
  uint8_t block[16];
  while (file.read(reinterpret_cast<char*>(block), sizeof block)) {
    score = FindPattern(0, 15, pattern.data(), pattern.size(), block, 15);
    if (score == static_cast<int>(pattern.size()) && !pattern.empty()) {
      found = true;
      score += 1;
      break;
    }
  }
  if (found) file.seekg(remembered);  // an unsuccessful scan leaves the stream failed
  return score;
}

int ScoreSignature(std::istream& file, const SignatureRecord& record) {
  if (!file) return 0;
  file.seekg(record.offset);
  std::vector<uint8_t> data(record.readLength);
  if (!file.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()))) return 0;
  switch (record.matchType) {
    case 1: return CompareAtOffset(record.pattern, data);
    case 2: return FindPatternInWindow(record.pattern, data);
    case 3: return FindPattern(0, data.size(), record.pattern.data(), record.pattern.size(), data.data(), data.size());
    case 4: return ScanFileForPattern(file, record.pattern);
    default: return 0;
  }
}

wstring ChooseBySignatures(std::istream& file, std::vector<SignatureRecord>& records) {
  wstring chosen;
  for (SignatureRecord& r : records) {
    const int score = ScoreSignature(file, r);
    r.runningScore += score;
    if (score > 0) chosen = r.clsid;
  }
  if (records.size() >= 3) {
    int best = 0;
    for (const SignatureRecord& r : records) {
      if (r.runningScore > best) {
        best = r.runningScore;
        chosen = r.clsid;
      }
    }
  }
  return chosen;
}

}  // namespace tarnel
