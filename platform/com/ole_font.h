// OLE fonts: a font object a control and its container share, described
// by name, size in points (currency: points x 10000), weight, italic,
// underline, strikethrough and character set, with the GDI font it stands
// for. Controls take it as their Font property (IFontDisp).
//
//   FONTDESC desc{sizeof(FONTDESC), const_cast<LPOLESTR>(u"Tahoma"), CY{.int64 = 80000}, FW_NORMAL, 0,
//                 FALSE, FALSE, FALSE};
//   ks::ComPtr<IFontDisp> font;
//   OleCreateFontIndirect(&desc, ks::IidOf<IFontDisp>(), font.PutVoid());
//   ks::ComPtr<IFont> same;  font->QueryInterface(ks::IidOf<IFont>(), same.PutVoid());
//   HFONT gdi;  same->get_hFont(&gdi);        // the object's own: never deleted by the caller
//
// Bold is a weight of 600 or more; setting it makes the weight 700 or 400.
// The GDI font is made when first asked for, at the screen's 96 pixels per
// inch (SetHdc and SetRatio are kept and scale nothing), and made again
// after a change; a font handed out stays valid while the object lives.
// IsEqual compares every property (the name without regard to case).
// IFontDisp reaches the properties late bound by the standard dispatch ids
// (Name 0, Bold 3, Italic 4, Underline 5, Strikethrough 6, Weight 7, Charset
// 8); the size (2) is a currency, which late binding here does not carry:
// it is read and set through IFont. Changes are not announced to property-notify sinks.
#pragma once

#include "platform/base/types.h"
#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/variant.h"
#include "platform/gdi/handles.h"
#include "platform/gdi/text.h"

using TEXTMETRICOLE = TEXTMETRICW;

struct FONTDESC {
  UINT cbSizeofstruct;
  LPOLESTR lpstrName;
  CY cySize;
  SHORT sWeight;
  SHORT sCharset;
  BOOL fItalic;
  BOOL fUnderline;
  BOOL fStrikethrough;
};

struct IFont : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Name(BSTR name) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Size(CY* size) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Size(CY size) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Bold(BOOL* bold) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Bold(BOOL bold) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Italic(BOOL* italic) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Italic(BOOL italic) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Underline(BOOL* underline) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Underline(BOOL underline) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Strikethrough(BOOL* strikethrough) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Strikethrough(BOOL strikethrough) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Weight(SHORT* weight) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Weight(SHORT weight) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Charset(SHORT* charset) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Charset(SHORT charset) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_hFont(HFONT* font) = 0;
  virtual HRESULT STDMETHODCALLTYPE Clone(IFont** copy) = 0;
  // S_OK when every property matches, S_FALSE when one differs.
  virtual HRESULT STDMETHODCALLTYPE IsEqual(IFont* other) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetRatio(LONG logical, LONG himetric) = 0;
  virtual HRESULT STDMETHODCALLTYPE QueryTextMetrics(TEXTMETRICOLE* metrics) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddRefHfont(HFONT font) = 0;
  virtual HRESULT STDMETHODCALLTYPE ReleaseHfont(HFONT font) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetHdc(HDC dc) = 0;

 protected:
  ~IFont() = default;
};
KS_DECLARE_IID(IFont, "{BEF6E002-A874-101A-8BBA-00AA00300CAB}");
KS_DISPATCH_TABLE(IFont,
  ks::DispPropGet<&IFont::get_Name>(u"Name", 0),
  ks::DispPropPut<&IFont::put_Name>(u"Name", 0),
  ks::DispPropGet<&IFont::get_Bold>(u"Bold", 3),
  ks::DispPropPut<&IFont::put_Bold>(u"Bold", 3),
  ks::DispPropGet<&IFont::get_Italic>(u"Italic", 4),
  ks::DispPropPut<&IFont::put_Italic>(u"Italic", 4),
  ks::DispPropGet<&IFont::get_Underline>(u"Underline", 5),
  ks::DispPropPut<&IFont::put_Underline>(u"Underline", 5),
  ks::DispPropGet<&IFont::get_Strikethrough>(u"Strikethrough", 6),
  ks::DispPropPut<&IFont::put_Strikethrough>(u"Strikethrough", 6),
  ks::DispPropGet<&IFont::get_Weight>(u"Weight", 7),
  ks::DispPropPut<&IFont::put_Weight>(u"Weight", 7),
  ks::DispPropGet<&IFont::get_Charset>(u"Charset", 8),
  ks::DispPropPut<&IFont::put_Charset>(u"Charset", 8))

struct IFontDisp : IDispatch {};
KS_DECLARE_IID(IFontDisp, "{BEF6E003-A874-101A-8BBA-00AA00300CAB}");

// A new font object of the description, asked for `riid` (IFont, IFontDisp,
// IDispatch or IUnknown). E_POINTER for a null out pointer, E_INVALIDARG for
// a description whose size field is wrong, E_NOINTERFACE for another IID. A
// null name stands for "MS Sans Serif".
HRESULT OleCreateFontIndirect(const FONTDESC* desc, REFIID riid, void** object);
