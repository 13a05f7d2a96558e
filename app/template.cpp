#include "template.h"

#include "CardLimits.h"
#include "Component.h"
#include "SetupCtrls.h"
#include "SetupSheetCommands.h"
#include "TApplication.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TComboBox.h"
#include "TDipSwitch.h"
#include "TFormReader.h"
#include "THelpForm.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "TRadioPanel.h"
#include "TSetupSupporter.h"
#include "TTechForm.h"

#include <QFile>
#include <QPointer>

namespace {

template <typename T> void bind(const QObject* owner, T*& field, const char* name) {
    field = qobject_cast<T*>(platform::findComponent(owner, QString::fromLatin1(name)));
}

} // namespace

TMainForm* MainForm = nullptr;

TMainForm::TMainForm(QObject* owner)
    : TMainForm(templateForm(), QStringLiteral("template.form"), owner) {}

TMainForm::TMainForm(const QByteArray& description, const QString& fileName, QObject* owner)
    : TForm(owner) {
    load(description, fileName);
}

QByteArray TMainForm::templateForm() {
    Q_INIT_RESOURCE(settings);
    QFile file(QStringLiteral(":/template.form"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void TMainForm::load(const QByteArray& description, const QString& fileName) {
    registerSetupCtrls();
    TFormReader::Places places;
    TFormReader::readInto(this, description, fileName, &places);
    // Nothing of the window runs or shows before the whole of it is known to be within bounds.
    CardLimits::check(*this, fileName, places);
    bind(this, MainMenu1, "MainMenu1");
    bind(this, File1, "File1");
    bind(this, Help1, "Help1");
    bind(this, Howtousethisprogram1, "Howtousethisprogram1");
    bind(this, Exit2, "Exit2");
    bind(this, TechnicalSupport1, "TechnicalSupport1");
    bind(this, BoardImage1, "BoardImage1");
    bind(this, SetSup, "SetSup");
    bind(this, PCI104Highlight, "PCI104Highlight");
    bind(this, PC104Highlight, "PC104Highlight");
    bind(this, header1highlight, "header1highlight");
    bind(this, header2highlight, "header2highlight");
    bind(this, PCI104Panel, "PCI104Panel");
    bind(this, PC104Panel, "PC104Panel");
    bind(this, Header1Panel, "Header1Panel");
    bind(this, Header2Panel, "Header2Panel");
    bind(this, dipSwitchHighlight, "dipSwitchHighlight");
    bind(this, switchPanel, "switchPanel");
    bind(this, DipSwitch1, "DipSwitch1");
    bind(this, ComboBox1, "ComboBox1");
    bind(this, SaveSetupSheet1, "SaveSetupSheet1");
    bind(this, PrintSetupSheet1, "PrintSetupSheet1");
    // The position list shows no label of its own: a screen reader names it by what it chooses
    // (and its edit field, made later, takes that name).
    if (ComboBox1 && ComboBox1->accessibleName().isEmpty())
        ComboBox1->setAccessibleName(tr("Stack position"));
    OnCreate().fire(static_cast<QObject*>(this));
}

void TMainForm::Exit2Click(QObject*) {
    Close();
}

void TMainForm::DipSwitch1MouseDown(QObject*, int, int, int, int) {
    if (!DipSwitch1 || !ComboBox1)
        return;
    // The next position of the list, back to the first after the last (a card file may
    // list fewer positions than its switches could show).
    const quint32 v = DipSwitch1->Value();
    const auto count = quint64(ComboBox1->Items().size());
    DipSwitch1->setValue(count > 0 && v + quint64(1) >= count ? 0 : v + 1);
    ComboBox1->setItemIndex(int(DipSwitch1->Value()));
}

void TMainForm::ComboBox1Change(QObject*) {
    if (!DipSwitch1 || !ComboBox1)
        return;
    // No selection (-1) arrives as the all-ones value, which the switch masks to its bits.
    DipSwitch1->setValue(quint32(ComboBox1->ItemIndex()));
}

void TMainForm::FormCreate(QObject*) {
    if (!SetSup)
        return;
    QPointer<TSetupSupporter> supporter = SetSup;
    TApplication::setOnIdle([supporter](QObject* sender, bool& done) {
        if (supporter)
            supporter->AppIdle(sender, done);
        else
            TApplication::setOnIdle({});
    });
}

void TMainForm::Howtousethisprogram1Click(QObject*) {
    if (SetSup && SetSup->HelpForm())
        SetSup->HelpForm()->setVisible(true);
}

void TMainForm::TechnicalSupport1Click(QObject*) {
    if (SetSup && SetSup->TechForm())
        SetSup->TechForm()->setVisible(true);
}

void TMainForm::SaveSetupSheet1Click(QObject*) {
    SetupSheetCommands::saveAsPdf(*this);
}

void TMainForm::PrintSetupSheet1Click(QObject*) {
    SetupSheetCommands::print(*this);
}
