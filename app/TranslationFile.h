#pragma once

#include <QByteArray>
#include <optional>

// A Qt translation file (.qm) from outside, checked before Qt reads it: Qt's reader trusts the
// lengths and offsets inside the file, and a damaged or hostile file makes it read out of
// bounds. What is kept is the language, the messages and their index, with every record of
// every message and every index entry checked to lie within the file. Plural rules are left
// out (a form's texts have no plurals); a file that names other files to load, or holds parts
// this check does not know, is refused.
class TranslationFile {
public:
    // The file as Qt may read it, or nothing when it is no translation file this program reads.
    static std::optional<QByteArray> checked(const QByteArray& qm);
};
