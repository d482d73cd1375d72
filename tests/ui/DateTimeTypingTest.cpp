// The typing rules of a date or time field as a table of keystrokes: each row starts from a value
// the program shows, reached by Tab unless its keys begin with a click, and gives the text on show
// after the keys and the value it makes (or none). The rows are grouped under the rule they hold.

#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <QTime>
#include <iterator>
#include <string>

#include "DateTimeTyping.h"

namespace {

constexpr auto D = DateTimeTyping::Format::ShortDate;
constexpr auto L = DateTimeTyping::Format::LongDate;  // the month by its name
constexpr auto T = DateTimeTyping::Format::Time;

struct Row {
    DateTimeTyping::Format format;
    // The value on show, as a short date ("10.12.2026") or a time; "" none; a time after "~" one
    // the program made up (the clock's).
    const char* start;
    // The keys: characters as typed, '<' Left, '>' Right, and {bs} Backspace, {del} Delete,
    // {home}, {end}, {up}, {down}, {pgup}, {pgdn}, {out} (the field left, or Enter), {in} (the
    // focus given back by Shift+Tab or a refusal), {clickN} (a click in part N, 1 the first),
    // {paste:text}.
    const char* keys;
    const char* shows;
    const char* value;  // as a short date or a time; "" none
};

// Where part `part` (0 the first) of the text on show starts.
int PartStart(const QString& text, QChar separator, int part) {
    int start = 0;
    for (int i = 0; i < part; ++i) start = static_cast<int>(text.indexOf(separator, start)) + 1;
    return start;
}

// Plays `keys` into `typing` as the field hands them on.
void Play(DateTimeTyping& typing, const QString& keys) {
    const QChar separator = typing.IsDate() ? (typing.Text().contains(u'.') ? u'.' : u' ') : u':';
    qsizetype i = 0;
    const bool byClick = keys.startsWith(u"{click");
    typing.FocusGained(byClick);
    while (i < keys.size()) {
        const QChar c = keys[i];
        if (c != u'{') {
            if (c == u'<' || c == u'>') typing.Move(c == u'<' ? -1 : 1);
            else typing.Type(c);
            ++i;
            continue;
        }
        const qsizetype end = keys.indexOf(u'}', i);
        const QString key = keys.mid(i + 1, end - i - 1);
        i = end + 1;
        if (key.startsWith(u"paste:")) typing.Paste(key.mid(6));
        else if (key.startsWith(u"click")) {
            // A press forgets the typing; the release selects the part under the caret.
            typing.ForgetTyping();
            typing.SelectPartAt(PartStart(typing.Text(), separator, key.mid(5).toInt() - 1));
        } else if (key == u"bs") typing.Backspace();
        else if (key == u"del") typing.Delete();
        else if (key == u"home" || key == u"end") {
            typing.ForgetTyping();
            typing.Place(key == u"home" ? 0 : static_cast<int>(typing.Text().size()), 0);
        } else if (key == u"up" || key == u"down" || key == u"pgup" || key == u"pgdn") {
            const int steps = (key == u"up" ? 1 : key == u"down" ? -1 : key == u"pgup" ? 10 : -10);
            if (typing.CanStep(steps > 0)) typing.Step(steps);
        } else if (key == u"out") typing.EndTyping();
        else if (key == u"in") typing.FocusGained(false);
        else ADD_FAILURE() << "no such key " << key.toStdString();
    }
}

// The value the text on show makes, written as a row writes it; empty for none.
QString Made(const DateTimeTyping& typing) {
    if (const auto day = typing.Date()) return day->toString(QStringLiteral("dd.MM.yyyy"));
    if (const auto time = typing.Time()) return time->toString(QStringLiteral("HH:mm:ss"));
    return {};
}

void Check(const Row rows[], std::size_t count) {
    for (std::size_t n = 0; n < count; ++n) {
        const Row& row = rows[n];
        SCOPED_TRACE(std::string(row.start) + " then " + row.keys);
        DateTimeTyping typing(row.format);
        QString start = QString::fromUtf8(row.start);
        const bool madeUp = start.startsWith(u'~');
        if (madeUp) start.remove(0, 1);
        if (row.format == T)
            typing.ShowTime(QTime::fromString(start, QStringLiteral("HH:mm:ss")), madeUp);
        else typing.ShowDate(QDate::fromString(start, QStringLiteral("dd.MM.yyyy")));
        Play(typing, QString::fromUtf8(row.keys));
        EXPECT_EQ(typing.Text().toStdString(), row.shows);
        EXPECT_EQ(Made(typing).toStdString(), row.value);
    }
}

#define CHECK_ROWS(rows) Check(rows, std::size(rows))

const char* const kDay = "10.12.2026";
const char* const kTime = "10:30:45";

}  // namespace

