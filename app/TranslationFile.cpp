/*
 * Takes a .qm file apart and builds a new one from the parts that pass. The outer parts are split
 * first, each length held against the bytes left. Then the messages are walked record by record to
 * collect the offsets where one starts, and every index entry must name one of these. A failed
 * check gives nothing, not a shortened file.
 */
#include "TranslationFile.h"

#include <QSet>
#include <QtEndian>
#include <cstring>

namespace {

// What lrelease writes: a magic number, then parts of a tag byte, a 32-bit big-endian length
// and that many bytes.
constexpr char magic[16] = {'\x3c', '\xb8', '\x64', '\x18', '\xca', '\xef', '\x9c', '\x95',
                            '\xcd', '\x21', '\x1c', '\xbf', '\x60', '\xa1', '\xbd', '\xdd'};
enum Part : uchar { Hashes = 0x42, Messages = 0x69, NumerusRules = 0x88, Language = 0xa7 };
// The records of a message, each a tag byte and, but for the end, a 32-bit length and data.
enum Record : uchar {
    End = 1,
    Translation = 3,
    Obsolete1 = 5, // four bytes, no length
    SourceText = 6,
    Context = 7,
    Comment = 8
};
constexpr quint32 nullTranslation = 0xFFFFFFFF; // a translation without data

// The caller must have made sure that four bytes lie at `at`; nothing is checked here.
quint32 read32(const QByteArray& bytes, qsizetype at) {
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

// Where the messages begin, or nothing when a record reaches past the end or is of a kind
// that Qt does not read.
std::optional<QSet<quint32>> messageStarts(const QByteArray& messages) {
    QSet<quint32> starts;
    const qsizetype end = messages.size();
    qsizetype at = 0;
    while (at < end) {
        // Offsets count from the start of the messages part, as those in the index do.
        starts.insert(quint32(at));
        for (;;) {
            // A message must close with an End record, so data that runs out before one is
            // refused. An empty part has no messages and gives an empty set.
            if (at >= end)
                return std::nullopt;
            const auto record = uchar(messages[at++]);
            if (record == End)
                break;
            // These four bytes are either the obsolete record's data or another record's length,
            // so one test serves both.
            if (end - at < 4)
                return std::nullopt;
            if (record == Obsolete1) {
                at += 4;
                continue;
            }
            if (record != Translation && record != SourceText && record != Context &&
                record != Comment)
                return std::nullopt;
            const quint32 length = read32(messages, at);
            at += 4;
            if (record == Translation && length == nullTranslation)
                continue;
            // Comparing with the bytes left, never negative here, avoids a sum that could
            // overflow: with 10 left, a length of 10 passes and 11 does not.
            if (length > quint64(end - at))
                return std::nullopt;
            at += qsizetype(length);
        }
    }
    return starts;
}

void appendPart(QByteArray& out, uchar tag, const QByteArray& body) {
    out.append(char(tag));
    char length[4];
    qToBigEndian<quint32>(quint32(body.size()), length);
    out.append(length, 4);
    out.append(body);
}

} // namespace

std::optional<QByteArray> TranslationFile::checked(const QByteArray& qm) {
    if (qm.size() < qsizetype(sizeof magic) || std::memcmp(qm.constData(), magic, sizeof magic))
        return std::nullopt;
    std::optional<QByteArray> language, hashes, messages;
    qsizetype at = sizeof magic;
    while (at < qm.size()) {
        if (qm.size() - at < 5)
            return std::nullopt;
        const auto tag = uchar(qm[at]);
        const quint32 length = read32(qm, at + 1);
        at += 5;
        if (length > quint64(qm.size() - at))
            return std::nullopt;
        const QByteArray body = qm.mid(at, qsizetype(length));
        at += qsizetype(length);
        std::optional<QByteArray>* part = tag == Language   ? &language
                                          : tag == Hashes   ? &hashes
                                          : tag == Messages ? &messages
                                                            : nullptr;
        // Skipped only after its length was checked and stepped over, so the next part is read
        // from the right place.
        if (tag == NumerusRules)
            continue;
        if (!part || part->has_value())
            return std::nullopt;
        *part = body;
    }
    // The language may be missing, the index and messages may not. An index entry takes 8 bytes: a
    // hash, then the message's offset, read below at `entry + 4`.
    if (!hashes || !messages || hashes->size() % 8 != 0)
        return std::nullopt;
    const std::optional<QSet<quint32>> starts = messageStarts(*messages);
    if (!starts)
        return std::nullopt;
    for (qsizetype entry = 0; entry < hashes->size(); entry += 8) {
        if (!starts->contains(read32(*hashes, entry + 4)))
            return std::nullopt;
    }
    QByteArray out(magic, sizeof magic);
    if (language)
        appendPart(out, Language, *language);
    appendPart(out, Hashes, *hashes);
    appendPart(out, Messages, *messages);
    return out;
}
