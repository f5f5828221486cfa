// OLE fonts: the description kept and changed, bold and weight together,
// the GDI font made from it, clones and comparisons, late-bound properties
// through IFontDisp, and refused descriptions.
#include "platform/com/ole_font.h"

#include <gtest/gtest.h>

#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/com/guid.h"
#include "platform/com/variant.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/gdi_objects.h"

namespace {

// CY counts in ten-thousandths, so 120000 is 12 points. The three flags at the end are italic,
// underline and strikethrough: the font starts italic and of normal weight.
FONTDESC Tahoma() {
  return FONTDESC{sizeof(FONTDESC), const_cast<LPOLESTR>(u"Tahoma"), CY{.int64 = 120000}, FW_NORMAL, 0,
                  TRUE, FALSE, FALSE};
}

ks::ComPtr<IFont> Make(FONTDESC desc) {
  ks::ComPtr<IFont> font;
  // The ASSERT macros need a function that returns void, so a failure in here is recorded with
  // EXPECT.
  EXPECT_EQ(OleCreateFontIndirect(&desc, ks::IidOf<IFont>(), font.PutVoid()), S_OK);
  return font;
}

TEST(OleFont, KeepsItsDescriptionAndMakesTheGdiFont) {
  ks::ComPtr<IFont> font = Make(Tahoma());
  ks::Bstr name;
  ASSERT_EQ(font->get_Name(name.Out()), S_OK);
  EXPECT_EQ(name.View(), u"Tahoma");
  CY size{};
  font->get_Size(&size);
  EXPECT_EQ(size.int64, 120000);
  BOOL flag = FALSE;
  font->get_Italic(&flag);
  EXPECT_TRUE(flag);
  font->get_Bold(&flag);
  EXPECT_FALSE(flag);
  // Bold is no state of its own but a view of the weight: setting it moves the weight from 400 to
  // 700, and reading it compares the weight with 600. That is why 550 reads as not bold.
  ASSERT_EQ(font->put_Bold(TRUE), S_OK);
  SHORT weight = 0;
  font->get_Weight(&weight);
  EXPECT_EQ(weight, FW_BOLD);
  font->put_Weight(550);
  font->get_Bold(&flag);
  EXPECT_FALSE(flag);  // bold from 600
  font->put_Weight(600);
  font->get_Bold(&flag);
  EXPECT_TRUE(flag);

  HFONT gdi = nullptr;
  ASSERT_EQ(font->get_hFont(&gdi), S_OK);
  LOGFONTW logical{};
  ASSERT_EQ(GetObjectW(gdi, sizeof logical, &logical), static_cast<int>(sizeof logical));
  // A negative height asks for the character height without internal leading: 12 * 96 / 72 = 16.
  EXPECT_EQ(logical.lfHeight, -16);  // 12 points at 96 pixels per inch
  EXPECT_EQ(logical.lfWeight, 600);
  EXPECT_EQ(logical.lfItalic, 1);
  EXPECT_EQ(ks::wstring_view(logical.lfFaceName), u"Tahoma");
  // A changed property leads to a new GDI font, while the handle given out earlier must stay
  // usable for a caller that may still have it selected.
  font->put_Underline(TRUE);
  HFONT changed = nullptr;
  font->get_hFont(&changed);
  EXPECT_NE(changed, gdi);
  EXPECT_EQ(GetObjectW(gdi, sizeof logical, &logical), static_cast<int>(sizeof logical));  // still valid
  EXPECT_EQ(font->AddRefHfont(changed), S_OK);
  // The stock font is not one this object made, so releasing it here is answered with S_FALSE.
  EXPECT_EQ(font->ReleaseHfont(reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))), S_FALSE);
  TEXTMETRICOLE metrics{};
  EXPECT_EQ(font->QueryTextMetrics(&metrics), S_OK);
  EXPECT_GT(metrics.tmHeight, 0);
}

