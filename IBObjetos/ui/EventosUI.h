// Events of the in-house controls: plain callables that the form assigns and the control fires
// only when assigned. A handler runs synchronously, so it can set the control's public fields
// (CancelaAccion, Valid, MensajeValidacion ...) before the control reads them back.
#pragma once

#include <QChar>
#include <QPoint>
#include <Qt>
#include <functional>

class QObject;

using TNotifyEvent = std::function<void(QObject* sender)>;
// The key may be changed or set to QChar() (0) to swallow it.
using TKeyPressEvent = std::function<void(QObject* sender, QChar& key)>;
// Qt key code and modifiers; the handler sets the key to 0 to swallow it.
using TKeyEvent = std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)>;
using TMouseEvent =
    std::function<void(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos)>;
