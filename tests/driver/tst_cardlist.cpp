// The card list filled from the stand-in driver, found on the library search path, whose card
// count the test sets: the count is bounded, and a count above the bound is said in one line.
#include "TApplication.h"
#include "TPCIForm.h"
#include "TSetupSupporter.h"
#include "supporterfixture.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QtTest>
#include <climits>

namespace {

// Walks the memo's text blocks, one per paragraph. A document has at least one block, so an empty
// memo gives a list holding one empty string, not an empty list.
QStringList lines(const QPlainTextEdit* memo) {
    QStringList result;
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next())
        result.append(b.text());
    return result;
}

QStringList cardTexts(int count) {
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts.append(QStringLiteral("Card %1").arg(i));
    return texts;
}

// The card indexes expected to be asked for, in order from zero: 3 gives 0, 1, 2, and 0 gives an
// empty list.
QList<int> indexes(int count) {
    QList<int> result;
    for (int i = 0; i < count; ++i)
        result.append(i);
    return result;
}

} // namespace

using fixture::CardHost;

class TestCardList : public QObject, private fixture::SupporterWindow {
    Q_OBJECT
private slots:
    void init() {
        setUp();
        // A fixed point off the screen, so that the place of the real mouse pointer cannot
        // influence a row.
        platform::screen::setCursorOverride([] { return QPoint(-100, -100); });
    }

    void cleanup() {
        tearDown();
        // The environment belongs to the whole process and would carry this row's count past its
        // end.
        qunsetenv("QPLDRV_FAKE_CARDS");
        QVERIFY2(QApplication::topLevelWidgets().isEmpty(), "a window of the test is left over");
    }

    void cardCountIsBounded_data() {
        const int limit = TSetupSupporter::maxListedCards;
        QTest::addColumn<QByteArray>("reported");
        QTest::addColumn<QStringList>("texts"); // the host's texts, by card index
        QTest::addColumn<QList<int>>("asked");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("found");
        // The 16 is spelled out here and the 17 in the rows below, so both must change along with
        // maxListedCards.
        const QString over =
            QStringLiteral("The driver reported %1 cards; only the first 16 were asked for.");
        QTest::newRow("at the limit") << QByteArray::number(limit) << cardTexts(limit)
                                      << indexes(limit) << cardTexts(limit) << true;
        // The host has a text for index 16 too, so a call past the bound would show up both in the
        // indexes asked for and in the memo.
        QTest::newRow("one above")
            << QByteArray::number(limit + 1) << cardTexts(limit + 1) << indexes(limit)
            << cardTexts(limit) + QStringList{over.arg(17)} << true;
        QTest::newRow("INT_MAX") << QByteArray::number(INT_MAX) << cardTexts(limit + 1)
                                 << indexes(limit)
                                 << cardTexts(limit) + QStringList{over.arg(INT_MAX)} << true;
        // An unsigned -1 read as the signed count it is.
        QTest::newRow("all bits set") << QByteArray("-1") << cardTexts(2) << QList<int>{}
                                      << QStringList{"No Card Found"} << false;
        QTest::newRow("INT_MIN") << QByteArray::number(INT_MIN) << cardTexts(2) << QList<int>{}
                                 << QStringList{"No Card Found"} << false;
        // All 16 cards are asked for but none gives a text, so the card counts as not found, and
        // the line about the bound still follows.
        QTest::newRow("above, no text")
            << QByteArray::number(limit + 1) << QStringList{} << indexes(limit)
            << QStringList{"No Card Found", over.arg(17)} << false;
    }

    void cardCountIsBounded() {
        QFETCH(QByteArray, reported);
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, asked);
        QFETCH(QStringList, shown);
        QFETCH(bool, found);
        qputenv("QPLDRV_FAKE_CARDS", reported);
        makeSupporter();
        CardHost host;
        host.texts = texts;
        sup->setOnGetCardString(TEvent(&host, "cardString"));
        build();
        // Checked apart from the memo, which cannot tell a card that was never asked for from one
        // that gave no text.
        QCOMPARE(host.asked, asked);
        QCOMPARE(lines(sup->PCIForm()->PCIMemo), shown);
        QCOMPARE(sup->HeaderLabel()->text(), found ? QString("TQ-SERIO-X Series Settings Program")
                                                   : QString("No TQ-SERIO-X Series Card Found"));
    }
};

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    TestCardList test;
    // The result is the number of failed tests, so zero means success.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cardlist.moc"
