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
    const char* start;  // the value on show, as a short date ("10.12.2026") or a time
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
        const QString start = QString::fromUtf8(row.start);
        if (row.format == T) typing.ShowTime(QTime::fromString(start, QStringLiteral("HH:mm:ss")));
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
    };
    CHECK_ROWS(rows);
}

// A separator typed straight after a part was done by itself is the one already made, and is
// passed over; a second one ends the part after it.
TEST(DateTimeTypingTest, ASeparatorAfterAPartDoneByItselfIsPassedOver) {
    const Row rows[] = {
        {D, kDay, "15.", "15.12.2026", "15.12.2026"},
        {D, kDay, "15..05.2024{out}", "15.12.05.2024", ""},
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
// Typed from a later part, the parts after it keep what they showed.
TEST(DateTimeTypingTest, ATimeTypedFromItsFirstPartIsANewTime) {
    const Row rows[] = {
        {T, kTime, "815", "08:15:00", "08:15:00"},
        {T, "12:34:56", ">>15", "12:34:15", "12:34:15"},
        {T, "12:34:56", ">45", "12:45:56", "12:45:56"},
        {T, kTime, "{click2}15", "10:15:45", "10:15:45"},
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
