#include "NoteMaximum.h"

#include "NoteBuilder.h"

namespace {

std::string Kiloamperes(double amperes) { return FormatGrouped(amperes / 1000, 2, NoteSeparators()); }

std::string PlaceText(int place)
{
    return place == 1 ? "шины 0,4 кВ трансформатора" : "начало участка " + std::to_string(place);
}

bool HasDevice(const NotePoint& point) { return point.inputs && point.inputs->tokSR > 0; }

bool AnyMaximum(const std::vector<NotePoint>& points)
{
    for (const NotePoint& point : points)
        if (point.maximum)
            return true;
    return false;
}

std::string SmallestOfferedText(const NoteBuilder& b, const NotePoint& point)
{
    const double smallest = SmallestSufficientCapacity(MaximumResultOf(*point.maximum),
                                                       OfferedBreakingCapacities(point.fuse), !point.fuse);
    return smallest > 0 ? b.General(smallest) + " кА" : "нет в ряду";
}

std::string OfferedRowText(const NoteBuilder& b, bool fuse)
{
    std::string text;
    for (double capacity : OfferedBreakingCapacities(fuse))
        text += (text.empty() ? "" : "; ") + b.General(capacity);
    return text + " кА";
}

}  // namespace

std::optional<BreakingVerdict> PointBreakingVerdict(const NotePoint& point)
{
    if (!point.maximum || !HasDevice(point) || !(point.maximum->capacity > 0))
        return std::nullopt;
    return JudgeBreakingCapacity(MaximumResultOf(*point.maximum), point.maximum->capacity, !point.fuse);
}

bool CapacityShort(const NotePoint& point)
{
    const auto verdict = PointBreakingVerdict(point);
    return verdict && (!verdict->sufficient || !verdict->makingSufficient);
}

void AddMaximumMethod(NoteBuilder& b, const std::vector<NotePoint>& points)
{
    if (!AnyMaximum(points))
        return;
    b.Heading(2, "2.3 Максимальный ток короткого замыкания и отключающая способность аппаратов защиты");
    b.Paragraph("Аппарат защиты должен по своей отключающей способности соответствовать максимальному току "
                "короткого замыкания в начале защищаемого участка сети [2], п. 3.1.3. Максимальный ток найден в "
                "месте установки аппарата — в начале участка, который он защищает (участок 1 начинается на шинах "
                "0,4 кВ трансформатора); до этого места цепь составляют питающая сеть, трансформатор (прямая "
                "последовательность по [1], п. 2.1.1) и предшествующие участки при 20 °C, без переходного "
                "сопротивления. Ток найден двумя методами:");
    b.Formula("по [1]: Iк3 = 400 / (√3·|Z1|),  Z1 = R1т + Rл + j(X1т + Xл + Xс),  Xс = 400² / Sк;");
    b.Formula("по [4]: Iк3 = cmax·400 / (√3·|ZQ + KT·Z1т + Zл|),  KT = 0,95·cmax / (1 + 0,6·xT),  ZQ = 1,1·400² / Sк,");
    b.Paragraph("где XQ = 0,995·ZQ, RQ = 0,1·XQ; сопротивления — в мОм, токи — в кА. Ток однофазного короткого "
                "замыкания Iк1 max найден по петле «фаза-нуль» до места установки (Zт/3, фазные и нулевые жилы, "
                "2/3 сопротивления питающей сети) при 231 В по [1] и при cmax·400/√3 В по [4]; Iк2 = (√3/2)·Iк3; "
                "ударный ток ip = κ·√2·Iк3, κ = 1,02 + 0,98·e^(−3R/X) [4]. Наибольший из токов Iк3 и Iк1 max "
                "сравнивается с отключающей способностью аппарата: предельной Icu выключателя по [10] или "
                "номинальной Icn модульного выключателя по [5], номинальной отключающей способностью плавкой "
                "вставки по [6]; ударный ток выключателя — с включающей способностью Icm = n·Icu, n по [10], "
                "табл. 2.");
}

