#include "NetworkEditor.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "Numbers.h"

namespace {

EditOutcome Refused(std::string message)
{
    return EditOutcome{false, std::move(message), NoElement};
}

EditOutcome Done(ElementId id)
{
    return EditOutcome{true, {}, id};
}

const char* const NoBoard = "Выберите щит.";
const char* const NoElementText = "Выберите щит или точку.";
const char* const RootText = "Шины трансформатора не питаются линией: их нельзя удалить, перенести или скопировать.";
const char* const TooManyPoints = "В сети не может быть больше 10\u00A0000 точек.";
const char* const TooManyBoards = "В сети не может быть больше 2\u00A0000 щитов.";
const char* const BoardNameTaken = "Щит с таким названием уже есть. Введите другое название.";
const char* const PointNameTaken = "Такое название уже есть. Введите другое.";

// A free name for a pasted element, by the rule in the header.
std::string FreeName(const std::string& name, ElementKind kind, const std::unordered_set<std::string>& taken,
                     std::unordered_map<std::string, int>& nextSuffix)
{
    if (!taken.count(name))
        return name;
    // Resuming from the last suffix tried for this name keeps a paste of many equal names linear.
    int& k = nextSuffix[name];
    k = std::max(k, 2);
    for (;; ++k) {
        const std::string suffix = "(" + FormatGeneral(k, NumberSeparators{}) + ")";
        std::string candidate;
        if (kind == ElementKind::Board) {
            candidate = name + " " + suffix;
        } else {
            const std::size_t keep = MaximumPointNameLength > suffix.size() ? MaximumPointNameLength - suffix.size() : 0;
            std::size_t bytes = 0, characters = 0;
            while (bytes < name.size() && characters < keep) {
                ++bytes;
                while (bytes < name.size() && (static_cast<unsigned char>(name[bytes]) & 0xC0) == 0x80)
                    ++bytes;
                ++characters;
            }
            candidate = std::string(TrimName(name.substr(0, bytes))) + suffix;
        }
        if (!taken.count(candidate))
            return candidate;
    }
}

}  // namespace

std::string DepthMessage(const std::vector<std::string>& path)
{
    std::string text = "Глубина сети больше шести линий: ";
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (i > 0)
            text += " → ";
        text += path[i];
    }
    return text;
}

Network NetworkEditor::Take()
{
    Network taken = std::move(network_);
    network_ = Network();
    undo_.clear();
    redo_.clear();
    return taken;
}

std::vector<std::string> NetworkEditor::DeepestNames(ElementId id) const
{
    std::vector<std::string> names;
    for (const NetworkElement* e = network_.Find(id); e;) {
        names.push_back(e->name);
        const NetworkElement* deepest = nullptr;
        int height = -1;
        for (ElementId child : e->children) {
            const int h = network_.Height(child);
            if (h > height) {
                height = h;
                deepest = network_.Find(child);
            }
        }
        e = deepest;
    }
    return names;
}

std::string NetworkEditor::DepthRefusal(ElementId parent, const std::vector<std::string>& below) const
{
    std::vector<std::string> path;
    for (ElementId step : network_.PathTo(parent))
        path.push_back(network_.Find(step)->name);
    path.insert(path.end(), below.begin(), below.end());
    return DepthMessage(path);
}

EditOutcome NetworkEditor::CheckBoard(ElementId parent) const
{
    const NetworkElement* board = network_.Find(parent);
    if (!board || board->kind != ElementKind::Board)
        return Refused(NoBoard);
    return Done(parent);
}

EditOutcome NetworkEditor::AddBoard(ElementId parent, std::string_view name, const NetworkLine& line)
{
    if (EditOutcome check = CheckBoard(parent); !check.ok)
        return check;
    const std::string trimmed(TrimName(name));
    if (std::string refusal = CheckBoardName(trimmed); !refusal.empty())
        return Refused(std::move(refusal));
    if (network_.FindBoard(trimmed) != NoElement)
        return Refused(BoardNameTaken);
    if (network_.Depth(parent) + 1 > LineSectionCount)
        return Refused(DepthRefusal(parent, {trimmed}));
    if (network_.BoardCount() >= MaximumBoards)
        return Refused(TooManyBoards);
    NetworkElement element;
    element.kind = ElementKind::Board;
    element.name = trimmed;
    element.parent = parent;
    element.line = line;
    Step step;
    step.kind = Step::Kind::Insert;
    step.id = network_.nextId_++;
    step.subtree.emplace_back(step.id, std::move(element));
    step.parent = parent;
    step.position = network_.Find(parent)->children.size();
    return Record(std::move(step));
}