// The digits of each part go into their own part alone, as typed; a part is done when its digits
// are full or no further digit could follow ("8", "5"), or at its separator. A value typed as it
// is written, with or without separators, one or two digits to a part, is taken as typed.
TEST(DateTimeTypingTest, PartsAreTypedAsWritten) {
    const Row rows[] = {
        {T, kTime, "08:15:00", "08:15:00", "08:15:00"},
        {T, kTime, "8:15:00", "08:15:00", "08:15:00"},
        {T, kTime, "23:05:07", "23:05:07", "23:05:07"},
        {T, kTime, "081500", "08:15:00", "08:15:00"},
        {T, kTime, "8:5:07", "08:05:07", "08:05:07"},
        {D, kDay, "5.5.2024", "05.05.2024", "05.05.2024"},
        {D, kDay, "05.05.2024", "05.05.2024", "05.05.2024"},
        {D, kDay, "15.05.2024", "15.05.2024", "15.05.2024"},
        {D, kDay, "1.5.2024", "01.05.2024", "01.05.2024"},
        {D, kDay, "15052024", "15.05.2024", "15.05.2024"},
        {D, kDay, "30.4.2024", "30.04.2024", "30.04.2024"},
        {D, kDay, "29.02.2024", "29.02.2024", "29.02.2024"},
        {D, kDay, "31.05.2024", "31.05.2024", "31.05.2024"},
        {D, "10.02.2026", "31.05.2024", "31.05.2024", "31.05.2024"},
        {D, "10.02.2026", "{click1}30.4.2024", "30.04.2024", "30.04.2024"},
        {D, kDay, "{click1}15052024", "15.05.2024", "15.05.2024"},
        {T, kTime, "{click1}8:5:07", "08:05:07", "08:05:07"},
        {D, kDay, "123.", "12.03.2026", "12.03.2026"},
        // A part half typed, ended by its separator or by Left: "1" is 01.
        {D, kDay, "1.", "01.12.2026", "01.12.2026"},
        {D, kDay, "1<", "01.12.2026", "01.12.2026"},
    };
    CHECK_ROWS(rows);
}

// Every mark people put between the parts separates them: in a date ".", ",", "/", "-" and a
// blank, in a time ":", ".", "," and a blank.
TEST(DateTimeTypingTest, EveryMarkBetweenThePartsSeparatesThem) {
    const Row rows[] = {
        {D, kDay, "15,05,2024", "15.05.2024", "15.05.2024"},
        {D, kDay, "1,12,2024", "01.12.2024", "01.12.2024"},
        {D, kDay, "1/12/2024", "01.12.2024", "01.12.2024"},
        {D, kDay, "2-3-2024", "02.03.2024", "02.03.2024"},
        {D, kDay, "1 12 2024", "01.12.2024", "01.12.2024"},
        {L, kDay, "15,5,2024", "15 maja 2024", "15.05.2024"},
        {T, kTime, "1 30 00", "01:30:00", "01:30:00"},
        {T, kTime, "8.15", "08:15:00", "08:15:00"},
        {T, kTime, "1,5,7", "01:05:07", "01:05:07"},
    };
    CHECK_ROWS(rows);
}

// A blank before the first part is no part: the first part stays selected for the digits after it.
TEST(DateTimeTypingTest, ABlankBeforeTheFirstPartIsNoPart) {
    const Row rows[] = {
        {D, kDay, " 15.05.2024", "15.05.2024", "15.05.2024"},
        {L, kDay, " 15.05.2024", "15 maja 2024", "15.05.2024"},
        {T, kTime, " 08:15:00", "08:15:00", "08:15:00"},
        // Nor is it typing: what follows is a time typed afresh, its parts not typed 00.
        {T, kTime, " 8.15", "08:15:00", "08:15:00"},
        {T, kTime, " 815", "08:15:00", "08:15:00"},
        {T, kTime, " 10.20{out}", "10:20:00", "10:20:00"},
    };
    CHECK_ROWS(rows);
}

