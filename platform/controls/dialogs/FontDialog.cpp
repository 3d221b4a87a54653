// The font dialog: our own small modal dialog, because the toolkit's offers no colour.

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/controls/Dialogs.h"
#include "platform/controls/private/FileDialogs.h"
#include "platform/core/GraphicsObjects.h"
#include "platform/core/SysUtils.h"
#include "platform/streaming/TypInfo.h"

namespace vcl {

namespace {

void RegisterFontDialogClasses() {
  RegisterPublished<TFontDialog, TComponent>(TPropList{
      ObjectProp("Font", [](TFontDialog* D) { return D->Font(); }),
  });
  RegisterClass<TFontDialog>();
}

// Runs while the program starts: the layer is linked whole, so every program that links
// it has this unit and its classes (orvik_library REGISTERS).
const bool FontDialogRegistered = (RegisterFontDialogClasses(), true);

}  // namespace

namespace {

QColor ToQColor(TColor C) {
  const TColor Rgb = ColorToRGB(C);
  return QColor(GetRValue(Rgb), GetGValue(Rgb), GetBValue(Rgb));
}

QIcon Swatch(TColor C) {
  QPixmap P(16, 12);
  P.fill(ToQColor(C));
  return QIcon(P);
}

}  // namespace

TFontDialogWidget::TFontDialogWidget() {
  setWindowTitle("Font");
  setModal(true);
  Families = new QListWidget(this);
  Size = new QSpinBox(this);
  // The sizes a font takes (0 for the default height up to MaxFontHeight pixels); Load
  // sets the upper end for the font's resolution.
  Size->setRange(0, MulDiv(MaxFontHeight, 72, 96));
  Bold = new QCheckBox("&Bold", this);
  Italic = new QCheckBox("&Italic", this);
  Underline = new QCheckBox("&Underline", this);
  StrikeOut = new QCheckBox("Stri&ke-out", this);
  Color = new QComboBox(this);
  GetColorValues([this](const std::string& Name) {
    TColor C = clNone;
    IdentToColor(Name, C);
    Color->addItem(Swatch(C), QString::fromStdString(Name), QVariant(static_cast<int>(C)));
  });
  FNamedColors = Color->count();
  Sample = new QLabel("AaBbYyZz", this);
  Sample->setMinimumHeight(48);
  Sample->setAlignment(Qt::AlignCenter);
  auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* Grid = new QGridLayout;
  auto* FamilyLabel = new QLabel("&Font:", this);
  FamilyLabel->setBuddy(Families);
  Grid->addWidget(FamilyLabel, 0, 0);
  Grid->addWidget(Families, 1, 0, 6, 1);
  auto* SizeLabel = new QLabel("&Size:", this);
  SizeLabel->setBuddy(Size);
  Grid->addWidget(SizeLabel, 0, 1);
  Grid->addWidget(Size, 1, 1);
  Grid->addWidget(Bold, 2, 1);
  Grid->addWidget(Italic, 3, 1);
  Grid->addWidget(Underline, 4, 1);
  Grid->addWidget(StrikeOut, 5, 1);
  auto* ColorLabel = new QLabel("&Colour:", this);
  ColorLabel->setBuddy(Color);
  auto* ColorRow = new QHBoxLayout;
  ColorRow->addWidget(ColorLabel);
  ColorRow->addWidget(Color, 1);
  Grid->addLayout(ColorRow, 6, 1);
  auto* Main = new QVBoxLayout(this);
  Main->addLayout(Grid);
  Main->addWidget(Sample);
  Main->addWidget(Buttons);

  connect(Families, &QListWidget::currentRowChanged, this, [this] { ShowSample(); });
  connect(Size, &QSpinBox::valueChanged, this, [this] {
    FSizeTouched = true;
    ShowSample();
  });
  for (QCheckBox* B : {Bold, Italic, Underline, StrikeOut})
    connect(B, &QCheckBox::toggled, this, [this] { ShowSample(); });
  connect(Color, &QComboBox::currentIndexChanged, this, [this] { ShowSample(); });
}

void TFontDialogWidget::Load(const TFont& Font) {
  Families->clear();
  TStrings* Names = Screen->Fonts();
  for (int I = 0; I < Names->Count(); ++I)
    Families->addItem(QString::fromStdString(Names->Strings(I)));
  const int Row = Names->IndexOf(Font.Name());
  if (Row >= 0) {
    Families->setCurrentRow(Row);
  } else {
    // A font the screen does not have is still offered, first, so that OK keeps it.
    Families->insertItem(0, QString::fromStdString(Font.Name()));
    Families->setCurrentRow(0);
  }
  Size->setMaximum(MulDiv(MaxFontHeight, 72, Font.PixelsPerInch()));
  Size->setValue(Font.Size());
  const TFontStyles S = Font.Style();
  Bold->setChecked(S.Contains(fsBold));
  Italic->setChecked(S.Contains(fsItalic));
  Underline->setChecked(S.Contains(fsUnderline));
  StrikeOut->setChecked(S.Contains(fsStrikeOut));
  while (Color->count() > FNamedColors) Color->removeItem(Color->count() - 1);
  int ColorIndex = Color->findData(QVariant(static_cast<int>(Font.Color())));
  if (ColorIndex < 0) {
    // A colour without a name is offered by its number.
    Color->addItem(Swatch(Font.Color()), QString::fromStdString(ColorToString(Font.Color())),
                   QVariant(static_cast<int>(Font.Color())));
    ColorIndex = Color->count() - 1;
  }
  Color->setCurrentIndex(ColorIndex);
  ShowSample();
  FSizeTouched = false;
}

void TFontDialogWidget::Store(TFont& Font) const {
  if (const QListWidgetItem* Item = Families->currentItem())
    Font.SetName(Item->text().toStdString());
  // A size the user left alone leaves the height as it was: a height need not be a whole
  // size, and a size the box cannot show (a negative one, from a cell height) stays.
  if (FSizeTouched && Size->value() != Font.Size()) Font.SetSize(Size->value());
  TFontStyles S;
  if (Bold->isChecked()) S = S + TFontStyles{fsBold};
  if (Italic->isChecked()) S = S + TFontStyles{fsItalic};
  if (Underline->isChecked()) S = S + TFontStyles{fsUnderline};
  if (StrikeOut->isChecked()) S = S + TFontStyles{fsStrikeOut};
  Font.SetStyle(S);
  if (Color->currentIndex() >= 0) Font.SetColor(static_cast<TColor>(Color->currentData().toInt()));
}

void TFontDialogWidget::ShowSample() {
  QFont F;
  if (const QListWidgetItem* Item = Families->currentItem()) F.setFamily(Item->text());
  // The sample shows sizes up to 72 points; 0 is the default size.
  if (Size->value() > 0) F.setPointSize(std::min(Size->value(), 72));
  F.setBold(Bold->isChecked());
  F.setItalic(Italic->isChecked());
  F.setUnderline(Underline->isChecked());
  F.setStrikeOut(StrikeOut->isChecked());
  Sample->setFont(F);
  QPalette P = Sample->palette();
  if (Color->currentIndex() >= 0)
    P.setColor(QPalette::WindowText, ToQColor(static_cast<TColor>(Color->currentData().toInt())));
  Sample->setPalette(P);
}

TFontDialog::TFontDialog(TComponent* AOwner)
    : TComponent(AOwner), FFont(std::make_unique<TFont>()) {}

TFontDialog::~TFontDialog() = default;

bool TFontDialog::Execute() {
  TFont Work;
  Work.Assign(FFont.get());
  TDialogRequest Request;
  Request.Kind = dkFontDialog;
  Request.Caption = "Font";
  Request.Text = FFont->Name();
  TDialogAnswer Answer;
  if (Application->OnDialog() && Application->OnDialog()(Request, Answer)) {
    if (Answer.Result != IDOK) return false;
    if (Answer.Font) Work.Assign(const_cast<TFont*>(Answer.Font.get()));
  } else {
    Application->Initialize();
    if (!Application->HasDisplay()) return false;
    TFontDialogWidget D;
    D.Load(Work);
    if (D.exec() != QDialog::Accepted) return false;
    D.Store(Work);
  }
  FFont->Assign(&Work);
  return true;
}

}  // namespace vcl
