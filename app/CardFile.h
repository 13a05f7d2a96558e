#pragma once

#include <QString>
#include <memory>

class TBoardImage;
class TMainForm;

// A card described in a form file of its own instead of the compiled-in one: the same
// window, read from the file. Its photograph is a file beside it (or below its folder).
class CardFile {
public:
    // Reads the window from `path`. Throws EFormError when the file cannot be read, is
    // malformed, names a picture that cannot be loaded or outside its folder, or shows no
    // photograph; nothing of the window is left then.
    static std::unique_ptr<TMainForm> open(const QString& path);
    // The board image that shows the card's photograph: BoardImage1, else the first one.
    static TBoardImage* boardImage(const TMainForm& form);
};
