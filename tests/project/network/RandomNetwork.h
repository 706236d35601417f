// Random networks for the tests: each element remembers the chain a user would type for it in
// the main window, built alongside the tree and not from it.
#pragma once

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "NetworkEditor.h"

struct RandomNetwork {
    NetworkEditor editor;
    std::unordered_map<ElementId, NetworkDescription> typed;
};

inline NetworkLine RandomLine(std::mt19937& random)
{
    static const LineSection sections[] = {
        {"Кабель с ПВХ изоляцией", "Медь", "2.5", "2.5", "35", "нет"},
        {"Кабель с ПВХ изоляцией", "Медь", "95", "50", "120,5", "2"},
        {"Кабель с бумажной изоляцией", "Алюминий", "185", "95", "240", "нет"},
        {"Воздушная", "Алюминий", "70", "70", "300", "нет"},
        {"Кабель с ПВХ изоляцией", "Медь", "16", "16", "1e-3", "нет"},
        {"Кабель с ПВХ изоляцией", "Медь", "0", "0", "0", "нет"},
        {"Кабель с ПВХ изоляцией", "Медь", "10", "0", "20", "нет"},      // refused: no neutral core
        {"Кабель с ПВХ изоляцией", "Медь", "4", "4", "длина", "нет"},   // refused: length
    };
    NetworkLine line;
    line.section = sections[random() % (random() % 4 == 0 ? 8 : 5)];
    line.mark = random() % 2 ? "ВВГнг-LS 3×2,5 | \\n\n" : "";
    const unsigned device = random() % 3;
    if (device == 1) {
        line.device = {25, 10, 1.2, 0, 0, 0, 0, 300, 1};
        line.deviceTexts.ratedCurrent = "25";
    } else if (device == 2) {
        line.device = {0, 0, 0, 0, 2, 1 + static_cast<int>(random() % 2), 100, 500, 2};
        line.deviceTexts = {false, "", "", false, "", "ПН2", "100", "1,3", "Тср < 5 с"};
    }
    line.device.TokSR *= 1 + (random() % 1000) / 100.0;
    return line;
}

// About `elements` boards and points, at most six lines deep.
inline RandomNetwork MakeRandomNetwork(std::mt19937& random, int elements)
{
    RandomNetwork net;
    NetworkSource source;
    source.TransPower = random() % 2 ? "630" : "250";
    source.WindKind = random() % 2 ? "Y/Z-0" : "T/Y-0";
    source.networkPower = random() % 2 ? 0 : 200;
    net.editor.SetSource(source);
    NetworkDescription root = InitialNetworkDescription();
    root.TransPower = source.TransPower;
    root.WindKind = source.WindKind;
    root.RArc = "15";
    net.typed[RootBoard] = root;
    std::vector<std::pair<ElementId, int>> boards{{RootBoard, 0}};
    for (int i = 0; i < elements; ++i) {
        const auto [parent, depth] = boards[random() % boards.size()];
        const NetworkLine line = RandomLine(random);
        NetworkDescription chain = net.typed[parent];
        chain.Lines[depth] = line.section;
        const bool board = depth < 5 && random() % 3 == 0;
        const std::string name = (board ? "ЩР-" : "т") + std::to_string(i);
        chain.RArc = board ? std::to_string(15 + 5 * std::min(depth + 1, 3)) : std::to_string(random() % 41);
        const EditOutcome added = board ? net.editor.AddBoard(parent, name, line)
                                        : net.editor.AddPoint(parent, name, line, chain.RArc);
        if (!added.ok)
            throw std::logic_error(added.message);
        net.typed[added.element] = chain;
        if (board)
            boards.emplace_back(added.element, depth + 1);
    }
    return net;
}
