// A card read from its own form file: the sample card of examples/ whole and working (its
// rings of the three kinds, their menus, popups and walk-through, its three-way switch and
// eight positions), and the files a card may not be.
#include "CardFile.h"
#include "Component.h"
#include "Dialogs.h"
#include "EFormError.h"
#include "Screen.h"
#include "TApplication.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TComboBox.h"
#include "TDipSwitch.h"
#include "TFormWriter.h"
#include "THelpForm.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "TPopupForm.h"
#include "TRadioPanel.h"
#include "TSetupSupporter.h"
#include "TTechForm.h"
#include "mainwindowtest.h"
#include "seamguard.h"
#include "template.h"
#include "windowfixture.h"

#include <QCursor>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

namespace {

// The path starts from the test data folder. Tests also look for the photograph beside this file.
const QString SampleCard = QStringLiteral(TEST_DATA_DIR "/../../examples/ain816.form");

// An unreadable file gives empty text. The tests check that the text holds what they are about to
// replace, so they fail there rather than go on with nothing.
QByteArray sampleText() {
    QFile file(SampleCard);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

using fixture::captions;
using fixture::names;
using fixture::Position0;
using fixture::visiblePopup;

// The base class reaches the window through the three overrides below. The form is owned here, and
// the global MainForm is a second, non-owning pointer to it.
class TestCardFile : public fixture::MainWindowTest {
    Q_OBJECT

    std::unique_ptr<TMainForm> form;

    TMainForm* window() const override { return form.get(); }
    void openWindow() override {
        // If the card cannot be read, the exception leaves both form and MainForm as they were.
        form = CardFile::open(SampleCard);
        MainForm = form.get();
    }
    // The global is cleared before the form is destroyed, so code that runs during the destruction
    // does not find a half-destroyed window through it.
    void closeWindow() override {
        MainForm = nullptr;
        form.reset();
    }

    // Gives null both for an unknown name and for a component of another type, since the cast
    // fails on either.
    TBoardHighlight* highlight(const QString& name) const {
        return qobject_cast<TBoardHighlight*>(platform::findComponent(form.get(), name));
    }
    TRadioPanel* panel(const QString& name) const {
        return qobject_cast<TRadioPanel*>(platform::findComponent(form.get(), name));
    }

private slots:
    // ---- Read from the file ----

    void everythingComesFromTheFile() {
        // The values compared here are those of the sample card, so a change to that file has to
        // be repeated in this test.
        QCOMPARE(form->SetSup->CompanyName(), QString("Brightmoor Instruments"));
        QCOMPARE(form->SetSup->CardNameA(), QString("AIN-816"));
        QVERIFY(!form->SetSup->bSeries());
        QVERIFY(form->SetSup->CallHow().contains("555-0168"));
        // The photograph beside the file, drawn 1:1.
        const QImage photo(QFileInfo(SampleCard).dir().filePath("ain816.jpg"));
        QCOMPARE(photo.size(), QSize(560, 524));
        QCOMPARE(form->BoardImage1->size(), photo.size());
        // The picture may hold its pixels in another format than the loaded file, and images of
        // different formats do not compare equal. Converting first leaves just the pixels to
        // compare.
        QCOMPARE(form->BoardImage1->Picture()->graphic(),
                 photo.convertToFormat(form->BoardImage1->Picture()->graphic().format()));
        QCOMPARE(form->BoardImage1->Picture()->source(), QString("ain816.jpg"));
        // The ring named here is the one that the help window's Start button opens in walkThrough.
        QCOMPARE(form->BoardImage1->First(), highlight("dipSwitchHighlight"));
        // The switch and its list.
        QCOMPARE(form->DipSwitch1->NumSwitches(), quint8(3));
        QCOMPARE(form->DipSwitch1->Orientation(), TDipSwitch::otUp);
        QCOMPARE(form->DipSwitch1->BinaryValueStr(), QString("000"));
        // Three switches have 2 x 2 x 2 = 8 settings, so the list needs one line for each, from
        // position 0 to position 7.
        QCOMPARE(form->ComboBox1->Items().size(), 8);
        QCOMPARE(form->ComboBox1->Items().first(), Position0);
        QCOMPARE(form->ComboBox1->Items().last(), QString("Position 7"));
        QCOMPARE(form->DipSwitch1->parentWidget(), form->switchPanel);
        // The window of the built-in card's names that this card has not: none of its rings.
        QVERIFY(!form->PCI104Highlight && !form->header1highlight && !form->PCI104Panel);
    }

    // The file is a form as the writer writes it, but for the switch count it names although
    // it is the switch's default.
    void fileWritesBack() {
        QByteArray text = sampleText();
        // Exactly one match, so the replacement below takes out that single line and nothing else.
        // All the other text must come back from the writer byte for byte.
        QCOMPARE(text.count("      NumSwitches = 3\n"), 1);
        QCOMPARE(TFormWriter::write(form.get()), text.replace("      NumSwitches = 3\n", ""));
    }

    void ringsOfEveryKind_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<THighlightType>("type");
        QTest::addColumn<QString>("panelName");
        QTest::addColumn<QString>("title");
        // The bounds are relative to the board image, which is the ring's parent. J1 and J2 name
        // the same panel and title; that pair is what the menu and popup tests treat as linked.
        QTest::newRow("J1") << "J1Highlight" << QRect(86, 452, 250, 60) << htOptions << "BusPanel"
                            << "PC/104 Connector";
        QTest::newRow("J2") << "J2Highlight" << QRect(352, 452, 164, 60) << htOptions << "BusPanel"
                            << "PC/104 Connector";
        QTest::newRow("inputs") << "InputHighlight" << QRect(6, 64, 64, 350) << htOptions
                                << "InputPanel"
                                << "Analog Inputs";
        QTest::newRow("trigger") << "TriggerHighlight" << QRect(396, 18, 110, 66) << htOptions
                                 << "TriggerPanel"
                                 << "Trigger Input";
        QTest::newRow("offset") << "OffsetHighlight" << QRect(262, 92, 44, 44) << htCalibration
                                << "OffsetPanel"
                                << "Offset Trimmer";
        QTest::newRow("gain") << "GainHighlight" << QRect(318, 92, 44, 44) << htCalibration
                              << "GainPanel"
                              << "Gain Trimmer";
        QTest::newRow("switch") << "dipSwitchHighlight" << QRect(404, 166, 64, 44) << htSettings
                                << "switchPanel"
                                << "Stack Position Switch";
    }
    void ringsOfEveryKind() {
        QFETCH(QString, name);
        QFETCH(QRect, bounds);
        QFETCH(THighlightType, type);
        QFETCH(QString, panelName);
        QFETCH(QString, title);
        TBoardHighlight* h = highlight(name);
        // The checks after this one use the pointer, so a misspelt ring name has to end the test
        // here.
        QVERIFY(h);
        QCOMPARE(h->parentWidget(), form->BoardImage1);
        QCOMPARE(h->geometry(), bounds);
        QCOMPARE(h->HighlightType(), type);
        // The colour follows from the kind of ring: blue for options, red for calibration and
        // yellow for settings.
        QCOMPARE(h->HighlightColor(), type == htOptions       ? platform::clBlue
                                      : type == htCalibration ? platform::clRed
                                                              : platform::clYellow);
        QCOMPARE(h->RadioPanel(), panel(panelName));
        QCOMPARE(h->Title(), title);
        QVERIFY(!panel(panelName)->Lines().isEmpty());
    }

    void menusHoldEveryKind() {
        // Before the window is shown the menu holds only the two fixed headings. The three for the
        // rings appear between them once it has been shown and painted.
        QCOMPARE(captions(form->MainMenu1->Items()), QStringList({"&File", "&Help"}));
        QVERIFY(showAndPaint());
        QCOMPARE(captions(form->MainMenu1->Items()),
                 QStringList({"&File", "&Settings", "&Calibration", "&Options", "&Help"}));
        QCOMPARE(captions(form->File1),
                 QStringList({"Save Setup Sheet as PDF...", "Print Setup Sheet...", "&Exit"}));
        QCOMPARE(captions(heading("&Settings")), QStringList{"Stack Position Switch"});
        QCOMPARE(captions(heading("&Calibration")),
                 QStringList({"Offset Trimmer", "Gain Trimmer"}));
        // The two rings of the bus connector are linked: one entry.
        QCOMPARE(captions(heading("&Options")),
                 QStringList({"PC/104 Connector", "Analog Inputs", "Trigger Input"}));
        // An entry's component name is its title without the blanks and with a 1 added: "Offset
        // Trimmer" becomes OffsetTrimmer1.
        QCOMPARE(names(heading("&Calibration")), QStringList({"OffsetTrimmer1", "GainTrimmer1"}));
        QVERIFY(boxes.isEmpty());
    }

    void hoveringARingOpensItsPopup_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("panelName");
        QTest::addColumn<QString>("linked"); // the other ring that lights with it, if any
        QTest::newRow("J1") << "J1Highlight"
                            << "BusPanel"
                            << "J2Highlight";
        QTest::newRow("J2") << "J2Highlight"
                            << "BusPanel"
                            << "J1Highlight";
        QTest::newRow("inputs") << "InputHighlight"
                                << "InputPanel" << QString();
        QTest::newRow("trigger") << "TriggerHighlight"
                                 << "TriggerPanel" << QString();
        QTest::newRow("offset") << "OffsetHighlight"
                                << "OffsetPanel" << QString();
        QTest::newRow("gain") << "GainHighlight"
                              << "GainPanel" << QString();
        QTest::newRow("switch") << "dipSwitchHighlight"
                                << "switchPanel" << QString();
    }
    // Moves the real cursor over the ring and waits, since the popup opens from the event loop.
    // The same steps run for all seven rings; linked rings get extra checks, and so does the
    // switch.
    void hoveringARingOpensItsPopup() {
        QFETCH(QString, name);
        QFETCH(QString, panelName);
        QFETCH(QString, linked);
        QVERIFY(showAndPaint());
        TBoardHighlight* h = highlight(name);
        TRadioPanel* p = panel(panelName);
        // The first line of the panel is what the popup's memo is expected to show. It is read
        // before the popup opens, so the expected text cannot depend on the popup.
        const QString text = p->Lines().value(0);
        QCursor::setPos(h->mapToGlobal(h->rect().center()));
        QTRY_VERIFY(visiblePopup(h));
        TPopupForm* popup = h->PopupWindow();
        // A popup under the cursor would cover the very spot of the ring that the mouse is
        // pointing at.
        QVERIFY2(!popup->frameGeometry().contains(QCursor::pos()),
                 "the popup opened under the mouse");
        QCOMPARE(popup->Caption(), h->Title());
        // The popup's tag carries the kind of its ring as a number.
        QCOMPARE(popup->Tag(), int(h->HighlightType()));
        // Opening the popup moves the panel itself into it; no copy is made. What the panel
        // contains, such as the switch and its list, is then seen in the popup.
        QCOMPARE(p->parentWidget(), popup->client());
        auto* memo = popup->findChild<QPlainTextEdit*>("StatusMemo");
        QVERIFY(memo);
        QCOMPARE(memo->toPlainText(), text);
        QCOMPARE(memo->height(), p->MemoHeight());
        if (!linked.isEmpty()) {
            TBoardHighlight* other = highlight(linked);
            QVERIFY(other->IsLit());
            // One popup for both rings: no other window carries the title.
            int titled = 0;
            // Each matching caption adds 1. A second popup for the linked ring would carry the
            // same title and bring the sum to 2.
            for (const TForm* f : platform::screen::forms())
                titled += f->Caption() == h->Title();
            QCOMPARE(titled, 1);
        }
        if (p == form->switchPanel)
            QVERIFY(form->DipSwitch1->isVisible() && form->ComboBox1->isVisible());
        // Taking the mouse off the ring must close the popup and put out the light, as a popup
        // opened by hovering is not pinned.
        QCursor::setPos(fixture::MainWindowRestingCursor);
        QTRY_VERIFY(!popup->isVisible());
        QVERIFY(!h->IsLit());
        QVERIFY(boxes.isEmpty());
    }

