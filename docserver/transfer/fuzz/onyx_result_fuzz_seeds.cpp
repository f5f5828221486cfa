// Writes the seed corpus of the Result reader's fuzz target into the
// folder given: a full record, one with fields missing or nil, a fault and
// an answer without its Result.
//
//   onyx_result_fuzz_seeds <folder>
#include <cstdio>
#include <string>

namespace {

// The xsi prefix is declared here because the sparse seed uses xsi:nil.
const char* const kOnyxEnvelopeHead =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
    "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><soap:Body>";
const char* const kOnyxEnvelopeTail = "</soap:Body></soap:Envelope>";

// The close is tested as well, since buffered bytes may fail to be written only then. It stands
// first in the condition so that the file is closed even after a short write.
bool WriteOnyxSeed(const std::string& folder, const char* name, const std::string& body) {
  const std::string path = folder + "/" + name;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(body.data(), 1, body.size(), f) == body.size();
  return std::fclose(f) == 0 && ok;
}

// The fields go in unescaped, so each seed controls its exact markup.
std::string Answer(const std::string& fields) {
  return std::string(kOnyxEnvelopeHead) + "<TransferDataResponse xmlns=\"http://tempuri.org/\"><TransferDataResult>" +
         fields + "</TransferDataResult></TransferDataResponse>" + kOnyxEnvelopeTail;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: onyx_result_fuzz_seeds <folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  // The doubly escaped "&amp;lt;" must come out as the text "&lt;"; a reader that decoded twice
  // would give "<".
  bool ok = WriteOnyxSeed(folder, "full.xml",
                          Answer("<RetValue>{g} &amp;lt;</RetValue><Success>true</Success><ErrorCode>1</ErrorCode>"
                                 "<ErrorMsg>a &lt; b</ErrorMsg><ErrorLocation>x</ErrorLocation>"
                                 "<Data>&lt;Dependencies/&gt;</Data>"));
  // `ok` stands on the right of && so that this seed is written even if an earlier one failed,
  // while the failure still reaches the exit code.
  ok = WriteOnyxSeed(folder, "sparse.xml", Answer("<RetValue xsi:nil=\"1\"/><Success>false</Success>")) && ok;
  ok = WriteOnyxSeed(folder, "fault.xml",
                     std::string(kOnyxEnvelopeHead) +
                         "<soap:Fault><faultcode>soap:Server</faultcode><faultstring>no</faultstring></soap:Fault>" +
                         kOnyxEnvelopeTail) && ok;
  // The response element is there but empty, which is a different case from a fault.
  ok = WriteOnyxSeed(folder, "no-result.xml",
                     std::string(kOnyxEnvelopeHead) + "<TransferDataResponse xmlns=\"http://tempuri.org/\"/>" +
                         kOnyxEnvelopeTail) && ok;
  return ok ? 0 : 1;
}
