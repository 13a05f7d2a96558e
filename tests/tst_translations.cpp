// The program in the user's language: CTest runs this test once per locale (LANG set as a user
// sets it; see tests/CMakeLists.txt), and it checks a few texts of the menus, a popup, the help
// and support windows and the setup sheet in that language, that they fit where they are shown,
// and a card's own translation beside its form. A language the program lacks stays English.
#include "CardFile.h"
#include "EFormError.h"
#include "SetupSheet.h"
#include "TBoardHighlight.h"
#include "TComboBox.h"
#include "TPopupForm.h"
#include "TRadioPanel.h"
#include "TTechForm.h"
#include "Translations.h"
#include "mainwindowtest.h"
#include "popplertools.h"
#include "programrun.h"

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtEndian>
#include <QtTest>
#include <memory>

namespace {

const QString SampleCard = QStringLiteral(TEST_DATA_DIR "/../../examples/ain816.form");
const QString SamplePhoto = QStringLiteral(TEST_DATA_DIR "/../../examples/ain816.jpg");

// What the program shows in one language.
struct Expected {
    QString file;          // the File menu's heading
    QString settings;      // the heading the switch's entry goes under
    QString help;          // the Help menu's heading
    QString howTo;         // its first entry
    QString switchTitle;   // the switch's ring
    QString next;          // a popup's button
    QString switchText;    // the start of the switch's popup text
    QString helpCaption;   // the help window
    QString yellowCircles; // a coloured run of the help text
    QString helpSentence;  // the sentence after it
    QString techCaption;   // the support window
    QString techText;      // the start of its text
    QString close;         // its button
    QString header;        // the main window's header
    QString stackPosition; // a word of the setup sheet
    QString sheetTitle;    // its title
    QString switchState;   // the switch's state as the sheet and screen readers say it
    QString description;   // the program's description in --help
    QString noPlatform;    // said before Qt starts, of the platform "nonesuch"
};

const Expected english{
    "&File",
    "&Settings",
    "&Help",
    "H&ow to use this program",
    "Dip Switches",
    "Next",
    "The DIP switch MUST be set",
    "Instructions for Settings utility",
    "Yellow circles",
    " provide information on configuring jumpers and switches.",
    "Technical Support",
    "There are several ways to get technical support.",
    "Close",
    "TQ-SERIO-X Series Settings Program",
    "Stack position",
    "TQ-SERIO-X Setup Sheet",
    "switch 1 OFF",
    "Helps you set up the Kelvane TQ-SERIO-X PC/104 I/O card.",
    "Settings: no display platform \"nonesuch\"; the ones there are: ",
};

const Expected german{
    "&Datei",
    "&Einstellungen",
    "&Hilfe",
    "&So benutzen Sie dieses Programm",
    "DIP-Schalter",
    "Weiter",
    "Der DIP-Schalter MUSS der Stapelposition",
    "Anleitung zum Einstellprogramm",
    "Gelbe Kreise",
    " informieren über das Einstellen von Jumpern und Schaltern.",
    "Technischer Support",
    "Es gibt mehrere Wege zu technischer Unterstützung.",
    "Schließen",
    "Einstellprogramm der Serie TQ-SERIO-X",
    "Stapelposition",
    "Einrichtungsblatt TQ-SERIO-X",
    "Schalter 1 OFF",
    "Hilft Ihnen beim Einrichten der PC/104-E/A-Karte Kelvane TQ-SERIO-X.",
    "Settings: keine Anzeigeplattform \"nonesuch\"; vorhanden sind: ",
};

const Expected french{
    "&Fichier",
    "&Réglages",
    "&Aide",
    "&Mode d'emploi de ce programme",
    "Commutateurs DIP",
    "Suivant",
    "Le commutateur DIP DOIT être réglé selon la position dans la pile",
    "Instructions du programme de réglage",
    "Les cercles jaunes",
    " renseignent sur le réglage des cavaliers et des commutateurs.",
    "Assistance technique",
    "Il existe plusieurs moyens d'obtenir une assistance technique.",
    "Fermer",
    "Programme de réglage de la série TQ-SERIO-X",
    "Position dans la pile",
    "Fiche de configuration TQ-SERIO-X",
    "interrupteur 1 sur OFF",
    "Vous aide à configurer la carte d'E/S PC/104 Kelvane TQ-SERIO-X.",
    "Settings: aucune plateforme d'affichage « nonesuch » ; celles qui existent : ",
};

// The texts of the language the test runs in: German, French, or English for any other.
const Expected& expected() {
    const QLocale::Language language = QLocale().language();
    if (language == QLocale::German)
        return german;
    if (language == QLocale::French)
        return french;
    return english;
}

// A text is whole when its widget is at least as wide as the text needs.
QString cut(const QWidget* widget, const QString& text, int room) {
    const int needed = widget->fontMetrics().horizontalAdvance(QString(text).remove(u'&'));
    return needed > room ? QStringLiteral("%1 '%2' needs %3 px, has %4")
                               .arg(widget->objectName(), text)
                               .arg(needed)
                               .arg(room)
                         : QString();
}

class TestTranslations : public fixture::MainWindowTest {
    Q_OBJECT

