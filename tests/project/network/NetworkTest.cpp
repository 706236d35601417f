// The network's calculation against the chains typed as the main window takes them, its
// incremental updates against a full one, and the editor's rules, undo and redo.
#include <gtest/gtest.h>

#include <functional>

#include "MaximumCurrent.h"
#include "NetworkCalculation.h"
#include "NetworkTable.h"
#include "NetworkText.h"
#include "RandomNetwork.h"

namespace {

void ExpectSameResults(const Network& network, const NetworkResults& incremental)
{
    NetworkResults full;
    ASSERT_EQ(full.Update(network), network.BoardCount() + network.PointCount());
    ASSERT_EQ(incremental.Size(), full.Size());
    for (ElementId id : network.Elements()) {
        const ElementResult &a = *incremental.Of(id), &b = *full.Of(id);
        ASSERT_EQ(a.failure, b.failure) << network.PathText(id);
        ASSERT_EQ(a.iokz, b.iokz) << network.PathText(id);
        ASSERT_EQ(a.minimumCurrent, b.minimumCurrent) << network.PathText(id);
        ASSERT_EQ(a.verdict, b.verdict) << network.PathText(id);
        ASSERT_EQ(a.maximumCurrent, b.maximumCurrent) << network.PathText(id);
    }
}

}  // namespace

TEST(NetworkCalculation, EveryElementIsItsTypedChainAndEditsRecomputeOnlyWhatTheyReach)
{
    std::mt19937 random(20261211);
    for (int tree = 0; tree < 30; ++tree) {
        RandomNetwork net = MakeRandomNetwork(random, 80);
        const Network& network = net.editor.Current();
        NetworkResults results;
        results.Update(network);
        for (const auto& [id, typed] : net.typed) {
            ASSERT_EQ(ChainOf(network, id), typed);
            const ElementResult& r = *results.Of(id);
            const CalculationOutcome outcome = CalculateShortCircuit(typed);
            ASSERT_EQ(r.ok, outcome.status == CalculationStatus::Success);
            if (!r.ok) {
                EXPECT_EQ(r.failure, outcome.message);
                continue;
            }
            EXPECT_EQ(r.iokz, outcome.result.Iokz);   // to the last bit
            const ProtectiveDeviceSettings device = id == RootBoard ? ProtectiveDeviceSettings{}
                                                                    : network.Find(id)->line.device;
            MinimumCurrentParameters parameters;
            parameters.networkPower = network.Source().networkPower;
            parameters.uteFactor = device.TypeDD == 2 && device.TokSR > 0 ? 1.5 : 1.25;
            const double time = device.TypeDD == 2 && device.TokSR > 0 && device.TimePP == 1 ? 5 : 0.4;
            const MinimumCurrentResult minimum = CalculateMinimumCurrent(typed, outcome.result, parameters, time,
                                                                         std::max(device.TokSR, 0.0));
            ASSERT_EQ(r.minimumCurrent.has_value(), minimum.ok);
            const double binding = minimum.ok ? minimum.minimumCurrent : outcome.result.Iokz;
            EXPECT_EQ(r.bindingCurrent, binding);
            EXPECT_EQ(r.verdict, device.TokSR <= 0         ? TripVerdict::NoDevice
                                 : binding >= device.TokSR ? TripVerdict::Trips
                                                           : TripVerdict::DoesNotTrip);
            if (network.Find(id)->kind == ElementKind::Board && network.Depth(id) < LineSectionCount) {
                MaximumCurrentParameters maximum;
                maximum.place = network.Depth(id) + 1;
                maximum.networkPower = parameters.networkPower;
                const MaximumCurrentResult expected = CalculateMaximumCurrent(typed, outcome.result, maximum);
                ASSERT_EQ(r.maximumCurrent.has_value(), expected.ok);
                if (expected.ok)
                    EXPECT_EQ(*r.maximumCurrent, expected.greatest);
            }
        }

        // One line changed: exactly the elements it feeds are recalculated.
        const std::vector<ElementId> all = network.Elements();
        const ElementId edited = all[1 + random() % (all.size() - 1)];
        LineSection section = network.Find(edited)->line.section;
        section.Length = "7.5";
        ASSERT_TRUE(net.editor.SetSection(edited, section).ok);
        ASSERT_EQ(results.Update(network), network.Subtree(edited).size());
        ASSERT_NO_FATAL_FAILURE(ExpectSameResults(network, results));
        // Renaming changes no figure.
        ASSERT_TRUE(net.editor.Rename(edited, "новое").ok);
        ASSERT_EQ(results.Update(network), 0u);
        // Every other kind of edit, and undoing it, keeps the incremental results equal to full ones.
        const ElementId other = all[1 + random() % (all.size() - 1)];
        const ElementId someBoard = network.FindBoard("ЩР-" + std::to_string(random() % 80));
        std::vector<EditOutcome> edits = {
            net.editor.Move(other, someBoard == NoElement ? RootBoard : someBoard),
            net.editor.Paste(net.editor.Copy(other), RootBoard),
            net.editor.SetSource({"400", "Y/Y-0", 500}),
            net.editor.Delete(other),
        };
        ASSERT_TRUE(edits.back().ok);
        results.Update(network);
        ASSERT_NO_FATAL_FAILURE(ExpectSameResults(network, results));
        while (net.editor.CanUndo()) {
            net.editor.Undo();
            results.Update(network);
        }
        ASSERT_NO_FATAL_FAILURE(ExpectSameResults(network, results));
    }
}

