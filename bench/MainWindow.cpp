/*
 * Drives a real main window for the benchmarks through cursor moves and menu actions. The
 * constructor returns only once the window, its rings and the help window are ready; hover() and
 * clickEntry() then open a popup and spin until it shows, and rest() closes it again before the
 * next opening.
 */
#include "MainWindow.h"

#include "EventWaits.h"
#include "TBoardHighlight.h"
#include "THelpForm.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "TPopupForm.h"
#include "TSetupSupporter.h"
#include "template.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>

#include <cstdio>
#include <cstdlib>

MainWindow::MainWindow() {
    // Parked before the window appears, so that the pointer does not start out on a ring.
    QCursor::setPos(restPoint);
    form = new TMainForm;
    form->Show();
    // The help window is waited for as well, so that it can be hidden below instead of coming up
    // during a measurement. After 20 seconds without all this the process ends.
    const bool ready = waitFor(
        [this] {
            if (!onScreen(form) || !form->SetSup || !onScreen(form->SetSup->HelpForm()))
                return false;
            for (TBoardHighlight* ring : rings())
                if (!ring->IsPrepared())
                    return false;
            return true;
        },
        20000);
    if (!ready) {
        std::fprintf(stderr, "bench_inprocess: the main window did not come up\n");
        std::exit(1);
    }
    form->SetSup->HelpForm()->hide();
    settle();
}

MainWindow::~MainWindow() {
    delete form;
    // Whatever top-level window is left (menus go with their bar).
    for (;;) {
        // One window is deleted per round and the list fetched anew, because deleting a window
        // also deletes its children, which may be in the old list.
        QWidget* left = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!qobject_cast<QMenu*>(w))
                left = w;
        if (!left)
            break;
        delete left;
    }
    settle();
}

std::vector<TBoardHighlight*> MainWindow::rings() const {
    return {form->PCI104Highlight, form->PC104Highlight, form->header1highlight,
            form->header2highlight, form->dipSwitchHighlight};
}

TMenuItem* MainWindow::entryOf(const TBoardHighlight* ring) {
    // Looks under the heading for the ring's type for an entry captioned with the ring's title.
    // Without a menu root stays null and the loop is skipped.
    TMenuItem* root = ring->BoardMenu() ? ring->BoardMenu()->Items() : nullptr;
    const QString caption = TBoardHighlight::headingCaption(ring->HighlightType());
    for (int i = 0; root && i < root->Count(); ++i) {
        TMenuItem* heading = root->Items(i);
        for (int j = 0; heading->Caption() == caption && j < heading->Count(); ++j)
            if (heading->Items(j)->Caption() == ring->Title())
                return heading->Items(j);
    }
    return nullptr;
}

bool MainWindow::hover(TBoardHighlight* ring) {
    QCursor::setPos(ring->mapToGlobal(ring->rect().center()));
    return spinUntil([ring] { return onScreen(ring->PopupWindow()); });
}

bool MainWindow::clickEntry(TBoardHighlight* ring) {
    TMenuItem* entry = entryOf(ring);
    if (!entry)
        return false;
    // Triggers the action directly: no menu opens and the mouse stays where it is.
    entry->action()->trigger();
    return spinUntil([ring] { return onScreen(ring->PopupWindow()); });
}

void MainWindow::rest(TBoardHighlight* ring) {
    QCursor::setPos(restPoint);
    // A popup that was never made counts as closed, so this returns at once for it; otherwise it
    // waits about 200 ms at most.
    const bool closed =
        waitFor([ring] { return !ring->PopupWindow() || !ring->PopupWindow()->isVisible(); }, 200);
    // Left onto the popup after all: it stays pinned, so close it.
    if (TPopupForm* popup = ring->PopupWindow(); !closed && popup)
        popup->Close();
    settle();
}