    std::unique_ptr<TMainForm> form;

    TMainForm* window() const override { return form.get(); }
    void openWindow() override {
        form = std::make_unique<TMainForm>();
        MainForm = form.get();
    }
    void closeWindow() override {
        MainForm = nullptr;
        form.reset();
    }

    // The switch's popup, opened and pinned by its menu entry.
    TPopupForm* switchPopup() {
        TMenuItem* item = entry(expected().settings, expected().switchTitle);
        if (!item)
            return nullptr;
        item->action()->trigger();
        TPopupForm* popup = form->dipSwitchHighlight->PopupWindow();
        return popup && QTest::qWaitForWindowExposed(popup) ? popup : nullptr;
    }

    // A card folder in `dir`: the sample card's form and photograph.
    static QString copyCard(const QTemporaryDir& dir) {
        const QString card = dir.filePath(QStringLiteral("ain816.form"));
        if (!QFile::copy(SampleCard, card) ||
            !QFile::copy(SamplePhoto, dir.filePath(QStringLiteral("ain816.jpg"))))
            return {};
        return card;
    }
    // The card's translation for the language the test runs in, named as a card's maker
    // names it: "ain816_de.qm".
    static QString translationName() {
        return QStringLiteral("ain816_%1.qm").arg(QLocale().name().section(u'_', 0, 0));
    }

private slots:
    void initTestCase() { Translations::install(); }

    void menusSpeakTheLanguage() {
        const Expected& e = expected();
        QVERIFY(showAndPaint());
        QVERIFY2(heading(e.file),
                 qPrintable(fixture::captions(form->MainMenu1->Items()).join(u',')));
        QVERIFY(heading(e.help));
        QCOMPARE(form->Howtousethisprogram1->Caption(), e.howTo);
        QVERIFY2(entry(e.settings, e.switchTitle),
                 qPrintable(fixture::captions(form->MainMenu1->Items()).join(u',')));
        // Every heading of the menu bar has an accelerator of its own.
        QSet<QChar> keys;
        for (const QString& caption : fixture::captions(form->MainMenu1->Items())) {
            const qsizetype amp = caption.indexOf(u'&');
            QVERIFY2(amp >= 0 && amp + 1 < caption.size(), qPrintable(caption));
            const QChar key = caption[amp + 1].toLower();
            QVERIFY2(!keys.contains(key), qPrintable(caption));
            keys.insert(key);
        }
    }

    void popupSpeaksTheLanguage() {
        QVERIFY(showAndPaint());
        TPopupForm* popup = switchPopup();
        QVERIFY(popup);
        QCOMPARE(popup->Caption(), expected().switchTitle);
        QCOMPARE(button(form->dipSwitchHighlight, "NextButton")->text(), expected().next);
        const auto* memo = popup->findChild<QPlainTextEdit*>();
        QVERIFY(memo);
        QVERIFY2(memo->toPlainText().startsWith(expected().switchText),
                 qPrintable(memo->toPlainText()));
        QVERIFY(form->ComboBox1->lineEdit());
        QVERIFY2(SetupSheet::positionNumber(form->ComboBox1->Text()) == 0,
                 qPrintable(form->ComboBox1->Text()));
        // Screen readers hear the switch's state in the language as well.
        QAccessibleInterface* dipSwitch = QAccessible::queryAccessibleInterface(form->DipSwitch1);
        QVERIFY(dipSwitch);
        QVERIFY2(dipSwitch->text(QAccessible::Description).startsWith(expected().switchState),
                 qPrintable(dipSwitch->text(QAccessible::Description)));
    }

