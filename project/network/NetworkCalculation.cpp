#include "NetworkCalculation.h"

#include <algorithm>
#include <vector>

#include "MaximumCurrent.h"
#include "Numbers.h"

NetworkDescription ChainOf(const Network& network, ElementId id)
{
    NetworkDescription chain = InitialNetworkDescription();
    chain.TransPower = network.Source().TransPower;
    chain.WindKind = network.Source().WindKind;
    const std::vector<ElementId> path = network.PathTo(id);
    // path[0] is the root, which no line feeds; the editor keeps every path within six lines.
    const std::size_t lines = std::min<std::size_t>(path.empty() ? 0 : path.size() - 1, LineSectionCount);
    for (std::size_t n = 0; n < lines; ++n)
        chain.Lines[n] = network.Find(path[n + 1])->line.section;
    const NetworkElement* element = network.Find(id);
    if (element && element->kind == ElementKind::Point)
        chain.RArc = element->arcResistance;
    else
        chain.RArc = FormatExact(SuggestedArcResistance(static_cast<int>(lines)));
    return chain;
}

MinimumCurrentParameters MinimumParametersFor(const Network& network, const ProtectiveDeviceSettings& device)
{
    MinimumCurrentParameters parameters;
    parameters.networkPower = network.Source().networkPower;
    const bool fuse = device.TokSR > 0 && device.TypeDD == 2;
    parameters.uteFactor = fuse ? 1.5 : 1.25;
    return parameters;
}

double NormativeTime(const ProtectiveDeviceSettings& device)
{
    const bool fuse = device.TokSR > 0 && device.TypeDD == 2;
    return fuse && device.TimePP == 1 ? 5 : 0.4;
}

ElementResult CalculateElement(const Network& network, ElementId id)
{
    ElementResult r;
    const NetworkElement* element = network.Find(id);
    if (!element)
        return r;
    const NetworkDescription chain = ChainOf(network, id);
    const CalculationOutcome outcome = CalculateShortCircuit(chain);
    if (outcome.status != CalculationStatus::Success) {
        // The overflow's own text lacks the full stop the error box gives it.
        r.failure = outcome.status == CalculationStatus::Overflow ? outcome.message + "." : outcome.message;
        return r;
    }
    r.ok = true;
    r.iokz = outcome.result.Iokz;

    // The root board has no line, so no device of its own.
    const ProtectiveDeviceSettings device = id == RootBoard ? ProtectiveDeviceSettings{} : element->line.device;
    const bool present = device.TokSR > 0;
    r.tripCurrent = present ? device.TokSR : 0;
    const MinimumCurrentResult minimum = CalculateMinimumCurrent(
        chain, outcome.result, MinimumParametersFor(network, device), NormativeTime(device), r.tripCurrent);
    if (minimum.ok) {
        r.minimumCurrent = minimum.minimumCurrent;
        r.withstands = minimum.withstands;
    }
    r.bindingCurrent = r.minimumCurrent ? *r.minimumCurrent : r.iokz;
    if (present) {
        r.verdict = r.bindingCurrent >= r.tripCurrent ? TripVerdict::Trips : TripVerdict::DoesNotTrip;
        r.margin = r.bindingCurrent / r.tripCurrent;
    } else {
        r.verdict = TripVerdict::NoDevice;
    }

    if (element->kind == ElementKind::Board) {
        const int lines = network.Depth(id);
        if (lines >= LineSectionCount) {
            r.maximumFailure = "Щит в конце шестой линии: дальше линий нет.";
        } else {
            const MaximumCurrentChainOutcome read = ReadMaximumCurrentChain(chain, outcome.result);
            MaximumCurrentParameters parameters;
            parameters.place = lines + 1;
            parameters.networkPower = network.Source().networkPower;
            const MaximumCurrentResult maximum =
                read.ok ? SolveMaximumCurrent(read.chain, parameters) : MaximumCurrentResult{};
            if (maximum.ok)
                r.maximumCurrent = maximum.greatest;
            else
                r.maximumFailure = read.ok ? maximum.message : read.message;
        }
    }
    return r;
}

std::size_t NetworkResults::Update(const Network& network)
{
    ++pass_;
    std::size_t calculated = 0;
    // Keys of the boards on the way down; a child's key is its parent's or its own stamp, whichever
    // is greater. Stamps only grow, so any edit on the path gives every element under it a new key.
    std::unordered_map<ElementId, std::uint64_t> keys;
    keys.reserve(network.BoardCount());
    for (ElementId id : network.Elements()) {
        const NetworkElement& e = *network.Find(id);
        const std::uint64_t above = id == RootBoard ? network.SourceStamp() : keys.at(e.parent);
        const std::uint64_t key = std::max(above, e.stamp);
        if (e.kind == ElementKind::Board)
            keys.emplace(id, key);
        Entry& entry = results_[id];
        entry.seen = pass_;
        if (entry.key == key && key != 0)
            continue;
        entry.key = key;
        entry.result = CalculateElement(network, id);
        ++calculated;
    }
    std::erase_if(results_, [this](const auto& item) { return item.second.seen != pass_; });
    return calculated;
}

const ElementResult* NetworkResults::Of(ElementId id) const
{
    const auto found = results_.find(id);
    return found == results_.end() ? nullptr : &found->second.result;
}
