// The dependency interfaces of the Palisade server: which other files a CAD
// file needs (the parts of an assembly, referenced drawings), as dependency
// XML.
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <DependencyXML><FileBlock><RootFile>asm.cad</RootFile>
//     <Child>part1.cad</Child><Child>part2.cad</Child></FileBlock></DependencyXML>
//
// One FileBlock per explored file, its RootFile first, then its Child
// elements; no other elements, attributes or white space. The declaration
// names UTF-8 also where the text is held as UTF-16 (as stored files
// carry it).
//
//   ks::ComPtr<IDependencyReader> reader;      // CLSID_DependencyReader
//   VARIANT_BOOL read;
//   reader->ExploreFile(ks::Bstr(path), &read);
//   for (reader->GetFirstFile(file.Out()); file.Length(); reader->GetNextFile(file.Out())) ...
//
// DependencyReader asks the import manager for the file's importer; an
// importer that can list dependencies implements IDependencyImporter, and
// builds its answer with DXMLWriter. DXMLReader reads such a text.
// Every member answers S_OK with its results in the out-parameters (texts
// as new strings the caller frees); a failing call of the import manager or
// of the XML document object is returned as it stands.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/unknown.h"

// Dual; dispatch ids 1 to 5.
struct IDependencyReader : IDispatch {
  // Explores the file (a ".3D" document is not explored); result true when
  // the exploration could be read, also when it found nothing. Replaces the
  // dependents and the dependency XML of an earlier exploration.
  virtual HRESULT STDMETHODCALLTYPE ExploreFile(BSTR fileName, VARIANT_BOOL* result) = 0;
  // The first dependent (empty when there is none); GetNextFile then
  // answers the second.
  virtual HRESULT STDMETHODCALLTYPE GetFirstFile(BSTR* fileName) = 0;
  // The next dependent; empty at the end, also when asked again.
  virtual HRESULT STDMETHODCALLTYPE GetNextFile(BSTR* fileName) = 0;
  // The dependency XML as the importer gave it (empty when there was none).
  virtual HRESULT STDMETHODCALLTYPE GetDependencyXML(BSTR* xml) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNumberOfDependents(LONG* count) = 0;

 protected:
  ~IDependencyReader() = default;
};
KS_DECLARE_IID(IDependencyReader, "{9B44E0A3-C19A-446C-879D-12073BBBE298}");

// Dual; dispatch ids 1 to 5.
struct IDXMLReader : IDispatch {
  // Keeps the text and parses it; a text that is not well-formed leaves the
  // reader empty (every question then answers an empty text).
  virtual HRESULT STDMETHODCALLTYPE SetDependencyXML(BSTR xml) = 0;
  // The text last set, as it was given.
  virtual HRESULT STDMETHODCALLTYPE GetDependencyXML(BSTR* xml) = 0;
  // The first RootFile; the others are never reported.
  virtual HRESULT STDMETHODCALLTYPE GetRootFile(BSTR* fileName) = 0;
  // The Child elements of every FileBlock in document order, from the first.
  virtual HRESULT STDMETHODCALLTYPE GetFirstFile(BSTR* fileName) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNextFile(BSTR* fileName) = 0;

 protected:
  ~IDXMLReader() = default;
};
KS_DECLARE_IID(IDXMLReader, "{CDA87F3D-A0AD-4D07-9B81-00642DAA2881}");

// Dual; dispatch ids 1 to 3.
struct IDXMLWriter : IDispatch {
  // Starts a further FileBlock with this RootFile.
  virtual HRESULT STDMETHODCALLTYPE SetRootFile(BSTR fileName) = 0;
  // A Child of the current FileBlock; dropped before the first SetRootFile.
  virtual HRESULT STDMETHODCALLTYPE AddChild(BSTR childFileName) = 0;
  // The document as XML text.
  virtual HRESULT STDMETHODCALLTYPE GetDependencyXML(BSTR* xml) = 0;

 protected:
  ~IDXMLWriter() = default;
};
KS_DECLARE_IID(IDXMLWriter, "{FCEADD8C-D2A6-4915-9050-25D2CF7C93F5}");

// Implemented by importers that can list a file's dependencies (IUnknown).
// The reader calls both, in this order, on an importer it created for the
// one file.
struct IDependencyImporter : IUnknown {
  // True (-1) when the importer explored the file and holds its dependency XML.
  virtual HRESULT STDMETHODCALLTYPE ExploreFile(BSTR fileName, VARIANT_BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDependencyXML(BSTR* xml) = 0;

 protected:
  ~IDependencyImporter() = default;
};
KS_DECLARE_IID(IDependencyImporter, "{4E4677F8-B22A-4980-A2DF-023E5150F711}");

inline constexpr IID IID_IDependencyReader = ks::IidOf<IDependencyReader>();
inline constexpr IID IID_IDXMLReader = ks::IidOf<IDXMLReader>();
inline constexpr IID IID_IDXMLWriter = ks::IidOf<IDXMLWriter>();
inline constexpr IID IID_IDependencyImporter = ks::IidOf<IDependencyImporter>();

KS_DISPATCH_TABLE(IDependencyReader, ks::DispMethod<&IDependencyReader::ExploreFile>(u"ExploreFile", 1),
                  ks::DispMethod<&IDependencyReader::GetFirstFile>(u"GetFirstFile", 2),
                  ks::DispMethod<&IDependencyReader::GetNextFile>(u"GetNextFile", 3),
                  ks::DispMethod<&IDependencyReader::GetDependencyXML>(u"GetDependencyXML", 4),
                  ks::DispMethod<&IDependencyReader::GetNumberOfDependents>(u"GetNumberOfDependents", 5));
KS_DISPATCH_TABLE(IDXMLReader, ks::DispMethod<&IDXMLReader::SetDependencyXML>(u"SetDependencyXML", 1),
                  ks::DispMethod<&IDXMLReader::GetDependencyXML>(u"GetDependencyXML", 2),
                  ks::DispMethod<&IDXMLReader::GetRootFile>(u"GetRootFile", 3),
                  ks::DispMethod<&IDXMLReader::GetFirstFile>(u"GetFirstFile", 4),
                  ks::DispMethod<&IDXMLReader::GetNextFile>(u"GetNextFile", 5));
KS_DISPATCH_TABLE(IDXMLWriter, ks::DispMethod<&IDXMLWriter::SetRootFile>(u"SetRootFile", 1),
                  ks::DispMethod<&IDXMLWriter::AddChild>(u"AddChild", 2),
                  ks::DispMethod<&IDXMLWriter::GetDependencyXML>(u"GetDependencyXML", 3));
