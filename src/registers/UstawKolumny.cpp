#include "UstawKolumny.h"

#include <algorithm>
#include <utility>

#include "ColumnLayout.h"
#include "DialogHeader.h"
#include "SharedRoutines.h"
#include "StandardControls.h"

CUstawKolumny::CUstawKolumny(QWidget* parent) : CUstawKolumny(kTemplateId, parent) {}

CUstawKolumny::CUstawKolumny(int templateId, QWidget* parent) : Dialog(templateId, parent) {
    Bindings();
    // Widths are kept as signed 32-bit numbers; none is below 0.
    SetNumberField(kWidthEdit, {.name = u"Szerokość kolumny", .lowest = 0});
}

void CUstawKolumny::Bindings() {
    OnClicked(kAddButton, [this] { OnAdd(); });
    OnClicked(kRemoveButton, [this] { OnRemove(); });
    OnClicked(kMoveUpButton, [this] { OnMoveUp(); });
    OnClicked(kMoveDownButton, [this] { OnMoveDown(); });
    OnSelChange(kChosenList, [this] { OnShowWidth(); });
    OnClicked(kSetWidthButton, [this] { OnSetWidth(); });
    OnClicked(kSaveButton, [this] { OnSave(); });
    OnClicked(kCancelButton, [this] { EndDialog(IDCANCEL); });
}

bool CUstawKolumny::OnInitDialog() {
    Dialog::OnInitDialog();
    InitialiseLists();
    return true;
}

void CUstawKolumny::InitialiseLists() {
    SetItemText(kFontNameEdit, u"Tahoma");
    SetItemText(kFontSizeEdit, u"12");
    ShowWidthOf(-1);
    availableCodes = OfferedCodes();
    RefillChosen(-1);
    ListBoxControl* available = ListBox(kAvailableList);
    available->ResetContent();
    for (const std::int32_t code : availableCodes) available->AddString(CodeText(code));
    setWindowTitle(QString::fromStdU16String(dialogTitle));
    setFocus();
}

std::vector<std::int32_t> CUstawKolumny::OfferedCodes() const {
    // LP. and Przydomek show nothing and are not offered.
    return {14, 15, 17, 16, 1, 3, 11, 2, 4, 5, 6, 7, 8, 9, 12, 13, 18, 19};
}

Text CUstawKolumny::CodeText(std::int32_t code) const { return ListColumnSetupTitle(code); }

Text CUstawKolumny::LayoutPath() const { return ListLayoutPath(); }

void CUstawKolumny::OnEraseBkgnd(Dc& dc) { PaintDialogHeader(*this, dc, windowTitle()); }

void CUstawKolumny::RefillChosen(int select) {
    ListBoxControl* chosen = ListBox(kChosenList);
    chosen->ResetContent();
    for (const std::int32_t code : columnCodes) chosen->AddString(CodeText(code));
    if (select >= 0) chosen->SetCurSel(select);
}

void CUstawKolumny::OnAdd() {
    const int s = ListBox(kAvailableList)->GetCurSel();
    if (s < 0 || s >= static_cast<int>(availableCodes.size())) return;
    const std::int32_t code = availableCodes[static_cast<size_t>(s)];
    columnCodes.push_back(code);
    ListBox(kChosenList)->AddString(CodeText(code));
    columnWidths[code] = DefaultWidth();
}

void CUstawKolumny::OnRemove() {
    const int s = ListBox(kChosenList)->GetCurSel();
    if (s < 0 || s >= static_cast<int>(columnCodes.size())) return;
    columnCodes.erase(columnCodes.begin() + s);
    ListBox(kChosenList)->DeleteString(s);
    // The list is left with no column picked (not the one that takes the removed one's row).
    // What was typed for the removed column goes with it: no column left (another of its code
    // included) is given it.
    ListBox(kChosenList)->SetCurSel(-1);
    ShowWidthOf(-1);
}

void CUstawKolumny::OnMoveUp() {
    const int s = ListBox(kChosenList)->GetCurSel();
    if (s <= 0 || s >= static_cast<int>(columnCodes.size())) return;
    std::swap(columnCodes[static_cast<size_t>(s) - 1], columnCodes[static_cast<size_t>(s)]);
    RefillChosen(s - 1);
}

void CUstawKolumny::OnMoveDown() {
    const int s = ListBox(kChosenList)->GetCurSel();
    if (s < 0 || s + 1 >= static_cast<int>(columnCodes.size())) return;
    std::swap(columnCodes[static_cast<size_t>(s)], columnCodes[static_cast<size_t>(s) + 1]);
    RefillChosen(s + 1);
}

void CUstawKolumny::OnShowWidth() {
    const int s = ListBox(kChosenList)->GetCurSel();
    const std::int32_t code =
        s >= 0 && s < static_cast<int>(columnCodes.size()) ? columnCodes[static_cast<size_t>(s)] : -1;
    // A width typed for the column shown is its width before the field shows another's. One
    // that is no width is refused, and the column it was typed for stays chosen. With no column
    // shown, the one picked simply shows its width.
    if (shownCode_ >= 0 && !KeepShownWidth()) {
        const auto shown = std::find(columnCodes.begin(), columnCodes.end(), shownCode_);
        if (shown != columnCodes.end())
            ListBox(kChosenList)->SetCurSel(static_cast<int>(shown - columnCodes.begin()));
        return;
    }
    ShowWidthOf(code);
}

void CUstawKolumny::ShowWidthOf(std::int32_t code) {
    shownCode_ = code;
    if (code < 0) {
        SetItemText(kWidthEdit, u"");
        return;
    }
    const auto it = columnWidths.find(code);
    SetDlgItemInt(kWidthEdit, it != columnWidths.end() ? it->second : 0);
}

void CUstawKolumny::OnSetWidth() { KeepShownWidth(); }

bool ReadPickedWidth(Dialog& window, int fieldId, bool picked, std::optional<std::int32_t>& width) {
    width.reset();
    if (!picked) {
        // Nothing typed, nothing to keep; a width typed here belongs to no column.
        if (window.GetDlgItemText(fieldId).trimmed().isEmpty()) return true;
        window.RefuseField(fieldId, kPickColumnFirst);
        return false;
    }
    std::int32_t typed = 0;
    if (!window.ReadNumber(fieldId, typed)) return false;
    width = typed;
    return true;
}

bool CUstawKolumny::KeepShownWidth() {
    std::optional<std::int32_t> width;
    if (!ReadPickedWidth(*this, kWidthEdit, shownCode_ >= 0, width)) return false;
    if (width) columnWidths[shownCode_] = *width;
    return true;
}

void CUstawKolumny::OnOK() {
    if (focusWidget() == Item(kWidthEdit)) KeepShownWidth();
}

void CUstawKolumny::OnSave() {
    // What the width field shows is saved, set by its button or not.
    if (!KeepShownWidth()) return;
    ColumnLayoutFile layout;
    layout.codes = columnCodes;
    layout.widths = columnWidths;
    const Text path = LayoutPath();
    if (!layout.Write(path)) {
        MessageBox(this,
                   u"Nie można zapisać układu kolumn do pliku:\n" + path +
                       u"\nZmiany nie zostały zapisane.",
                   std::u16string(u"Błąd zapisu"), MB_OK | MB_ICONERROR);
        return;
    }
    EndDialog(IDOK);
}
