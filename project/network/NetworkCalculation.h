// The fault currents of every board and point of a network, by the same calculations the main
// window and its checks use, kept up to date after edits by recomputing only what an edit reached.
//
// A point's chain is the main window's texts as the user would type them: the transformer, the
// lines from the source to the point as sections 1..k, the remaining sections as the main window
// starts them (no section, no length), Rпр the point's own text. A board is calculated as a fault
// on its busbar: the chain of the lines to it, Rпр the handbook value for its level
// (SuggestedArcResistance of its depth), and Iк3 max where the next line starts, i.e. for a device
// on the board's outgoing lines (none for a board six lines deep, which can feed nothing).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "MinimumCurrent.h"
#include "NetworkModel.h"

// The chain from the source to a board or point, as the main window's texts; RArc for a board is
// the handbook value of its level written as a number text.
NetworkDescription ChainOf(const Network& network, ElementId id);

// The minimum-current parameters of an element's check: the defaults, the network's Sк, and the
// fixed factor of the device feeding it (1.5 for a fuse, else 1.25).
MinimumCurrentParameters MinimumParametersFor(const Network& network, const ProtectiveDeviceSettings& device);
// The device's normative time: 5 s for a fuse set to 5 s, else 0.4 s.
double NormativeTime(const ProtectiveDeviceSettings& device);

enum class TripVerdict {
    NotCalculated,   // the chain was refused
    NoDevice,        // the line feeding the element has no device (or the element is the root)
    Trips,           // the binding current >= Iср
    DoesNotTrip,
};

struct ElementResult {
    bool ok = false;
    std::string failure;                  // the calculation's own message when the chain is refused
    double iokz = 0;                      // A, as CalculateShortCircuit gives it
    std::optional<double> minimumCurrent; // Iк1 min, A; none when a core melts or its chain is refused
    std::optional<bool> withstands;       // the cores' thermal withstand, with Iк1 min
    double tripCurrent = 0;               // Iср = TokSR of the feeding line's device; 0: none
    TripVerdict verdict = TripVerdict::NotCalculated;
    double bindingCurrent = 0;            // Iк1 min when found, else Iокз
    double margin = 0;                    // bindingCurrent / Iср, with a device
    // Boards only: the greatest of the maximum currents (Iк3, Iк1 max by both methods) where the
    // next line starts, or why there is none.
    std::optional<double> maximumCurrent;
    std::string maximumFailure;
};

// One element calculated from scratch.
ElementResult CalculateElement(const Network& network, ElementId id);

// The results of every element of one network, as of the last Update. The stamps that tell what
// changed belong to one network and its edits: Clear before updating with another network (one
// read from a document, say).
class NetworkResults {
public:
    void Clear() { results_.clear(); }
    // Calculates every element whose chain, device or Rпр changed since the last Update (all of
    // them the first time) and forgets deleted ones. Returns how many were calculated.
    std::size_t Update(const Network& network);
    const ElementResult* Of(ElementId id) const;
    std::size_t Size() const { return results_.size(); }

private:
    struct Entry {
        std::uint64_t key = 0;   // the greatest stamp on the element's path when it was calculated
        std::uint64_t seen = 0;
        ElementResult result;
    };
    std::unordered_map<ElementId, Entry> results_;
    std::uint64_t pass_ = 0;
};
