#include "DateTimeField.h"

#include <QAction>
#include <QCalendarWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QVBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QWheelEvent>
#include <algorithm>

#include "DialogTemplate.h"
#include "SharedRoutines.h"

namespace {

bool IsModifierKey(int key) {
    switch (key) {
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_AltGr:
    case Qt::Key_Meta: case Qt::Key_CapsLock: case Qt::Key_NumLock: return true;
    default: return false;
    }
}

const QDate kFirstDay(1970, 1, 1);
const QDate kLastDay(kLastDateYear, 12, 31);

// The drop-down calendar of a date field, a popup window of its own. A click on the field's arrow
// while it is open closes it and does not open it again.
class CalendarDrop : public QFrame {
public:
    CalendarDrop(QWidget* field, std::function<QRect()> arrowOnScreen)
        : QFrame(field, Qt::Popup), arrowOnScreen_(std::move(arrowOnScreen)) {
        setObjectName(QStringLiteral("calendarDrop"));
        setFrameShape(QFrame::StyledPanel);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        calendar = new QCalendarWidget(this);
        UseCalendarLook(calendar);
        // Digits typed over the days would make a date of the calendar's own.
        calendar->setDateEditEnabled(false);
        calendar->setMinimumDate(kFirstDay);
        calendar->setMaximumDate(kLastDay);
        layout->addWidget(calendar);
    }

    QCalendarWidget* calendar = nullptr;

    // Grown, once shown and laid out, until every week row of the month shows whole. The
    // calendar's own size counts its bar and its rows of days but not the weekday headings set
    // between them, so its days were a row short and the view scrolled.
    void FitWeeks() {
        QTableView* days = Days();
        if (!days) return;
        const int needed = days->model()->rowCount() * days->verticalHeader()->minimumSectionSize();
        const int lacking = needed - days->viewport()->height();
        if (lacking > 0) resize(width(), height() + lacking);
    }

    // A view scrolled when the calendar was last open starts again at its first week.
    void ShowFirstWeek() {
        if (QTableView* days = Days()) days->scrollToTop();
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (arrowOnScreen_().contains(event->globalPosition().toPoint())) {
            setAttribute(Qt::WA_NoMouseReplay);
        }
        QFrame::mousePressEvent(event);
    }
    void hideEvent(QHideEvent* event) override {
        QFrame::hideEvent(event);
        parentWidget()->update();  // the arrow is drawn raised again
    }

private:
    QTableView* Days() const {
        return calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    }

    std::function<QRect()> arrowOnScreen_;
};

DateTimeTyping::Format TypingFormat(DateTimePicker::Format format) {
    switch (format) {
    case DateTimePicker::Format::ShortDate: return DateTimeTyping::Format::ShortDate;
    case DateTimePicker::Format::LongDate: return DateTimeTyping::Format::LongDate;
    case DateTimePicker::Format::Time: return DateTimeTyping::Format::Time;
    }
    return DateTimeTyping::Format::ShortDate;
}

}  // namespace

DateTimeField::DateTimeField(QWidget* parent, DateTimePicker::Format format)
    : QAbstractSpinBox(parent), typing_(TypingFormat(format)) {
    setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    // A date shows the arrow of its calendar where a time shows its step buttons.
    if (IsDate()) setButtonSymbols(QAbstractSpinBox::NoButtons);
    // Text comes in only by the keys and pastes read below.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    QLineEdit* edit = lineEdit();
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    edit->setAcceptDrops(false);
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textChanged, this, [this] {
        if (settingText_) return;
        // The text's own edits (cut, undo, Ctrl+Backspace): the text is what they leave.
        typing_.EditedInPlace(lineEdit()->text());
        if (onEdited) onEdited();
    });
    PlaceEdit();
}

// ---- the text on show ---------------------------------------------------------------------------

DateTimeTyping& DateTimeField::Typing() const {
    const QLineEdit* edit = lineEdit();
    typing_.Place(edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition(),
                  edit->selectionLength());
    return typing_;
}

