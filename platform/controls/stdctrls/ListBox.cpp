// The list box over a QListWidget, with live Items and owner-drawn items.

#include <QListWidget>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>

#include <algorithm>

#include "platform/controls/StdCtrls.h"
#include "platform/controls/private/ControlStrings.h"
#include "platform/controls/private/OwnerDraw.h"
#include "platform/controls/private/QtForwarder.h"
#include "platform/streaming/TypInfo.h"

namespace vcl {

namespace {

QListWidget* ListOf(const TListBox* L) { return static_cast<QListWidget*>(WidgetOf(L)); }

}  // namespace

// Carries each change of Items over to the selection and the widget. Where a change shifts the
// selection, FItemIndex is corrected even during an update; the widget is left alone until
// LinesReset rebuilds it from Items.
struct TListBox::THost : TStringsHost {
  explicit THost(TListBox* L) : List(L), Items(this) {}
  bool SortedLines() const override { return List->FSorted; }
  void LineInserted(int Index, bool Updating) override {
    // A line put at or above the selected one pushes it down: with 2 selected, an insert at 2
    // makes it 3. No selection (-1) is below every valid Index and stays.
    if (List->FItemIndex >= Index) ++List->FItemIndex;
    if (Updating || !List->HandleAllocated()) return;
    // Qt may move its current row by itself when rows come or go. FPushing makes RowChanged ignore
    // that, and PushIndex then sets the row that FItemIndex names.
    List->FPushing = true;
    ListOf(List)->insertItem(Index, QString::fromStdString(Items.Strings(Index)));
    List->FPushing = false;
    List->PushIndex();
  }
  void LineDeleted(int Index, bool Updating) override {
    if (List->FItemIndex == Index) List->FItemIndex = -1;
    else if (List->FItemIndex > Index) --List->FItemIndex;
    if (Updating || !List->HandleAllocated()) return;
    List->FPushing = true;
    // takeItem hands ownership of the item to the caller, so it has to be deleted here.
    delete ListOf(List)->takeItem(Index);
    List->FPushing = false;
    List->PushIndex();
  }
  void LineChanged(int Index, bool Updating) override {
    if (Updating || !List->HandleAllocated()) return;
    ListOf(List)->item(Index)->setText(QString::fromStdString(Items.Strings(Index)));
  }
  void LineMoved(int From, int To, bool Updating) override {
    // The selection follows its line. Moving 1 to 3 turns a selected 1 into 3, 2 into 1 and 3 into
    // 2; moving 3 to 1 turns a selected 1 into 2.
    int& I = List->FItemIndex;
    if (I == From) I = To;
    else if (From < I && I <= To) --I;
    else if (To <= I && I < From) ++I;
    if (Updating || !List->HandleAllocated()) return;
    List->FPushing = true;
    QListWidget* Q = ListOf(List);
    QListWidgetItem* Item = Q->takeItem(From);
    Q->insertItem(To, Item);
    List->FPushing = false;
    List->PushIndex();
  }
  void LinesCleared(bool Updating) override {
    List->FItemIndex = -1;
    if (Updating || !List->HandleAllocated()) return;
    List->PushItems();
  }
  void LinesReset() override { List->PushItems(); }
  TListBox* List;
  TControlStrings Items;
};

// The platform's order of a press: the list selects the item, fires OnClick, then
// OnMouseDown. Only the left button selects.
class TListWidget : public TQtForwarder<QListWidget> {
public:
  TListWidget(TControl* Control, unsigned Flags) : TQtForwarder<QListWidget>(Control, Flags) {}
  bool Pressing() const { return FPressing; }

protected:
  void mousePressEvent(QMouseEvent* E) override;
  void mouseDoubleClickEvent(QMouseEvent* E) override;

private:
  // True only while Qt handles a press, so that a row change it causes can be told from one made
  // with the keys.
  bool FPressing = false;
};

// Lets the widget's event code reach the list box's own state and events.
struct TListAccess {
  // The current row changed: by the user unless the program is pushing.
  static void RowChanged(TListBox* L, int Row, bool ByPress) {
    if (L->FPushing || EventsQuiet(L)) return;
    L->FItemIndex = Row >= 0 && Row < L->Items()->Count() ? Row : -1;
    // For a press the click is left to Pressed, which runs after Qt's handler has returned. Firing
    // here as well would give two clicks for one press.
    if (!ByPress && L->FItemIndex >= 0) L->Click();
  }
  static void Pressed(TListBox* L, int X, int Y) {
    // A press below the last line gives -1 and causes no click. A press on the line already
    // selected still clicks.
    const int I = L->ItemAtPos(Point(X, Y), true);
    if (I < 0 || EventsQuiet(L)) return;
    if (I != L->FItemIndex) {
      L->FItemIndex = I;
      L->PushIndex();
    }
    L->Click();
  }
};

void TListWidget::mousePressEvent(QMouseEvent* E) {
  TMouseButton B;
  if (!ButtonFromQt(E->button(), B)) {
    E->accept();
    return;
  }
  const QPoint P = E->position().toPoint();
  if (B == mbLeft) {
    FLeftPressed = true;
    FPressing = true;
    // Calls the Qt class directly, past TQtForwarder, because this method dispatches the click and
    // MouseDown itself, in that order.
    QListWidget::mousePressEvent(E);
    FPressing = false;
    Dispatch([&](TControl* C) { TListAccess::Pressed(static_cast<TListBox*>(C), P.x(), P.y()); });
  } else {
    // Other buttons never reach QListWidget, so they cannot move the selection; they still get
    // MouseDown below.
    E->accept();
  }
  const TShiftState S = ShiftFromQt(E->modifiers(), E->buttons());
  Dispatch([&](TControl* C) { C->MouseDown(B, S, P.x(), P.y()); });
}

void TListWidget::mouseDoubleClickEvent(QMouseEvent* E) {
  // A double click is a second press for the selection; the forwarder fires OnDblClick.
  FPressing = true;
  // If Qt changes the row here, RowChanged stores it but fires no click, since FPressing is set.
  TQtForwarder<QListWidget>::mouseDoubleClickEvent(E);
  FPressing = false;
}

TListBox::TListBox(TComponent* AOwner)
    : TWinControl(AOwner),
      FHost(std::make_unique<THost>(this)),
      FCanvas(std::make_unique<TCanvas>()) {
  SetBounds(0, 0, 121, 97);
  SetTabStop(true);
  SetColor(clWindow);
}

TListBox::~TListBox() { IncludeState(csDestroying); }

TStrings* TListBox::Items() const { return &FHost->Items; }

void TListBox::SetItems(TStrings* Value) { FHost->Items.Assign(Value); }

HWND TListBox::CreateWidget() {
  auto* Q = new TListWidget(this, ffNativeInput);
  Q->setSelectionMode(QAbstractItemView::SingleSelection);
  // Scrolling by item makes the scroll bar's value a row number. TopIndex, ItemAtPos and ItemRect
  // depend on that, and on rows of one height with no spacing between them.
  Q->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  Q->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Q->setUniformItemSizes(true);
  Q->setSpacing(0);
  TOwnerDrawDelegate::THooks Hooks;
  // The hooks read the control when they are called, so a later change of style, item height or
  // lines needs no new delegate.
  Hooks.Active = [this] { return OwnerDraw(); };
  Hooks.ItemHeight = [this] { return FItemHeight; };
  Hooks.Count = [this] { return Items()->Count(); };
  Hooks.Paint = [this](QPainter* P, int Index, const QRect& R, TOwnerDrawState S) {
    PaintItemOnCanvas(Canvas(), this, P, RectFromQt(R), S,
                      [&] { DrawItem(Index, RectFromQt(R), S); });
  };
  Q->setItemDelegate(new TOwnerDrawDelegate(Q, std::move(Hooks), Q));
  QObject::connect(Q, &QListWidget::currentRowChanged, Q, [Q](int Row) {
    // Has to be read while the signal is being delivered, because the flag drops as soon as Qt's
    // press handler returns.
    const bool ByPress = Q->Pressing();
    Q->Dispatch(
        [&](TControl* C) { TListAccess::RowChanged(static_cast<TListBox*>(C), Row, ByPress); });
  });
  return HandleOf(Q);
}

// Lines and a selection set before the widget existed reach it here.
void TListBox::WidgetCreated() { PushItems(); }

void TListBox::PushItems() {
  if (!HandleAllocated()) return;
  QListWidget* Q = ListOf(this);
  // Clearing the widget can report row -1. Without the flag, RowChanged would store that and lose
  // the selection that PushIndex is to restore.
  FPushing = true;
  Q->clear();
  QStringList L;
  for (int I = 0; I < Items()->Count(); ++I) L << QString::fromStdString(Items()->Strings(I));
  Q->addItems(L);
  // FPushing is a plain flag, not a count, and PushIndex clears it on its way out, so the two
  // pushes run one after the other and are not nested.
  FPushing = false;
  PushIndex();
}

void TListBox::PushIndex() {
  if (!HandleAllocated()) return;
  QListWidget* Q = ListOf(this);
  FPushing = true;
  if (FItemIndex < 0) {
    Q->clearSelection();
    Q->setCurrentRow(-1);
  } else if (Q->currentRow() != FItemIndex || !Q->item(FItemIndex)->isSelected()) {
    Q->setCurrentRow(FItemIndex, QItemSelectionModel::ClearAndSelect);
  }
  FPushing = false;
  Q->viewport()->update();
}

void TListBox::ApplyStyle() {
  if (!HandleAllocated()) return;
  QListWidget* Q = ListOf(this);
  // Row heights depend on the style and the item height, so the rows must be laid out again, not
  // just repainted.
  Q->doItemsLayout();
  Q->viewport()->update();
}

void TListBox::ColorChanged() {
  if (!HandleAllocated()) return;
  QWidget* W = WidgetOf(this);
  QPalette P = W->palette();
  P.setColor(QPalette::Base, QColorFromColor(Color()));
  W->setPalette(P);
}

void TListBox::SetStyle(TListBoxStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  ApplyStyle();
}

void TListBox::SetItemHeight(int Value) {
  if (Value < 1) Value = 1;
  if (Value == FItemHeight) return;
  FItemHeight = Value;
  ApplyStyle();
}

void TListBox::SetSorted(bool Value) {
  if (Value == FSorted) return;
  FSorted = Value;
  if (!Value) return;
  const bool HadSelection = FItemIndex >= 0;
  // The text is noted before sorting because the old index will name another line afterwards. With
  // "c", "a", "b" and 0 selected, the search below finds "c" at 2. Among lines with the same text
  // the first is taken.
  const std::string Selected = HadSelection ? Items()->Strings(FItemIndex) : std::string();
  FHost->Items.Sort();
  if (HadSelection) {
    for (int I = 0; I < Items()->Count(); ++I)
      if (Items()->Strings(I) == Selected) {
        FItemIndex = I;
        break;
      }
    PushIndex();
  }
}

void TListBox::SetItemIndex(int Value) {
  // Any index outside the list means no selection. PushIndex works under FPushing, so setting the
  // index from code fires no click.
  if (Value < 0 || Value >= Items()->Count()) Value = -1;
  if (Value == FItemIndex) return;
  FItemIndex = Value;
  PushIndex();
}

int TListBox::TopIndex() const {
  if (!HandleAllocated()) return 0;
  return ListOf(this)->verticalScrollBar()->value();
}

void TListBox::SetTopIndex(int Value) {
  // An empty list clamps to 0, where item() returns null and nothing scrolls.
  Value = std::clamp(Value, 0, std::max(0, Items()->Count() - 1));
  QListWidget* Q = ListOf(this);
  if (QListWidgetItem* Item = Q->item(Value))
    Q->scrollToItem(Item, QAbstractItemView::PositionAtTop);
}

namespace {

// The height of every row: the item height when owner-drawn, else the font's line.
int RowHeightOf(const TListBox* L, QListWidget* Q) {
  if (L->Style() != lbStandard) return L->ItemHeight();
  const int H = Q->count() > 0 ? Q->sizeHintForRow(0) : Q->fontMetrics().height();
  // ItemAtPos divides by this height, so it must not be 0.
  return std::max(1, H);
}

}  // namespace

int TListBox::ItemAtPos(TPoint Pos, bool Existing) const {
  QListWidget* Q = ListOf(this);
  const int Frame = Q->frameWidth();
  const int W = Width() - 2 * Frame, H = Height() - 2 * Frame;
  if (Pos.X < 0 || Pos.Y < 0 || Pos.X >= W || Pos.Y >= H) return -1;
  // Pos is measured from inside the frame. With top row 3, rows 16 high and Y at 40, this gives 3
  // + 2 = 5.
  const int Index = TopIndex() + Pos.Y / RowHeightOf(this, Q);
  if (Index < Items()->Count()) return Index;
  // Past the last line, a caller that does not insist on an existing line gets Count(), the place
  // where a new line would be appended.
  return Existing ? -1 : Items()->Count();
}

bool TListBox::DragScroll(int X, int Y) {
  if (!HandleAllocated()) return false;
  QListWidget* Q = ListOf(this);
  // The scrolling zone at each edge is half a row but at least 4 pixels: for rows 16 high, Y from
  // 0 to 7 scrolls up one row.
  const int Band = std::max(4, RowHeightOf(this, Q) / 2);
  if (X < 0 || X >= Q->viewport()->width()) return false;
  const int Before = TopIndex();
  if (Y < Band) SetTopIndex(Before - 1);
  else if (Y >= Q->viewport()->height() - Band) SetTopIndex(Before + 1);
  else return false;
  // False at either end of the list, where the request to scroll changes nothing.
  return TopIndex() != Before;
}

TRect TListBox::ItemRect(int Index) const {
  if (Index < 0 || Index >= Items()->Count()) return Rect(0, 0, 0, 0);
  QListWidget* Q = ListOf(this);
  const int Frame = Q->frameWidth();
  const int RowH = RowHeightOf(this, Q);
  const int Top = (Index - TopIndex()) * RowH;
  return Rect(0, Top, Width() - 2 * Frame, Top + RowH);
}

void TListBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
  if (Index < 0 || Index >= Items()->Count()) return;
  // A handler replaces the default drawing entirely.
  if (FOnDrawItem) {
    FOnDrawItem(this, Index, Rect, State);
    return;
  }
  // With a clear brush the text leaves the background already painted behind it visible.
  Canvas()->Brush()->SetStyle(bsClear);
  Canvas()->TextOut(Rect.Left + 2, Rect.Top, Items()->Strings(Index));
}

