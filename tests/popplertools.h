#pragma once

// The PDF that the setup sheet writes, read back with poppler's tools.

#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <utility>

// Runs a poppler tool; false when it cannot run or fails. Its standard output goes to *out.
inline bool poppler(const QString& tool, const QStringList& arguments, QString* out = nullptr) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return false;
    if (out)
        *out = QString::fromUtf8(process.readAllStandardOutput());
    return true;
}

// The text of a PDF with every run of white space one space.
inline QString pdfText(const QString& file) {
    QString text;
    poppler(QStringLiteral("pdftotext"), {file, QStringLiteral("-")}, &text);
    return text.simplified();
}

inline QString simplified(const QString& text) {
    return QString(text).simplified();
}

// Two words of the page that lie over each other (their boxes shrunk a little, so that
// neighbours may touch), or an empty text.
inline QString overlappingWords(const QString& file) {
    QString html;
    poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")},
            &html);
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<std::pair<QRectF, QString>> words;
    for (const QRegularExpressionMatch& m : word.globalMatch(html)) {
        const QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                         QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
        words.append({box.adjusted(0.3, 1.0, -0.3, -1.0), m.captured(5)});
    }
    if (words.isEmpty())
        return QStringLiteral("no words found");
    for (qsizetype i = 0; i < words.size(); ++i)
        for (qsizetype j = i + 1; j < words.size(); ++j)
            if (words[i].first.intersects(words[j].first))
                return QStringLiteral("'%1' and '%2'").arg(words[i].second, words[j].second);
    return {};
}
