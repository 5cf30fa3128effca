// Figures for the quick-command palette on the offscreen platform: ApplyFilter per keystroke over
// 300 actions and 200 script commands (typing "vonal hossz" letter by letter), next to the floor of
// scoring the same candidates without ranking them or refilling the grid. Each figure is printed
// with its ratio to the floor and its share of the 16 ms frame budget.
#include "app/fQuickCmd.h"
#include "bench/BenchTiming.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {
const char* const Words[] = {"Vonal",     "Pont",     "Poligon",  "Felirat", "Réteg",  "Térkép",
                             "Kijelölés", "Nagyítás", "Mentés",   "Export",  "Határ",  "Épület",
                             "Magasság",  "Terület",  "Szelvény", "Hossz",   "Szöveg", "Jelkulcs"};

std::string Caption(int i) {
    const int n = static_cast<int>(std::size(Words));
    return std::string(Words[i % n]) + " " + Words[(i / n + 3) % n] + (i % 4 == 0 ? "..." : "");
}
} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 0);
    QApplication app(argc, argv);
    QObject owner;
    std::vector<QAction*> actions;
    for (int i = 0; i < 300; ++i) {
        auto* a = new QAction(QString::fromStdString(Caption(i)), &owner);
        a->setToolTip(QString::fromStdString("A(z) " + Caption(i + 7) + " parancs súgója"));
        a->setProperty("category", QString::fromStdString(Words[i % 5]));
        actions.push_back(a);
    }
    std::vector<std::string> scripts;
    for (int i = 0; i < 200; ++i)
        scripts.push_back("szkript" + std::to_string(i) + "." + Caption(i * 5) + "=/szkriptek/s" +
                          std::to_string(i) + ".pas|P" + std::to_string(i));
    ShowQuickCmd(actions, nullptr, scripts, [](const std::string&) {}, {});
    TQuickCmdForm* q = QuickCmdFormInstance();
    const std::string typed = "vonal hossz";
    std::vector<QString> prefixes;
    for (size_t i = 1; i <= typed.size(); ++i) prefixes.push_back(QString::fromStdString(typed.substr(0, i)));
    size_t k = 0;
    const double filterMs = TimeMs(200, [&] {
        q->edSearch->blockSignals(true);
        q->edSearch->setText(prefixes[k++ % prefixes.size()]);
        q->edSearch->blockSignals(false);
        q->ApplyFilter();
    });
    // The floor: the same text normalised and every candidate scored, nothing ranked or shown.
    size_t j = 0;
    int32_t sink = 0;
    const double floorMs = TimeMs(200, [&] {
        const std::string key = NormalizeQuickCmdText(prefixes[j++ % prefixes.size()].toStdString());
        std::vector<std::string> words;
        for (size_t p = 0; p < key.size();) {
            const size_t e = std::min(key.find(' ', p), key.size());
            if (e > p) words.push_back(key.substr(p, e - p));
            p = e + 1;
        }
        for (const TQuickCmdItem& it : q->FItems)
            sink += QuickCmdMatchScore(it.captionKey, it.categoryKey, it.hintKey, words);
    });
    std::printf("%-52s %10.4f ms  %7.1f x floor  %6.2f%% of 16 ms\n",
                "ApplyFilter per keystroke, 300 + 200 commands", filterMs,
                floorMs > 0 ? filterMs / floorMs : 0.0, filterMs / 16.0 * 100.0);
    std::printf("%-52s %10.4f ms  (candidates %zu, checksum %d)\n", "floor: normalise and score only",
                floorMs, q->FItems.size(), sink);
    q->hide();
    delete q;
    return 0;
}
