#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// What the baseline program shows, taken from Settings started on the same platform and
// screen (settings_baseline_content writes it): the same texts, fonts and sizes, so that the
// baseline shows what Settings shows without knowing how Settings makes it.
struct BaselineContent {
    struct Window {
        QString caption;
        QFont font; // the window's own, which its controls take
        QSize size; // the widget's, frame aside
    };
    struct Menu {
        QString title;
        QStringList entries;
    };
    struct Text {
        QString text;
        QFont font;
        QRect bounds; // in the window's client area
    };

    // The main window: the menu bar and the header label above the photograph.
    Window main;
    QList<Menu> menus;
    Text header;
    // The help window: its title, the help text as RTF in a box of its colour, the Start
    // button.
    Window help;
    Text helpTitle;
    QByteArray helpRtf;
    QRect helpTextBounds;
    QColor helpTextBase;
    Text startButton;
    // The support window, never shown at start: its text and its Close button.
    Window support;
    Text supportText;
    Text closeButton;

    bool write(const QString& path) const;
    // Empty when the file is missing or not one that write() made.
    static std::optional<BaselineContent> read(const QString& path);
};