void AddPointMaximum(NoteBuilder& b, const NotePoint& point)
{
    if (!point.maximum)
        return;
    const PointMaximumCurrent& m = *point.maximum;
    std::string parameters = "cmax = " + b.General(m.parameters.cMax) + ", питающая сеть "
                             + (m.parameters.networkPower > 0 ? "Sк = " + b.General(m.parameters.networkPower) + " МВ·А"
                                                              : std::string("не учитывается"));
    NoteTable& table = b.Table("Максимальные токи короткого замыкания в месте установки аппарата защиты точки "
                                   + Quoted(point.row[0]) + " (" + PlaceText(m.parameters.place) + "; "
                                   + parameters + ")",
                               {"Величина", "по ГОСТ 28249-93 [1]", "по IEC 60909-0 [4]"}, {5, 4, 4},
                               {false, true, true});
    AddRow(table, {"Iк3, кА", Kiloamperes(m.gost.threePhase), Kiloamperes(m.iec.threePhase)});
    AddRow(table, {"Iк1\u00A0max, кА", Kiloamperes(m.gost.singlePhase), Kiloamperes(m.iec.singlePhase)});
    AddRow(table, {"Iк2, кА", Kiloamperes(m.gost.twoPhase), Kiloamperes(m.iec.twoPhase)});
    AddRow(table, {"κ", FormatGrouped(m.gost.kappa, 3, NoteSeparators()), FormatGrouped(m.iec.kappa, 3, NoteSeparators())});
    AddRow(table, {"ip, кА", Kiloamperes(m.gost.peak), Kiloamperes(m.iec.peak)});

    const MaximumCurrentResult result = MaximumResultOf(m);
    const std::string greatest = "Iк\u00A0max = " + Kiloamperes(result.greatest) + " кА";
    if (!HasDevice(point)) {
        b.Paragraph("Аппарат защиты не задан: отключающая способность не проверялась.");
        return;
    }
    const auto verdict = PointBreakingVerdict(point);
    if (!verdict) {
        b.Paragraph("Отключающая способность аппарата защиты не задана: проверка по максимальному току ("
                    + greatest + ") не выполнена; наименьшая достаточная из ряда " + OfferedRowText(b, point.fuse)
                    + " — " + SmallestOfferedText(b, point) + ".");
        return;
    }
    const std::string capacity = b.General(m.capacity) + " кА";
    std::string text = "Отключающая способность аппарата защиты " + capacity
                       + (verdict->sufficient ? " ≥ " : " < ") + greatest + " — "
                       + (verdict->sufficient ? "достаточна" : "недостаточна") + " (запас "
                       + b.Margin(verdict->margin) + ")";
    if (verdict->makingChecked)
        text += "; включающая способность Icm = " + b.General(verdict->factor) + "·" + capacity + " = "
                + Kiloamperes(verdict->making) + " кА" + (verdict->makingSufficient ? " ≥ " : " < ") + "ip = "
                + Kiloamperes(result.peak) + " кА — " + (verdict->makingSufficient ? "достаточна" : "недостаточна");
    if (!verdict->sufficient || !verdict->makingSufficient)
        text += ". Наименьшая достаточная из ряда " + OfferedRowText(b, point.fuse) + " — "
                + SmallestOfferedText(b, point);
    b.Paragraph(text + ".");
}

void AddMaximumSummary(NoteBuilder& b, const std::vector<NotePoint>& points)
{
    if (!AnyMaximum(points))
        return;
    NoteTable& table = b.Table("Проверка аппаратов защиты по максимальному току короткого замыкания",
                               {"№\u00A0п/п", "Точка", "Место установки", "Iк\u00A0max, кА", "ip, кА",
                                "Отключающая способность, кА", "Запас", "Вывод"},
                               {3, 5, 5, 3, 3, 5, 3, 5}, {true, false, false, true, true, true, true, false});
    bool anyShort = false;
    for (size_t i = 0; i < points.size(); ++i) {
        const NotePoint& point = points[i];
        if (!point.maximum)
            continue;
        const MaximumCurrentResult result = MaximumResultOf(*point.maximum);
        const auto verdict = PointBreakingVerdict(point);
        const bool isShort = CapacityShort(point);
        anyShort = anyShort || isShort;
        std::string conclusion = !HasDevice(point) ? "аппарат не задан"
                                 : !verdict        ? "не проверено"
                                 : isShort         ? "недостаточна"
                                                   : "достаточна";
        AddRow(table,
               {b.General(double(i + 1)), (isShort ? FailingPointMark : "") + point.row[0],
                PlaceText(point.maximum->parameters.place), Kiloamperes(result.greatest), Kiloamperes(result.peak),
                verdict ? b.General(point.maximum->capacity) : "—", verdict ? b.Margin(verdict->margin) : "—",
                conclusion},
               isShort);
    }
    std::string legend = "Iк max — наибольший из токов Iк3 и Iк1 max двух методов (см. 2.3); ip — наибольший "
                         "ударный ток; запас — отношение отключающей способности к Iк max, округлено вниз.";
    if (anyShort)
        legend += " " + std::string(FailingPointMark) + "— отключающая или включающая способность аппарата "
                  "недостаточна.";
    b.Paragraph(legend);
}

void AddMaximumConclusion(NoteBuilder& b, const std::vector<NotePoint>& points)
{
    size_t checked = 0, sufficient = 0, notGiven = 0;
    for (const NotePoint& point : points) {
        if (!point.maximum || !HasDevice(point))
            continue;
        if (const auto verdict = PointBreakingVerdict(point)) {
            ++checked;
            sufficient += !CapacityShort(point);
        } else {
            ++notGiven;
        }
    }
    if (checked == 0 && notGiven == 0)
        return;
    std::string text = "Отключающая способность аппаратов защиты [2], п. 3.1.3, проверена в "
                       + b.General(double(checked)) + " точках: достаточна в " + b.General(double(sufficient));
    if (checked > sufficient)
        text += ", недостаточна в " + b.General(double(checked - sufficient));
    if (notGiven > 0)
        text += "; не задана в " + b.General(double(notGiven)) + " (проверка не выполнена)";
    b.Paragraph(text + ".");
    if (checked == sufficient)
        return;
    NoteTable& table = b.Table("Аппараты защиты с недостаточной отключающей способностью",
                               {"Точка", "Iк\u00A0max, кА", "ip, кА", "Способность аппарата, кА",
                                "Наименьшая достаточная из ряда"},
                               {4, 3, 3, 4, 5}, {false, true, true, true, false});
    for (const NotePoint& point : points) {
        if (!CapacityShort(point))
            continue;
        const MaximumCurrentResult result = MaximumResultOf(*point.maximum);
        AddRow(table, {point.row[0], Kiloamperes(result.greatest), Kiloamperes(result.peak),
                       b.General(point.maximum->capacity), SmallestOfferedText(b, point)});
    }
}
