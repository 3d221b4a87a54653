// Owner-drawn items of list and combo boxes.

#include "platform/controls/private/OwnerDraw.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace vcl {

TOwnerDrawState OwnerDrawStateOf(const QStyleOptionViewItem& Option) {
  TOwnerDrawState S;
  if (Option.state & QStyle::State_Selected) S.Include(odSelected);
  if (!(Option.state & QStyle::State_Enabled)) S.Include(odDisabled).Include(odGrayed);
  if (Option.state & QStyle::State_HasFocus) S.Include(odFocused);
  return S;
}

void TOwnerDrawDelegate::paint(QPainter* P, const QStyleOptionViewItem& Option,
                               const QModelIndex& Index) const {
  bool Active = false;
  FForwarder->Dispatch([&](TControl*) { Active = FHooks.Active(); });
  if (!Active) {
    QStyledItemDelegate::paint(P, Option, Index);
    return;
  }
  const int Row = Index.row();
  const TOwnerDrawState State = OwnerDrawStateOf(Option);
  FForwarder->Dispatch([&](TControl*) {
    if (Row >= 0 && Row < FHooks.Count()) FHooks.Paint(P, Row, Option.rect, State);
  });
  // The focused item gets the focus frame after the owner's drawing, as the platform
  // draws it: an owner-drawn list shows where the focus is.
  if (State.Contains(odFocused) && Option.widget) {
    QStyleOptionFocusRect Focus;
    Focus.initFrom(Option.widget);
    Focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_HasFocus;
    Focus.rect = Option.rect;
    Focus.backgroundColor =
        Option.palette.color(State.Contains(odSelected) ? QPalette::Highlight : QPalette::Base);
    Option.widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &Focus, P, Option.widget);
  }
}

QSize TOwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& Option,
                                   const QModelIndex& Index) const {
  // An owner-drawn item is as high as the control says, and its text is the owner's to
  // measure: the toolkit's measure would lay out the whole text of every item.
  bool Active = false;
  int Height = 0;
  FForwarder->Dispatch([&](TControl*) {
    Active = FHooks.Active();
    if (Active) Height = FHooks.ItemHeight();
  });
  if (Active) return QSize(Option.rect.width(), Height);
  return QStyledItemDelegate::sizeHint(Option, Index);
}

void PaintItemOnCanvas(TCanvas* Canvas, const TControl* Control, QPainter* P, TRect R,
                       TOwnerDrawState State, const std::function<void()>& Draw) {
  P->save();
  BeginPaint(Canvas, P);
  struct TEnd {
    TCanvas* C;
    QPainter* P;
    ~TEnd() {
      C->ResetClip();
      EndPaint(C);
      P->restore();
    }
  } End{Canvas, P};
  Canvas->SetFont(Control->Font());
  Canvas->Pen()->SetColor(clBlack);
  Canvas->Pen()->SetWidth(1);
  Canvas->Pen()->SetStyle(psSolid);
  Canvas->Brush()->SetStyle(bsSolid);
  if (State.Contains(odDisabled)) {
    Canvas->Brush()->SetColor(clBtnFace);
    Canvas->Font()->SetColor(clGrayText);
  } else if (State.Contains(odSelected)) {
    Canvas->Brush()->SetColor(clHighlight);
    Canvas->Font()->SetColor(clHighlightText);
  } else {
    Canvas->Brush()->SetColor(Control->Color());
  }
  Canvas->SetClipRect(R);
  Canvas->FillRect(R);
  Draw();
}

}  // namespace vcl
