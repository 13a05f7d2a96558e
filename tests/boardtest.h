#pragma once

// The base of the board-view test classes: each test starts with a seam guard and the cursor
// at rest, and ends with every seam put back and every window it left deleted; a window that
// cannot be deleted fails the test.

#include "boardfixture.h"
#include "seamguard.h"

#include <QObject>
#include <QtTest>
#include <optional>

namespace fixture {

class BoardTest : public QObject {
    Q_OBJECT
    std::optional<SeamGuard> seams;

private slots:
    void init() {
        seams.emplace();
        QCursor::setPos(RestingCursor);
    }
    void cleanup() {
        seams.reset();
        QVERIFY(deleteAllWindows());
    }
};

} // namespace fixture
