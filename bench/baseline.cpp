// The cheapest plain Qt program that shows what Settings shows at the same moments, to set its
// start-up against:
// - a maximised main window with the card's photograph centred on white and the same menu
//   bar;
// - at its first idle moment with that window on screen, the header label above the
//   photograph, a help window built with the same title, the same help text read from the
//   same RTF into a QTextEdit, and a Start button, and a support window of the same size and
//   text that stays hidden, as Settings builds them then; 100 ms later, as in Settings, the
//   help window is shown.
// The texts, fonts and sizes come from SETTINGS_BASELINE_CONTENT, a file that
// settings_baseline_content wrote from Settings on the same platform and screen, and the same
// font stand-ins are installed, so both programs load the same fonts. It prints the same trace
// lines as Settings under SETTINGS_TRACE_STARTUP and quits once the help window is on screen.

#include "BaselineContent.h"
#include "FontSubstitutes.h"
#include "StartupTraceLine.h"
#include "TRtfReader.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

QLabel* makeLabel(const BaselineContent::Text& text, QWidget* parent) {
    auto* label = new QLabel(text.text, parent);
    label->setFont(text.font);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

QWidget* makeWindow(const BaselineContent::Window& content) {
    auto* window = new QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    window->setWindowTitle(content.caption);
    window->setFont(content.font);
    window->resize(content.size);
    return window;
}

QPushButton* makeButton(const BaselineContent::Text& text, QWidget* parent) {
    auto* button = new QPushButton(text.text, parent);
    button->setGeometry(text.bounds);
    return button;
}

// The help window, centred on `main`.
QWidget* makeHelp(const BaselineContent& c, const QWidget& main) {
    QWidget* help = makeWindow(c.help);
    makeLabel(c.helpTitle, help)->setGeometry(c.helpTitle.bounds);
    auto* text = new QTextEdit(help);
    text->setGeometry(c.helpTextBounds);
    text->setReadOnly(true);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = text->palette();
    palette.setColor(QPalette::Base, c.helpTextBase);
    text->setPalette(palette);
    const TRtfReader::Result read = TRtfReader::read(c.helpRtf, text->document());
    if (!read.ok)
        std::fprintf(stderr, "settings_baseline: %s\n", qPrintable(read.error));
    text->moveCursor(QTextCursor::Start);
    makeButton(c.startButton, help)->setFocus();
    const QRect frame = main.frameGeometry();
    help->move(frame.center() - QPoint(help->width() / 2, help->height() / 2));
    return help;
}

QWidget* makeSupport(const BaselineContent& c) {
    QWidget* support = makeWindow(c.support);
    auto* text = new QPlainTextEdit(support);
    text->setGeometry(c.supportText.bounds);
    text->setFont(c.supportText.font);
    text->setReadOnly(true);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setPlainText(c.supportText.text);
    makeButton(c.closeButton, support)->setFocus();
    return support;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString path = qEnvironmentVariable("SETTINGS_BASELINE_CONTENT");
    const std::optional<BaselineContent> content = BaselineContent::read(path);
    if (!content) {
        std::fprintf(stderr,
                     "settings_baseline: SETTINGS_BASELINE_CONTENT names no file that "
                     "settings_baseline_content wrote ('%s')\n",
                     qPrintable(path));
        return 2;
    }
    const BaselineContent& c = *content;
    platform::installFontSubstitutes(); // before the first font is resolved, as in Settings
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon.png")));

    QMainWindow window;
    window.setWindowTitle(c.main.caption);
    window.setFont(c.main.font);
    QMenuBar* bar = window.menuBar();
    bar->setNativeMenuBar(false);
    for (const BaselineContent::Menu& menu : c.menus) {
        QMenu* entries = bar->addMenu(menu.title);
        for (const QString& entry : menu.entries)
            entries->addAction(entry);
    }

    auto* area = new QWidget;
    area->setAutoFillBackground(true);
    QPalette palette = area->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    area->setPalette(palette);
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* photo = new QLabel;
    photo->setPixmap(QPixmap(QStringLiteral(":/board.jpg")));
    photo->setAlignment(Qt::AlignCenter);
    column->addWidget(photo, 1);
    window.setCentralWidget(area);

    std::unique_ptr<QWidget> help, support;
    QTimer helpTimer;
    helpTimer.setSingleShot(true);
    helpTimer.setInterval(100); // as the setup supporter's timer before it shows the help
    QObject::connect(&helpTimer, &QTimer::timeout, &window, [&help] {
        startuptrace::print("help-timer-fired");
        help->show();
    });
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &window, [&] {
                         if (!help && startuptrace::onScreen(&window)) {
                             startuptrace::print("main-window-shown");
                             column->insertWidget(0, makeLabel(c.header, nullptr));
                             column->activate(); // laid out now, as Settings sizes its label
                             help.reset(makeHelp(c, window));
                             support.reset(makeSupport(c));
                             startuptrace::print("main-window-idle");
                             helpTimer.start();
                         } else if (help && startuptrace::onScreen(help.get())) {
                             startuptrace::print("help-window-idle");
                             QObject::disconnect(QAbstractEventDispatcher::instance(), nullptr,
                                                 &window, nullptr);
                             QCoreApplication::quit();
                         }
                     });
    window.showMaximized();
    return QApplication::exec();
}
