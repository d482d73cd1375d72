#include "DateTimeTyping.h"

#include <algorithm>

#include "SharedRoutines.h"

namespace {

bool AllDigits(const QString& text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

const QDate kFirstDay(1970, 1, 1);
const QDate kLastDay(kLastDateYear, 12, 31);

}  // namespace

DateTimeTyping::DateTimeTyping(Format format) {
    switch (format) {
    case Format::ShortDate:
        separator_ = u'.';
        parts_ = {{2, 1, 31}, {2, 1, 12}, {4, 1970, kLastDateYear}};
        break;
    case Format::LongDate:
        separator_ = u' ';
        parts_ = {{2, 1, 31, Look::Plain}, {2, 1, 12, Look::MonthName},
                  {4, 1970, kLastDateYear}};
        break;
    case Format::Time:
        separator_ = u':';
        parts_ = {{2, 0, 23}, {2, 0, 59}, {2, 0, 59}};
        break;
    }
}

// ---- the value on show ------------------------------------------------------------------------

std::optional<std::vector<int>> DateTimeTyping::ShownNumbers(const QString& text) const {
    const QStringList texts = text.split(separator_);
    if (texts.size() != static_cast<qsizetype>(parts_.size())) return std::nullopt;
    std::vector<int> numbers;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        const Part& part = parts_[i];
        const QString& shown = texts[static_cast<qsizetype>(i)];
        const std::optional<int> value = ValueOf(part, shown);
        // Only a part written as the field writes it: "5" or "005" for a day are still typing.
        if (!value || *value < part.lowest || *value > part.highest ||
            TextOf(part, *value) != shown) {
            return std::nullopt;
        }
        numbers.push_back(*value);
    }
    return numbers;
}

std::optional<QDate> DateTimeTyping::Date() const {
    if (!IsDate()) return std::nullopt;
    const auto numbers = ShownNumbers(text_);
    if (!numbers) return std::nullopt;
    const QDate day((*numbers)[2], (*numbers)[1], (*numbers)[0]);
    if (!day.isValid() || day < kFirstDay || day > kLastDay) return std::nullopt;
    return day;
}

std::optional<QTime> DateTimeTyping::Time() const {
    if (IsDate()) return std::nullopt;
    const auto numbers = ShownNumbers(text_);
    if (!numbers) return std::nullopt;
    return QTime((*numbers)[0], (*numbers)[1], (*numbers)[2]);
}

QString DateTimeTyping::TextOfNumbers(int a, int b, int c) const {
    return QStringList{TextOf(parts_[0], a), TextOf(parts_[1], b), TextOf(parts_[2], c)}
        .join(separator_);
}

QStringList DateTimeTyping::WidestTexts() const {
    QStringList texts{TextOfNumbers(parts_[0].highest, parts_[1].highest, parts_[2].highest)};
    if (parts_[1].look == Look::MonthName) {
        for (int month = 1; month <= 12; ++month) texts << TextOfNumbers(28, month, 2000);
    }
    return texts;
}

// ---- the program ------------------------------------------------------------------------------

void DateTimeTyping::ShowDate(const QDate& date) {
    // A value the program shows does not change how the user came into the field.
    const bool afresh = afresh_;
    ForgetTyping();
    afresh_ = afresh;
    madeUpText_.clear();
    // An invalid date shows its parts empty; one out of range shows as it is, and is no value.
    SetText(date.isValid() ? TextOfNumbers(date.day(), date.month(), date.year())
                           : QString(2, separator_));
    Place(0, 0);
}

void DateTimeTyping::ShowTime(const QTime& time, bool madeUp) {
    const bool afresh = afresh_;
    ForgetTyping();
    afresh_ = afresh;
    SetText(time.isValid() ? TextOfNumbers(time.hour(), time.minute(), time.second())
                           : QString(2, separator_));
    madeUpText_ = madeUp && time.isValid() ? text_ : QString();
    Place(0, 0);
}

