#pragma once
// Private to platform/controls: owner-drawn items of list and combo boxes. The delegate
// hands each item's painting to the control (through its forwarder, so the control must
// be alive and no exception reaches Qt) and gives each item the control's item height.

#include <QStyledItemDelegate>

#include <functional>

#include "platform/controls/StdCtrls.h"
#include "platform/controls/private/QtForwarder.h"

namespace vcl {

class TOwnerDrawDelegate : public QStyledItemDelegate {
public:
  struct THooks {
    // True while the control draws its items itself.
    std::function<bool()> Active;
    std::function<int()> ItemHeight;
    // Paints item Index (valid) into R with P.
    std::function<void(QPainter* P, int Index, const QRect& R, TOwnerDrawState State)> Paint;
    std::function<int()> Count;
  };
  TOwnerDrawDelegate(TForwarderBase* Forwarder, THooks Hooks, QObject* Parent)
      : QStyledItemDelegate(Parent), FForwarder(Forwarder), FHooks(std::move(Hooks)) {}

  void paint(QPainter* P, const QStyleOptionViewItem& Option,
             const QModelIndex& Index) const override;
  QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;

private:
  TForwarderBase* FForwarder;
  THooks FHooks;
};

// Opens Canvas on P for one item, fills R in the colours of State with Control's font
// (see TDrawItemEvent), runs Draw and closes the canvas again, also when Draw throws.
void PaintItemOnCanvas(TCanvas* Canvas, const TControl* Control, QPainter* P, TRect R,
                       TOwnerDrawState State, const std::function<void()>& Draw);

// Qt's item state as the platform's.
TOwnerDrawState OwnerDrawStateOf(const QStyleOptionViewItem& Option);

inline TRect RectFromQt(const QRect& R) {
  return Rect(R.left(), R.top(), R.right() + 1, R.bottom() + 1);
}

}  // namespace vcl
