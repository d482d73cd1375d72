/*
 * Gives windows message boxes for a page or calculator that cannot be opened, for a refused write,
 * and for yes/no questions. It also fits bird texts into a width. Eliding keeps the ring whole and
 * cuts the rest at its end; a ring too long on its own is cut in the middle. Wrapping fills all
 * lines but the last with whole words and hands the remainder to the same eliding.
 */
#include "WindowHelpers.h"

#include <QFontMetrics>
#include <QLabel>
#include <locale>
#include <sstream>

#include "DataStore.h"
#include "Seams.h"
#include "Shell.h"
#include "SharedRoutines.h"
#include "TransparentStatic.h"

bool OpenWebAddress(QWidget* parent, const QString& address) {
    if (shell::Open(address)) return true;
    MessageBox(parent,
               QStringLiteral("Nie udało się otworzyć strony internetowej:\n%1\n"
                              "Sprawdź, czy w systemie jest ustawiona przeglądarka internetowa.")
                   .arg(address),
               QString(), MB_OK | MB_ICONWARNING);
    return false;
}

bool StartCalculatorOrSay(QWidget* parent) {
    if (shell::StartCalculator()) return true;
    // FindCalculator tells why starting failed. An empty answer means no candidate exists, so the
    // candidates are listed; otherwise the program found is named.
    const QString calculator = shell::FindCalculator();
    const QString text =
        calculator.isEmpty()
            ? QStringLiteral("Nie można uruchomić kalkulatora: w systemie nie ma żadnego z "
                             "programów %1.")
                  .arg(shell::CalculatorCandidates().join(QStringLiteral(", ")))
            : QStringLiteral("Nie udało się uruchomić kalkulatora:\n%1").arg(calculator);
    MessageBox(parent, text, QString(), MB_OK | MB_ICONWARNING);
    return false;
}

void SetLabelLook(QLabel* label, const QFont& font, COLORREF colour) {
    if (!label) return;
    label->setFont(font);
    // Only CTransparentStatic labels take the colour; other labels keep theirs. The update() call
    // repaints the label with the new look.
    if (auto* transparent = qobject_cast<CTransparentStatic*>(label)) transparent->textColor = colour;
    label->update();
}

QString ElideBirdText(const QString& text, const QFontMetrics& metrics, int width) {
    // The ring ends at " [". Example: "PL 01-123 [Szary]" has a 9-character ring. Without a
    // bracket the whole text counts as ring.
    const qsizetype bracket = text.indexOf(QStringLiteral(" ["));
    return ElideKeepingRing(text, bracket < 0 ? text.size() : bracket, metrics, width);
}

QString ElideKeepingRing(const QString& text, qsizetype ringLength, const QFontMetrics& metrics,
                         int width) {
    if (metrics.horizontalAdvance(text) <= width) return text;
    const QString ring = text.left(ringLength);
    if (ringLength < text.size()) {
        // The rest gets only the width left after the ring. It is used only when it comes back
        // non-empty and ring plus rest still fit.
        const QString rest = metrics.elidedText(text.mid(ringLength), Qt::ElideRight,
                                                width - metrics.horizontalAdvance(ring));
        if (!rest.isEmpty() && metrics.horizontalAdvance(ring + rest) <= width) return ring + rest;
    }
    // The name is dropped and the ring is cut in the middle, so both of its ends stay visible.
    return metrics.elidedText(ring, Qt::ElideMiddle, width);
}

QStringList WrapKeepingRing(const QString& text, qsizetype ringLength, const QFontMetrics& metrics,
                            int width, int maxLines) {
    QStringList lines;
    qsizetype start = 0;
    // The last line is always left for the remainder. With maxLines 1 the loop never runs and the
    // whole text is cut by ElideKeepingRing.
    while (static_cast<int>(lines.size()) + 1 < maxLines &&
           metrics.horizontalAdvance(text.mid(start)) > width) {
        // The most whole words from `start` that fit the line.
        qsizetype end = -1;
        // Each later space is tried in turn, and the last one whose preceding words still fit is
        // kept.
        for (qsizetype space = text.indexOf(QLatin1Char(' '), start); space >= 0;
             space = text.indexOf(QLatin1Char(' '), space + 1)) {
            if (metrics.horizontalAdvance(text.mid(start, space - start)) > width) break;
            end = space;
        }
        // A first word wider than the line: the rest is cut on this line.
        if (end <= start) break;
        lines << text.mid(start, end - start);
        // The line's closing space is skipped.
        start = end + 1;
    }
    const QString rest = text.mid(start);
    // start < ringLength means part of the ring is still unplaced, so that part is kept whole on
    // the last line. Past the ring, the text is cut at its end.
    lines << (start < ringLength ? ElideKeepingRing(rest, ringLength - start, metrics, width)
                                 : metrics.elidedText(rest, Qt::ElideRight, width));
    return lines;
}

bool SameWords(const QString& a, const QString& b) {
    // A line break replaces a space one for one, so texts of different length never match.
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\n'); };
        // A space and a line break may stand for each other; every other character must match
        // exactly.
        if (a[i] != b[i] && !(blank(a[i]) && blank(b[i]))) return false;
    }
    return true;
}

Text FloatText(double value) {
    std::ostringstream out;
    // The classic locale keeps '.' as the decimal point, and the stream's default precision gives
    // the six significant digits.
    out.imbue(std::locale::classic());
    out << value;
    return FromUtf8(out.str());
}

std::u16string WithWriteFailure(const std::u16string& text) {
    const WriteFailure failure = TheDataStore().LastWriteFailure();
    // When nothing was refused, the text is returned unchanged.
    if (!failure.Refused()) return text;
    // The first sentence (or clause) ends at its full stop or semicolon, else with the text.
    size_t end = text.find_first_of(u".;");
    if (end == std::u16string::npos) end = text.size();
    // The file that refused, named as it lies in the db folder ("pigeons.db", "notes/3.html"),
    // or by its whole path when it lies elsewhere.
    std::u16string why = FromUtf8(failure.reason);
    if (!failure.file.empty()) {
        const Text folder = DbFolder() + u"/";
        // The folder is compared together with its trailing "/", so a sibling folder whose name
        // starts the same way does not count as inside. Example: with the db folder "/d/db",
        // "/d/db/notes/3.html" becomes "notes/3.html".
        const bool inside = failure.file.compare(0, folder.size(), folder) == 0;
        why = (inside ? failure.file.substr(folder.size()) : failure.file) + u": " + why;
    }
    // A text with neither '.' nor ';' gets the parenthesis at its very end.
    return text.substr(0, end) + u" (" + why + u")" + text.substr(end);
}

void SayWriteRefused(QWidget* parent, const std::u16string& text) {
    MessageBox(parent, WithWriteFailure(text), std::u16string(), MB_OK | MB_ICONERROR);
}

bool AskYesNo(QWidget* parent, const std::u16string& text, const std::u16string& caption,
              YesNoDefault enter, unsigned icon) {
    // MB_DEFBUTTON2 makes No the default; 0 leaves Yes, the first button, as the default.
    const unsigned defaultButton = enter == YesNoDefault::No ? MB_DEFBUTTON2 : 0;
    return MessageBox(parent, text, caption, MB_YESNO | icon | defaultButton) == IDYES;
}
