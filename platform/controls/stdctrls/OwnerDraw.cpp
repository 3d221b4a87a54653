// Owner-drawn items of list and combo boxes.

#include "platform/controls/private/OwnerDraw.h"

#include <QPainter>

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
}

QSize TOwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& Option,
                                   const QModelIndex& Index) const {
  QSize Size = QStyledItemDelegate::sizeHint(Option, Index);
  FForwarder->Dispatch([&](TControl*) {
    if (FHooks.Active()) Size.setHeight(FHooks.ItemHeight());
  });
  return Size;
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
