#pragma once

#include "Geometry.h"
#include "TColor.h"
#include "Types.h"

#include <QFont>
#include <QObject>

#include <algorithm>
#include <limits>

// A control's font as a form describes it ("Font.Name", "Font.Height"). Height is in pixels,
// negative for the character height without internal leading (-11 is 8 points at 96 dpi).
class TFont : public QObject {
    Q_OBJECT
    Q_PROPERTY(platform::TFontCharset Charset READ Charset WRITE setCharset)
    Q_PROPERTY(platform::TColor Color READ Color WRITE setColor)
    Q_PROPERTY(int Height READ Height WRITE setHeight)
    Q_PROPERTY(QString Name READ Name WRITE setName)
    Q_PROPERTY(int Size READ Size WRITE setSize STORED false)
    Q_PROPERTY(platform::TFontStyles Style READ Style WRITE setStyle)
    Q_CLASSINFO("Published", "Charset Color Height Name Style")
public:
    explicit TFont(QObject* parent = nullptr) : QObject(parent) {}

    platform::TFontCharset Charset() const { return m_charset; }
    platform::TColor Color() const { return m_color; }
    int Height() const { return m_height; }
    QString Name() const { return m_name; }
    int Size() const { return int(-qint64(m_height) * 72 / 96); }
    platform::TFontStyles Style() const { return m_style; }

    void setCharset(platform::TFontCharset v) {
        m_charset = v;
        emit changed();
    }
    void setColor(platform::TColor v) {
        m_color = v;
        emit changed();
    }
    void setHeight(int v) {
        m_height = v;
        emit changed();
    }
    void setName(const QString& v) {
        m_name = v;
        emit changed();
    }
    void setSize(int points) {
        const qint64 height = -(qint64(points) * 96 + 36) / 72;
        setHeight(int(std::clamp<qint64>(height, std::numeric_limits<int>::min(),
                                         std::numeric_limits<int>::max())));
    }
    void setStyle(platform::TFontStyles v) {
        m_style = v;
        emit changed();
    }

    // The Qt font: family asked for by name (fontconfig substitutes), pixel size at 96 dpi.
    QFont toQFont() const {
        QFont f(m_name);
        // Any height a form holds gives a size Qt takes, INT_MIN included.
        f.setPixelSize(std::max(1, platform::clampedSize(qAbs(qint64(m_height)))));
        f.setBold(m_style.testFlag(platform::fsBold));
        f.setItalic(m_style.testFlag(platform::fsItalic));
        f.setUnderline(m_style.testFlag(platform::fsUnderline));
        f.setStrikeOut(m_style.testFlag(platform::fsStrikeOut));
        return f;
    }

signals:
    void changed();

private:
    platform::TFontCharset m_charset = platform::DEFAULT_CHARSET;
    platform::TColor m_color = platform::clWindowText;
    int m_height = -11;
    QString m_name = QStringLiteral("MS Sans Serif");
    platform::TFontStyles m_style;
};