    // Nothing of a popup is cut: its buttons and the list's words fit.
    void popupTextsFit() {
        QVERIFY(showAndPaint());
        TPopupForm* popup = switchPopup();
        QVERIFY(popup);
        for (const char* name : {"PreviousButton", "NextButton", "DoneButton"}) {
            const QPushButton* b = button(form->dipSwitchHighlight, name);
            // The button's frame takes a few pixels a side.
            const QString problem = cut(b, b->text(), b->width() - 8);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
        TComboBox* list = form->ComboBox1;
        for (const QString& item : list->Items()) {
            const QString problem = cut(list, item, list->lineEdit()->width() - 2);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
    }

    void helpWindowSpeaksTheLanguage() {
        const Expected& e = expected();
        QVERIFY(startUp());
        THelpForm* help = form->SetSup->HelpForm();
        QCOMPARE(help->Caption(), e.helpCaption);
        QCOMPARE(form->SetSup->HeaderLabel()->text(), e.header);
        QTextDocument* document = help->HelpRich->document();
        const QString text = document->toPlainText();
        QVERIFY2(text.contains(e.yellowCircles + e.helpSentence), qPrintable(text));
        // The coloured words stay a run of their own, in bold yellow.
        const QTextCursor found = document->find(e.yellowCircles);
        QVERIFY(!found.isNull());
        QTextCursor inside(found);
        inside.setPosition(found.selectionStart() + 1);
        QCOMPARE(inside.charFormat().foreground().color(), QColor(255, 255, 64));
        QVERIFY(inside.charFormat().fontWeight() >= QFont::Bold);
        QTextCursor after(document);
        after.setPosition(found.selectionEnd() + 2);
        QVERIFY(after.charFormat().foreground().color() != QColor(255, 255, 64));
        const QString problem =
            cut(help->StartButton, help->StartButton->text(), help->StartButton->width() - 8);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void supportWindowSpeaksTheLanguage() {
        QVERIFY(startUp());
        form->TechnicalSupport1->action()->trigger();
        TTechForm* tech = form->SetSup->TechForm();
        QVERIFY(QTest::qWaitForWindowExposed(tech));
        QCOMPARE(tech->Caption(), expected().techCaption);
        QVERIFY2(tech->TechMemo->toPlainText().startsWith(expected().techText),
                 qPrintable(tech->TechMemo->toPlainText()));
        // The company's name and the hours the form gives, translated in the form's context.
        QVERIFY(tech->TechMemo->toPlainText().contains(QStringLiteral("Kelvane")));
        QVERIFY(tech->TechMemo->toPlainText().contains(QStringLiteral("(503) 555-0104")));
        QCOMPARE(tech->CloseButton->text(), expected().close);
        const QString problem =
            cut(tech->CloseButton, tech->CloseButton->text(), tech->CloseButton->width() - 8);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void sheetSpeaksTheLanguage() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("sheet.pdf"));
        QString error;
        QVERIFY2(SetupSheet(*form, 1).writePdf(file, &error), qPrintable(error));
        const QString text = pdfText(file);
        QVERIFY2(text.contains(expected().sheetTitle), qPrintable(text));
        QVERIFY2(text.contains(expected().stackPosition), qPrintable(text));
        // The list's second item, "Position 2" in every language, and its switches.
        QVERIFY2(text.contains(QStringLiteral("Position 2")), qPrintable(text));
        // The sheet starts its list of switch states with a capital.
        QString state = expected().switchState;
        state[0] = state[0].toUpper();
        QVERIFY2(text.contains(state), qPrintable(text));
        // The longer words overlap nothing.
        const QString overlap = overlappingWords(file);
        QVERIFY2(overlap.isEmpty(), qPrintable(overlap));
    }

    // The program itself, started in the test's language: its --help, and what it says
    // before Qt starts, when it cannot start the platform it is asked for.
    void commandLineSpeaksTheLanguage() {
        const fixture::ProgramRun help = fixture::runProgram({QStringLiteral("--help")});
        QCOMPARE(help.exitCode, 0);
        QVERIFY2(help.out.contains(expected().description), qPrintable(help.out));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("nonesuch"));
        const fixture::ProgramRun run = fixture::runProgram({}, environment);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith(expected().noPlatform), qPrintable(run.err));
    }