// A separator typed straight after a part was done by itself is the one already made, and is
// passed over.
TEST(DateTimeTypingTest, ASeparatorAfterAPartDoneByItselfIsPassedOver) {
    const Row rows[] = {
        {D, kDay, "15.", "15.12.2026", "15.12.2026"},
    };
    CHECK_ROWS(rows);
}

// A run of marks and blanks between two parts is one separator, so no part is passed over by a
// second mark and kept as nobody typed it: "05..2024" is a day and a month "2024", no value.
TEST(DateTimeTypingTest, ARunOfMarksBetweenTwoPartsIsOneSeparator) {
    const Row rows[] = {
        {D, kDay, "15..05.2024{out}", "15.05.2024", "15.05.2024"},
        {D, kDay, "15. 05. 2024", "15.05.2024", "15.05.2024"},
        {D, kDay, "15..05..2024", "15.05.2024", "15.05.2024"},
        {D, kDay, "15/ 05/ 2024", "15.05.2024", "15.05.2024"},
        {D, kDay, "1. 5. 2024", "01.05.2024", "01.05.2024"},
        {L, kDay, "15. 05. 2024", "15 maja 2024", "15.05.2024"},
        {T, kTime, "8: 15", "08:15:00", "08:15:00"},
        {T, kTime, "8. 15", "08:15:00", "08:15:00"},
        {T, kTime, "12::30::07", "12:30:07", "12:30:07"},
        {D, kDay, "05..2024{out}", "05.2024.2026", ""},
        {D, kDay, "15.05.2024..", "15.05.2024", "15.05.2024"},
    };
    CHECK_ROWS(rows);
}

// A separator after the last part adds nothing, typed or pasted; digits after it belong to a part
// the field does not have.
TEST(DateTimeTypingTest, ASeparatorAfterTheLastPartAddsNothing) {
    const Row rows[] = {
        {D, kDay, "01012024.", "01.01.2024", "01.01.2024"},
        {T, kTime, "081530:", "08:15:30", "08:15:30"},
        {T, kTime, "12307:", "12:30:07", "12:30:07"},
        {D, kDay, "{paste:15.05.2024.}", "15.05.2024", "15.05.2024"},
        {D, kDay, "155.05.2024{out}", "15.05.05.2024", ""},
    };
    CHECK_ROWS(rows);
}

// Digits typed before a separator belong to the part they began in: a digit too many stays in its
// part rather than running on, also when the field is left instead or the digit done a part of
// its own ("45."); a digit no value of its part can take stays on show as typed. Such a text, a
// date that does not exist or a part left half typed is no value, and stays so once left.
TEST(DateTimeTypingTest, ADigitTooManyOrImpossibleStaysInItsPartAndIsNoValue) {
    const Row rows[] = {
        {D, kDay, "15.055.2024{out}", "15.055.2024", ""},
        {D, kDay, "15.05.20244{out}", "15.05.20244", ""},
        {D, "01.01.2024", "5122.", "05.122.2024", ""},
        {D, kDay, "45.", "45.12.2026", ""},
        {D, kDay, "45.05.2024", "45.05.2024", ""},
        {T, kTime, "12:60{out}", "12:60:00", ""},
        {T, kTime, "12:60:00{out}", "12:60:00", ""},
        {T, kTime, "12:30:455{out}", "12:30:455", ""},
        {D, kDay, "32.05.2024{out}", "32.05.2024", ""},
        {D, kDay, "15.13.2024{out}", "15.13.2024", ""},
        {D, kDay, "10.13{out}", "10.13.2026", ""},
        {T, kTime, "24:00:00{out}", "24:00:00", ""},
        {T, kTime, "12:00:60{out}", "12:00:60", ""},
        {T, kTime, "81:00:00{out}", "81:00:00", ""},
        {D, kDay, "31.02.2024{out}", "31.02.2024", ""},
        {D, kDay, "29.2.2023{out}", "29.02.2023", ""},
        {D, kDay, "31.4.2024{out}", "31.04.2024", ""},
        {D, kDay, "31.04.2024", "31.04.2024", ""},
        {D, kDay, "3{out}", "3.12.2026", ""},
        {D, kDay, "15.0", "15.0.2026", ""},
        {T, kTime, "12:3", "12:3:00", ""},
        {D, kDay, "15.05.20{out}", "15.05.20", ""},
        // A day shown without a leading zero reads whole with one digit.
        {L, kDay, "3{out}", "3 grudnia 2026", "03.12.2026"},
    };
    CHECK_ROWS(rows);
}