namespace {

void RegisterListBoxClasses() {
  // Local, because this runs during static initialisation.
  const std::vector<std::string> StyleNames = {"lbStandard", "lbOwnerDrawFixed",
                                               "lbOwnerDrawVariable"};
  // The defaults given for Color and TabStop repeat what the constructor sets, so change them
  // together.
  RegisterPublished<TListBox, TWinControl>(TPropList{
      ColorProp("Color", &TListBox::Color, &TListBox::SetColor, clWindow),
      BoolProp("TabStop", &TListBox::TabStop, &TListBox::SetTabStop, true),
      EnumProp("Style", &TListBox::Style, &TListBox::SetStyle, StyleNames, lbStandard),
      IntProp("ItemHeight", &TListBox::ItemHeight, &TListBox::SetItemHeight, 16),
      BoolProp("Sorted", &TListBox::Sorted, &TListBox::SetSorted, false),
      ObjectProp(
          "Items", [](TListBox* L) { return L->Items(); },
          [](TListBox* L, TStrings* S) { L->SetItems(S); }),
      EventProp("OnDrawItem", &TListBox::OnDrawItem, &TListBox::SetOnDrawItem),
  });
  RegisterClass<TListBox>();
}

// Runs while the program starts: the layer is linked whole, so every program that links
// it has this unit and its classes (orvik_library REGISTERS).
const bool ListBoxRegistered = (RegisterListBoxClasses(), true);

}  // namespace

}  // namespace vcl