void DateTimeField::ShowTyping(bool byUser) {
    QLineEdit* edit = lineEdit();
    const bool changed = typing_.Text() != edit->text();
    if (changed) {
        settingText_ = true;
        edit->setText(typing_.Text());
        settingText_ = false;
    }
    const int start = typing_.SelectionStart(), length = typing_.SelectionLength();
    const int shownStart = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    if (changed || start != shownStart || length != edit->selectionLength()) {
        if (length > 0) edit->setSelection(start, length);
        else edit->setCursorPosition(start);
    }
    if (byUser && changed && onEdited) onEdited();
}

void DateTimeField::EditAsText(bool backspace) {
    DateTimeTyping& typing = Typing();
    if (backspace && typing.BackspaceTakesBackAKey()) {
        // Back into the part done by the key typed last: no edit of the text's own.
        typing.Backspace();
        ShowTyping();
        return;
    }
    if (backspace) typing.Backspace();
    else typing.Delete();
    // The text's own edit makes the same change, so that its undo can take it back as in any
    // line of text; the typing rules have the last word.
    QLineEdit* edit = lineEdit();
    const QString before = edit->text();
    settingText_ = true;
    if (backspace) edit->backspace();
    else edit->del();
    settingText_ = false;
    if (edit->text() == typing.Text()) {
        if (edit->text() != before && onEdited) onEdited();
        return;
    }
    ShowTyping();
}

std::optional<QDate> DateTimeField::ShownDate() const { return typing_.Date(); }

std::optional<QTime> DateTimeField::ShownTime() const { return typing_.Time(); }

bool DateTimeField::ShowsWholeValue() const { return typing_.ShowsWholeValue(); }

bool DateTimeField::ShowsNoParts() const {
    const QString& text = typing_.Text();
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

void DateTimeField::ShowDate(const QDate& date) {
    typing_.ShowDate(date);
    ShowTyping(false);
}

void DateTimeField::ShowTime(const QTime& time, bool madeUp) {
    typing_.ShowTime(time, madeUp);
    ShowTyping(false);
}

void DateTimeField::StartTyping() {
    Typing().StartTyping();
    ShowTyping();
}

void DateTimeField::Paste(const QString& text) {
    Typing().Paste(text);
    ShowTyping();
}

QValidator::State DateTimeField::validate(QString& input, int&) const {
    // Never Invalid: the text's own edits (cut, undo) are not undone, whatever they leave.
    return typing_.PartsWritten(input) ? QValidator::Acceptable : QValidator::Intermediate;
}

void DateTimeField::fixup(QString&) const {
    // Nothing is mended: a text that is no whole value stays as it is.
}

// ---- steps --------------------------------------------------------------------------------------

QAbstractSpinBox::StepEnabled DateTimeField::stepEnabled() const {
    if (!Editable()) return StepNone;
    StepEnabled enabled = StepNone;
    if (Typing().CanStep(true)) enabled |= StepUpEnabled;
    if (Typing().CanStep(false)) enabled |= StepDownEnabled;
    return enabled;
}

void DateTimeField::stepBy(int steps) {
    if (!Editable() || steps == 0) return;
    Typing().Step(steps);
    ShowTyping();
}

void DateTimeField::wheelEvent(QWheelEvent* event) {
    event->accept();
    if (!Editable()) return;
    // A notch of the wheel is a step; a fine wheel's smaller turns add up to one.
    wheelTurned_ += event->angleDelta().y();
    const int steps = wheelTurned_ / QWheelEvent::DefaultDeltasPerStep;
    wheelTurned_ -= steps * QWheelEvent::DefaultDeltasPerStep;
    if (steps == 0) return;
    QLineEdit* edit = lineEdit();
    DateTimeTyping& typing = Typing();
    typing.ForgetTyping();
    typing.SelectPartAt(edit->cursorPositionAt(edit->mapFrom(this, event->position().toPoint())));
    if (typing.CanStep(steps > 0)) typing.Step(steps);
    ShowTyping();
}

// ---- keys, clicks and focus ---------------------------------------------------------------------

bool DateTimeField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit()) {
        if (event->type() == QEvent::MouseButtonPress) typing_.ForgetTyping();
        if (event->type() == QEvent::MouseButtonRelease) {
            // The text's own field places the caret first; then, after a click (not after a
            // drag that selected text of its own), the part under the caret is selected.
            lineEdit()->event(event);
            if (!lineEdit()->hasSelectedText()) {
                Typing().SelectPartAt(lineEdit()->cursorPosition());
                ShowTyping();
            }
            return true;
        }
    }
    return QAbstractSpinBox::eventFilter(watched, event);
}

