/*
 * Stores the content as one QDataStream sequence, a magic number and then the fields, and reads it
 * back. The stream carries no field names, so write() and read(), like each pair of operators
 * here, must name the same fields in the same order; a change to one side needs the same change on
 * the other.
 */
#include "BaselineContent.h"

#include <QDataStream>
#include <QFile>

namespace {
constexpr quint32 magic = 0x53424331; // "SBC1"
} // namespace

// In the namespace of the types, where QList's own stream operators find them.
static QDataStream& operator<<(QDataStream& out, const BaselineContent::Window& w) {
    return out << w.caption << w.font << w.size;
}
static QDataStream& operator>>(QDataStream& in, BaselineContent::Window& w) {
    return in >> w.caption >> w.font >> w.size;
}
static QDataStream& operator<<(QDataStream& out, const BaselineContent::Menu& m) {
    return out << m.title << m.entries;
}
static QDataStream& operator>>(QDataStream& in, BaselineContent::Menu& m) {
    return in >> m.title >> m.entries;
}
static QDataStream& operator<<(QDataStream& out, const BaselineContent::Text& t) {
    return out << t.text << t.font << t.bounds;
}
static QDataStream& operator>>(QDataStream& in, BaselineContent::Text& t) {
    return in >> t.text >> t.font >> t.bounds;
}

bool BaselineContent::write(const QString& path) const {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QDataStream out(&file);
    out << magic << main << menus << header << help << helpTitle << helpRtf << helpTextBounds
        << helpTextBase << startButton << support << supportText << closeButton;
    // The stream's status covers the writing into the file's buffer; flush() also reports a
    // failure to pass the buffered bytes on, as on a full disk.
    return out.status() == QDataStream::Ok && file.flush();
}

std::optional<BaselineContent> BaselineContent::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDataStream in(&file);
    quint32 kind = 0;
    in >> kind;
    // A file shorter than four bytes leaves kind at 0 and is turned away here too.
    if (kind != magic)
        return std::nullopt;
    BaselineContent c;
    in >> c.main >> c.menus >> c.header >> c.help >> c.helpTitle >> c.helpRtf >> c.helpTextBounds >>
        c.helpTextBase >> c.startButton >> c.support >> c.supportText >> c.closeButton;
    // A file that ends early sets the status to ReadPastEnd, and the partly filled content is
    // dropped.
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    return c;
}
