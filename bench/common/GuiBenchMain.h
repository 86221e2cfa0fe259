#pragma once
// The main of a benchmark program that drives pages: a QApplication (the
// offscreen platform when there is no display), then the registered
// benchmarks, then the worst stall of each action over all runs;
// `beforeAppEnds` lets the program drop its windows while the application
// still stands.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <functional>

#include "common/EventLoopStall.h"

namespace bench {

inline int RunGuiBenchmarks(int argc, char** argv, const std::function<void()>& beforeAppEnds = {}) {
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    PrintWorstStalls();
    benchmark::Shutdown();
    if (beforeAppEnds) beforeAppEnds();
    return 0;
}

}  // namespace bench
