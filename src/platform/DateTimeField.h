#pragma once
// The field of a date-time picker: the day, month and year, or the hour, minute and second, typed
// part by part as they are written.

#include <QAbstractSpinBox>
#include <QDate>
#include <QTime>
#include <functional>
#include <optional>

#include "DateTimeTyping.h"
#include "StandardControls.h"

class QCalendarWidget;
class QWidget;

// The field owns its text: nothing but its typing rules (DateTimeTyping, where each is written
// beside the code that keeps it) turns what is on show into a value, and nothing puts an earlier
// value back. A text that makes no whole value stays on show exactly as it is whatever comes next
// but typing: Tab, a click elsewhere, the window hidden and shown, a message box. (A date edit of
// the toolkit keeps a value of its own beside the text and ran its parser on every move of the
// caret or step, putting back the last whole value or parts of it; the window then saved a date
// nobody typed.) The field hands every key, paste, click, step and change of focus to those
// rules and shows the text and selection they give.
//
// Tab and Shift+Tab leave the field wherever the caret is; Home, End and the text's own keys
// with Ctrl or Shift edit and move in the text on show as in any line of text. Steps come from
// Up, Down, Page Up, Page Down, the buttons of a time and the wheel, which steps the part under
// the pointer.
//
// A date field has a drop-down calendar, every week of its month on show whole: a day picked there
// is the value, shown whole; closed by Esc or a click elsewhere it leaves the text as it was.
class DateTimeField : public QAbstractSpinBox {
    Q_OBJECT
public:
    DateTimeField(QWidget* parent, DateTimePicker::Format format);

    // Called whenever the user changed the text on show.
    std::function<void()> onEdited;

    // The whole date or time of day the text on show makes, if it makes one. A date before 1970
    // or past the last year a date may have is none.
    std::optional<QDate> ShownDate() const;
    std::optional<QTime> ShownTime() const;
    bool ShowsWholeValue() const;
    // Every part empty: nothing but separators (or nothing) on show.
    bool ShowsNoParts() const;

    // Shows a value set by the program (an invalid or out-of-range one shows as no value);
    // `madeUp`, a time the program made up (see DateTimeTyping::ShowTime).
    void ShowDate(const QDate& date);
    void ShowTime(const QTime& time, bool madeUp = false);

    // Ready for a whole value typed afresh: the first part selected, nothing typed into it yet.
    void StartTyping();

    // Reads `text` as if its characters were typed over the field (the part at the caret, when
    // it holds no separator).
    void Paste(const QString& text);

    // The drop-down calendar, opened on the day on show (a date field only).
    void OpenCalendar();
    QWidget* CalendarPopup() const { return popup_; }

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void stepBy(int steps) override;
    QSize sizeHint() const override;

protected:
    StepEnabled stepEnabled() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool IsDate() const { return typing_.IsDate(); }
    bool Editable() const { return isEnabled() && !isReadOnly(); }
    // The typing rules, told first where the caret or selection now stands in the text.
    DateTimeTyping& Typing() const;
    // Puts on show the text and selection the typing rules give; a change of the text by the
    // user is reported.
    void ShowTyping(bool byUser = true);
    // Backspace (or Delete) as the typing rules read it.
    void EditAsText(bool backspace);
    QRect ArrowRect() const;
    void PlaceEdit();
    void PickDay(const QDate& day);

    mutable DateTimeTyping typing_;
    bool settingText_ = false; // the text is being put on show by the field itself
    int wheelTurned_ = 0;      // the wheel's turn not yet made a step
    QWidget* popup_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
};
