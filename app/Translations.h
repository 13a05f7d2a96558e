#pragma once

#include <QCoreApplication>
#include <QString>

// The program's texts in the user's language. The language follows the locale as Qt reads it
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG); the program's translations are compiled in under
// ":/i18n", and Qt's own (the standard dialogs' buttons) come from the system's Qt translations
// folder where they are installed. A language the program has no translation for stays
// English, the program's own language.
class Translations {
    Q_DECLARE_TR_FUNCTIONS(Translations)
public:
    // The largest translation file a card may bring.
    static constexpr qint64 maxCardTranslationSize = 1024 * 1024;

    // Installs the program's translation for the user's language, and Qt's own in the same
    // language. Needs the application object.
    static void install();
    // Installs the translation that a card's maker ships beside its form, in place of an
    // earlier card's: "ain816_de.qm" beside "ain816.form" for German, the same names as Qt's
    // own translations take. It is read only from the card's folder (a link that leads out is
    // refused), and a file that is not a translation, or one Qt could not read safely
    // (TranslationFile), is refused; both throw EFormError.
    // Without one for the user's language, the card's texts stay as its form gives them.
    static void installForCard(const QString& cardPath);
    // A text marked with QT_TRANSLATE_NOOP, translated before the application object exists
    // (Qt installs translations only in a running application): the display check runs
    // before Qt starts.
    static QString beforeStart(const char* context, const char* source);
};
