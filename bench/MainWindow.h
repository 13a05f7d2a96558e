#pragma once

#include <QPoint>

#include <vector>

class TBoardHighlight;
class TMainForm;
class TMenuItem;

// The main window of Settings as the user gets it: on screen, its rings painted, the help
// window shown once by the supporter and closed again. Gone with every other top-level window
// when destroyed.
class MainWindow {
public:
    MainWindow();
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // The five rings.
    std::vector<TBoardHighlight*> rings() const;

    // The ring's entry in its menu, or null.
    static TMenuItem* entryOf(const TBoardHighlight* ring);

    // The mouse onto the middle of the ring until its popup is on screen.
    static bool hover(TBoardHighlight* ring);
    // A click on the ring's menu entry until its popup is on screen.
    static bool clickEntry(TBoardHighlight* ring);
    // Untimed: the mouse back onto the bare window, the popup closed either way.
    static void rest(TBoardHighlight* ring);

    // On the main window, clear of the board and of every popup.
    static constexpr QPoint restPoint{4, 796};
    TMainForm* form = nullptr;
};
