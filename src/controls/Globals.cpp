/*
 * Keeps the indices of the loft, category and bird row the windows are working on, and resolves
 * them against the data store's loft list, giving a record or null. It also builds the warning
 * shown when a database file cannot be read. The layout check is asked why: a missing table, a
 * missing column, a column that is not the row key, or a column whose type does not fit what is
 * written to it is named. Any other outcome is put down to another program or to damage. The same
 * text is shown on its own or with a retry question.
 */
#include "Globals.h"

#include <QString>

#include "DataStore.h"
#include "DatabaseRestore.h"
#include "Seams.h"
#include "SharedRoutines.h"
#include "WindowHelpers.h"

// -1 means nothing is chosen. The lookups below check the range on every call, so an index left
// over from a longer list gives null rather than reading past the end.
int g_currentLoftIndex = -1;
int g_currentCategoryIndex = -1;
int g_selectedPigeonRow = -1;

// The pointer points into the store's loft vector, so it is good only until that vector changes
// size or is replaced by a load.
const LoftRecord* CurrentLoft() {
    const auto& lofts = TheDataStore().Lofts();
    if (g_currentLoftIndex < 0 || g_currentLoftIndex >= static_cast<int>(lofts.size())) {
        return nullptr;
    }
    return &lofts[static_cast<size_t>(g_currentLoftIndex)];
}

// The category index counts within the current loft's categories. Example: loft index 1 and
// category index 2 give the third category of the second loft. With no current loft there is no
// current category.
const CategoryRecord* CurrentCategory() {
    const LoftRecord* loft = CurrentLoft();
    if (!loft || g_currentCategoryIndex < 0 ||
        g_currentCategoryIndex >= static_cast<int>(loft->categories.size())) {
        return nullptr;
    }
    return &loft->categories[static_cast<size_t>(g_currentCategoryIndex)];
}

// On null the user has already been told, so a caller only has to return.
const LoftRecord* CurrentLoftOrSay(QWidget* parent) {
    const LoftRecord* loft = CurrentLoft();
    if (!loft) MessageBox(parent, QString::fromUtf16(kNoLoftText));
    return loft;
}

namespace {
QString UnreadableFileText(const char16_t* path) {
    const QString text =
        QStringLiteral("Nie można odczytać pliku bazy danych:\n") + QString::fromUtf16(path);
    // A file of an earlier layout, or one changed by another tool, fails every start the same
    // way: no other program or damage is to blame, and trying again cannot help.
    const Text file(path);
    // The check reads the file itself. The file name is passed separately so that the check can
    // word its findings with it.
    const DbFileCheck check =
        CheckDatabaseLayout(file, ToFsPath(file).filename().u16string());
    // A table lacking there (the loaders make every missing one, so something else, a view,
    // holds its name) is named too.
    if (check.fault == DbFileCheck::NotOurs && check.column.empty()) {
        return text + QStringLiteral("\nW tym pliku nie ma tabeli %1, której używa program.")
                          .arg(QString::fromStdString(check.detail));
    }
    // A NotOurs result that names a column has exactly one column fault. A columnFault value
    // outside the four cases falls out of the switch to the general sentence below.
    if (check.fault == DbFileCheck::NotOurs) {
        const QString table = QString::fromStdString(check.detail);
        const QString column = QString::fromStdString(check.column);
        switch (check.columnFault) {
        case DbFileCheck::Lacking:
            return text + QStringLiteral("\nW tabeli %1 tego pliku nie ma kolumny %2, której "
                                         "używa program.")
                              .arg(table, column);
        case DbFileCheck::NotRowKey:
            return text + QStringLiteral("\nW tabeli %1 tego pliku kolumna %2 nie jest kluczem "
                                         "INTEGER PRIMARY KEY, z którego program bierze numery "
                                         "nowych wierszy.")
                              .arg(table, column);
        // The type is named when the file declares one, else "nie ma typu". The wholeNumbers flag
        // chooses between "liczby całkowite" and "liczby".
        case DbFileCheck::NotNumber:
            return text + QStringLiteral("\nW tabeli %1 tego pliku kolumna %2 %3, a program "
                                         "zapisuje w niej %4.")
                              .arg(table, column,
                                   check.type.empty() ? QStringLiteral("nie ma typu")
                                                      : QStringLiteral("ma typ %1")
                                                            .arg(QString::fromStdString(check.type)),
                                   check.wholeNumbers ? QStringLiteral("liczby całkowite")
                                                      : QStringLiteral("liczby"));
        case DbFileCheck::NotText:
            return text + QStringLiteral("\nW tabeli %1 tego pliku kolumna %2 ma typ %3, a "
                                         "program zapisuje w niej tekst, który ten typ "
                                         "zamieniałby na liczby (0456 na 456).")
                              .arg(table, column, QString::fromStdString(check.type));
        }
    }
    // Reached for every other check result, including a file whose layout passes.
    return text + QStringLiteral("\nUżywa go inny program albo plik jest uszkodzony.");
}
}  // namespace

void TellFileUnreadable(QWidget* parent, const char16_t* path) {
    // A single OK button with a warning icon and an empty caption.
    MessageBox(parent, UnreadableFileText(path), QString(), MB_OK | MB_ICONWARNING);
}

// Yes is the default, so Enter tries again. The program ends on No only because the caller does
// so; the question merely says it will.
bool AskRetryUnreadableFile(QWidget* parent, const char16_t* path) {
    const QString text = UnreadableFileText(path) +
                         QStringLiteral("\n\nSpróbować ponownie? (\u201eNie\u201d kończy program.)");
    return AskYesNo(parent, text.toStdU16String(), u"", YesNoDefault::Yes, MB_ICONWARNING);
}
