#pragma once
// The files the demo carries in its resource table (the form, the data file, the
// pictures) and reading the main form from them.

#include "apps/demo/MainForm.h"

namespace orvik_demo {

// Registers the demo's resource table, unpacks the data file and the pictures into a
// private temporary folder (under TMPDIR, else /tmp), makes that folder current, reads
// the embedded form MAINFORM into Form (the grid loads the data file and its pictures
// while it is read), then makes the folder that was current before current again and
// removes the temporary folder, also when reading fails.
void LoadDemoForm(TMainForm* Form);

}  // namespace orvik_demo
