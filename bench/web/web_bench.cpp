// BM_Navigate/<page>: the browser navigating to an XML page with a
// stylesheet instruction until it is shown (BeforeNavigate2, the load,
// the transform, the HTML parse, NavigateComplete2), against libxslt
// parsing and transforming the same files and libxml2's HTML parser
// reading the result, in the same run: libxslt_ratio is the browser's time
// over that. The pages are of our own: a viewer options page (a dozen
// values, a form and links) and an importers page of 500 rows.
#include <benchmark/benchmark.h>

#include <libxml/HTMLparser.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <chrono>
#include <fstream>
#include <string>

#include "bench/common/bench_folder.h"
#include "bench/common/brief_run.h"
#include "platform/base/wstr.h"
#include "platform/com/apartment.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/web/browser_driver.h"
#include "platform/web/web_browser.h"

namespace {

using WebBenchClock = std::chrono::steady_clock;

const ks::bench::BenchFolder& Folder() {
  static const ks::bench::BenchFolder folder;
  return folder;
}

constexpr char kOptionsStylesheet[] = R"XSL(<?xml version="1.0"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html" encoding="UTF-8"/>
<xsl:template match="/KSPRO">
<html><head><title>3D viewer options</title><link rel="stylesheet" href="kspro_style.css"/></head><body>
<h1>3D viewer options</h1><a href="KSPro:GoConfiguration">Back</a><a href="KSPro:GoHelpViewerOptions">Help</a>
<form action="KSPro:Save3DViewerOptions" method="get"><table>
<xsl:for-each select="*[not(self::LOCATION) and not(self::Markup) and not(self::VIEWS)]">
<tr><td><xsl:value-of select="name()"/></td><td><select name="{name()}">
<option value="true"><xsl:if test=".='1'"><xsl:attribute name="selected">selected</xsl:attribute></xsl:if>Yes</option>
<option value="false"><xsl:if test=".='0'"><xsl:attribute name="selected">selected</xsl:attribute></xsl:if>No</option>
</select></td></tr></xsl:for-each>
<tr><td>Font</td><td><xsl:value-of select="Markup/@FACE"/> <a href="kspro:Set3DFontMarkup">Change</a></td></tr>
</table><input type="submit" value="Save"/></form></body></html>
</xsl:template></xsl:stylesheet>
)XSL";

constexpr char kImportersStylesheet[] = R"XSL(<?xml version="1.0"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html" encoding="UTF-8"/>
<xsl:template match="/KSPRO">
<html><head><title>Importers</title></head><body><h1>Importers</h1><table>
<xsl:for-each select="IMPORTER"><tr><td><xsl:value-of select="@NAME"/></td><td><xsl:value-of select="@EXT"/></td>
<td><a href="KSPro:SetupImporter?p_CLSID={@CLSID}">Set up</a></td>
<td><a href="KSPro:AssociateImporterExtensions?p_ImpName={@NAME}&amp;p_Associate=true">Associate</a></td>
<td><xsl:value-of select="INFO"/></td></tr></xsl:for-each></table></body></html>
</xsl:template></xsl:stylesheet>
)XSL";

std::string Page(const std::string& stylesheet, const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?xml-stylesheet type=\"text/xsl\" href=\"" + stylesheet +
         "\"?>\n<!--Automatically Generated XML-->\n<KSPRO>\n\t<LOCATION>/opt/kestrane/Kernel/</LOCATION>\n" + body +
         "</KSPRO>\n";
}

std::string OptionsBody() {
  std::string body;
  for (const char* name : {"AutoZoom", "Vertices", "Auto2D", "AntiAlias", "AutoSpin", "Ruler", "Grid", "Tracking2D",
                           "AnimateTrans", "Print", "Rapidel", "PrintHeader"})
    body += std::string("\t<") + name + ">1</" + name + ">\n";
  return body + "\t<Markup FACE=\"Tahoma 12Pt  Bold \" LABELCOLOR=\"#334C99\"><FONT FACE=\"Tahoma\" SIZE=\"12\"/>"
                "<DecimalPlaces>2</DecimalPlaces></Markup>\n\t<VIEWS FIRSTANGLE=\"false\" STDVIEWS_KSPRO_LEGACY=\"false\"/>\n";
}