TEST(NetworkEditor, UndoAndRedoWalkBackAndForthThroughEveryState)
{
    std::mt19937 random(7);
    RandomNetwork net = MakeRandomNetwork(random, 60);
    NetworkEditor editor(net.editor.Take());
    std::vector<std::string> states{WriteNetwork(editor.Current())};
    NetworkClip clip;
    for (int i = 0; i < 190; ++i) {
        const std::vector<ElementId> all = editor.Current().Elements();
        const ElementId a = all[random() % all.size()], b = all[random() % all.size()];
        EditOutcome outcome;
        switch (random() % 7) {
        case 0: outcome = editor.AddBoard(b, "Щ" + std::to_string(i), RandomLine(random)); break;
        case 1: outcome = editor.AddPoint(b, "p" + std::to_string(i), RandomLine(random)); break;
        case 2: outcome = editor.Move(a, b); break;
        case 3: outcome = editor.Delete(a); break;
        case 4: outcome = editor.SetLine(a, RandomLine(random)); break;
        case 5: outcome = editor.Rename(a, "x" + std::to_string(i % 9)); break;
        default:
            if (clip.items.empty() || random() % 2)
                clip = editor.Copy(a);
            outcome = editor.Paste(clip, b);
        }
        const std::string text = WriteNetwork(editor.Current());
        if (!outcome.ok) {
            ASSERT_FALSE(outcome.message.empty());
            ASSERT_EQ(text, states.back()) << outcome.message;
        } else if (text != states.back()) {
            states.push_back(text);
        }
    }
    ASSERT_GT(states.size(), 100u);
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(editor.Undo().ok);
        ASSERT_EQ(WriteNetwork(editor.Current()), states[i - 1]) << i;
    }
    EXPECT_FALSE(editor.Undo().ok);
    for (std::size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(editor.Redo().ok);
        ASSERT_EQ(WriteNetwork(editor.Current()), states[i]);
    }
    editor.Undo();
    editor.AddPoint(RootBoard, "новая", {});
    EXPECT_FALSE(editor.CanRedo());
}