// A time typed from its first part is a new time: the parts after the last one typed are 00.
// Typed from a later part, the parts after it keep what they showed. Backspace or Delete over
// the part Tab selected leaves the time typed afresh: the clock's minutes and seconds of a time
// the program made up are nobody's, and a stored time's are not the ones now typed.
TEST(DateTimeTypingTest, ATimeTypedFromItsFirstPartIsANewTime) {
    const Row rows[] = {
        {T, kTime, "815", "08:15:00", "08:15:00"},
        {T, kTime, "{bs}815", "08:15:00", "08:15:00"},
        {T, kTime, "{del}815", "08:15:00", "08:15:00"},
        {T, kTime, "{bs}8", "08:00:00", "08:00:00"},
        {T, kTime, "{del}20{out}", "20:00:00", "20:00:00"},
        {T, "~12:15:42", "{bs}815", "08:15:00", "08:15:00"},
        {T, "~12:15:42", "{del}815", "08:15:00", "08:15:00"},
        {T, "~12:15:42", "{bs}8{out}", "08:00:00", "08:00:00"},
        {T, "~12:15:42", "{del}8", "08:00:00", "08:00:00"},
        {T, "12:34:56", ">>15", "12:34:15", "12:34:15"},
        {T, "12:34:56", ">45", "12:45:56", "12:45:56"},
        {T, kTime, "{click2}15", "10:15:45", "10:15:45"},
    };
    CHECK_ROWS(rows);
}

// A part picked by a click or Left and Right in a field that holds a value, and corrected, changes
// that part alone; typing run on past it is a time typed from there, its parts not typed 00.
// Typed afresh (the field entered by Tab) it is a new time as above.
TEST(DateTimeTypingTest, APartCorrectedAloneChangesThatPartAlone) {
    const char* const stored = "13:14:15";
    const Row rows[] = {
        {T, stored, "{click1}15", "15:14:15", "15:14:15"},
        {T, stored, "{click1}8", "08:14:15", "08:14:15"},
        {T, stored, "{click1}8{out}", "08:14:15", "08:14:15"},
        {T, stored, "{click2}30", "13:30:15", "13:30:15"},
        {T, stored, "{click1}8.15", "08:15:00", "08:15:00"},
        {T, stored, "{click1}815", "08:15:00", "08:15:00"},
        {T, stored, "{click3}<<8", "08:14:15", "08:14:15"},
        {T, stored, "15", "15:00:00", "15:00:00"},
        {T, stored, "15{out}", "15:00:00", "15:00:00"},
        {D, "15.05.2024", "{click1}16", "16.05.2024", "16.05.2024"},
        {D, "15.05.2024", "{click2}6", "15.06.2024", "15.06.2024"},
        // A time the program made up (the clock's) has no part anybody gave: a part picked there
        // is typed as a new time, until the text is changed.
        {T, "~12:15:42", "{click1}9{click2}30", "09:30:00", "09:30:00"},
        {T, "~12:15:42", "{click2}45", "12:45:00", "12:45:00"},
        {T, "~12:15:42", ">50", "12:50:00", "12:50:00"},
        {T, "~12:15:42", "{click2}30{click1}9", "09:30:00", "09:30:00"},
    };
    CHECK_ROWS(rows);
}