EditOutcome NetworkEditor::AddPoint(ElementId parent, std::string_view name, const NetworkLine& line,
                                    std::string_view arcResistance)
{
    if (EditOutcome check = CheckBoard(parent); !check.ok)
        return check;
    const std::string trimmed(TrimName(name));
    if (std::string refusal = CheckPointName(trimmed); !refusal.empty())
        return Refused(std::move(refusal));
    if (network_.FindPoint(trimmed) != NoElement)
        return Refused(PointNameTaken);
    if (std::string refusal = CheckArcResistance(arcResistance); !refusal.empty())
        return Refused(std::move(refusal));
    if (network_.Depth(parent) + 1 > LineSectionCount)
        return Refused(DepthRefusal(parent, {trimmed}));
    if (network_.PointCount() >= MaximumPoints)
        return Refused(TooManyPoints);
    NetworkElement element;
    element.kind = ElementKind::Point;
    element.name = trimmed;
    element.parent = parent;
    element.line = line;
    element.arcResistance = std::string(arcResistance);
    Step step;
    step.kind = Step::Kind::Insert;
    step.id = network_.nextId_++;
    step.subtree.emplace_back(step.id, std::move(element));
    step.parent = parent;
    step.position = network_.Find(parent)->children.size();
    return Record(std::move(step));
}

EditOutcome NetworkEditor::Replace(ElementId id, const NetworkElement& after)
{
    const NetworkElement* current = network_.Find(id);
    Step step;
    step.kind = Step::Kind::Replace;
    step.id = id;
    step.before.kind = step.after.kind = current->kind;
    step.before.name = current->name;
    step.before.line = current->line;
    step.before.arcResistance = current->arcResistance;
    step.after.name = after.name;
    step.after.line = after.line;
    step.after.arcResistance = after.arcResistance;
    if (step.before.name == step.after.name && SameLine(step.before.line, step.after.line) &&
        step.before.arcResistance == step.after.arcResistance)
        return Done(id);   // nothing changes: no step to undo
    return Record(std::move(step));
}

EditOutcome NetworkEditor::Rename(ElementId id, std::string_view name)
{
    const NetworkElement* e = network_.Find(id);
    if (!e)
        return Refused(NoElementText);
    const std::string trimmed(TrimName(name));
    const bool board = e->kind == ElementKind::Board;
    if (std::string refusal = board ? CheckBoardName(trimmed) : CheckPointName(trimmed); !refusal.empty())
        return Refused(std::move(refusal));
    const ElementId holder = board ? network_.FindBoard(trimmed) : network_.FindPoint(trimmed);
    if (holder != NoElement && holder != id)
        return Refused(board ? BoardNameTaken : PointNameTaken);
    NetworkElement after = *e;
    after.name = trimmed;
    return Replace(id, after);
}

EditOutcome NetworkEditor::SetLine(ElementId id, const NetworkLine& line)
{
    const NetworkElement* e = network_.Find(id);
    if (!e)
        return Refused(NoElementText);
    if (id == RootBoard)
        return Refused(RootText);
    NetworkElement after = *e;
    after.line = line;
    return Replace(id, after);
}

EditOutcome NetworkEditor::SetSection(ElementId id, const LineSection& section)
{
    const NetworkElement* e = network_.Find(id);
    if (!e)
        return Refused(NoElementText);
    NetworkLine line = e->line;
    line.section = section;
    return SetLine(id, line);
}

EditOutcome NetworkEditor::SetMark(ElementId id, std::string_view mark)
{
    const NetworkElement* e = network_.Find(id);
    if (!e)
        return Refused(NoElementText);
    NetworkLine line = e->line;
    line.mark = std::string(mark);
    return SetLine(id, line);
}

EditOutcome NetworkEditor::SetDevice(ElementId id, const ProtectiveDeviceSettings& device,
                                     const DeviceWindowTexts& texts)
{
    const NetworkElement* e = network_.Find(id);
    if (!e)
        return Refused(NoElementText);
    NetworkLine line = e->line;
    line.device = device;
    line.deviceTexts = texts;
    return SetLine(id, line);
}

EditOutcome NetworkEditor::SetArcResistance(ElementId point, std::string_view text)
{
    const NetworkElement* e = network_.Find(point);
    if (!e || e->kind != ElementKind::Point)
        return Refused("Выберите точку короткого замыкания.");
    if (std::string refusal = CheckArcResistance(text); !refusal.empty())
        return Refused(std::move(refusal));
    NetworkElement after = *e;
    after.arcResistance = std::string(text);
    return Replace(point, after);
}

EditOutcome NetworkEditor::SetSource(const NetworkSource& source)
{
    if (std::string refusal = CheckNetworkPower(source.networkPower); !refusal.empty())
        return Refused(std::move(refusal));
    if (source == network_.source_)
        return Done(RootBoard);
    Step step;
    step.kind = Step::Kind::Source;
    step.sourceBefore = network_.source_;
    step.sourceAfter = source;
    return Record(std::move(step));
}

EditOutcome NetworkEditor::Delete(ElementId id)
{
    const NetworkElement* e = network_.Find(id);
    if (!e)
        return Refused(NoElementText);
    if (id == RootBoard)
        return Refused(RootText);
    Step step;
    step.kind = Step::Kind::Remove;
    step.id = id;
    return Record(std::move(step));
}

