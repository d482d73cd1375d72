/*
 * Collects a season's name, description and start and end dates, each date typed into day, month
 * and year boxes or picked into them, and stores it as a breeding or a flight season of the
 * current loft. AddSeason refuses before opening when no loft is chosen. OnInitDialog fills the
 * boxes with the first and last day of the current year. SaveSeason reads and checks the boxes,
 * builds the record and, once the store takes it, keeps it in season and closes with IDOK.
 */
#include "DodajSezon.h"

#include <ctime>

#include "DataStore.h"
#include "DateTimePicker.h"
#include "Globals.h"
#include "SharedRoutines.h"
#include "StandardControls.h"
#include "WindowHelpers.h"

namespace {

// Shorter names are taken for a slip of the finger.
constexpr std::size_t kShortestName = 4;
// Shown when the start boxes do not hold a valid date, both by ReadDateBoxes and when
// MakeLocalTime refuses the day.
constexpr char16_t kBadStart[] = u"Nieprawidłowa data początkowa sezonu.";
constexpr char16_t kBadEnd[] = u"Nieprawidłowa data końcowa sezonu.";

}  // namespace

CDodajSezon::CDodajSezon(QWidget* parent) : CDodajSezon(SeasonKind::Breeding, parent) {}

CDodajSezon::CDodajSezon(SeasonKind kind_, QWidget* parent)
    : Dialog(kTemplateId, parent), kind(kind_) {
    TypeAsOneDate(kStartDay, kStartMonth, kStartYear);
    TypeAsOneDate(kEndDay, kEndMonth, kEndYear);
    OnClicked(IDOK, [this] { SaveSeason(); });
    OnClicked(kPickStart, [this] { OnPickStart(); });
    OnClicked(kPickEnd, [this] { OnPickEnd(); });
}

int CDodajSezon::AddSeason(SeasonKind kind, QWidget* parent) {
    if (!CurrentLoftOrSay(parent)) return IDCANCEL;
    CDodajSezon dialog(kind, parent);
    return dialog.DoModal();
}

bool CDodajSezon::OnInitDialog() {
    const int year = SplitTime(static_cast<Time64>(std::time(nullptr))).year;
    startDay = 1, startMonth = 1, startYear = year;
    endDay = 31, endMonth = 12, endYear = year;

    Dialog::OnInitDialog();
    SetDlgItemInt(kStartDay, startDay);
    SetDlgItemInt(kStartMonth, startMonth);
    SetDlgItemInt(kStartYear, startYear);
    SetDlgItemInt(kEndDay, endDay);
    SetDlgItemInt(kEndMonth, endMonth);
    SetDlgItemInt(kEndYear, endYear);
    return true;
}

void CDodajSezon::PickDate(int dayField) {
    // The month and year boxes are taken as the two ids after the day box, so kStartDay and
    // kEndDay each need their month and year ids next in line.
    PickDateIntoFields(*this, dayField, dayField + 1, dayField + 2);
}

void CDodajSezon::SaveSeason() {
    if (HasEnded()) return;
    if (!ReadDateBoxes(kStartDay, kStartMonth, kStartYear, startDay, startMonth, startYear,
                       kBadStart) ||
        !ReadDateBoxes(kEndDay, kEndMonth, kEndYear, endDay, endMonth, endYear, kBadEnd)) {
        return;
    }
    const Text name = ItemText(kName);
    // size() counts UTF-16 units: a three-letter name such as "Lot" has 3 and is refused.
    if (name.size() < kShortestName) {
        MessageBox(this, u"Wprowadź nazwę sezonu");
        return;
    }
    const LoftRecord* loft = CurrentLoftOrSay(this);
    if (!loft) return;
    const int loftId = loft->id;

    // Both bounds at 01:01:01 of their day, with the daylight-saving rule of that day, so a
    // winter bound saved in summer does not slip into the day before.
    const auto start = MakeLocalTime(startDay, startMonth, startYear, 1, 1, 1);
    if (!start) {
        RefuseField(kStartDay, kBadStart);
        return;
    }
    const auto end = MakeLocalTime(endDay, endMonth, endYear, 1, 1, 1);
    if (!end) {
        RefuseField(kEndDay, kBadEnd);
        return;
    }
    // Equal bounds pass, so a season that starts and ends on the same day is accepted.
    if (*end < *start) {
        RefuseField(kEndDay, u"Data końcowa sezonu jest wcześniejsza niż data początkowa.");
        return;
    }

    SeasonRecord record;
    record.Nazwa = name;
    record.Opis = ItemText(kDescription);
    record.id_hodowli = loftId;
    record.DATA_B = *start;
    record.DATA_E = *end;

    CDataStore& store = TheDataStore();
    const bool stored = kind == SeasonKind::Breeding ? store.AddBreedingSeason(record)
                                                     : store.AddFlightSeason(record);
    if (!stored) {
        SayWriteRefused(this, u"Nie udało się zapisać sezonu.");
        return;
    }
    season = record;
    EndDialog(IDOK);
}
