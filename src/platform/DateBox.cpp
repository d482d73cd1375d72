/*
 * Ticks the box and forwards the digit to its date field when a plain digit is typed on it, and
 * draws its focus frame whenever it has the focus.
 */
#include "DateBox.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

DateBox::DateBox(QWidget* parent) : QCheckBox(parent) {}

void DateBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // With KeyboardFocusChange added, the style draws the frame even when the focus came by mouse
    // or the window opened on the box.
    if (hasFocus()) option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    painter.drawControl(QStyle::CE_CheckBox, option);
}

void DateBox::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    // Shift and keypad still give a plain digit; any other modifier leaves the key to the
    // checkbox.
    const bool plain = !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    if (!field_ || !plain || typed.size() != 1 || !typed.front().isDigit()) {
        QCheckBox::keyPressEvent(event);
        return;
    }
    setChecked(true);
    // setChecked emits no clicked, so it is emitted here for the owner to react before the digit
    // is sent.
    emit clicked(true);
    // The owner has given the field the typing; the digit is the first one typed there.
    if (field_ && field_->isEnabled()) {
        QKeyEvent digit(event->type(), event->key(), event->modifiers(), event->text(),
                        event->isAutoRepeat(), static_cast<quint16>(event->count()));
        QCoreApplication::sendEvent(field_, &digit);
    }
    event->accept();
}
