// The driver binding against real shared libraries. Every case runs in a process of its own
// whose library search path holds the fake driver for that case (see CMakeLists.txt), since
// the loader reads the search path only when the process starts.
#include "DriverBinding.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <link.h>

namespace {

constexpr int emergencyRebootIndex = 16;

void* residentLibrary() {
    return dlopen(driver::libraryFileName(), RTLD_NOW | RTLD_NOLOAD);
}

// How many references this process holds on the loaded driver: drops them one by one until
// the loader unloads it. Leaves the library unloaded, so it is the last step of a process.
int dropAllReferences() {
    int count = 0;
    while (count < 100) {
        void* library = residentLibrary();
        if (library == nullptr)
            break;
        dlclose(library); // the reference just taken
        dlclose(library); // one held before
        ++count;
    }
    return count;
}

// The address the loader gives for a name, or null.
void* symbolOf(void* library, const char* name) {
    dlerror();
    void* symbol = dlsym(library, name);
    return dlerror() == nullptr ? symbol : nullptr;
}

void* slotAddress(int index) {
    return reinterpret_cast<void*>(driver::entryPoint(index));
}

int filledSlots() {
    int filled = 0;
    for (int i = 0; i < driver::entryPointCount; ++i)
        filled += driver::entryPoint(i) != nullptr ? 1 : 0;
    return filled;
}

class BindingTest : public QObject {
    Q_OBJECT
protected slots:
    void init() {
        driver::resetForTests();
        driver::setLibraryFileNameForTests(nullptr);
        qunsetenv("QPLDRV_FAKE_CARDS");
    }
};

// No libQPLDRV.so on the search path, or only in the current directory.
class AbsentTest : public BindingTest {
    Q_OBJECT
private slots:
    void absentLibraryLeavesEverythingEmpty() {
        driver::BindDriver();
        QVERIFY(!driver::DriverBound());
        QCOMPARE(filledSlots(), 0);
        QVERIFY(driver::GetNumCards() == nullptr);
        QVERIFY(residentLibrary() == nullptr);
    }
};

// No libQPLDRV.so on the search path at first; a process of its own, since the case leaves
// the driver loaded.
class AbsentThenLoadedTest : public BindingTest {
    Q_OBJECT
private slots:
    void laterCallTriesAgain() {
        driver::BindDriver();
        QVERIFY(!driver::DriverBound());
        // Once a library of that name is resident, the loader hands it out by the bare name.
        void* library = dlopen(FAKE_FULL_DRIVER_PATH, RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(library != nullptr, dlerror());
        driver::BindDriver();
        QVERIFY(driver::DriverBound());
        QCOMPARE(driver::GetNumCards()(), 2);
        dlclose(library);
    }
};

// All 33 entry points present.
class FullTest : public BindingTest {
    Q_OBJECT
private slots:
    void bindsEveryEntryPoint() {
        driver::BindDriver();
        QVERIFY(driver::DriverBound());
        void* library = residentLibrary();
        QVERIFY(library != nullptr);
        for (int i = 0; i < driver::entryPointCount; ++i) {
            const char* name = driver::entryPointName(i);
            void* expected = symbolOf(library, name);
            QVERIFY2(expected != nullptr, name);
            QVERIFY2(slotAddress(i) == expected, name);
        }
        dlclose(library);
    }

    void getNumCardsReturnsTheDriversCount_data() {
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<int>("count");
        QTest::newRow("default") << QByteArray() << 2;
        QTest::newRow("none") << QByteArray("0") << 0;
        QTest::newRow("seven") << QByteArray("7") << 7;
        QTest::newRow("negative") << QByteArray("-3") << -3;
    }

    void getNumCardsReturnsTheDriversCount() {
        QFETCH(QByteArray, setting);
        QFETCH(int, count);
        if (!setting.isNull())
            qputenv("QPLDRV_FAKE_CARDS", setting);
        driver::BindDriver();
        QVERIFY(driver::GetNumCards() != nullptr);
        QCOMPARE(driver::GetNumCards()(), count);
    }