// Backspace straight after a part done by itself goes back into that part and takes out the
// digit just typed, as in a line of text; typing goes on from there. Again, it goes back one
// more part done by itself. Straight after a separator it takes the separator back.
TEST(DateTimeTypingTest, BackspaceAfterAPartDoneByItselfOrASeparatorTakesThatKeyBack) {
    const Row rows[] = {
        {T, kTime, "9{bs}815", "08:15:00", "08:15:00"},
        {T, kTime, "12:7{bs}45", "12:45:00", "12:45:00"},
        {T, kTime, "13{bs}2:30", "12:30:00", "12:30:00"},
        {T, kTime, "9{bs}", "10:30:45", "10:30:45"},
        {D, kDay, "4{bs}10.1.2024", "10.01.2024", "10.01.2024"},
        {D, kDay, "16{bs}5.05.2024", "15.05.2024", "15.05.2024"},
        {D, kDay, "15.13{bs}2.2024", "15.12.2024", "15.12.2024"},
        {D, kDay, "45{bs}{bs}15.05.2024", "15.05.2024", "15.05.2024"},
        {L, kDay, "15 maj{bs}j 2024", "15 maja 2024", "15.05.2024"},
        // Straight after a separator, Backspace takes it back: the part before is typed on.
        {T, kTime, "1:{bs}8:15", "18:15:00", "18:15:00"},
        {T, kTime, "9:{bs}{bs}815", "08:15:00", "08:15:00"},
        {T, kTime, "12:3:{bs}5:00", "12:35:00", "12:35:00"},
        {D, kDay, "1.{bs}5.05.2024", "15.05.2024", "15.05.2024"},
        {D, kDay, "15.1/{bs}2.2024", "15.12.2024", "15.12.2024"},
        {D, kDay, "1. {bs}5.05.2024", "15.05.2024", "15.05.2024"},
        {L, kDay, "1 {bs}5 maj 2024", "15 maja 2024", "15.05.2024"},
        {D, kDay, "15.05.2024.{bs}{out}", "15.05.2024", "15.05.2024"},
        // Not straight after: the text's own Backspace.
        {T, "12:34:56", "{click3}15{bs}", "12:34:", ""},
    };
    CHECK_ROWS(rows);
}

// A month shown by its name takes its number or the first letters of its name, as shown or on
// its own; a letter no month's name goes on with, or a letter in a part of digits, is refused.
TEST(DateTimeTypingTest, AMonthShownByItsNameTakesItsNumberOrItsFirstLetters) {
    const Row rows[] = {
        {L, kDay, "29.05.2024", "29 maja 2024", "29.05.2024"},
        {L, kDay, "29 5 2024", "29 maja 2024", "29.05.2024"},
        {L, kDay, "29052024", "29 maja 2024", "29.05.2024"},
        {L, kDay, "29 maj 2024", "29 maja 2024", "29.05.2024"},
        {L, kDay, "1 wrz 2024", "1 września 2024", "01.09.2024"},
        {L, kDay, "{click2}x", "10 grudnia 2026", "10.12.2026"},
        {D, kDay, "a", "10.12.2026", "10.12.2026"},
    };
    CHECK_ROWS(rows);
}

// A paste is read by the same rules: a whole date or time as written (or its first parts), a
// month's name pasted where the month is as that part's text, or else the text stays on show as
// pasted; never mended into another value.
TEST(DateTimeTypingTest, APasteIsReadAsTyped) {
    const Row rows[] = {
        {D, kDay, "{paste:31.04.2024}", "31.04.2024", ""},
        {D, kDay, "{paste:29.02.2023}", "29.02.2023", ""},
        {D, kDay, "{paste:15/05/2024}", "15.05.2024", "15.05.2024"},
        {D, kDay, "{paste:2-3-2024}", "02.03.2024", "02.03.2024"},
        {D, kDay, "{paste:15.05.2024}", "15.05.2024", "15.05.2024"},
        {D, kDay, "{paste: 5.5.2024\n}", "05.05.2024", "05.05.2024"},
        {L, kDay, "{paste:15 kwiecień 2024}", "15 kwietnia 2024", "15.04.2024"},
        {L, kDay, "{paste:1 lipiec 2024}", "1 lipca 2024", "01.07.2024"},
        {L, kDay, "{click2}{paste:maja}", "10 maja 2026", "10.05.2026"},
        {L, kDay, "{click2}{paste:kwietnia}", "10 kwietnia 2026", "10.04.2026"},
        {L, kDay, "{click2}{paste:kwi}", "10 kwietnia 2026", "10.04.2026"},
        {T, kTime, "{paste:8.15}", "08:15:00", "08:15:00"},
        {T, kTime, "{paste:1 30 00}", "01:30:00", "01:30:00"},
        {T, kTime, "{paste:08:15:00}", "08:15:00", "08:15:00"},
        {D, kDay, "{paste:15052024}", "15.05.2024", "15.05.2024"},
        {D, kDay, "{paste:jutro}", "jutro", ""},
        // Marks after the last part pasted add nothing, a run of marks is one, a line break or
        // a tab inside is a blank.
        {D, kDay, "{paste:15.05.}", "15.05.2026", "15.05.2026"},
        {T, kTime, "{paste:8:15:}", "08:15:00", "08:15:00"},
        {D, kDay, "{paste:15.}", "15.12.2026", "15.12.2026"},
        {D, kDay, "{paste:15. 05. 2024}", "15.05.2024", "15.05.2024"},
        {D, kDay, "{paste:15.05\n2024}", "15.05.2024", "15.05.2024"},
        {D, kDay, "{paste:15\t05\t2024}", "15.05.2024", "15.05.2024"},
        {T, kTime, "{paste:8\n15}", "08:15:00", "08:15:00"},
        {D, kDay, "{paste:05..2024}", "05.2024.2026", ""},
        // A digit too many in a part makes no value, as typed.
        {D, kDay, "{paste:015.05.2024}", "015.05.2024", ""},
        {D, kDay, "{paste:10.012.2024}", "10.012.2024", ""},
        {T, kTime, "{paste:008:15}", "008:15:00", ""},
    };
    CHECK_ROWS(rows);
}

