#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// The texts of a form that a person reads (the properties its classes list in "Translated"),
// translated as the form is read, the way uic translates a Designer form: in the context of the
// form's root class, through the translators the application has installed. Without a
// translation a text stays exactly as the form gives it.
class FormTexts {
public:
    struct Text {
        QByteArray context; // the root's class name
        QString source;
        QString fileName;
        int line = 0;
    };
    using Recorder = std::function<void(const Text&)>;

    static QString translate(const QByteArray& context, const QString& source);
    // While set, every text a form reader translates is handed to `recorder` as well: the
    // extractor collects a form's texts for the translators this way.
    static void setRecorder(Recorder recorder);
    static void record(const Text& text);
};
