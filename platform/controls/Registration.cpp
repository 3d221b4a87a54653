// The controls layer's registration entry. Each unit registers its own classes and their
// published properties from its own .cpp; this entry runs them all once while the
// program starts. The layer's link interface names the entry (orvik_library REGISTRATION
// in cmake/OrvikTargets.cmake), so a statically linked program keeps it, and through it
// every unit below, also when the program names none of their classes and only reads
// them from a form file. A unit that registers classes is added here.

namespace vcl {

void RegisterControlsClasses();  // Controls.cpp
void RegisterMenusClasses();     // Menus.cpp
void RegisterFormsClasses();     // Forms.cpp
void RegisterStdCtrlsClasses();  // StdCtrls.cpp
void RegisterMemoClasses();      // Memo.cpp
void RegisterComboBoxClasses();  // ComboBox.cpp
void RegisterListBoxClasses();   // ListBox.cpp
void RegisterGroupBoxClasses();  // GroupBox.cpp
void RegisterExtCtrlsClasses();  // ExtCtrls.cpp
void RegisterNotebookClasses();  // Notebook.cpp
void RegisterTabbedNotebookClasses();  // TabbedNotebook.cpp
void RegisterComCtrlsClasses();  // ComCtrls.cpp
void RegisterTrackBarClasses();  // TrackBar.cpp
void RegisterDialogsClasses();   // Dialogs.cpp
void RegisterFontDialogClasses();  // FontDialog.cpp
void RegisterColorDialogClasses();  // ColorDialog.cpp
void RegisterGridClasses();      // grids/GridPublished.cpp
void RegisterButtonsClasses();   // Buttons.cpp

extern "C" const bool orvik_controls_registration =
    (RegisterControlsClasses(), RegisterMenusClasses(), RegisterFormsClasses(),
     RegisterStdCtrlsClasses(), RegisterMemoClasses(), RegisterComboBoxClasses(),
     RegisterListBoxClasses(), RegisterGroupBoxClasses(), RegisterExtCtrlsClasses(),
     RegisterNotebookClasses(), RegisterTabbedNotebookClasses(), RegisterComCtrlsClasses(),
     RegisterTrackBarClasses(), RegisterDialogsClasses(), RegisterFontDialogClasses(),
     RegisterColorDialogClasses(), RegisterGridClasses(), RegisterButtonsClasses(), true);

}  // namespace vcl
