// SPDX-License-Identifier: GPL-3.0-or-later
// The window's handlers on the real window (offscreen, boxes recorded), beside the cheapest
// thing a handler can do to the window: set one box's text.
#include "support/recordingboxes.h"
#include "ui/jouer.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

namespace {

// Times three of the window's click handlers, called directly rather than through mouse events,
// and a floor that changes one box's text. Each benchmark builds and shows its own window, then
// fills in what its handler needs before the timed loop.
struct Window {
    Window() : fm(boxes, platform::NumberFormat{','}) { fm.show(); }
    // Declared before fm, whose constructor receives it, and so also destroyed after it.
    RecordingBoxes boxes;
    ui::TFm fm;
};

void Button1Click(benchmark::State& state) {
    Window window;
    window.fm.Random().Seed(1);
    for (auto _ : state) {
        window.fm.Button1Click();
    }
}
BENCHMARK(Button1Click);

void validClick(benchmark::State& state) {
    Window window;
    window.fm.Random().Seed(1);
    window.fm.Button1Click();
    window.fm.Edit1->setText("1");
    window.fm.Edit2->setText("2");
    for (auto _ : state) {
        window.fm.validClick();
        // Emptied on each pass, so that recorded messages do not pile up over the run.
        window.boxes.messages.clear();
    }
}
BENCHMARK(validClick);

void Button4Click(benchmark::State& state) {
    Window window;
    window.fm.Edit12->setText("22");
    window.fm.Edit13->setText("7");
    for (auto _ : state) {
        window.fm.Button4Click();
    }
}
BENCHMARK(Button4Click);

void Handler_floor(benchmark::State& state) {
    Window window;
    bool odd = false;
    for (auto _ : state) {
        // The text alternates so that each pass really changes it.
        window.fm.Edit14->setText((odd = !odd) ? QStringLiteral("1") : QStringLiteral("2"));
    }
}
BENCHMARK(Handler_floor);

} // namespace

int main(int argc, char* argv[]) {
    // Must precede QApplication, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
