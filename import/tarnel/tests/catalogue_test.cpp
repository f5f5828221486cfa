// The installed-importer catalogue as the registration and query members
// leave it (golden bytes), the known-importer queries, late binding, and the
// catalogue's safety: file mode, a damaged file kept, concurrent writers.
#include <sys/wait.h>
#include <unistd.h>

#include "import/tarnel/tests/tarnel_fixture.h"
#include "platform/com/dispatch.h"
#include "platform/com/errorinfo.h"
#include "platform/xml/dom.h"

namespace {

// Heads the expected catalogue texts below. Those are compared with the whole file byte for byte,
// so attribute order, upper-casing, the absence of indentation and the final newline are all part
// of the expectation.
constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

TEST_F(TarnelTest, FirstCallCreatesAnEmptyCatalogueOpenToTheGroup) {
  ks::Bstr names;
  ASSERT_EQ(Manager()->GetInstalledImporters(names.Out()), S_OK);
  // With nothing installed the answer is an allocated empty string, not a null one. The two are
  // kept apart on purpose: GetImpCLSIDFromName answers null for a name it cannot find.
  EXPECT_FALSE(names.IsNull());
  EXPECT_EQ(names.Str(), u"");
  // The only call so far was a query, so reading is enough to leave a catalogue with an empty root
  // on disk.
  EXPECT_EQ(Catalogue(), std::string(kDeclaration) + "<KSIMPORTERS/>\n");
  struct stat st {};
  ASSERT_EQ(stat(CataloguePath().c_str(), &st), 0);
  // The mask drops the file type bits. 0664 is read and write for owner and group and read for
  // others; the comparison is exact, so a wider mode fails as well as a narrower one.
  EXPECT_EQ(st.st_mode & 0777, 0664u);
}

TEST_F(TarnelTest, RegisterReplacesByNameAndUnRegisterRemoves) {
  // Uses a lower-case name and class identifier and two joined extensions. The second registration
  // of QVM must leave none of this behind, so .QWD may not appear in the expected bytes.
  Register(u"qvm", u"{e5b0ae01-db6f-4e8f-9644-6412eded4057}", u".qvm.qwd");
  VARIANT_BOOL done = VARIANT_FALSE;
  // Gives the first QVM entry an attribute that Register does not write, so that the comparison
  // below can tell a replaced element from an updated one.
  ASSERT_EQ(Manager()->SetImporterProperty(ks::Bstr(u"QVM"), ks::Bstr(u"Units"), ks::Bstr(u"mm"), &done), S_OK);
  Register(u"PRT", u"{11111111-2222-3333-4444-555555555555}", u".prt");
  Register(u"QVM", kQvmClsid, u".QVM");  // replaces: the option is gone, it moves last
  // PRT comes first although QVM was registered before it, because replacing removes the old
  // element and appends a new one. The extension passed as .prt is stored as .PRT.
  EXPECT_EQ(Catalogue(), std::string(kDeclaration) +
                             "<KSIMPORTERS><IMPORTER NAME=\"PRT\" CLSID=\"{11111111-2222-3333-4444-555555555555}\">"
                             "<EXT>.PRT</EXT></IMPORTER>"
                             "<IMPORTER NAME=\"QVM\" CLSID=\"{E5B0AE01-DB6F-4E8F-9644-6412EDED4057}\">"
                             "<EXT>.QVM</EXT></IMPORTER></KSIMPORTERS>\n");
  // The flag is reset before the call, so a VARIANT_TRUE left from an earlier one cannot pass for
  // an answer.
  done = VARIANT_FALSE;
  ASSERT_EQ(Manager()->UnRegister(ks::Bstr(u"prt"), &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE);
  const std::string after = Catalogue();
  EXPECT_EQ(after, std::string(kDeclaration) +
                       "<KSIMPORTERS><IMPORTER NAME=\"QVM\" CLSID=\"{E5B0AE01-DB6F-4E8F-9644-6412EDED4057}\">"
                       "<EXT>.QVM</EXT></IMPORTER></KSIMPORTERS>\n");
  // Removing an unknown name also answers VARIANT_TRUE and leaves the bytes as they were. The flag
  // therefore does not say whether an importer was removed.
  done = VARIANT_FALSE;
  ASSERT_EQ(Manager()->UnRegister(ks::Bstr(u"NONE"), &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE);
  EXPECT_EQ(Catalogue(), after);
}

// Register cuts at dots only. For .prt;.asm the pieces are ".PRT;" and ".ASM"; the getter then
// adds a semicolon after each, which gives .PRT;;.ASM; with a doubled separator. A text without a
// dot stays one piece, and an empty text stores no extension.
TEST_F(TarnelTest, ExtensionStringsAreCutBeforeEveryDot) {
  struct Case {
    const char16_t* extensions;
    const char16_t* stored;
  } cases[] = {
      {u".prt.asm", u".PRT;.ASM;"}, {u"prt", u"PRT;"}, {u".prt;.asm", u".PRT;;.ASM;"}, {u"", u""},
      {u".prt.PRT", u".PRT;"},  // no two equal EXT children
  };
  // Each round registers the same name again and so replaces the entry of the round before, which
  // is why no clean-up is needed between cases. The lower-case query also shows that names match
  // in either case.
  for (const Case& c : cases) {
    Register(u"CUT", u"{11111111-2222-3333-4444-555555555555}", c.extensions);
    ks::Bstr list;
    ASSERT_EQ(Manager()->GetImporterExtensions(ks::Bstr(u"cut"), list.Out()), S_OK);
    EXPECT_EQ(list.Str(), c.stored) << ks::ToUtf8(c.extensions);
  }
}

TEST_F(TarnelTest, AddAndRemoveExtensionsAndImporters) {
  Register(u"PRT", u"{11111111-2222-3333-4444-555555555555}", u".prt");
  // Whatever the variable is called, VARIANT_TRUE here means that the importer was found and the
  // request holds, and VARIANT_FALSE that it was not.
  VARIANT_BOOL error = VARIANT_FALSE;
  // Unlike Register, this member does not cut at dots: .prt.asm is stored as the single extension
  // .PRT.ASM, as the list below shows.
  ASSERT_EQ(Manager()->AddImporterExtension(ks::Bstr(u"prt"), ks::Bstr(u".prt.asm"), &error), S_OK);
  EXPECT_EQ(error, VARIANT_TRUE);
  // The comparison with stored extensions ignores case, and a duplicate counts as success without
  // adding a second child.
  ASSERT_EQ(Manager()->AddImporterExtension(ks::Bstr(u"PRT"), ks::Bstr(u".Prt"), &error), S_OK);  // already there
  EXPECT_EQ(error, VARIANT_TRUE);
  // The flag still holds VARIANT_TRUE from the call before, so reading VARIANT_FALSE proves that
  // the member wrote it.
  ASSERT_EQ(Manager()->AddImporterExtension(ks::Bstr(u"NONE"), ks::Bstr(u".x"), &error), S_OK);
  EXPECT_EQ(error, VARIANT_FALSE);
  ks::Bstr list;
  Manager()->GetImporterExtensions(ks::Bstr(u"PRT"), list.Out());
  EXPECT_EQ(list.Str(), u".PRT;.PRT.ASM;");

  // Removal matches the text as passed; the out-parameter says whether it did.
  error = VARIANT_TRUE;
  // Only the extension has to match in case: the stored form is .PRT, so .prt finds nothing. The
  // importer's name may be given in either case, as the next call shows.
  ASSERT_EQ(Manager()->RemoveImporterExtension(ks::Bstr(u"PRT"), ks::Bstr(u".prt"), &error), S_OK);
  EXPECT_EQ(error, VARIANT_FALSE);
  ASSERT_EQ(Manager()->RemoveImporterExtension(ks::Bstr(u"prt"), ks::Bstr(u".PRT"), &error), S_OK);
  EXPECT_EQ(error, VARIANT_TRUE);
  Manager()->GetImporterExtensions(ks::Bstr(u"PRT"), list.Out());
  EXPECT_EQ(list.Str(), u".PRT.ASM;");

  // AddImporter with another name but an installed class identifier replaces it.
  ASSERT_EQ(Manager()->AddImporter(ks::Bstr(u"new"), ks::Bstr(u"{11111111-2222-3333-4444-555555555555}"), &error),
            S_OK);
  EXPECT_EQ(error, VARIANT_TRUE);
  Manager()->GetInstalledImporters(list.Out());
  // One entry remains: the PRT element went away because its class identifier was reused, and the
  // new name was stored in upper case.
  EXPECT_EQ(list.Str(), u"NEW;");
  Manager()->GetImporterExtensions(ks::Bstr(u"NEW"), list.Out());
  // AddImporter takes no extensions and does not carry over those of the entry it replaced, so
  // .PRT.ASM is gone too.
  EXPECT_EQ(list.Str(), u"");
}

TEST_F(TarnelTest, QueriesOfTheInstalledCatalogue) {
  Register(u"Qvm", kQvmClsid, u".QVM");
  Register(u"PRT", u"{11111111-2222-3333-4444-555555555555}", u".prt");
  // Adds an importer without class identifier or extensions straight to the file, before the
  // closing tag. The position comes from one read and is used on another, which works because
  // nothing writes in between. The manager sees the edit in later queries, so it does not answer
  // from an older copy.
  WriteCatalogue(Catalogue().replace(Catalogue().find("</KSIMPORTERS>"), 0, "<IMPORTER NAME=\"BARE\"/>"));
  // The three queries share one signature, so a member pointer lets one loop run them. The rows
  // fix how they differ when there is nothing to give: an unknown name or class identifier yields
  // null, an importer without a CLSID yields an empty string, and the extensions of an unknown
  // importer are an empty string as well. The key holding both kinds of quote must simply find
  // nothing rather than upset the lookup.
  struct Case {
    HRESULT (STDMETHODCALLTYPE ITarnel::*member)(BSTR, BSTR*);
    const char16_t* key;
    const char16_t* expected;  // null: a null string
  } cases[] = {
      {&ITarnel::GetImpCLSIDFromName, u"qvm", kQvmClsid},
      {&ITarnel::GetImpCLSIDFromName, u"BARE", u""},
      {&ITarnel::GetImpCLSIDFromName, u"NONE", nullptr},
      {&ITarnel::GetImporterNameFromCLSID, u"{e5b0ae01-db6f-4e8f-9644-6412eded4057}", u"QVM"},
      {&ITarnel::GetImporterNameFromCLSID, u"{00000000-0000-0000-0000-000000000000}", nullptr},
      {&ITarnel::GetImporterExtensions, u"prt", u".PRT;"},
      {&ITarnel::GetImporterExtensions, u"NONE", u""},
      {&ITarnel::GetImpCLSIDFromName, u"Q\"V'M", nullptr},  // quotes match literally
  };
  for (const Case& c : cases) {
    ks::Bstr out;
    ASSERT_EQ((Manager()->*c.member)(ks::Bstr(c.key), out.Out()), S_OK) << ks::ToUtf8(c.key);
    if (c.expected)
      EXPECT_EQ(out.Str(), c.expected) << ks::ToUtf8(c.key);
    else
      EXPECT_TRUE(out.IsNull()) << ks::ToUtf8(c.key);
  }
  ks::Bstr list;
  Manager()->GetInstalledImporters(list.Out());
  EXPECT_EQ(list.Str(), u"QVM;PRT;BARE;");
  Manager()->getInstalledImportersCLSID(list.Out());
  // BARE has no class identifier but still gets its separator, hence the two semicolons at the
  // end. The entries thus stay in step with the list of names, QVM;PRT;BARE;.
  EXPECT_EQ(list.Str(), u"{E5B0AE01-DB6F-4E8F-9644-6412EDED4057};{11111111-2222-3333-4444-555555555555};;");
  // The importer's own number, asked from the importer (the native one is built).
  LONG id = -1;
  ASSERT_EQ(Manager()->GetImporterID(ks::Bstr(u"qvm"), &id), S_OK);
  EXPECT_EQ(id, 25);
  // An importer that cannot be created is no failure: the call succeeds and overwrites the 25 from
  // the query above with 0.
  ASSERT_EQ(Manager()->GetImporterID(ks::Bstr(u"PRT"), &id), S_OK);  // not creatable
  EXPECT_EQ(id, 0);
}

TEST_F(TarnelTest, KnownImporterQueries) {
  WriteKnownList(
      "<IMPORTER ID='25' CLSID='{E5B0AE01-DB6F-4E8F-9644-6412EDED4057}' DISPLAYNAME='QVM Files'>"
      "<DOWNLOAD SIZE=''>http://example.invalid/qvm</DOWNLOAD><DESCRIPTION>Native</DESCRIPTION></IMPORTER>"
      "<IMPORTER ID='7' CLSID='{SHORT}'/>");
  // Only 25 is found. Entry 7 exists, but its class identifier {SHORT} is not handed out; 0, 8 and
  // 10000 have no entry in the list written above.
  struct IdCase {
    ULONG id;
    HRESULT found;
  } ids[] = {{25, S_FALSE}, {7, S_OK}, {0, S_OK}, {10000, S_OK}, {8, S_OK}};
  for (const IdCase& c : ids) {
    // The string is filled beforehand to show that a miss leaves the caller's value alone. S_FALSE
    // means found and S_OK not found; both pass SUCCEEDED, so a caller has to compare with S_FALSE
    // itself.
    BSTR clsid = SysAllocString(u"untouched");
    EXPECT_EQ(Manager()->CLSIDGetByID(c.id, &clsid), c.found) << c.id;
    EXPECT_EQ(ks::BstrView(clsid), c.found == S_FALSE ? kQvmClsid : u"untouched") << c.id;
    SysFreeString(clsid);
  }
  ks::Bstr name, url, desc, size, params;
  EXPECT_EQ(Manager()->ImporterInfoGetFromXMLByCLSID(ks::Bstr(u"{e5b0ae01-db6f-4e8f-9644-6412eded4057}"), name.Out(),
                                                     url.Out(), desc.Out(), size.Out(), params.Out()),
            S_FALSE);
  EXPECT_EQ(name.Str(), u"QVM Files");
  EXPECT_EQ(url.Str(), u"http://example.invalid/qvm");
  EXPECT_EQ(desc.Str(), u"Native");
  // The entry has a SIZE attribute, but an empty one, and that falls back to the default text just
  // as a missing value does. The install parameters are not given in the entry at all.
  EXPECT_EQ(size.Str(), u"Default Download Size");
  EXPECT_EQ(params.Str(), u"Default Install Params");
  // A miss answers S_OK yet still writes the outputs: the name held QVM Files from the call above
  // and now reads as the default.
  EXPECT_EQ(Manager()->ImporterInfoGetFromXMLByCLSID(ks::Bstr(u"{NONE}"), name.Out(), url.Out(), desc.Out(), size.Out(),
                                                     params.Out()),
            S_OK);
  EXPECT_EQ(name.Str(), u"Default Importer Name");

  // The argument does not narrow the document: asked with 0 and with 7, both results hold the full
  // list of two importers.
  ks::ComPtr<IUnknown> first, second;
  ASSERT_EQ(Manager()->ImpXMLGet(0, first.Put()), S_OK);
  ASSERT_EQ(Manager()->ImpXMLGet(7, second.Put()), S_OK);
  for (auto* doc : {first.Get(), second.Get()}) {
    ks::ComPtr<IKsXmlDocument> xml;
    ASSERT_EQ(doc->QueryInterface(ks::IidOf<IKsXmlDocument>(), xml.PutVoid()), S_OK);
    ks::ComPtr<IKsXmlNodeList> importers;
    xml->selectNodes(ks::Bstr(u"/KSIMPORTERS/IMPORTER"), importers.Put());
    LONG n = 0;
    importers->get_length(&n);
    EXPECT_EQ(n, 2);
  }
}

// The member takes a class identifier, not a name. A value that is empty keeps its key, as
// descriptionext shows, so a parser can rely on the keys being there. A text that is no class
// identifier gives S_OK and an empty string, replacing the earlier result.
TEST_F(TarnelTest, PropertyStringOfTheNativeImporter) {
  ks::Bstr text;
  ASSERT_EQ(Manager()->GetImporterProperty(ks::Bstr(kQvmClsid), text.Out()), S_OK);
  EXPECT_EQ(text.Str(), u"build:0;version:6;id:25;description:QVM Files;descriptionext:;");
  ASSERT_EQ(Manager()->GetImporterProperty(ks::Bstr(u"not a clsid"), text.Out()), S_OK);
  EXPECT_EQ(text.Str(), u"");
}

TEST_F(TarnelTest, LateBoundMembersAnswerAsTheirVtableTwins) {
  ks::ComPtr<IDispatch> dispatch;
  ASSERT_EQ(Manager()->QueryInterface(IID_IDispatch, dispatch.PutVoid()), S_OK);
  // These numbers are part of the interface: a client may store them and call Invoke without
  // asking by name, as the code below does with 17, 21, 23 and 24. Renumbering a member would
  // break such clients.
  struct Id {
    const char16_t* name;
    DISPID id;
  } ids[] = {{u"GetImporterCLSIDFromFileName", 1}, {u"GetLastResult", 3}, {u"Register", 17}, {u"CLSIDGetByID", 21},
             {u"CLSIDUserGetByExt", 23},           {u"ImpXMLGet", 27}};
  for (const Id& c : ids) {
    // GetIDsOfNames takes an array of non-const strings, so the cast is needed to pass a literal.
    LPOLESTR name = const_cast<LPOLESTR>(c.name);
    DISPID id = 0;
    ASSERT_EQ(dispatch->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), S_OK);
    EXPECT_EQ(id, c.id) << ks::ToUtf8(c.name);
  }
  // Register(Name, clsid, extensions) -> error; arguments in reverse order.
  ks::Variant args[3];
  args[2] = ks::Variant(ks::Bstr(u"QVM"));
  args[1] = ks::Variant(ks::Bstr(kQvmClsid));
  args[0] = ks::Variant(ks::Bstr(u".QVM"));
  DISPPARAMS params{args, nullptr, 3, 0};
  ks::Variant result;
  // The member's last parameter, its flag, is not among the three arguments; it comes back as the
  // result of the call, typed VT_BOOL.
  ASSERT_EQ(dispatch->Invoke(17, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr), S_OK);
  EXPECT_EQ(result.vt, VT_BOOL);
  EXPECT_EQ(result.boolVal, VARIANT_TRUE);

  // CLSIDUserAssocExtAdd then CLSIDUserGetByExt with by-reference strings.
  ks::Variant add[2];
  add[1] = ks::Variant(ks::Bstr(u".prt;"));
  add[0] = ks::Variant(ks::Bstr(kQvmClsid));
  DISPPARAMS addParams{add, nullptr, 2, 0};
  // Invoke hands on the member's own S_FALSE instead of turning it into S_OK, so late-bound
  // callers can also see that the association was saved.
  EXPECT_EQ(dispatch->Invoke(24, IID_NULL, 0, DISPATCH_METHOD, &addParams, nullptr, nullptr, nullptr), S_FALSE);
  BSTR ext = SysAllocString(u".PRT");
  BSTR clsid = SysAllocString(u"");
  // Plain VARIANTs are used because the by-reference entries point at the two local strings, which
  // this test owns and frees below. The strings must come from SysAllocString: the member frees
  // the old class identifier and stores a new one through the pointer.
  VARIANT get[3];
  get[2].vt = VT_BYREF | VT_BSTR;
  get[2].pbstrVal = &ext;
  get[1].vt = VT_BYREF | VT_BSTR;
  get[1].pbstrVal = &clsid;
  get[0].vt = VT_BOOL;
  get[0].boolVal = VARIANT_FALSE;
  DISPPARAMS getParams{get, nullptr, 3, 0};
  EXPECT_EQ(dispatch->Invoke(23, IID_NULL, 0, DISPATCH_METHOD, &getParams, nullptr, nullptr, nullptr), S_FALSE);
  EXPECT_EQ(ks::BstrView(clsid), kQvmClsid);
  // The extension is passed by reference too, but it is only read and keeps its text.
  EXPECT_EQ(ks::BstrView(ext), u".PRT");
  SysFreeString(ext);
  SysFreeString(clsid);

  // CLSIDGetByID's class identifier comes back by reference, not as the result.
  CopyShippedKnownList();
  BSTR known = nullptr;
  VARIANT byId[2];
  byId[1].vt = VT_UI4;
  byId[1].ulVal = 25;
  byId[0].vt = VT_BYREF | VT_BSTR;
  byId[0].pbstrVal = &known;
  DISPPARAMS byIdParams{byId, nullptr, 2, 0};
  EXPECT_EQ(dispatch->Invoke(21, IID_NULL, 0, DISPATCH_METHOD, &byIdParams, nullptr, nullptr, nullptr), S_FALSE);
  EXPECT_EQ(ks::BstrView(known), kQvmClsid);
  SysFreeString(known);
}

TEST_F(TarnelTest, DamagedCatalogueFailsClearlyAndIsKept) {
  // The text breaks off inside a start tag, so it is not well-formed and no parser can accept it.
  const std::string damaged = std::string(kDeclaration) + "<KSIMPORTERS><IMPORTER NAME=\"QVM\"";
  WriteCatalogue(damaged);
  VARIANT_BOOL done = VARIANT_FALSE;
  EXPECT_TRUE(FAILED(Manager()->Register(ks::Bstr(u"PRT"), ks::Bstr(u"{X}"), ks::Bstr(u".prt"), &done)));
  ks::ComPtr<IErrorInfo> info;
  // GetErrorInfo takes the error object of the current thread and clears it, so it is fetched
  // straight after the failed call, before another call can replace it.
  ASSERT_EQ(GetErrorInfo(0, info.Put()), S_OK);
  ks::Bstr description;
  info->GetDescription(description.Out());
  EXPECT_NE(description.Utf8().find("KSTarnel.xml cannot be read"), std::string::npos) << description.Utf8();
  ks::Bstr list;
  // A query must fail as well: an empty list would look like a catalogue with nothing installed.
  EXPECT_TRUE(FAILED(Manager()->GetInstalledImporters(list.Out())));
  // Neither call may put a fresh catalogue in place of the damaged one, although a missing file is
  // created on first use.
  EXPECT_EQ(Catalogue(), damaged);
}

TEST_F(TarnelTest, TwoProcessesRegisteringAtOnceBothSurvive) {
  constexpr int kEach = 15;
  // Reports failure by its return value because it also runs in the child, whose test failures
  // would never reach the parent. All names share the class identifier {C}; every one has to
  // survive, so Register replaces by name only, unlike AddImporter.
  auto registerMany = [&](char tag) {
    for (int i = 0; i < kEach; ++i) {
      const std::u16string name = ks::ToUtf16(std::string(1, tag) + std::to_string(i));
      VARIANT_BOOL done = VARIANT_FALSE;
      if (Manager()->Register(ks::Bstr(name), ks::Bstr(u"{C}"), ks::Bstr(u".x"), &done) != S_OK) return false;
    }
    return true;
  };
  // Empties the stdio buffers before the fork, so the child does not inherit pending output that
  // could be printed twice.
  fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // _exit ends the child without running destructors or exit handlers, so it neither tears down
  // the fixture the parent still uses nor goes on to other tests. The exit status carries its
  // verdict.
  if (child == 0) _exit(registerMany('B') ? 0 : 1);
  EXPECT_TRUE(registerMany('A'));
  int status = 0;
  // The list is read only after the child has ended, otherwise its last registrations could still
  // be missing.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ks::Bstr list;
  ASSERT_EQ(Manager()->GetInstalledImporters(list.Out()), S_OK);
  // Each registration reads, changes and rewrites the whole file, so without mutual exclusion one
  // process would drop entries of the other. The semicolon in the search matters: A1 alone would
  // also be found in A10.
  for (char tag : {'A', 'B'})
    for (int i = 0; i < kEach; ++i)
      EXPECT_NE(list.Utf8().find(std::string(1, tag) + std::to_string(i) + ";"), std::string::npos) << tag << i;
}

}  // namespace