TEST(OleFont, ClonesAreEqualUntilOneChanges) {
  ks::ComPtr<IFont> font = Make(Tahoma());
  ks::ComPtr<IFont> copy;
  ASSERT_EQ(font->Clone(copy.Put()), S_OK);
  EXPECT_NE(copy.Get(), font.Get());
  EXPECT_EQ(font->IsEqual(copy.Get()), S_OK);
  copy->put_Name(ks::Bstr(u"TAHOMA").Get());
  EXPECT_EQ(font->IsEqual(copy.Get()), S_OK);  // names without regard to case
  struct Change {
    const char* what;
    HRESULT (*apply)(IFont*);
  };
  // Each change is made to a fresh clone, so exactly one property differs when the two are
  // compared and a property left out of the comparison would show up by its name.
  for (const Change& c : {Change{"size", [](IFont* f) { return f->put_Size(CY{.int64 = 90000}); }},
                          Change{"strikethrough", [](IFont* f) { return f->put_Strikethrough(TRUE); }},
                          Change{"charset", [](IFont* f) { return f->put_Charset(2); }},
                          Change{"italic", [](IFont* f) { return f->put_Italic(FALSE); }}}) {
    ks::ComPtr<IFont> other;
    font->Clone(other.Put());
    ASSERT_EQ(c.apply(other.Get()), S_OK) << c.what;
    EXPECT_EQ(font->IsEqual(other.Get()), S_FALSE) << c.what;
  }
  EXPECT_EQ(font->IsEqual(nullptr), E_POINTER);
}

TEST(OleFont, FontDispReachesThePropertiesLateBound) {
  FONTDESC desc = Tahoma();
  ks::ComPtr<IFontDisp> disp;
  ASSERT_EQ(OleCreateFontIndirect(&desc, ks::IidOf<IFontDisp>(), disp.PutVoid()), S_OK);
  DISPPARAMS none{};
  VARIANT result;
  VariantInit(&result);
  // Member 0 is the name. The string in the result belongs to the caller, and VariantClear frees
  // it.
  ASSERT_EQ(disp->Invoke(0, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr), S_OK);
  ASSERT_EQ(result.vt, VT_BSTR);
  EXPECT_EQ(ks::BstrView(result.bstrVal), u"Tahoma");
  VariantClear(&result);
  VARIANT weight;
  VariantInit(&weight);
  weight.vt = VT_I4;
  weight.lVal = 700;
  // A property put passes its new value as an argument named DISPID_PROPERTYPUT; the two counts
  // say one argument, one of them named. Member 7 is the weight, so the 700 set here must read as
  // bold through the IFont of the same object.
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS put{&weight, &named, 1, 1};
  ASSERT_EQ(disp->Invoke(7, IID_NULL, 0, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr), S_OK);
  ks::ComPtr<IFont> font;
  ASSERT_EQ(disp->QueryInterface(ks::IidOf<IFont>(), font.PutVoid()), S_OK);
  BOOL bold = FALSE;
  font->get_Bold(&bold);
  EXPECT_TRUE(bold);
}

TEST(OleFont, RefusedDescriptionsAndInterfaces) {
  FONTDESC desc = Tahoma();
  // Starts as a non-null value so that the check below shows a failed creation clearing the
  // caller's pointer.
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(OleCreateFontIndirect(&desc, ks::IidOf<IFont>(), nullptr), E_POINTER);
  desc.cbSizeofstruct = 4;
  EXPECT_EQ(OleCreateFontIndirect(&desc, ks::IidOf<IFont>(), &object), E_INVALIDARG);
  EXPECT_EQ(object, nullptr);
  desc = Tahoma();
  EXPECT_EQ(OleCreateFontIndirect(&desc, ks::GuidLiteral("{0BADF00D-1111-2222-3333-444444444444}"), &object), E_NOINTERFACE);
  // A description without a name is not refused but gets a default face, whereas put_Name with
  // null on an existing font is an error.
  desc.lpstrName = nullptr;
  ks::ComPtr<IFont> font = Make(desc);
  ks::Bstr name;
  font->get_Name(name.Out());
  EXPECT_EQ(name.View(), u"MS Sans Serif");
  EXPECT_EQ(font->put_Size(CY{.int64 = 0}), E_INVALIDARG);
  EXPECT_EQ(font->put_Weight(1200), E_INVALIDARG);
  EXPECT_EQ(font->put_Name(nullptr), E_INVALIDARG);
}

}  // namespace