    // The help window's Start begins at the switch; Next walks each heading's entries.
    void walkThrough_data() {
        QTest::addColumn<QString>("headingCaption");
        QTest::addColumn<QStringList>("order"); // rings opened by Next, the first by its entry
        // The repeated first ring checks that Next on the last entry returns to the first.
        QTest::newRow("&Calibration")
            << "&Calibration"
            << QStringList({"OffsetHighlight", "GainHighlight", "OffsetHighlight"});
        // J2 is not in the list: it is linked to J1 and shares its menu entry, so Next goes from
        // J1 straight to the inputs.
        QTest::newRow("&Options") << "&Options"
                                  << QStringList({"J1Highlight", "InputHighlight",
                                                  "TriggerHighlight", "J1Highlight"});
        // A heading with one entry leads back to itself, so its ring must be open again after
        // Next.
        QTest::newRow("&Settings")
            << "&Settings" << QStringList({"dipSwitchHighlight", "dipSwitchHighlight"});
    }
    void walkThrough() {
        QFETCH(QString, headingCaption);
        QFETCH(QStringList, order);
        QVERIFY(startUp());
        THelpForm* help = form->SetSup->HelpForm();
        // Start opens the switch's popup pinned, so it stays without the mouse being over the
        // ring. Done must close it before the walk through the menu begins.
        QTest::mouseClick(help->StartButton, Qt::LeftButton);
        TBoardHighlight* first = highlight("dipSwitchHighlight");
        QVERIFY(visiblePopup(first));
        QVERIFY(first->IsPinned());
        QTest::mouseClick(button(first, "DoneButton"), Qt::LeftButton);
        QVERIFY(!visiblePopup(first));

        TBoardHighlight* start = highlight(order.first());
        // The first ring is opened by its menu entry, the following ones by the Next button of the
        // popup before them.
        entry(headingCaption, start->Title())->action()->trigger();
        for (int step = 0; step < order.size(); ++step) {
            TBoardHighlight* current = highlight(order[step]);
            QVERIFY2(visiblePopup(current), qPrintable(order[step]));
            QVERIFY(current->IsPinned());
            // The check mark has to move along with the walk, so that the menu shows which popup
            // is open.
            QVERIFY(entry(headingCaption, current->Title())->Checked());
            // The last ring is checked but not left, which makes one click fewer than there are
            // rings in the list.
            if (step + 1 < order.size())
                QTest::mouseClick(button(current, "NextButton"), Qt::LeftButton);
        }
        QVERIFY(boxes.isEmpty());
    }