void DateTimeField::focusInEvent(QFocusEvent* event) {
    typing_.ForgetTyping();
    QAbstractSpinBox::focusInEvent(event);
    Typing().FocusGained(event->reason() == Qt::MouseFocusReason);
    ShowTyping();
}

void DateTimeField::focusOutEvent(QFocusEvent* event) {
    if (!Editable()) typing_.ForgetTyping();
    Typing().EndTyping();
    ShowTyping();
    QAbstractSpinBox::focusOutEvent(event);
}

void DateTimeField::contextMenuEvent(QContextMenuEvent* event) {
    // The text's own menu, but its paste reads the text as typed keys.
    QMenu* menu = lineEdit()->createStandardContextMenu();
    // The menu's paste is known by the keys it names, whatever the language of its caption.
    const QString pasteKeys =
        QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* action : menu->actions()) {
        if (!action->text().endsWith(pasteKeys)) continue;
        action->setObjectName(QStringLiteral("edit-paste"));
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this,
                [this] { Paste(QGuiApplication::clipboard()->text()); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

void DateTimeField::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Enter goes on to the window's default button, which takes the value or refuses the text.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!Editable()) typing_.ForgetTyping();
        Typing().EndTyping();
        ShowTyping();
        event->ignore();
        return;
    }
    // Shift pressed on its own for a ":" comes between a digit and the separator.
    if (IsModifierKey(key)) {
        QAbstractSpinBox::keyPressEvent(event);
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (IsDate() && ((key == Qt::Key_Down && modifiers == Qt::AltModifier) ||
                     (key == Qt::Key_F4 && modifiers == Qt::NoModifier))) {
        OpenCalendar();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        if (Editable()) Paste(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    const QString typed = event->text();
    // A character typed with AltGr (the Polish letters of a month's name, "wrzesień") is typed
    // too: left to the text's own field, it went in over the part selected as it stood.
    const bool plain = !(modifiers & ~(Qt::ShiftModifier | Qt::GroupSwitchModifier));
    const QChar c = plain && typed.size() == 1 ? typed.front() : QChar();
    if (!c.isNull() && c.isPrint()) {
        if (Editable()) {
            Typing().Type(c);
            ShowTyping();
        }
        event->accept();
        return;
    }
    if (modifiers == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Right:
            if (!Editable()) typing_.ForgetTyping();
            Typing().Move(key == Qt::Key_Left ? -1 : 1);
            ShowTyping();
            event->accept();
            return;
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            // The keys being read stay known to Backspace, which may go back into a part.
            if (Editable()) EditAsText(key == Qt::Key_Backspace);
            else typing_.ForgetTyping();
            event->accept();
            return;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: {
            const bool up = key == Qt::Key_Up || key == Qt::Key_PageUp;
            const int steps = (key == Qt::Key_Up || key == Qt::Key_Down) ? 1 : 10;
            if (stepEnabled() & (up ? StepUpEnabled : StepDownEnabled)) stepBy(up ? steps : -steps);
            event->accept();
            return;
        }
        default: break;
        }
    }
    // The text's own keys: Home, End, Ctrl+arrows, Shift+arrows.
    typing_.ForgetTyping();
    QAbstractSpinBox::keyPressEvent(event);
}

// ---- the calendar and the look ------------------------------------------------------------------

namespace {

QStyleOptionComboBox ComboLook(const QAbstractSpinBox* field, bool open) {
    QStyleOptionComboBox option;
    option.initFrom(field);
    option.editable = true;
    option.frame = field->hasFrame();
    option.subControls = QStyle::SC_All;
    if (open) {
        option.state |= QStyle::State_Sunken;
        option.activeSubControls = QStyle::SC_ComboBoxArrow;
    }
    return option;
}

}  // namespace

QRect DateTimeField::ArrowRect() const {
    const QStyleOptionComboBox option = ComboLook(this, false);
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
}

void DateTimeField::PlaceEdit() {
    if (!IsDate()) return;  // the spin box's own place, beside its buttons
    const QStyleOptionComboBox option = ComboLook(this, false);
    lineEdit()->setGeometry(
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this));
}

void DateTimeField::resizeEvent(QResizeEvent* event) {
    QAbstractSpinBox::resizeEvent(event);
    PlaceEdit();
}

void DateTimeField::changeEvent(QEvent* event) {
    QAbstractSpinBox::changeEvent(event);
    // The spin box puts its text back where its buttons would leave room.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LayoutDirectionChange)
        PlaceEdit();
}

void DateTimeField::paintEvent(QPaintEvent* event) {
    if (!IsDate()) {
        QAbstractSpinBox::paintEvent(event);
        return;
    }
    // Drawn as an editable combo box: the text, and the arrow that opens the calendar.
    QStylePainter painter(this);
    painter.drawComplexControl(QStyle::CC_ComboBox,
                               ComboLook(this, popup_ && popup_->isVisible()));
}

QSize DateTimeField::sizeHint() const {
    ensurePolished();
    // The widest text a whole value shows.
    QString widest;
    for (const QString& text : typing_.WidestTexts()) {
        if (fontMetrics().horizontalAdvance(text) > fontMetrics().horizontalAdvance(widest))
            widest = text;
    }
    const QSize text(fontMetrics().horizontalAdvance(widest + u' ') + 2,
                     lineEdit()->sizeHint().height());
    if (IsDate()) {
        const QStyleOptionComboBox option = ComboLook(this, false);
        return style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, this);
    }
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, text, this);
}

