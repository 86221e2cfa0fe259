#pragma once
// Waits until a spy has seen `count` signals in all. Unlike QSignalSpy::wait,
// which waits for a new signal, this also counts signals that came while an
// earlier call was already running the event loop.
#include <QSignalSpy>
#include <QTest>

inline bool WaitForSignals(const QSignalSpy& spy, int count = 1, int timeoutMs = 20000) {
    return QTest::qWaitFor([&spy, count] { return spy.count() >= count; }, timeoutMs);
}