// Left and Right move to the part before or after, ending the part being typed as its separator
// would: Right straight after a part done by itself is passed over, Left is not. A click selects
// the whole part under it, and a second click starts that part afresh.
TEST(DateTimeTypingTest, LeftRightAndClicksMoveBetweenParts) {
    const Row rows[] = {
        {D, kDay, "15>05>2024", "15.05.2024", "15.05.2024"},
        {T, kTime, "8>15>30", "08:15:30", "08:15:30"},
        {D, "01.01.2024", "15<12", "12.01.2024", "12.01.2024"},
        {D, kDay, "{click2}5", "10.05.2026", "10.05.2026"},
        {D, "25.12.2026", "{click1}1{click1}5", "05.12.2026", "05.12.2026"},
        // A field whose parts are all empty (a time not set) has no part to pick: a click there,
        // which lands after its separators, starts the typing afresh at the first part.
        {T, "", "{click3}10.20", "10:20:00", "10:20:00"},
        {T, "", "{click2}8", "08:00:00", "08:00:00"},
        {D, "", "{click3}16.05.2024", "16.05.2024", "16.05.2024"},
        {L, "", "{click3}16 maj 2024", "16 maja 2024", "16.05.2024"},
    };
    CHECK_ROWS(rows);
}

// Typing starts from the first part whenever the field gets the focus by anything but a click
// (Shift+Tab, a window's refusal), wherever the caret was left.
TEST(DateTimeTypingTest, TypingStartsFromTheFirstPartWhenTheFocusComesBack) {
    const Row rows[] = {
        {T, "16:56:00", "{click3}{out}{in}08:15:00", "08:15:00", "08:15:00"},
        {D, kDay, "{click3}{out}{in}15.05.2024", "15.05.2024", "15.05.2024"},
        {L, kDay, "29.02.2023{in}15.05.2024", "15 maja 2024", "15.05.2024"},
        {L, kDay, "31.04.2024{in}1.5.2024", "1 maja 2024", "01.05.2024"},
    };
    CHECK_ROWS(rows);
}

// Backspace and Delete edit the text on show as in any line of text, whatever they leave.
TEST(DateTimeTypingTest, BackspaceAndDeleteEditTheTextOnShow) {
    const Row rows[] = {
        {T, "16:56:00", "{click3}{out}{in}{del}", ":56:00", ""},
        {T, "16:56:00", "{click3}{out}{in}{bs}", ":56:00", ""},
        {T, "16:56:00", "{click3}{out}{in}{del}08:15:00", "08:15:00", "08:15:00"},
        {T, "16:56:00", "{click3}{out}{in}{bs}08:15:00", "08:15:00", "08:15:00"},
        {D, kDay, "{end}{bs}", "10.12.202", ""},
        {D, kDay, "{home}{bs}", "10.12.2026", "10.12.2026"},
        {L, kDay, "31.04.2024{home}{del}", "1 kwietnia 2024", "01.04.2024"},
    };
    CHECK_ROWS(rows);
}

