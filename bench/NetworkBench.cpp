// Timing of the network of boards: recalculating every point, recalculating after one line high in
// the tree changes, and its text form read and written, on a network at the bounds.
#include <benchmark/benchmark.h>

#include "NetworkCalculation.h"
#include "NetworkEditor.h"
#include "NetworkText.h"

namespace {

NetworkLine Line(const char* core, const char* length, double trip)
{
    NetworkLine line;
    line.section = {"Кабель с ПВХ изоляцией", "Медь", core, core, length, "нет"};
    line.device = {16, 10, 1.2, 0, 0, 0, 0, trip, 1};
    line.deviceTexts.ratedCurrent = "16";
    return line;
}

// 10 main boards × 5 distribution boards × 4 lighting boards × 50 final circuits: 10 000 points,
// 1 000 under each main board.
NetworkEditor BigNetwork()
{
    NetworkEditor editor;
    editor.SetSource({"1000", "T/Y-0", 300});
    int point = 0;
    for (int a = 0; a < 10; ++a) {
        const ElementId main = editor.AddBoard(RootBoard, "ВРУ-" + std::to_string(a), Line("185", "80", 3000)).element;
        for (int b = 0; b < 5; ++b) {
            const ElementId board =
                editor.AddBoard(main, "ЩР-" + std::to_string(a) + "." + std::to_string(b), Line("35", "40", 800)).element;
            for (int c = 0; c < 4; ++c) {
                const ElementId lighting = editor.AddBoard(
                    board, "ЩО-" + std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c),
                    Line("6", "25", 300)).element;
                for (int d = 0; d < 50; ++d)
                    editor.AddPoint(lighting, "т" + std::to_string(point++), Line("2.5", "30", 120));
            }
        }
    }
    return editor;
}

void RecalculateAll(benchmark::State& state)
{
    const NetworkEditor editor = BigNetwork();
    for (auto _ : state) {
        NetworkResults results;
        benchmark::DoNotOptimize(results.Update(editor.Current()));
    }
    state.counters["points"] = static_cast<double>(editor.Current().PointCount());
}
BENCHMARK(RecalculateAll)->Unit(benchmark::kMillisecond);

void EditMainBoardLine(benchmark::State& state)
{
    NetworkEditor editor = BigNetwork();
    NetworkResults results;
    results.Update(editor.Current());
    const ElementId main = editor.Current().FindBoard("ВРУ-3");
    bool longer = false;
    std::size_t calculated = 0;
    for (auto _ : state) {
        longer = !longer;
        editor.SetSection(main, Line("185", longer ? "95" : "80", 3000).section);
        calculated = results.Update(editor.Current());
    }
    state.counters["calculated"] = static_cast<double>(calculated);
}
BENCHMARK(EditMainBoardLine)->Unit(benchmark::kMillisecond);

void WriteBig(benchmark::State& state)
{
    const NetworkEditor editor = BigNetwork();
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteNetwork(editor.Current()));
}
BENCHMARK(WriteBig)->Unit(benchmark::kMillisecond);

void ReadBig(benchmark::State& state)
{
    const std::string text = WriteNetwork(BigNetwork().Current());
    for (auto _ : state) {
        NetworkReading reading = ReadNetwork(text);
        if (!reading.network)
            state.SkipWithError(reading.refusal.c_str());
        benchmark::DoNotOptimize(reading);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(ReadBig)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
