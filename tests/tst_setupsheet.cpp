// The setup sheet: what it takes from a card, the switch drawn as vector drawing, the File
// menu's two entries, and the one-page PDF that `--sheet` writes, read back with poppler's
// pdfinfo, pdftotext and pdftoppm.
#include "CalloutLayout.h"
#include "CardFile.h"
#include "Dialogs.h"
#include "DipSwitchDrawing.h"
#include "Screen.h"
#include "SetupSheet.h"
#include "SetupSheetCommands.h"
#include "TApplication.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TComboBox.h"
#include "TDipSwitch.h"
#include "TMenuItem.h"
#include "popplertools.h"
#include "programrun.h"
#include "seamguard.h"
#include "template.h"
#include "windowfixture.h"

#include <QAction>
#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

const QString SampleCard = QStringLiteral(TEST_DATA_DIR "/../../examples/ain816.form");
const QString Position0 = QStringLiteral("Position 0 (directly on processor board)");

using Run = fixture::ProgramRun;

// The program, started off screen with `arguments` and the environment changed by `env`
// (NAME=value, or NAME= to remove it).
Run runProgram(const QStringList& arguments, const QStringList& env = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set before the loop so that a test can still take it out: sheetNeedsNoDisplay passes
    // "QT_QPA_PLATFORM=" to do so.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const QString& setting : env) {
        // Splits at the first "=", so the value may contain more of them. "LC_ALL=C" sets C, while
        // "LANG=" removes the variable; an empty value cannot be set this way.
        const QString name = setting.section(u'=', 0, 0);
        const QString value = setting.section(u'=', 1);
        if (value.isEmpty())
            environment.remove(name);
        else
            environment.insert(name, value);
    }
    return fixture::runProgram(arguments, environment);
}

// "Pages" and "Page size" of pdfinfo.
struct PdfInfo {
    // Zero pages and an invalid size are what stays when the output has no such line, so a missing
    // or damaged file fails the comparison.
    int pages = 0;
    QSizeF size;
};

PdfInfo pdfInfo(const QString& file) {
    QString info;
    poppler(QStringLiteral("pdfinfo"), {file}, &info);
    PdfInfo result;
    // The multiline option lets ^ match at the start of a line inside the output and not just at
    // its very beginning.
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(info);
    if (pages.hasMatch())
        result.pages = pages.captured(1).toInt();
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                           QRegularExpression::MultilineOption)
            .match(info);
    if (size.hasMatch())
        result.size = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    return result;
}

// The part `crop` (in pixels at `dpi`) of the page rendered at `dpi`.
QImage renderPage(const QString& pdf, int dpi, const QRect& crop) {
    // pdftoppm adds ".png" to this stem, and -singlefile keeps it from adding a page number as
    // well, so the name read below is known. The picture lands beside the PDF.
    const QString stem = pdf + QStringLiteral("-page");
    if (!poppler(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                  QStringLiteral("-x"), QString::number(crop.x()), QStringLiteral("-y"),
                  QString::number(crop.y()), QStringLiteral("-W"), QString::number(crop.width()),
                  QStringLiteral("-H"), QString::number(crop.height()),
                  QStringLiteral("-singlefile"), pdf, stem}))
        return {};
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// Black, the grey of a slot, or white (a lever, the label); anything else is 'other'.
char colourClass(QRgb c) {
    // Grey levels from 50 to 95 and from 165 to 215 belong to no class, so a pixel blended at an
    // edge is not taken for a part of the switch. (128, 128, 128) has spread 0 and level 128 and
    // gives 'g'; magenta has spread 255 and gives 'o'.
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    const int spread = std::max({r, g, b}) - std::min({r, g, b});
    if (spread > 40)
        return 'o';
    const int level = (r + g + b) / 3;
    if (level < 50)
        return 'k';
    if (level > 95 && level < 165)
        return 'g';
    if (level > 215)
        return 'w';
    return 'o';
}

// Whether the control's pixel (x, y) lies in the band of its "ON" label: the first 13 rows of
// the upright picture, turned with the control.
bool inLabelBand(const DipSwitchDrawing::Switch& sw, int x, int y) {
    // For a 41 by 41 switch turned left the band is columns 0 to 12; for one 43 high and turned
    // down it is rows 30 to 42. The upright case leaves the switch statement and uses the last
    // return.
    constexpr int band = 13;
    switch (sw.orientation) {
    case TDipSwitch::otDown:
        return y >= sw.height - band;
    case TDipSwitch::otLeft:
        return x < band;
    case TDipSwitch::otRight:
        return x >= sw.width - band;
    case TDipSwitch::otUp:
        break;
    }
    return y < band;
}

} // namespace

using fixture::captions;

// Before a test init() puts a recorder in place of the message box, and afterwards cleanup()
// checks that no window remains. A test reads boxes to learn what the user would have been told;
// without the recorder a box would wait for a click.
class TestSetupSheet : public QObject {
    Q_OBJECT

    QList<platform::MessageBoxRequest> boxes;
    // Optional, so that the guard lives for one test: init() makes a new one and cleanup() ends
    // it.
    std::optional<fixture::SeamGuard> seams;

    static std::unique_ptr<TMainForm> openCard(const QString& card) {
        // An empty name makes the main form with its built-in card, the TQ-SERIO-X; another name
        // is opened as a card file. The caller owns the form, so it is gone before cleanup() looks
        // for windows.
        auto form = card.isEmpty() ? std::make_unique<TMainForm>() : CardFile::open(card);
        TApplication::setOnIdle({});
        return form;
    }