void DateTimeField::mousePressEvent(QMouseEvent* event) {
    if (IsDate() && event->button() == Qt::LeftButton &&
        ArrowRect().contains(event->position().toPoint())) {
        OpenCalendar();
        event->accept();
        return;
    }
    QAbstractSpinBox::mousePressEvent(event);
}

void DateTimeField::OpenCalendar() {
    if (!IsDate() || !Editable()) return;
    if (!popup_) {
        auto* drop = new CalendarDrop(this, [this] {
            const QRect arrow = ArrowRect();
            return QRect(mapToGlobal(arrow.topLeft()), arrow.size());
        });
        calendar_ = drop->calendar;
        connect(calendar_, &QCalendarWidget::clicked, this, &DateTimeField::PickDay);
        connect(calendar_, &QCalendarWidget::activated, this, &DateTimeField::PickDay);
        popup_ = drop;
    }
    calendar_->setSelectedDate(typing_.CalendarStart(QDate::currentDate()));
    auto* drop = static_cast<CalendarDrop*>(popup_);
    // Below the field, or above it where the screen ends.
    const auto place = [this, drop] {
        const QSize size = drop->size();
        QPoint at = mapToGlobal(QPoint(0, height()));
        if (const QScreen* shown = screen()) {
            const QRect room = shown->availableGeometry();
            if (at.y() + size.height() > room.bottom()) at.setY(mapToGlobal(QPoint(0, 0)).y() - size.height());
            at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - size.width())));
        }
        drop->move(at);
    };
    drop->adjustSize();
    place();
    drop->show();
    drop->FitWeeks();
    place();
    drop->ShowFirstWeek();
    calendar_->setFocus(Qt::PopupFocusReason);
    update();
}

void DateTimeField::PickDay(const QDate& day) {
    if (popup_) popup_->hide();
    typing_.PickDay(day);
    ShowTyping();
}
