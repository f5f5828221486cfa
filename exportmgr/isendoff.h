// ISendoff: the export manager's interface (class ExportManager of the
// Sendoff server). It keeps the catalogue of installed exporter plug-ins,
// "kssendoff.xml" in the all-users shared folder: for each exporter a
// numeric id, a name, the CLSID of its COM class, the extensions it writes
// (each with a default flag) and free properties. Every member but
// SetAppID and GetLastResult reads the file afresh; the changing members
// write it back before they return.
//
//   ks::ComPtr<ISendoff> manager;     // CLSID_ExportManager (sendoff_ids.h)
//   VARIANT_BOOL error = VARIANT_TRUE;
//   manager->AddExporter(1, ks::Bstr(u"STL"), ks::Bstr(clsid), ks::Bstr(u".stl"), &error);
//   ks::Bstr found;
//   if (manager->GetExporterCLSIDFromName(ks::Bstr(u"stl"), found.Out()) == S_OK) ...
//
// Keys are stored and compared with their ASCII letters upper-cased: names,
// CLSIDs and extensions (a leading dot is kept as given and never added);
// ids compare as decimal text. A lookup takes the first matching entry in
// file order, comparing exactly; quotes in an argument are plain
// characters. GetExporterProperty looks the attribute up by the name as
// given, while SetExporterProperty stores it with blanks, "/" and "\" made
// "_". SetExporterProperties takes name:value pairs separated by ";"; a
// value may hold further ":"; pieces of any length are kept whole; a piece
// without ":" or whose name is no XML name is skipped.
//
// Results to test by value, as listed per member below (several answer
// S_FALSE, and AddExporterExtension answers S_FALSE with error true when it
// did its work; GetExporterInfoFromExt answers E_NOTIMPL when no exporter
// writes the extension). A failing XML or file step returns its own
// HRESULT. A catalogue that exists but does not parse fails every member
// that reads it with 0x8007000D and an error object naming the file; the
// file is kept as it is. Booleans are VARIANT_BOOL (true is -1).
//
// Dual interface; dispatch ids 1 to 18 in the order listed.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/unknown.h"

struct ISendoff : IDispatch {
  // No effect: S_FALSE.
  virtual HRESULT STDMETHODCALLTYPE SetAppID(int AppID) = 0;
  // The held result object (a KSResult, with a reference for the caller),
  // replaced by a new empty one: S_OK. Without one: null and S_FALSE.
  virtual HRESULT STDMETHODCALLTYPE GetLastResult(IUnknown** lastResult) = 0;
  // Registers the exporter, replacing the first entry of the same name or
  // CLSID: S_OK, error false. E_POINTER when the root is not KSEXPORTERS.
  virtual HRESULT STDMETHODCALLTYPE AddExporter(LONG exporterID, BSTR exporterName, BSTR expCLSID,
                                                BSTR exporterExtension, VARIANT_BOOL* error) = 0;
  // S_OK, error false; no such entry: S_FALSE, error false.
  virtual HRESULT STDMETHODCALLTYPE RemoveExporter(BSTR expCLSID, VARIANT_BOOL* error) = 0;
  // S_OK and the value (empty when the entry has no such attribute); no
  // such entry: null and S_FALSE.
  virtual HRESULT STDMETHODCALLTYPE GetExporterProperty(BSTR expCLSID, BSTR property, BSTR* value) = 0;
  // S_OK, error false; no such entry: S_FALSE, error true.
  virtual HRESULT STDMETHODCALLTYPE SetExporterProperty(BSTR expCLSID, BSTR property, BSTR value,
                                                        VARIANT_BOOL* error) = 0;
  // S_OK; no such entry: S_FALSE.
  virtual HRESULT STDMETHODCALLTYPE SetExporterProperties(BSTR expCLSID, BSTR optionStr) = 0;
  // "name:value;" for every attribute but NAME and CLSID: S_OK (null when
  // there is none); no such entry: null and S_OK.
  virtual HRESULT STDMETHODCALLTYPE GetExporterProperties(BSTR expCLSID, BSTR* optionStr) = 0;
  // Adds the extension (one EXT, not cut at dots) or re-flags it: S_FALSE,
  // error true; no such entry: S_OK, error false.
  virtual HRESULT STDMETHODCALLTYPE AddExporterExtension(BSTR expCLSID, BSTR extension, VARIANT_BOOL isDefault,
                                                         VARIANT_BOOL* error) = 0;
  // S_OK, error false; entry or extension missing: S_FALSE, error true.
  virtual HRESULT STDMETHODCALLTYPE RemoveExporterExtension(BSTR expCLSID, BSTR extension, VARIANT_BOOL* error) = 0;
  // "EXT;EXT;" in file order: S_OK, also for no such entry (empty).
  virtual HRESULT STDMETHODCALLTYPE GetExporterExtensions(BSTR expCLSID, BSTR* value) = 0;
  // The CLSID text: S_OK (empty when missing); no such entry: null and S_FALSE.
  virtual HRESULT STDMETHODCALLTYPE GetExporterCLSIDFromName(BSTR expName, BSTR* expCLSID) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetExporterCLSIDFromID(LONG nExpID, BSTR* expCLSID) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetExporterNameFromCLSID(BSTR expCLSID, BSTR* expName) = 0;
  // The ID as a decimal integer (leading blanks, a sign, digits; no digits
  // give 0): S_OK; S_FALSE and 0 when there is no such entry, the text is
  // empty, or the value is -2147483648 or 2147483647 (out of range).
  virtual HRESULT STDMETHODCALLTYPE GetExporterIDFromCLSID(BSTR expCLSID, LONG* exporterID) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetExporterIDFromName(BSTR exporterName, LONG* exporterID) = 0;
  // "NAME:CLSID;" per entry ("NULL" for an empty one): S_OK; none: S_FALSE, empty.
  virtual HRESULT STDMETHODCALLTYPE GetInstalledExporters(BSTR* allExporters) = 0;
  // The same list for the entries writing the extension: S_OK; none:
  // E_NOTIMPL and null.
  virtual HRESULT STDMETHODCALLTYPE GetExporterInfoFromExt(BSTR FileNameExt, BSTR* info) = 0;

