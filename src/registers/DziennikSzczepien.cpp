/*
 * Shows the flock's treatment log from the data store in one list, where the user adds, edits and
 * deletes entries through the treatment editor. selectedRow mirrors the highlighted row and is the
 * index that Edit and Delete use into FlockTreatments(), so list rows and store entries must stay
 * in the same order. It is set to -1 on init and after a delete. Each change is written to the
 * store first (the editor writes on OK), and the list is updated only once that write succeeds.
 */
#include "DziennikSzczepien.h"

#include "DataStore.h"
#include "Globals.h"
#include "LeczenieSuplementacjaDodajZmien.h"
#include "ListView.h"
#include "TreatmentList.h"
#include "WindowHelpers.h"

CDziennikSzczepien::CDziennikSzczepien(QWidget* parent) : Dialog(kTemplateId, parent) {
    // The selection follows the list by mouse and by keys, so a command always acts on the row
    // the user sees highlighted.
    OnClicked(kList, [this] { OnSelectRow(); });
    OnItemChanged(kList, [this] { OnSelectRow(); });
    OnClicked(kAdd, [this] { OnAdd(); });
    OnClicked(kEdit, [this] { OnEdit(); });
    OnClicked(kDelete, [this] { OnDelete(); });
}

// May be null; every caller checks before touching the list.
ListView* CDziennikSzczepien::TreatmentList() const { return List(kList); }

bool CDziennikSzczepien::OnInitDialog() {
    Dialog::OnInitDialog();
    if (ListView* list = TreatmentList()) {
        SetUpTreatmentList(*list);
        FillTreatmentList(*list, TheDataStore().FlockTreatments());
    }
    selectedRow = -1;
    return true;
}

void CDziennikSzczepien::OnSelectRow() {
    const ListView* list = TreatmentList();
    selectedRow = list ? list->FirstSelectedRow() : -1;
}

void CDziennikSzczepien::OnAdd() {
    CLeczenieSuplementacjaDodajZmien editor;
    editor.mode = EditorMode::Add;
    // A flock entry belongs to no single bird, and is tied to the current loft when there is one.
    editor.treatment.id_golebia = TreatmentRecord::kFlock;
    if (const LoftRecord* loft = CurrentLoft()) editor.treatment.id_hodowli = loft->id;
    // A new entry is shown only when the editor closed with OK and the store gave it a positive
    // id.
    if (editor.DoModal() != IDOK || editor.treatment.id <= 0) return;
    if (ListView* list = TreatmentList()) SetTreatmentRow(*list, -1, editor.treatment);
}

void CDziennikSzczepien::OnEdit() {
    const std::vector<TreatmentRecord>& treatments = TheDataStore().FlockTreatments();
    // Ignores a missing selection (-1) or an index past the end of the store's list.
    if (selectedRow < 0 || selectedRow >= static_cast<int>(treatments.size())) return;
    const int row = selectedRow;
    CLeczenieSuplementacjaDodajZmien editor;
    editor.mode = EditorMode::Edit;
    // The editor works on a copy; after OK the same row is redrawn from what it wrote.
    editor.treatment = treatments[row];
    if (editor.DoModal() != IDOK) return;
    if (ListView* list = TreatmentList()) SetTreatmentRow(*list, row, editor.treatment);
}

void CDziennikSzczepien::OnDelete() {
    const std::vector<TreatmentRecord>& treatments = TheDataStore().FlockTreatments();
    if (selectedRow < 0 || selectedRow >= static_cast<int>(treatments.size())) return;
    const int row = selectedRow;
    TreatmentRecord treatment = treatments[row];
    // The row leaves the list only after the store accepts the delete; on refusal the list and the
    // selection stay as they were.
    if (!TheDataStore().WriteTreatment(WriteMode::Delete, treatment)) {
        SayWriteRefused(this, u"Nie udało się usunąć wpisu z dziennika.");
        return;
    }
    if (ListView* list = TreatmentList()) {
        list->DeleteItem(row);
        list->ClearRowSelection();
    }
    selectedRow = -1;
}