// A time the program made up (a new record's start at the clock's time) has no part anybody
// gave: its hour picked and typed "9", then its minute "30", kept the clock's seconds (09:30:42),
// as the minute alone did its hour and seconds. While it is on show unchanged, a part picked is
// typed as a new time, the parts after the last one typed 00; once changed, the parts on show
// are the user's and a part picked changes alone.
void DateTimeTyping::PartPicked() {
    if (!madeUpText_.isEmpty() && text_ == madeUpText_) afresh_ = true;
}

void DateTimeTyping::PickDay(const QDate& day) {
    if (!day.isValid() || day < kFirstDay || day > kLastDay) return;
    ForgetTyping();
    SetText(TextOfNumbers(day.day(), day.month(), day.year()));
    SelectPart(0);
}

QDate DateTimeTyping::CalendarStart(const QDate& today) const {
    if (const auto shown = Date()) return *shown;
    const QStringList texts = text_.split(separator_);
    QDate start = today;
    if (texts.size() == static_cast<qsizetype>(parts_.size())) {
        const auto whole = [&](std::size_t i) -> std::optional<int> {
            const std::optional<int> value = ValueOf(parts_[i], texts[static_cast<qsizetype>(i)]);
            if (!value || *value < parts_[i].lowest || *value > parts_[i].highest) return {};
            return value;
        };
        const auto day = whole(0), month = whole(1), year = whole(2);
        if (month && year) {
            const QDate first(*year, *month, 1);
            start = first.addDays(std::clamp(day.value_or(1), 1, first.daysInMonth()) - 1);
        }
    }
    return std::clamp(start, kFirstDay, kLastDay);
}

// ---- parts and their texts --------------------------------------------------------------------

bool DateTimeTyping::IsSeparator(QChar c) const {
    // Every mark people put between the parts: the lists write dates as "01/05/24", and the
    // keypad's decimal key types a comma.
    if (c == separator_ || c == u'.' || c == u',' || c == u' ') return true;
    return IsDate() && (c == u'/' || c == u'-');
}

QString DateTimeTyping::MonthName(int month) const {
    return locale_.toString(QDate(2000, month, 1), QStringLiteral("MMMM"));
}

std::vector<int> DateTimeTyping::MonthsNamed(const QString& text) const {
    std::vector<int> months;
    for (int month = 1; month <= 12; ++month) {
        if (MonthName(month).startsWith(text, Qt::CaseInsensitive) ||
            locale_.standaloneMonthName(month).startsWith(text, Qt::CaseInsensitive)) {
            months.push_back(month);
        }
    }
    return months;
}

std::optional<int> DateTimeTyping::ValueOf(const Part& part, const QString& text) const {
    if (part.look == Look::MonthName) {
        for (int month = 1; month <= 12; ++month) {
            if (text.compare(MonthName(month), Qt::CaseInsensitive) == 0) return month;
        }
        return std::nullopt;
    }
    bool number = false;
    const int value = AllDigits(text) ? text.toInt(&number) : 0;
    if (!number) return std::nullopt;
    return value;
}

QString DateTimeTyping::DoneText(const Part& part, const QString& typed) const {
    // A digit no value of its part can take stays on show as typed ("24", "32").
    bool number = false;
    const int value = typed.toInt(&number);
    const bool mayBe = number && typed.size() <= part.width && value >= part.lowest &&
                       value <= part.highest;
    return mayBe ? TextOf(part, value) : typed;
}

QString DateTimeTyping::TextOf(const Part& part, int value) const {
    switch (part.look) {
    case Look::Padded: return QStringLiteral("%1").arg(value, part.width, 10, QChar(u'0'));
    case Look::Plain: return QString::number(value);
    case Look::MonthName: return MonthName(value);
    }
    return {};
}

int DateTimeTyping::PartAt(int position) const {
    const int before = static_cast<int>(text_.left(position).count(separator_));
    return std::min(before, Last());
}

