// The calculation note's part on the maximum fault current (ПУЭ 3.1.3; ГОСТ 28249-93; IEC 60909-0):
// the method, each point's currents at the place of its protective device with the verdict on the
// device's breaking and making capacity, the summary of all points and the devices whose capacity
// is short. Points that keep no maximum current are left out of it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "CalculationNote.h"

class NoteBuilder;

// The verdict of a point's device on its capacity; nothing when the point keeps no maximum
// current, has no device, or its capacity is not given.
std::optional<BreakingVerdict> PointBreakingVerdict(const NotePoint& point);
// Whether the point's capacity is given and short in breaking or in making.
bool CapacityShort(const NotePoint& point);

// The method's paragraph, when any point keeps its maximum current.
void AddMaximumMethod(NoteBuilder& b, const std::vector<NotePoint>& points);
// The point's table of currents and its capacity verdict.
void AddPointMaximum(NoteBuilder& b, const NotePoint& point);
// The summary's table of every point with a maximum current.
void AddMaximumSummary(NoteBuilder& b, const std::vector<NotePoint>& points);
// The closing paragraph on capacities: how many suffice, the short ones with the smallest offered
// capacity that suffices.
void AddMaximumConclusion(NoteBuilder& b, const std::vector<NotePoint>& points);
