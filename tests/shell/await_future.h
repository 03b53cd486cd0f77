#pragma once

// Waits (running the event loop) for a future and returns its value or rethrows its failure.
#include <QFuture>
#include <QTest>

#include <gtest/gtest.h>

namespace mirelto::testing {

template <class T>
T awaitFuture(QFuture<T> f, int timeoutMs = 10000) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.isFinished(); }, timeoutMs));
    if constexpr (std::is_void_v<T>) f.waitForFinished();
    else return f.result();
}

}  // namespace mirelto::testing
