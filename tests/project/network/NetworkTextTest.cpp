// The network's text form: exact round trips and the refusal of damaged texts.
#include <gtest/gtest.h>

#include "NetworkCalculation.h"
#include "NetworkText.h"
#include "RandomNetwork.h"

TEST(NetworkText, RandomNetworksReadBackExactly)
{
    std::mt19937 random(42);
    for (int tree = 0; tree < 40; ++tree) {
        RandomNetwork net = MakeRandomNetwork(random, 1 + tree * 5);
        net.editor.Rename(RootBoard, "ТП|1\\ \r");   // the escapes in a name
        net.editor.SetSource({"10\n00", "Y/Y-0", 1234.5678901234567});
        const std::string text = WriteNetwork(net.editor.Current());
        const NetworkReading reading = ReadNetwork(text);
        ASSERT_TRUE(reading.network) << reading.refusal;
        ASSERT_EQ(WriteNetwork(*reading.network), text);
        // The same chains, so the same figures.
        const std::vector<ElementId> written = net.editor.Current().Elements(), read = reading.network->Elements();
        ASSERT_EQ(written.size(), read.size());
        for (std::size_t i = 0; i < written.size(); ++i)
            ASSERT_EQ(ChainOf(*reading.network, read[i]), ChainOf(net.editor.Current(), written[i]));
    }
}

TEST(NetworkText, RefusesDamagedTexts)
{
    const std::string head = "источник=250|T/Y-0|0\nшины=ТП\n";
    const std::string line = "|Кабель с ПВХ изоляцией|Медь|4|4|10|нет||автомат|||нет||||||0|0|0|0|0|0|0|0|0";
    const std::string deep = [&] {
        std::string text = head;
        for (int i = 1; i <= 6; ++i)
            text += "щит=Щ" + std::to_string(i) + "|" + (i == 1 ? "ТП" : "Щ" + std::to_string(i - 1)) + line + "\n";
        return text;
    }();
    const std::string many = [&] {
        std::string text = head;
        for (int i = 0; i <= 10000; ++i)
            text += "точка=" + std::to_string(i) + "|ТП" + line + "|40\n";
        return text;
    }();
    const struct {
        std::string text, refusal;
    } cases[] = {
        {"", "нет описания трансформатора или его шин"},
        {head + "щит=А|Б" + line + "\n", "строка 3: неизвестный щит \"Б\""},
        {head + "щит=А|Б" + line + "\nщит=Б|А" + line + "\n", "щиты питают друг друга по кругу"},
        {head + "щит=А|ТП" + line + "\nщит=А|ТП" + line + "\n", "строка 4: щит \"А\" описан дважды"},
        {head + "щит=ТП|ТП" + line + "\n", "строка 3: щит \"ТП\" описан дважды"},
        {head + "точка=1|ТП" + line + "|40\nточка= 1 |ТП" + line + "|40\n",
         "строка 4: Такое название уже есть. Введите другое."},
        {head + "точка=123456789|ТП" + line + "|40\n", "строка 3: Количество символов в названии не должно превышать 8."},
        {head + "точка=1|ТП" + line + "|41\n",
         "строка 3: Неверное сопротивление электрической дуги. Введите величину в диапазоне 0..40 мОм"},
        {deep + "точка=гр|Щ6" + line + "|40\n",
         "строка 9: Глубина сети больше шести линий: ТП → Щ1 → Щ2 → Щ3 → Щ4 → Щ5 → Щ6 → гр"},
        {many, "в сети больше 10\u00A0000 точек"},
        {head + "щит=А|ТП" + line + "|лишнее\n", "строка 3: неверное описание линии"},
        {head + "щит=А|ТП" + line.substr(0, line.size() - 1) + "1e999\n", "строка 3: неверное описание линии"},
        {head + "щит=А|ТП" + line.substr(0, line.size() - 1) + "nan\n", "строка 3: неверное описание линии"},
        {head + "щит=А|ТП" + line.substr(0, line.size() - 1) + "1,5\n", "строка 3: неверное описание линии"},
        {head + "щит=А\\x|ТП" + line + "\n", "строка 3: неверная escape-последовательность"},
        {head + "щит=А|ТП" + line + "\\\n", "строка 3: неверная escape-последовательность"},
        {head + "провод=1\n", "строка 3: неизвестная строка \"провод\""},
        {head + "без знака\n", "строка 3: строка без знака \"=\""},
        {head + "источник=250|T/Y-0|0\n", "строка 3: трансформатор описан дважды"},
        {"источник=250|T/Y-0|0.5\nшины=ТП\n", "строка 1: " + CheckNetworkPower(0.5)},
        {"источник=250|T/Y-0\nшины=ТП\n", "строка 1: неверное описание трансформатора"},
        {"источник=250|T/Y-0|0\nшины=\n", "Введите название щита."},
    };
    for (const auto& c : cases) {
        const NetworkReading reading = ReadNetwork(c.text);
        EXPECT_FALSE(reading.network) << c.refusal;
        EXPECT_EQ(reading.refusal, c.refusal);
    }
    EXPECT_TRUE(ReadNetwork(deep).network);
}
