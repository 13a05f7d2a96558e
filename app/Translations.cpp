/*
 * Brings the program's texts, Qt's own and a card's into the user's language. The program's
 * translator comes from the resources, and Qt's follows the language found there. A card's file is
 * sought beside the card under each wanted language name in turn. One static slot holds the card's
 * translator with its bytes, so each card replaces the one before, and a refused file leaves none
 * installed. Qt asks the translator installed last first, so a card's texts win over those
 * installed earlier.
 */
#include "Translations.h"

#include "EFormError.h"
#include "TranslationFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>
#include <memory>

namespace {

// The card's translation and the bytes it reads from: a translator loaded from memory keeps
// pointing into them.
struct CardTranslation {
    std::unique_ptr<QTranslator> translator;
    QByteArray data;
};

CardTranslation& cardTranslation() {
    static CardTranslation translation;
    return translation;
}

// The order matters: the translator leaves the application and is destroyed before the bytes it
// reads from are cleared.
void removeCardTranslation() {
    CardTranslation& card = cardTranslation();
    if (card.translator)
        QCoreApplication::removeTranslator(card.translator.get());
    card.translator.reset();
    card.data.clear();
}

// The language names to look for, most wanted first: "de_DE", then "de".
QStringList languageNames() {
    QStringList names;
    for (QString language : QLocale().uiLanguages()) {
        language.replace(QLatin1Char('-'), QLatin1Char('_'));
        for (;;) {
            // For the languages "de-DE" and "en-US" the list becomes de_DE, de, en_US, en. A
            // shorter name that comes up again keeps its first, more wanted place.
            if (!names.contains(language))
                names.append(language);
            const qsizetype cut = language.lastIndexOf(QLatin1Char('_'));
            if (cut <= 0)
                break;
            language.truncate(cut);
        }
    }
    return names;
}

} // namespace

void Translations::install() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    auto* own = new QTranslator(app);
    // Without a translation of the program's own, Qt's is not loaded either, so the two do not mix
    // languages.
    if (!own->load(QLocale(), QStringLiteral("settings"), QStringLiteral("_"),
                   QStringLiteral(":/i18n"))) {
        delete own;
        return;
    }
    QCoreApplication::installTranslator(own);
    // Qt's own texts in the language the program speaks, not in one it does not.
    auto* qt = new QTranslator(app);
    if (qt->load(QLocale(own->language()), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
}

QString Translations::beforeStart(const char* context, const char* source) {
    // Asked directly and never installed, so it works without an application object. It is loaded
    // once, at the first call, and keeps the locale of that moment.
    static QTranslator translator;
    static const bool loaded = translator.load(QLocale(), QStringLiteral("settings"),
                                               QStringLiteral("_"), QStringLiteral(":/i18n"));
    const QString translated = loaded ? translator.translate(context, source) : QString();
    return translated.isEmpty() ? QString::fromUtf8(source) : translated;
}

void Translations::installForCard(const QString& cardPath) {
    // Done before anything can return or throw, so that a card without a translation does not show
    // the previous card's texts.
    removeCardTranslation();
    if (!QCoreApplication::instance())
        return;
    const QFileInfo card(cardPath);
    // Links are resolved here as they are for the file below, so that the two paths can be
    // compared. The result is empty when the folder does not exist.
    const QString folder = card.absoluteDir().canonicalPath();
    if (folder.isEmpty())
        return;
    // The first name that is found decides. For board.v2.txt with both board.v2_de_DE.qm and
    // board.v2_de.qm present, a refused first file is an error and the second is not tried.
    for (const QString& language : languageNames()) {
        const QString name =
            card.completeBaseName() + QLatin1Char('_') + language + QStringLiteral(".qm");
        const QFileInfo file(QDir(folder).filePath(name));
        // exists() follows links and is false for a dangling one; the second test keeps such a
        // link from being passed over, and it is refused below.
        if (!file.exists() && !file.isSymLink())
            continue;
        const auto refuse = [&file](const QString& why) {
            return EFormError(tr("%1: cannot use the card's translation: %2")
                                  .arg(QDir::toNativeSeparators(file.filePath()), why));
        };
        const QString real = file.canonicalFilePath();
        // The added slash keeps a folder /cards/a from matching a file in /cards/ab.
        if (real.isEmpty() || !real.startsWith(folder + QLatin1Char('/')))
            throw refuse(tr("it leads out of the card's folder"));
        if (!file.isFile())
            throw refuse(tr("it is not a regular file"));
        if (file.size() > maxCardTranslationSize)
            throw refuse(tr("it is larger than %1 KiB").arg(maxCardTranslationSize / 1024));
        QFile input(real);
        if (!input.open(QIODevice::ReadOnly))
            throw refuse(input.errorString());
        // One byte more than allowed, in case the file grew since it was looked at.
        CardTranslation& loaded = cardTranslation();
        loaded.data = input.read(maxCardTranslationSize + 1);
        if (loaded.data.size() > maxCardTranslationSize) {
            loaded.data.clear();
            throw refuse(tr("it is larger than %1 KiB").arg(maxCardTranslationSize / 1024));
        }
        // Qt reads the file as it finds it: only a file whose every length and offset was
        // checked goes to it.
        const std::optional<QByteArray> usable = TranslationFile::checked(loaded.data);
        // The rebuilt bytes take the place of those read and must stay in the slot, since the
        // translator goes on reading them. When the check failed they are empty and load is not
        // called.
        loaded.data = usable.value_or(QByteArray());
        loaded.translator = std::make_unique<QTranslator>();
        if (!usable ||
            !loaded.translator->load(reinterpret_cast<const uchar*>(loaded.data.constData()),
                                     int(loaded.data.size()))) {
            removeCardTranslation();
            throw refuse(tr("it is not a Qt translation file (.qm)"));
        }
        QCoreApplication::installTranslator(loaded.translator.get());
        return;
    }
}
