#pragma once

#include <QPageLayout>
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

// Printing a setup sheet, as the program hands it to its print module. The module links Qt
// Print Support, which brings the system's printing libraries with it; the program loads it
// when the user first prints, so that start-up does not.
struct SheetPrintJob {
    // What to print and how to ask.
    QPageLayout layout;
    QString documentName;
    QString dialogTitle;
    QWidget* parent = nullptr;
    // Lets the user set up the printer; false cancels. Null: the system's print dialog.
    std::function<bool(QPrinter& printer, QWidget* parent)> dialog;
    // Draws the sheet on the printer; false when it could not.
    std::function<bool(QPagedPaintDevice& printer)> render;

    // What came of it.
    bool accepted = false;
    bool printed = false;
    QString destination; // the printer, or the file it printed to
};

// The module's one function, exported under the name sheetPrintFunction holds.
using SheetPrintFunction = void (*)(SheetPrintJob& job);
inline constexpr char sheetPrintFunction[] = "settingsPrintSheet";
