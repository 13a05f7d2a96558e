#pragma once

#include "TForm.h"

class TBoardHighlight;
class TBoardImage;
class TComboBox;
class TDipSwitch;
class TMainMenu;
class TMenuItem;
class TRadioPanel;
class TSetupSupporter;

// The main window "Setup": the photograph of the card with its highlight rings, the panels
// that become the rings' popups, the DIP switch with its position list, the menu and the
// setup supporter, all read from the window's form description. Its behaviour lies in the
// event handlers below, which the description binds by name.
class TMainForm : public TForm {
    Q_OBJECT
public:
    // Reads the compiled-in description; throws EFormError when it is malformed.
    explicit TMainForm(QObject* owner = nullptr);
    // Reads `description` (named `fileName` in errors) instead of the compiled-in one.
    TMainForm(const QByteArray& description, const QString& fileName, QObject* owner = nullptr);

    // The compiled-in form description.
    static QByteArray templateForm();

    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* File1 = nullptr;
    TMenuItem* Help1 = nullptr;
    TMenuItem* Howtousethisprogram1 = nullptr;
    TMenuItem* Exit2 = nullptr;
    TMenuItem* TechnicalSupport1 = nullptr;
    TBoardImage* BoardImage1 = nullptr;
    TSetupSupporter* SetSup = nullptr;
    TBoardHighlight* PCI104Highlight = nullptr;
    TBoardHighlight* PC104Highlight = nullptr;
    TBoardHighlight* header1highlight = nullptr;
    TBoardHighlight* header2highlight = nullptr;
    TRadioPanel* PCI104Panel = nullptr;
    TRadioPanel* PC104Panel = nullptr;
    TRadioPanel* Header1Panel = nullptr;
    TRadioPanel* Header2Panel = nullptr;
    TBoardHighlight* dipSwitchHighlight = nullptr;
    TRadioPanel* switchPanel = nullptr;
    TDipSwitch* DipSwitch1 = nullptr;
    TComboBox* ComboBox1 = nullptr;
    TMenuItem* SaveSetupSheet1 = nullptr;
    TMenuItem* PrintSetupSheet1 = nullptr;

public slots:
    void Exit2Click(QObject* Sender);
    void DipSwitch1MouseDown(QObject* Sender, int Button, int Shift, int X, int Y);
    void ComboBox1Change(QObject* Sender);
    void FormCreate(QObject* Sender);
    void Howtousethisprogram1Click(QObject* Sender);
    void TechnicalSupport1Click(QObject* Sender);
    void SaveSetupSheet1Click(QObject* Sender);
    void PrintSetupSheet1Click(QObject* Sender);

private:
    void load(const QByteArray& description, const QString& fileName);
};

// The program's main window while it exists; set where the program creates it.
extern TMainForm* MainForm;
