// The converter's command line as a table of entries and what the run
// takes from them, the exporter list's pieces, and the exports it refuses
// to ask for.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "convert/quayside/quayside_ids.h"
#include "convert/transmute/src/conversion_thread.h"
#include "convert/transmute/src/transmute_parameters.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "results/kserr_ids.h"

namespace {

// The seven fixed entries fill positions 0 to 6, so the first element of `rest` lands at position
// 7, the temporary folder, and the sixth at position 12.
std::vector<ks::wstring> Line(std::vector<ks::wstring> rest) {
  std::vector<ks::wstring> entries{u"transmute", u"r1", u"r2", u"r3", u"in.qvm", u"out.3D", u"out.xml"};
  entries.insert(entries.end(), rest.begin(), rest.end());
  return entries;
}

// Seven entries is the smallest accepted line, so each optional field must show its default here.
TEST(TransmuteParameters, SevenEntriesAreAConversionWithTheDefaults) {
  const transmute::ParsedCommandLine parsed = transmute::ParseCommandLine(Line({}));
  ASSERT_TRUE(parsed.parameters);
  const transmute::ConversionParameters& p = *parsed.parameters;
  EXPECT_EQ(p.input, u"in.qvm");
  EXPECT_EQ(p.document, u"out.3D");
  EXPECT_EQ(p.result, u"out.xml");
  EXPECT_EQ(p.tempFolder, u"");
  EXPECT_EQ(p.importerClsid, u"");
  EXPECT_EQ(p.timeoutSeconds, 0);
  EXPECT_EQ(p.memoryLimitMb, 0);
  EXPECT_TRUE(p.fastDisplay);
  EXPECT_FALSE(p.dependencyMode);
  EXPECT_FALSE(p.HasExporters());

  // Dropping the result path leaves six entries, one below the minimum; the program name alone is
  // refused as well.
  std::vector<ks::wstring> six = Line({});
  six.pop_back();
  EXPECT_FALSE(transmute::ParseCommandLine(six).parameters);
  EXPECT_FALSE(transmute::ParseCommandLine({u"transmute"}).parameters);
}

TEST(TransmuteParameters, PositionsTwelveAndSixteen) {
  struct Row {
    const char16_t* fast;
    bool fastOn;
    const char16_t* dependency;
    bool dependencyOn;
  };
  // Only "0" turns fast display off, and only "1" keeps the dependency mode off. Words such as
  // "false" and "no" are not read as negatives: "false" at position 12 leaves fast display on.
  for (const Row& r : {Row{u"0", false, u"1", false}, Row{u"1", true, u"0", true}, Row{u"false", true, u"", true},
                       Row{u"no", true, u"yes", true}, Row{u"", true, u"1", false}}) {
    // The eleven values fill positions 7 to 17 without a gap, so a reader that is off by one would
    // mix up the limits, the switches or the exporter list.
    const auto parsed = transmute::ParseCommandLine(
        Line({u"/tmp", u"{CLSID}", u"r9", u"30", u"100", r.fast, u"", u"", u"", r.dependency, u"STL;VRML"}));
    ASSERT_TRUE(parsed.parameters);
    EXPECT_EQ(parsed.parameters->fastDisplay, r.fastOn) << ks::ToUtf8(r.fast);
    EXPECT_EQ(parsed.parameters->dependencyMode, r.dependencyOn) << ks::ToUtf8(r.dependency);
    EXPECT_EQ(parsed.parameters->timeoutSeconds, 30);
    EXPECT_EQ(parsed.parameters->memoryLimitMb, 100);
    EXPECT_EQ(parsed.parameters->importerClsid, u"{CLSID}");
    EXPECT_EQ(parsed.parameters->exporters, u"STL;VRML");
  }
  // Entries after 17 are ignored.
  EXPECT_TRUE(transmute::ParseCommandLine(
                  Line({u"", u"", u"", u"", u"", u"", u"", u"", u"", u"1", u"STL", u"more", u"and more"}))
                  .parameters);
}

TEST(TransmuteParameters, PathsLoseQuotesAndMustFit) {
  // The unquoted result path sits among three quoted ones, so stripping has to be decided for each
  // path separately.
  const auto quoted = transmute::ParseCommandLine(
      {u"transmute", u"", u"", u"", u"\"/in/a b.qvm\"", u"\"/out/a.3D\"", u"r.xml", u"\"/tmp\""});
  ASSERT_TRUE(quoted.parameters);
  EXPECT_EQ(quoted.parameters->input, u"/in/a b.qvm");
  EXPECT_EQ(quoted.parameters->tempFolder, u"/tmp");
  for (size_t position = 4; position <= 7; ++position) {
    // The extra folder entry makes position 7 exist, so entries[position] is valid for the whole
    // loop.
    std::vector<ks::wstring> entries = Line({u"/tmp"});
    // One slash and 259 letters make exactly 260 units, the longest path accepted; the letter
    // appended below makes 261.
    entries[position] = u"/" + ks::wstring(transmute::kTransmuteMaxPath - 1, u'a');
    EXPECT_TRUE(transmute::ParseCommandLine(entries).parameters) << position;
    entries[position] += u"a";
    const auto refused = transmute::ParseCommandLine(entries);
    EXPECT_FALSE(refused.parameters) << position;
    // The refusal has to name the position, since any of the four paths may be the one that is too
    // long.
    EXPECT_NE(refused.refusal.find("position " + std::to_string(position)), std::string::npos) << refused.refusal;
  }
}

TEST(TransmuteParameters, NumbersComeFromTheLeadingDigits) {
  struct Row {
    const char16_t* text;
    int32_t value;
  };
  // The rows cover trailing text, both signs, no digits, leading blanks and overflow each way. The
  // two long rows must stop at the 32-bit bounds instead of wrapping around.
  for (const Row& r : {Row{u"12abc", 12}, Row{u"-5", -5}, Row{u"+7", 7}, Row{u"abc", 0}, Row{u"", 0},
                       Row{u"  42", 42}, Row{u"99999999999", std::numeric_limits<int32_t>::max()},
                       Row{u"-99999999999", std::numeric_limits<int32_t>::min()}})
    EXPECT_EQ(transmute::LeadingNumber(r.text), r.value) << ks::ToUtf8(r.text);
}

TEST(TransmuteParameters, ExporterListsSkipEmptyPieces) {
  // A separator at either end or a doubled one yields no name, and the order of the remaining
  // names is kept.
  EXPECT_EQ(transmute::SplitExporterNames(u";STL;;VRML2;"), (std::vector<ks::wstring>{u"STL", u"VRML2"}));
  EXPECT_EQ(transmute::SplitExporterNames(u"STL"), (std::vector<ks::wstring>{u"STL"}));
  EXPECT_TRUE(transmute::SplitExporterNames(u";;").empty());
  EXPECT_TRUE(transmute::SplitExporterNames(u"").empty());
}

}  // namespace