TEST(NetworkEditor, RefusesBrokenRulesAndChangesNothing)
{
    NetworkEditor editor;
    std::vector<ElementId> chain{RootBoard};
    for (int i = 1; i <= 6; ++i)
        chain.push_back(editor.AddBoard(chain.back(), "Щ" + std::to_string(i), {}).element);
    const ElementId side = editor.AddBoard(RootBoard, "ВРУ-2", {}).element;
    const ElementId point = editor.AddPoint(editor.AddBoard(side, "ЩО", {}).element, "гр.1", {}).element;
    ASSERT_TRUE(editor.AddBoard(RootBoard, "щ1", {}).ok);             // letter case counts
    ASSERT_TRUE(editor.AddPoint(RootBoard, " абвгдежз ", {}).ok);     // 8 characters, trimmed

    const struct {
        const char* what;
        std::function<EditOutcome()> edit;
        std::string message;
    } cases[] = {
        {"seventh line", [&] { return editor.AddPoint(chain[6], "гр.7", {}); },
         "Глубина сети больше шести линий: ТП 0,4 кВ → Щ1 → Щ2 → Щ3 → Щ4 → Щ5 → Щ6 → гр.7"},
        {"move too deep", [&] { return editor.Move(side, chain[5]); },
         "Глубина сети больше шести линий: ТП 0,4 кВ → Щ1 → Щ2 → Щ3 → Щ4 → Щ5 → ВРУ-2 → ЩО → гр.1"},
        {"paste too deep", [&] { return editor.Paste(editor.Copy(chain[4]), chain[4]); },
         "Глубина сети больше шести линий: ТП 0,4 кВ → Щ1 → Щ2 → Щ3 → Щ4 → Щ4 → Щ5 → Щ6"},
        {"own subtree", [&] { return editor.Move(chain[2], chain[4]); },
         "Линию нельзя перенести в щит, который она сама питает."},
        {"board name taken", [&] { return editor.AddBoard(RootBoard, "  Щ3 ", {}); },
         "Щит с таким названием уже есть. Введите другое название."},
        {"point name taken", [&] { return editor.Rename(point, "абвгдежз"); }, "Такое название уже есть. Введите другое."},
        {"long point name", [&] { return editor.AddPoint(RootBoard, "123456789", {}); },
         "Количество символов в названии не должно превышать 8."},
        {"empty name", [&] { return editor.Rename(side, "   "); }, "Введите название щита."},
        {"line end in name", [&] { return editor.Rename(side, "a\nb"); },
         "Название щита содержит недопустимые символы. Введите другое название."},
        {"point under point", [&] { return editor.AddPoint(point, "гр.2", {}); }, "Выберите щит."},
        {"delete root", [&] { return editor.Delete(RootBoard); },
         "Шины трансформатора не питаются линией: их нельзя удалить, перенести или скопировать."},
        {"bad Rпр", [&] { return editor.SetArcResistance(point, "40,5"); },
         "Неверное сопротивление электрической дуги. Введите величину в диапазоне 0..40 мОм"},
        {"bad Sк", [&] { return editor.SetSource({"250", "T/Y-0", 0.5}); },
         CheckNetworkPower(0.5)},
        {"empty clip", [&] { return editor.Paste({}, RootBoard); }, "Нечего вставлять: сначала скопируйте щит или точку."},
    };
    for (const auto& c : cases) {
        const std::string before = WriteNetwork(editor.Current());
        const EditOutcome outcome = c.edit();
        EXPECT_FALSE(outcome.ok) << c.what;
        EXPECT_EQ(outcome.message, c.message) << c.what;
        EXPECT_EQ(WriteNetwork(editor.Current()), before) << c.what;
    }
    ASSERT_TRUE(editor.AddPoint(chain[5], "гр.6", {}).ok);   // six lines are allowed
}

