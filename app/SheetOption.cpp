/*
 * Serves a setup sheet asked for on the command line, in two steps. The first scans the raw
 * arguments and at most sets an environment variable, which must happen before the application
 * object exists because Qt picks its platform then. The second needs a form: it turns the
 * position's number into a list index, builds a SetupSheet for it and writes the PDF.
 */
#include "SheetOption.h"

#include "SetupSheet.h"
#include "TComboBox.h"
#include "template.h"

#include <QList>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <string_view>

void SheetOption::preferOffscreen(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "--")
            return;
        // `--sheet` as the last argument has no file and does not match, while `--sheet=` matches
        // even with nothing after it.
        if ((argument == "--sheet" && i + 1 < argc) || argument.starts_with("--sheet=")) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            return;
        }
    }
}

int SheetOption::write(const TMainForm& form, const QString& file, const QString& position) {
    quint32 value = 0;
    if (!position.isNull()) {
        const QStringList items = form.ComboBox1 ? form.ComboBox1->Items() : QStringList();
        bool number = false;
        const int n = position.trimmed().toInt(&number);
        // The number is sought in the items' words and is not itself the index: with "Position 1"
        // and "Position 2", 2 gives index 1. Text that is no number shares the error below.
        const int index = number ? SetupSheet::itemForPosition(items, n) : -1;
        if (index < 0) {
            QList<int> numbers;
            for (const QString& item : items) {
                if (const int p = SetupSheet::positionNumber(item); p >= 0 && !numbers.contains(p))
                    numbers.append(p);
            }
            std::sort(numbers.begin(), numbers.end());
            QStringList known;
            for (const int p : numbers)
                known << QString::number(p);
            const QString which = known.isEmpty()
                                      ? tr("it has no numbered positions")
                                      : tr("it has %1").arg(known.join(QStringLiteral(", ")));
            std::fprintf(stderr, "Settings: %s\n",
                         qPrintable(tr("--position %1: the card's list has no such position (%2)")
                                        .arg(position, which)));
            return 2;
        }
        value = quint32(index);
    }
    QString error;
    if (!SetupSheet(form, value).writePdf(file, &error)) {
        std::fprintf(stderr, "Settings: %s\n",
                     qPrintable(tr("cannot write %1: %2").arg(file, error)));
        return 1;
    }
    return 0;
}
