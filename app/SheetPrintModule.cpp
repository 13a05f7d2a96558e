// The print module: the system's print dialog, then the sheet drawn on the printer chosen.

#include "SheetPrintJob.h"

#include <QPrintDialog>
#include <QPrinter>

extern "C" Q_DECL_EXPORT void settingsPrintSheet(SheetPrintJob& job) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(job.layout);
    // The sheet keeps its own margins, measured from the paper's edges.
    printer.setFullPage(true);
    printer.setDocName(job.documentName);
    if (job.dialog) {
        job.accepted = job.dialog(printer, job.parent);
    } else {
        QPrintDialog dialog(&printer, job.parent);
        dialog.setWindowTitle(job.dialogTitle);
        job.accepted = dialog.exec() == QDialog::Accepted;
    }
    if (!job.accepted)
        return;
    job.printed = job.render(printer);
    job.destination =
        printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName();
}
