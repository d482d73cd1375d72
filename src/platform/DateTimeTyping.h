#pragma once
// What a date or time field shows as it is typed: the text on show, the part selected and the
// keys being read, with no widget. The field (DateTimeField) hands it each key, paste, step and
// change of focus, and shows the text and selection it gives.

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTime>
#include <memory>
#include <optional>
#include <vector>

// The text on show is the value: nothing but the rules below turns it into a value, and nothing
// puts an earlier value back. A text that makes no whole date or time (a part half typed, 31.04,
// a month 13) is no value, and stays on show exactly as it is whatever comes next but typing.
//
// The rules, each written once in DateTimeTyping.cpp beside the code that keeps it:
// - Parts. The digits of a day, month, year, hour, minute or second go into their own part
//   alone, as typed; a part is done when its digits are full or no further digit could follow
//   (an hour "8", a day "5"), or at its separator.
// - Separators. Every mark people put between the parts separates them: in a date ".", ",", "/",
//   "-" and a blank, in a time ":", ".", "," and a blank, and a run of them ("15. 05", "8::15")
//   is one. A blank before the first part is no part and no typing. A separator typed straight
//   after a part was done by itself is the one already made, and is passed over. A separator
//   after the last part adds nothing.
// - Runs. Digits typed before a separator belong to the part they began in, so a digit too many
//   stays in its part ("055", "60") rather than running on into the next, also when the field is
//   left instead ("12:60" then Tab) or the digit done a part of its own ("45."); a digit no value
//   of its part can take stays on show as typed ("24", "32").
// - A new time. A time typed afresh (the field entered by Tab or opened) is a new time: the parts
//   after the last one typed are 00. A part picked (a click, Left, Right) and corrected changes
//   that part alone; typing run on past it is a time typed from there, the parts after 00. A
//   time the program made up (the clock's, for a new record) has no part anybody gave: a part
//   picked there is typed as a new time, until the text on show is changed.
// - Month names. A month shown by its name takes its number or the first letters of its name,
//   as shown or on its own ("kwietnia", "kwiecień").
// - Pastes are read by the same rules: a whole date or time as written (or its first parts), a
//   month's name pasted where the month is as that part's text, or else the text stays on show
//   as pasted. A line break or a tab is a blank, and marks after the last piece add nothing.
// - Moving. Left and Right move to the part before or after, ending the part being typed as its
//   separator would: Right straight after a part done by itself is passed over (Left is not). A
//   click selects the whole part under it; in a field whose parts are all empty it starts the
//   typing afresh at the first part. Typing starts from the first part whenever the field gets
//   the focus by anything but a click. Backspace straight after a part done by itself, or after a
//   separator, goes back and takes out the key just typed; otherwise Backspace and Delete edit
//   the text on show as in any line of text.
// - Steps change the number of the part at the caret as it stands on show, within that part's
//   range, and nothing else. A part that holds no number is not stepped.
class DateTimeTyping {
public:
    enum class Format { ShortDate, LongDate, Time };
    explicit DateTimeTyping(Format format);

    bool IsDate() const { return separator_ != u':'; }

    // ---- what it gives ----
    const QString& Text() const { return text_; }
    // The selection (or, when its length is 0, the caret at its start).
    int SelectionStart() const { return selectionStart_; }
    int SelectionLength() const { return selectionLength_; }
    // The whole date or time of day the text on show makes, if it makes one. A date before 1970
    // or past the last year a date may have is none.
    std::optional<QDate> Date() const;
    std::optional<QTime> Time() const;
    bool ShowsWholeValue() const { return IsDate() ? Date().has_value() : Time().has_value(); }
    // Whether each part of `text` shows its number as the field writes it (its whole date may
    // still not exist).
    bool PartsWritten(const QString& text) const { return ShownNumbers(text).has_value(); }

    // ---- the program ----
    // A value set by the program (an invalid one shows its parts empty), the caret at the start.
    // `madeUp`: a time the program made up (the clock's) rather than one stored.
    void ShowDate(const QDate& date);
    void ShowTime(const QTime& time, bool madeUp = false);
    // A day picked in the calendar: the whole value, its first part selected.
    void PickDay(const QDate& day);
    // The day the calendar opens on: the date on show, or the month and year on show on the day
    // on show or the nearest the month has, or else `today`.
    QDate CalendarStart(const QDate& today) const;
    // The texts of whole values the field is widest for.
    QStringList WidestTexts() const;

    // ---- the user ----
    // Where the caret or selection is now, as the text's own moves (clicks, Home, End) left it.
    void Place(int selectionStart, int selectionLength);
    // A printable character typed: a digit, a separator or a letter of a month's name; any other
    // character is no part of a date or time.
    void Type(QChar c);
    // Left (-1) or Right (+1).
    void Move(int by);
    void Backspace();
    void Delete();
    void Paste(const QString& text);
    // The field gets the focus: typing starts afresh, at the first part unless by a click (which
    // selects its own part once the button is released).
    void FocusGained(bool byClick);
    // The field is left, or Enter pressed: the digits typed last are read as at their separator,
    // but a part left half typed stays so.
    void EndTyping();
    // Ready for a whole value typed afresh: the first part selected, nothing typed into it yet.
    void StartTyping();
    // Whether Backspace now takes back the key typed last (one that did its part, or a
    // separator) and goes back to before it.
    bool BackspaceTakesBackAKey() const;
    // Whether the typing has just moved on by itself to the part at the caret, nothing typed
    // there yet: a separator or Right typed now is that move, and is passed over.
    bool JustMovedOn() const { return movedOnByItself_ && Typing(); }
    // A click (or the wheel) at a text position: the part there is selected (in a field whose
    // parts are all empty, the typing starts afresh at the first).
    void SelectPartAt(int position);
    // The keys read so far are no longer being typed (a click, another key of the text's own).
    void ForgetTyping();
    // The text's own edits (cut, undo, Ctrl+Backspace): the text is what they leave.
    void EditedInPlace(const QString& text);
    // Whether a step up (or down) can change the part at the caret; a step of `steps`.
    bool CanStep(bool up) const;
    void Step(int steps);

private:
    enum class Look {
        Padded,     // digits, with a leading zero below 10
        Plain,      // digits as they are
        MonthName,  // the month's name
    };
    struct Part {
        int width;    // digits of a whole part
        int lowest;   // least value a whole part may have
        int highest;  // greatest value a whole part may have
        Look look = Look::Padded;
    };
    // A part done by its digits alone, with the field moved on to the next one: should the
    // digits typed since end without a separator or move of their own, they were meant for it.
    struct MovedOn {
        int part = -1;
        QString digits;    // typed into it
        QString nextWas;   // the next part's text before digits went into it
        bool full = false; // done by its full digits (else by a digit no further one could follow)
    };

