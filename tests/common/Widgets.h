#pragma once
// How tests reach the toolkit behind the controls: a control's widget (vcl::WidgetOf,
// made on first use) and the widget its children sit in (vcl::ContainerWidgetOf), the
// toolkit conversions (vcl::ShiftFromQt and its kin), and keys sent to a widget as the
// window system sends them. Tests include this header instead of the platform's private
// ones, so that the platform may rearrange those; this is the one place that knows them.

#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

#include "platform/controls/private/QtForwarder.h"

namespace testcommon {

// A press and a release of Key on W, with Mods held and the Text the key types.
inline void SendKey(QWidget* W, int Key, Qt::KeyboardModifiers Mods = Qt::NoModifier,
                    const QString& Text = {}) {
  QKeyEvent Press(QEvent::KeyPress, Key, Mods, Text);
  QCoreApplication::sendEvent(W, &Press);
  QKeyEvent Release(QEvent::KeyRelease, Key, Mods, Text);
  QCoreApplication::sendEvent(W, &Release);
}

inline void SendKey(QWidget* W, int Key, const QString& Text) {
  SendKey(W, Key, Qt::NoModifier, Text);
}

}  // namespace testcommon
