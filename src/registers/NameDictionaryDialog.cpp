#include "NameDictionaryDialog.h"

#include <QLineEdit>
#include <iterator>
#include <set>

#include "DialogHeader.h"
#include "Globals.h"
#include "StandardControls.h"
#include "WindowHelpers.h"

namespace {

// The title starts right of the picture in the top left corner.
constexpr int kTitleInset = 75;

}  // namespace

NameDictionaryDialog::NameDictionaryDialog(int templateId, Ids ids, std::u16string headerTitle,
                                           QWidget* parent)
    : Dialog(templateId, parent), ids_(ids), headerTitle_(std::move(headerTitle)) {
    OnClicked(ids_.add, [this] { OnAdd(); });
    OnClicked(ids_.remove, [this] { OnRemove(); });
    // The field beside "Dodaj" is the window's only typing field: Enter adds what it holds, as
    // the button does, and the window stays open for the next name (it has no OK to close with).
    SetDefID(ids_.add);
}

ListBoxControl* NameDictionaryDialog::NameList() const { return ListBox(ids_.list); }

bool NameDictionaryDialog::OnInitDialog() {
    Dialog::OnInitDialog();
    SetItemText(ids_.edit, newName);
    FillList();
    return true;
}

void NameDictionaryDialog::FillList() {
    ListBoxControl* list = NameList();
    list->ResetContent();
    for (const auto& [id, name] : Names()) list->AddString(name);
}

int NameDictionaryDialog::EntryIdAtRow(int row) const {
    const NameMap& names = Names();
    if (row < 0 || row >= static_cast<int>(names.size())) return -1;
    return std::next(names.begin(), row)->first;
}

void NameDictionaryDialog::OnAdd() {
    newName = ItemText(ids_.edit);
    // A field of blanks alone holds no name, as an empty one.
    const DictionaryName check = CheckDictionaryName(Names(), newName);
    if (check == DictionaryName::Empty) return;
    // A new name is stored with the current loft; without one nothing is added, and the user
    // is told so as by every other command that needs a loft.
    const LoftRecord* loft = CurrentLoftOrSay(this);
    if (!loft) return;

    std::set<int> before;
    for (const auto& entry : Names()) before.insert(entry.first);
    // A name on the list (as every list with a typing field takes it: letter case and the
    // blanks around it aside) is not added again, and a name the file refused is not shown as
    // if added. Either way the user is told, the name still typed and selected to be typed over.
    if (check == DictionaryName::Listed) {
        RefuseField(ids_.edit, u"Ta nazwa jest już na liście.");
        return;
    }
    if (!AddName(loft->id, newName)) {
        RefuseField(ids_.edit, WithWriteFailure(u"Nie udało się dodać nazwy do listy."));
        return;
    }

    // The new entry takes the row of its place in id order (the last one, as ids only grow),
    // so that row i stays the i-th entry of the map.
    int row = 0;
    for (const auto& [id, name] : Names()) {
        if (!before.count(id)) {
            NameList()->InsertString(row, name);
            break;
        }
        ++row;
    }
    // The field keeps the name added, selected, so the next name typed replaces it.
    if (QWidget* field = Item(ids_.edit)) {
        field->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
    }
}

void NameDictionaryDialog::OnRemove() {
    ListBoxControl* list = NameList();
    const int row = list->GetCurSel();
    // Row 0 is the blank entry every bird without this value points to.
    if (row < 1) return;
    const int id = EntryIdAtRow(row);
    if (id <= 0) return;
    if (!DeleteName(id)) {
        SayWriteRefused(this, u"Nie udało się usunąć nazwy z listy.");
        return;
    }
    list->DeleteString(row);
}

void NameDictionaryDialog::OnEraseBkgnd(Dc& dc) {
    PaintDialogHeader(*this, dc, headerTitle_, kTitleInset);
}
