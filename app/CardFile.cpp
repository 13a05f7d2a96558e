#include "CardFile.h"

#include "EFormError.h"
#include "TApplication.h"
#include "TBoardImage.h"
#include "TFormReader.h"
#include "Translations.h"
#include "template.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

std::unique_ptr<TMainForm> CardFile::open(const QString& path) {
    const auto unreadable = [&path](const QString& why) {
        return EFormError(
            QCoreApplication::translate("CardFile", "%1: cannot read the card file: %2")
                .arg(path, why));
    };
    // Checked before it is opened: opening a pipe or a device could wait for ever.
    const QFileInfo info(path);
    if (info.isDir())
        throw unreadable(QCoreApplication::translate("CardFile", "it is a folder"));
    if (info.exists() && !info.isFile())
        throw unreadable(QCoreApplication::translate("CardFile", "it is not a regular file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw unreadable(file.errorString());
    // One byte more than a form may have, so that the reader refuses a larger file without
    // this reading all of it.
    const QByteArray text = file.read(TFormReader::maxSize + 1);
    if (file.error() != QFileDevice::NoError)
        throw unreadable(file.errorString());

    // The card's own translation, when its maker ships one, translates its texts as they are read.
    Translations::installForCard(path);
    auto form = std::make_unique<TMainForm>(text, path);
    const TBoardImage* board = boardImage(*form);
    if (!board || !board->Picture() || !board->Picture()->hasGraphic()) {
        // The window was whole and hooked the application's idle time; it goes unseen.
        form.reset();
        TApplication::setOnIdle({});
        throw EFormError(QCoreApplication::translate("CardFile",
                                                     "%1: the card shows no photograph: expected "
                                                     "a board image (TBoardImage) with a Picture")
                             .arg(path));
    }
    return form;
}

TBoardImage* CardFile::boardImage(const TMainForm& form) {
    if (form.BoardImage1)
        return form.BoardImage1;
    // A board image itself, not a class derived from it.
    for (auto* board : form.findChildren<TBoardImage*>()) {
        if (board->metaObject() == &TBoardImage::staticMetaObject)
            return board;
    }
    return nullptr;
}
