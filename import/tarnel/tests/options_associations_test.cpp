// Importer options and properties (the all-or-nothing option string) and
// the user's extension associations.
#include "import/tarnel/tests/tarnel_fixture.h"

namespace {

// This identifier has digits only and looks the same in either case. The next one has letters, so
// comparing it with its upper-case form shows whether a member changed the case.
constexpr char16_t kPrt[] = u"{11111111-2222-3333-4444-555555555555}";
constexpr char16_t kAsm[] = u"{aaaaaaaa-2222-3333-4444-555555555555}";
constexpr char16_t kAsmStored[] = u"{AAAAAAAA-2222-3333-4444-555555555555}";

// Starts each test with one installed importer, PRT, which has no options yet. The base set-up has
// to run first because Register needs the manager.
class OptionsTest : public TarnelTest {
 protected:
  void SetUp() override {
    TarnelTest::SetUp();
    Register(u"PRT", kPrt, u".prt");
  }
  // Turns a null string into a visible marker, so that a test can tell "no options" from an empty
  // option text.
  std::u16string Options() {
    ks::Bstr options;
    EXPECT_EQ(Manager()->GetImporterOptions(ks::Bstr(kPrt), options.Out()), S_OK);
    return options.IsNull() ? u"<null>" : options.Str();
  }
};

TEST_F(OptionsTest, OptionStringsAreStoredWholeOrNotAtAll) {
  // An importer that never had an option answers null, not an empty string.
  EXPECT_EQ(Options(), u"<null>");
  ASSERT_EQ(Manager()->SetImporterOptions(ks::Bstr(kPrt), ks::Bstr(u"Units:mm;Quality:2;")), S_OK);
  EXPECT_EQ(Options(), u"Units:mm;Quality:2;");
  // The value may itself contain a colon: the name ends at the first one, so this stores Path with
  // the value C:\data. Options set earlier are kept, and the new one is added after them.
  ASSERT_EQ(Manager()->SetImporterOptions(ks::Bstr(kPrt), ks::Bstr(u"Path:C:\\data;")), S_OK);
  EXPECT_EQ(Options(), u"Units:mm;Quality:2;Path:C:\\data;");
  EXPECT_TRUE(TakeErrors().empty());

  const std::string before = Catalogue();
  // Each pair needs a colon and a closing semicolon. In Quality:3;Units:cm the first pair is
  // complete, but the second lacks its semicolon, so neither is stored and Quality remains 2.
  for (const char16_t* malformed : {u"Units:cm", u"Units", u"Quality:3;Units:cm"}) {
    ASSERT_EQ(Manager()->SetImporterOptions(ks::Bstr(kPrt), ks::Bstr(malformed)), S_OK);
    EXPECT_EQ(Catalogue(), before) << ks::ToUtf8(malformed);
    // The call itself answers S_OK, so the recorded error is the only sign of refusal. Fetching
    // empties the record, which lets every round expect exactly one.
    auto errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u) << ks::ToUtf8(malformed);
    EXPECT_EQ(errors[0].code, 1);
    EXPECT_EQ(errors[0].title, u"Unable to Set importer parameters");
  }
  // An empty option text is accepted, changes nothing and clears no options. The fetch at the end
  // of the test shows that it records no error either.
  ASSERT_EQ(Manager()->SetImporterOptions(ks::Bstr(kPrt), ks::Bstr(u"")), S_OK);
  EXPECT_EQ(Catalogue(), before);
  // An importer that is not installed is no error.
  ASSERT_EQ(Manager()->SetImporterOptions(ks::Bstr(u"{NONE}"), ks::Bstr(u"Units")), S_OK);
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(OptionsTest, PropertiesUseTheAttributeNameRule) {
  VARIANT_BOOL error = VARIANT_FALSE;
  ASSERT_EQ(Manager()->SetImporterProperty(ks::Bstr(u"prt"), ks::Bstr(u"Max Size/Unit"), ks::Bstr(u"10\\m"), &error),
            S_OK);
  EXPECT_EQ(error, VARIANT_TRUE);
  // Characters that cannot stand in an attribute name become underscores: the space and the slash
  // in Max Size/Unit give Max_Size_Unit. The value is stored as it is, backslash included.
  EXPECT_NE(Catalogue().find("Max_Size_Unit=\"10\\m\""), std::string::npos);
  ks::Bstr value;
  // The getter applies the same conversion, so callers go on using the original name. Two names
  // that differ only in such characters would meet in one attribute.
  ASSERT_EQ(Manager()->GetImportOption(ks::Bstr(u"PRT"), ks::Bstr(u"Max Size/Unit"), value.Out()), S_OK);
  EXPECT_EQ(value.Str(), u"10\\m");
  ASSERT_EQ(Manager()->GetImportOption(ks::Bstr(u"NONE"), ks::Bstr(u"x"), value.Out()), S_OK);
  EXPECT_EQ(value.Str(), u"");
  // Replacing an existing CLSID keeps the value as passed.
  ASSERT_EQ(Manager()->SetImporterProperty(ks::Bstr(u"PRT"), ks::Bstr(u"CLSID"), ks::Bstr(kAsm), &error), S_OK);
  ASSERT_EQ(Manager()->GetImpCLSIDFromName(ks::Bstr(u"PRT"), value.Out()), S_OK);
  // The identifier passed has lower-case letters, so this comparison would catch a conversion to
  // upper case.
  EXPECT_EQ(value.Str(), kAsm);
  ASSERT_EQ(Manager()->SetImporterProperty(ks::Bstr(u"NONE"), ks::Bstr(u"a"), ks::Bstr(u"b"), &error), S_OK);
  EXPECT_EQ(error, VARIANT_FALSE);
}

// Asks for one association and returns the class identifier string as the call left it. Both
// strings are allocated because the member may free the second and put another in its place, even
// if only a copy of the same text; it is therefore read and freed after the call. The preset text
// shows whether a value was written.
std::u16string Associated(ITarnel* manager, const char16_t* extension, VARIANT_BOOL checkOnly, HRESULT& hr,
                          const char16_t* given = u"given") {
  BSTR ext = SysAllocString(extension);
  BSTR clsid = SysAllocString(given);
  hr = manager->CLSIDUserGetByExt(&ext, &clsid, checkOnly);
  EXPECT_EQ(ks::BstrView(ext), extension);
  std::u16string found(ks::BstrView(clsid));
  SysFreeString(ext);
  SysFreeString(clsid);
  return found;
}

TEST_F(TarnelTest, AssociationsAreAddedReplacedAndRefused) {
  ASSERT_EQ(Manager()->CLSIDUserAssocExtAdd(ks::Bstr(u".prt;.asm;"), ks::Bstr(kAsm)), S_FALSE);
  // Empty pieces between semicolons are skipped. The .prt association is removed and appended anew
  // with the other importer, which is why .ASM comes before .PRT in the expected bytes.
  ASSERT_EQ(Manager()->CLSIDUserAssocExtAdd(ks::Bstr(u";;.prt;;"), ks::Bstr(kPrt)), S_FALSE);
  // Register appends to the root, so this importer lands behind USERASSOC. The next association
  // call appends the existing USERASSOC element again, which moves it back to the end, since a
  // node has only one place in the tree.
  Register(u"LATE", kPrt, u".l");  // after USERASSOC
  ASSERT_EQ(Manager()->CLSIDUserAssocExtAdd(ks::Bstr(u".jt"), ks::Bstr(kPrt)), S_FALSE);
  EXPECT_EQ(Catalogue(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KSIMPORTERS>"
            "<IMPORTER NAME=\"LATE\" CLSID=\"{11111111-2222-3333-4444-555555555555}\"><EXT>.L</EXT></IMPORTER>"
            "<USERASSOC><EXT CLSID=\"{AAAAAAAA-2222-3333-4444-555555555555}\" AAA=\"FileTypeAttrValue\">.ASM</EXT>"
            "<EXT CLSID=\"{11111111-2222-3333-4444-555555555555}\" AAA=\"FileTypeAttrValue\">.PRT</EXT>"
            "<EXT CLSID=\"{11111111-2222-3333-4444-555555555555}\" AAA=\"FileTypeAttrValue\">.JT</EXT>"
            "</USERASSOC></KSIMPORTERS>\n");

  const std::string before = Catalogue();
  // A class identifier must have 32 to 38 characters, and the rows with 31 and 39 lie just
  // outside. The last row pairs a good extension with one that is too long: the list is split
  // before the catalogue is loaded, so .igs is not stored either.
  struct Refused {
    const char16_t* extensions;
    const char16_t* clsid;
  } refused[] = {
      {u".", kPrt},
      {u".prt", u"1111111122223333444455555555555"},          // 31 characters
      {u".prt", u"{11111111-2222-3333-4444-5555555555555}"},  // 39 characters
      {u".igs;.toolongext", kPrt},                          // a piece over 9 characters
  };
  for (const Refused& c : refused) {
    EXPECT_EQ(Manager()->CLSIDUserAssocExtAdd(ks::Bstr(c.extensions), ks::Bstr(c.clsid)), S_OK)
        << ks::ToUtf8(c.extensions) << " " << ks::ToUtf8(c.clsid);
    EXPECT_EQ(Catalogue(), before) << ks::ToUtf8(c.extensions);
  }

  HRESULT hr = S_OK;
  EXPECT_EQ(Associated(Manager(), u".asm", VARIANT_FALSE, hr), kAsmStored);
  EXPECT_EQ(hr, S_FALSE);
  // A trailing semicolon makes the lookup drop all semicolons, so .asm; finds the same entry as
  // .asm.
  EXPECT_EQ(Associated(Manager(), u".asm;", VARIANT_FALSE, hr), kAsmStored);
  EXPECT_EQ(hr, S_FALSE);
  // S_FALSE still reports that an association exists, but in check-only mode the caller's string
  // keeps its text.
  EXPECT_EQ(Associated(Manager(), u".asm", VARIANT_TRUE, hr), u"given");  // check only
  EXPECT_EQ(hr, S_FALSE);
  // This also confirms that .igs was not kept from the refused list above.
  EXPECT_EQ(Associated(Manager(), u".igs", VARIANT_FALSE, hr), u"given");
  EXPECT_EQ(hr, S_OK);
}

TEST_F(TarnelTest, AnAssociationIsRemovedOnlyForItsOwnImporterAndWhenSaved) {
  ASSERT_EQ(Manager()->CLSIDUserAssocExtAdd(ks::Bstr(u".prt;.asm"), ks::Bstr(kPrt)), S_FALSE);
  // The rows run in order on one catalogue: the first three must leave the association for the
  // fourth to remove, and the later ones expect it gone. VARIANT_TRUE is -1, so a plain 1 does not
  // count as a request to save. An unsaved removal touches only the copy loaded for that call,
  // which is then dropped.
  struct Case {
    const char16_t* extension;
    const char16_t* clsid;
    VARIANT_BOOL save;
    HRESULT answer;
    bool stillThere;
  } cases[] = {
      {u".prt", kAsm, VARIANT_TRUE, S_OK, true},             // another importer's choice stays
      {u".prt", kPrt, VARIANT_FALSE, S_OK, true},            // not saved: no lasting change
      {u".prt", kPrt, VARIANT_BOOL{1}, S_OK, true},                      // only VARIANT_TRUE saves
      {u".prt", u"{11111111-2222-3333-4444-555555555555}", VARIANT_TRUE, S_FALSE, false},
      {u".prt", kPrt, VARIANT_TRUE, S_OK, false},            // nothing left to remove
      {u".igs", kPrt, VARIANT_TRUE, S_OK, false},
      {u".", kPrt, VARIANT_TRUE, S_OK, false},               // refused
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Manager()->CLSIDUserAssocExtRem(ks::Bstr(c.extension), ks::Bstr(c.clsid), c.save), c.answer)
        << ks::ToUtf8(c.extension) << " " << ks::ToUtf8(c.clsid) << " " << c.save;
    HRESULT hr = S_OK;
    // Looks the association up afresh after each call, so the check covers the stored state and
    // not just the returned code. The text is ignored; only the result code matters.
    Associated(Manager(), c.extension, VARIANT_TRUE, hr);
    EXPECT_EQ(hr == S_FALSE, c.stillThere) << ks::ToUtf8(c.extension) << " " << c.save;
  }
  HRESULT hr = S_OK;
  // .asm was added in the same call as .prt, so this shows that the removal took one entry and not
  // the whole list.
  EXPECT_EQ(Associated(Manager(), u".ASM", VARIANT_FALSE, hr), kPrt);
  // The member succeeds without removing anything, so the association must still be found
  // afterwards.
  EXPECT_EQ(Manager()->CLSIDUserAssocExtRemAll(VARIANT_TRUE), S_OK);
  Associated(Manager(), u".ASM", VARIANT_TRUE, hr);
  EXPECT_EQ(hr, S_FALSE);
}

}  // namespace
