/*
 * Turns a server error code into a message for the user. The code is reduced to a small number by
 * subtracting a fixed base, and that number is looked up by binary search in a constant table
 * sorted by it. A hit yields a resource id and a built-in text, from which KS3_LoadText produces
 * the message that is cut to the caller's buffer. A miss returns false and leaves the buffer as it
 * was. There is no state besides the constant table, so calls do not depend on each other.
 */
#include <algorithm>
#include <cstdint>
#include <iterator>

#include "framework/src/enterprise/ks3_enterprise_client.h"
#include "framework/src/ks3_base_texts.h"

namespace {

// One row of the table below. Rows are found by `number` alone, so a new one has to go in at its
// sorted place; appended out of order, it could be missed by the search, and so could its
// neighbours.
struct ServerErrorEntry {
  // The search key, different in each row. Gaps are allowed: 2028 has no row and is reported as
  // unknown.
  std::uint32_t number;
  // Neither sorted nor unique: 1001 and 1002 share 609, and 2049 goes back to 105. It cannot serve
  // as a search key.
  UINT id;
  // Points to a string literal, so it stays valid for the whole run and nobody frees it.
  const WCHAR* text;
};

// The server's error numbers (the code less 0xC0060000), in ascending
// order, with their resource ids and texts as the server's users know them.
constexpr ServerErrorEntry kServerErrors[] = {
    {501, 603, u"Internal error while starting the system."},
    {504, 606, u"The system is unable to retrive system groups from the database."},
    {505, 607, u"The system is unable to estabilish a connection with the database."},
    {506, 608, u"The system is unable to upgrade the 'Storage' directory from previous version. If you are not upgrading from Version 1.0 to 5.0 something in your Storage directory triggered the upgrade procerdure. Please carefully check the installation."},
    {1001, 609, u"The service is not available. Plese try later."},
    {1002, 609, u"The service is not available. Plese try later."},
    {1003, 612, u"Failure while restarting the service."},
    {1005, 611, u"The application is not authorized to access this server."},
    {2001, 610, u"The application is not authorized to access this server."},
    {2002, 613, u"Property not found, or not accessible."},
    {2003, 615, u"No user exists with the given e-mail."},
    {2004, 616, u"This is not a valid user name."},
    {2005, 617, u"This is not a valid user name."},
    {2006, 618, u"This is not a valid user e-mail."},
    {2007, 619, u"This is not a valid user password. A password must be at least five characters long."},
    {2008, 620, u"An account with this e-mail already exists."},
    {2009, 621, u"Unrecognized option for this command."},
    {2010, 622, u"Not a valid object ID."},
    {2011, 623, u"Not a valid group ID."},
    {2012, 624, u"Not a valid user ID."},
    {2013, 625, u"Not a valid user quota."},
    {2014, 626, u"The file is locked. The application can't change a locked file."},
    {2015, 627, u"Unable to complete the requested operation. You cannot share a file with yourself."},
    {2016, 628, u"Unable to complete the requested operation. You cannot share a folder."},
    {2017, 629, u"Predefined system groups cannot be deleted."},
    {2018, 630, u"Predefined system groups cannot be modified."},
    {2019, 631, u"A group already exists with this name."},
    {2020, 632, u"Not a valid group description."},
    {2021, 633, u"A file already exists with this name."},
    {2022, 634, u"Property name not valid."},
    {2023, 635, u"You don't have an account on this server or the password is wrong."},
    {2024, 636, u"Your account has been deleted by the administrator."},
    {2025, 637, u"Your account has been disabled by the administrator."},
    {2026, 638, u"You are already connected from another computer. Please disconnect from this server and try again."},
    {2027, 639, u"You don't have the rights to complete the requested operation."},
    {2029, 641, u"Too many attempts to login, your account has been disabled. Ask your administrator to reactivate your account."},
    {2030, 642, u"The file you requested is missing."},
    {2031, 643, u"The file you uploaded is missing."},
    {2032, 644, u"The requested publishing result is not available."},
    {2033, 645, u"Published file not found."},
    {2034, 646, u"The requested operation will exceed your quota on the server. You can ask your Orvane Server administrator to increase the quota for your account."},
    {2035, 647, u"You can't change the user quota to a value smaller than the space currently used on the disk by the user."},
    {2036, 648, u"The UDL file is empty or malformed."},
    {2037, 649, u"Error while executing the initial SQL script."},
    {2038, 650, u"Unable to publish a file."},
    {2039, 651, u"You cannot access the requested file. The PIN code you entered was wrong, the file is no longer available or the share has been disabled by the owner of the file."},
    {2040, 652, u"The [Storage] directory doesn't exist or is not accessible from this service."},
    {2041, 653, u"The source file for the publishing task doesn't exist or is not accessible from this service."},
    {2042, 654, u"The UDL file required to create a connection with the database is missing or is not accessible from this service."},
    {2043, 655, u"The [KSE Data] directory doesn't exist or is not accessible from this service."},
    {2044, 656, u"Problem in converting the CAD file. Please verify that this is a supported format and check with the local administrator that the server is properly configured."},
    {2045, 657, u"Problem in generating the final .3D file. Please check with the local administrator that the server is properly configured."},
    {2046, 658, u"The server is experiencing some problem in accessing the published file."},
    {2047, 659, u"The publisher process is not enable to obtain access right to convert the file. Please check the server configuration with the local administrator."},
    {2048, 660, u"The server is busy. There are no resouces available to publish more files. Please try again later."},
    {2049, 105, u"The server is not able to retrieve the user information from the database. Please ask the local administrator to verify if the user data are consistent."},
    {2050, 106, u"The server is not able to retrive the 'KSE Data' path from the Windows registry."},
    {2052, 108, u"The destination folder was not found on the server disk. Your data on the server disk are not in a consistent status. Please ask the Administrator to fix the problem."},
    {2053, 130, u"The path to the destination File/Folder was too long, Please rename your File/Folder and try again."},
    {2054, 131, u"System objects cannot be deleted."},
    {2055, 132, u"Cannot restore a file/folder that has not been deleted."},
    {2056, 133, u"The Folder being Restored already exists and cannot be overwritten."},
    {2057, 134, u"Cannot move to the destination folder specified."},
    {2060, 136, u"The operation cannot be performed on the specified folder."},
    {2061, 137, u"The restore path is invalid."},
    {2062, 138, u"Shared Folder doesnt exist."},
    {2063, 139, u"Cannot move the an object that you dont own to a  shared folder."},
    {2064, 140, u"Cannot share a file that is in a shared folder, Please assign shared folder permissions, or move it to your 'My Documents' folder and share."},
    {2065, 141, u"Cannot delete a shared folder that has files or subfolders in it."},
    {3001, 661, u"The application is not authorized to access this server."},
    {32765, 600, u"Not defined error condition."},
    {32766, 602, u"Internal error."},
};

}  // namespace

