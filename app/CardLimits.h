#pragma once

#include "TFormReader.h"

#include <QString>

class TMainForm;

// What a main window read from a form file may describe, checked whole before anything of it
// is shown or run: a card file comes from outside, and every window, ring and picture it
// describes costs time and memory. The form reader already bounds the file's bytes, its
// nesting, its objects and the pixels of its pictures.
class CardLimits {
public:
    // Highlight rings: each is a focus stop, a menu entry and three pictures of its size.
    static constexpr int maxRings = 64;
    // Components that show a picture.
    static constexpr int maxPictures = 16;
    // Menu entries the file declares (the rings add their own).
    static constexpr int maxMenuEntries = 256;
    // Items of one list.
    static constexpr int maxListItems = 256;
    // Width, height and distance from the origin of every control and window, and their
    // minimum sizes, in logical pixels: twice an 8K screen's width, with room to spare.
    static constexpr int maxExtent = 16384;
    // Characters of each name that the header, the help text, the support window and the
    // setup sheet show.
    static constexpr int maxNameLength = 256;
    // All pixels together, pictures, ring pictures, window surfaces and the sheet's copy of
    // the photograph: the reader's budget for the pictures alone.
    static constexpr qint64 maxPixelBytes = TFormReader::maxPixelBytes;

    // Throws EFormError naming `fileName`, the line where the object over a limit begins, the
    // limit and the value.
    static void check(const TMainForm& form, const QString& fileName,
                      const TFormReader::Places& places);
};
