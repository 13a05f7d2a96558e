#include "PopupBenchmarks.h"

#include "EventWaits.h"
#include "MainWindow.h"
#include "RingTimes.h"
#include "Stopwatch.h"
#include "TBoardHighlight.h"
#include "TPopupForm.h"

#include <QCursor>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace {

// How long the plain windows rest between two showings, about as long as a popup takes to
// close after each opening of a ring's (MainWindow::rest).
constexpr int restMs = 100;

// What a popup shows besides its radio panel, and where, in the popup's own coordinates.
struct PopupShape {
    QSize size;
    QString text;
    QRect textBounds;
    QStringList buttons;
    QList<QRect> buttonBounds;
    QRect statusBounds;
};

// The five popups' shapes, taken once from popups opened on a main window of their own.
const std::vector<PopupShape>& popupShapes() {
    static const std::vector<PopupShape> shapes = [] {
        std::vector<PopupShape> result;
        MainWindow window;
        for (TBoardHighlight* ring : window.rings()) {
            MainWindow::clickEntry(ring);
            PopupShape shape{QSize(200, 150), {}, {}, {}, {}, {}};
            if (const TPopupForm* popup = ring->PopupWindow()) {
                const auto bounds = [popup](const QWidget* w) {
                    return QRect(w->mapTo(popup, QPoint(0, 0)), w->size());
                };
                shape.size = popup->size();
                if (const auto* memo = popup->findChild<QPlainTextEdit*>()) {
                    shape.text = memo->toPlainText();
                    shape.textBounds = bounds(memo);
                }
                for (const char* name : {"PreviousButton", "NextButton", "DoneButton"})
                    if (const auto* b = popup->findChild<QPushButton*>(QLatin1String(name))) {
                        shape.buttons.append(b->text());
                        shape.buttonBounds.append(bounds(b));
                    }
                if (const QStatusBar* status = popup->PopupStatus())
                    shape.statusBounds = bounds(status);
            }
            result.push_back(shape);
            MainWindow::rest(ring);
        }
        return result;
    }();
    return shapes;
}

// Each iteration opens one ring's popup for the first time; a fresh main window every five.
void popupFirst(benchmark::State& state, Trigger open) {
    std::unique_ptr<MainWindow> window;
    RingTimes times;
    size_t next = 5;
    for (auto _ : state) {
        if (next == 5) {
            window.reset();
            window = std::make_unique<MainWindow>();
            next = 0;
        }
        TBoardHighlight* ring = window->rings()[next];
        if (ring->PopupWindow()) {
            state.SkipWithError("the popup was there before");
            break;
        }
        if (!times.openAndClose(state, open, ring, next))
            break;
        ++next;
    }
    times.reportSlowest(state);
}

// Each iteration opens one ring's popup again; all five were opened once before.
void popupAgain(benchmark::State& state, Trigger open) {
    MainWindow window;
    const std::vector<TBoardHighlight*> rings = window.rings();
    for (TBoardHighlight* ring : rings) {
        MainWindow::clickEntry(ring);
        MainWindow::rest(ring);
    }
    RingTimes times;
    size_t next = 0;
    for (auto _ : state) {
        TBoardHighlight* ring = rings[next];
        if (!ring->PopupWindow() || ring->PopupWindow()->isVisible()) {
            state.SkipWithError("no hidden popup to show again");
            break;
        }
        if (!times.openAndClose(state, open, ring, next))
            break;
        next = (next + 1) % rings.size();
    }
    times.reportSlowest(state);
}

QWidget* bareWindow(QSize size) {
    auto* window = new QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    window->setGeometry(QRect(QPoint(20, 20), size));
    return window;
}

// A plain Qt tool window with what the popup shows besides its radio panel: its text,
// read-only, three buttons and a status bar, where the popup has them.
QWidget* plainPopup(const PopupShape& shape) {
    QWidget* window = bareWindow(shape.size);
    auto* text = new QPlainTextEdit(window);
    text->setReadOnly(true);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setGeometry(shape.textBounds);
    text->setPlainText(shape.text);
    for (qsizetype i = 0; i < shape.buttons.size(); ++i)
        (new QPushButton(shape.buttons[i], window))->setGeometry(shape.buttonBounds[i]);
    auto* status = new QStatusBar(window);
    status->setSizeGripEnabled(false);
    status->addWidget(new QLabel(status), 1);
    status->setGeometry(shape.statusBounds);
    return window;
}

} // namespace

