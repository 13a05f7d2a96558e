#pragma once

// Runs the program under test, SETTINGS_BINARY (the test's build defines it), as a child
// process and collects what it says.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

#ifndef SETTINGS_BINARY
#error "SETTINGS_BINARY names the program under test"
#endif

namespace fixture {

struct ProgramRun {
    int exitCode = -1; // -2: it crashed; -1: it did not end and was killed
    QString out;
    QString err;
};

// Runs the program with `arguments`, in `environment` if one is given (else in this process's
// own), for a minute at the most.
inline ProgramRun runProgram(const QStringList& arguments,
                             const std::optional<QProcessEnvironment>& environment = {}) {
    QProcess process;
    if (environment)
        process.setProcessEnvironment(*environment);
    process.start(QStringLiteral(SETTINGS_BINARY), arguments);
    ProgramRun result;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        result.err = QStringLiteral("did not end");
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.err = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

} // namespace fixture
