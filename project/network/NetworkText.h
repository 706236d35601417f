// The network's lines in a project document, and reading them back.
//
// One "key=value" line per element, values split into fields by "|"; a field escapes "\", "|",
// LF, CR and NUL as \\, \|, \n, \r, \0 (the rule of the point records). Numbers of the device
// record and Sк are written exactly (FormatExact), so a network reads back to the last bit.
//   источник=<power>|<winding scheme>|<Sк, MV·A>
//   шины=<the root board's name>
//   щит=<name>|<board feeding it>|<line>
//   точка=<name>|<board feeding it>|<line>|<Rпр>
// where <line> is the six section texts (type, material, phase and neutral section, length,
// parallel conductors), the cable mark, the nine device window texts and the nine fields of the
// device record. Elements are written parents first, children in their order; reading takes any
// order and keeps the order of each board's lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "NetworkModel.h"

std::string WriteNetwork(const Network& network);

struct NetworkReading {
    std::optional<Network> network;
    std::string refusal;   // Russian, for the user, when network is absent
};
// Refuses (never partly reads) a damaged text: an unknown key or board, a cycle of boards,
// a repeated name, a chain of more than six lines, more elements than the bounds allow, a bad
// number or escape. Reading is linear in the size of the text.
NetworkReading ReadNetwork(std::string_view text);