// Steps change the number of the part at the caret as it stands on show, within that part's
// range, and nothing else; a part that holds no number is not stepped.
TEST(DateTimeTypingTest, StepsChangeOnePartWithinItsRange) {
    const char* const xmas = "25.12.2026";
    const Row rows[] = {
        {D, xmas, "{pgup}", "31.12.2026", "31.12.2026"},
        {D, xmas, "{pgup}{down}", "30.12.2026", "30.12.2026"},
        {D, xmas, "{pgup}{down}{pgdn}", "20.12.2026", "20.12.2026"},
        {D, xmas, "{pgup}{down}{pgdn}>{down}", "20.11.2026", "20.11.2026"},
        {D, xmas, "{pgup}{down}{pgdn}>{down}>{pgdn}", "20.11.2016", "20.11.2016"},
        {D, xmas, "{pgup}{down}{pgdn}>{down}>{pgdn}<<{up}", "21.11.2016", "21.11.2016"},
        {D, xmas, "{pgup}{down}{pgdn}>{down}>{pgdn}<<{up}1>", "01.11.2016", "01.11.2016"},
        {T, "23:59:00", "{up}>{up}{click3}{down}", "23:59:00", "23:59:00"},
        {T, kTime, "{click3}{up}", "10:30:46", "10:30:46"},
        {L, kDay, "{click2}l{up}", "10 l 2026", ""},
        {D, kDay, "{del}{up}", ".12.2026", ""},
        // A part typed short of its range is stepped from the number it shows.
        {D, kDay, "15.0{up}", "15.01.2026", "15.01.2026"},
    };
    CHECK_ROWS(rows);
}

namespace {

// One way of typing a value: its keys as Play reads them, and the value the text they make is
// ("" none).
struct Form {
    QString keys;
    QString makes;
};

// The ways people put a mark between two parts: the mark, the mark and a blank, two marks.
QStringList Joins(const QString& mark) { return {mark, mark + u' ', mark + mark}; }

// A part as people write it: two digits, or one where the number has one.
QStringList Written(int number) {
    QStringList texts{QStringLiteral("%1").arg(number, 2, 10, QChar(u'0'))};
    if (number < 10) texts << QString::number(number);
    return texts;
}

// Whether a part of two digits typed as `text` and left without a mark is half typed: one digit
// a second could follow (a day "1", a minute "5"), which stays so once the field is left.
bool HalfTyped(const QString& text, int highest) {
    return text.size() == 1 && text.toInt() * 10 <= highest;
}

// A digit other than the first of `meant` that finishes its part by itself.
QString WrongLoneDigit(int meant) {
    int digit = 9;
    while (digit == meant / 10 || digit == meant) --digit;
    return QString::number(digit);
}

// The number `first`, `second` and the last part `third` (as written) typed in every form people
// use: each mark, one or two digits, with and without the last part (then with or without a mark
// after the second), a blank first, a mark and a blank, two marks; without marks; each form pasted
// too. `whole` is the value meant with the last part typed, `two` without it.
std::vector<Form> Forms(int first, int second, const QString& third, const QStringList& marks,
                        int highestFirst, int highestSecond, const QString& whole,
                        const QString& two) {
    std::vector<Form> forms;
    const auto add = [&forms](const QString& text, const QString& typed, const QString& pasted) {
        forms.push_back({text, typed});
        forms.push_back({QStringLiteral("{paste:") + text + u'}', pasted});  // every piece of a paste is whole
    };
    for (const QString& mark : marks) {
        for (const QString& join : Joins(mark)) {
            for (const QString& a : Written(first)) {
                for (const QString& b : Written(second)) {
                    add(a + join + b + join + third, whole, whole);
                    add(a + join + b + join, two, two);
                    add(a + join + b, HalfTyped(b, highestSecond) ? QString() : two, two);
                    if (join != mark) continue;
                    add(u' ' + a + join + b + join + third, whole, whole);
                    add(u' ' + a + join + b, HalfTyped(b, highestSecond) ? QString() : two, two);
                }
            }
        }
    }
    // Without marks: two digits to a part, or one no further digit could follow.
    const QString a = Written(first).front(), b = Written(second).front();
    add(a + b + third, whole, whole);
    add(u' ' + a + b, two, two);
    if (first < 10 && first * 10 > highestFirst) add(QString::number(first) + b + third, whole, whole);
    (void)highestFirst;
    return forms;
}

// Corrected as people correct: a wrong digit that finishes its part (its second, or a first one
// no further digit could follow), Backspace, the meant digits; the last part, which stays
// selected once done, typed again whole.
std::vector<QString> Corrections(int first, int second, QString third, QChar mark) {
    const QString a = Written(first).front(), b = Written(second).front();
    const auto wrongLast = [](QString part) {
        part.back() = QChar(u'0' + (part.back().digitValue() + 1) % 10);
        return part;
    };
    return {
        wrongLast(a) + QStringLiteral("{bs}") + a.back() + mark + b + mark + third,
        WrongLoneDigit(first) + QStringLiteral("{bs}") + a + mark + b + mark + third,
        a + mark + wrongLast(b) + QStringLiteral("{bs}") + b.back() + mark + third,
        a + mark + WrongLoneDigit(second) + QStringLiteral("{bs}") + b + mark + third,
        a + mark + b + mark + wrongLast(third) + QStringLiteral("{bs}") + third,
    };
}

// Plays each form from the value `start` on show, the field entered by Tab and left; counts
// and reports (the first few) the forms that make another value than meant.
void CheckForms(DateTimeTyping::Format format, const QString& start,
                const std::vector<Form>& forms, int& failures) {
    for (const Form& form : forms) {
        DateTimeTyping typing(format);
        if (format == T) typing.ShowTime(QTime::fromString(start, QStringLiteral("HH:mm:ss")));
        else typing.ShowDate(QDate::fromString(start, QStringLiteral("dd.MM.yyyy")));
        Play(typing, form.keys + QStringLiteral("{out}"));
        const QString made = Made(typing);
        if (made != form.makes && ++failures <= 20) {
            ADD_FAILURE() << "from " << start.toStdString() << " \"" << form.keys.toStdString()
                          << "\" shows \"" << typing.Text().toStdString() << "\" making \""
                          << made.toStdString() << "\", meant \"" << form.makes.toStdString()
                          << "\"";
        }
    }
}

}  // namespace

