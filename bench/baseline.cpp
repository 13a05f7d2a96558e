// The cheapest Qt program that shows what the main window of Settings shows at start: a
// maximised window titled "Setup", with the card's photograph centred in a label on white and
// the same menu bar. It quits at its first idle moment with the window on screen, after
// printing the same trace line as Settings does under SETTINGS_TRACE_STARTUP.

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QWindow>
#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon.png")));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Setup"));
    QMenuBar* bar = window.menuBar();
    bar->setNativeMenuBar(false);
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Exit"), &window, &QWidget::close);
    bar->addMenu(QStringLiteral("&Settings"))->addAction(QStringLiteral("Dip Switches"));
    QMenu* options = bar->addMenu(QStringLiteral("&Options"));
    for (const char* title : {"PCI/104 Connector", "PC/104 Connector", "Header 1", "Header 2"})
        options->addAction(QString::fromLatin1(title));
    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("H&ow to use this program"));
    help->addAction(QStringLiteral("&Technical Support"));

    auto* label = new QLabel;
    label->setPixmap(QPixmap(QStringLiteral(":/board.jpg")));
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    label->setPalette(palette);
    window.setCentralWidget(label);

    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &window, [&window, done = false]() mutable {
                         QWindow* handle = window.windowHandle();
                         if (done || !window.isVisible() || !handle || !handle->isExposed())
                             return;
                         done = true;
                         const auto now = std::chrono::steady_clock::now().time_since_epoch();
                         std::fprintf(
                             stderr, "settings-trace main-window-idle %lld\n",
                             static_cast<long long>(std::chrono::nanoseconds(now).count()));
                         QCoreApplication::quit();
                     });
    window.showMaximized();
    return QApplication::exec();
}
