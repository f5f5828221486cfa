// The request signature of the enterprise services: the client proves
// which application calls by signing each request with a text made from
// its application identifier and the level the service handed out at its
// handshake. Client and server compute it the same way (the framework's
// enterprise client and the tests' loopback server both use this one).
//
//   VelApplicationId id;
//   if (!VelApplicationID("KSPR", 3, id, reason)) ...
//   std::string signature = VelSignature(id, 2);   // 46 upper-case hex digits
//
// The identifier (80 bits, most significant first):
//   bits 79..48  the four prefix letters, ASCII, first letter highest;
//   bits 47..16  the application number;
//   bits 15..0   a check word: (popcount(prefix) << 8 | popcount(number)) XOR 0xA55A.
// The signature for a level L (1 to 0xFFFFFF), three fields written as
// 20 + 20 + 6 hex digits:
//   A (80 bits)  the identifier rotated left by L mod 80, XOR the mask
//                0x5A3C96F00FC3A5693C5A;
//   B (80 bits)  the identifier's 20 nibbles in reverse order, nibble i
//                (from the most significant) plus L plus i, mod 16;
//   C (24 bits)  (low 24 bits of (L * 0x9E3779B1) >> 8) XOR the number's
//                low 24 bits XOR (popcount(A) << 16 | popcount(B) << 8 |
//                popcount(identifier)).
// The prefix and number are product settings, not secrets: the signature
// says which program calls, it authenticates nobody (the user's password
// does).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/export.h"

struct VelApplicationId {
  unsigned __int128 bits = 0;  // the low 80 bits
  std::uint32_t number = 0;
};

// False, with `reason`, when the prefix is not four letters A-Z.
KS_PLATFORM_API bool VelApplicationID(std::string_view prefix, std::uint32_t number, VelApplicationId& id,
                                      std::string& reason);
// Empty for a level outside 1..0xFFFFFF.
KS_PLATFORM_API std::string VelSignature(const VelApplicationId& id, long level);
