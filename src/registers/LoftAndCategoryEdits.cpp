/*
 * Runs the loft and category editors and the delete questions, writing each result through the
 * data store. Loft and category indexes are positions in TheDataStore().Lofts() and its categories
 * vectors; none is range-checked, so callers must pass valid ones. Each add or edit reads the
 * editor's name and description only after OK and writes once; a refused write is reported and
 * returns false. Adds also require a positive id and hand back the stored record. The
 * confirmations count the birds involved and put the count in the yes/no question.
 */
#include "LoftAndCategoryEdits.h"

#include <QString>

#include "DataStore.h"
#include "Dialog.h"
#include "DodajEdytujHodowle.h"
#include "DodajEdytujKategorie.h"
#include "WindowHelpers.h"

namespace {

// A loft name is unique in the loft table: a taken one is refused in the editor, with a word,
// before the database refuses it silently. `except` is the index of the loft being renamed.
std::u16string LoftNameRefusal(const std::u16string& name, int except) {
    const std::vector<LoftRecord>& lofts = TheDataStore().Lofts();
    for (size_t i = 0; i < lofts.size(); ++i) {
        // The comparison is exact, so names that differ only in letter case or blanks pass here.
        // For example, renaming loft 2 to its own name passes, since index 2 is skipped.
        if (static_cast<int>(i) != except && lofts[i].nazwahodowli == name)
            return u"Gołębnik o tej nazwie już istnieje. Wpisz inną nazwę.";
    }
    // An empty string means the name is allowed.
    return {};
}

// Used for both a refused insert and a refused update of a loft.
void ReportLoftNotSaved(QWidget* parent) {
    MessageBox(parent, WithWriteFailure(u"Nie udało się zapisać gołębnika."), std::u16string(u"Błąd"),
               MB_ICONWARNING | MB_OK);
}

bool AskBeforeDelete(QWidget* parent, const std::u16string& question) {
    return AskYesNo(parent, question, u"Czy usunąć?");
}

// Decimal text of a count for the questions: 12 gives u"12".
std::u16string Number(size_t n) { return QString::number(n).toStdU16String(); }

}  // namespace

bool AddLoftWithEditor(QWidget* parent, const std::u16string& title, LoftRecord& added) {
    CDodajEdytujHodowle editor(parent);
    editor.title = title;
    // A new loft's name is compared with every existing loft (except -1).
    editor.refuseName = [](const std::u16string& name) { return LoftNameRefusal(name, -1); };
    if (editor.DoModal() != IDOK) return false;
    LoftRecord loft;
    loft.nazwahodowli = editor.name;
    loft.opishodowli = editor.description;
    // A write that reports success but leaves no positive id also counts as a failure, so the
    // caller never gets an unstored loft.
    if (!TheDataStore().WriteLoft(WriteMode::Insert, loft) || loft.id <= 0) {
        ReportLoftNotSaved(parent);
        return false;
    }
    // added is changed only on success.
    added = loft;
    return true;
}

bool EditLoftWithEditor(QWidget* parent, const std::u16string& title, int loftIndex) {
    CDataStore& store = TheDataStore();
    CDodajEdytujHodowle editor(parent);
    editor.title = title;
    editor.name = store.Lofts()[loftIndex].nazwahodowli;
    editor.description = store.Lofts()[loftIndex].opishodowli;
    editor.refuseName = [loftIndex](const std::u16string& name) {
        return LoftNameRefusal(name, loftIndex);
    };
    if (editor.DoModal() != IDOK) return false;
    // Starts again from the stored loft after the modal editor, so its id and other fields carry
    // into the update.
    LoftRecord changed = store.Lofts()[loftIndex];
    changed.nazwahodowli = editor.name;
    changed.opishodowli = editor.description;
    if (!store.WriteLoft(WriteMode::Update, changed)) {
        ReportLoftNotSaved(parent);
        return false;
    }
    return true;
}

