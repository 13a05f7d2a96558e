#pragma once

#include "CalloutLayout.h"
#include "DipSwitchDrawing.h"

#include <QColor>
#include <QCoreApplication>
#include <QDate>
#include <QImage>
#include <QList>
#include <QLocale>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;
class QPainter;
class TMainForm;

// One printed page to keep with a stack: the card's name and the date, the photograph with
// its rings and a numbered callout per ring, the chosen stack position in words, the DIP
// switch drawn large for that position, and each part's title and text under its number.
// It is taken from a main window as read from its form; it changes nothing there.
class SetupSheet {
    Q_DECLARE_TR_FUNCTIONS(SetupSheet)
public:
    // A part of the card: one ring, or the linked rings that share a title and a kind. Parts
    // are numbered in the menu's order: settings, then calibrations, then information, each
    // kind in the order its rings are declared. So two sheets of one card always agree,
    // whatever was opened or raised on the board in between.
    struct Part {
        int number = 0;
        QString title;
        QString kind; // "information", "setting" or "calibration"
        QColor color;
        QString text;
        QList<QRectF> rings; // in photograph pixels
    };
    // Where the page's pieces go, in points from the paper's top left corner.
    struct Layout {
        QRectF content;
        QRectF header;
        QRectF photograph;
        QRectF picture; // where the photograph itself is drawn, inside `photograph`
        QList<CalloutLayout::Callout> callouts; // one per ring, numbered by its part
        QRectF positionText;
        QRectF switchArea;
        QRectF switchDrawing; // the switch itself, empty without one
        QRectF parts;
    };

    // The radius of a callout's round badge, in points.
    static constexpr double badgeRadius = 8.5;

    // The sheet for the switch set to `value` (the list item of that index gives the
    // position's words).
    SetupSheet(const TMainForm& form, quint32 value);
    // The sheet for the switch as it is now.
    explicit SetupSheet(const TMainForm& form);

    QString cardName() const { return m_cardName; }
    QString companyName() const { return m_companyName; }
    QDate date() const { return m_date; }
    void setDate(const QDate& date) { m_date = date; }
    QString positionWords() const { return m_positionWords; }
    bool hasSwitch() const { return m_hasSwitch; }
    const DipSwitchDrawing::Switch& switchSetting() const { return m_switch; }
    const QList<Part>& parts() const { return m_parts; }
    // The photograph with every ring shaded on it as the window shows a lit ring: the
    // fainter shading of a ring at rest hardly shows on paper.
    const QImage& photograph() const { return m_photograph; }

    // The number a list item's words give ("Position 1" gives 1), or -1 without one.
    static int positionNumber(const QString& words);
    // The index of the first item whose words give `number`, or -1.
    static int itemForPosition(const QStringList& items, int number);
    // A4, or Letter where the locale's territory uses it.
    static QPageSize::PageSizeId paperSize(const QLocale& locale);
    // The locale that decides the paper: LC_ALL, LC_PAPER, LANG in that order where they
    // are set, else the system's.
    static QLocale paperLocale();

    Layout layout(const QSizeF& paper) const;
    // Draws the page on a painter whose units are points, the paper's top left at (0, 0).
    void paint(QPainter& painter, const QSizeF& paper) const;
    // Draws the page on a paged device (a PDF writer, a printer) set to full-page mode.
    bool render(QPagedPaintDevice& device) const;
    // Writes a one-page PDF in the locale's paper size; false with the reason in *error.
    bool writePdf(const QString& fileName, QString* error) const;

private:
    void paintHeader(QPainter& painter, const QRectF& area) const;
    void paintPhotograph(QPainter& painter, const Layout& layout) const;
    void paintPosition(QPainter& painter, const Layout& layout) const;
    void paintParts(QPainter& painter, const QRectF& area) const;

    QString m_cardName;
    QString m_companyName;
    QDate m_date;
    QString m_positionWords;
    bool m_hasSwitch = false;
    DipSwitchDrawing::Switch m_switch;
    QList<Part> m_parts;
    QImage m_photograph;
};
