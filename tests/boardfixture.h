#pragma once

// A main window built in code for the board-view tests: a form with the menu "&File",
// "&Help", a board image in its client area showing a small synthetic photograph, and helpers
// to add highlights and radio panels.

#include "Component.h"
#include "Dialogs.h"
#include "Messages.h"
#include "Screen.h"
#include "ShadeRing.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TForm.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "TPicture.h"
#include "TPopupForm.h"
#include "TRadioPanel.h"
#include "seamguard.h"
#include "windowfixture.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>
#include <optional>
#include <utility>

namespace fixture {

// Far from every window a test shows, so that no real enter or leave event interferes.
inline const QPoint RestingCursor(790, 790);

inline QImage grey(int w, int h, int level = 128) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(level, level, level));
    return image;
}

// The pixel at (x, y) of pattern(): within 256 x 256 no two pixels are alike, so a shifted
// capture would show.
inline QRgb patternPixel(int x, int y) {
    return qRgb((x * 7) % 256, (y * 5) % 256, (x + y) % 256);
}

inline QImage pattern(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, patternPixel(x, y));
    return image;
}

// What lies beneath a control at `place` on a board that shows pattern() at its own size,
// taken at `ratio` device pixels per logical pixel: device pixel (ratio x + i, ratio y + j),
// for i and j below ratio, is the photograph's pixel (place.x() + x, place.y() + y).
inline QImage patternUnder(const QRect& place, int ratio) {
    QImage image(place.size() * ratio, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, patternPixel(place.x() + x / ratio, place.y() + y / ratio));
    image.setDevicePixelRatio(ratio);
    return image;
}

// Whether (x, y) lies within the ellipse inscribed in (0, 0)..(maxX, maxY), the squared
// radius allowed `margin` beyond 1.
inline bool insideEllipse(int x, int y, int maxX, int maxY, double margin) {
    const double u = 2.0 * x / maxX - 1.0;
    const double v = 2.0 * y / maxY - 1.0;
    return u * u + v * v < 1.0 + margin;
}

// Checks a highlight's picture at `place` on a board showing pattern() at its own size: every
// device pixel clearly outside the ring's ellipse is the photograph's pixel beneath it. Says
// where the first one differs, or nothing.
inline QString changeOutsideRing(const QImage& picture, const QRect& place, int ratio) {
    if (picture.size() != place.size() * ratio)
        return QString("the picture is %1 x %2").arg(picture.width()).arg(picture.height());
    const int maxX = picture.width() - 1;
    const int maxY = picture.height() - 1;
    for (int y = 0; y <= maxY; ++y) {
        for (int x = 0; x <= maxX; ++x) {
            if (insideEllipse(x, y, maxX, maxY, 1e-3))
                continue;
            const QRgb expected = patternPixel(place.x() + x / ratio, place.y() + y / ratio);
            if (picture.pixel(x, y) != expected)
                return QString("device pixel %1,%2 is %3, the photograph there %4")
                    .arg(x)
                    .arg(y)
                    .arg(picture.pixel(x, y) & 0xffffff, 6, 16, QChar('0'))
                    .arg(expected & 0xffffff, 6, 16, QChar('0'));
        }
    }
    return {};
}

// Checks the three pictures of a highlight at `place` on a board showing pattern() at its own
// size: outside the ring each is the photograph beneath it, and the rest picture is that
// photograph with the ring shaded in `color` at `strength`. Says what differs first, or nothing.
inline QString ringPicturesMismatch(const TBoardHighlight* h, const QRect& place, int ratio,
                                    platform::TColor color, float strength) {
    const std::pair<const char*, QImage> pictures[] = {
        {"rest", h->RestBitmap()}, {"lit", h->LitBitmap()}, {"glow", h->GlowBitmap()}};
    for (const auto& [name, picture] : pictures) {
        if (const QString change = changeOutsideRing(picture, place, ratio); !change.isEmpty())
            return QString("%1 picture: %2").arg(QLatin1String(name), change);
    }
    QImage expected = patternUnder(place, ratio);
    if (!ShadeRing(expected, expected.width() - 1, expected.height() - 1, false, color, strength))
        return QStringLiteral("the expected ring cannot be shaded");
    if (h->RestBitmap() != expected)
        return QStringLiteral("the rest picture is not the photograph with its ring shaded");
    return {};
}

