#include "NetworkModel.h"

#include <algorithm>

#include "MinimumCurrent.h"
#include "Numbers.h"

LineSection DefaultLineSection()
{
    return InitialNetworkDescription().Lines[1];
}

bool SameDevice(const ProtectiveDeviceSettings& a, const ProtectiveDeviceSettings& b)
{
    return a.TokAVnom == b.TokAVnom && a.KNR == b.KNR && a.KZAV == b.KZAV && a.TokNR == b.TokNR &&
           a.TypePP == b.TypePP && a.TimePP == b.TimePP && a.TokPP == b.TokPP && a.TokSR == b.TokSR &&
           a.TypeDD == b.TypeDD;
}

bool SameLine(const NetworkLine& a, const NetworkLine& b)
{
    return a.section == b.section && a.mark == b.mark && SameDevice(a.device, b.device) &&
           a.deviceTexts == b.deviceTexts;
}

std::string_view TrimName(std::string_view name)
{
    const std::size_t first = name.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = name.find_last_not_of(" \t");
    return name.substr(first, last - first + 1);
}

std::size_t CharacterCount(std::string_view utf8)
{
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

namespace {

// Control characters would break the lines of the project document and of the report.
bool HoldsControl(std::string_view name)
{
    return std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

}  // namespace

std::string CheckBoardName(std::string_view name)
{
    if (name.empty())
        return "Введите название щита.";
    if (HoldsControl(name))
        return "Название щита содержит недопустимые символы. Введите другое название.";
    return {};
}

std::string CheckPointName(std::string_view name)
{
    if (name.empty())
        return "Введите название точки короткого замыкания.";
    if (CharacterCount(name) > MaximumPointNameLength)
        return "Количество символов в названии не должно превышать 8.";
    // The report separates its cells by "|" and cannot carry one inside a cell.
    if (name.find('|') != std::string_view::npos)
        return "Символ \"|\" в названии точки недопустим. Введите другое название.";
    if (HoldsControl(name))
        return "Название точки содержит недопустимые символы. Введите другое название.";
    return {};
}

std::string CheckArcResistance(std::string_view text)
{
    const DecimalValue arc = ParseDecimal(text, DecimalSign::PointOrComma);
    if (arc.status != DecimalStatus::Valid || arc.value < 0 || arc.value > 40)
        return "Неверное сопротивление электрической дуги. Введите величину в диапазоне 0..40 мОм";
    return {};
}

std::string CheckNetworkPower(double power)
{
    MinimumCurrentParameters parameters;
    parameters.networkPower = power;
    return CheckMinimumCurrentParameters(parameters);
}

double SuggestedArcResistance(int level)
{
    if (level <= 0)
        return 15;
    if (level == 1)
        return 20;
    if (level == 2)
        return 25;
    return 30;
}

Network::Network()
{
    const NetworkDescription initial = InitialNetworkDescription();
    source_.TransPower = initial.TransPower;
    source_.WindKind = initial.WindKind;
    NetworkElement root;
    root.kind = ElementKind::Board;
    root.name = "ТП 0,4 кВ";
    root.stamp = 1;
    Index(RootBoard, root);
    elements_.emplace(RootBoard, std::move(root));
}

const NetworkElement* Network::Find(ElementId id) const
{
    const auto found = elements_.find(id);
    return found == elements_.end() ? nullptr : &found->second;
}

NetworkElement* Network::Mutable(ElementId id)
{
    const auto found = elements_.find(id);
    return found == elements_.end() ? nullptr : &found->second;
}

ElementId Network::FindBoard(std::string_view name) const
{
    const auto found = boardNames_.find(std::string(TrimName(name)));
    return found == boardNames_.end() ? NoElement : found->second;
}

ElementId Network::FindPoint(std::string_view name) const
{
    const auto found = pointNames_.find(std::string(TrimName(name)));
    return found == pointNames_.end() ? NoElement : found->second;
}

void Network::Index(ElementId id, const NetworkElement& element)
{
    (element.kind == ElementKind::Board ? boardNames_ : pointNames_)[element.name] = id;
}

void Network::Unindex(const NetworkElement& element)
{
    (element.kind == ElementKind::Board ? boardNames_ : pointNames_).erase(element.name);
}

int Network::Depth(ElementId id) const
{
    int depth = 0;
    for (const NetworkElement* e = Find(id); e && e->parent != NoElement; e = Find(e->parent))
        ++depth;
    return depth;
}

std::vector<ElementId> Network::PathTo(ElementId id) const
{
    std::vector<ElementId> path;
    for (const NetworkElement* e = Find(id); e; e = Find(e->parent)) {
        path.push_back(id);
        id = e->parent;
    }
    std::reverse(path.begin(), path.end());
    return path;
}

std::string Network::PathText(ElementId id, std::string_view separator) const
{
    std::string text;
    for (ElementId step : PathTo(id)) {
        if (!text.empty())
            text += separator;
        text += Find(step)->name;
    }
    return text;
}

std::vector<ElementId> Network::Subtree(ElementId id) const
{
    std::vector<ElementId> order;
    if (!Find(id))
        return order;
    // Depth first with an explicit stack, children pushed in reverse to come out in order.
    std::vector<ElementId> stack{id};
    while (!stack.empty()) {
        const ElementId next = stack.back();
        stack.pop_back();
        order.push_back(next);
        const NetworkElement& e = *Find(next);
        stack.insert(stack.end(), e.children.rbegin(), e.children.rend());
    }
    return order;
}

int Network::Height(ElementId id) const
{
    const NetworkElement* e = Find(id);
    if (!e)
        return 0;
    int height = 0;
    for (ElementId child : e->children)
        height = std::max(height, 1 + Height(child));   // at most six levels deep
    return height;
}

bool Network::IsUnder(ElementId id, ElementId ancestor) const
{
    for (const NetworkElement* e = Find(id); e; e = Find(e->parent)) {
        if (id == ancestor)
            return true;
        id = e->parent;
    }
    return false;
}