EditOutcome NetworkEditor::Move(ElementId id, ElementId parent)
{
    const NetworkElement* e = network_.Find(id);
    if (!e)
        return Refused(NoElementText);
    if (id == RootBoard)
        return Refused(RootText);
    if (EditOutcome check = CheckBoard(parent); !check.ok)
        return check;
    if (network_.IsUnder(parent, id))
        return Refused("Линию нельзя перенести в щит, который она сама питает.");
    if (parent == e->parent)
        return Done(id);
    if (network_.Depth(parent) + 1 + network_.Height(id) > LineSectionCount)
        return Refused(DepthRefusal(parent, DeepestNames(id)));
    Step step;
    step.kind = Step::Kind::Move;
    step.id = id;
    step.parent = e->parent;
    const auto& siblings = network_.Find(e->parent)->children;
    step.position = static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), id) - siblings.begin());
    step.toParent = parent;
    step.toPosition = network_.Find(parent)->children.size();
    return Record(std::move(step));
}

NetworkClip NetworkEditor::Copy(ElementId id) const
{
    NetworkClip clip;
    if (id == RootBoard || !network_.Find(id))
        return clip;
    std::unordered_map<ElementId, int> index;
    for (ElementId next : network_.Subtree(id)) {
        const NetworkElement& e = *network_.Find(next);
        index[next] = static_cast<int>(clip.items.size());
        clip.items.push_back({e.kind, e.name, e.line, e.arcResistance, next == id ? -1 : index.at(e.parent)});
    }
    return clip;
}

EditOutcome NetworkEditor::Paste(const NetworkClip& clip, ElementId parent)
{
    if (clip.items.empty())
        return Refused("Нечего вставлять: сначала скопируйте щит или точку.");
    if (EditOutcome check = CheckBoard(parent); !check.ok)
        return check;
    // The clip is checked as if it came from anywhere: parents before children, one top.
    std::vector<int> level(clip.items.size(), 0);
    std::size_t boards = 0, points = 0;
    int deepest = 0;
    for (std::size_t i = 0; i < clip.items.size(); ++i) {
        const NetworkClip::Item& item = clip.items[i];
        const bool top = i == 0;
        if (top != (item.parent < 0) || item.parent >= static_cast<int>(i) ||
            (!top && clip.items[static_cast<std::size_t>(item.parent)].kind != ElementKind::Board))
            return Refused("Скопированная часть сети повреждена.");
        level[i] = top ? 0 : level[static_cast<std::size_t>(item.parent)] + 1;
        if (level[i] > level[static_cast<std::size_t>(deepest)])
            deepest = static_cast<int>(i);
        (item.kind == ElementKind::Board ? boards : points) += 1;
    }
    if (network_.Depth(parent) + 1 + level[static_cast<std::size_t>(deepest)] > LineSectionCount) {
        std::vector<std::string> below;
        for (int i = deepest; i >= 0; i = clip.items[static_cast<std::size_t>(i)].parent)
            below.insert(below.begin(), clip.items[static_cast<std::size_t>(i)].name);
        return Refused(DepthRefusal(parent, below));
    }
    if (network_.PointCount() + points > MaximumPoints)
        return Refused(TooManyPoints);
    if (network_.BoardCount() + boards > MaximumBoards)
        return Refused(TooManyBoards);

    std::unordered_set<std::string> boardNames, pointNames;
    for (const auto& [name, id] : network_.boardNames_)
        boardNames.insert(name);
    for (const auto& [name, id] : network_.pointNames_)
        pointNames.insert(name);
    std::unordered_map<std::string, int> boardSuffix, pointSuffix;
    Step step;
    step.kind = Step::Kind::Insert;
    step.parent = parent;
    step.position = network_.Find(parent)->children.size();
    step.subtree.reserve(clip.items.size());
    for (std::size_t i = 0; i < clip.items.size(); ++i) {
        const NetworkClip::Item& item = clip.items[i];
        const bool board = item.kind == ElementKind::Board;
        const std::string trimmed(TrimName(item.name));
        if (std::string refusal = board ? CheckBoardName(trimmed) : CheckPointName(trimmed); !refusal.empty())
            return Refused(std::move(refusal));
        if (!board) {
            if (std::string refusal = CheckArcResistance(item.arcResistance); !refusal.empty())
                return Refused(std::move(refusal));
        }
        auto& taken = board ? boardNames : pointNames;
        NetworkElement element;
        element.kind = item.kind;
        element.name = FreeName(trimmed, item.kind, taken, board ? boardSuffix : pointSuffix);
        taken.insert(element.name);
        element.line = item.line;
        element.arcResistance = item.arcResistance;
        const ElementId id = network_.nextId_ + i;
        element.parent = i == 0 ? parent : network_.nextId_ + static_cast<ElementId>(item.parent);
        if (i > 0)
            step.subtree[static_cast<std::size_t>(item.parent)].second.children.push_back(id);
        step.subtree.emplace_back(id, std::move(element));
    }
    network_.nextId_ += clip.items.size();
    step.id = step.subtree.front().first;
    return Record(std::move(step));
}