TEST(NetworkEditor, KeepsTheBoundsOfPointsAndBoards)
{
    NetworkEditor editor;
    for (std::size_t i = 1; i < MaximumBoards; ++i)
        ASSERT_TRUE(editor.AddBoard(RootBoard, "Щ" + std::to_string(i), {}).ok);
    EXPECT_EQ(editor.AddBoard(RootBoard, "лишний", {}).message, "В сети не может быть больше 2\u00A0000 щитов.");
    const ElementId board = editor.Current().FindBoard("Щ1");
    for (std::size_t i = 0; i + 1 < MaximumPoints; ++i)
        ASSERT_TRUE(editor.AddPoint(board, std::to_string(i), {}).ok);
    const NetworkClip one = editor.Copy(editor.AddPoint(RootBoard, "last", {}).element);
    EXPECT_EQ(editor.AddPoint(RootBoard, "лишняя", {}).message, "В сети не может быть больше 10\u00A0000 точек.");
    EXPECT_EQ(editor.Paste(one, RootBoard).message, "В сети не может быть больше 10\u00A0000 точек.");
    EXPECT_EQ(editor.Current().PointCount(), MaximumPoints);
    // A deletion at the bounds is undone in full.
    ASSERT_TRUE(editor.Delete(board).ok);
    ASSERT_EQ(editor.Current().PointCount(), 1u);
    ASSERT_TRUE(editor.Undo().ok);
    EXPECT_EQ(editor.Current().PointCount(), MaximumPoints);
    EXPECT_EQ(editor.Current().Find(board)->children.size(), MaximumPoints - 1);
}

TEST(NetworkEditor, PasteRenamesTakenNamesByTheHeaderRule)
{
    NetworkEditor editor;
    const ElementId board = editor.AddBoard(RootBoard, "ЩР-2", {}).element;
    editor.AddPoint(board, "гр.1", {});
    editor.AddPoint(editor.AddBoard(board, "ЩО-1", {}).element, "ЩО-1гр12", {}, "12,5");
    const NetworkClip clip = editor.Copy(board);
    const ElementId first = editor.Paste(clip, RootBoard).element;
    const ElementId second = editor.Paste(clip, board).element;
    const Network& network = editor.Current();
    EXPECT_EQ(network.PathText(network.FindPoint("ЩО-1г(2)")), "ТП 0,4 кВ / ЩР-2 (2) / ЩО-1 (2) / ЩО-1г(2)");
    EXPECT_EQ(network.PathText(network.FindPoint("гр.1(3)")), "ТП 0,4 кВ / ЩР-2 / ЩР-2 (3) / гр.1(3)");
    EXPECT_EQ(network.Find(network.FindPoint("ЩО-1г(3)"))->arcResistance, "12,5");
    EXPECT_EQ(network.FindBoard("ЩР-2 (2)"), first);
    EXPECT_EQ(network.FindBoard("ЩР-2 (3)"), second);
    editor.Undo();
    EXPECT_EQ(network.FindPoint("гр.1(3)"), NoElement);
    EXPECT_EQ(network.PointCount(), 4u);
}

TEST(NetworkTable, SortsByValueWithMissingFiguresLastAndCopiesByTabs)
{
    std::mt19937 random(3);
    RandomNetwork net = MakeRandomNetwork(random, 120);
    const Network& network = net.editor.Current();
    NetworkResults results;
    results.Update(network);
    std::vector<NetworkTableRow> rows = MakeNetworkTable(network, results, NumberSeparators{",", "\u00A0"});
    ASSERT_EQ(rows.size(), network.BoardCount() + network.PointCount());
    for (bool ascending : {true, false}) {
        SortNetworkTable(rows, NetworkColumn::Iokz, ascending);
        std::size_t refused = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i].result.ok) {
                ++refused;
                EXPECT_EQ(rows[i].cells[static_cast<int>(NetworkColumn::Iokz)], "---");
                EXPECT_FALSE(rows[i].cells[static_cast<int>(NetworkColumn::Failure)].empty());
                continue;
            }
            ASSERT_EQ(refused, 0u) << "a refused row before a calculated one";
            if (i > 0)
                EXPECT_TRUE(ascending ? rows[i - 1].result.iokz <= rows[i].result.iokz
                                      : rows[i - 1].result.iokz >= rows[i].result.iokz);
        }
        EXPECT_GT(refused, 0u);
    }
    SortNetworkTable(rows, NetworkColumn::Path, true);
    EXPECT_EQ(rows.front().cells[static_cast<int>(NetworkColumn::Path)], "ТП 0,4 кВ");
    const std::string text = NetworkTableText(rows);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(rows.size() + 1));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\t'), static_cast<long>((rows.size() + 1) * (NetworkColumnCount - 1)));
    EXPECT_EQ(text.substr(0, text.find('\t')), "Название");
}
