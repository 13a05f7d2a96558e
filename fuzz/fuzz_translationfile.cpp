// Feeds arbitrary bytes as a card's translation file: the check must never crash or hang, what
// it keeps must pass it again unchanged, and Qt must read what it keeps without fault.
#include "TranslationFile.h"

#include <QCoreApplication>
#include <QTranslator>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_translationfile";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);

    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QByteArray> kept = TranslationFile::checked(input);
    if (!kept)
        return 0;
    if (TranslationFile::checked(*kept) != kept) {
        std::fputs("what the check keeps does not pass it again unchanged\n", stderr);
        std::abort();
    }
    QTranslator translator;
    if (!translator.load(reinterpret_cast<const uchar*>(kept->constData()), int(kept->size())))
        return 0;
    // Looked up as the program looks up a card's texts, and as Qt's own plural texts are.
    for (const char* source : {"Setup", "&File", "Analog Inputs", ""})
        (void)translator.translate("TMainForm", source);
    (void)translator.translate("QFileDialog", "%n items", nullptr, 3);
    return 0;
}
