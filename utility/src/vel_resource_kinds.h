// The resource kinds of a language file beyond its texts and data: each
// element read into the binary form of its Windows resource type, which
// the window layer's loaders read through FindResourceW.
//
//   <accelerators id="1048">                       RT_ACCELERATOR
//     <accel key="O" modifiers="ctrl" command="57601"/>
//     <accel char="?" command="57664"/>
//   </accelerators>
//   <menu id="135">                                RT_MENU
//     <popup text="&amp;Document">
//       <item command="32777" text="&amp;Rename..." state="grayed checked"/>
//       <separator/>
//       <popup text="New">...</popup>
//     </popup>
//   </menu>
//   <dialog id="101" style="0x80C800C8" exstyle="0" x="0" y="0" width="253" height="133"
//           caption="Kestrane" font="8" face="MS Shell Dlg">   RT_DIALOG
//     <control class="Button" id="1" text="OK" x="40" y="39" width="50" height="14" style="0x50010001"/>
//   </dialog>
//
// An accelerator names a virtual key ("A".."Z", "0".."9", "F1".."F24",
// Back, Tab, Return, Escape, Space, PageUp, PageDown, End, Home, Left, Up,
// Right, Down, Insert, Delete, or a number) with `key`, or one character
// with `char`; `modifiers` joins ctrl, shift and alt with "+"; a table
// holds at least one. A menu item's `state` lists grayed, disabled and
// checked. Numbers are decimal or 0x hexadecimal; ids and commands
// 0..65535, styles 32 bits, dialog coordinates 16-bit signed. A control's
// class is Button, Edit, Static, ListBox, ScrollBar or ComboBox (the
// predefined classes) or the name of a registered class. Anything else is
// a malformed file.
#pragma once

#include <libxml/tree.h>

#include <string>

namespace vel_resources {

// The binary resource of one kind element; false for a malformed one.
bool ReadAccelerators(xmlNode* element, std::string& bytes);
bool ReadMenu(xmlNode* element, std::string& bytes);
bool ReadDialog(xmlNode* element, std::string& bytes);
// A bar layout (vel_resource_commandbars.cpp).
bool ReadCommandBars(xmlNode* element, std::string& bytes);

// Shared with the file reader.
std::string Attribute(xmlNode* node, const char* name);
bool HasAttribute(xmlNode* node, const char* name);
bool IsElement(xmlNode* node, const char* name);
// RFC 4648 base64 with white space between the characters; false for
// anything else.
bool DecodeBase64(const std::string& text, std::string& bytes);
// A decimal or 0x-hexadecimal number within [low, high].
bool ParseNumber(const std::string& text, long long low, long long high, long long& value);

}  // namespace vel_resources
