#pragma once
// A date written in three boxes of its own, day, month and year (every window's such date, made
// so by Dialog::TypeAsOneDate), typed as the date field of a picker is: the three boxes are one
// date to the typing rules of that field (DateTimeTyping), each part shown in its own box, and
// the focus goes with the part being typed.

#include <QObject>
#include <QPointer>
#include <array>

#include "DateTimeTyping.h"

class QKeyEvent;
class QLineEdit;

// What the boxes take, read by those rules:
// - Digits go into the box they began in; a box done by its digits (its digits full, or no
//   further digit could follow: a day "5") moves the typing, and the focus, on to the next box,
//   so "15042024" is 15, 04 and 2024.
// - Every mark people put between the parts ends a box: "15.04.2024", "15/4/2024", "15-4-2024",
//   "15 4 2024". Straight after a box was done by itself the mark is that move, and is passed
//   over.
// - Tab and Shift+Tab go to the next and the previous box as the field's Right and Left go to
//   its parts: Tab straight after a box was done by itself is that move, and is passed over, so
//   "15", Tab, "04", Tab, "2024" (as boxes that never moved on by themselves were typed) is
//   15.04.2024 too. Tab from the year (but straight after the month moved on to it) and
//   Shift+Tab from the day leave the date.
// - Backspace straight after a box was done by itself, or after a mark, takes that key back and
//   goes back to where it was typed ("16", Backspace, "5" is the 15th). Otherwise Backspace,
//   Delete, the arrows and the text's other keys edit the box as a line of text.
// - A paste by the keys (Ctrl+V, Shift+Insert) is read as the same keys typed: "15.04.2024"
//   pasted into the day fills the three boxes.
// - A click in a box selects the whole box, as a click in the field selects its part: digits
//   typed next are that part typed afresh.
// - Leaving the date (Tab out of it, a click elsewhere, or the window's OK through EndTyping)
//   ends the typing as leaving the field does: digits that ran on from one box into the next
//   ("4", "1") go back to the box they began in, shown as typed, for the window to refuse.
// The window reads and sets the boxes' texts as before; a text it sets is what the typing
// starts from.
class DateBoxes : public QObject {
    Q_OBJECT
public:
    DateBoxes(QLineEdit* day, QLineEdit* month, QLineEdit* year, QObject* parent);

    // Ready for a whole date typed afresh: the day has the focus, its text selected.
    void StartTyping();
    // The date is left without the focus leaving it (the window's OK): the typing ends as when
    // the focus leaves.
    void EndTyping();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int BoxOf(const QObject* object) const;
    // The three boxes' texts as the one text of the typing rules.
    QString Joined() const;
    // Where `box`'s text begins in that text.
    int StartOf(int box) const;
    // The typing rules, first told what the boxes show and where the caret of `box` stands.
    DateTimeTyping& Typing(int box);
    // Puts the text and selection the rules give into the boxes; with `follow` the box of the
    // part selected gets the focus.
    void Show(bool follow);
    // A key pressed in `box`; true when it was taken.
    bool Key(int box, const QKeyEvent& event);

    // All three boxes still there (they go before this object when the window goes).
    bool Whole() const;

    std::array<QPointer<QLineEdit>, 3> boxes_;
    DateTimeTyping typing_{DateTimeTyping::Format::ShortDate};
    bool moving_ = false;  // the focus is being moved by the typing itself
};
