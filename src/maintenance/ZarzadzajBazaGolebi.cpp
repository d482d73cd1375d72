/*
 * A dialog that lists every pigeon in the store and can delete the selected bird, add it to the
 * current category, or purge all birds named nowhere. rowPigeonIds maps each list row to a pigeon
 * id by position, and selectedRow holds the row of the last click. FillList rebuilds both together
 * and resets the selection, and it must run after any change to the bird set so that rows and ids
 * stay aligned. Each write that is refused is reported by SayWriteRefused and leaves the list as
 * it was.
 */
#include "ZarzadzajBazaGolebi.h"

#include "DataStore.h"
#include "Globals.h"
#include "ListView.h"
#include "SharedRoutines.h"
#include "WindowHelpers.h"

namespace {

}  // namespace

CZarzadzajBazaGolebi::CZarzadzajBazaGolebi(QWidget* parent) : Dialog(kTemplateId, parent) {
    OnClicked(kDeleteButton, [this] { OnDeletePigeon(); });
    OnClicked(kAddToCategoryButton, [this] { OnAddToCategory(); });
    OnClicked(kPurgeButton, [this] { OnPurge(); });
    OnClicked(kList, [this] { OnListClick(); });
}

bool CZarzadzajBazaGolebi::OnInitDialog() {
    Dialog::OnInitDialog();
    ListView* list = List(kList);
    // Column 0 holds only a blank placeholder text, and the bird's name goes in column 1.
    list->InsertColumn(0, QStringLiteral("..."), ListView::AlignLeft, 35);
    list->InsertColumn(1, QStringLiteral("Obrączka gołębia"), ListView::AlignLeft, 210);
    FillList();
    return true;
}

void CZarzadzajBazaGolebi::FillList() {
    ListView* list = List(kList);
    list->DeleteAllItems();
    // The vector is cleared together with the rows, so position i in rowPigeonIds always belongs
    // to row i of the list.
    rowPigeonIds.clear();
    for (const auto& [id, bird] : TheDataStore().Pigeons()) {
        const int row = list->InsertItem(list->GetItemCount(), QStringLiteral(" "));
        list->SetItemText(row, 1, bird.GetDisplayName());
        rowPigeonIds.push_back(id);
    }
    // The old selection pointed at rows that no longer exist, so it is reset until the next click.
    selectedRow = -1;
}

void CZarzadzajBazaGolebi::OnListClick() { selectedRow = List(kList)->FirstSelectedRow(); }

int CZarzadzajBazaGolebi::SelectedPigeonId() const {
    // Zero means "no pigeon" to every caller. The bounds check also covers the -1 that is left
    // when nothing is selected.
    if (selectedRow < 0 || selectedRow >= static_cast<int>(rowPigeonIds.size())) return 0;
    return rowPigeonIds[static_cast<size_t>(selectedRow)];
}

void CZarzadzajBazaGolebi::OnDeletePigeon() {
    const int pigeonId = SelectedPigeonId();
    if (pigeonId == 0) return;
    if (!AskYesNo(this, u"Czy napewno usunąć wybranego gołębia?", u"Czy usunąć?")) return;
    // The bird goes with everything that is only its own (its places in every category
    // included), or nothing goes at all.
    if (!TheDataStore().DeletePigeonWithRows(pigeonId)) {
        SayWriteRefused(this, u"Nie udało się usunąć gołębia; baza danych nie została zmieniona.");
        return;
    }
    // The list is rebuilt so the deleted bird's row and its id leave together.
    FillList();
}

void CZarzadzajBazaGolebi::OnAddToCategory() {
    const int pigeonId = SelectedPigeonId();
    if (pigeonId == 0) {
        MessageBox(this, u"Należy wybrać gołębia z listy.");
        return;
    }
    const CategoryRecord* category = CurrentCategory();
    if (category == nullptr) {
        MessageBox(this, u"Nie można dodać gołębia do listy nie wybierając kategorii");
        return;
    }
    CDataStore& store = TheDataStore();
    // The duplicate check is done here by scanning the category's loaded members, before any write
    // is attempted.
    for (const CategoryMember& member : store.LoadCategoryMembers(category->id)) {
        if (member.pigeonId == pigeonId) {
            MessageBox(this, u"Ten gołąb jest już w aktualnej kategorii.");
            return;
        }
    }
    if (!store.AddPigeonToCategory(category->id, pigeonId)) {
        SayWriteRefused(this, u"Nie udało się dodać gołębia do kategorii.");
    }
}

void CZarzadzajBazaGolebi::OnPurge() {
    CDataStore& store = TheDataStore();
    // The list is taken before asking, so the count shown is exactly the set that will be deleted.
    const std::vector<int> doomed = store.PigeonsNamedNowhere();
    const Text counts = u"Wszystkie: " + NumberText(static_cast<long long>(store.Pigeons().size())) +
                        u", do usunięcia: " + NumberText(static_cast<long long>(doomed.size())) +
                        u". ";
    const Text wait = u"Czekaj cierpliwie aż proces się skończy.";
    if (doomed.empty()) {
        // Nothing to ask about: the count is all there is to tell, and the purge is over.
        MessageBox(this, counts + wait);
        // With nothing to purge, the dialog still closes with IDOK right after showing the counts.
        EndDialog(IDOK);
        return;
    }
    // A Tak/Nie box asks what its buttons answer.
    const Text ask = counts + u"Czy usunąć te gołębie?\n" + wait;
    // The default button is No, so pressing Enter leaves everything untouched.
    if (!AskYesNo(this, ask, u"", YesNoDefault::No, MB_ICONQUESTION)) return;
    // On failure the dialog stays open. The message says the database was not changed, because the
    // deletion is all or nothing.
    if (!store.DeletePigeonsWithRows(doomed)) {
        SayWriteRefused(this, u"Nie udało się usunąć gołębi; baza danych nie została zmieniona.");
        return;
    }
    EndDialog(IDOK);
}
