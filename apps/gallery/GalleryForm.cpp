/*
 * Runs a demo window in which most control events end as one line of status text. LoadGalleryForm
 * registers the embedded resources, reads the form, which fills the published pointers and binds
 * the handlers by name, and then has Prepare check the parts and fill in the selections and grid
 * cells. From there the handlers report through Log, which puts the sender's name in front, to
 * SetStatus, which stores the text, shows it and passes it on to OnStatus. The draw and drag
 * handlers work on the control itself, and of these only the drop reports.
 */
#include "apps/gallery/GalleryForm.h"

#include <cstddef>

#include "platform/core/Colors.h"
#include "platform/core/SysUtils.h"
#include "platform/graphics/Resources.h"
#include "platform/streaming/Streams.h"
#include "platform/streaming/TypInfo.h"

namespace vcl {
// The gallery's own resource table, generated from the files CMakeLists.txt names.
const TResource* GalleryResources(std::size_t& Count);
}  // namespace vcl

namespace orvik_gallery {

namespace {

const char* const FormResource = "GALLERYFORM";

// A null sender or one that is not a component fails the cast and gives "(unnamed)", the same as a
// component with an empty name.
std::string NameOf(vcl::TObject* O) {
  auto* C = dynamic_cast<vcl::TComponent*>(O);
  return C && !C->Name().empty() ? C->Name() : "(unnamed)";
}

// A caption as it shows: a single '&' marks the accelerator and is not shown, "&&" shows one.
std::string Shown(const std::string& Caption) {
  std::string S;
  for (size_t i = 0; i < Caption.size(); ++i) {
    if (Caption[i] == '&') {
      // The extra ++i steps over the second '&' so that it is not taken for a marker itself: "Cut
      // && &Paste" gives "Cut & Paste". A lone '&' at the end is dropped.
      if (i + 1 < Caption.size() && Caption[i + 1] == '&') S += '&', ++i;
      continue;
    }
    S += Caption[i];
  }
  return S;
}

std::string Lines(int N) { return std::to_string(N) + (N == 1 ? " line" : " lines"); }

struct TFruit {
  const char* Name;
  const char* Boxes;
  bool Packed;
};
// Prepare copies these in order into columns 0, 1 and 2 of the grid and takes the number of rows
// from the array's size, so a fruit added here needs no other change.
const TFruit Fruit[] = {{"Apples", "12", true},   {"Pears", "7", false},  {"Plums", "30", true},
                        {"Cherries", "4", false}, {"Lemons", "9", false}, {"Figs", "2", true}};

// The little square in front of a list item, by the item's first letter.
vcl::TColor BulletColor(const std::string& Item) {
  static const vcl::TColor Colors[] = {vcl::clRed,    vcl::clGreen, vcl::clPurple,
                                       vcl::clMaroon, vcl::clOlive, vcl::clTeal};
  // The cast keeps the index from going negative for bytes above 127 where char is signed. 'A' is
  // 65, and 65 % 6 = 5 picks clTeal; an empty item counts as 0 and gets clRed.
  const unsigned char First = Item.empty() ? 0 : static_cast<unsigned char>(Item[0]);
  return Colors[First % std::size(Colors)];
}

}  // namespace

void RegisterGalleryForm() {
  // The initialiser of a local static runs once, so the registrations below happen on the first
  // call only, however many forms are constructed.
  static const bool Done = [] {
    using F = TGalleryForm;
    vcl::RegisterPublished<F, vcl::TForm>();
    vcl::RegisterClass<F>();
    // These strings are what the form text refers to, so renaming a handler's string here means
    // renaming it in the form as well.
    vcl::PublishMethod<F>("ControlEnter", &F::ControlEnter);
    vcl::PublishMethod<F>("ControlExit", &F::ControlExit);
    vcl::PublishMethod<F>("NameEditChange", &F::NameEditChange);
    vcl::PublishMethod<F>("NotesMemoChange", &F::NotesMemoChange);
    vcl::PublishMethod<F>("StyleComboChange", &F::StyleComboChange);
    vcl::PublishMethod<F>("ColourComboChange", &F::ColourComboChange);
    vcl::PublishMethod<F>("ColourComboDrawItem", &F::ColourComboDrawItem);
    vcl::PublishMethod<F>("WrapCheckClick", &F::WrapCheckClick);
    vcl::PublishMethod<F>("SizeTrackChange", &F::SizeTrackChange);
    vcl::PublishMethod<F>("ItemsListClick", &F::ItemsListClick);
    vcl::PublishMethod<F>("ItemsListDrawItem", &F::ItemsListDrawItem);
    vcl::PublishMethod<F>("ItemsListMouseDown", &F::ItemsListMouseDown);
    vcl::PublishMethod<F>("ItemsListDragOver", &F::ItemsListDragOver);
    vcl::PublishMethod<F>("ItemsListDragDrop", &F::ItemsListDragDrop);
    vcl::PublishMethod<F>("SpeedButtonClick", &F::SpeedButtonClick);
    vcl::PublishMethod<F>("PickChange", &F::PickChange);
    vcl::PublishMethod<F>("TabsChange", &F::TabsChange);
    vcl::PublishMethod<F>("PageComboChange", &F::PageComboChange);
    vcl::PublishMethod<F>("GridCheckBoxClick", &F::GridCheckBoxClick);
    vcl::PublishMethod<F>("OKButtonClick", &F::OKButtonClick);
    vcl::PublishMethod<F>("CancelButtonClick", &F::CancelButtonClick);
    // Reading the form stores each component in the member published under its name. A new part
    // needs its line here, its member in the class and its entry in Prepare's table.
    vcl::PublishField<F>("AlignLeftButton", &F::AlignLeftButton);
    vcl::PublishField<F>("AlignCenterButton", &F::AlignCenterButton);
    vcl::PublishField<F>("AlignRightButton", &F::AlignRightButton);
    vcl::PublishField<F>("BoldButton", &F::BoldButton);
    vcl::PublishField<F>("UnderlineButton", &F::UnderlineButton);
    vcl::PublishField<F>("TitlePick", &F::TitlePick);
    vcl::PublishField<F>("BodyPick", &F::BodyPick);
    vcl::PublishField<F>("NameLabel", &F::NameLabel);
    vcl::PublishField<F>("NameEdit", &F::NameEdit);
    vcl::PublishField<F>("NotesLabel", &F::NotesLabel);
    vcl::PublishField<F>("NotesMemo", &F::NotesMemo);
    vcl::PublishField<F>("StyleCombo", &F::StyleCombo);
    vcl::PublishField<F>("ColourCombo", &F::ColourCombo);
    vcl::PublishField<F>("WrapCheck", &F::WrapCheck);
    vcl::PublishField<F>("SizeTrack", &F::SizeTrack);
    vcl::PublishField<F>("ItemsGroup", &F::ItemsGroup);
    vcl::PublishField<F>("ItemsList", &F::ItemsList);
    vcl::PublishField<F>("Tabs", &F::Tabs);
    vcl::PublishField<F>("Grid", &F::Grid);
    vcl::PublishField<F>("PageCombo", &F::PageCombo);
    vcl::PublishField<F>("Book", &F::Book);
    vcl::PublishField<F>("OKButton", &F::OKButton);
    vcl::PublishField<F>("CancelButton", &F::CancelButton);
    vcl::PublishField<F>("StatusBar", &F::StatusBar);
    return true;
  }();
  (void)Done;
}

// The order matters: the resource table has to be registered before the form can be found in it by
// name, and Prepare uses pointers that are set only by the reading.
void LoadGalleryForm(TGalleryForm* Form) {
  std::size_t Count = 0;
  const vcl::TResource* Table = vcl::GalleryResources(Count);
  vcl::RegisterResources(Table, Count);
  vcl::ReadFormResource(Form, FormResource);
  Form->Prepare();
}

// Registering here means that a form created directly, without a call to RegisterGalleryForm, is
// also known to the registry before it is read.
TGalleryForm::TGalleryForm(vcl::TComponent* AOwner) : vcl::TForm(AOwner) { RegisterGalleryForm(); }

TGalleryForm::~TGalleryForm() {
  // The form's parts go before this class's members do; their last events must not
  // reach the status line any more.
  OnStatus = nullptr;
}

void TGalleryForm::Prepare() {
  // The table copies the pointers as they are at this moment, so it is of use only after the form
  // was read; before that every entry would be null.
  const std::pair<const char*, const void*> Parts[] = {{"AlignLeftButton", AlignLeftButton},
                                                       {"AlignCenterButton", AlignCenterButton},
                                                       {"AlignRightButton", AlignRightButton},
                                                       {"BoldButton", BoldButton},
                                                       {"UnderlineButton", UnderlineButton},
                                                       {"TitlePick", TitlePick},
                                                       {"BodyPick", BodyPick},
                                                       {"NameLabel", NameLabel},
                                                       {"NameEdit", NameEdit},
                                                       {"NotesLabel", NotesLabel},
                                                       {"NotesMemo", NotesMemo},
                                                       {"StyleCombo", StyleCombo},
                                                       {"ColourCombo", ColourCombo},
                                                       {"WrapCheck", WrapCheck},
                                                       {"SizeTrack", SizeTrack},
                                                       {"ItemsGroup", ItemsGroup},
                                                       {"ItemsList", ItemsList},
                                                       {"Tabs", Tabs},
                                                       {"Grid", Grid},
                                                       {"PageCombo", PageCombo},
                                                       {"Book", Book},
                                                       {"OKButton", OKButton},
                                                       {"CancelButton", CancelButton},
                                                       {"StatusBar", StatusBar}};
  // This check comes before anything below follows one of the pointers. The table's order decides
  // which name is reported when several parts are missing.
  for (const auto& [Name, Part] : Parts)
    if (!Part) throw vcl::Exception(std::string("The gallery form has no ") + Name);
  // The selections the form cannot hold: the combo boxes show the items their texts name.
  for (vcl::TComboBox* Combo : {StyleCombo, ColourCombo, PageCombo})
    Combo->SetItemIndex(Combo->Items()->IndexOf(Combo->Text()));
  ItemsList->SetItemIndex(0);
  // The row count includes the fixed rows: with one fixed row the six fruits need seven rows, and
  // Apples goes into row 1. The rows are made before their cells are filled.
  Grid->SetRowCount(static_cast<int>(std::size(Fruit)) + Grid->FixedRows());
  for (size_t i = 0; i < std::size(Fruit); ++i) {
    const int Row = static_cast<int>(i) + Grid->FixedRows();
    Grid->SetCells(0, Row, Fruit[i].Name);
    Grid->SetCells(1, Row, Fruit[i].Boxes);
    Grid->SetChecked(2, Row, Fruit[i].Packed);
  }
  // Takes over the text the form gave the status bar without going through SetStatus, so OnStatus
  // is not called for it.
  FStatusText = StatusBar->SimpleText();
}

// The bar may still be null when an event arrives while the form is being read; the text is then
// only stored and passed on. OnStatus comes last, so a callback that asks for StatusText already
// gets the new text, and it is tested first because calling an empty std::function throws.
void TGalleryForm::SetStatus(const std::string& Text) {
  FStatusText = Text;
  if (StatusBar) StatusBar->SetSimpleText(Text);
  if (OnStatus) OnStatus(Text);
}

void TGalleryForm::Log(vcl::TObject* Sender, const std::string& Event, const std::string& Detail) {
  SetStatus(NameOf(Sender) + "." + Event + ": " + Detail);
}

// Searches the components Pick owns and returns the first that is a form, so the result still
// belongs to Pick and the caller must not delete it. Throws, and never returns null, when there is
// none.
vcl::TForm* TGalleryForm::DropDownOf(orvik::TColorPick* Pick) {
  for (int i = 0; i < Pick->ComponentCount(); ++i)
    if (auto* F = dynamic_cast<vcl::TForm*>(Pick->Components(i))) return F;
  throw vcl::Exception("The colour picker " + Pick->Name() + " has no drop-down");
}

// Calls the picker's own click handler with the picker as sender, then looks the form up among its
// components.
vcl::TForm* TGalleryForm::OpenDropDown(orvik::TColorPick* Pick) {
  Pick->SpeedButtonClick(Pick);
  return DropDownOf(Pick);
}

void TGalleryForm::ControlEnter(vcl::TObject* Sender) { Log(Sender, "Enter", "focus in"); }

void TGalleryForm::ControlExit(vcl::TObject* Sender) { Log(Sender, "Exit", "focus out"); }

// The text is read from NameEdit and not from Sender, so the handler suits that control alone. The
// quotes keep an empty text visible as ''.
void TGalleryForm::NameEditChange(vcl::TObject* Sender) {
  Log(Sender, "Change", "'" + NameEdit->Text() + "'");
}

void TGalleryForm::NotesMemoChange(vcl::TObject* Sender) {
  Log(Sender, "Change", Lines(NotesMemo->Lines()->Count()));
}

void TGalleryForm::StyleComboChange(vcl::TObject* Sender) {
  Log(Sender, "Change", StyleCombo->Text());
}

void TGalleryForm::ColourComboChange(vcl::TObject* Sender) {
  Log(Sender, "Change", ColourCombo->Text());
}

// Each item's text is both the label and the colour: StringToColor turns it into the swatch's
// fill, so the items have to be names it understands.
void TGalleryForm::ColourComboDrawItem(vcl::TWinControl* Control, int Index, vcl::TRect Rect,
                                       vcl::TOwnerDrawState) {
  auto* Combo = dynamic_cast<vcl::TComboBox*>(Control);
  if (!Combo) return;
  vcl::TCanvas* C = Combo->Canvas();
  const std::string Name = Combo->Items()->Strings(Index);
  // A swatch of the colour, framed, then its name; the canvas comes filled.
  const vcl::TRect Swatch =
      vcl::Rect(Rect.Left + 2, Rect.Top + 2, Rect.Left + 2 + 24, Rect.Bottom - 2);
  // The row's colours are kept because the swatch needs a brush of its own; they are put back
  // before TextOut, so the name is drawn with the row's brush and not the swatch's. The name
  // starts 32 pixels from the left edge: 2 of margin, 24 of swatch and 6 of gap. In a row 20 high,
  // a text 14 high starts 3 below the top.
  const vcl::TColor Text = C->Font()->Color();
  const vcl::TColor Back = C->Brush()->Color();
  C->Pen()->SetColor(vcl::clBlack);
  C->Brush()->SetColor(vcl::StringToColor(Name));
  C->Rectangle(Swatch);
  C->Brush()->SetColor(Back);
  C->Font()->SetColor(Text);
  C->TextOut(Swatch.Right + 6, Rect.Top + (Rect.Bottom - Rect.Top - C->TextHeight(Name)) / 2, Name);
}

// The memo follows the box before the event is reported, so the status line tells of a change
// already made.
void TGalleryForm::WrapCheckClick(vcl::TObject* Sender) {
  NotesMemo->SetWordWrap(WrapCheck->Checked());
  Log(Sender, "Click", WrapCheck->Checked() ? "checked" : "unchecked");
}

void TGalleryForm::SizeTrackChange(vcl::TObject* Sender) {
  Log(Sender, "Change", std::to_string(SizeTrack->Position()));
}

// With no item selected the index is negative, and Strings is not asked for it.
void TGalleryForm::ItemsListClick(vcl::TObject* Sender) {
  const int I = ItemsList->ItemIndex();
  Log(Sender, "Click", I >= 0 ? ItemsList->Items()->Strings(I) : std::string("no item"));
}

void TGalleryForm::ItemsListDrawItem(vcl::TWinControl* Control, int Index, vcl::TRect Rect,
                                     vcl::TOwnerDrawState) {
  auto* List = dynamic_cast<vcl::TListBox*>(Control);
  if (!List) return;
  vcl::TCanvas* C = List->Canvas();
  const std::string Item = List->Items()->Strings(Index);
  const vcl::TColor Back = C->Brush()->Color();
  // Bullet and text are both centred on this line. For a row from 0 to 20 it is 10, so the
  // bullet's ten-pixel square runs from 5 to 15.
  const int Mid = (Rect.Top + Rect.Bottom) / 2;
  C->Brush()->SetColor(BulletColor(Item));
  C->FillRect(vcl::Rect(Rect.Left + 4, Mid - 5, Rect.Left + 14, Mid + 5));
  C->Brush()->SetColor(Back);
  C->TextOut(Rect.Left + 20, Mid - C->TextHeight(Item) / 2, Item);
}

void TGalleryForm::ItemsListMouseDown(vcl::TObject*, vcl::TMouseButton Button, vcl::TShiftState,
                                      int, int) {
  // A drag starts once the mouse has moved a little, so a plain click stays a click.
  if (Button == vcl::mbLeft) ItemsList->BeginDrag(false);
}

void TGalleryForm::ItemsListDragOver(vcl::TObject*, vcl::TObject* Source, int X, int Y,
                                     vcl::TDragState, bool& Accept) {
  // Takes only drags that began in this list, and only over an item: the blank space under the
  // last one gives a negative index and refuses the drop.
  Accept = Source == ItemsList && ItemsList->ItemAtPos(vcl::Point(X, Y), true) >= 0;
}

void TGalleryForm::ItemsListDragDrop(vcl::TObject* Sender, vcl::TObject* Source, int X, int Y) {
  if (Source != ItemsList) return;
  // The drag carries no item of its own, so the selected item is taken as the one being moved.
  const int From = ItemsList->ItemIndex();
  const int To = ItemsList->ItemAtPos(vcl::Point(X, Y), true);
  if (From < 0 || To < 0) return;
  vcl::TStrings* Items = ItemsList->Items();
  // Both texts are read before the move, since afterwards the indexes stand for other items. With
  // Apples, Pears, Plums, dragging 0 onto 2 gives Pears, Plums, Apples and reports "Apples onto
  // Plums". An item dropped on itself stays in place but is still selected and reported.
  const std::string Moved = Items->Strings(From), Onto = Items->Strings(To);
  if (From != To) Items->Move(From, To);
  ItemsList->SetItemIndex(To);
  Log(Sender, "DragDrop", Moved + " onto " + Onto);
}

// Works from Sender, so several buttons can share it. A sender that is not a speed button is
// reported as "up".
void TGalleryForm::SpeedButtonClick(vcl::TObject* Sender) {
  auto* B = dynamic_cast<vcl::TSpeedButton*>(Sender);
  Log(Sender, "Click", B && B->Down() ? "down" : "up");
}

// Serves any colour picker through Sender; another kind of sender is ignored without a report.
void TGalleryForm::PickChange(vcl::TObject* Sender) {
  auto* P = dynamic_cast<orvik::TColorPick*>(Sender);
  if (!P) return;
  Log(Sender, "Change",
      vcl::ColorToString(P->ForegroundColor()) + " on " + vcl::ColorToString(P->BackgroundColor()));
}

// The title is looked up by NewTab, the tab being changed to, and shown without its accelerator
// mark. The last parameter has no name because this handler leaves the decision to allow the
// change as it came.
void TGalleryForm::TabsChange(vcl::TObject* Sender, int NewTab, bool&) {
  Log(Sender, "Change", Shown(Tabs->Pages()->Strings(NewTab)));
}

void TGalleryForm::PageComboChange(vcl::TObject* Sender) {
  // The page is chosen by its name, so the texts of the combo box have to match the page names of
  // the notebook.
  Book->SetActivePage(PageCombo->Text());
  Log(Sender, "Change", PageCombo->Text());
}

// ARow counts the fixed rows too, and column 0 holds the fruit's name. With one fixed row, ticking
// Pears gives "row 2, Pears checked (column 2)".
void TGalleryForm::GridCheckBoxClick(vcl::TObject* Sender, int ACol, int ARow, bool IsChecked) {
  Log(Sender, "CheckBoxClick",
      "row " + std::to_string(ARow) + ", " + Grid->Cells(0, ARow) + " " +
          (IsChecked ? "checked" : "unchecked") + " (column " + std::to_string(ACol) + ")");
}

void TGalleryForm::OKButtonClick(vcl::TObject* Sender) { Log(Sender, "Click", "OK"); }

void TGalleryForm::CancelButtonClick(vcl::TObject* Sender) { Log(Sender, "Click", "Cancel"); }

}  // namespace orvik_gallery
