#pragma once
// The small pictures of the column editor's speed buttons, drawn for this library.

namespace orvik {

class TEditColumnsDialog;

// Gives every speed button of the dialog that has no caption its picture: alignment
// lines, arrows to the top, middle and bottom, a raised and a sunken frame, the three
// check-box looks, and an open folder (with a greyed second picture) for the data file.
void PaintButtonPictures(TEditColumnsDialog& Dialog);

}  // namespace orvik