 protected:
  ~ISendoff() = default;
};
KS_DECLARE_IID(ISendoff, "{EE8F512A-3597-46C7-9746-E4CD2F76025B}");
inline constexpr IID IID_ISendoff = ks::IidOf<ISendoff>();

KS_DISPATCH_TABLE(ISendoff, ks::DispMethod<&ISendoff::SetAppID>(u"SetAppID", 1),
                  ks::DispMethod<&ISendoff::GetLastResult>(u"GetLastResult", 2),
                  ks::DispMethod<&ISendoff::AddExporter>(u"AddExporter", 3),
                  ks::DispMethod<&ISendoff::RemoveExporter>(u"RemoveExporter", 4),
                  ks::DispMethod<&ISendoff::GetExporterProperty>(u"GetExporterProperty", 5),
                  ks::DispMethod<&ISendoff::SetExporterProperty>(u"SetExporterProperty", 6),
                  ks::DispMethod<&ISendoff::SetExporterProperties>(u"SetExporterProperties", 7),
                  ks::DispMethod<&ISendoff::GetExporterProperties>(u"GetExporterProperties", 8),
                  ks::DispMethod<&ISendoff::AddExporterExtension>(u"AddExporterExtension", 9),
                  ks::DispMethod<&ISendoff::RemoveExporterExtension>(u"RemoveExporterExtension", 10),
                  ks::DispMethod<&ISendoff::GetExporterExtensions>(u"GetExporterExtensions", 11),
                  ks::DispMethod<&ISendoff::GetExporterCLSIDFromName>(u"GetExporterCLSIDFromName", 12),
                  ks::DispMethod<&ISendoff::GetExporterCLSIDFromID>(u"GetExporterCLSIDFromID", 13),
                  ks::DispMethod<&ISendoff::GetExporterNameFromCLSID>(u"GetExporterNameFromCLSID", 14),
                  ks::DispMethod<&ISendoff::GetExporterIDFromCLSID>(u"GetExporterIDFromCLSID", 15),
                  ks::DispMethod<&ISendoff::GetExporterIDFromName>(u"GetExporterIDFromName", 16),
                  ks::DispMethod<&ISendoff::GetInstalledExporters>(u"GetInstalledExporters", 17),
                  ks::DispMethod<&ISendoff::GetExporterInfoFromExt>(u"GetExporterInfoFromExt", 18));