struct Board {
    QPointer<TForm> form;
    TMainMenu* menu = nullptr;
    TBoardImage* board = nullptr;

    struct Options {
        bool withMenu = true;
        bool withHelp = true;
        bool centre = false;
        QImage picture = grey(200, 150);
        QPoint boardPos = QPoint(20, 10);
    };

    Board() : Board(Options()) {}
    explicit Board(const Options& options) {
        form = new TForm;
        form->setObjectName("MainForm");
        form->setCaption("Setup");
        if (options.withMenu) {
            menu = new TMainMenu(form);
            menu->setObjectName("MainMenu1");
            addMenuItem(menu->Items(), form, "File1", "&File");
            if (options.withHelp)
                addMenuItem(menu->Items(), form, "Help1", "&Help");
            form->setMenu(menu);
        }
        form->setClientWidth(400);
        form->setClientHeight(300);
        form->move(0, 0);
        board = new TBoardImage(form);
        board->setObjectName("BoardImage1");
        board->setParent(form->client());
        board->setCenterOnForm(options.centre);
        board->setAutoSize(false);
        board->setStretch(true);
        board->setBounds(options.boardPos.x(), options.boardPos.y(), options.picture.width(),
                         options.picture.height());
        TPicture picture;
        picture.setGraphic(options.picture);
        board->setPicture(&picture);
        board->setMenu(menu);
    }

    TBoardHighlight* add(const QString& name, QRect bounds, THighlightType type,
                         const QString& title, TRadioPanel* panel = nullptr) {
        auto* h = new TBoardHighlight(form);
        h->setObjectName(name);
        h->setParent(board);
        h->setBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
        h->setHighlightType(type);
        h->setTitle(title);
        h->setRadioPanel(panel);
        return h;
    }

    TRadioPanel* panel(const QString& name, QRect bounds, const QStringList& lines = {}) {
        auto* p = new TRadioPanel(form);
        p->setObjectName(name);
        p->setParent(form->client());
        p->setBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
        p->setLines(lines);
        return p;
    }

    // Shows the window and waits until every visible highlight has painted once.
    bool show() {
        QCursor::setPos(RestingCursor);
        form->Show();
        return QTest::qWaitFor([this] {
            const auto highlights = board->findChildren<TBoardHighlight*>();
            return std::all_of(highlights.begin(), highlights.end(), [](TBoardHighlight* h) {
                return h->isHidden() || h->size().isEmpty() || h->IsPrepared();
            });
        });
    }

    TMenuItem* heading(const QString& caption) const { return menuHeading(menu, caption); }
    TMenuItem* entry(const QString& headingCaption, const QString& caption) const {
        return menuEntry(menu, headingCaption, caption);
    }
};

inline int popupsCaptioned(const QString& caption) {
    int n = 0;
    for (TForm* f : platform::screen::forms())
        n += f->Caption() == caption && f->metaObject() == &TPopupForm::staticMetaObject;
    return n;
}

inline bool visiblePopup(const TBoardHighlight* h) {
    return h->PopupWindow() && h->PopupWindow()->isVisible();
}

// Deletes every window a test left (its seams already reset, see SeamGuard): the forms first (a
// main window takes its highlights, popups and menus with it), then whatever else is still there.
// Says whether no top-level widget is left: a menu still there counts as left over.
inline bool deleteAllWindows() {
    deleteAllForms();
    for (;;) {
        QWidget* left = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!qobject_cast<QMenu*>(w)) {
                left = w;
                break;
            }
        }
        if (!left)
            break;
        delete left;
    }
    QCursor::setPos(RestingCursor);
    return QApplication::topLevelWidgets().isEmpty();
}

} // namespace fixture
