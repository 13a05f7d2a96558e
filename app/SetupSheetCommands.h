#pragma once

#include <QString>
#include <functional>

class QPrinter;
class QWidget;
class TMainForm;

// The File menu's setup-sheet entries: save the sheet as a PDF file the user names, or
// print it through the system's print dialog. Both take the switch as it is set now. Tests
// replace the two dialogs with scripts.
class SetupSheetCommands {
public:
    // Asks where to save; an empty answer cancels.
    using SaveDialog = std::function<QString(QWidget* parent, const QString& suggestion)>;
    // Lets the user set up `printer`; false cancels.
    using PrintDialog = std::function<bool(QPrinter& printer, QWidget* parent)>;

    // Returns true when a sheet was written; a failure is reported in a message box.
    static bool saveAsPdf(TMainForm& form);
    // Returns true when a sheet was printed; a failure is reported in a message box.
    static bool print(TMainForm& form);

    // An empty dialog puts the real one back.
    static void setSaveDialog(SaveDialog dialog);
    static void setPrintDialog(PrintDialog dialog);
    // Prints through another print module file; an empty name puts the program's own back.
    static void setPrintModule(const QString& file);
};
