#include "NowyLot.h"

#include <QPlainTextEdit>
#include <cmath>

#include "DataStore.h"
#include "DialogHeader.h"
#include "SharedRoutines.h"
#include "StandardControls.h"
#include "WindowHelpers.h"

const char16_t* const kFlightTypeNames[4] = {
    u"Lot gołębi starych",
    u"Lot gołębi młodych",
    u"Lot treningowy gołębi młodych",
    u"Lot treningowy gołębi starych",
};

std::optional<Time64> TimeFromPickers(const DateTimePicker* date, const DateTimePicker* time) {
    if (!date || !time) return std::nullopt;
    // Both untouched since they were set to one stored time: that time, to the second. Rebuilt
    // from its fields, the second reading of the autumn's repeated hour would become the first.
    const auto keptDay = date->UntouchedTime();
    const auto keptClock = time->UntouchedTime();
    if (keptDay && keptClock && *keptDay == *keptClock && date->HasValue() && time->HasValue())
        return *keptDay;
    const auto day = date->GetLocal();
    const auto clock = time->GetLocal();
    if (!day || !clock) return std::nullopt;
    // The time was typed: one the clock skips is no time, not the hour after.
    return MakeLocalTime(day->day, day->month, day->year, clock->hour, clock->minute,
                         clock->second, SkippedTime::Refuse);
}

bool UnsetPickers(const DateTimePicker* date, const DateTimePicker* time) {
    return date && time && !date->HasValue() && !time->HasValue();
}

Time64 TimeLeftUnset(Time64 stored) { return stored > 0 ? kNoDate : stored; }

int PickerToMend(const DateTimePicker* date, int dateId, const DateTimePicker* time, int timeId) {
    // A date typed and its time left empty: the cursor goes where the time is missing, not back
    // to the date the user has just given.
    return date && time && date->HasValue() && !time->HasValue() ? timeId : dateId;
}

namespace {

// The whole-number fields, the members they fill and the names a refusal gives them.
struct IntField {
    int id;
    int FlightRecord::*member;
    const char16_t* name;
};

const IntField kIntFields[] = {
    {CNowyLot::kMetres, &FlightRecord::odlegloscm, u"Odległość (m)"},
    {CNowyLot::kSectionBirds, &FlightRecord::golebi_sekcja, u"Gołębi startujących w sekcji"},
    {CNowyLot::kBranchBirds, &FlightRecord::golebi_oddzial, u"Gołębi startujących w oddziele"},
    {CNowyLot::kSectionContests, &FlightRecord::konkursow_sekcja, u"Liczba konkursów(Sekcja)"},
    {CNowyLot::kBranchContests, &FlightRecord::konkursow_oddzial, u"Liczba konkursów(Oddział)"},
    {CNowyLot::kBasketed, &FlightRecord::wlozonychgolebi, u"Włożonych"},
    {CNowyLot::kInContest, &FlightRecord::iloscwkonkursie, u"W konkursie"},
    {CNowyLot::kBreeders, &FlightRecord::liczba_hodowcow, u"Liczba hodowców"},
    {CNowyLot::kHours, &FlightRecord::czas_trwania_konkursu_g, u"Czas trwania konkursu – godziny"},
    {CNowyLot::kMinutes, &FlightRecord::czas_trwania_konkursu_m, u"Czas trwania konkursu – minuty"},
    {CNowyLot::kSeconds, &FlightRecord::czas_trwania_konkursu_s, u"Czas trwania konkursu – sekundy"},
    {CNowyLot::kLongitudeDegrees, &FlightRecord::DL_stopnie, u"Długość geograficzna – stopnie"},
    {CNowyLot::kLongitudeMinutes, &FlightRecord::DL_minuty, u"Długość geograficzna – minuty"},
    {CNowyLot::kLongitudeSeconds, &FlightRecord::DL_sekundy, u"Długość geograficzna – sekundy"},
    {CNowyLot::kLatitudeDegrees, &FlightRecord::SZ_stopnie, u"Szerokość geograficzna – stopnie"},
    {CNowyLot::kLatitudeMinutes, &FlightRecord::SZ_minuty, u"Szerokość geograficzna – minuty"},
    {CNowyLot::kLatitudeSeconds, &FlightRecord::SZ_sekundy, u"Szerokość geograficzna – sekundy"},
};

struct TextField {
    int id;
    Text FlightRecord::*member;
};

const TextField kTextFields[] = {
    {CNowyLot::kPlace, &FlightRecord::miejscowosc},
    {CNowyLot::kReleaseWeather, &FlightRecord::pogodawmiejscuwypuszczenia},
    {CNowyLot::kLocalWeather, &FlightRecord::pogodalokalna},
    {CNowyLot::kNotes, &FlightRecord::notatki},
};

// The three times of a flight, each set with a date picker and a time picker, and named in a
// refusal by the caption of their group.
struct TimeField {
    int dateId;
    int timeId;
    Time64 FlightRecord::*member;
    const char16_t* name;
};

const TimeField kTimeFields[] = {
    {CNowyLot::kFirstDate, CNowyLot::kFirstTime, &FlightRecord::czas_pierwszego_w_konk,
     u"Pierwszy gołąb w konkursie"},
    {CNowyLot::kLastDate, CNowyLot::kLastTime, &FlightRecord::czas_ostatniego_w_konk,
     u"Ostatni gołąb w konkursie"},
    {CNowyLot::kReleaseDate, CNowyLot::kReleaseTime, &FlightRecord::czasodlotu,
     u"Data i czas odlotu gołębi"},
};

std::u16string BadTimeMessage(const TimeField& field) {
    return u"Nieprawidłowa data lotu: „" + std::u16string(field.name) + u"”.";
}

// The metres field holds what is left over the whole kilometres: speeds add it to them.
constexpr int kMostMetres = 999;
// A distance is stored to six significant digits: more kilometres would not be kept as typed.
constexpr int kMostKilometres = 999999;

// Names the stored result whose arrival a new release would not come before: its bird's ring and
// its arrival, the day as the flights list shows a flight's and the time as it shows an arrival.
std::u16string ReleaseAfterArrivalMessage(int flightId, int resultId) {
    const CDataStore& store = TheDataStore();
    std::u16string arrival;
    for (const FlightRecord& flight : store.Flights()) {
        if (flight.id != flightId) continue;
        for (const FlightResultEntry& entry : flight.entries) {
            if (entry.id != resultId) continue;
            arrival = store.FindPigeon(entry.id_golebia).GetRingNumber() + u", " +
                      FormatTime(entry.DataCzasPrzylotu, "%d/%m/%y, %H:%M:%S");
        }
    }
    return u"Odlot gołębi musi być wcześniejszy niż przylot gołębia, który już jest w wynikach "
           u"tego lotu: " + arrival + u".";
}

}  // namespace

