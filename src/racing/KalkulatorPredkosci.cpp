/*
 * A speed calculator that reads hours, minutes, seconds and kilometres. It shows the speed in
 * metres per second and kilometres per hour, each to three significant digits.
 */
#include "KalkulatorPredkosci.h"

#include <locale>
#include <sstream>

#include "Records.h"
#include "SharedRoutines.h"

namespace {
// Three significant digits, as the results have always been shown (14.2, 9.87, 60).
Text ThreeDigits(double value) {
    std::ostringstream out;
    // With the classic locale the decimal point is always '.', whatever the user's locale.
    out.imbue(std::locale::classic());
    // In the default float format the precision counts significant digits: 14.234 gives "14.2",
    // and 1234.5 gives "1.23e+03".
    out.precision(3);
    out << value;
    return FromUtf8(out.str());
}
}  // namespace

CKalkulatorPredkosci::CKalkulatorPredkosci(QWidget* parent) : Dialog(kTemplateId, parent) {
    OnClicked(kCalculateButton, [this] { Calculate(); });
    SetNumberField(kHoursEdit, {.name = u"Czas lotu – godziny"});
    SetNumberField(kMinutesEdit, {.name = u"Czas lotu – minuty"});
    SetNumberField(kSecondsEdit, {.name = u"Czas lotu – sekundy"});
}

bool CKalkulatorPredkosci::OnInitDialog() {
    Dialog::OnInitDialog();
    for (int id : {kHoursEdit, kMinutesEdit, kSecondsEdit, kDistanceEdit, kKilometresPerHourEdit,
                   kMetresPerSecondEdit}) {
        SetItemText(id, u"0");
    }
    return true;
}

void CKalkulatorPredkosci::Calculate() {
    int hours = 0, minutes = 0, seconds = 0;
    float kilometres = 0;
    // A refused field has shown its message; no speed is computed from the others.
    if (!ReadNumber(kHoursEdit, hours) || !ReadNumber(kMinutesEdit, minutes) ||
        !ReadNumber(kSecondsEdit, seconds) || !ReadFloat(kDistanceEdit, kilometres)) {
        return;
    }
    // The sum is taken in long long so that a large hour count cannot overflow int; 1 h 2 min 3 s
    // gives 3723.
    const long long total = (static_cast<long long>(hours) * 60 + minutes) * 60 + seconds;
    // A zero or negative total clears both results instead of dividing by it.
    if (total <= 0) {
        SetItemText(kMetresPerSecondEdit, u"");
        SetItemText(kKilometresPerHourEdit, u"");
        MessageBox(this, u"Czas lotu musi być dłuższy niż zero sekund.", u"",
                   MB_OK | MB_ICONWARNING);
        return;
    }
    const float metresPerSecond =
        MetresPerMinute(static_cast<double>(kilometres) * 1000.0, static_cast<double>(total)) /
        60.0f;
    SetItemText(kMetresPerSecondEdit, ThreeDigits(metresPerSecond));
    // Kilometres per hour come from the metres-per-second value times 3.6, so the two fields
    // agree: 10 m/s shows as 36.
    SetItemText(kKilometresPerHourEdit, ThreeDigits(static_cast<double>(metresPerSecond) * 3.6));
}
