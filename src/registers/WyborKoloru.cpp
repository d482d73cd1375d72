/*
 * Edits one of four name dictionaries picked by `kind`: breeds, eye colours and lines, with
 * colours as the default for any other value. Names, AddName and DeleteName route
 * NameDictionaryDialog's work to the matching store calls. Only the colour dictionary shows the
 * code button, which asks for a number through CWprowadzKodKoloru and stores it for the
 * highlighted colour. `kind` must be set before the dialog runs.
 */
#include "WyborKoloru.h"

#include <string>

#include "SharedRoutines.h"
#include "StandardControls.h"
#include "WprowadzKodKoloru.h"
#include "WindowHelpers.h"

namespace {

// std::to_string yields only ASCII digits and '-', so widening each char copies it unchanged: -42
// becomes u"-42".
std::u16string Decimal(long long value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace

CWyborKoloru::CWyborKoloru(QWidget* parent)
    : NameDictionaryDialog(kTemplateId, {kNameEdit, kNameList, kAddButton, kRemoveButton},
                           u"Wybierz kolory", parent) {
    OnClicked(kColourCodeButton, [this] { OnSetColourCode(); });
}

bool CWyborKoloru::OnInitDialog() {
    NameDictionaryDialog::OnInitDialog();
    const bool colours = kind == DictionaryColours;
    // The header says "Wybierz kolory" whatever the dictionary; the title bar says which one.
    switch (kind) {
    case DictionaryBreeds: setWindowTitle(QStringLiteral("Rasy")); break;
    case DictionaryEyeColours: setWindowTitle(QStringLiteral("Kolory oczu")); break;
    case DictionaryLines: setWindowTitle(QStringLiteral("Linie")); break;
    // Any kind not named above, not only DictionaryColours, is titled as colours.
    default: setWindowTitle(QStringLiteral("Kolory")); break;
    }
    // The code button is shown and enabled only for colours; OnSetColourCode checks the kind again
    // for direct calls.
    ShowItem(kColourCodeButton, colours);
    EnableItem(kColourCodeButton, colours);
    return true;
}

const NameMap& CWyborKoloru::Names() const {
    CDataStore& store = TheDataStore();
    switch (kind) {
    case DictionaryBreeds: return store.BreedNames();
    case DictionaryEyeColours: return store.EyeColourNames();
    case DictionaryLines: return store.LineNames();
    default: return store.ColourNames();
    }
}

bool CWyborKoloru::AddName(int loftId, const Text& name) {
    CDataStore& store = TheDataStore();
    switch (kind) {
    case DictionaryBreeds: return store.AddBreed(loftId, name);
    case DictionaryEyeColours: return store.AddEyeColour(loftId, name);
    case DictionaryLines: return store.AddLine(loftId, name);
    default: return store.AddColour(loftId, name);
    }
}

bool CWyborKoloru::DeleteName(int id) {
    CDataStore& store = TheDataStore();
    switch (kind) {
    case DictionaryBreeds: return store.DeleteBreed(id);
    case DictionaryEyeColours: return store.DeleteEyeColour(id);
    case DictionaryLines: return store.DeleteLine(id);
    default: return store.DeleteColour(id);
    }
}

void CWyborKoloru::OnSetColourCode() {
    if (kind != DictionaryColours) return;
    const int row = NameList()->GetCurSel();
    // Both no selection (-1) and row 0 are refused.
    if (row < 1) {
        MessageBox(this, std::u16string(u"Wybierz kolor z listy."));
        return;
    }
    // A fresh prompt, so its field starts at 0 each time.
    CWprowadzKodKoloru prompt;
    if (prompt.DoModal() != IDOK) return;
    // An id of 0 or less ends the call without a message, after the prompt has already been
    // confirmed.
    const int id = EntryIdAtRow(row);
    if (id <= 0) return;
    // The statement is shown as text; the store writes it with bound values and keeps its
    // colour values in step.
    const Text sql = u"UPDATE kolory SET f1 = " + Decimal(prompt.colourCode) + u" WHERE id = " +
                     Decimal(id) + u";";
    // Only shows the text; the write itself is the call below.
    MessageBox(this, sql);
    if (!TheDataStore().WriteColourValue(id, prompt.colourCode)) {
        SayWriteRefused(this, u"Nie udało się zapisać kodu koloru.");
    }
}
