// The results table of a network: one row per board and point with its figures written as the
// user sees them, sorting by any column and the tab-separated text that copying puts on the
// clipboard.
#pragma once

#include <string>
#include <vector>

#include "NetworkCalculation.h"
#include "Numbers.h"

enum class NetworkColumn {
    Name, Path, Iokz, MinimumCurrent, MaximumCurrent, Device, TripCurrent, Verdict, Margin, Withstands, Failure,
};
constexpr int NetworkColumnCount = 11;

// The column headings, in NetworkColumn order.
const std::vector<std::string>& NetworkColumnTitles();

struct NetworkTableRow {
    ElementId id = NoElement;
    ElementKind kind = ElementKind::Board;
    std::vector<std::string> cells;   // NetworkColumnCount texts, NetworkColumn order
    ElementResult result;             // the figures, for sorting by value
};

// Rows of every element in the tree's order (parents before children). Currents are written
// rounded to whole amperes, the margin with two decimals; "---" where a figure is absent.
std::vector<NetworkTableRow> MakeNetworkTable(const Network& network, const NetworkResults& results,
                                              const NumberSeparators& separators);

// Sorts by one column, keeping the order of equal rows. Figures sort by value, rows without the
// figure after all others either way; texts by their characters.
void SortNetworkTable(std::vector<NetworkTableRow>& rows, NetworkColumn column, bool ascending);

// The headings and the rows, cells separated by tabs, each row ended by a line end; a tab or line
// end inside a cell becomes a blank so that the columns stay in place.
std::string NetworkTableText(const std::vector<NetworkTableRow>& rows);