CNowyLot::CNowyLot(QWidget* parent) : Dialog(kTemplateId, parent) {
    for (const TimeField& field : kTimeFields) {
        SetPickerMessage(field.dateId, BadTimeMessage(field));
        SetPickerMessage(field.timeId, BadTimeMessage(field));
    }
    SetChoiceName(kCategory1, u"Kategoria 1");
    SetChoiceName(kCategory2, u"Kategoria 2");
    for (const IntField& field : kIntFields) SetNumberField(field.id, {.name = field.name});
    SetNumberField(kKilometres, {.name = u"Odległość (km)", .lowest = 0, .highest = kMostKilometres});
    SetNumberField(kMetres,
                   {.name = u"Odległość (m)",
                    .lowest = 0,
                    .highest = kMostMetres,
                    .outOfRange = u"Metry odległości podaj od 0 do 999; pełne kilometry wpisz w polu „km”."});
}

bool CNowyLot::OnInitDialog() {
    Dialog::OnInitDialog();
    // A new flight starts with empty fields; an edited one shows what it holds, its distance
    // in whole kilometres (the odd metres have their own field).
    if (mode == EditorMode::Edit) {
        for (const TextField& field : kTextFields) SetItemText(field.id, record.*field.member);
        for (const IntField& field : kIntFields) SetDlgItemInt(field.id, record.*field.member);
        SetDlgItemInt(kKilometres, static_cast<long long>(std::trunc(record.odleglosckm)));
    } else {
        for (const IntField& field : kIntFields) SetDlgItemInt(field.id, 0);
        SetDlgItemInt(kKilometres, 0);
    }

    // The first and last birds' times may be unset: emptied, they are taken out.
    for (const TimeField& field : {kTimeFields[0], kTimeFields[1]}) {
        if (DateTimePicker* date = DatePicker(field.dateId)) date->SetClearable();
        if (DateTimePicker* time = DatePicker(field.timeId)) time->SetClearable();
    }

    setWindowTitle(QStringLiteral("Dodawanie nowego lotu"));
    if (ComboBox* types = Combo(kTypeCombo)) {
        types->ResetContent();
        for (const char16_t* name : kFlightTypeNames) types->AddString(std::u16string(name));
        types->SetCurSel(0);
    }
    if (mode != EditorMode::Edit) {
        // The first and last birds' times are seldom known when a flight is entered: they show
        // unset, and stay so unless a whole date and time are typed. The release is always
        // written.
        for (const TimeField& field : {kTimeFields[0], kTimeFields[1]}) {
            if (DateTimePicker* date = DatePicker(field.dateId)) date->SetNone();
            if (DateTimePicker* time = DatePicker(field.timeId)) time->SetNone();
        }
        // No category is chosen for a new flight.
        if (ComboBox* first = Combo(kCategory1)) first->SetCurSel(-1);
        if (ComboBox* second = Combo(kCategory2)) second->SetCurSel(-1);
        return true;
    }

    setWindowTitle(QStringLiteral("Edycja lotu"));
    // A time the flight has not got (stored as 0 or less) shows unset.
    for (const TimeField& field : kTimeFields) {
        const Time64 when = record.*field.member;
        if (DateTimePicker* date = DatePicker(field.dateId)) date->SetTime(when > 0 ? when : kNoDate);
        if (DateTimePicker* time = DatePicker(field.timeId)) time->SetTime(when > 0 ? when : kNoDate);
    }
    if (ComboBox* types = Combo(kTypeCombo)) types->SetCurSel(record.typ);
    if (ComboBox* first = Combo(kCategory1)) first->SetCurSel(record.kategoria);
    if (ComboBox* second = Combo(kCategory2)) second->SetCurSel(record.kategoria2);
    return true;
}