    // ---- A card's own translation ----

    void cardTranslationBesideTheForm() {
        QTemporaryDir dir;
        const QString card = copyCard(dir);
        QVERIFY(!card.isEmpty());
        QVERIFY(QFile::copy(QStringLiteral(CARD_QM), dir.filePath(translationName())));
        closeWindow();
        form = CardFile::open(card);
        MainForm = form.get();
        const auto* analog = qobject_cast<TBoardHighlight*>(
            platform::findComponent(form.get(), QStringLiteral("InputHighlight")));
        QVERIFY(analog);
        QCOMPARE(analog->Title(), QStringLiteral("Analogeingänge"));
        // A text the card's file does not translate is the program's, in its language.
        QCOMPARE(form->File1->Caption(), expected().file);

        // The next card without a translation of its own shows its texts as its form gives
        // them: the first card's translation is gone.
        QTemporaryDir plain;
        const QString other = copyCard(plain);
        closeWindow();
        form = CardFile::open(other);
        const auto* again = qobject_cast<TBoardHighlight*>(
            platform::findComponent(form.get(), QStringLiteral("InputHighlight")));
        QCOMPARE(again->Title(), QStringLiteral("Analog Inputs"));
    }

    void cardTranslationRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("why");
        QTest::newRow("not a translation")
            << "text" << Translations::tr("it is not a Qt translation file (.qm)");
        QTest::newRow("link out of the folder")
            << "link" << Translations::tr("it leads out of the card's folder");
        QTest::newRow("folder") << "folder" << Translations::tr("it is not a regular file");
        QTest::newRow("too large")
            << "large" << Translations::tr("it is larger than %1 KiB").arg(1024);
        // Qt itself would read these, and read out of bounds or load other files.
        QTest::newRow("index past the messages")
            << "index" << Translations::tr("it is not a Qt translation file (.qm)");
        QTest::newRow("names other files")
            << "dependencies" << Translations::tr("it is not a Qt translation file (.qm)");
    }
    void cardTranslationRefused() {
        QFETCH(QString, kind);
        QFETCH(QString, why);
        QTemporaryDir dir;
        QTemporaryDir outside;
        const QString card = copyCard(dir);
        QVERIFY(!card.isEmpty());
        const QString name = dir.filePath(translationName());
        if (kind == QLatin1String("text")) {
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a translation\n");
        } else if (kind == QLatin1String("link")) {
            const QString away = outside.filePath(QStringLiteral("card.qm"));
            QVERIFY(QFile::copy(QStringLiteral(CARD_QM), away));
            QVERIFY(QFile::link(away, name));
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(name));
        } else if (kind == QLatin1String("large")) {
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(Translations::maxCardTranslationSize + 1));
        } else {
            QFile good(QStringLiteral(CARD_QM));
            QVERIFY(good.open(QIODevice::ReadOnly));
            QByteArray qm = good.readAll();
            if (kind == QLatin1String("index")) {
                // The parts after the 16-byte magic number: a tag, a 32-bit length, the data.
                qsizetype at = 16;
                while (at + 5 <= qm.size() && uchar(qm[at]) != 0x42)
                    at += 5 + qsizetype(qFromBigEndian<quint32>(qm.constData() + at + 1));
                QVERIFY(at + 13 <= qm.size());
                qToBigEndian<quint32>(0x7ffffff0, qm.data() + at + 9); // the first offset
            } else {
                qm.append(char(0x96)); // the names of other translation files to load
                qm.append(QByteArray("\0\0\0\x0c", 4)).append(QByteArray("/etc/passwd\0", 12));
            }
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(qm), qm.size());
        }
        closeWindow();
        try {
            form = CardFile::open(card);
            QFAIL("the card opened");
        } catch (const EFormError& error) {
            QCOMPARE(error.message(), Translations::tr("%1: cannot use the card's translation: %2")
                                          .arg(QDir::toNativeSeparators(name), why));
        }
        QVERIFY(platform::screen::forms().isEmpty());
    }
};

} // namespace

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