int DateTimeTyping::PartAtCaret() const { return PartAt(selectionStart_); }

QStringList DateTimeTyping::ShownParts() const {
    QStringList texts = text_.split(separator_);
    while (texts.size() < static_cast<qsizetype>(parts_.size())) texts << QString();
    while (texts.size() > static_cast<qsizetype>(parts_.size())) texts.removeLast();
    return texts;
}

// ---- the text and the selection ---------------------------------------------------------------

void DateTimeTyping::Place(int selectionStart, int selectionLength) {
    selectionStart_ = std::clamp(selectionStart, 0, static_cast<int>(text_.size()));
    selectionLength_ = std::clamp(selectionLength, 0, static_cast<int>(text_.size()) - selectionStart_);
}

void DateTimeTyping::SetText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    Place(static_cast<int>(text_.size()), 0);
}

void DateTimeTyping::Show(const QStringList& texts, int selected) {
    SetText(texts.join(separator_));
    SelectPart(selected);
}

void DateTimeTyping::SelectPart(int part) {
    int start = 0;
    for (int i = 0; i < part; ++i) {
        const qsizetype next = text_.indexOf(separator_, start);
        if (next < 0) break;
        start = static_cast<int>(next) + 1;
    }
    qsizetype end = text_.indexOf(separator_, start);
    if (end < 0) end = text_.size();
    Place(start, static_cast<int>(end) - start);
}

// A click (or the wheel) selects the part under it. A field whose parts are all empty (a time
// nobody set) has no part to pick: a click anywhere in it lands after its separators, in the last
// part, and a whole value typed there ran on past it ("::10:20", no value). There the typing starts
// afresh at the first part, as when the field is entered by Tab.
void DateTimeTyping::SelectPartAt(int position) {
    if (std::none_of(text_.begin(), text_.end(), [](QChar c) { return c.isLetterOrNumber(); })) {
        StartTyping();
        return;
    }
    SelectPart(PartAt(position));
    PartPicked();
}

// ---- focus, clicks and the text's own edits ---------------------------------------------------

void DateTimeTyping::ForgetTyping() {
    typedPart_ = -1;
    typed_.clear();
    partDone_ = false;
    movedOnByItself_ = false;
    movedOn_.clear();
    overrun_ = Overrun::None;
    typedFrom_ = -1;
    afresh_ = false;
    afterMark_ = false;
    beforeMove_.reset();
}

DateTimeTyping::Before DateTimeTyping::Saved() const {
    return {text_,     selectionStart_, selectionLength_, typedPart_, typed_,   partDone_,
            movedOnByItself_, overrun_, movedOn_,         typedFrom_, afresh_,  afterMark_,
            beforeMove_};
}

void DateTimeTyping::Restore(const Before& before) {
    text_ = before.text;
    selectionStart_ = before.selectionStart;
    selectionLength_ = before.selectionLength;
    typedPart_ = before.typedPart;
    typed_ = before.typed;
    partDone_ = before.partDone;
    movedOnByItself_ = before.movedOnByItself;
    overrun_ = before.overrun;
    movedOn_ = before.movedOn;
    typedFrom_ = before.typedFrom;
    afresh_ = before.afresh;
    afterMark_ = before.afterMark;
    beforeMove_ = before.beforeMove;
}

void DateTimeTyping::EditedInPlace(const QString& text) {
    ForgetTyping();
    text_ = text;
    Place(selectionStart_, selectionLength_);
}

void DateTimeTyping::StartTyping() {
    ForgetTyping();
    afresh_ = true;
    SelectPart(0);
}

void DateTimeTyping::FocusGained(bool byClick) {
    ForgetTyping();
    // Whatever part was selected or had the caret when the field was left (the last, after
    // Shift+Tab or after a whole date typed), a value typed now is a whole one from its start.
    if (!byClick) StartTyping();
}

