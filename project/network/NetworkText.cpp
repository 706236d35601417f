#include "NetworkText.h"

#include <array>
#include <unordered_map>
#include <vector>

#include "NetworkEditor.h"
#include "Numbers.h"

namespace {

constexpr std::string_view SourceKey = "источник";
constexpr std::string_view RootKey = "шины";
constexpr std::string_view BoardKey = "щит";
constexpr std::string_view PointKey = "точка";

constexpr std::string_view Breaker = "автомат";
constexpr std::string_view Fuse = "предохранитель";
constexpr std::string_view Yes = "да";
constexpr std::string_view No = "нет";

constexpr std::size_t LineFieldCount = 6 + 1 + 9 + 9;
constexpr std::size_t BoardFieldCount = 2 + LineFieldCount;
constexpr std::size_t PointFieldCount = BoardFieldCount + 1;

void AddField(std::string& text, std::string_view field, bool first = false)
{
    if (!first)
        text += '|';
    for (char c : field) {
        switch (c) {
        case '\\': text += "\\\\"; break;
        case '|': text += "\\|"; break;
        case '\n': text += "\\n"; break;
        case '\r': text += "\\r"; break;
        case '\0': text += "\\0"; break;
        default: text += c;
        }
    }
}

void AddLineFields(std::string& text, const NetworkLine& line)
{
    const LineSection& s = line.section;
    for (const std::string* field : {&s.KindPerform, &s.Stuff, &s.Ff, &s.Fn, &s.Length, &s.QuanPar, &line.mark})
        AddField(text, *field);
    const DeviceWindowTexts& t = line.deviceTexts;
    for (std::string_view field : {t.breaker ? Breaker : Fuse, std::string_view(t.ratedCurrent),
                                   std::string_view(t.release), t.releaseCurrentGiven ? Yes : No,
                                   std::string_view(t.breakerFactor), std::string_view(t.fuseType),
                                   std::string_view(t.fuseRating), std::string_view(t.fuseFactor),
                                   std::string_view(t.fuseTime)})
        AddField(text, field);
    const ProtectiveDeviceSettings& d = line.device;
    for (double value : {static_cast<double>(d.TypeDD), d.TokAVnom, d.KNR, d.KZAV, d.TokNR,
                         static_cast<double>(d.TypePP), static_cast<double>(d.TimePP), d.TokPP, d.TokSR})
        AddField(text, FormatExact(value));
}

// Splits `value` into `fields`, reusing their storage; false on a bad escape.
bool SplitFields(std::string_view value, std::vector<std::string>& fields)
{
    std::size_t count = 0;
    auto next = [&]() -> std::string& {
        if (count == fields.size())
            fields.emplace_back();
        std::string& field = fields[count++];
        field.clear();
        return field;
    };
    std::string* field = &next();
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '|') {
            field = &next();
            continue;
        }
        if (c != '\\') {
            *field += c;
            continue;
        }
        if (++i == value.size())
            return false;
        switch (value[i]) {
        case '\\': *field += '\\'; break;
        case '|': *field += '|'; break;
        case '0': *field += '\0'; break;
        case 'n': *field += '\n'; break;
        case 'r': *field += '\r'; break;
        default: return false;
        }
    }
    fields.resize(count);
    return true;
}

std::optional<double> ReadNumber(const std::string& text)
{
    const DecimalValue value = ParseDecimal(text);
    if (value.status != DecimalStatus::Valid)
        return std::nullopt;
    return value.value;
}

// The line's fields from `first` on; false when a number or a choice is bad.
bool ReadLineFields(const std::vector<std::string>& f, std::size_t first, NetworkLine& line)
{
    LineSection& s = line.section;
    std::size_t i = first;
    for (std::string* field : {&s.KindPerform, &s.Stuff, &s.Ff, &s.Fn, &s.Length, &s.QuanPar, &line.mark})
        *field = f[i++];
    DeviceWindowTexts& t = line.deviceTexts;
    if (f[i] != Breaker && f[i] != Fuse)
        return false;
    t.breaker = f[i++] == Breaker;
    t.ratedCurrent = f[i++];
    t.release = f[i++];
    if (f[i] != Yes && f[i] != No)
        return false;
    t.releaseCurrentGiven = f[i++] == Yes;
    for (std::string* field : {&t.breakerFactor, &t.fuseType, &t.fuseRating, &t.fuseFactor, &t.fuseTime})
        *field = f[i++];
    ProtectiveDeviceSettings& d = line.device;
    for (int* whole : {&d.TypeDD}) {
        const std::optional<std::int32_t> value = ParseInteger(f[i++]);
        if (!value)
            return false;
        *whole = *value;
    }
    for (double* number : {&d.TokAVnom, &d.KNR, &d.KZAV, &d.TokNR}) {
        const std::optional<double> value = ReadNumber(f[i++]);
        if (!value)
            return false;
        *number = *value;
    }
    for (int* whole : {&d.TypePP, &d.TimePP}) {
        const std::optional<std::int32_t> value = ParseInteger(f[i++]);
        if (!value)
            return false;
        *whole = *value;
    }
    for (double* number : {&d.TokPP, &d.TokSR}) {
        const std::optional<double> value = ReadNumber(f[i++]);
        if (!value)
            return false;
        *number = *value;
    }
    return true;
}

// A board or point line as read, before the tree is built.
struct ReadElement {
    ElementKind kind = ElementKind::Board;
    std::string name, parent, arcResistance;
    NetworkLine line;
    std::size_t lineNumber = 0;
};

std::string AtLine(std::size_t number, std::string_view reason)
{
    return "строка " + FormatGeneral(static_cast<double>(number), NumberSeparators{}) + ": " + std::string(reason);
}

}  // namespace

