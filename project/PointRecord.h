// The record of one fault point: everything that made its report row, so that the point can be
// opened again, recalculated after an upstream change and described in a calculation note.
// Plain data plus its text form, the lines a project document keeps for the point.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DeviceSettings.h"
#include "MaximumCurrent.h"
#include "MinimumCurrent.h"
#include "Numbers.h"
#include "ShortCircuit.h"

// The minimum fault current of a point as the check "Проверка" gives it, with what it was found with.
struct PointMinimumCurrent {
    MinimumCurrentParameters parameters;  // as used: the session's, with the device's fixed factor
    double time = 0;           // s: the device's normative time (0.4 s without a device)
    double current = 0;        // Iк1 min, A, at the end of `time`
    double tripCurrent = 0;    // Iср, A; 0: no device
    double margin = 0;         // Iк1 min / Iср
    bool trips = false;        // Iк1 min >= Iср
    bool withstands = true;    // every core stays within its short-circuit limit
    bool operator==(const PointMinimumCurrent&) const = default;
};

// The maximum fault current at the place of the point's protective device and the device's
// breaking capacity, as the window "Проверка по максимальному току КЗ" gives them.
struct PointMaximumCurrent {
    int chosenPlace = 0;                  // 0: the default place, found again after every change
    MaximumCurrentParameters parameters;  // the place as used, c_max, Sк
    double capacity = 0;                  // Icu, Icn or the fuse's, kA; 0: not given
    MethodCurrents gost, iec;
    bool operator==(const PointMaximumCurrent&) const = default;
};

// The answers of both methods together again, as SolveMaximumCurrent gave them.
MaximumCurrentResult MaximumResultOf(const PointMaximumCurrent& maximum);

// The text a section's cable mark may hold (e.g. «ВВГнг-LS 3×2,5»): at most this many characters,
// without line ends or other control characters.
constexpr std::size_t CableMarkLengthLimit = 60;
// Why `mark` cannot be a cable mark (Russian, for the user), or empty.
std::string CheckCableMark(std::string_view mark);

struct PointRecord {
    NetworkDescription network;        // the main window's 39 texts of the calculation
    ProtectiveDeviceSettings device;   // the confirmed device record (TokSR <= 0: none)
    DeviceWindowTexts deviceTexts;     // the device window as it was confirmed
    std::string verdict;               // the status line ("Срабатывание за нормативное время", ...)
    std::string tripTime;              // the trip time the row took ("Тср < 0,4 с", "---", ...)
    double iokz = 0;                   // the calculated current, A, unrounded
    NumberSeparators separators;       // the separators the row's figures were written with

    // Checks stored per point, each with its own key in the text form (absent: not computed).
    std::optional<PointMinimumCurrent> minimum;
    std::optional<PointMaximumCurrent> maximum;   // since format 1.3
    std::array<std::string, LineSectionCount> cableMarks;   // per section; empty: none (since 1.3)
};

bool operator==(const ProtectiveDeviceSettings& a, const ProtectiveDeviceSettings& b);
bool SameRecord(const PointRecord& a, const PointRecord& b);

// The record's lines in a project document, each "key=value\n"; values escape "\", "|", line
// ends as \\, \|, \n, \r, and numbers of the device record and the current are written exactly.
std::string WritePointRecord(const PointRecord& record);

// Why a record's text cannot be read, or the record. `text` holds the lines WritePointRecord
// writes, in any order; lines of keys it does not know are skipped.
struct PointRecordReading {
    std::optional<PointRecord> record;
    std::string refusal;   // Russian, for the user, when record is absent
};
PointRecordReading ReadPointRecord(std::string_view text);

// The keys of a record's lines: a line of any of them belongs to the record of the point above.
bool IsPointRecordKey(std::string_view key);

// Escaping of one value and the splitting of a line's value into its "|"-separated fields.
std::string EscapeValue(std::string_view text);
// Nothing when a "\" stands before anything but "\", "|", "n", "r" or ends the value.
std::optional<std::vector<std::string>> SplitValue(std::string_view value);
