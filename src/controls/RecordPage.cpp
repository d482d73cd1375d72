/*
 * Shared by the record pages: gives a list view the standard look and columns, reserves a row, and
 * fills and reads a season combo. The combo's first entry stands for all seasons, followed by one
 * entry per season in vector order. Reading and deleting keep that one-place offset, so combo
 * entry k is always season k − 1.
 */
#include "RecordPage.h"

#include <QString>

#include "Globals.h"
#include "ListView.h"
#include "Seams.h"
#include "SharedRoutines.h"
#include "StandardControls.h"
#include "WindowHelpers.h"

// Plain columns keep their width. Every other column is fitted when there is room, and bird
// columns are also cut by ElideBirdText.
void SetUpRecordList(ListView* list, const QFont& font, std::span<const ListColumn> columns) {
    if (!list) return;
    list->setFont(font);
    list->SetTextColor(RGB(0, 0, 255));
    list->SetGridLines(true);
    list->SetCheckBoxes(true);
    list->SetFullRowSelect(true);
    for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
        list->InsertColumn(column, std::u16string(columns[column].heading), ListView::AlignLeft,
                           columns[column].width);
        if (columns[column].text == ColumnText::Plain) continue;
        list->SetColumnFit(column, ListView::ColumnFit::WhenRoom);
        if (columns[column].text == ColumnText::Bird) list->SetColumnElider(column, ElideBirdText);
    }
}

int RecordRow(ListView* list, int row) {
    // Row -1 appends a row at the end and returns its index. Any other row is reused as given,
    // with its first column reset to a single space.
    if (row == -1) return list->InsertItem(list->GetItemCount(), QStringLiteral(" "));
    list->SetItemText(row, 0, QStringLiteral(" "));
    return row;
}

void FillSeasonCombo(ComboBox* combo, const char16_t* allEntry,
                     const std::vector<SeasonRecord>& seasons, int selected) {
    if (!combo) return;
    combo->ResetContent();
    combo->AddString(std::u16string(allEntry));
    for (const SeasonRecord& season : seasons) combo->AddString(season.Nazwa);
    // A `selected` at or past the entry count falls back to entry 0, the all-seasons entry.
    combo->SetCurSel(selected < combo->GetCount() ? selected : 0);
}

std::optional<int> ChosenSeasonIndex(const ComboBox* combo) {
    const int entry = combo ? combo->GetCurSel() : -1;
    if (entry < 0) return std::nullopt;
    // Example: entry 0 gives kAllSeasons, entry 3 gives season index 2, and no selection gives
    // nullopt.
    return entry == 0 ? kAllSeasons : entry - 1;
}

void ChooseAllSeasons(ComboBox* combo) {
    if (combo && combo->GetCount() > 0) combo->SetCurSel(0);
}

bool PresentOrSay(QWidget* page, bool present, const char16_t* message) {
    if (!present) MessageBox(page, std::u16string(message));
    return present;
}

void DeleteChosenSeason(QWidget* page, ComboBox* combo, const std::vector<SeasonRecord>& seasons,
                        const char16_t* question, const std::function<bool(int index)>& remove) {
    // Seasons are added for the current loft only; they are deleted the same way.
    if (!combo || !CurrentLoftOrSay(page)) return;
    const int entry = combo->GetCurSel();
    // Entry 0 (all seasons) and no selection are not seasons, so both are refused before the
    // question is asked.
    if (!PresentOrSay(page, entry > 0 && entry <= static_cast<int>(seasons.size()),
                      u"Musisz wybrać sezon z listy sezonów") ||
        !AskYesNo(page, question, u"Usuwanie sezonu")) {
        return;
    }
    // The callback gets the season's vector index. When it refuses, the combo stays as it was.
    if (!remove(entry - 1)) {
        SayWriteRefused(page, u"Nie udało się usunąć sezonu.");
        return;
    }
    // Entry k stands for season k - 1: both lose the same place.
    combo->DeleteString(entry);
    combo->SetCurSel(-1);
}
