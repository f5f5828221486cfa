// Writes the seed corpus of the SOAP reply reader's fuzz target into the
// folder given: a result holding a diffgram, a fault, an answer to another
// operation, an envelope without Body and one result too many.
//
//   soap_reply_fuzz_seeds <folder>
#include <cstdio>
#include <string>

namespace {

// Each seed built on these two is plain concatenation of head, body and tail, so the body has to
// be well-formed by itself and may use the soap prefix bound here.
const char* const kEnvelopeHead =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
    "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>";
const char* const kEnvelopeTail = "</soap:Body></soap:Envelope>";

// True only when the file opened, took every byte and closed without error. fclose stands first in
// the return, so the file is closed even after a short write, and a failure to flush buffered
// bytes still counts.
bool WriteSeed(const std::string& folder, const char* name, const std::string& body) {
  const std::string path = folder + "/" + name;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(body.data(), 1, body.size(), f) == body.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soap_reply_fuzz_seeds <folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  const std::string head = kEnvelopeHead, tail = kEnvelopeTail;
  // The diffgram is escaped so that the parser sees GetObjectResult holding one text; with bare
  // angle brackets it would hold child elements instead.
  const std::string result =
      "<GetObjectResponse xmlns=\"urn:kestrane:kse\"><GetObjectResult>&lt;diffgr:diffgram "
      "xmlns:diffgr=\"urn:schemas-microsoft-com:xml-diffgram-v1\"&gt;&lt;KSE_Result&gt;&lt;t_Result&gt;&lt;"
      "Objects&gt;&lt;OID&gt;42&lt;/OID&gt;&lt;Lock&gt;1&lt;/Lock&gt;&lt;/Objects&gt;&lt;/t_Result&gt;&lt;/"
      "KSE_Result&gt;&lt;/diffgr:diffgram&gt;</GetObjectResult></GetObjectResponse>";
  bool ok = WriteSeed(folder, "result.xml", head + result + tail);
  // The call stands left of "&& ok", here and below, so one failed seed doesn't keep the later
  // ones from being written.
  ok = WriteSeed(folder, "fault.xml",
                 head + "<soap:Fault><faultcode>soap:Server</faultcode><faultstring>no such object</faultstring>"
                        "</soap:Fault>" + tail) && ok;
  // Shares the beginning "GetObject" with the operation the fuzz target asks for, but is another
  // element name.
  ok = WriteSeed(folder, "other_operation.xml",
                 head + "<GetObjectNameResponse xmlns=\"urn:kestrane:kse\"><R>a</R></GetObjectNameResponse>" + tail) &&
       ok;
  ok = WriteSeed(folder, "no_body.xml",
                 "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"/>") && ok;
  ok = WriteSeed(folder, "two_results.xml",
                 head + "<GetObjectResponse xmlns=\"urn:kestrane:kse\"><A>1</A><B>2</B></GetObjectResponse>" + tail) &&
       ok;
  return ok ? 0 : 1;
}