// Backspace and Delete edit the text on show as in any line of text: the selection goes, or
// else the character before (after) the caret. The value typed next is typed afresh if the one
// before was.
void DateTimeTyping::DeleteText(int from) {
    const bool afresh = afresh_;
    ForgetTyping();
    afresh_ = afresh;
    if (selectionLength_ == 0) {
        if (from < 0 || from >= text_.size()) return;
        Place(from, 1);
    }
    const int at = selectionStart_;
    text_.remove(at, selectionLength_);
    Place(at, 0);
}

// Backspace straight after a part done by itself: the field moved on by itself, so the part on
// show is one the user has not typed into. It goes back into the part done and takes out the
// key just typed, as the caret would in a line of text: the text, the selection and the keys
// being read are as they were before that key ("9", Backspace, "815" is 08:15; "12:7",
// Backspace, "45" is 12:45), and typing goes on from there. Again, it goes back one more part
// done by itself. The last part, done, stays selected, and Backspace takes it out whole.
// Straight after a separator typed (taken or passed over), Backspace takes that key back the
// same way, so the part before it is the one typed on ("1.", Backspace, "5.05.2024" is
// 15.05.2024; "9:", Backspace, Backspace, "815" is 08:15).
bool DateTimeTyping::BackspaceTakesBackAKey() const {
    return (movedOnByItself_ || afterMark_) && beforeMove_;
}

void DateTimeTyping::Backspace() {
    if (BackspaceTakesBackAKey()) {
        const std::shared_ptr<const Before> before = beforeMove_;
        Restore(*before);
        return;
    }
    DeleteText(selectionLength_ > 0 ? 0 : selectionStart_ - 1);
}

void DateTimeTyping::Delete() { DeleteText(selectionLength_ > 0 ? 0 : selectionStart_); }

// ---- steps ------------------------------------------------------------------------------------

// Steps change the number of the part at the caret as it stands on show, within that part's
// range, and nothing else; a part that holds no number is not stepped.
bool DateTimeTyping::CanStep(bool up) const {
    const QStringList texts = text_.split(separator_);
    if (texts.size() != static_cast<qsizetype>(parts_.size())) return false;
    const int at = PartAtCaret();
    const Part& part = PartNo(at);
    const std::optional<int> value = ValueOf(part, texts[at]);
    if (!value) return false;
    return up ? *value < part.highest : *value > part.lowest;
}

void DateTimeTyping::Step(int steps) {
    if (steps == 0) return;
    QStringList texts = text_.split(separator_);
    if (texts.size() != static_cast<qsizetype>(parts_.size())) return;
    const int at = PartAtCaret();
    const Part& part = PartNo(at);
    const std::optional<int> value = ValueOf(part, texts[at]);
    if (!value) return;
    const long long stepped = std::clamp(static_cast<long long>(*value) + steps,
                                         static_cast<long long>(part.lowest),
                                         static_cast<long long>(part.highest));
    texts[at] = TextOf(part, static_cast<int>(stepped));
    ForgetTyping();
    Show(texts, at);
}

// ---- typing -----------------------------------------------------------------------------------

void DateTimeTyping::Type(QChar c) {
    beforeKey_ = std::make_shared<const Before>(Saved());
    if (c.isDigit()) TypeDigit(c);
    else if (IsSeparator(c)) TypeSeparator(c);
    else if (c.isLetter()) TypeLetter(c);
    // Any other character is no part of a date or time.
    beforeKey_.reset();
}

int DateTimeTyping::TypingPart() {
    const int at = PartAtCaret();
    if (at != typedPart_) {
        typedPart_ = at;
        typedFrom_ = at;
        typed_.clear();
        partDone_ = false;
        movedOn_.clear();
        overrun_ = Overrun::None;
    }
    return at;
}

