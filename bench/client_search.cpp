// The client search window's next match ("Znajdź" pressed again) on the kept program databases
// of 5 000, 60 000 and 300 000 clients, every one of which matches the searched text: its time,
// and the peak memory of the process, which must not grow with the number of matches. Run one
// size a process to compare the peaks:
//   bench_client_search --benchmark_filter=clients:5000/
//   bench_client_search --benchmark_filter=clients:300000/
#include "orders/client_window.h"
#include "program_database.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

#if defined(__unix__)
#include <sys/resource.h>
#endif

namespace {

std::unique_ptr<benchdb::Program>& program()
{
    static std::unique_ptr<benchdb::Program> p;
    return p;
}

void SearchNextMatch(benchmark::State& state)
{
    auto& p = program();
    if (!p || p->clients != state.range(0)) {
        p.reset();
        p = std::make_unique<benchdb::Program>(int(state.range(0)));
    }
    ClientSearch search;
    search.Sought()->setText(QStringLiteral("śląsk"));  // in every client's full name
    search.Pozycja(1)->click();
    int pressed = 0;
    for (auto _ : state) {
        if (++pressed == p->clients) {  // the last match: start again
            state.PauseTiming();
            search.Sought()->setText(QStringLiteral("ŚLĄSK"));
            search.Sought()->setText(QStringLiteral("śląsk"));
            pressed = 1;
            state.ResumeTiming();
        }
        search.Find()->click();
    }
    if (p->dm->TKlient.fieldByName(QStringLiteral("NumerRec")).asInteger() != pressed)
        state.SkipWithError("the search did not reach the match expected");
}
BENCHMARK(SearchNextMatch)->ArgName("clients")->Arg(5000)->Arg(60000)->Arg(300000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
#if defined(__unix__)
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident memory: %.1f MB\n", double(usage.ru_maxrss) / 1024.0);
#endif
    if (program() && program()->dialogs.unexpected() > 0)
        std::printf("unexpected prompts: %d\n", program()->dialogs.unexpected());
    program().reset();
    return 0;
}
