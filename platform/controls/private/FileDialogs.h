#pragma once
// The toolkit's dialogs behind TOpenDialog, TSaveDialog and TFontDialog. Private to the
// platform and its tests; never installed.

#include <QDialog>
#include <QFileDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QSpinBox;

namespace vcl {

class TFont;
class TOpenDialog;

// The file dialog, set up as Dialog shows itself: title, open or save mode, the filters
// (masks match in any letter case), the default suffix, the folder and the file selected.
// Before it takes a name that is no folder it asks Check; a name Check refuses keeps the
// dialog open.
class TFileDialogWidget : public QFileDialog {
public:
  TFileDialogWidget(const TOpenDialog& Dialog, bool Save);
  std::function<bool(const QString& FileName)> Check;
  void accept() override;
};

// The font dialog: family list, size, style check boxes and the named colours. Load shows
// a font, Store writes what is shown into one (name, size, style, colour).
class TFontDialogWidget : public QDialog {
public:
  TFontDialogWidget();
  void Load(const TFont& Font);
  void Store(TFont& Font) const;

  QListWidget* Families;
  QSpinBox* Size;
  QCheckBox *Bold, *Italic, *Underline, *StrikeOut;
  QComboBox* Color;  // item data: the TColor
  QLabel* Sample;

private:
  void ShowSample();
  int FNamedColors = 0;
  bool FSizeTouched = false;  // the user changed the size since Load
};

}  // namespace vcl