void BM_HoverFirst(benchmark::State& state) {
    popupFirst(state, MainWindow::hover);
}
void BM_HoverAgain(benchmark::State& state) {
    popupAgain(state, MainWindow::hover);
}
void BM_MenuFirst(benchmark::State& state) {
    popupFirst(state, MainWindow::clickEntry);
}
void BM_MenuAgain(benchmark::State& state) {
    popupAgain(state, MainWindow::clickEntry);
}

// A plain tool window with a popup's content made and shown, until on screen.
void BM_PlainPopupFirst(benchmark::State& state) {
    const std::vector<PopupShape>& shapes = popupShapes();
    size_t next = 0;
    for (auto _ : state) {
        const Stopwatch watch;
        QWidget* window = plainPopup(shapes[next]);
        window->show();
        const bool shown = spinUntil([window] { return onScreen(window); });
        state.SetIterationTime(watch.seconds());
        delete window;
        settle();
        idleFor(restMs);
        if (!shown) {
            state.SkipWithError("the window did not come up");
            break;
        }
        next = (next + 1) % shapes.size();
    }
}

namespace {

// A spot on a window: the mouse entering it calls `entered`.
class HoverSpot final : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void()> entered;

protected:
    void enterEvent(QEnterEvent* event) override {
        QWidget::enterEvent(event);
        if (entered)
            entered();
    }
};

} // namespace

// The mouse moved onto a spot of a maximised window, which then builds and shows a plain tool
// window with a popup's content, until on screen: the pointer's way through the window system
// as in BM_HoverFirst, with the cheapest popup.
void BM_PlainPopupHover(benchmark::State& state) {
    const std::vector<PopupShape>& shapes = popupShapes();
    QWidget area;
    // Drawn alike active or not, as the main window is: the popup taking the focus repaints
    // nothing of it.
    QPalette palette = area.palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = QPalette::ColorRole(role);
        palette.setColor(QPalette::Inactive, r, palette.color(QPalette::Active, r));
    }
    area.setPalette(palette);
    auto* spot = new HoverSpot(&area);
    spot->setGeometry(300, 300, 100, 60);
    std::unique_ptr<QWidget> popup;
    size_t next = 0;
    spot->entered = [&popup, &shapes, &next] {
        popup.reset(plainPopup(shapes[next]));
        popup->show();
    };
    QCursor::setPos(MainWindow::restPoint);
    area.showMaximized();
    waitFor([&area] { return onScreen(&area); }, 5000);
    settle();
    for (auto _ : state) {
        const Stopwatch watch;
        QCursor::setPos(spot->mapToGlobal(spot->rect().center()));
        const bool shown = spinUntil([&popup] { return onScreen(popup.get()); });
        state.SetIterationTime(watch.seconds());
        QCursor::setPos(MainWindow::restPoint);
        waitFor([spot] { return !spot->underMouse(); }, 200);
        popup.reset();
        settle();
        idleFor(restMs);
        if (!shown) {
            state.SkipWithError("the window did not come up");
            break;
        }
        next = (next + 1) % shapes.size();
    }
}

// Bare windows of the popups' sizes shown again after hiding.
void BM_BareWindowAgain(benchmark::State& state) {
    std::vector<std::unique_ptr<QWidget>> windows;
    for (const PopupShape& shape : popupShapes()) {
        windows.emplace_back(bareWindow(shape.size));
        windows.back()->show();
        spinUntil([w = windows.back().get()] { return onScreen(w); });
        windows.back()->hide();
    }
    settle();
    size_t next = 0;
    for (auto _ : state) {
        QWidget* window = windows[next].get();
        const Stopwatch watch;
        window->show();
        const bool shown = spinUntil([window] { return onScreen(window); });
        state.SetIterationTime(watch.seconds());
        window->hide();
        settle();
        idleFor(restMs);
        if (!shown) {
            state.SkipWithError("the window did not come up");
            break;
        }
        next = (next + 1) % windows.size();
    }
}
