// Every change of a network, each applied fully or not at all, with the user's undo and redo.
// A refused change leaves the network as it was and says why in Russian.
//
// The rules it keeps:
// - board names are unique among boards, point names among points; names are compared and kept
//   trimmed of blanks at both ends, letter case as typed; a point's name has 1..8 characters;
// - no element lies more than six lines (LineSectionCount) below the source, as the calculation
//   takes at most six sections;
// - at most MaximumPoints points and MaximumBoards boards (the root included);
// - the root board (the transformer's busbar) has no line and cannot be deleted, moved or copied.
//
// A change that changes nothing (a line set to what it is, a move to its own board) is accepted
// and leaves no undo step.
//
// Pasting keeps every copied name that is free. A board whose name is taken becomes "name (k)"
// with the smallest k >= 2 that is free. A point whose name is taken becomes the first
// 8 − length("(k)") characters of its name (trailing blanks dropped) followed by "(k)", again
// with the smallest free k >= 2: "гр.1" -> "гр.1(2)", "ЩО-1гр12" -> "ЩО-1г(2)". Names given to
// earlier elements of the same paste count as taken.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "NetworkModel.h"

struct EditOutcome {
    bool ok = false;
    std::string message;              // Russian, when refused
    ElementId element = NoElement;    // the element added or pasted (its top), else the one edited
};

// A copied board or point with everything under it, apart from any network.
struct NetworkClip {
    struct Item {
        ElementKind kind = ElementKind::Board;
        std::string name;
        NetworkLine line;
        std::string arcResistance;
        int parent = -1;   // index of an earlier item; -1 for the copied element itself
    };
    std::vector<Item> items;   // parents before children, children in order
};

// How many steps undo keeps; older ones are forgotten. A step that deleted elements keeps them
// until it is forgotten, so the steps together keep at most UndoElementBudget elements (the
// newest step whatever its size): a few deletions of a network at the bounds cannot pile up
// gigabytes, and ordinary edits keep all UndoDepth steps.
constexpr std::size_t UndoDepth = 200;
constexpr std::size_t UndoElementBudget = 100000;

class NetworkEditor {
public:
    NetworkEditor() = default;
    explicit NetworkEditor(Network network) : network_(std::move(network)) {}

    const Network& Current() const { return network_; }
    // The network, leaving this editor with an empty one and no history.
    Network Take();

    // A new line from board `parent`, ending at a new board or point, as the parent's last line.
    EditOutcome AddBoard(ElementId parent, std::string_view name, const NetworkLine& line);
    EditOutcome AddPoint(ElementId parent, std::string_view name, const NetworkLine& line,
                         std::string_view arcResistance = "40");
    EditOutcome Rename(ElementId id, std::string_view name);
    // The line feeding `id`: its sections, mark and device at once, or one of them.
    EditOutcome SetLine(ElementId id, const NetworkLine& line);
    EditOutcome SetSection(ElementId id, const LineSection& section);
    EditOutcome SetMark(ElementId id, std::string_view mark);
    EditOutcome SetDevice(ElementId id, const ProtectiveDeviceSettings& device, const DeviceWindowTexts& texts);
    EditOutcome SetArcResistance(ElementId point, std::string_view text);
    EditOutcome SetSource(const NetworkSource& source);
    // Deletes the line feeding `id` with everything under it.
    EditOutcome Delete(ElementId id);
    // The line feeding `id`, with everything under it, becomes board `parent`'s last line.
    EditOutcome Move(ElementId id, ElementId parent);

    // Copies `id` (not the root) with everything under it; an empty clip for the root or no element.
    NetworkClip Copy(ElementId id) const;
    // Puts the clip under board `parent` as its last line, names made unique (see above).
    EditOutcome Paste(const NetworkClip& clip, ElementId parent);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    EditOutcome Undo();
    EditOutcome Redo();

private:
    // One change, which can be applied either way.
    struct Step {
        enum class Kind { Insert, Remove, Replace, Move, Source } kind = Kind::Insert;
        ElementId id = NoElement;
        // Insert, Remove: the subtree with its ids, the top first; where its top stands.
        std::vector<std::pair<ElementId, NetworkElement>> subtree;
        ElementId parent = NoElement;
        std::size_t position = 0;
        // Replace: the element's name, line and Rпр before and after (children unused).
        NetworkElement before, after;
        // Move: the other place.
        ElementId toParent = NoElement;
        std::size_t toPosition = 0;
        // Source.
        NetworkSource sourceBefore, sourceAfter;
    };

    EditOutcome Record(Step step);
    void Apply(Step& step, bool forward);
    void InsertSubtree(Step& step);
    void TrimHistory();
    void RemoveSubtree(Step& step);
    void PlaceAt(ElementId id, ElementId parent, std::size_t position);
    std::size_t Unplace(ElementId id);
    EditOutcome Replace(ElementId id, const NetworkElement& after);
    EditOutcome CheckBoard(ElementId parent) const;
    std::string DepthRefusal(ElementId parent, const std::vector<std::string>& below) const;
    std::vector<std::string> DeepestNames(ElementId id) const;

    Network network_;
    std::deque<Step> undo_;
    std::vector<Step> redo_;
};

// The message of a chain of more than six lines, naming its path from the root board.
std::string DepthMessage(const std::vector<std::string>& path);
