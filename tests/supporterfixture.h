#pragma once

// The setup supporter on a main window built in code, for the supporter tests: the window
// with its menu, the supporter with its names, the host that gives the card texts, and the
// seams (message boxes, screen size) set for a test and put back after it (SeamGuard).

#include "Dialogs.h"
#include "Screen.h"
#include "TApplication.h"
#include "TForm.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "TSetupSupporter.h"
#include "seamguard.h"
#include "windowfixture.h"

#include <QList>
#include <QObject>
#include <QSize>
#include <QStringList>
#include <optional>

namespace fixture {

// Stands in for the host: the card texts it gives and who asked for which.
class CardHost : public QObject {
    Q_OBJECT
public:
    QStringList texts;
    QList<int> asked;
    QList<QObject*> senders;

public slots:
    QString cardString(QObject* sender, int cardIndex) {
        senders.append(sender);
        asked.append(cardIndex);
        return texts.value(cardIndex);
    }
    void beginCalib(QObject*) {}
};

// A test class derives from it next to QObject and calls setUp() in init() and tearDown() in
// cleanup().
struct SupporterWindow {
    TForm* main = nullptr;
    TSetupSupporter* sup = nullptr;
    QList<platform::MessageBoxRequest> boxes;
    std::optional<SeamGuard> seams;

    // Message boxes recorded and answered OK, an 800 x 600 screen, the main window.
    void setUp() {
        seams.emplace();
        boxes.clear();
        platform::setMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
            boxes.append(r);
            return int(platform::IDOK);
        });
        platform::screen::setSizeOverride(QSize(800, 600));
        makeMain(true);
    }

    // The main window and what the supporter built on it gone, every seam put back.
    void tearDown() {
        delete main;
        main = nullptr;
        sup = nullptr;
        seams.reset();
    }

    // The menu bar holds "&File" with "&Exit", and "&Help". Without the File menu the first
    // heading reads "File", which the supporter does not take for it.
    void makeMain(bool withFileMenu) {
        main = new TForm;
        main->setObjectName("MainForm");
        auto* menu = new TMainMenu(main);
        TMenuItem* file =
            addMenuItem(menu->Items(), main, "File1", withFileMenu ? "&File" : "File");
        addMenuItem(file, main, "Exit1", "&Exit");
        addMenuItem(menu->Items(), main, "Help1", "&Help");
        main->setMenu(menu);
    }
    TMenuItem* fileMenu() const { return main->Menu()->Items()->Items(0); }

    TSetupSupporter* makeSupporter() {
        sup = new TSetupSupporter(main);
        sup->setObjectName("SetSup");
        sup->setCompanyName("Kelvane");
        sup->setCardNameA("TQ-SERIO-X");
        sup->setCardNameB("TQ-OTHER");
        sup->setCallHow("from 8 AM to 5 PM Pacific Time at 555-0100");
        return sup;
    }

    // What the first idle moment does: the supporter builds its windows.
    void build() {
        bool done = true;
        sup->AppIdle(qApp, done);
    }
};

} // namespace fixture
