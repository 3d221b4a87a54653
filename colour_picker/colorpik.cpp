#include "colour_picker/colorpik.h"

#include "platform/core/Colors.h"
#include "platform/streaming/TypInfo.h"

namespace orvik {

namespace {

// The drop-down's grid: six columns and seven rows of 16-pixel swatches.
constexpr int kGridCols = 6;
constexpr int kGridRows = 7;
constexpr int kCellSize = 16;

// Text as wide as Width at most in the canvas font: cut by code points, with "..." after
// it, when it is wider.
std::string Elided(vcl::TCanvas* C, const std::string& Text, int Width) {
  if (C->TextWidth(Text) <= Width) return Text;
  std::string Cut = Text;
  while (!Cut.empty()) {
    // Drop the last code point (and the continuation bytes before it).
    size_t N = Cut.size() - 1;
    while (N > 0 && (static_cast<unsigned char>(Cut[N]) & 0xC0) == 0x80) --N;
    Cut.resize(N);
    if (C->TextWidth(Cut + "...") <= Width) return Cut + "...";
  }
  return "";
}

}  // namespace

void RegisterColorPick() {
  // Always written, in this order, so that OnChange is bound after the two colours.
  vcl::RegisterPublished<TColorPick, vcl::TWinControl>(vcl::TPropList{
      vcl::ColorProp("ForegroundColor", &TColorPick::ForegroundColor, &TColorPick::SetForeColor),
      vcl::ColorProp("BackgroundColor", &TColorPick::BackgroundColor, &TColorPick::SetBackColor),
      vcl::ObjectProp("Glyph", &TColorPick::Glyph, &TColorPick::SetGlyph),
      vcl::EventProp("OnChange", &TColorPick::OnChange, &TColorPick::SetOnChange),
  });
  vcl::RegisterClass<TColorPick>();
}

namespace {

// Registered while the program starts: the layer is linked whole, so a statically linked
// program has the picker also when it only reads it from a form file.
const bool ColorPickRegistered = (RegisterColorPick(), true);

}  // namespace

TColorPick::TColorPick(vcl::TComponent* AOwner) : vcl::TWinControl(AOwner) {
  SetBounds(Left(), Top(), 50, 25);

  FSamplePanel = new vcl::TPanel(this);
  FSamplePanel->SetParent(this);
  FSamplePanel->SetBevelInner(vcl::bvLowered);
  FSamplePanel->SetCaption("A");
  FSamplePanel->SetAlignment(vcl::taCenter);
  FSamplePanel->SetBounds(0, 0, 25, 25);
  FSamplePanel->Font()->SetStyle(vcl::TFontStyles{vcl::fsBold});

  FSpeedButton = new vcl::TSpeedButton(this);
  FSpeedButton->SetParent(this);
  FSpeedButton->SetBounds(25, 0, 25, 25);
  FSpeedButton->SetOnClick([this](vcl::TObject* Sender) { SpeedButtonClick(Sender); });

  // A new panel's colours: the window-text font on the button face.
  FForegroundColor = FSamplePanel->Font()->Color();
  FBackgroundColor = FSamplePanel->Color();

  FColorNames = std::make_unique<vcl::TStringList>();
  vcl::GetColorValues([this](const std::string& S) { GetColorValue(S); });

  FForm = new vcl::TForm(this);
  FForm->SetPopup(true);
  FForm->SetBorderStyle(vcl::bsNone);
  FForm->SetBorderIcons(vcl::TBorderIcons{});
  FForm->SetBounds(0, 0, 104, 136);
  FForm->SetOnDeactivate([this](vcl::TObject* Sender) { FormDeactivate(Sender); });

  FFramePanel = new vcl::TPanel(FForm);
  FFramePanel->SetParent(FForm);
  FFramePanel->SetAlign(vcl::alClient);
  FFramePanel->SetBevelWidth(2);

  // The strip comes first, so that it takes the bottom of the frame and the grid the rest.
  FNamePanel = new vcl::TPanel(FForm);
  FNamePanel->SetParent(FFramePanel);
  FNamePanel->SetAlign(vcl::alBottom);
  FNamePanel->SetBevelOuter(vcl::bvNone);
  FNamePanel->SetBevelInner(vcl::bvLowered);
  FNamePanel->SetBorderWidth(1);
  FNamePanel->SetHeight(16);
  FNamePanel->SetAlignment(vcl::taCenter);
  // The strip names colours in the picker's own font (its form's), given to it whenever
  // the drop-down opens: the drop-down is a window of its own and has no parent to take
  // a font from.
  FNamePanel->SetParentFont(false);
  FNamePanel->Font()->Assign(Font());
  FNamePanel->SetOnClick([this](vcl::TObject* Sender) { FormDeactivate(Sender); });

  FColorGrid = new vcl::TStringGrid(FForm);
  FColorGrid->SetParent(FFramePanel);
  FColorGrid->SetAlign(vcl::alClient);
  FColorGrid->SetFixedCols(0);
  FColorGrid->SetFixedRows(0);
  FColorGrid->SetColCount(kGridCols);
  FColorGrid->SetRowCount(kGridRows);
  FColorGrid->SetDefaultColWidth(kCellSize);
  FColorGrid->SetDefaultRowHeight(kCellSize);
  FColorGrid->SetGridLineWidth(0);
  FColorGrid->SetOptions(vcl::TGridOptions{});
  FColorGrid->SetScrollBars(vcl::ssNone);
  FColorGrid->SetDefaultDrawing(false);
  FColorGrid->SetOnDrawCell(
      [this](vcl::TObject* Sender, int ACol, int ARow, vcl::TRect Rect, vcl::TGridDrawState State) {
        GridDrawCell(Sender, ACol, ARow, Rect, State);
      });
  FColorGrid->SetOnMouseMove([this](vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y) {
    GridMouseMove(Sender, Shift, X, Y);
  });
  FColorGrid->SetOnMouseDown([this](vcl::TObject* Sender, vcl::TMouseButton Button,
                                    vcl::TShiftState Shift, int X,
                                    int Y) { GridMouseDown(Sender, Button, Shift, X, Y); });

  // Name i goes to column i mod 6, row i div 6; names past the grid's cells are not shown.
  for (int I = 0; I < FColorNames->Count(); ++I)
    FColorGrid->SetCells(I % kGridCols, I / kGridCols, FColorNames->Strings(I));

  FGlyph = std::make_unique<vcl::TBitmap>();
}

TColorPick::~TColorPick() {
  IncludeState(vcl::csDestroying);
  // The drop-down first (with what it owns), then the names and the glyph; the inherited
  // destruction frees the sample panel and the button.
  delete FForm;
  FForm = nullptr;
  FColorNames.reset();
  FGlyph.reset();
}

void TColorPick::Loaded() {
  vcl::TWinControl::Loaded();
  FSpeedButton->SetGlyph(FGlyph.get());
}

void TColorPick::Changed() {
  const vcl::TComponentState& S = ComponentState();
  if (S.Contains(vcl::csLoading) || S.Contains(vcl::csDestroying)) return;
  if (FOnChange) FOnChange(this);
}

void TColorPick::SetForeColor(vcl::TColor Value) {
  if (Value == FForegroundColor) return;
  FForegroundColor = Value;
  FSamplePanel->Font()->SetColor(Value);
  FSamplePanel->Invalidate();
  // An open drop-down moves its rings to the new colour.
  if (FForm->Visible()) FColorGrid->Invalidate();
  Changed();
}

void TColorPick::SetBackColor(vcl::TColor Value) {
  if (Value == FBackgroundColor) return;
  FBackgroundColor = Value;
  FSamplePanel->SetColor(Value);
  FSamplePanel->Invalidate();
  if (FForm->Visible()) FColorGrid->Invalidate();
  Changed();
}

void TColorPick::SetGlyph(vcl::TBitmap* Value) {
  FGlyph->Assign(Value);
  FSpeedButton->SetGlyph(FGlyph.get());
}

void TColorPick::SpeedButtonClick(vcl::TObject*) {
  FNamePanel->Font()->Assign(Font());
  const int W = FForm->Width(), H = FForm->Height();
  const vcl::TPoint Below = FSpeedButton->ClientToScreen(vcl::Point(0, FSpeedButton->Height()));
  const vcl::TRect Area = vcl::Screen->WorkAreaRectAt(Below);
  int X = Below.X, Y = Below.Y;
  if (Y + H > Area.Bottom) {
    // Above the button where it does not fit below, and on the screen either way.
    const int Above = FSpeedButton->ClientToScreen(vcl::Point(0, 0)).Y - H;
    Y = Above >= Area.Top ? Above : Area.Bottom - H;
  }
  if (X + W > Area.Right) X = Area.Right - W;
  if (X < Area.Left) X = Area.Left;
  if (Y < Area.Top) Y = Area.Top;
  FForm->SetBounds(X, Y, W, H);
  FForm->Show();
}

void TColorPick::GridMouseMove(vcl::TObject*, vcl::TShiftState, int X, int Y) {
  int Col = -1, Row = -1;
  FColorGrid->MouseToCell(X, Y, Col, Row);
  if (Col < 0 || Row < 0) return;
  // The strip's text area: inside its bevel and border.
  const int Inset = (FNamePanel->BevelInner() != vcl::bvNone ? FNamePanel->BevelWidth() : 0) +
                    FNamePanel->BorderWidth();
  vcl::TCanvas Measure;
  Measure.SetFont(FNamePanel->Font());
  FNamePanel->SetCaption(
      Elided(&Measure, FColorGrid->Cells(Col, Row), FNamePanel->Width() - 2 * Inset));
}

void TColorPick::GridMouseDown(vcl::TObject*, vcl::TMouseButton Button, vcl::TShiftState, int X,
                               int Y) {
  int Col = -1, Row = -1;
  FColorGrid->MouseToCell(X, Y, Col, Row);
  if (Col >= 0 && Row >= 0) {
    const std::string Name = FColorGrid->Cells(Col, Row);
    if (!Name.empty()) {
      const vcl::TColor C = vcl::StringToColor(Name);
      if (Button == vcl::mbLeft) SetForeColor(C);
      else SetBackColor(C);
    }
  }
  FColorGrid->Refresh();
}

void TColorPick::GridDrawCell(vcl::TObject*, int ACol, int ARow, vcl::TRect Rect,
                              vcl::TGridDrawState) {
  vcl::TCanvas* Canvas = FColorGrid->Canvas();
  Canvas->Brush()->SetStyle(vcl::bsSolid);
  Canvas->Brush()->SetColor(vcl::clWindow);
  const std::string Name = FColorGrid->Cells(ACol, ARow);
  if (!Name.empty()) {
    // Compared by value: a system colour rings only the swatch of its own name.
    const vcl::TColor C = vcl::StringToColor(Name);
    if (C == FForegroundColor && C == FBackgroundColor) {
      vcl::Frame3D(Canvas, Rect, 0x00008000, 0x00008000, 2);
    } else if (C == FForegroundColor) {
      vcl::Frame3D(Canvas, Rect, 0x00FF0000, 0x00FF0000, 2);
    } else if (C == FBackgroundColor) {
      vcl::Frame3D(Canvas, Rect, 0x0000FFFF, 0x0000FFFF, 2);
    } else {
      vcl::Frame3D(Canvas, Rect, vcl::clBtnHighlight, vcl::clBtnShadow, 1);
      vcl::Frame3D(Canvas, Rect, vcl::clBtnShadow, vcl::clBtnHighlight, 1);
    }
    Canvas->Brush()->SetColor(C);
  }
  Canvas->FillRect(Rect);
}

void TColorPick::GetColorValue(const std::string& S) { FColorNames->Add(S); }

void TColorPick::FormDeactivate(vcl::TObject*) {
  if (FForm->Visible()) FForm->Hide();
}

}  // namespace orvik
