// Writes what Settings shows at start, as BaselineContent, for the baseline program: starts
// the main window on the present platform and screen, waits until its rings are painted (they
// add their menu entries then) and the setup supporter has built its windows, and records
// their texts, fonts and sizes. The help text is recorded as the RTF it is read from.
//
// Usage: settings_baseline_content FILE

#include "BaselineContent.h"
#include "TApplication.h"
#include "TBoardHighlight.h"
#include "THelpForm.h"
#include "TSetupSupporter.h"
#include "TTechForm.h"
#include "template.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>

namespace {

BaselineContent::Window windowOf(const QWidget* window) {
    return {window->windowTitle(), window->font(), window->size()};
}

BaselineContent::Text textOf(const QLabel* label) {
    return {label->text(), label->font(), label->geometry()};
}

BaselineContent::Text textOf(const QAbstractButton* button) {
    return {button->text(), button->font(), button->geometry()};
}

bool started(const TMainForm& form) {
    if (!form.SetSup || !form.SetSup->HelpForm() || !form.SetSup->TechForm())
        return false;
    for (const TBoardHighlight* ring : form.findChildren<TBoardHighlight*>())
        if (!ring->IsPrepared())
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    TMainForm form;
    MainForm = &form;
    form.Show();
    // A real event loop, so that the idle work runs as in the program.
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (started(form) || waited.elapsed() > 20000)
            loop.quit();
    });
    poll.start(10);
    loop.exec();
    if (!started(form)) {
        std::fprintf(stderr, "%s: Settings did not start\n", argv[0]);
        return 1;
    }

    BaselineContent content;
    content.main = windowOf(&form);
    if (const QMenuBar* bar = form.findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        for (const QAction* heading : bar->actions()) {
            BaselineContent::Menu menu{heading->text(), {}};
            if (const QMenu* entries = heading->menu())
                for (const QAction* entry : entries->actions())
                    if (!entry->isSeparator())
                        menu.entries.append(entry->text());
            content.menus.append(menu);
        }
    }
    const TSetupSupporter& supporter = *form.SetSup;
    content.header = textOf(supporter.HeaderLabel());

    const THelpForm& help = *supporter.HelpForm();
    content.help = windowOf(&help);
    content.helpTitle = textOf(help.HelpLabel);
    content.helpRtf = supporter.helpRtf();
    content.helpTextBounds = help.HelpRich->geometry();
    content.helpTextBase = help.HelpRich->palette().color(QPalette::Base);
    content.startButton = textOf(help.StartButton);

    const TTechForm& support = *supporter.TechForm();
    content.support = windowOf(&support);
    content.supportText = {support.TechMemo->toPlainText(), support.TechMemo->font(),
                           support.TechMemo->geometry()};
    content.closeButton = textOf(support.CloseButton);

    MainForm = nullptr;
    if (!content.write(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