// Every day of 2024 typed in every form people use, pasted and corrected, from a date on show
// whose day and month are others: each is the day meant (without its year, of the year on show),
// a month left half typed makes none; a day the month has not makes none in every form.
TEST(DateTimeTypingTest, EveryDayOfAYearTypedPastedOrCorrectedIsTheDayMeant) {
    const QStringList marks{QStringLiteral("."), QStringLiteral("/"), QStringLiteral("-"), QStringLiteral(" "), QStringLiteral(",")};
    const QString year = QStringLiteral("2024");
    int failures = 0;
    for (QDate day(2024, 1, 1); day.year() == 2024; day = day.addDays(1)) {
        const int d = day.day(), m = day.month();
        const QString start = QDate(2024, m % 12 + 1, d == 28 ? 27 : 28).toString(QStringLiteral("dd.MM.yyyy"));
        const QString meant = day.toString(QStringLiteral("dd.MM.yyyy"));
        std::vector<Form> forms = Forms(d, m, year, marks, 31, 12, meant, meant);
        for (const QString& keys : Corrections(d, m, year, u'.')) forms.push_back({keys, meant});
        if (d == day.daysInMonth()) {
            for (Form& form : Forms(d + 1, m, year, marks, 31, 12, {}, {})) forms.push_back(form);
        }
        CheckForms(D, start, forms, failures);
    }
    EXPECT_EQ(failures, 0);
}

// Every minute of a day typed in every form people use, pasted and corrected, after Tab into a
// field whose hour, minute and second are others: each is the time meant, its seconds 00 where
// none were typed; a minute left half typed makes none, nor does an hour 24 or a minute 60.
TEST(DateTimeTypingTest, EveryMinuteOfADayTypedPastedOrCorrectedIsTheTimeMeant) {
    const QStringList marks{QStringLiteral(":"), QStringLiteral("."), QStringLiteral(","), QStringLiteral(" ")};
    int failures = 0;
    for (int minute = 0; minute < 24 * 60; ++minute) {
        const int h = minute / 60, mi = minute % 60, s = (h * 7 + mi * 13) % 60;
        const QString start =
            QTime((h + 1) % 24, (mi + 1) % 60, s == 37 ? 38 : 37).toString(QStringLiteral("HH:mm:ss"));
        const QString seconds = Written(s).front();
        const QString whole = QTime(h, mi, s).toString(QStringLiteral("HH:mm:ss"));
        const QString two = QTime(h, mi).toString(QStringLiteral("HH:mm:ss"));
        std::vector<Form> forms = Forms(h, mi, seconds, marks, 23, 59, whole, two);
        for (const QString& keys : Corrections(h, mi, seconds, u':')) forms.push_back({keys, whole});
        if (mi == 0) {
            for (Form& form : Forms(24, mi, seconds, marks, 23, 59, {}, {})) forms.push_back(form);
        }
        if (h == 12) {
            for (Form& form : Forms(h, 60, seconds, marks, 23, 59, {}, {})) forms.push_back(form);
        }
        CheckForms(T, start, forms, failures);
    }
    EXPECT_EQ(failures, 0);
}
