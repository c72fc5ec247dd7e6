#pragma once
// The main window's buttons by their tags: the numbers of the language file's hints, of
// the button images, and of the click dispatch.

namespace font_editor::button {

enum Tag : int {
    // The nine tools, in the order of ToolId.
    Select = 1,
    Dot = 2,
    Line = 3,
    Rectangle = 4,
    FilledRectangle = 5,
    Ellipse = 6,
    FilledEllipse = 7,
    Fill = 8,
    Erase = 9,
    Invert = 10,
    SwapColours = 11,
    PreviousGlyph = 12,
    NextGlyph = 13,
    ChooseGlyph = 14,
    Magnifier = 15,
    Preview = 16,
    Grid = 17,
    ShiftLeft = 18,
    ShiftRight = 19,
    ShiftUp = 20,
    ShiftDown = 21,
    DisableGlyph = 22,
    SaveAs = 23,
    Copy = 24,
    FontOptions = 25,
    Save = 26,
    Undo = 27,
    Paste = 28,
    New = 29,
    Open = 30,
    ImportFontFile = 31,
    ImportInstalledFont = 32,
    ImportPicture = 33,
    Help = 34,
    About = 35,
    Theme = 36,
    Exit = 37,
};

inline constexpr int kFirst = Select;
inline constexpr int kLast = Exit;
inline constexpr int kLastTool = Erase;
inline constexpr int kLastEditing = FontOptions; // tags up to this one need an open font
inline constexpr int kZoomSliderHint = 38;       // the hint after the buttons' is the zoom slider's
// Buttons without a hint of the language file, after it.
inline constexpr int Redo = 39;
inline constexpr int FitZoom = 40;

} // namespace font_editor::button
