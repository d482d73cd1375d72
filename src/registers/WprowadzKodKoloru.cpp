/*
 * Asks for a colour code: the field starts at colourCode, and OK closes only when the field parses
 * under the number rule set in the constructor.
 */
#include "WprowadzKodKoloru.h"

CWprowadzKodKoloru::CWprowadzKodKoloru(QWidget* parent) : Dialog(kTemplateId, parent) {
    SetNumberField(kCodeEdit, {.name = u"Kod koloru",
                               .lowest = 0,
                               .notNumber = u"Wprowadź dodatnią liczbę całkowitą."});
}

bool CWprowadzKodKoloru::OnInitDialog() {
    Dialog::OnInitDialog();
    SetDlgItemInt(kCodeEdit, colourCode);
    return true;
}

void CWprowadzKodKoloru::OnOK() {
    if (!ReadNumber(kCodeEdit, colourCode)) return;
    EndDialog(IDOK);
}
