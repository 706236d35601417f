// The supply network as a tree: the transformer's 0.4 kV busbar (the root board) feeds boards
// through lines, and boards feed further boards or final circuits ending at fault points. Each
// board or point is fed by exactly one line, so a line is kept with the element it ends at and
// is named by that element's id. Window-free, standard library only: the network window shows
// and edits this model, NetworkEditor changes it, NetworkCalculation computes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "DeviceSettings.h"
#include "ShortCircuit.h"

// Names an element for as long as it exists; ids are never reused, so an undo step can put an
// element back under its old id.
using ElementId = std::uint64_t;
constexpr ElementId NoElement = 0;
constexpr ElementId RootBoard = 1;

constexpr std::size_t MaximumPoints = 10000;
constexpr std::size_t MaximumBoards = 2000;   // the root board included
constexpr std::size_t MaximumPointNameLength = 8;   // characters, as the report names its points

// The transformer and the supply network above it.
struct NetworkSource {
    std::string TransPower = "250";   // as the main window's texts
    std::string WindKind = "T/Y-0";
    double networkPower = 0;          // Sк at the high-voltage side, MV·A; 0: not counted
    bool operator==(const NetworkSource&) const = default;
};

// A line feeding a board or a point: the main window's section texts, read by the same calculation.
struct NetworkLine {
    LineSection section;
    std::string mark;                  // cable mark, free text ("ВВГнг-LS 3×2,5"), may be empty
    ProtectiveDeviceSettings device;   // at the line's start; TokSR <= 0: no device
    DeviceWindowTexts deviceTexts;
};

enum class ElementKind { Board, Point };

struct NetworkElement {
    ElementKind kind = ElementKind::Board;
    std::string name;
    ElementId parent = NoElement;      // the board whose line feeds it; NoElement for the root
    NetworkLine line;                  // unused for the root
    std::string arcResistance = "40";  // points: Rпр, mOhm, as the main window's text
    std::vector<ElementId> children;   // boards: the elements its lines feed, in the user's order
    // Changed to a new value by every edit that can change what is calculated for this element
    // or anything under it; the calculation compares it to know what to recompute.
    std::uint64_t stamp = 0;
};

// The section texts of a new line: the main window's second section as it starts.
LineSection DefaultLineSection();

// Whether two device records are the same, field by field (the device header has no comparison).
bool SameDevice(const ProtectiveDeviceSettings& a, const ProtectiveDeviceSettings& b);
bool SameLine(const NetworkLine& a, const NetworkLine& b);

// Text without blanks (spaces, tabs) at either end.
std::string_view TrimName(std::string_view name);
// Characters of a UTF-8 text, not bytes.
std::size_t CharacterCount(std::string_view utf8);

// The rule for a board's or a point's name (already trimmed): the Russian refusal, or empty.
// Uniqueness is the network's to check.
std::string CheckBoardName(std::string_view name);
std::string CheckPointName(std::string_view name);
// The rule for a point's Rпр text (as the calculation reads it, 0..40 mOhm): the refusal, or empty.
std::string CheckArcResistance(std::string_view text);
// The rule for the network's Sк: the refusal, or empty.
std::string CheckNetworkPower(double power);

// A handbook practice for the contact and arc resistance of a fault at a given level of the
// network: about 15 mOhm at the transformer's board (level 0), 20 at a first-level board, 25 at
// the second, 30 beyond. Offered to the window as a default; the calculation never applies it
// to a point on its own.
double SuggestedArcResistance(int level);

// The tree. Read it through the const functions; change it only through NetworkEditor, which
// keeps the names, the depth and the bounds valid.
class Network {
public:
    Network();   // the root board «ТП 0,4 кВ» alone, the main window's initial transformer

    const NetworkSource& Source() const { return source_; }
    std::uint64_t SourceStamp() const { return sourceStamp_; }

    const NetworkElement* Find(ElementId id) const;
    const NetworkElement& Root() const { return *Find(RootBoard); }
    ElementId FindBoard(std::string_view name) const;   // by trimmed name; NoElement when none
    ElementId FindPoint(std::string_view name) const;

    std::size_t BoardCount() const { return boardNames_.size(); }
    std::size_t PointCount() const { return pointNames_.size(); }

    // Lines from the source to the element: 0 for the root.
    int Depth(ElementId id) const;
    // The elements from the root to `id`, both included.
    std::vector<ElementId> PathTo(ElementId id) const;
    // «ТП 0,4 кВ / ВРУ-1 / ЩР-2 / гр.3».
    std::string PathText(ElementId id, std::string_view separator = " / ") const;
    // `id` and everything under it, parents before children, in the children's order.
    std::vector<ElementId> Subtree(ElementId id) const;
    // Lines from `id` down to the deepest element under it (0 for a point or an empty board).
    int Height(ElementId id) const;
    // True when `id` is `ancestor` or lies under it.
    bool IsUnder(ElementId id, ElementId ancestor) const;

    // Every element, parents before children.
    std::vector<ElementId> Elements() const { return Subtree(RootBoard); }

private:
    friend class NetworkEditor;

    NetworkElement* Mutable(ElementId id);
    void Index(ElementId id, const NetworkElement& element);
    void Unindex(const NetworkElement& element);

    NetworkSource source_;
    std::uint64_t sourceStamp_ = 1;
    std::unordered_map<ElementId, NetworkElement> elements_;
    std::unordered_map<std::string, ElementId> boardNames_, pointNames_;
    ElementId nextId_ = RootBoard + 1;
    std::uint64_t nextStamp_ = 2;
};
