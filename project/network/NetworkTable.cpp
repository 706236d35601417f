#include "NetworkTable.h"

#include <algorithm>
#include <optional>

namespace {

const char* const Absent = "---";

std::string VerdictText(TripVerdict verdict)
{
    switch (verdict) {
    case TripVerdict::NotCalculated: return Absent;
    case TripVerdict::NoDevice: return "Аппарат защиты не задан";
    case TripVerdict::Trips: return "Срабатывание за нормативное время";
    case TripVerdict::DoesNotTrip: return "Несрабатывание за нормативное время";
    }
    return Absent;
}

// The device as its window described it: "Автомат 25 А", "Предохранитель ПН2 100 А".
std::string DeviceText(const Network& network, ElementId id)
{
    const NetworkElement& e = *network.Find(id);
    if (id == RootBoard || e.line.device.TokSR <= 0)
        return "нет";
    const DeviceWindowTexts& t = e.line.deviceTexts;
    if (e.line.device.TypeDD == 2)
        return "Предохранитель " + t.fuseType + " " + t.fuseRating + " А";
    return "Автомат " + t.ratedCurrent + " А";
}

// The figure a numeric column sorts by.
std::optional<double> ValueOf(const ElementResult& r, NetworkColumn column)
{
    switch (column) {
    case NetworkColumn::Iokz:
        return r.ok ? std::optional<double>(r.iokz) : std::nullopt;
    case NetworkColumn::MinimumCurrent: return r.minimumCurrent;
    case NetworkColumn::MaximumCurrent: return r.maximumCurrent;
    case NetworkColumn::TripCurrent:
        return r.tripCurrent > 0 ? std::optional<double>(r.tripCurrent) : std::nullopt;
    case NetworkColumn::Margin:
        return r.ok && r.tripCurrent > 0 ? std::optional<double>(r.margin) : std::nullopt;
    default: return std::nullopt;
    }
}

bool Numeric(NetworkColumn column)
{
    return column == NetworkColumn::Iokz || column == NetworkColumn::MinimumCurrent ||
           column == NetworkColumn::MaximumCurrent || column == NetworkColumn::TripCurrent ||
           column == NetworkColumn::Margin;
}

}  // namespace

const std::vector<std::string>& NetworkColumnTitles()
{
    static const std::vector<std::string> titles = {
        "Название", "Путь", "Iокз, А", "Iк1 min, А", "Iк3 max, А", "Аппарат защиты",
        "Iср, А", "Заключение", "Кратность", "Термическая стойкость жил", "Ошибка расчета",
    };
    return titles;
}

std::vector<NetworkTableRow> MakeNetworkTable(const Network& network, const NetworkResults& results,
                                              const NumberSeparators& separators)
{
    std::vector<NetworkTableRow> rows;
    for (ElementId id : network.Elements()) {
        const NetworkElement& e = *network.Find(id);
        NetworkTableRow row;
        row.id = id;
        row.kind = e.kind;
        if (const ElementResult* r = results.Of(id))
            row.result = *r;
        const ElementResult& r = row.result;
        auto current = [&](std::optional<double> value) {
            return value ? FormatCurrent(*value, separators) : std::string(Absent);
        };
        row.cells.resize(NetworkColumnCount);
        auto cell = [&row](NetworkColumn column) -> std::string& { return row.cells[static_cast<int>(column)]; };
        cell(NetworkColumn::Name) = e.name;
        cell(NetworkColumn::Path) = network.PathText(id);
        cell(NetworkColumn::Iokz) = current(ValueOf(r, NetworkColumn::Iokz));
        cell(NetworkColumn::MinimumCurrent) = current(r.minimumCurrent);
        cell(NetworkColumn::MaximumCurrent) =
            e.kind == ElementKind::Board && r.ok ? current(r.maximumCurrent) : std::string(Absent);
        cell(NetworkColumn::Device) = DeviceText(network, id);
        cell(NetworkColumn::TripCurrent) =
            r.tripCurrent > 0 ? FormatGeneralGrouped(r.tripCurrent, separators) : std::string(Absent);
        cell(NetworkColumn::Verdict) = VerdictText(r.verdict);
        const std::optional<double> margin = ValueOf(r, NetworkColumn::Margin);
        cell(NetworkColumn::Margin) = margin ? FormatGrouped(*margin, 2, separators) : std::string(Absent);
        cell(NetworkColumn::Withstands) =
            !r.withstands ? std::string(Absent) : *r.withstands ? "стойки" : "не стойки";
        cell(NetworkColumn::Failure) = r.failure.empty() && e.kind == ElementKind::Board && r.ok
                                           ? r.maximumFailure
                                           : r.failure;
        rows.push_back(std::move(row));
    }
    return rows;
}

void SortNetworkTable(std::vector<NetworkTableRow>& rows, NetworkColumn column, bool ascending)
{
    const int index = static_cast<int>(column);
    if (Numeric(column)) {
        std::stable_sort(rows.begin(), rows.end(), [&](const NetworkTableRow& a, const NetworkTableRow& b) {
            const std::optional<double> x = ValueOf(a.result, column), y = ValueOf(b.result, column);
            if (!x || !y)
                return x.has_value() && !y.has_value();
            return ascending ? *x < *y : *y < *x;
        });
        return;
    }
    std::stable_sort(rows.begin(), rows.end(), [&](const NetworkTableRow& a, const NetworkTableRow& b) {
        return ascending ? a.cells[index] < b.cells[index] : b.cells[index] < a.cells[index];
    });
}

std::string NetworkTableText(const std::vector<NetworkTableRow>& rows)
{
    std::string text;
    auto add = [&text](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0)
                text += '\t';
            for (char c : cells[i])
                text += c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
        }
        text += '\n';
    };
    add(NetworkColumnTitles());
    for (const NetworkTableRow& row : rows)
        add(row.cells);
    return text;
}