    void boundBindingIgnoresLaterCalls() {
        driver::BindDriver();
        QVERIFY(driver::DriverBound());
        const void* first = slotAddress(0);
        // Were a library loaded again, this one would find no name and empty the slots.
        driver::setLibraryFileNameForTests(FAKE_LOWERCASE_DRIVER_PATH);
        driver::BindDriver();
        QVERIFY(driver::DriverBound());
        QCOMPARE(filledSlots(), driver::entryPointCount);
        QVERIFY(slotAddress(0) == first);
    }
};

// Counts the loads a bound binding makes; a process of its own, since the count unloads.
class FullReferencesTest : public BindingTest {
    Q_OBJECT
private slots:
    void secondCallDoesNotLoadAgain() {
        driver::BindDriver();
        QVERIFY(driver::DriverBound());
        driver::BindDriver();
        driver::BindDriver();
        QCOMPARE(dropAllReferences(), 1);
    }
};

// Everything but EmergencyReboot.
class NoRebootTest : public BindingTest {
    Q_OBJECT
private slots:
    void missingEntryPointLeavesBindingIncomplete() {
        driver::BindDriver();
        QVERIFY(!driver::DriverBound());
        void* library = residentLibrary();
        QVERIFY(library != nullptr);
        for (int i = 0; i < driver::entryPointCount; ++i) {
            const char* name = driver::entryPointName(i);
            if (i == emergencyRebootIndex) {
                QCOMPARE(name, "EmergencyReboot");
                QVERIFY(driver::entryPoint(i) == nullptr);
            } else {
                QVERIFY2(slotAddress(i) != nullptr && slotAddress(i) == symbolOf(library, name),
                         name);
            }
        }
        dlclose(library);
        QVERIFY(driver::GetNumCards() != nullptr);
        QCOMPARE(driver::GetNumCards()(), 2);
    }

    void failedLoadKeepsTheSlots() {
        driver::BindDriver();
        QCOMPARE(filledSlots(), driver::entryPointCount - 1);
        driver::setLibraryFileNameForTests("libQPLDRV-missing.so");
        driver::BindDriver();
        QVERIFY(!driver::DriverBound());
        QCOMPARE(filledSlots(), driver::entryPointCount - 1);
        QCOMPARE(driver::GetNumCards()(), 2);
    }

    void everyAttemptOverwritesEverySlot() {
        driver::BindDriver();
        QCOMPARE(filledSlots(), driver::entryPointCount - 1);
        // A library whose names are all spelt differently leaves no slot filled.
        driver::setLibraryFileNameForTests(FAKE_LOWERCASE_DRIVER_PATH);
        driver::BindDriver();
        QVERIFY(!driver::DriverBound());
        QCOMPARE(filledSlots(), 0);
        QVERIFY(driver::GetNumCards() == nullptr);
    }
};

// An incomplete binding loads again at every call; a process of its own, since the count
// unloads.
class NoRebootReferencesTest : public BindingTest {
    Q_OBJECT
private slots:
    void everyCallLoadsAgain() {
        driver::BindDriver();
        driver::BindDriver();
        driver::BindDriver();
        QVERIFY(!driver::DriverBound());
        QCOMPARE(dropAllReferences(), 3);
    }
};

// The names exported in lower case.
class LowerCaseTest : public BindingTest {
    Q_OBJECT
private slots:
    void namesMustMatchInCase() {
        driver::BindDriver();
        void* library = residentLibrary();
        QVERIFY2(library != nullptr, "the library itself is loaded");
        QVERIFY(symbolOf(library, "getnumcards") != nullptr);
        dlclose(library);
        QVERIFY(!driver::DriverBound());
        QCOMPARE(filledSlots(), 0);
        QVERIFY(driver::GetNumCards() == nullptr);
    }
};

// Binds the driver under another file name and prints what came of it: "bound 0|1", "count N"
// when GetNumCards was found, and "loaded PATH" for each object in the process that has that
// file name, as the loader names it.
int probe(const char* fileName) {
    driver::setLibraryFileNameForTests(fileName);
    driver::BindDriver();
    std::printf("bound %d\n", driver::DriverBound() ? 1 : 0);
    if (driver::GetNumCardsFunction getNumCards = driver::GetNumCards())
        std::printf("count %d\n", int(getNumCards()));
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* wanted) {
            const char* name = info->dlpi_name;
            const char* slash = std::strrchr(name, '/');
            if (std::strcmp(slash != nullptr ? slash + 1 : name, static_cast<char*>(wanted)) == 0)
                std::printf("loaded %s\n", name);
            return 0;
        },
        const_cast<char*>(fileName));
    return 0;
}