// Returns whether the code is known, not whether the text fitted: a shortened message still gives
// true. With a null buffer or a zero length it only answers that question and writes nothing.
bool KS3_EnterpriseClient::GetServerErrorText(const VelResModule& texts, long code, WCHAR* buffer, size_t length) {
  // The cast keeps the low 32 bits, so a negative `long` of 64 bits gives the same number as its
  // unsigned form: 0xC00607E7 becomes 0x7E7, which is 2023. A code below the base wraps to a large
  // value, such as 5 to 0x3FFA0005, far above the last row's 32766, and is not found.
  const std::uint32_t number = static_cast<std::uint32_t>(code) - 0xC0060000u;
  const auto* end = std::end(kServerErrors);
  // Finds the first row whose number is not less than the one sought, which need not be equal to
  // it.
  const auto* found = std::lower_bound(std::begin(kServerErrors), end, number,
                                       [](const ServerErrorEntry& e, std::uint32_t n) { return e.number < n; });
  // Both tests are needed, in this order. A number above 32766 gives `end`, which must not be
  // dereferenced, and 2028 stops at the row of 2029, which the comparison turns down.
  if (found == end || found->number != number) return false;
  // A zero length must not get past here, because `length - 1` would wrap to the largest size_t
  // and the copy would overrun the buffer.
  if (buffer && length > 0) {
    const ks::wstring text = KS3_LoadText(texts, found->id, found->text);
    // One unit is held back for the terminator: a text of 15 units and a length of 10 keep 9, and
    // the zero goes to index 9. `length` counts WCHAR units, not bytes.
    const size_t kept = std::min(text.size(), length - 1);
    std::copy_n(text.data(), kept, buffer);
    // copy_n writes no terminator, so it is added here, also when `kept` is 0 and the result is an
    // empty string.
    buffer[kept] = 0;
  }
  return true;
}