void DateTimeTyping::PartDone(QStringList& texts, int at, const QString& text) {
    const bool digits = !typed_.isEmpty() && typed_.front().isDigit();
    texts[at] = text;
    if (at < Last()) {
        // Digits that ran on from the part before (typed straight after it was done) add to
        // the run; anything else starts one.
        if (!digits) {
            movedOn_.clear();
        } else {
            if (!movedOn_.empty() && movedOn_.back().part + 1 != at) movedOn_.clear();
            movedOn_.push_back({at, typed_, texts[at + 1], typed_.size() == PartNo(at).width});
        }
        typedPart_ = at + 1;
        typed_.clear();
        partDone_ = false;
        movedOnByItself_ = true;
        beforeMove_ = beforeKey_;  // none for a key of a paste
        Show(texts, at + 1);
        return;
    }
    // The last part keeps its digits: one typed after them is one too many, and shows so.
    partDone_ = true;
    Show(texts, at);
}

void DateTimeTyping::TypeDigit(QChar digit) {
    QStringList texts = ShownParts();
    const int at = TypingPart();
    afterMark_ = false;
    // A time typed afresh (the field entered by Tab or opened) is a new time: the parts not typed
    // are 00, not the seconds of the clock when the window opened ("815" is 08:15:00). A part
    // picked by a click, Left or Right and corrected changes that part alone (the hour of
    // 13:14:15 typed "15" is 15:14:15), but typing run on past it is a time typed from there, the
    // parts after the last one typed 00 ("8.15" over the hour is 08:15:00).
    const bool firstDigit = typed_.isEmpty() || !typed_.front().isDigit();
    if (!IsDate() && overrun_ == Overrun::None && firstDigit && (afresh_ || at > typedFrom_)) {
        for (int i = at + 1; i <= Last(); ++i) texts[i] = TextOf(PartNo(i), 0);
    }
    const Part& part = PartNo(at);
    if (overrun_ != Overrun::None) {
        // Digits after a separator in the last part belong to a part the field does not have.
        QString text = text_;
        if (overrun_ == Overrun::Pending) text += separator_;
        overrun_ = Overrun::Active;
        SetText(text + digit);
        return;
    }
    if (!typed_.isEmpty() && !typed_.front().isDigit()) typed_.clear();  // letters of a name
    typed_ += digit;
    movedOnByItself_ = false;
    // A digit too many stays in its part ("055", "20244") rather than running on.
    if (partDone_ || typed_.size() > part.width) {
        texts[at] = typed_;
        Show(texts, at);
        return;
    }
    // A part is done when its digits are full or no further digit could follow ("8", "5").
    const int value = typed_.toInt();
    if (typed_.size() == part.width || (part.width == 2 && value * 10 > part.highest)) {
        PartDone(texts, at, DoneText(part, typed_));
        return;
    }
    texts[at] = typed_;
    Show(texts, at);
}

// A month shown by its name takes the first letters of its name, as shown or on its own; a
// letter no month's name goes on with is refused.
void DateTimeTyping::TypeLetter(QChar letter) {
    QStringList texts = ShownParts();
    const int at = TypingPart();
    const Part& part = PartNo(at);
    if (part.look != Look::MonthName) return;
    if (!typed_.isEmpty() && typed_.front().isDigit()) typed_.clear();
    const QString next = typed_ + letter;
    const std::vector<int> months = MonthsNamed(next);
    if (months.empty()) return;
    typed_ = next;
    movedOnByItself_ = false;
    afterMark_ = false;
    movedOn_.clear();
    if (months.size() == 1) {
        PartDone(texts, at, MonthName(months.front()));
        return;
    }
    texts[at] = next;
    Show(texts, at);
}