std::string WriteNetwork(const Network& network)
{
    std::string text;
    const NetworkSource& source = network.Source();
    text += SourceKey;
    text += '=';
    AddField(text, source.TransPower, true);
    AddField(text, source.WindKind);
    AddField(text, FormatExact(source.networkPower));
    text += '\n';
    text += RootKey;
    text += '=';
    AddField(text, network.Root().name, true);
    text += '\n';
    for (ElementId id : network.Elements()) {
        if (id == RootBoard)
            continue;
        const NetworkElement& e = *network.Find(id);
        text += e.kind == ElementKind::Board ? BoardKey : PointKey;
        text += '=';
        AddField(text, e.name, true);
        AddField(text, network.Find(e.parent)->name);
        AddLineFields(text, e.line);
        if (e.kind == ElementKind::Point)
            AddField(text, e.arcResistance);
        text += '\n';
    }
    return text;
}

NetworkReading ReadNetwork(std::string_view text)
{
    NetworkReading reading;
    auto refuse = [&reading](std::string reason) {
        reading.refusal = std::move(reason);
        return reading;
    };

    std::optional<NetworkSource> source;
    std::optional<std::string> rootName;
    std::vector<ReadElement> elements;
    std::size_t boards = 1, points = 0;
    std::vector<std::string> f;
    std::size_t start = 0, lineNumber = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (line.empty())
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return refuse(AtLine(lineNumber, "строка без знака \"=\""));
        const std::string_view key = line.substr(0, equals);
        if (!SplitFields(line.substr(equals + 1), f))
            return refuse(AtLine(lineNumber, "неверная escape-последовательность"));
        if (key == SourceKey) {
            if (source)
                return refuse(AtLine(lineNumber, "трансформатор описан дважды"));
            const std::optional<double> power = f.size() == 3 ? ReadNumber(f[2]) : std::nullopt;
            if (!power)
                return refuse(AtLine(lineNumber, "неверное описание трансформатора"));
            if (std::string refusal = CheckNetworkPower(*power); !refusal.empty())
                return refuse(AtLine(lineNumber, refusal));
            source = NetworkSource{f[0], f[1], *power};
        } else if (key == RootKey) {
            if (rootName || f.size() != 1)
                return refuse(AtLine(lineNumber, "неверное описание шин трансформатора"));
            rootName = f[0];
        } else if (key == BoardKey || key == PointKey) {
            ReadElement e;
            e.kind = key == BoardKey ? ElementKind::Board : ElementKind::Point;
            e.lineNumber = lineNumber;
            if (f.size() != (e.kind == ElementKind::Board ? BoardFieldCount : PointFieldCount) ||
                !ReadLineFields(f, 2, e.line))
                return refuse(AtLine(lineNumber, "неверное описание линии"));
            if (e.kind == ElementKind::Board ? ++boards > MaximumBoards : ++points > MaximumPoints)
                return refuse(e.kind == ElementKind::Board ? "в сети больше 2\u00A0000 щитов"
                                                           : "в сети больше 10\u00A0000 точек");
            e.name = std::string(TrimName(f[0]));
            e.parent = std::string(TrimName(f[1]));
            if (e.kind == ElementKind::Point)
                e.arcResistance = f[PointFieldCount - 1];
            elements.push_back(std::move(e));
        } else {
            return refuse(AtLine(lineNumber, "неизвестная строка \"" + std::string(key) + "\""));
        }
    }
    if (!source || !rootName)
        return refuse("нет описания трансформатора или его шин");

    NetworkEditor editor;
    if (EditOutcome set = editor.SetSource(*source); !set.ok)
        return refuse(set.message);
    if (EditOutcome renamed = editor.Rename(RootBoard, *rootName); !renamed.ok)
        return refuse(renamed.message);

    // Children of each board name, in the text's order; every element is then added under its
    // board, boards before what they feed, by the editor's own rules.
    std::unordered_map<std::string, std::vector<std::size_t>> children;
    std::unordered_map<std::string, std::size_t> boardLines;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const ReadElement& e = elements[i];
        if (e.kind == ElementKind::Board) {
            if (e.name == editor.Current().Root().name || !boardLines.emplace(e.name, i).second)
                return refuse(AtLine(e.lineNumber, "щит \"" + e.name + "\" описан дважды"));
        }
        children[e.parent].push_back(i);
    }
    for (const ReadElement& e : elements) {
        if (e.parent != editor.Current().Root().name && !boardLines.count(e.parent))
            return refuse(AtLine(e.lineNumber, "неизвестный щит \"" + e.parent + "\""));
    }
    std::vector<std::pair<std::string, ElementId>> queue{{editor.Current().Root().name, RootBoard}};
    std::size_t added = 0;
    for (std::size_t q = 0; q < queue.size(); ++q) {
        const auto found = children.find(queue[q].first);
        if (found == children.end())
            continue;
        for (std::size_t i : found->second) {
            const ReadElement& e = elements[i];
            const EditOutcome outcome = e.kind == ElementKind::Board
                                            ? editor.AddBoard(queue[q].second, e.name, e.line)
                                            : editor.AddPoint(queue[q].second, e.name, e.line, e.arcResistance);
            if (!outcome.ok)
                return refuse(AtLine(e.lineNumber, outcome.message));
            if (e.kind == ElementKind::Board)
                queue.emplace_back(e.name, outcome.element);
            ++added;
        }
    }
    // Each board has one feeding board and every one named exists, so any left over feed each other.
    if (added != elements.size())
        return refuse("щиты питают друг друга по кругу");
    reading.network = editor.Take();
    return reading;
}