    int Last() const { return static_cast<int>(parts_.size()) - 1; }
    const Part& PartNo(int at) const { return parts_[static_cast<std::size_t>(at)]; }
    // The three numbers of `text` (day, month, year or hour, minute, second) when each part
    // shows its number as the field writes it, whatever the whole makes.
    std::optional<std::vector<int>> ShownNumbers(const QString& text) const;
    QString TextOfNumbers(int a, int b, int c) const;
    bool IsSeparator(QChar c) const;
    QString MonthName(int month) const;
    // The months whose name, as shown or on its own ("kwietnia", "kwiecień"), begins with `text`.
    std::vector<int> MonthsNamed(const QString& text) const;
    // The value a part's text stands for, if any (a number, or a month's whole name).
    std::optional<int> ValueOf(const Part& part, const QString& text) const;
    QString TextOf(const Part& part, int value) const;
    // The text a part shows for `typed` once it is done: its own form for a value it may have,
    // else the digits as typed.
    QString DoneText(const Part& part, const QString& typed) const;
    // The part the text position lies in: the separators before it count the parts.
    int PartAt(int position) const;
    int PartAtCaret() const;
    // The parts' texts as they stand on show, one for each part.
    QStringList ShownParts() const;
    // The part the caret is in, starting its typing afresh when it is not the one typed last.
    int TypingPart();
    // Part `at` is done with `text`: the next part is shown selected, ready to be typed.
    void PartDone(QStringList& texts, int at, const QString& text);
    void TypeDigit(QChar digit);
    void TypeLetter(QChar letter);
    void TypeSeparator(QChar c);
    // Whether the keys typed since the last part done by itself are still being read.
    bool Typing() const;
    // The digits typed since the field last moved on by itself, ended where the run of digits
    // they belong to began: the parts they ran into get back what they showed, and `at` becomes
    // the part the run began in. False when the part being typed is ended as it stands.
    // `straightAfter`: also when nothing was typed since the field moved on (at a separator,
    // Left or Right, which end the part as typed so far).
    bool GiveBackRun(QStringList& texts, int& at, bool straightAfter);
    // A part of one digit fewer than it holds, ended by its separator: "3" is 03.
    void PadTyped(QStringList& texts, int at) const;
    // The text, the selection and the keys being read, as they stood before a key.
    struct Before;
    Before Saved() const;
    void Restore(const Before& before);
    // A part was picked (a click, Left, Right): in a time the program made up, and nobody has
    // changed since, it is typed as a new time.
    void PartPicked();
    // Puts the parts on show, then selects part `selected`.
    void Show(const QStringList& texts, int selected);
    // Puts `text` on show as it is, the caret after it, as a line of text does.
    void SetText(const QString& text);
    void SelectPart(int part);
    // Takes out the selection, or else the character from `from` (before or after the caret).
    void DeleteText(int from);

    std::vector<Part> parts_;
    QChar separator_;
    QLocale locale_{QLocale::Polish, QLocale::Poland};
    QString text_;
    int selectionStart_ = 0;
    int selectionLength_ = 0;
    int typedPart_ = -1;   // the part the text below was typed into
    QString typed_;        // digits (or letters of a month's name) typed into it since
    bool partDone_ = false;         // the last part is done, and a digit more is one too many
    bool movedOnByItself_ = false;  // the last key done its part, and the next one is shown
    // A separator typed in the last part, after which no part comes: the keys typed from there
    // on make no value, and show as typed.
    enum class Overrun { None, Pending, Active } overrun_ = Overrun::None;
    // The parts done by themselves since the last separator or move, in the order typed.
    std::vector<MovedOn> movedOn_;
    int typedFrom_ = -1;    // the part the keys being read began in
    bool afresh_ = false;   // a whole value typed afresh, not a part picked and corrected
    bool afterMark_ = false;  // the last key was a separator, taken or passed over
    QString madeUpText_;      // a time the program made up, as shown (see ShowTime)
    // All as it stood before the key that finished its part and moved the field on, or before
    // the separator typed last (Backspace goes back to it), and before the key being read.
    std::shared_ptr<const Before> beforeMove_;
    std::shared_ptr<const Before> beforeKey_;
};

struct DateTimeTyping::Before {
    QString text;
    int selectionStart, selectionLength;
    int typedPart;
    QString typed;
    bool partDone, movedOnByItself;
    Overrun overrun;
    std::vector<MovedOn> movedOn;
    int typedFrom;
    bool afresh, afterMark;
    std::shared_ptr<const Before> beforeMove;
};