bool AddCategoryWithEditor(QWidget* parent, const std::u16string& title, int loftIndex,
                           CategoryRecord& added) {
    CDataStore& store = TheDataStore();
    CDodajEdytujKategorie editor(parent);
    editor.title = title;
    if (editor.DoModal() != IDOK) return false;
    CategoryRecord category;
    category.nazwakategorii = editor.name;
    category.opiskategorii = editor.description;
    // The category is stored under the id of the loft at loftIndex.
    category.id_hodowli = store.Lofts()[loftIndex].id;
    if (!store.WriteCategory(WriteMode::Insert, category) || category.id <= 0) {
        SayWriteRefused(parent, u"Nie udało się zapisać kategorii.");
        return false;
    }
    added = category;
    return true;
}

bool EditCategoryWithEditor(QWidget* parent, const std::u16string& title, int loftIndex,
                            int categoryIndex) {
    CDataStore& store = TheDataStore();
    CategoryRecord changed = store.Lofts()[loftIndex].categories[categoryIndex];
    CDodajEdytujKategorie editor(parent);
    editor.title = title;
    editor.name = changed.nazwakategorii;
    editor.description = changed.opiskategorii;
    if (editor.DoModal() != IDOK) return false;
    changed.nazwakategorii = editor.name;
    changed.opiskategorii = editor.description;
    // id_hodowli is set again from the loft, so the update keeps the category under the loft it is
    // listed in.
    changed.id_hodowli = store.Lofts()[loftIndex].id;
    if (!store.WriteCategory(WriteMode::Update, changed)) {
        SayWriteRefused(parent, u"Nie udało się zapisać kategorii.");
        return false;
    }
    return true;
}

bool DeleteCategoryAt(int loftIndex, int categoryIndex) {
    // Asks nothing and reports nothing; the result only says whether the store accepted the
    // delete.
    CategoryRecord category = TheDataStore().Lofts()[loftIndex].categories[categoryIndex];
    return TheDataStore().WriteCategory(WriteMode::Delete, category);
}

int PigeonCountOfLoft(int loftId) {
    int count = 0;
    // Walks every pigeon in the store; entries with an id of 0 or below are not counted.
    for (const auto& [id, bird] : TheDataStore().Pigeons())
        if (id > 0 && bird.id_hodowli == loftId) ++count;
    return count;
}

bool ConfirmLoftDelete(QWidget* parent, int loftIndex) {
    const LoftRecord& loft = TheDataStore().Lofts()[loftIndex];
    // With 3 birds the question reads "Gołębi w gołębniku: 3" and the sentence in fate is added;
    // with 0 birds that sentence is left out.
    const int birds = PigeonCountOfLoft(loft.id);
    // What becomes of the birds is said where there are birds.
    const Text fate = birds == 0 ? Text()
                                 : Text(u" Gołębie zostaną w bazie danych, ale znikną z list "
                                        u"programu; pokaże je tylko okno \"Zarządzaj bazą "
                                        u"gołębi\", gdzie można je usunąć.");
    return AskBeforeDelete(
        parent, u"Czy napewno usunąć wybrany gołębnik \"" + loft.nazwahodowli +
                    u"\"?\nGołębi w gołębniku: " + Number(birds) +
                    u". Razem z gołębnikiem zostaną usunięte wszystkie jego kategorie." + fate);
}

bool ConfirmCategoryDelete(QWidget* parent, int loftIndex, int categoryIndex) {
    const CategoryRecord& category = TheDataStore().Lofts()[loftIndex].categories[categoryIndex];
    // Counts the members loaded from the store for this category id.
    const size_t birds = TheDataStore().LoadCategoryMembers(category.id).size();
    return AskBeforeDelete(
        parent, u"Czy napewno usunąć wybraną kategorię \"" + category.nazwakategorii +
                    u"\"?\nGołębi w kategorii: " + Number(birds) +
                    u". Gołębie zostaną w hodowli, ale znikną z tej listy.");
}
