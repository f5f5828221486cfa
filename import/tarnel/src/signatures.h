// Content signatures of importers: the BINSNAP lines of the known-importer
// list, and how they pick one importer among several that claim a file's
// extension.
//
// A signature is a line of hexadecimal digit pairs: first byte, offset,
// match type, four bytes, a 16-bit number (four digits), a byte, read
// length, a byte, pattern length, then the pattern bytes. Missing digits
// read as 0. The file is read read-length bytes from the offset; match
// type 1 compares the pattern there, 2 searches a window of a copy of the
// bytes read, 3 searches the bytes read, 4 scans the whole file in 16-byte
// blocks. A read that fails (the file is shorter) scores 0 and, as the
// stream stays failed, so does every later record of the run.
//
// Every comparison stays within the bytes really read and the pattern's
// length, whatever the fields claim.
#pragma once

#include <cstdint>
#include <istream>
#include <vector>

#include "import/tarnel/catalogue/catalogue_xml.h"

namespace tarnel {

struct SignatureRecord {
  wstring name, displayName, clsid, id, uid;
  wstring text;  // the BINSNAP element's text
  uint8_t firstByte = 0, offset = 0, matchType = 0, readLength = 0, patternLength = 0;
  uint8_t byte18 = 0, byte22 = 0;
  wstring fourBytes, number;  // kept as the list has them, not matched
  std::vector<uint8_t> pattern;
  int runningScore = 0;
};

// Fills the parsed fields from record.text.
void ParseSignature(SignatureRecord& record);

// The records of every BINSNAP child of the candidates, in candidate then
// document order; false when there is none.
HRESULT ReadSignatures(IKsXmlNodeList* candidates, std::vector<SignatureRecord>& records, bool& any);

int CompareAtOffset(const std::vector<uint8_t>& pattern, const std::vector<uint8_t>& data);
int FindPattern(size_t start, size_t end, const uint8_t* pattern, size_t patternLength, const uint8_t* data,
                size_t dataLength);
int FindPatternInWindow(const std::vector<uint8_t>& pattern, const std::vector<uint8_t>& data);
int ScanFileForPattern(std::istream& file, const std::vector<uint8_t>& pattern);
int ScoreSignature(std::istream& file, const SignatureRecord& record);

// Scores the records in order and returns the class identifier chosen
// (empty when no score is positive).
wstring ChooseBySignatures(std::istream& file, std::vector<SignatureRecord>& records);

}  // namespace tarnel
