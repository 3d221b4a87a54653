#pragma once
// The files the demo carries in its resource table (the form, the data file, the
// pictures) and reading the main form from them.

#include <functional>

#include "apps/demo/MainForm.h"

namespace orvik_demo {

// Registers the demo's resource table, unpacks the data file and the pictures into a
// private temporary folder (under TMPDIR, else /tmp), makes that folder current, reads
// the embedded form MAINFORM into Form (the grid loads the data file and its pictures
// while it is read), then makes the folder that was current before current again and
// removes the temporary folder, also when reading fails.
void LoadDemoForm(TMainForm* Form);

// Unpacks the data file and the pictures in the same way and runs Work with their folder
// current (the form's generator loads the data file there, as reading the form does).
void InDemoFiles(const std::function<void()>& Work);

}  // namespace orvik_demo
