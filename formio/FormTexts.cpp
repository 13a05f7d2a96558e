#include "FormTexts.h"

#include <QCoreApplication>

namespace {

FormTexts::Recorder& recorder() {
    static FormTexts::Recorder r;
    return r;
}

} // namespace

QString FormTexts::translate(const QByteArray& context, const QString& source) {
    if (source.isEmpty())
        return source;
    const QByteArray key = source.toUtf8();
    const QString translated = QCoreApplication::translate(context.constData(), key.constData());
    // Untranslated, the text keeps every character the form gave, even one UTF-8 cannot carry.
    return translated == QString::fromUtf8(key) ? source : translated;
}

void FormTexts::setRecorder(Recorder r) {
    recorder() = std::move(r);
}

void FormTexts::record(const Text& text) {
    if (recorder() && !text.source.isEmpty())
        recorder()(text);
}
