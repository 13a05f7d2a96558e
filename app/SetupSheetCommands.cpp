#include "SetupSheetCommands.h"

#include "Dialogs.h"
#include "SetupSheet.h"
#include "SheetPrintJob.h"
#include "template.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QLibrary>
#include <QPageLayout>
#include <QSettings>

namespace {

QString saveCaption() {
    return QCoreApplication::translate("SetupSheetCommands", "Save Setup Sheet as PDF");
}

QString printCaption() {
    return QCoreApplication::translate("SetupSheetCommands", "Print Setup Sheet");
}

SetupSheetCommands::SaveDialog& saveDialog() {
    static SetupSheetCommands::SaveDialog dialog;
    return dialog;
}

SetupSheetCommands::PrintDialog& printDialog() {
    static SetupSheetCommands::PrintDialog dialog;
    return dialog;
}

// Another print module's file, set by tests; empty for the program's own, which lies where the
// build and the package put it relative to the program's folder.
QString& printModuleFile() {
    static QString file;
    return file;
}

// The print module's function, the module loaded at the first call; null, with the reason in
// *error, when it does not load.
SheetPrintFunction printFunction(QString* error) {
    const QString file = printModuleFile().isEmpty() ? QCoreApplication::applicationDirPath() +
                                                           QStringLiteral("/" SETTINGS_PRINT_MODULE)
                                                     : printModuleFile();
    QLibrary module(file);
    const auto function = reinterpret_cast<SheetPrintFunction>(module.resolve(sheetPrintFunction));
    if (!function)
        *error = module.errorString();
    return function; // the module stays loaded
}

QString askWhereToSave(QWidget* parent, const QString& suggestion) {
    // Qt's file dialog keeps its folders and view in the user's "QtProject" settings file and
    // writes it when the dialog goes, even when cancelled. The setup sheet is the only file
    // this program writes, so that file is sent to a folder that cannot exist: nothing is
    // written, and the dialog opens at the suggestion every time.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
    QFileDialog dialog(parent, saveCaption(), suggestion,
                       QCoreApplication::translate("SetupSheetCommands", "PDF files (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

// A file name made of the card's name: letters, digits, '-' and '_' kept, the rest '-'.
QString fileStem(const QString& cardName) {
    QString stem;
    for (const QChar c : cardName)
        stem += c.isLetterOrNumber() || c == u'-' || c == u'_' ? c : QChar(u'-');
    return stem.isEmpty() ? QStringLiteral("card") : stem;
}

void report(const QString& text, const QString& caption) {
    platform::messageBox(text, caption, platform::MB_OK | platform::MB_ICONERROR);
}

} // namespace

bool SetupSheetCommands::saveAsPdf(TMainForm& form) {
    const SetupSheet sheet(form);
    const QString suggestion =
        QDir::home().filePath(fileStem(sheet.cardName()) + QStringLiteral("-setup-sheet.pdf"));
    if (platform::unattendedRefuses(saveCaption()))
        return false;
    const QString file =
        saveDialog() ? saveDialog()(&form, suggestion) : askWhereToSave(&form, suggestion);
    if (file.isEmpty())
        return false;
    QString error;
    if (!sheet.writePdf(file, &error)) {
        report(QCoreApplication::translate("SetupSheetCommands",
                                           "The setup sheet could not be saved as %1: %2")
                   .arg(QDir::toNativeSeparators(file), error),
               saveCaption());
        return false;
    }
    return true;
}

bool SetupSheetCommands::print(TMainForm& form) {
    const SetupSheet sheet(form);
    SheetPrintJob job;
    job.layout = QPageLayout(QPageSize(SetupSheet::paperSize(SetupSheet::paperLocale())),
                             QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    job.documentName = SetupSheet::tr("%1 Setup Sheet").arg(sheet.cardName());
    job.dialogTitle = printCaption();
    job.parent = &form;
    job.dialog = printDialog();
    job.render = [&sheet](QPagedPaintDevice& printer) { return sheet.render(printer); };
    if (platform::unattendedRefuses(printCaption()))
        return false;
    QString error;
    const SheetPrintFunction printSheet = printFunction(&error);
    if (!printSheet) {
        report(QCoreApplication::translate("SetupSheetCommands",
                                           "The setup sheet could not be printed: %1")
                   .arg(error),
               printCaption());
        return false;
    }
    printSheet(job);
    if (!job.accepted)
        return false;
    if (!job.printed) {
        report(QCoreApplication::translate("SetupSheetCommands",
                                           "The setup sheet could not be printed on %1.")
                   .arg(job.destination),
               printCaption());
        return false;
    }
    return true;
}

void SetupSheetCommands::setSaveDialog(SaveDialog dialog) {
    saveDialog() = std::move(dialog);
}

void SetupSheetCommands::setPrintDialog(PrintDialog dialog) {
    printDialog() = std::move(dialog);
}

void SetupSheetCommands::setPrintModule(const QString& file) {
    printModuleFile() = file;
}