    void switchStepsThroughTheEightPositions() {
        QVERIFY(showAndPaint());
        // The switch lies on a panel that is seen in its popup, so the popup must be open before
        // the switch can be clicked.
        entry("&Settings", "Stack Position Switch")->action()->trigger();
        TDipSwitch* dip = form->DipSwitch1;
        QVERIFY(dip->isVisible());
        // Each click at this point counts up by one, and the eighth goes from 7 back to 0. The
        // list has to follow at once, with its index equal to the switch's value.
        for (quint32 value : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 0u}) {
            QTest::mouseClick(dip, Qt::LeftButton, {}, QPoint(20, 20));
            QCOMPARE(dip->Value(), value);
            QCOMPARE(form->ComboBox1->ItemIndex(), int(value));
            QCOMPARE(form->ComboBox1->currentText(),
                     value == 0 ? Position0 : QStringLiteral("Position %1").arg(value));
        }
        // Choosing in the list sets the three switches.
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(form->ComboBox1, Qt::Key_Down);
        // The clicks ended at position 0, so five presses of the Down key reach position 5. In
        // three binary digits that is 101, so the outer switches are on and the middle one is off.
        QCOMPARE(form->ComboBox1->currentText(), QString("Position 5"));
        QCOMPARE(dip->BinaryValueStr(), QString("101"));
    }

    void headerAndSupportNameTheCard() {
        QVERIFY(startUp());
        // The label joins the card's name from the file to the fixed words "Settings Program".
        QCOMPARE(form->SetSup->HeaderLabel()->text(), QString("AIN-816 Settings Program"));
        form->TechnicalSupport1->action()->trigger();
        const QString text = form->SetSup->TechForm()->TechMemo->toPlainText();
        QVERIFY2(text.contains("Brightmoor Instruments"), qPrintable(text));
        QVERIFY2(text.contains(form->SetSup->CallHow()), qPrintable(text));
    }

    // A link that stays inside the card's folder is followed, and a file that several
    // components show is decoded once: they share its pixels.
    void onePictureFileIsDecodedOnce() {
        // The fixture's own window is given up first, together with the idle handler, so that the
        // card opened below is the one under test.
        form.reset();
        TApplication::setOnIdle({});
        QTemporaryDir folder;
        QVERIFY(QFile::copy(QFileInfo(SampleCard).dir().filePath("ain816.jpg"),
                            folder.filePath("ain816.jpg")));
        // The link points to the photograph in the same temporary folder, which keeps its target
        // inside the card's folder.
        QVERIFY(QFile::link(folder.filePath("ain816.jpg"), folder.filePath("link.jpg")));
        const QString card = folder.filePath("card.form");
        QFile file(card);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Puts two more boards in front of BusPanel: one reaches the photograph through the link,
        // the other by the name that the first board uses too.
        file.write(sampleText().replace("  object BusPanel",
                                        "  object Board2: TBoardImage\n    Picture = 'link.jpg'\n"
                                        "  end\n  object Board3: TBoardImage\n"
                                        "    Picture = 'ain816.jpg'\n  end\n  object BusPanel"));
        file.close();
        form = CardFile::open(card);
        QList<const uchar*> pixels;
        for (const char* name : {"BoardImage1", "Board2", "Board3"}) {
            auto* board = qobject_cast<TBoardImage*>(platform::findComponent(form.get(), name));
            QVERIFY(board && board->Picture()->hasGraphic());
            // Reads the address of the pixel data without making a copy. Images that share their
            // data give the same address, while a second decoding of the file would give another
            // one even for equal pixels.
            pixels << board->Picture()->graphic().constBits();
        }
        QCOMPARE(pixels[1], pixels[0]);
        QCOMPARE(pixels[2], pixels[0]);
        // Each keeps the name its file gives, to be written back.
        auto* linked = qobject_cast<TBoardImage*>(platform::findComponent(form.get(), "Board2"));
        QCOMPARE(linked->Picture()->source(), QString("link.jpg"));
    }

    // ---- Files a card may not be (the program's own answer is in tst_commandline) ----

    void refusedCardsLeaveNothing_data() {
        // Each row changes one piece of the sample's text, and the message is a part of the error
        // expected for it.
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing photograph")
            << QByteArray("Picture = 'ain816.jpg'") << QByteArray("Picture = 'none.jpg'")
            << "cannot load picture 'none.jpg'";
        // The whole line goes, with its indentation and line end, so what remains is still a
        // well-formed file and just the photograph is lacking.
        QTest::newRow("no photograph") << QByteArray("    Picture = 'ain816.jpg'\n") << QByteArray()
                                       << "the card shows no photograph";
        // deleteLater is a slot that any QObject has. The form must not accept it as an event
        // handler merely because Qt can find it by name.
        QTest::newRow("Qt's own slot") << QByteArray("OnClick = Exit2Click")
                                       << QByteArray("OnClick = deleteLater") << "deleteLater";
    }
    void refusedCardsLeaveNothing() {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, message);
        // The window and the idle handler of the fixture must be gone before the attempt.
        // Otherwise the two checks at the end would find them and not what the refused card left.
        form.reset();
        TApplication::setOnIdle({});
        QTemporaryDir folder;
        // The photograph is copied too, so a row that does not touch the picture cannot fail for
        // want of it.
        QVERIFY(QFile::copy(QFileInfo(SampleCard).dir().filePath("ain816.jpg"),
                            folder.filePath("ain816.jpg")));
        const QString card = folder.filePath("card.form");
        QFile file(card);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray text = sampleText();
        // Without a match the replacement would do nothing, and the test would open the unchanged
        // card.
        QVERIFY(text.contains(from));
        file.write(text.replace(from, to));
        file.close();
        try {
            // On a refusal the exception comes before the assignment, so form stays empty.
            form = CardFile::open(card);
            QFAIL("the card was accepted");
        } catch (const EFormError& error) {
            const QString what = QString::fromUtf8(error.what());
            // The message must begin with the path of the card and a colon, so that the user can
            // see which file was refused.
            QVERIFY2(what.startsWith(card + ":") && what.contains(message), qPrintable(what));
        }
        // A card refused halfway must take its partly built window with it and must not have left
        // an idle handler behind.
        QVERIFY(platform::screen::forms().isEmpty());
        QVERIFY(!TApplication::hasOnIdle());
    }
};

// Widgets need the application object first, so it is created before the test and, as a local
// declared earlier, outlives it.
int main(int argc, char** argv) {
    TApplication app(argc, argv);
    TestCardFile test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cardfile.moc"