void DateTimeTyping::TypeSeparator(QChar c) {
    // A blank before the first part is no part (" 15.05.2024" is 15.05.2024), and no typing:
    // with nothing typed into the first part yet, it stays selected for the digits after the
    // blank, which are typed as they would be without it (" 8.15" is 08:15:00 when typed afresh).
    if (c == u' ' && PartAtCaret() == 0 && (typedPart_ != 0 || typed_.isEmpty())) return;
    // A run of marks and blanks between two parts is one separator ("15. 05. 2024", "8: 15",
    // "15..05..2024"): a second mark neither ends the part after it, keeping what nobody typed
    // there, nor gives the digits typed back.
    if (afterMark_) return;
    int at = TypingPart();
    afterMark_ = true;
    // Backspace straight after it goes back to before it, as in a line of text: "1:", Backspace,
    // "8:15" is 18:15, where taking out the part the mark moved on to gave 01:08:15.
    beforeMove_ = beforeKey_;  // none for the mark ending a paste
    if (overrun_ == Overrun::Active) {
        SetText(text_ + separator_);
        return;
    }
    QStringList texts = ShownParts();
    int shown = std::min(at + 1, Last());
    if (GiveBackRun(texts, at, true)) {
        // "055.", "60:", "45.": the digits since the run began were all that part's, shown as
        // typed (no value); the parts they ran into get back what they had, ready to be typed.
        shown = at + 1;
    } else if (movedOnByItself_) {
        // The part was done by itself and the field moved on: this separator is that move.
        movedOnByItself_ = false;
        movedOn_.clear();
        return;
    } else {
        PadTyped(texts, at);
        // No part follows the last: a digit typed after this separator is one of a part the
        // field does not have. A separator after a whole last part ends it as it is, and adds
        // nothing.
        if (at == Last()) overrun_ = Overrun::Pending;
    }
    const Overrun overrun = overrun_;
    typedPart_ = shown;
    typed_.clear();
    partDone_ = false;
    movedOnByItself_ = false;
    movedOn_.clear();
    Show(texts, shown);
    overrun_ = overrun;
}

bool DateTimeTyping::GiveBackRun(QStringList& texts, int& at, bool straightAfter) {
    if (movedOn_.empty() || movedOn_.back().part + 1 != at) return false;
    const auto ranOn = [this](int part) {
        return !movedOn_.empty() && movedOn_.back().part + 1 == part;
    };
    QString carry;
    if (movedOnByItself_) {
        // Nothing typed since the field moved on. Two parts each done by one digit no further
        // one could follow ("45."): the second digit is one the first part cannot take, and it
        // stays there. Where either part was full ("123." is 12.03) the move was the one meant.
        const std::size_t n = movedOn_.size();
        if (!straightAfter || n < 2 || movedOn_[n - 1].full || movedOn_[n - 2].full ||
            movedOn_[n - 2].part + 1 != movedOn_[n - 1].part) {
            return false;
        }
        const MovedOn done = movedOn_.back();
        movedOn_.pop_back();
        texts[at] = done.nextWas;
        at = done.part;
        carry = done.digits;
    } else {
        // Digits typed into the part after, not done: they were meant for the part before.
        const Part& part = PartNo(at);
        if (partDone_ || !AllDigits(typed_) || typed_.size() >= part.width) return false;
        carry = typed_;
    }
    // Back to where the run began: through parts done by one digit, not past a full one.
    for (;;) {
        const MovedOn done = movedOn_.back();
        movedOn_.pop_back();
        texts[at] = done.nextWas;
        at = done.part;
        carry = done.digits + carry;
        if (done.full || !ranOn(at) || movedOn_.back().full) break;
    }
    texts[at] = carry;
    return true;
}

void DateTimeTyping::PadTyped(QStringList& texts, int at) const {
    const Part& part = PartNo(at);
    if (AllDigits(typed_) && !partDone_ && part.width == 2 && typed_.size() < part.width &&
        typed_.toInt() >= part.lowest) {
        texts[at] = TextOf(part, typed_.toInt());
    }
}

bool DateTimeTyping::Typing() const {
    return typedPart_ >= 0 && PartAtCaret() == typedPart_ && overrun_ == Overrun::None &&
           text_.count(separator_) == Last() &&
           (movedOnByItself_ || (!typed_.isEmpty() && !partDone_));
}