// The current folder holds a marked driver (see CMakeLists.txt) under every name searched for
// here, and "rel" below it another. Each row starts a probe from there with LD_LIBRARY_PATH
// set to its value and checks which file was loaded.
class SearchPathTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir emptyFolder;
    QString systemLibrary; // where this process's loader finds libanl.so.1

    QString expand(QString text) const {
        const QString full = QFileInfo(QStringLiteral(FAKE_FULL_DRIVER_PATH)).absolutePath();
        return text.replace("{full}", full)
            .replace("{empty}", emptyFolder.path())
            .replace("{runpath}", QStringLiteral(RUNPATH_FOLDER))
            .replace("{system}", systemLibrary);
    }

private slots:
    void initTestCase() {
        QVERIFY(emptyFolder.isValid());
        QVERIFY(qEnvironmentVariableIsEmpty("LD_LIBRARY_PATH"));
        // A library of the C library's that a program rarely loads: found in the loader cache.
        if (void* library = dlopen("libanl.so.1", RTLD_NOW | RTLD_LOCAL)) {
            link_map* map = nullptr;
            if (dlinfo(library, RTLD_DI_LINKMAP, &map) == 0)
                systemLibrary = QString::fromLocal8Bit(map->l_name);
        }
    }

    void neverFromTheCurrentFolder_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("libraryPath"); // null: unset
        QTest::addColumn<QString>("expected");    // the file loaded; empty: none

        const QString driver = QStringLiteral("libQPLDRV.so");
        const QString nothing;
        const QString full = QStringLiteral("{full}/libQPLDRV.so");
        QTest::newRow("unset") << driver << QString() << nothing;
        QTest::newRow("set, empty") << driver << "" << nothing;
        QTest::newRow(":") << driver << ":" << nothing;
        QTest::newRow("::") << driver << "::" << nothing;
        QTest::newRow(";") << driver << ";" << nothing;
        QTest::newRow("folder:") << driver << "{empty}:" << nothing;
        QTest::newRow(":folder") << driver << ":{empty}" << nothing;
        QTest::newRow("folder::folder") << driver << "{empty}::{empty}" << nothing;
        QTest::newRow("folder;") << driver << "{empty};" << nothing;
        QTest::newRow(".") << driver << "." << nothing;
        QTest::newRow("./") << driver << "./" << nothing;
        QTest::newRow("relative") << driver << "rel" << nothing;
        QTest::newRow(":driver") << driver << ":{full}" << full;
        QTest::newRow("driver:") << driver << "{full}:" << full;
        QTest::newRow(".:driver") << driver << ".:{full}" << full;
        QTest::newRow("relative;driver") << driver << "rel;{full}" << full;
        QTest::newRow("driver") << driver << "{full}" << full;
        QTest::newRow("folder:driver") << driver << "{empty}:{full}" << full;

        // Where no element holds it, the loader's own places: the program's run path and the
        // loader cache, searched without the current folder. (With LD_LIBRARY_PATH unset, the
        // run path is not checked: the address sanitizer calls dlopen from its own library,
        // whose run path the loader then takes instead of the program's.)
        const QString runPathDriver = QStringLiteral("libQPLDRVrunpath.so");
        const QString inRunPath = QStringLiteral("{runpath}/libQPLDRVrunpath.so");
        QTest::newRow("run path, :") << runPathDriver << ":" << inRunPath;
        QTest::newRow("run path, relative:folder") << runPathDriver << "rel:{empty}" << inRunPath;
        const QString cached = QStringLiteral("libanl.so.1");
        QTest::newRow("cache, unset") << cached << QString() << "{system}";
        QTest::newRow("cache, folder:") << cached << "{empty}:"
                                        << "{system}";
        QTest::newRow("cache, .") << cached << "."
                                  << "{system}";
    }

    void neverFromTheCurrentFolder() {
        QFETCH(QString, fileName);
        QFETCH(QString, libraryPath);
        QFETCH(QString, expected);
        if (expected == "{system}" && systemLibrary.isEmpty())
            QSKIP("this system has no libanl.so.1");

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (libraryPath.isNull())
            environment.remove("LD_LIBRARY_PATH");
        else
            environment.insert("LD_LIBRARY_PATH", expand(libraryPath));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(QStringLiteral(CURRENT_FOLDER));
        process.start(QCoreApplication::applicationFilePath(), {"probe", fileName});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);

        QStringList loaded;
        QStringList other;
        const QStringList lines =
            QString::fromLocal8Bit(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        for (const QString& line : lines) {
            if (line.startsWith("loaded "))
                loaded.append(QFileInfo(QDir(QStringLiteral(CURRENT_FOLDER)), line.mid(7))
                                  .canonicalFilePath());
            else
                other.append(line);
        }
        QStringList wanted;
        if (!expected.isEmpty())
            wanted.append(QFileInfo(expand(expected)).canonicalFilePath());
        QCOMPARE(loaded, wanted);
        // The stand-in drivers have every entry point and 2 cards; the marked one 666.
        if (expected.contains("QPLDRV"))
            QCOMPARE(other, QStringList({"bound 1", "count 2"}));
        else
            QCOMPARE(other, QStringList({"bound 0"}));
    }
};

} // namespace

