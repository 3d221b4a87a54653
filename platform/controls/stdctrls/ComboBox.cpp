// The combo box over a QComboBox, with live Items and owner-drawn items.

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "platform/controls/StdCtrls.h"
#include "platform/controls/private/ControlStrings.h"
#include "platform/controls/private/OwnerDraw.h"
#include "platform/controls/private/QtForwarder.h"
#include "platform/controls/private/StyledSize.h"
#include "platform/streaming/TypInfo.h"

namespace vcl {

namespace {

QComboBox* ComboOf(const TComboBox* C) { return static_cast<QComboBox*>(WidgetOf(C)); }

bool Editable(TComboBoxStyle S) { return S == csDropDown || S == csSimple; }

// The items as the widget sees them: read from Items (or made by the virtual items'
// function) when a row is shown, so that filling a long list costs the widget nothing but
// one reset. Rows keeps the count the widget was last told of; the host changes it
// between the begin and end notices of each change.
class TComboItemModel : public QAbstractListModel {
public:
  TComboItemModel(const TComboBox* Combo, QObject* Parent)
      : QAbstractListModel(Parent), FCombo(Combo), FRows(Combo->ItemCount()) {}
  int rowCount(const QModelIndex& Parent = QModelIndex()) const override {
    return Parent.isValid() ? 0 : FRows;
  }
  QVariant data(const QModelIndex& Index, int Role) const override {
    if (!FCombo || !Index.isValid() || Index.row() >= FRows || Index.row() >= FCombo->ItemCount())
      return QVariant();
    if (Role != Qt::DisplayRole && Role != Qt::EditRole) return QVariant();
    return QString::fromStdString(FCombo->ItemText(Index.row()));
  }
  void Inserted(int Index) {
    beginInsertRows(QModelIndex(), Index, Index);
    ++FRows;
    endInsertRows();
  }
  void Deleted(int Index) {
    beginRemoveRows(QModelIndex(), Index, Index);
    --FRows;
    endRemoveRows();
  }
  void Changed(int Index) { emit dataChanged(index(Index), index(Index)); }
  void Reset() {
    beginResetModel();
    FRows = FCombo ? FCombo->ItemCount() : 0;
    endResetModel();
  }
  // The control is going: no more items to read.
  void Detach() {
    beginResetModel();
    FCombo = nullptr;
    FRows = 0;
    endResetModel();
  }

private:
  const TComboBox* FCombo;
  int FRows;
};

}  // namespace

struct TComboBox::THost : TStringsHost {
  explicit THost(TComboBox* C) : Combo(C), Items(this) {}
  bool SortedLines() const override { return Combo->FSorted; }
  // Runs Notice on the widget's item model, then brings the selection back.
  template <class F>
  void Tell(F Notice) {
    Combo->FPushing = true;
    Notice(*Model);
    Combo->FPushing = false;
    Combo->PushIndex();
  }
  // Virtual items do not come from Items: Items' changes are no news for the widget then.
  bool Live(bool Updating) const {
    return !Updating && Combo->HandleAllocated() && Model && !Combo->VirtualItems();
  }
  void LineInserted(int Index, bool Updating) override {
    if (Combo->VirtualItems()) return;  // the selection is on the virtual items
    if (Combo->FItemIndex >= Index) ++Combo->FItemIndex;
    if (Live(Updating)) Tell([&](TComboItemModel& M) { M.Inserted(Index); });
  }
  void LineDeleted(int Index, bool Updating) override {
    if (Combo->VirtualItems()) return;  // the selection is on the virtual items
    if (Combo->FItemIndex == Index) Unselect();
    else if (Combo->FItemIndex > Index) --Combo->FItemIndex;
    if (Live(Updating)) Tell([&](TComboItemModel& M) { M.Deleted(Index); });
  }
  void LineChanged(int Index, bool Updating) override {
    if (Combo->VirtualItems()) return;  // the selection is on the virtual items
    if (Combo->FItemIndex == Index && !Editable(Combo->FStyle)) Combo->FText = Items.Strings(Index);
    if (Live(Updating)) Tell([&](TComboItemModel& M) { M.Changed(Index); });
  }
  void LineMoved(int From, int To, bool Updating) override {
    if (Combo->VirtualItems()) return;  // the selection is on the virtual items
    int& I = Combo->FItemIndex;
    if (I == From) I = To;
    else if (From < I && I <= To) --I;
    else if (To <= I && I < From) ++I;
    if (Live(Updating))
      Tell([&](TComboItemModel& M) {
        M.Deleted(From);
        M.Inserted(To);
      });
  }
  void LinesCleared(bool Updating) override {
    if (Combo->VirtualItems()) return;  // the selection is on the virtual items
    Unselect();
    if (Updating || !Combo->HandleAllocated()) return;
    Combo->PushItems();
  }
  void LinesReset() override { Combo->PushItems(); }
  void Unselect() {
    Combo->FItemIndex = -1;
    if (!Editable(Combo->FStyle)) Combo->FText.clear();
  }
  TComboBox* Combo;
  TControlStrings Items;
  TComboItemModel* Model = nullptr;  // owned by the widget
};

// The closed box of an owner-drawn combo shows its selected item through DrawItem.
class TComboWidget : public TQtForwarder<QComboBox> {
public:
  TComboWidget(TControl* Control, unsigned Flags) : TQtForwarder<QComboBox>(Control, Flags) {}

protected:
  void paintEvent(QPaintEvent* E) override;
};

struct TComboAccess {
  static bool OwnerDraw(TControl* C) { return static_cast<TComboBox*>(C)->OwnerDraw(); }
  // The user picked item Index (mouse or keys).
  static void Picked(TComboBox* C, int Index) {
    if (C->FPushing || EventsQuiet(C)) return;
    if (Index < 0 || Index >= C->ItemCount()) return;
    C->FItemIndex = Index;
    C->FText = C->ItemText(Index);
    C->Click();
    C->Change();
  }
  // The user typed into the edit.
  static void Typed(TComboBox* C, const QString& Text) {
    if (C->FPushing || EventsQuiet(C)) return;
    const std::string T = Text.toStdString();
    if (T == C->FText) return;
    C->FText = T;
    C->FItemIndex = -1;
    for (int I = 0; I < C->ItemCount(); ++I)
      if (C->ItemText(I) == T) {
        C->FItemIndex = I;
        break;
      }
    C->Change();
  }
  static void PaintEdit(TComboBox* C, QPainter* P, const QRect& R, bool Focused) {
    const int Index = C->FItemIndex;
    TOwnerDrawState S{odComboBoxEdit};
    if (!C->Enabled()) S.Include(odDisabled).Include(odGrayed);
    else if (Focused) S.Include(odSelected).Include(odFocused);
    PaintItemOnCanvas(C->Canvas(), C, P, RectFromQt(R), S, [&] {
      if (Index >= 0 && Index < C->ItemCount()) C->DrawItem(Index, RectFromQt(R), S);
    });
  }
};

void TComboWidget::paintEvent(QPaintEvent* E) {
  bool Own = false;
  Dispatch([&](TControl* C) { Own = TComboAccess::OwnerDraw(C); });
  // Its frame over what can be seen, for a box stored huge (private/StyledSize.h).
  const QRect Frame = StyledRect(rect(), E->rect());
  if (!Own && Frame == rect()) {
    QComboBox::paintEvent(E);
    if (hasFocus()) DrawFocusMark(this);
    return;
  }
  QStylePainter P(this);
  QStyleOptionComboBox Opt;
  initStyleOption(&Opt);
  Opt.rect = Frame;
  if (!Own) {
    P.drawComplexControl(QStyle::CC_ComboBox, Opt);
    P.drawControl(QStyle::CE_ComboBoxLabel, Opt);
    return;
  }
  Opt.currentText.clear();
  Opt.currentIcon = QIcon();
  P.drawComplexControl(QStyle::CC_ComboBox, Opt);
  const QRect R =
      style()->subControlRect(QStyle::CC_ComboBox, &Opt, QStyle::SC_ComboBoxEditField, this);
  const bool Focused = hasFocus();
  Dispatch(
      [&](TControl* C) { TComboAccess::PaintEdit(static_cast<TComboBox*>(C), &P, R, Focused); });
}

TComboBox::TComboBox(TComponent* AOwner)
    : TWinControl(AOwner),
      FHost(std::make_unique<THost>(this)),
      FCanvas(std::make_unique<TCanvas>()) {
  SetBounds(0, 0, 145, 21);
  SetTabStop(true);
  SetColor(clWindow);
}

TComboBox::~TComboBox() {
  IncludeState(csDestroying);
  // The widget outlives the items (the base class frees it).
  if (FHost->Model) FHost->Model->Detach();
}

TStrings* TComboBox::Items() const { return &FHost->Items; }

void TComboBox::SetItems(TStrings* Value) { FHost->Items.Assign(Value); }

HWND TComboBox::CreateWidget() {
  auto* Q = new TComboWidget(this, ffNativeInput);
  FHost->Model = new TComboItemModel(this, Q);
  Q->setModel(FHost->Model);
  TOwnerDrawDelegate::THooks Hooks;
  Hooks.Active = [this] { return OwnerDraw(); };
  Hooks.ItemHeight = [this] { return FItemHeight; };
  Hooks.Count = [this] { return ItemCount(); };
  Hooks.Paint = [this](QPainter* P, int Index, const QRect& R, TOwnerDrawState S) {
    PaintItemOnCanvas(Canvas(), this, P, RectFromQt(R), S,
                      [&] { DrawItem(Index, RectFromQt(R), S); });
  };
  Q->setItemDelegate(new TOwnerDrawDelegate(Q, std::move(Hooks), Q));
  QObject::connect(Q, &QComboBox::activated, Q, [Q](int Index) {
    Q->Dispatch([&](TControl* C) { TComboAccess::Picked(static_cast<TComboBox*>(C), Index); });
  });
  return HandleOf(Q);
}

void TComboBox::WidgetCreated() {
  ApplyStyle();
  PushItems();
}

// The line edit comes and goes with the style; it is wired each time it comes.
void TComboBox::ApplyStyle() {
  if (!HandleAllocated()) return;
  QComboBox* Q = ComboOf(this);
  FPushing = true;
  Q->setEditable(Editable(FStyle));
  Q->setMaxVisibleItems(FDropDownCount);
  if (QLineEdit* E = Q->lineEdit()) {
    E->setText(QString::fromStdString(FText));
    auto* F = static_cast<TComboWidget*>(Q);
    QObject::connect(E, &QLineEdit::textEdited, E, [F](const QString& T) {
      F->Dispatch([&](TControl* C) { TComboAccess::Typed(static_cast<TComboBox*>(C), T); });
    });
  }
  FPushing = false;
  ColorChanged();
  Q->update();
}

void TComboBox::PushItems() {
  if (!HandleAllocated()) return;
  FPushing = true;
  FHost->Model->Reset();
  FPushing = false;
  PushIndex();
}

void TComboBox::PushIndex() {
  if (!HandleAllocated()) return;
  QComboBox* Q = ComboOf(this);
  FPushing = true;
  if (Q->currentIndex() != FItemIndex) Q->setCurrentIndex(FItemIndex);
  if (QLineEdit* E = Q->lineEdit())
    if (E->text().toStdString() != FText) E->setText(QString::fromStdString(FText));
  FPushing = false;
  Q->update();
}

void TComboBox::ColorChanged() {
  if (!HandleAllocated()) return;
  QWidget* W = WidgetOf(this);
  QPalette P = W->palette();
  P.setColor(QPalette::Base, QColorFromColor(Color()));
  if (!Editable(FStyle)) P.setColor(QPalette::Button, QColorFromColor(Color()));
  W->setPalette(P);
}

void TComboBox::SetStyle(TComboBoxStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  if (!Editable(FStyle)) FText = FItemIndex >= 0 ? ItemText(FItemIndex) : std::string();
  ApplyStyle();
}

void TComboBox::SetItemHeight(int Value) {
  if (Value < 1) Value = 1;
  if (Value == FItemHeight) return;
  FItemHeight = Value;
  if (HandleAllocated()) ComboOf(this)->view()->doItemsLayout();
}

void TComboBox::SetDropDownCount(int Value) {
  if (Value < 1) Value = 1;
  if (Value == FDropDownCount) return;
  FDropDownCount = Value;
  if (HandleAllocated()) ComboOf(this)->setMaxVisibleItems(Value);
}

void TComboBox::SetSorted(bool Value) {
  if (Value == FSorted) return;
  FSorted = Value;
  if (!Value) return;
  // The selected item stays selected where sorting puts it.
  const std::string Selected = FItemIndex >= 0 ? Items()->Strings(FItemIndex) : std::string();
  const bool HadSelection = FItemIndex >= 0;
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

void TComboBox::SetItemIndex(int Value) {
  if (Value < 0 || Value >= ItemCount()) Value = -1;
  if (Value == FItemIndex) return;
  FItemIndex = Value;
  FText = Value >= 0 ? ItemText(Value) : std::string();
  PushIndex();
}

void TComboBox::SetVirtualItems(int Count, std::function<std::string(int Index)> Text) {
  if (Count < 0 || !Text) {
    Count = -1;
    Text = nullptr;
  }
  if (Count >= 0 && !VirtualItems()) {
    Items()->Clear();
    // Asking every item for its width would walk them all.
    if (HandleAllocated())
      ComboOf(this)->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  }
  FVirtualCount = Count;
  FVirtualText = std::move(Text);
  if (FItemIndex >= ItemCount()) FItemIndex = -1;
  if (!Editable(FStyle)) FText = FItemIndex >= 0 ? ItemText(FItemIndex) : std::string();
  PushItems();
}

int TComboBox::ItemCount() const { return VirtualItems() ? FVirtualCount : Items()->Count(); }

std::string TComboBox::ItemText(int Index) const {
  if (Index < 0 || Index >= ItemCount()) return std::string();
  return VirtualItems() ? FVirtualText(Index) : Items()->Strings(Index);
}

void TComboBox::SetText(const std::string& Value) {
  if (Editable(FStyle)) {
    if (Value == FText) return;
    FText = Value;
    FItemIndex = -1;
    for (int I = 0; I < ItemCount(); ++I)
      if (ItemText(I) == Value) {
        FItemIndex = I;
        break;
      }
  } else if (VirtualItems()) {
    FItemIndex = -1;
    for (int I = 0; I < ItemCount(); ++I)
      if (ItemText(I) == Value) {
        FItemIndex = I;
        break;
      }
    FText = FItemIndex >= 0 ? ItemText(FItemIndex) : std::string();
  } else {
    // A list without an edit can only show one of its items.
    const int I = Items()->IndexOf(Value);
    FItemIndex = I;
    FText = I >= 0 ? Items()->Strings(I) : std::string();
  }
  PushIndex();
}

bool TComboBox::DroppedDown() const {
  return HandleAllocated() && ComboOf(this)->view()->isVisible();
}

void TComboBox::SetDroppedDown(bool Value) {
  if (Value == DroppedDown()) return;
  if (Value) ComboOf(this)->showPopup();
  else ComboOf(this)->hidePopup();
}

void TComboBox::Change() {
  if (FOnChange) FOnChange(this);
}

void TComboBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
  if (Index < 0 || Index >= ItemCount()) return;
  if (FOnDrawItem) {
    FOnDrawItem(this, Index, Rect, State);
    return;
  }
  Canvas()->Brush()->SetStyle(bsClear);
  Canvas()->TextOut(Rect.Left + 2, Rect.Top + (Rect.Height() - Canvas()->TextHeight("")) / 2,
                    ItemText(Index));
}

namespace {

void RegisterComboBoxClasses() {
  // Local, because this runs during static initialisation.
  const std::vector<std::string> StyleNames = {"csDropDown", "csSimple", "csDropDownList",
                                               "csOwnerDrawFixed", "csOwnerDrawVariable"};
  RegisterPublished<TComboBox, TWinControl>(TPropList{
      ColorProp("Color", &TComboBox::Color, &TComboBox::SetColor, clWindow),
      BoolProp("TabStop", &TComboBox::TabStop, &TComboBox::SetTabStop, true),
      EnumProp("Style", &TComboBox::Style, &TComboBox::SetStyle, StyleNames, csDropDown),
      IntProp("DropDownCount", &TComboBox::DropDownCount, &TComboBox::SetDropDownCount, 8),
      IntProp("ItemHeight", &TComboBox::ItemHeight, &TComboBox::SetItemHeight, 16),
      BoolProp("Sorted", &TComboBox::Sorted, &TComboBox::SetSorted, false),
      ObjectProp(
          "Items", [](TComboBox* C) { return C->Items(); },
          [](TComboBox* C, TStrings* S) { C->SetItems(S); }),
      StrProp(
          "Text", [](TComboBox* C) { return C->Text(); },
          [](TComboBox* C, const std::string& S) { C->SetText(S); }),
      EventProp("OnChange", &TComboBox::OnChange, &TComboBox::SetOnChange),
      EventProp("OnDrawItem", &TComboBox::OnDrawItem, &TComboBox::SetOnDrawItem),
  });
  RegisterClass<TComboBox>();
}

// Runs while the program starts: the layer is linked whole, so every program that links
// it has this unit and its classes (orvik_library REGISTERS).
const bool ComboBoxRegistered = (RegisterComboBoxClasses(), true);

}  // namespace

}  // namespace vcl