std::string ImportersBody(int count) {
  std::string body;
  for (int i = 0; i < count; ++i)
    body += "\t<IMPORTER NAME=\"Importer " + std::to_string(i) + "\" EXT=\"*.x" + std::to_string(i) +
            "\" CLSID=\"{0000" + std::to_string(1000 + i) + "-0000-0000-0000-000000000000}\"><INFO>Reads the x" +
            std::to_string(i) + " files of one CAD system, with their assemblies and colours.</INFO></IMPORTER>\n";
  return body;
}

std::string Write(const std::string& name, const std::string& text) {
  const std::string path = Folder().File(name);
  std::ofstream(path) << text;
  return path;
}

// libxslt and libxml2's HTML parser on the same two files.
double Direct(const std::string& xmlPath, const std::string& xslPath) {
  const auto start = WebBenchClock::now();
  xmlDoc* doc = xmlReadFile(xmlPath.c_str(), nullptr, XML_PARSE_NONET);
  xsltStylesheet* style = xsltParseStylesheetFile(reinterpret_cast<const xmlChar*>(xslPath.c_str()));
  xmlDoc* result = xsltApplyStylesheet(style, doc, nullptr);
  xmlChar* text = nullptr;
  int length = 0;
  xsltSaveResultToString(&text, &length, result, style);
  xmlDoc* html = htmlReadMemory(reinterpret_cast<const char*>(text), length, xmlPath.c_str(), "UTF-8",
                                 HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_RECOVER);
  benchmark::DoNotOptimize(html);
  xmlFreeDoc(html);
  xmlFree(text);
  xmlFreeDoc(result);
  xsltFreeStylesheet(style);
  xmlFreeDoc(doc);
  return std::chrono::duration<double>(WebBenchClock::now() - start).count();
}

double Browse(IWebBrowser2* browser, const std::u16string& path) {
  const auto start = WebBenchClock::now();
  browser->Navigate(ks::Bstr(path), nullptr, nullptr, nullptr, nullptr);
  ks::web::WaitUntilIdle(browser, 60000);
  return std::chrono::duration<double>(WebBenchClock::now() - start).count();
}

void Navigate(benchmark::State& state, const std::string& xml, const std::string& xsl, const std::string& name) {
  static ks::ComInit com;
  ks::web::RegisterBrowserClass();
  const std::string xslPath = Write(name + ".xslt", xsl);
  const std::string xmlPath = Write(name + ".xml", Page(name + ".xslt", xml));
  ks::ComPtr<IWebBrowser2> browser;
  CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_ALL, ks::IidOf<IWebBrowser2>(), browser.PutVoid());
  const std::u16string path = ks::ToUtf16(xmlPath);
  Browse(browser.Get(), path);  // warm both paths once
  Direct(xmlPath, xslPath);
  double ours = 0, direct = 0;
  bool browserFirst = true;
  for (auto _ : state) {
    double a, b;
    // Take turns to go first, so that neither always meets the warmer caches.
    if (browserFirst) {
      a = Browse(browser.Get(), path);
      b = Direct(xmlPath, xslPath);
    } else {
      b = Direct(xmlPath, xslPath);
      a = Browse(browser.Get(), path);
    }
    browserFirst = !browserFirst;
    ours += a;
    direct += b;
    state.SetIterationTime(a);
  }
  state.counters["libxslt_ratio"] = direct > 0 ? ours / direct : 0;
  if (ks::web::ShownLinks(browser.Get()).empty()) state.SkipWithError("the page showed no links");
}

void BM_Navigate_ViewerOptions(benchmark::State& state) {
  Navigate(state, OptionsBody(), kOptionsStylesheet, "ViewerOptions");
}
void BM_Navigate_Importers500(benchmark::State& state) {
  Navigate(state, ImportersBody(500), kImportersStylesheet, "Importers500");
}
BENCHMARK(BM_Navigate_ViewerOptions)
    ->Name("BM_Navigate/ViewerOptions")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(ks::bench::BriefMinTime(1.0));
BENCHMARK(BM_Navigate_Importers500)
    ->Name("BM_Navigate/Importers500")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(ks::bench::BriefMinTime(1.0));

}  // namespace

BENCHMARK_MAIN();
