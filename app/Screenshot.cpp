#include "Screenshot.h"

#include "Screen.h"
#include "TApplication.h"
#include "TForm.h"
#include "THelpForm.h"
#include "TSetupSupporter.h"
#include "template.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>

namespace {

// Where a window system shows the windows, the screen's own pixels are what the user sees:
// the screen is grabbed and everything outside the program's visible windows (frames
// included) is blanked. On the offscreen platform the windows are rendered afresh instead,
// main window first.
QImage screenshot() {
    const QColor desktop(0x3a, 0x6e, 0xa5);
    QList<TForm*> forms = platform::screen::forms();
    QScreen* screen = QGuiApplication::primaryScreen();
    const QString platformName = QGuiApplication::platformName();
    if (screen && platformName != QLatin1String("offscreen") &&
        platformName != QLatin1String("minimal")) {
        QImage shown = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
        const qreal ratio = shown.devicePixelRatio();
        QRegion program;
        for (const TForm* form : forms) {
            if (form->isVisible())
                program += QRect(form->frameGeometry().topLeft() * ratio,
                                 form->frameGeometry().size() * ratio);
        }
        QImage image(shown.size(), QImage::Format_RGB32);
        image.fill(desktop);
        QPainter painter(&image);
        painter.setClipRegion(program);
        painter.drawImage(0, 0, shown);
        return image;
    }
    QImage image(platform::screen::size(), QImage::Format_RGB32);
    image.fill(desktop);
    QPainter painter(&image);
    std::stable_partition(forms.begin(), forms.end(),
                          [](TForm* form) { return form->FormStyle() != platform::fsStayOnTop; });
    for (TForm* form : forms) {
        if (form->isVisible())
            painter.drawPixmap(form->geometry().topLeft(), form->grab());
    }
    return image;
}

// The visible windows' places and whether each is on screen: the windows have settled once
// this stays the same for a while (a window manager maps, frames and maximises in steps).
QList<QVariant> windowState() {
    QList<QVariant> state;
    for (const TForm* form : platform::screen::forms()) {
        if (!form->isVisible())
            continue;
        state << form->frameGeometry() << form->geometry()
              << (form->windowHandle() && form->windowHandle()->isExposed());
    }
    return state;
}

} // namespace

void Screenshot::saveWhenStarted(TMainForm* mainForm, const QString& file) {
    constexpr int pollMs = 50;
    constexpr int settleMs = 300;
    constexpr int limitMs = 20000;
    auto* poll = new QTimer(QCoreApplication::instance());
    QObject::connect(
        poll, &QTimer::timeout, poll,
        [poll, mainForm, file, waited = 0, steady = 0, last = QList<QVariant>()]() mutable {
            waited += pollMs;
            const bool helpShown = mainForm->SetSup && mainForm->SetSup->HelpForm() &&
                                   mainForm->SetSup->HelpForm()->isVisible();
            const bool started = !TApplication::hasOnIdle() && helpShown;
            const QList<QVariant> state = windowState();
            steady = started && state == last ? steady + pollMs : 0;
            last = state;
            if (steady < settleMs && waited < limitMs)
                return;
            poll->stop();
            if (!started)
                std::fprintf(stderr, "Settings: %s\n",
                             qPrintable(QCoreApplication::translate(
                                 "Screenshot", "start-up did not complete within 20 seconds; "
                                               "the screenshot shows the windows as they are")));
            const bool saved = screenshot().save(file, "PNG");
            if (!saved)
                std::fprintf(
                    stderr, "Settings: %s\n",
                    qPrintable(
                        QCoreApplication::translate("Screenshot", "cannot write %1").arg(file)));
            TApplication::exit(saved && started ? 0 : 1);
        });
    poll->start(pollMs);
}
