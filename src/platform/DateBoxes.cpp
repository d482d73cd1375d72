#include "DateBoxes.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <algorithm>

namespace {

// The separator of the rules' one text: the boxes themselves hold digits only.
constexpr char16_t kSeparator = u'.';

bool IsModifierKey(int key) {
    switch (key) {
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_AltGr:
    case Qt::Key_Meta: case Qt::Key_CapsLock: case Qt::Key_NumLock: return true;
    default: return false;
    }
}

}  // namespace

DateBoxes::DateBoxes(QLineEdit* day, QLineEdit* month, QLineEdit* year, QObject* parent)
    : QObject(parent), boxes_{day, month, year} {
    for (QLineEdit* box : {day, month, year}) box->installEventFilter(this);
}

bool DateBoxes::Whole() const {
    return std::all_of(boxes_.begin(), boxes_.end(), [](const auto& box) { return !box.isNull(); });
}

int DateBoxes::BoxOf(const QObject* object) const {
    for (int box = 0; box < 3; ++box) {
        if (boxes_[box] == object) return box;
    }
    return -1;
}

QString DateBoxes::Joined() const {
    return boxes_[0]->text() + kSeparator + boxes_[1]->text() + kSeparator + boxes_[2]->text();
}

int DateBoxes::StartOf(int box) const {
    int start = 0;
    for (int before = 0; before < box; ++before) start += boxes_[before]->text().size() + 1;
    return start;
}

DateTimeTyping& DateBoxes::Typing(int box) {
    // A text the window set (today offered, a day picked in the calendar, a refusal's own) is
    // where the typing starts from.
    const QString joined = Joined();
    if (joined != typing_.Text()) typing_.EditedInPlace(joined);
    const QLineEdit* edit = boxes_[box];
    const int caret = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    typing_.Place(StartOf(box) + caret, edit->selectionLength());
    return typing_;
}

void DateBoxes::Show(bool follow) {
    const QString& text = typing_.Text();
    const QStringList parts = text.split(kSeparator);
    // Digits typed after a mark that ends the year belong to no part: they show as typed, in
    // the year's box, for the window to refuse.
    const QString texts[3] = {parts.value(0), parts.value(1), parts.mid(2).join(kSeparator)};
    for (int box = 0; box < 3; ++box) {
        if (boxes_[box]->text() != texts[box]) boxes_[box]->setText(texts[box]);
    }
    const int start = typing_.SelectionStart();
    const int box = std::min(static_cast<int>(text.left(start).count(kSeparator)), 2);
    QLineEdit* edit = boxes_[box];
    if (follow && !edit->hasFocus()) {
        moving_ = true;
        edit->setFocus(Qt::OtherFocusReason);
        moving_ = false;
    }
    const int at = std::clamp(start - StartOf(box), 0, static_cast<int>(edit->text().size()));
    const int length = std::min(typing_.SelectionLength(), static_cast<int>(edit->text().size()) - at);
    if (length > 0) edit->setSelection(at, length);
    else edit->setCursorPosition(at);
}

void DateBoxes::StartTyping() {
    if (!Whole()) return;
    Typing(0).StartTyping();
    Show(true);
}

void DateBoxes::EndTyping() {
    // The focus moving from box to box with the typing is no leaving.
    if (moving_ || !Whole()) return;
    // A text the window set since the last key is no typing to end.
    const QString before = Joined();
    if (before != typing_.Text()) {
        typing_.EditedInPlace(before);
        return;
    }
    typing_.EndTyping();
    if (typing_.Text() != before) Show(false);
}

bool DateBoxes::Key(int box, const QKeyEvent& event) {
    const int key = event.key();
    // Shift pressed on its own for a "/" comes between a digit and the mark.
    if (IsModifierKey(key)) return false;
    // Enter goes on to the window, which takes the date or refuses it.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        EndTyping();
        return false;
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (key == Qt::Key_Tab && modifiers == Qt::NoModifier) {
        DateTimeTyping& typing = Typing(box);
        if (box == 2 && !typing.JustMovedOn()) return false;
        typing.Move(1);
        Show(true);
        return true;
    }
    if (key == Qt::Key_Backtab) {
        if (box == 0) return false;
        Typing(box).Move(-1);
        Show(true);
        return true;
    }
    if (event.matches(QKeySequence::Paste)) {
        Typing(box).Paste(QGuiApplication::clipboard()->text());
        Show(true);
        return true;
    }
    const QString typed = event.text();
    const bool plain = !(modifiers & ~(Qt::ShiftModifier | Qt::GroupSwitchModifier));
    const QChar c = plain && typed.size() == 1 ? typed.front() : QChar();
    if (!c.isNull() && c.isPrint()) {
        Typing(box).Type(c);
        Show(true);
        return true;
    }
    if (key == Qt::Key_Backspace && modifiers == Qt::NoModifier) {
        DateTimeTyping& typing = Typing(box);
        if (typing.BackspaceTakesBackAKey()) {
            typing.Backspace();
            Show(true);
            return true;
        }
    }
    // The text's own keys: Backspace and Delete as in any line of text, the arrows, Home, End,
    // Ctrl+A, Ctrl+Z. The typing goes on from what they leave.
    typing_.ForgetTyping();
    return false;
}

bool DateBoxes::eventFilter(QObject* watched, QEvent* event) {
    // A box being destroyed is a line edit no more, and its text is gone with it.
    const int box = qobject_cast<QLineEdit*>(watched) && Whole() ? BoxOf(watched) : -1;
    if (box < 0) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (Key(box, *static_cast<QKeyEvent*>(event))) return true;
        break;
    case QEvent::FocusIn:
        if (!moving_) typing_.ForgetTyping();
        break;
    case QEvent::FocusOut:
        EndTyping();
        break;
    case QEvent::MouseButtonPress:
        typing_.ForgetTyping();
        break;
    case QEvent::MouseButtonRelease: {
        // The box's own field places the caret first; then, after a click (not after a drag
        // that selected text of its own), the whole box is selected.
        QLineEdit* edit = boxes_[box];
        edit->event(event);
        if (!edit->hasSelectedText()) edit->selectAll();
        return true;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