    // The control's own picture of its switch at `value`.
    static QImage onScreen(TDipSwitch* dip, quint32 value) {
        // The value stays set on the control after this call, which vectorSwitchMatchesTheControl
        // relies on.
        dip->setValue(value);
        QImage image(dip->size(), QImage::Format_RGB32);
        // Magenta is none of the switch's colours, so pixels the control leaves unpainted are
        // classed as 'o' or differ from a drawing that paints them. render() works without showing
        // the widget.
        image.fill(Qt::magenta);
        dip->render(&image);
        return image;
    }

private slots:
    void initTestCase() {
        // When this fails Qt Test runs none of the tests, so a missing tool is named once and not
        // by a string of failed PDF checks.
        for (const char* tool : {"pdfinfo", "pdftotext", "pdftoppm"})
            QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(),
                     "poppler-utils is missing: run scripts/deps.sh");
    }

    void init() {
        seams.emplace();
        boxes.clear();
        // Answers OK at once and keeps the request, in the order of the calls. The list has just
        // been emptied, so sizes and indexes in a test count from that test's start.
        platform::setMessageBoxHandler([this](const platform::MessageBoxRequest& request) {
            boxes.append(request);
            return int(platform::IDOK);
        });
    }

    void cleanup() {
        seams.reset();
        fixture::deleteAllForms();
        // This runs when the test function has returned and its local form is gone. Some tests
        // walk through the top-level widgets and would come across a leftover, so the test that
        // left it fails here.
        QVERIFY2(QApplication::topLevelWidgets().isEmpty(), "a window of the test is left over");
    }

    // ---- Positions and paper ----

    void positionNumbers_data() {
        // -1 stands for "no number", as 0 is a position of its own. 99999999999 is beyond
        // 2147483647, the largest int, and counts as none too.
        QTest::addColumn<QString>("words");
        QTest::addColumn<int>("number");
        QTest::newRow("with a note") << Position0 << 0;
        QTest::newRow("plain") << "Position 2" << 2;
        QTest::newRow("two digits") << "Position 12 (top of the stack)" << 12;
        QTest::newRow("no number") << "Top of the stack" << -1;
        QTest::newRow("beyond an int") << "Position 99999999999" << -1;
    }
    void positionNumbers() {
        QFETCH(QString, words);
        QFETCH(int, number);
        QCOMPARE(SetupSheet::positionNumber(words), number);
    }

    void positionsAreFoundByTheirWords_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("item");
        // The list of the TQ-SERIO-X: "Position 1" is its third item.
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("1") << 1 << 2;
        QTest::newRow("2") << 2 << 1;
        QTest::newRow("3") << 3 << 3;
        QTest::newRow("not listed") << 4 << -1;
        QTest::newRow("negative") << -1 << -1;
    }
    void positionsAreFoundByTheirWords() {
        QFETCH(int, number);
        QFETCH(int, item);
        // A function that took the number for the index would pass for 0 and 3 and fail for 1 and
        // 2.
        const QStringList items = {Position0, "Position 2", "Position 1", "Position 3"};
        QCOMPARE(SetupSheet::itemForPosition(items, number), item);
    }

    void paperFollowsTheLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QPageSize::PageSizeId>("paper");
        QTest::newRow("C") << "C" << QPageSize::A4;
        QTest::newRow("en_US") << "en_US" << QPageSize::Letter;
        QTest::newRow("en_CA") << "en_CA" << QPageSize::Letter;
        QTest::newRow("es_MX") << "es_MX" << QPageSize::Letter;
        QTest::newRow("en_GB") << "en_GB" << QPageSize::A4;
        QTest::newRow("de_DE") << "de_DE" << QPageSize::A4;
        QTest::newRow("ja_JP") << "ja_JP" << QPageSize::A4;
    }
    void paperFollowsTheLocale() {
        QFETCH(QString, locale);
        QFETCH(QPageSize::PageSizeId, paper);
        QCOMPARE(SetupSheet::paperSize(QLocale(locale)), paper);
    }

    // ---- What the sheet takes from a card ----

    void partsOfEachCard_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("company");
        // titles, kinds and rings run side by side with one entry per part. The test goes by the
        // number of titles, so the three lists of a row need the same length.
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QList<int>>("rings");
        // Numbered in the menu's order: settings, calibrations, information, each kind in the
        // order the card declares its rings.
        QTest::newRow("TQ-SERIO-X")
            << QString() << "TQ-SERIO-X"
            << "Kelvane"
            << QStringList{"Dip Switches", "PCI/104 Connector", "PC/104 Connector", "Header 1",
                           "Header 2"}
            << QStringList{"setting", "information", "information", "information", "information"}
            << QList<int>{1, 1, 1, 1, 1};
        // The bus connector's two rings are linked: one part, two callouts.
        QTest::newRow("AIN-816") << SampleCard << "AIN-816"
                                 << "Brightmoor Instruments"
                                 << QStringList{"Stack Position Switch", "Offset Trimmer",
                                                "Gain Trimmer",          "PC/104 Connector",
                                                "Analog Inputs",         "Trigger Input"}
                                 << QStringList{"setting",     "calibration", "calibration",
                                                "information", "information", "information"}
                                 << QList<int>{1, 1, 1, 2, 1, 1};
    }
    void partsOfEachCard() {
        QFETCH(QString, card);
        QFETCH(QString, name);
        QFETCH(QString, company);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, kinds);
        QFETCH(QList<int>, rings);
        const auto form = openCard(card);
        const SetupSheet sheet(*form);
        QCOMPARE(sheet.cardName(), name);
        QCOMPARE(sheet.companyName(), company);
        QCOMPARE(sheet.date(), QDate::currentDate());
        QCOMPARE(sheet.parts().size(), titles.size());
        for (int i = 0; i < titles.size(); ++i) {
            const SetupSheet::Part& part = sheet.parts()[i];
            // Part numbers start at 1, so number n is at index n - 1; calloutsStayClearOfEachOther
            // looks the parts up that way.
            QCOMPARE(part.number, i + 1);
            QCOMPARE(part.title, titles[i]);
            QCOMPARE(part.kind, kinds[i]);
            QCOMPARE(part.rings.size(), rings[i]);
            QVERIFY2(!part.text.isEmpty(), qPrintable(part.title));
        }
        // The photograph is the board's, with the rings shaded on it: same size, the same
        // pixels far from every ring, others changed under the rings.
        const QImage photo =
            form->BoardImage1->Picture()->graphic().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(sheet.photograph().size(), photo.size());
        // One point stands for the unshaded picture. In a photograph of 800 by 600 it would be
        // (400, 420), and it has to lie outside the rings of both cards.
        QCOMPARE(sheet.photograph().pixel(photo.width() / 2, photo.height() * 3 / 4 - 30),
                 photo.pixel(photo.width() / 2, photo.height() * 3 / 4 - 30));
        for (const SetupSheet::Part& part : sheet.parts()) {
            // A part with linked rings is checked by the first of them. Bounds are in pixels of
            // the photograph and serve for both pictures. A ring 40 high with its centre at y =
            // 100 is sampled at 100 - 20 * 0.875 = 82.5, cut to row 82.
            const QRectF ring = part.rings.first();
            // Where the ring is brightest, at 0.875 of its radius straight above its centre.
            const QPoint onRing(int(ring.center().x()),
                                int(ring.center().y() - ring.height() / 2 * 0.875));
            QVERIFY2(sheet.photograph().pixel(onRing) != photo.pixel(onRing),
                     qPrintable(part.title));
        }
    }

    // The callouts are numbered as the menu lists the parts, and two sheets of one card agree
    // after every popup was opened and closed in between (which raises each ring on its board).
    void numbersFollowTheMenuAndStay_data() {
        QTest::addColumn<QString>("card");
        QTest::newRow("TQ-SERIO-X") << QString();
        QTest::newRow("AIN-816") << SampleCard;
    }
    void numbersFollowTheMenuAndStay() {
        QFETCH(QString, card);
        const auto form = openCard(card);
        // Moves the pointer to a fixed place before the window shows, so that hovering over a ring
        // does not depend on where an earlier test left it.
        QCursor::setPos(QPoint(790, 790));
        form->Show();
        const auto rings = form->BoardImage1->findChildren<TBoardHighlight*>();
        QVERIFY(QTest::qWaitFor([&rings] {
            return std::all_of(rings.begin(), rings.end(),
                               [](const TBoardHighlight* h) { return h->IsPrepared(); });
        }));
        const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Point);
        const SetupSheet before(*form);
        const SetupSheet::Layout beforeLayout = before.layout(a4);
        // A copy of the child list. raise() moves a widget to the end of its parent's list, so a
        // reference would change along with it and the check below could not see a difference.
        const QObjectList boardOrder = form->BoardImage1->children();

        QStringList menuOrder;
        QList<TMenuItem*> entries;
        const TMenuItem* bar = form->MainMenu1->Items();
        for (int i = 0; i < bar->Count(); ++i) {
            const TMenuItem* heading = bar->Items(i);
            if (!QStringList{"&Settings", "&Calibration", "&Options"}.contains(heading->Caption()))
                continue;
            for (int j = 0; j < heading->Count(); ++j) {
                menuOrder << heading->Items(j)->Caption();
                entries << heading->Items(j);
            }
        }
        QStringList numbered;
        for (const SetupSheet::Part& part : before.parts())
            numbered << part.title;
        QCOMPARE(numbered, menuOrder);

        // Every entry opens and pins its popup; the last first, so that the board's order of
        // rings ends up other than the declared one.
        for (qsizetype i = entries.size() - 1; i >= 0; --i) {
            // Each popup must be the active window before the next is asked for; otherwise the
            // order in which the rings are raised would be left to chance.
            entries[i]->action()->trigger();
            // Its activation raises the ring on the board.
            QTRY_VERIFY(QApplication::activeWindow() &&
                        QApplication::activeWindow()->windowTitle() ==
                            TBoardHighlight::StripAmpersands(entries[i]->Caption()));
        }
        // Linked rings share one menu entry, so this counts popups in view and not rings: AIN-816
        // has seven rings and six entries.
        const auto shownPopups = std::count_if(rings.begin(), rings.end(), [](auto* ring) {
            return ring->PopupWindow() && ring->PopupWindow()->isVisible();
        });
        QCOMPARE(shownPopups, entries.size());
        // Without a changed order the second half of the test would prove nothing, since the new
        // sheet would find the rings just as the first did.
        QVERIFY2(form->BoardImage1->children() != boardOrder,
                 "opening the popups left the rings' order as it was");
        for (TBoardHighlight* ring : rings) {
            if (ring->PopupWindow())
                ring->PopupWindow()->Close();
        }

        const SetupSheet after(*form);
        QCOMPARE(after.parts().size(), before.parts().size());
        for (qsizetype i = 0; i < before.parts().size(); ++i) {
            QCOMPARE(after.parts()[i].number, before.parts()[i].number);
            QCOMPARE(after.parts()[i].title, before.parts()[i].title);
            QCOMPARE(after.parts()[i].rings, before.parts()[i].rings);
        }
        const SetupSheet::Layout afterLayout = after.layout(a4);
        QCOMPARE(afterLayout.callouts.size(), beforeLayout.callouts.size());
        for (qsizetype i = 0; i < beforeLayout.callouts.size(); ++i) {
            QCOMPARE(afterLayout.callouts[i].number, beforeLayout.callouts[i].number);
            QCOMPARE(afterLayout.callouts[i].badge, beforeLayout.callouts[i].badge);
            QCOMPARE(afterLayout.callouts[i].end, beforeLayout.callouts[i].end);
        }
    }

    // Checked from the layout's geometry on both papers: one callout per ring, each leader
    // ending on its own ring; no two leaders cross; no leader runs over another ring or
    // another badge; the badges stand apart, beside the photograph.
    void calloutsStayClearOfEachOther_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QPageSize::PageSizeId>("paper");
        QTest::newRow("TQ-SERIO-X, A4") << QString() << QPageSize::A4;
        QTest::newRow("TQ-SERIO-X, Letter") << QString() << QPageSize::Letter;
        QTest::newRow("AIN-816, A4") << SampleCard << QPageSize::A4;
        QTest::newRow("AIN-816, Letter") << SampleCard << QPageSize::Letter;
    }
    void calloutsStayClearOfEachOther() {
        QFETCH(QString, card);
        QFETCH(QPageSize::PageSizeId, paper);
        const auto form = openCard(card);
        const SetupSheet sheet(*form);
        const SetupSheet::Layout layout = sheet.layout(QPageSize(paper).size(QPageSize::Point));
        const QList<CalloutLayout::Callout>& callouts = layout.callouts;
        // Linked rings get a callout each, so rings are counted and not parts: 5 for the
        // TQ-SERIO-X and 7 for AIN-816.
        qsizetype ringCount = 0;
        for (const SetupSheet::Part& part : sheet.parts())
            ringCount += part.rings.size();
        QCOMPARE(callouts.size(), ringCount);
        // Guards the loops below, which would pass without a single check if there were no
        // callouts.
        QVERIFY(ringCount >= 5);

        // Points along a leader, every tenth of a point.
        const auto along = [](const QLineF& line) {
            QList<QPointF> points;
            // At least one step, so that a very short leader does not lead to a division by zero.
            // A leader of 25.04 points gets 250 steps and 251 points, both ends included.
            const int steps = std::max(1, int(line.length() * 10));
            for (int i = 0; i <= steps; ++i)
                points << line.pointAt(double(i) / steps);
            return points;
        };
        const auto inEllipse = [](const QPointF& p, const QRectF& bounds, double share) {
            // share scales the half axes, and a sum below 1 means inside. For a ring 20 wide, a
            // point 9 right of its centre gives 0.81 with share 1.0 and about 1.12 with 0.85: it
            // lies in the outer rim, where a leader has to end.
            const double u = (p.x() - bounds.center().x()) / (bounds.width() / 2 * share);
            const double v = (p.y() - bounds.center().y()) / (bounds.height() / 2 * share);
            return u * u + v * v < 1;
        };
        const double radius = SetupSheet::badgeRadius;
        for (qsizetype i = 0; i < callouts.size(); ++i) {
            const CalloutLayout::Callout& c = callouts[i];
            // value() gives an empty part for a number out of range, so the name can be built
            // before the range is checked; [] is used after that check.
            const QString name = QStringLiteral("callout %1 (%2)")
                                     .arg(c.number)
                                     .arg(sheet.parts().value(c.number - 1).title);
            QVERIFY2(c.number >= 1 && c.number <= sheet.parts().size(), qPrintable(name));
            QVERIFY2(sheet.parts()[c.number - 1].rings.size() >= 1, qPrintable(name));
            QVERIFY2(inEllipse(c.end, c.ring, 1.0) && !inEllipse(c.end, c.ring, 0.85),
                     qPrintable(name + " does not end on its ring's edge"));
            // The picture is widened by a badge radius on the left and right, so the whole circle
            // has to stand clear of it, not just its centre.
            QVERIFY2(!layout.picture.adjusted(-radius, 0, radius, 0).contains(c.badge),
                     qPrintable(name + " has its badge on the photograph"));
            QVERIFY2(layout.photograph.contains(c.badge), qPrintable(name));
            // Both loops run over the whole list, so each pair comes up twice. The leader checks
            // need that, since they test the leader of one against the ring and badge of the
            // other.
            for (qsizetype j = 0; j < callouts.size(); ++j) {
                if (j == i)
                    continue;
                const CalloutLayout::Callout& o = callouts[j];
                const QString pair = name + QStringLiteral(" and callout %1").arg(o.number);
                // Two lines that are not parallel meet somewhere. A bounded intersection is one
                // that lies on both segments, which is what a crossing of the leaders means.
                QVERIFY2(c.leader().intersects(o.leader(), nullptr) != QLineF::BoundedIntersection,
                         qPrintable(pair + ": the leaders cross"));
                QVERIFY2(QLineF(c.badge, o.badge).length() >= 2 * radius,
                         qPrintable(pair + ": the badges overlap"));
                for (const QPointF& p : along(c.leader())) {
                    QVERIFY2(!inEllipse(p, o.ring, 1.0),
                             qPrintable(pair + ": the leader runs over the other's ring"));
                    QVERIFY2(QLineF(p, o.badge).length() >= radius,
                             qPrintable(pair + ": the leader runs under the other's badge"));
                }
            }
        }
    }

    void positionWordsFollowTheSwitch_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<quint32>("value");
        QTest::addColumn<QString>("words");
        // The value is the index in the card's list, not the number in the words. The TQ-SERIO-X
        // lists Position 2 second, so value 1 gives those words; in the AIN-816 rows the two are
        // alike.
        QTest::newRow("TQ-SERIO-X 0") << QString() << 0u << Position0;
        QTest::newRow("TQ-SERIO-X 1") << QString() << 1u << "Position 2";
        QTest::newRow("TQ-SERIO-X 2") << QString() << 2u << "Position 1";
        QTest::newRow("AIN-816 5") << SampleCard << 5u << "Position 5";
        QTest::newRow("AIN-816 7") << SampleCard << 7u << "Position 7";
    }
    void positionWordsFollowTheSwitch() {
        QFETCH(QString, card);
        QFETCH(quint32, value);
        QFETCH(QString, words);
        const auto form = openCard(card);
        QCOMPARE(SetupSheet(*form, value).positionWords(), words);
        // Without a value the sheet shows the switch as it is set.
        form->DipSwitch1->setValue(value);
        const SetupSheet sheet(*form);
        QCOMPARE(sheet.positionWords(), words);
        QVERIFY(sheet.hasSwitch());
        QCOMPARE(sheet.switchSetting().value, value);
        QCOMPARE(sheet.switchSetting().count, int(form->DipSwitch1->NumSwitches()));
    }

    // ---- The switch as vector drawing ----

    // Drawn at one unit per pixel, the drawing is the control's own picture, pixel for pixel,
    // outside the band of the "ON" label (whose glyphs come from another rasteriser).
    void vectorSwitchMatchesTheControl_data() {
        QTest::addColumn<TDipSwitch::TOrientationType>("orientation");
        QTest::addColumn<int>("count");
        QTest::addColumn<quint32>("value");
        QTest::addColumn<QSize>("size");
        // Values such as 1 of two switches (01) and 6 of three (110) are not the same read
        // backwards, so a reversed order of the levers shows.
        QTest::newRow("main window's") << TDipSwitch::otLeft << 2 << 1u << QSize(41, 41);
        QTest::newRow("up, 3") << TDipSwitch::otUp << 3 << 5u << QSize(53, 43);
        QTest::newRow("down, 3") << TDipSwitch::otDown << 3 << 6u << QSize(53, 43);
        QTest::newRow("right, 4") << TDipSwitch::otRight << 4 << 9u << QSize(45, 70);
        QTest::newRow("left, 8") << TDipSwitch::otLeft << 8 << 0xA5u << QSize(40, 120);
        QTest::newRow("up, 1") << TDipSwitch::otUp << 1 << 1u << QSize(30, 40);
    }
    void vectorSwitchMatchesTheControl() {
        QFETCH(TDipSwitch::TOrientationType, orientation);
        QFETCH(int, count);
        QFETCH(quint32, value);
        QFETCH(QSize, size);
        TDipSwitch dip;
        dip.setOrientation(orientation);
        dip.setNumSwitches(quint8(count));
        dip.resize(size);
        // onScreen() sets the value, so it has to come before of(), which reads the switch from
        // the control.
        const QImage control = onScreen(&dip, value);

        const DipSwitchDrawing::Switch sw = DipSwitchDrawing::of(dip);
        QCOMPARE(sw.value, value);
        QImage drawn(size, QImage::Format_RGB32);
        // The same fill as in onScreen(): pixels that neither paints agree, and one that just one
        // of them paints differs.
        drawn.fill(Qt::magenta);
        {
            // The block ends the painter before the image is read.
            QPainter painter(&drawn);
            DipSwitchDrawing::draw(painter, QRectF(QPointF(0, 0), QSizeF(size)), sw);
        }
        int compared = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                if (inLabelBand(sw, x, y))
                    continue;
                ++compared;
                QVERIFY2(control.pixel(x, y) == drawn.pixel(x, y),
                         qPrintable(QStringLiteral("pixel (%1, %2): control #%3, drawing #%4")
                                        .arg(x)
                                        .arg(y)
                                        .arg(control.pixel(x, y) & 0xFFFFFF, 6, 16, QChar(u'0'))
                                        .arg(drawn.pixel(x, y) & 0xFFFFFF, 6, 16, QChar(u'0'))));
            }
        }
        // Makes sure that the band did not swallow the comparison. The main window's switch keeps
        // 28 of 41 columns: 1148 of 1681 pixels, with 840 as the bound.
        QVERIFY(compared > size.width() * size.height() / 2);
        // The label itself is there: white in the band, on black.
        bool labelSeen = false;
        for (int y = 0; y < size.height() && !labelSeen; ++y)
            for (int x = 0; x < size.width() && !labelSeen; ++x)
                labelSeen = inLabelBand(sw, x, y) && colourClass(drawn.pixel(x, y)) == 'w';
        QVERIFY(labelSeen);
        QCOMPARE(DipSwitchGeometry::onEdge(orientation),
                 orientation == TDipSwitch::otUp     ? Qt::TopEdge
                 : orientation == TDipSwitch::otDown ? Qt::BottomEdge
                 : orientation == TDipSwitch::otLeft ? Qt::LeftEdge
                                                     : Qt::RightEdge);
        // Switch 0 is the highest bit. With three switches and the value 6 (110), i = 0 looks at 6
        // >> 2, which is on, and i = 2 at the lowest bit, which is off.
        for (int i = 0; i < count; ++i)
            QCOMPARE(DipSwitchGeometry::isOn(sw.value, sw.count, i),
                     bool(value >> (count - 1 - i) & 1u));
    }

    // ---- The File menu's entries ----

    void saveAsPdfFromTheMenu_data() {
        QTest::addColumn<QString>("card");
        QTest::newRow("TQ-SERIO-X") << QString();
        QTest::newRow("AIN-816") << SampleCard;
    }
    void saveAsPdfFromTheMenu() {
        QFETCH(QString, card);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("sheet.pdf"));
        auto form = openCard(card);
        // Value 2 picks the third item, "Position 1" for the TQ-SERIO-X. The expected words are
        // read from the form's own list below, so the rows need not name them.
        form->DipSwitch1->setValue(2);
        QString suggested;
        // Stands in for the user. A parent other than the form gives an empty name, which means
        // cancelled, and then there is no file to read back.
        SetupSheetCommands::setSaveDialog([&](QWidget* parent, const QString& suggestion) {
            suggested = suggestion;
            return parent == form.get() ? file : QString();
        });
        form->SaveSetupSheet1->action()->trigger();
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.value(0).text));
        QVERIFY(suggested.endsWith(QStringLiteral("-setup-sheet.pdf")));
        QCOMPARE(pdfInfo(file).pages, 1);
        const QString text = pdfText(file);
        QVERIFY2(text.contains(SetupSheet(*form).cardName() + " Setup Sheet"), qPrintable(text));
        QVERIFY2(text.contains(form->ComboBox1->Items().value(2)), qPrintable(text));
    }

    void savingCanBeCancelledOrFail() {
        QTemporaryDir folder;
        auto form = openCard({});
        // An empty name is how the dialog says it was cancelled. That is no error: the call
        // returns false without a box.
        SetupSheetCommands::setSaveDialog([](QWidget*, const QString&) { return QString(); });
        QVERIFY(!SetupSheetCommands::saveAsPdf(*form));
        QVERIFY(boxes.isEmpty());
        QVERIFY(QDir(folder.path()).isEmpty());

        const QString unwritable = folder.filePath(QStringLiteral("no-such-folder/sheet.pdf"));
        SetupSheetCommands::setSaveDialog(
            [&unwritable](QWidget*, const QString&) { return unwritable; });
        QVERIFY(!SetupSheetCommands::saveAsPdf(*form));
        QCOMPARE(boxes.size(), 1);
        // The text is checked up to the colon; the reason after it is left open.
        QVERIFY2(boxes[0].text.startsWith("The setup sheet could not be saved as " +
                                          QDir::toNativeSeparators(unwritable) + ": "),
                 qPrintable(boxes[0].text));
        QVERIFY(boxes[0].flags & platform::MB_ICONERROR);
        QVERIFY(QDir(folder.path()).isEmpty());
    }

    // The real save dialog, cancelled: Qt's file dialog would keep its folders in the user's
    // settings file, and nothing but the sheet is written.
    void cancelledSaveDialogWritesNothing() {
        QTemporaryDir home;
        // A null array means the variable was not set, which differs from set to nothing; the end
        // of the test needs that to put back the right state.
        const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
        auto form = openCard(SampleCard);
        int seen = 0;
        QTimer cancel;
        // saveAsPdf() does not return while the dialog is open, so a timer has to act from within
        // the dialog's event loop.
        connect(&cancel, &QTimer::timeout, this, [&seen] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QFileDialog*>(window);
                // Counts the ticks that find the dialog open and rejects it at the first. Were it
                // still there at the next tick, seen would reach 2 and the test would fail.
                if (dialog && dialog->isVisible() && !seen++)
                    dialog->reject();
            }
        });
        cancel.start(20);
        const bool saved = SetupSheetCommands::saveAsPdf(*form);
        cancel.stop();
        // Put back before the checks, since a failing QVERIFY leaves the function at once and
        // later tests would run with the temporary folder.
        if (configHome.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", configHome);
        QVERIFY(!saved);
        QCOMPARE(seen, 1);
        QVERIFY(boxes.isEmpty());
        const QStringList written =
            QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QVERIFY2(written.isEmpty(), qPrintable(written.join(u' ')));
    }

    // Every dialog the program opens stays on top while open, so that a pinned popup, which
    // stays on top of the main window, cannot cover it; a dialog opened by a dialog too.
    void dialogsStayOnTop_data() {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("save") << "save";
        QTest::newRow("print") << "print";
        QTest::newRow("message box") << "message box";
    }
    void dialogsStayOnTop() {
        QFETCH(QString, dialog);
        QTemporaryDir home;
        const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
        // Takes away the recorder from init(): with an empty handler the real message box opens,
        // which is what this test looks at.
        platform::setMessageBoxHandler({});
        auto form = openCard({});
        QCursor::setPos(QPoint(790, 790));
        form->Show();
        // The popup has to be in view first, as a window that stays on top is what the dialogs
        // compete with.
        form->dipSwitchHighlight->MenuItemClick(form->dipSwitchHighlight);
        QTRY_VERIFY(form->dipSwitchHighlight->PopupWindow() &&
                    form->dipSwitchHighlight->PopupWindow()->isVisible());
        QVERIFY(form->dipSwitchHighlight->PopupWindow()->windowFlags() & Qt::WindowStaysOnTopHint);

        // The dialogs are gone when the checks run, so their state is written down here. The flags
        // of the widget and of its native window are kept apart: the window system goes by the
        // latter.
        struct Seen {
            QString title;
            bool widgetOnTop = false;
            bool windowOnTop = false;
        };
        QList<Seen> seen;
        QTimer close;
        connect(&close, &QTimer::timeout, this, [&seen] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* shown = qobject_cast<QDialog*>(window);
                if (!shown || !shown->isVisible())
                    continue;
                // The dialog opens one of its own first, then both go.
                if (seen.isEmpty()) {
                    // The message box is a child of the open dialog, so the search below finds it.
                    // show() is used because exec() would not come back to this function until the
                    // box was closed. Nothing has been seen at the first dialog alone, so one box
                    // is made.
                    auto* inner = new QMessageBox(QMessageBox::Information, QStringLiteral("Inner"),
                                                  QString(), QMessageBox::Ok, shown);
                    inner->setAttribute(Qt::WA_DeleteOnClose);
                    inner->show();
                }
                // The dialog is recorded before its inner box, so index 0 is the outer one and
                // index 1 the inner. A widget without a native window counts as not on top.
                seen.append({shown->windowTitle(),
                             bool(shown->windowFlags() & Qt::WindowStaysOnTopHint),
                             shown->windowHandle() &&
                                 bool(shown->windowHandle()->flags() & Qt::WindowStaysOnTopHint)});
                for (QDialog* inner : shown->findChildren<QDialog*>()) {
                    if (inner->isVisible() && inner->isWindow()) {
                        seen.append({inner->windowTitle(),
                                     bool(inner->windowFlags() & Qt::WindowStaysOnTopHint),
                                     inner->windowHandle() && bool(inner->windowHandle()->flags() &
                                                                   Qt::WindowStaysOnTopHint)});
                        inner->close();
                    }
                }
                // The inner box is closed before the outer dialog. The return keeps the loop from
                // going on through a list of windows taken before these were closed.
                shown->reject();
                return;
            }
        });
        close.start(20);
        if (dialog == "save")
            SetupSheetCommands::saveAsPdf(*form);
        else if (dialog == "print")
            SetupSheetCommands::print(*form);
        else
            platform::messageBox(QStringLiteral("Text"), QStringLiteral("Box"), platform::MB_OK);
        close.stop();
        if (configHome.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", configHome);
        QCOMPARE(seen.size(), 2);
        for (const Seen& s : seen) {
            QVERIFY2(s.widgetOnTop, qPrintable(s.title));
            QVERIFY2(s.windowOnTop, qPrintable(s.title));
        }
        QVERIFY(seen[1].title == "Inner");
        // The program's own windows keep their flags: the main window does not stay on top.
        QVERIFY(!(form->windowFlags() & Qt::WindowStaysOnTopHint));
    }

    // The print dialog is the system's; here a script stands in for the user and prints to
    // a PDF file.
    void printFromTheMenu() {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("printed.pdf"));
        auto form = openCard(SampleCard);
        form->DipSwitch1->setValue(6);
        int asked = 0;
        // Turns the printer into a PDF writer, so the sheet goes through the printing path but
        // ends in a file that can be read back. Returning true stands for the Print button, false
        // for Cancel.
        SetupSheetCommands::setPrintDialog([&](QPrinter& printer, QWidget* parent) {
            ++asked;
            if (parent != form.get())
                return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            return true;
        });
        form->PrintSetupSheet1->action()->trigger();
        QCOMPARE(asked, 1);
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.value(0).text));
        QCOMPARE(pdfInfo(file).pages, 1);
        const QString text = pdfText(file);
        QVERIFY2(text.contains("AIN-816 Setup Sheet") && text.contains("Position 6"),
                 qPrintable(text));

        // Cancelled: nothing printed.
        QFile::remove(file);
        SetupSheetCommands::setPrintDialog([](QPrinter&, QWidget*) { return false; });
        QVERIFY(!SetupSheetCommands::print(*form));
        QVERIFY(!QFile::exists(file));
        QVERIFY(boxes.isEmpty());
    }

    // A print module that does not load is reported, naming its file and why; nothing is
    // asked or printed, and the program goes on.
    void printWithoutItsModule_data() {
        QTest::addColumn<QByteArray>("content"); // of the module's file; null: no file
        QTest::newRow("no module") << QByteArray();
        QTest::newRow("not a module") << QByteArray("not a shared object\n");
    }
    void printWithoutItsModule() {
        QFETCH(QByteArray, content);
        QTemporaryDir folder;
        const QString module = folder.filePath(QStringLiteral("print.so"));
        if (!content.isNull()) {
            // The file object ends with this block, which closes the file and brings its content
            // to disk before the program tries to load it.
            QFile file(module);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        auto form = openCard(SampleCard);
        int asked = 0;
        SetupSheetCommands::setPrintDialog([&](QPrinter& printer, QWidget*) {
            ++asked;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(folder.filePath(QStringLiteral("printed.pdf")));
            return true;
        });
        SetupSheetCommands::setPrintModule(module);
        const bool printed = SetupSheetCommands::print(*form);
        // Back to the program's own module, and before the checks, so that neither a failure here
        // nor the second print leaves or meets the broken one.
        SetupSheetCommands::setPrintModule({});
        QVERIFY(!printed);
        QCOMPARE(asked, 0);
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].text.startsWith("The setup sheet could not be printed: ") &&
                     boxes[0].text.contains(module),
                 qPrintable(boxes[0].text));
        QVERIFY(boxes[0].flags & platform::MB_ICONERROR);

        // The program's own module prints.
        boxes.clear();
        // A failed load must not be remembered: the same form prints once the module is the right
        // one.
        QVERIFY(SetupSheetCommands::print(*form));
        QCOMPARE(asked, 1);
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.value(0).text));
        QCOMPARE(pdfInfo(folder.filePath(QStringLiteral("printed.pdf"))).pages, 1);
    }

    // ---- The sheet as `--sheet` writes it ----

    void sheetFromTheCommandLine_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QStringList>("position"); // the --position option, if any
        QTest::addColumn<quint32>("value");
        QTest::addColumn<QString>("words");
        QTest::newRow("TQ-SERIO-X, first item") << QString() << QStringList() << 0u << Position0;
        // --position takes the number in the words, while the sheet gets the switch value:
        // position 1 is item 2 of the TQ-SERIO-X list, so value 2.
        QTest::newRow("TQ-SERIO-X, position 1")
            << QString() << QStringList{"--position", "1"} << 2u << "Position 1";
        QTest::newRow("TQ-SERIO-X, position 2")
            << QString() << QStringList{"--position", "2"} << 1u << "Position 2";
        QTest::newRow("AIN-816, first item") << SampleCard << QStringList() << 0u << Position0;
        QTest::newRow("AIN-816, position 5")
            << SampleCard << QStringList{"--position", "5"} << 5u << "Position 5";
    }
    void sheetFromTheCommandLine() {
        QFETCH(QString, card);
        QFETCH(QStringList, position);
        QFETCH(quint32, value);
        QFETCH(QString, words);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("sheet.pdf"));
        QStringList arguments = position + QStringList{"--sheet", file};
        if (!card.isEmpty())
            arguments << "--card" << card;
        const QDate before = QDate::currentDate();
        // LC_ALL=C settles the paper whatever the tester's locale is. The runtime folder is the
        // one with the sheet, so a file the program left there would show in the list below.
        const Run r = runProgram(arguments, {QStringLiteral("LC_ALL=C"),
                                             QStringLiteral("XDG_RUNTIME_DIR=") + folder.path()});
        const QDate after = QDate::currentDate();
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        // The sheet is the only file written.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"sheet.pdf"});

        const PdfInfo info = pdfInfo(file);
        QCOMPARE(info.pages, 1);
        // toSize() rounds, so 595.28 by 841.89 points pass as 595 by 842.
        QCOMPARE(info.size.toSize(), QSize(595, 842)); // A4 for the C locale

        // Every text a person needs: card, date, position, each part's title and text.
        const auto form = openCard(card);
        // A sheet made here from the same card and value says what the page must show, and further
        // down also where the switch is drawn.
        const SetupSheet sheet(*form, value);
        QStringList expected = {sheet.cardName() + " Setup Sheet", sheet.companyName(),
                                "Stack position", words};
        // The page numbers switches from 1, isOn() from 0. With value 2 on two switches (10) it
        // must read "switch 1 ON" and "switch 2 OFF".
        for (int i = 0; i < sheet.switchSetting().count; ++i)
            expected << QStringLiteral("switch %1 %2")
                            .arg(i + 1)
                            .arg(DipSwitchGeometry::isOn(sheet.switchSetting().value,
                                                         sheet.switchSetting().count, i)
                                     ? "ON"
                                     : "OFF");
        for (const SetupSheet::Part& part : sheet.parts())
            expected << part.title << "(" + part.kind + ")" << simplified(part.text);
        const QString text = pdfText(file);
        for (const QString& piece : expected)
            QVERIFY2(text.contains(piece, Qt::CaseInsensitive),
                     qPrintable(QStringLiteral("'%1' is missing from: %2").arg(piece, text)));
        const QString overlap = overlappingWords(file);
        QVERIFY2(overlap.isEmpty(), qPrintable("words lie over each other: " + overlap));
        QVERIFY2(text.contains("Date: " + before.toString(Qt::ISODate)) ||
                     text.contains("Date: " + after.toString(Qt::ISODate)),
                 qPrintable(text));

        // The switch on the rendered page is the control's picture for that position, cell
        // by cell: black body, grey slots, white levers at the same places.
        const int dpi = 300;
        // The same paper as in the run above; with another one the place of the switch would not
        // fit the page.
        const SetupSheet::Layout layout =
            sheet.layout(QPageSize(QPageSize::A4).size(QPageSize::Point));
        const QRectF place = layout.switchDrawing;
        QVERIFY(!place.isEmpty());
        // A point is 1/72 inch, so 72 points are 300 pixels at 300 dpi. toAlignedRect() rounds
        // outwards and the margin of 4 adds room, so the outermost cells lie within the crop.
        const QRect crop = QRectF(place.topLeft() * dpi / 72.0, place.size() * dpi / 72.0)
                               .toAlignedRect()
                               .adjusted(-4, -4, 4, 4);
        const QImage page = renderPage(file, dpi, crop);
        // Also catches the null image of a failed rendering before any pixel is read.
        QCOMPARE(page.size(), crop.size());
        const QImage control = onScreen(form->DipSwitch1, value);
        const DipSwitchDrawing::Switch& sw = sheet.switchSetting();
        QCOMPARE(control.size(), QSize(sw.width, sw.height));
        const double unit = place.width() / sw.width * dpi / 72.0; // page pixels per pixel
        // With more than 6 pixels to a cell its middle is over 3 pixels from the edges, out of
        // reach of the blending there.
        QVERIFY2(unit > 6, "the switch is drawn too small to compare");
        int levers = 0;
        for (int y = 0; y < sw.height; ++y) {
            for (int x = 0; x < sw.width; ++x) {
                // Takes the middle of cell (x, y) on the page and subtracts the crop's corner,
                // since the image holds just the crop.
                const QPoint at(int(place.left() * dpi / 72.0 + (x + 0.5) * unit) - crop.x(),
                                int(place.top() * dpi / 72.0 + (y + 0.5) * unit) - crop.y());
                // The ON side is marked beside the body: the body has no label of its own.
                if (inLabelBand(sw, x, y)) {
                    QVERIFY2(colourClass(page.pixel(at)) == 'k',
                             qPrintable(QStringLiteral("switch pixel (%1, %2) in the label band "
                                                       "is not black")
                                            .arg(x)
                                            .arg(y)));
                    continue;
                }
                const char expectedClass = colourClass(control.pixel(x, y));
                const char shown = colourClass(page.pixel(at));
                QVERIFY2(shown == expectedClass,
                         qPrintable(QStringLiteral("switch pixel (%1, %2): the page shows "
                                                   "'%3' at (%4, %5), the control '%6'")
                                        .arg(x)
                                        .arg(y)
                                        .arg(shown)
                                        .arg(at.x())
                                        .arg(at.y())
                                        .arg(expectedClass)));
                levers += expectedClass == 'w';
            }
        }
        // The classes could also agree on a switch without levers; this asks for at least one
        // white cell.
        QVERIFY(levers > 0);
    }

    void paperFromTheLocaleOnTheCommandLine_data() {
        QTest::addColumn<QStringList>("env");
        QTest::addColumn<QSize>("size");
        // The empty settings remove LC_ALL and LC_PAPER, so that those of the tester's own
        // environment do not override LANG.
        QTest::newRow("LANG en_US")
            << QStringList{"LC_ALL=", "LC_PAPER=", "LANG=en_US.UTF-8"} << QSize(612, 792);
        QTest::newRow("LANG de_DE")
            << QStringList{"LC_ALL=", "LC_PAPER=", "LANG=de_DE.UTF-8"} << QSize(595, 842);
        QTest::newRow("LC_PAPER over LANG")
            << QStringList{"LC_ALL=", "LC_PAPER=en_CA.UTF-8", "LANG=de_DE.UTF-8"}
            << QSize(612, 792);
        QTest::newRow("LC_ALL over LC_PAPER")
            << QStringList{"LC_ALL=fr_FR.UTF-8", "LC_PAPER=en_US.UTF-8", "LANG=en_US.UTF-8"}
            << QSize(595, 842);
    }
    void paperFromTheLocaleOnTheCommandLine() {
        QFETCH(QStringList, env);
        QFETCH(QSize, size);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("sheet.pdf"));
        const Run r = runProgram({"--sheet", file}, env);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        const PdfInfo info = pdfInfo(file);
        QCOMPARE(info.pages, 1);
        QCOMPARE(info.size.toSize(), size);
    }

    // No display and no platform asked for: the sheet is written all the same, off screen.
    void sheetNeedsNoDisplay() {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("sheet.pdf"));
        // runProgram() asks for the offscreen platform by itself; the empty setting takes that out
        // again, so the program has to manage on its own.
        const Run r =
            runProgram({"--sheet", file}, {"QT_QPA_PLATFORM=", "DISPLAY=", "WAYLAND_DISPLAY="});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QCOMPARE(pdfInfo(file).pages, 1);
    }

    void positionsTheListDoesNotHave_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("listed");
        // The message lists the numbers in rising order, although this card's list has Position 2
        // before Position 1.
        QTest::newRow("TQ-SERIO-X, 4") << QString() << "4"
                                       << "it has 0, 1, 2, 3";
        // "-1" looks like an option but has to be taken as the value of --position, and be refused
        // for the same reason as 4.
        QTest::newRow("TQ-SERIO-X, -1") << QString() << "-1"
                                        << "it has 0, 1, 2, 3";
        QTest::newRow("TQ-SERIO-X, words") << QString() << "one"
                                           << "it has 0, 1, 2, 3";
        QTest::newRow("AIN-816, 8") << SampleCard << "8"
                                    << "it has 0, 1, 2, 3, 4, 5, 6, 7";
    }
    void positionsTheListDoesNotHave() {
        QFETCH(QString, card);
        QFETCH(QString, position);
        QFETCH(QString, listed);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("sheet.pdf"));
        QStringList arguments = {"--sheet", file, "--position", position};
        if (!card.isEmpty())
            arguments << "--card" << card;
        const Run r = runProgram(arguments, {QStringLiteral("XDG_RUNTIME_DIR=") + folder.path()});
        // A bad position ends with 2, a sheet that cannot be written with 1.
        QCOMPARE(r.exitCode, 2);
        // The whole error output is compared, so no other line may be printed. arg() with two
        // texts fills both places in one pass.
        QCOMPARE(r.err, QStringLiteral("Settings: --position %1: the card's list has no such "
                                       "position (%2)\n")
                            .arg(position, listed));
        QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    }

    void sheetThatCannotBeWritten_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("no such folder") << "/nonexistent-folder/sheet.pdf";
        QTest::newRow("a folder") << QString(); // the temporary folder itself
    }
    void sheetThatCannotBeWritten() {
        QFETCH(QString, file);
        QTemporaryDir folder;
        // The temporary folder gets its name when the test runs, so the row leaves the name empty
        // and it is filled in here.
        if (file.isEmpty())
            file = folder.path();
        const Run r =
            runProgram({"--sheet", file}, {QStringLiteral("XDG_RUNTIME_DIR=") + folder.path()});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.startsWith("Settings: cannot write " + file + ": "), qPrintable(r.err));
        QCOMPARE(r.err.count(u'\n'), 1);
        QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    }
};

int main(int argc, char** argv) {
    // The program's own application class takes the place of the one QTEST_MAIN would make, hence
    // this main(). It must exist before the tests create widgets.
    TApplication app(argc, argv);
    TestSetupSheet test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_setupsheet.moc"
