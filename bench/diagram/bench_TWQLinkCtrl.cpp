// One step of dragging a table window in a large diagram: the window moves, its
// OnResize runs UpdateExtent (scroll ranges and every route), and the control is
// painted. The reference is the same paint without the move, in the same run.
//
//   build-*/bench/diagram/bench_diagram

#include "diagram/TQueryField.h"
#include "diagram/TWQLinkCtrl.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// 60 windows of 8 fields each, joined by 150 links.
constexpr int Tables = 60;
constexpr int Links = 150;
constexpr int FieldsPerTable = 8;

std::unique_ptr<TWQLinkCtrl> buildDiagram()
{
    auto diagram = std::make_unique<TWQLinkCtrl>();
    diagram->SetFieldHeight(129);
    diagram->resize(1000, 700);
    diagram->show();
    QStringList fields;
    for (int f = 0; f < FieldsPerTable; ++f)
        fields << QStringLiteral("FIELD_%1").arg(f);
    for (int t = 0; t < Tables; ++t) {
        // Names are padded to two digits, so t = 7 gives "T07"; AddLink below builds the same
        // names, so each link finds its windows.
        const QString caption = QStringLiteral("T%1").arg(t, 2, 10, QLatin1Char('0'));
        diagram->AddTable(QString(), caption, caption, &fields);
    }
    for (int i = 0; i < Links; ++i) {
        const int from = i % Tables;
        // Links spread across windows by stepping 7 at a time; i = 10 links T10 to T11 (71 mod
        // 60), field 2 to field 3.
        int to = (i * 7 + 1) % Tables;
        if (to == from)
            to = (to + 1) % Tables;
        diagram->AddLink({0, QStringLiteral("T%1").arg(from, 2, 10, QLatin1Char('0')),
                          fields[i % FieldsPerTable],
                          QStringLiteral("T%1").arg(to, 2, 10, QLatin1Char('0')),
                          fields[(i / 3) % FieldsPerTable]});
    }
    diagram->RefreshLinks();
    // Handles the events queued by building, so the timed loop starts from a settled widget.
    QApplication::processEvents();
    return diagram;
}

void BM_MoveStep(benchmark::State &state)
{
    const auto diagram = buildDiagram();
    // Window 25, near the middle of the window list.
    TQueryField *moved = diagram->TableWindows()[Tables / 2 - 5];
    QImage image(diagram->size(), QImage::Format_ARGB32_Premultiplied);
    int step = 1;
    for (auto _ : state) {
        moved->move(moved->pos() + QPoint(step, step)); // raises OnResize -> UpdateExtent
        diagram->render(&image);
        // The step flips sign each turn, so the window moves back and forth and returns to where
        // it started every two turns.
        step = -step;
    }
    // Keeps the rendered image in use so the render calls are not discarded.
    benchmark::DoNotOptimize(image.constBits());
}

void BM_PaintOnly(benchmark::State &state)
{
    const auto diagram = buildDiagram();
    QImage image(diagram->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        diagram->render(&image);
    benchmark::DoNotOptimize(image.constBits());
}

} // namespace

BENCHMARK(BM_MoveStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintOnly)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Without a display the widgets render offscreen; a platform already set in the environment is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
