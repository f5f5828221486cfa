/*
 * Draws a model with its markups on one OmbraHost and hands back packed RGB rows.
 * RenderWithMarkups runs the steps in order: start the host, import the model into its scene, load
 * the markup XML into its graph, fit the view, render, copy the pixels. The graph is the shared
 * state: ReadMarkups fills it, then PrintMarkups and WriteMarkups walk it with GetFirst and
 * GetNext. A step that fails ends the run with a reason in error, but a rejected markup only costs
 * a line on stderr.
 */
#include "examples/qvm-render/markup_pass.h"

#include <cstdio>

#include "markups/host/ombra_host.h"
#include "markups/iks_markup.h"
#include "platform/com/variant.h"
#include "platform/xml/dom.h"
#include "utility/vel_xml_namespace.h"
#include "utility/vel_xml_serializer.h"

namespace {

// A JSON string: quotes, backslashes and control characters escaped.
std::string JsonString(const std::string& utf8) {
  std::string out = "\"";
  for (const unsigned char c : utf8) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

// The kind's label text, its dispid 3 ("text"), read late-bound.
std::string LabelText(IUnknown* markup) {
  ks::ComPtr<IDispatch> dispatch;
  if (FAILED(markup->QueryInterface(ks::IidOf<IDispatch>(), dispatch.PutVoid())) || !dispatch) return {};
  DISPPARAMS none{};
  ks::Variant result;
  UINT argErr = 0;
  // A failed call or a value that is not a string gives an empty label, so the markup is still
  // listed, with "" as its text.
  if (FAILED(dispatch->Invoke(3, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, &argErr)) ||
      result.vt != VT_BSTR)
    return {};
  return ks::ToUtf8(ks::BstrView(result.bstrVal));
}

// False means that no document or root element could be had; a root without markups is a success
// that inserts nothing.
bool ReadMarkups(ombra::OmbraHost& host, const std::string& path, std::string& error) {
  ks::ComPtr<IKsXmlDocument> document;
  if (FAILED(KsXmlCreateDocument(&document)) || !document) {
    error = "no XML document could be made";
    return false;
  }
  VARIANT_BOOL ok = VARIANT_FALSE;
  document->load(ks::Bstr(ks::ToUtf16(path)), &ok);
  ks::ComPtr<IKsXmlElement> root;
  if (ok) document->get_documentElement(&root);
  if (!root) {
    LONG line = 0;
    ks::Bstr reason;
    document->getParseError(&line, reason.Out());
    error = path + ": not a markup file (line " + std::to_string(line) + ": " + reason.Utf8() + ")";
    return false;
  }
  ks::ComPtr<IKsXmlNode> child;
  root->get_firstChild(&child);
  int index = 0;
  while (child) {
    ks::Bstr name;
    child->get_nodeName(name.Out());
    if (name.View() == u"ks:MARKUP" || name.View() == u"MARKUP") {
      // Counts markup elements only, from 1, and rejected ones too, so comments and other children
      // do not shift the number in the message.
      ++index;
      ks::ComPtr<IUnknown> markup;
      const HRESULT hr = host.Graph()->XmlParseMarkup(child.Get(), &markup);
      VARIANT_BOOL res = VARIANT_FALSE;
      if (markup) host.Graph()->InsertMarkup(markup.Get(), &res);
      if (!markup || res != 1) {
        char code[16];
        // hr holds the parse result alone, so a markup that InsertMarkup turns down is reported
        // with that same value.
        std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
        std::fprintf(stderr, "qvm-render: %s: markup %d (TYPE \"%s\") rejected (HRESULT %s)\n", path.c_str(), index,
                     ks::ToUtf8(GetXmlAttributeText(child.Get(), u"TYPE")).c_str(), code);
      }
    }
    ks::ComPtr<IKsXmlNode> next;
    child->get_nextSibling(&next);
    child = std::move(next);
  }
  return true;
}

void PrintMarkups(IMarkupGraph& graph) {
  ks::ComPtr<IUnknown> markup;
  for (graph.GetFirst(&markup); markup; graph.GetNext(&markup)) {
    ks::ComPtr<IKS_Markup> mk;
    markup->QueryInterface(ks::IidOf<IKS_Markup>(), mk.PutVoid());
    if (!mk) continue;
    ks::Bstr type, id;
    mk->TypeSTR(type.Out());
    mk->GetUserID(id.Out());
    std::printf("%s\t%s\t%s\n", type.Utf8().c_str(), id.Utf8().c_str(), JsonString(LabelText(markup.Get())).c_str());
  }
}

bool WriteMarkups(IMarkupGraph& graph, const std::string& path, std::string& error) {
  try {
    VelXmlSerializer out(ks::ToUtf16(path).c_str());
    out.BeginElement(u"ks:MARKUPS", kVelXmlNamespaceUri);
    out.AddComment(u"Markup List");
    ks::ComPtr<IUnknown> markup;
    for (graph.GetFirst(&markup); markup; graph.GetNext(&markup)) {
      // Failures show up as null pointers down this chain: a markup without the interface, the
      // fragment or the node is left out, and the walk goes on.
      ks::ComPtr<IKS_Markup2> mk;
      markup->QueryInterface(ks::IidOf<IKS_Markup2>(), mk.PutVoid());
      ks::ComPtr<IUnknown> fragment;
      if (mk) mk->GetXMLFragment(&fragment);
      ks::ComPtr<IKsXmlNode> node;
      if (fragment) fragment->QueryInterface(ks::IidOf<IKsXmlNode>(), node.PutVoid());
      if (node) out.AppendNode(node.Get());
    }
    out.EndElement();
  } catch (...) {
    error = path + ": the markups could not be written";
    return false;
  }
  return true;
}

}  // namespace

bool RenderWithMarkups(const std::string& in, const MarkupPassOptions& options, int width, int height,
                       SceneImport import, std::vector<uint8_t>& rgb, std::string& error) {
  ombra::OmbraHost host;
  if (!host.Start(width, height, error)) return false;
  std::string message;
  if (const int code = import(*host.Scene(), in, message); code != 0) {
    error = "importer error " + std::to_string(code) + ": " + message;
    return false;
  }
  // Set before the markups are read, so the level is already in place when they enter the graph.
  if (options.volumePrecision >= 0) host.Graph()->SetVolumePrecision(options.volumePrecision);
  if (!options.markupsIn.empty() && !ReadMarkups(host, options.markupsIn, error)) return false;
  float low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
  int err = 0;
  // The corners start at zero and would pass the comparisons untouched, so the call must also
  // report err 1. Equal corners are accepted, which keeps a flat model; otherwise a cube from -1
  // to 1 is fitted.
  const bool box = SUCCEEDED(host.Scene()->GetBoundBox(ks::Bstr(u"0"), low, high, &err)) && err == 1 &&
                   low[0] <= high[0] && low[1] <= high[1] && low[2] <= high[2];
  if (box)
    host.FitView(GP_Point<double>(low[0], low[1], low[2]), GP_Point<double>(high[0], high[1], high[2]), true);
  else
    host.FitView(GP_Point<double>(-1, -1, -1), GP_Point<double>(1, 1, 1), true);
  if (!host.Render()) {
    error = "the renderer could not draw the frame";
    return false;
  }
  rgb.resize(static_cast<size_t>(width) * height * 3);
  uint8_t* out = rgb.data();
  // Each pixel holds red in bits 16 to 23, then green, then blue: 0x00336699 gives 33, 66, 99. The
  // loop runs over the host's pixels, so their count must match width * height.
  for (const uint32_t pixel : host.Pixels()) {
    *out++ = static_cast<uint8_t>(pixel >> 16);
    *out++ = static_cast<uint8_t>(pixel >> 8);
    *out++ = static_cast<uint8_t>(pixel);
  }
  if (options.printMarkups) PrintMarkups(*host.Graph());
  // A failed write returns false although rgb is already filled, and the caller then writes no
  // image.
  if (!options.markupsOut.empty() && !WriteMarkups(*host.Graph(), options.markupsOut, error)) return false;
  return true;
}
