#pragma once

// The base of the test classes that drive a whole main window, the program's own or a card
// read from its file. Before each test: the seams under guard, the cursor at rest, every
// message box answered OK and kept in `boxes`, no form left from before, then the window the
// test class opens. After it: that window and every other form deleted, the seams put back;
// a window left over fails the test.

#include "TApplication.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "THelpForm.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "TSetupSupporter.h"
#include "boardfixture.h"
#include "seamguard.h"
#include "template.h"
#include "windowfixture.h"

#include <QApplication>
#include <QCursor>
#include <QObject>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <optional>

namespace fixture {

// Over the main window's white client area, below the board and away from every popup the
// window opens, so that no real enter or leave event reaches a ring by accident.
inline const QPoint MainWindowRestingCursor(3, 796);

inline const QString Position0 = QStringLiteral("Position 0 (directly on processor board)");

// The names of a menu item's entries.
inline QStringList names(const TMenuItem* item) {
    QStringList result;
    for (int i = 0; item && i < item->Count(); ++i)
        result << item->Items(i)->objectName();
    return result;
}

class MainWindowTest : public QObject {
    Q_OBJECT

protected:
    // The window under test, from openWindow() to closeWindow().
    virtual TMainForm* window() const = 0;
    virtual void openWindow() = 0;
    virtual void closeWindow() = 0;

    TMenuItem* heading(const QString& caption) const {
        return menuHeading(window()->MainMenu1, caption);
    }
    TMenuItem* entry(const QString& headingCaption, const QString& caption) const {
        return menuEntry(window()->MainMenu1, headingCaption, caption);
    }
    static QPushButton* button(const TBoardHighlight* h, const char* name) {
        return h->PopupWindow()->findChild<QPushButton*>(QString::fromLatin1(name));
    }

    // Shows the window and waits until the board and every ring on it have painted once.
    bool showAndPaint() {
        QCursor::setPos(MainWindowRestingCursor);
        window()->Show();
        return QTest::qWaitFor([this] {
            const auto rings = window()->BoardImage1->findChildren<TBoardHighlight*>();
            return window()->BoardImage1->DesignPositionSaved() &&
                   std::all_of(rings.begin(), rings.end(),
                               [](const TBoardHighlight* h) { return h->IsPrepared(); });
        });
    }
    // Lets the event loop reach its first idle moment, where the supporter builds its windows.
    static bool runFirstIdle() {
        return spinUntil([] { return !TApplication::hasOnIdle(); }, std::chrono::seconds(10));
    }
    // Shown, painted, idle passed and the help window opened by the supporter's timer.
    bool startUp() {
        if (!showAndPaint() || !runFirstIdle() || !window()->SetSup->HelpForm())
            return false;
        return QTest::qWaitFor([this] { return window()->SetSup->HelpForm()->isVisible(); });
    }

    QList<platform::MessageBoxRequest> boxes;

private:
    std::optional<SeamGuard> seams;

private slots:
    void init() {
        seams.emplace();
        QCursor::setPos(MainWindowRestingCursor);
        boxes.clear();
        platform::setMessageBoxHandler([this](const platform::MessageBoxRequest& request) {
            boxes.append(request);
            return int(platform::IDOK);
        });
        QVERIFY(platform::screen::forms().isEmpty());
        openWindow();
    }

    void cleanup() {
        closeWindow();
        deleteAllForms();
        seams.reset();
        QCursor::setPos(MainWindowRestingCursor);
        QVERIFY2(QApplication::topLevelWidgets().isEmpty(), "a window of the test is left over");
    }
};

} // namespace fixture
