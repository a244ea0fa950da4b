// The main of a benchmark that shows windows: an offscreen Qt application around the benchmark run.
#pragma once

#include <QApplication>
#include <QByteArray>

#include <benchmark/benchmark.h>

namespace bench {

inline int runWithQt(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