int main(int argc, char** argv) {
    const char* usage =
        "usage: %s absent|absent-then-loaded|full|full-references|noreboot|noreboot-references|"
        "lowercase|search-path [QtTest options]\n"
        "       %s probe FILENAME\n";
    if (argc < 2) {
        std::fprintf(stderr, usage, argv[0], argv[0]);
        return 2;
    }
    const char* which = argv[1];
    if (std::strcmp(which, "probe") == 0 && argc == 3)
        return probe(argv[2]);
    // The case name is ours; QtTest sees the rest of the command line.
    argv[1] = argv[0];
    const int testArgc = argc - 1;
    char** testArgv = argv + 1;
    auto run = [&](QObject&& test) { return QTest::qExec(&test, testArgc, testArgv); };
    if (std::strcmp(which, "absent") == 0)
        return run(AbsentTest());
    if (std::strcmp(which, "absent-then-loaded") == 0)
        return run(AbsentThenLoadedTest());
    if (std::strcmp(which, "full") == 0)
        return run(FullTest());
    if (std::strcmp(which, "full-references") == 0)
        return run(FullReferencesTest());
    if (std::strcmp(which, "noreboot") == 0)
        return run(NoRebootTest());
    if (std::strcmp(which, "noreboot-references") == 0)
        return run(NoRebootReferencesTest());
    if (std::strcmp(which, "lowercase") == 0)
        return run(LowerCaseTest());
    if (std::strcmp(which, "search-path") == 0) {
        QCoreApplication application(argc, argv); // for applicationFilePath()
        return run(SearchPathTest());
    }
    std::fprintf(stderr, usage, argv[0], argv[0]);
    return 2;
}

#include "tst_driver_main.moc"