// Left and Right move to the part before or after, ending the part being typed as its separator
// would. Right straight after a part done by itself is passed over: the field has moved on
// already, as at a separator typed there. Left goes back to the part done.
void DateTimeTyping::Move(int by) {
    int at = PartAtCaret();
    if (Typing()) {
        QStringList texts = ShownParts();
        if (!GiveBackRun(texts, at, true)) {
            if (movedOnByItself_ && by > 0) {
                movedOnByItself_ = false;
                movedOn_.clear();
                afterMark_ = false;
                return;
            }
            PadTyped(texts, at);
        }
        ForgetTyping();
        Show(texts, std::clamp(at + by, 0, Last()));
        PartPicked();
        return;
    }
    ForgetTyping();
    SelectPart(std::clamp(at + by, 0, Last()));
    PartPicked();
}

void DateTimeTyping::EndTyping() {
    // Digits that ran on into the next part and were left there go back to the part they began
    // in ("12:60" then Tab); a part left half typed stays so.
    if (Typing() && !movedOnByItself_) {
        QStringList texts = ShownParts();
        int at = typedPart_;
        if (GiveBackRun(texts, at, false)) {
            ForgetTyping();
            Show(texts, at + 1);
        }
    }
    ForgetTyping();
}

// ---- pastes -----------------------------------------------------------------------------------

void DateTimeTyping::Paste(const QString& pasted) {
    // A line break or a tab inside the text is a blank, as between the lines of a list.
    QString shown = pasted;
    for (QChar& c : shown) {
        if (c.isSpace()) c = u' ';
    }
    shown = shown.trimmed();
    // Marks after the last piece add nothing, as typed after it ("15.05." is 15.05 of the year on
    // show).
    QString text = shown;
    while (!text.isEmpty() && IsSeparator(text.back())) text.chop(1);
    if (text.isEmpty()) return;
    const int at = PartAtCaret();
    if (AllDigits(text)) {
        // Digits alone: into the part at the caret, as typed, ended by a mark after them.
        for (const QChar c : text) TypeDigit(c);
        if (text.size() < shown.size()) TypeSeparator(u'.');
        return;
    }
    if (PartNo(at).look == Look::MonthName &&
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); })) {
        // A month's name, or its first letters, where the month is: that part's text, and the
        // year is next as after the month typed.
        QStringList texts = ShownParts();
        const std::vector<int> months = MonthsNamed(text);
        ForgetTyping();
        texts[at] = months.size() == 1 ? MonthName(months.front()) : text;
        Show(texts, months.size() == 1 ? std::min(at + 1, Last()) : at);
        return;
    }
    // A whole value, or its first parts: one piece for each part, each read as its typed digits
    // or letters are; the parts after the last piece as typing leaves them (a date's as they
    // were, a time's 00). A run of marks and blanks is one separator, as typed.
    QStringList pieces;
    QString piece;
    bool afterMark = false;
    for (const QChar c : text) {
        if (!IsSeparator(c)) {
            piece += c;
            afterMark = false;
        } else if (!afterMark) {
            pieces << piece;
            piece.clear();
            afterMark = true;
        }
    }
    pieces << piece;
    ForgetTyping();
    if (pieces.size() < 2 || pieces.size() > static_cast<qsizetype>(parts_.size())) {
        SetText(shown);
        return;
    }
    QStringList texts = ShownParts();
    for (int i = 0; i <= Last(); ++i) {
        const Part& part = PartNo(i);
        if (i >= pieces.size()) {
            if (!IsDate()) texts[i] = TextOf(part, 0);
            continue;
        }
        const QString& p = pieces[i];
        const std::vector<int> months =
            !p.isEmpty() && part.look == Look::MonthName ? MonthsNamed(p) : std::vector<int>{};
        if (AllDigits(p)) texts[i] = DoneText(part, p);
        else if (months.size() == 1) texts[i] = MonthName(months.front());
        else {
            SetText(shown);
            return;
        }
    }
    Show(texts, std::min(static_cast<int>(pieces.size()), Last()));
}