namespace {

// Export targets that would not fit a path, or would be the document
// itself, are skipped with a warning; nothing reaches the host for them.
TEST(TransmuteExports, TargetsThatCannotBeWrittenAreSkippedWithAWarning) {
  // Declared before the two interface pointers, so it is destroyed after them and COM is still
  // initialised when they are released.
  const ks::ComInit com;
  CLSID clsid{};
  ks::ComPtr<IQuayHostComp> host;
  ks::ComPtr<IKSResult> result;
  ASSERT_EQ(CLSIDFromProgID(kQuayHostCompVersionIndependentProgId, &clsid), S_OK);
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IQuayHostComp, host.PutVoid()), S_OK);
  ASSERT_EQ(CoCreateInstance(CLSID_KSResult, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKSResult>(), result.PutVoid()),
            S_OK);
  transmute::ConversionParameters p;
  // The document itself fits the 260 limit, but its export targets do not: adding ".STL" to 258
  // characters gives 262.
  p.document = u"/" + ks::wstring(254, u'd') + u".3D";  // 258 characters
  // The empty piece between the names must not produce a warning or end the list.
  p.exporters = u"STL;;VRML2";
  transmute::ExportAll(*host, result.Get(), p);  // a request would fail: no document is open
  // Starting from 0 makes sure that the 2 expected below was written by get_Success.
  INT success = 0;
  result->get_Success(&success);
  // Skipped exports give 2, apart from the "1" of a good conversion and the "3" of a failed import
  // in the run tests.
  EXPECT_EQ(success, 2);
  ks::Bstr xml;
  result->GetResultXmlText(xml.Out());
  // Both names are looked for, because skipping the first export must not keep the second from
  // being handled.
  EXPECT_NE(xml.Utf8().find("The export STL was skipped"), std::string::npos) << xml.Utf8();
  EXPECT_NE(xml.Utf8().find("The export VRML2 was skipped"), std::string::npos) << xml.Utf8();
  EXPECT_NE(xml.Utf8().find("Type=\"2\""), std::string::npos);
}

}  // namespace
