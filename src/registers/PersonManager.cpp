/*
 * Shows the stored persons in a six-column list and lets the user add, change and delete them.
 * FillList rebuilds the rows and rowMap together: rowMap turns a list row index into a person id,
 * and Persons() is then searched by that id. A click on the list stores the highlighted row in
 * selectedRow, and EditPerson and DeletePerson act only on that row. Adding and changing go
 * through a PersonEditor from MakeEditor. Deleting goes through WritePerson and then rebuilds
 * everything.
 */
#include "PersonManager.h"

#include "DialogHeader.h"
#include "ListView.h"
#include "PersonEditor.h"
#include "WindowHelpers.h"

namespace {

// The title starts right of the picture in the top left corner.
constexpr int kTitleInset = 70;

}  // namespace

PersonManager::PersonManager(int templateId, Ids ids, std::u16string headerTitle,
                             QWidget* parent)
    : Dialog(templateId, parent), ids_(ids), headerTitle_(std::move(headerTitle)) {
    OnClicked(ids_.list, [this] { OnListClick(); });
    OnClicked(ids_.add, [this] { AddPerson(); });
    // The change and close buttons use fixed ids, while the list, add and remove controls come
    // from the Ids passed in.
    OnClicked(kChangeButton, [this] { EditPerson(); });
    OnClicked(ids_.remove, [this] { DeletePerson(); });
    OnClicked(kCloseButton, [this] { OnOK(); });
}

ListView* PersonManager::PersonList() const { return List(ids_.list); }

bool PersonManager::OnInitDialog() {
    Dialog::OnInitDialog();
    ListView* list = PersonList();
    list->SetGridLines(true);
    list->SetCheckBoxes(true);
    list->SetFullRowSelect(true);
    // Column 0 only ever gets a blank text from SetPersonRow; the person's fields go into columns
    // 1 to 5.
    list->InsertColumn(0, std::u16string(u"..."), ListView::AlignLeft, 30);
    list->InsertColumn(1, std::u16string(u"Imię"), ListView::AlignLeft, 110);
    list->InsertColumn(2, std::u16string(u"Nazwisko"), ListView::AlignLeft, 110);
    list->InsertColumn(3, std::u16string(u"Kod pocztowy"), ListView::AlignLeft, 80);
    list->InsertColumn(4, std::u16string(u"Miejscowość"), ListView::AlignLeft, 100);
    list->InsertColumn(5, std::u16string(u"Ulica"), ListView::AlignLeft, 210);
    // Runs after the columns exist, because SetPersonRow writes texts into columns 1 to 5.
    FillList();
    return true;
}

// Rows in ascending id order. An unsaved record (id 0) is no person and gets no row: "Zmień" on
// it could never store anything.
void PersonManager::FillList() {
    // Cleared together with the rows, so no old row index can still map to an id.
    rowMap.clear();
    PersonList()->DeleteAllItems();
    for (const auto& [id, person] : Persons()) {
        if (id <= 0) continue;
        // The key is the row count before the append, which is the index SetPersonRow(-1) gives
        // the new row. With 3 rows already listed, the next person is stored under key 3.
        rowMap[PersonList()->GetItemCount()] = id;
        SetPersonRow(-1, person);
    }
    // The rows were just rebuilt, so any earlier selection no longer points at the same person.
    selectedRow = -1;
}

void PersonManager::SetPersonRow(int row, const PersonRecord& person) {
    ListView* list = PersonList();
    // -1 appends a new row at the end; any other value overwrites the texts of that existing row.
    if (row == -1) {
        row = list->InsertItem(list->GetItemCount(), std::u16string(u" "));
    } else {
        list->SetItemText(row, 0, std::u16string(u" "));
    }
    list->SetItemText(row, 1, person.imie);
    list->SetItemText(row, 2, person.nazwisko);
    list->SetItemText(row, 3, person.kodpocztowy);
    list->SetItemText(row, 4, person.miejscowosc);
    list->SetItemText(row, 5, person.ulica);
}

void PersonManager::OnListClick() {
    selectedRow = PersonList()->FirstSelectedRow();
    // A negative row leaves selectedRow negative, and EditPerson and DeletePerson then return
    // early.
    if (selectedRow >= 0) PersonList()->SelectRow(selectedRow);
}

void PersonManager::AddPerson() {
    std::unique_ptr<PersonEditor> editor = MakeEditor();
    editor->mode = EditorMode::Add;
    // A cancelled editor, or a record still without an id, adds no row, matching FillList's
    // skipping of ids of 0 or less.
    if (editor->DoModal() != IDOK || editor->record.id <= 0) return;
    rowMap[PersonList()->GetItemCount()] = editor->record.id;
    SetPersonRow(-1, editor->record);
}

void PersonManager::EditPerson() {
    if (selectedRow < 0) return;
    const auto row = rowMap.find(selectedRow);
    if (row == rowMap.end()) return;
    // Looked up without adding anything to the data store's map.
    const auto person = Persons().find(row->second);
    if (person == Persons().end()) return;
    std::unique_ptr<PersonEditor> editor = MakeEditor();
    editor->mode = EditorMode::Edit;
    editor->record = person->second;
    if (editor->DoModal() != IDOK) return;
    // The row keeps its index and rowMap entry; only its texts change. Cancelling leaves the row
    // as it was.
    SetPersonRow(selectedRow, editor->record);
}

void PersonManager::DeletePerson() {
    if (selectedRow < 0) return;
    const auto row = rowMap.find(selectedRow);
    if (row == rowMap.end()) return;
    const auto found = Persons().find(row->second);
    if (found != Persons().end()) {
        // Copied first, because the writer removes the map entry that `found` points into.
        PersonRecord person = found->second;
        // The writer takes the person out of the data store's map once the row is deleted.
        if (!WritePerson(WriteMode::Delete, person)) {
            MessageBox(this, WithWriteFailure(u"Nie udało się usunąć danych."),
                       std::u16string(u"Błąd"), MB_ICONWARNING | MB_OK);
        }
    }
    // Runs on failure and on a missing id too, so the rows, rowMap and selection always match the
    // store afterwards.
    FillList();
}

// Paints the header with its title moved kTitleInset pixels to the right.
void PersonManager::OnEraseBkgnd(Dc& dc) { PaintDialogHeader(*this, dc, headerTitle_, kTitleInset); }
