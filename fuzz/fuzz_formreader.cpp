// Feeds arbitrary bytes to the form reader. A form that reads must also write, and what the
// writer writes must read back and write again to the same text.
#include "ClassRegistry.h"
#include "EFormError.h"
#include "TFormReader.h"
#include "TFormWriter.h"
#include "formfixture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
QString formFile;

[[noreturn]] void mismatch(const QByteArray& first, const QByteArray& second) {
    fprintf(stderr, "written form does not read back the same:\n%s\n---\n%s\n", first.constData(),
            second.constData());
    abort();
}
} // namespace

// fontconfig keeps what it allocates for the offscreen platform's fonts until the process
// ends; LeakSanitizer would report it at exit.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_formreader";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    // Fontconfig reads its configuration and the font list once, at the first font used: done
    // here, so that it does not count against the time limit of whichever input comes first.
    (void)QFontMetrics(QFont()).height();
    platform::registerPlatformClasses();
    platform::registerClass<TTestPanel>();
    platform::registerClass<TTestSwitch>();
    platform::registerClass<TTestComponent>();
    platform::registerClass<TTestForm>();
    // An empty folder: file pictures find nothing, resource pictures still load.
    static QTemporaryDir folder;
    formFile = folder.path() + QStringLiteral("/fuzz.form");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    fixture::loadedLog.clear(); // kept for the reader tests; it must not grow run after run
    std::unique_ptr<QObject> root;
    try {
        root.reset(TFormReader::read(text, formFile, nullptr));
    } catch (const EFormError&) {
        return 0;
    }
    // Whatever reads must write, and the written form must survive another round.
    const QByteArray first = TFormWriter::write(root.get());
    root.reset();
    try {
        root.reset(TFormReader::read(first, formFile, nullptr));
    } catch (const EFormError& e) {
        mismatch(first, e.what());
    }
    const QByteArray second = TFormWriter::write(root.get());
    if (second != first)
        mismatch(first, second);
    return 0;
}