// A category is the position of the chosen entry, which is the one its field shows once
// CheckTypedChoices took it.
static int CategoryOf(const ComboBox* combo) { return combo ? combo->GetCurSel() : -1; }

void CNowyLot::OnOK() {
    if (saving_ || HasEnded() || !CheckDatePickers()) return;
    if (!CheckTypedChoices()) return;
    FlightRecord edited = record;
    // A field that holds no whole number is named to the user and nothing is written.
    int kilometres = 0;
    if (!ReadNumber(kKilometres, kilometres)) return;
    for (const IntField& field : kIntFields) {
        if (!ReadNumber(field.id, edited.*field.member)) return;
    }
    for (const TextField& field : kTextFields) edited.*field.member = ItemText(field.id);

    for (const TimeField& field : kTimeFields) {
        // Both left unset: no time (only the first and last birds' can be emptied; the release
        // shows unset only where the flight has none).
        if (UnsetPickers(DatePicker(field.dateId), DatePicker(field.timeId))) {
            edited.*field.member = TimeLeftUnset(record.*field.member);
            continue;
        }
        const auto when = TimeFromPickers(DatePicker(field.dateId), DatePicker(field.timeId));
        if (!when) {
            RefuseField(PickerToMend(DatePicker(field.dateId), field.dateId,
                                     DatePicker(field.timeId), field.timeId),
                        BadTimeMessage(field));
            return;
        }
        edited.*field.member = *when;
    }
    const ComboBox* types = Combo(kTypeCombo);
    edited.typ = types ? types->GetCurSel() : 0;
    edited.kategoria = CategoryOf(Combo(kCategory1));
    edited.kategoria2 = CategoryOf(Combo(kCategory2));
    edited.odleglosckm = static_cast<double>(kilometres);
    // A release at or after an arrival gives that bird no speed: one of the two was typed wrong.
    const WriteMode writeMode = mode == EditorMode::Edit ? WriteMode::Update : WriteMode::Insert;
    const RuleCheck check = TheDataStore().CheckFlight(writeMode, edited);
    if (check.rule == RecordRule::ReleaseAfterArrival) {
        RefuseField(kReleaseDate, ReleaseAfterArrivalMessage(edited.id, check.otherId));
        return;
    }

    saving_ = true;
    const bool written = TheDataStore().WriteFlight(writeMode, edited);
    saving_ = false;
    if (!written) {
        SayWriteRefused(this, u"Nie udało się zapisać lotu.");
        return;
    }
    record = edited;
    EndDialog(IDOK);
}

void CNowyLot::OnEraseBkgnd(Dc& dc) {
    PaintDialogHeader(*this, dc, mode == EditorMode::Edit ? u"Edycja lotu" : u"Dodaj nowy lot");
}
