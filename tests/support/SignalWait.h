#pragma once
// Waits until a spy has seen `count` signals in all. Unlike QSignalSpy::wait,
// which waits for a new signal, this also counts signals that came while an
// earlier call was already running the event loop. The bound only ends a
// wait that would never end: under the sanitizers, beside parallel tests on a
// machine with every core busy, work of a second can take a minute.
#include <QSignalSpy>
#include <QTest>

inline bool WaitForSignals(const QSignalSpy& spy, int count = 1, int timeoutMs = 120000) {
    return QTest::qWaitFor([&spy, count] { return spy.count() >= count; }, timeoutMs);
}
