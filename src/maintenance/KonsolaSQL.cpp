/*
 * A dialog that runs one SQL statement, typed by the user, against one of two database files
 * picked in a combo box, by way of the data store. It reports SQLite's error text, or a warning
 * when text after the first statement was skipped, and keeps changedFiles set once any run has
 * changed a file.
 */
#include "KonsolaSQL.h"

#include "DataStore.h"
#include "SharedRoutines.h"
#include "StandardControls.h"

CKonsolaSQL::CKonsolaSQL(QWidget* parent) : Dialog(kTemplateId, parent) {
    OnClicked(kRunButton, [this] { OnRunQuery(); });
}

bool CKonsolaSQL::OnInitDialog() {
    Dialog::OnInitDialog();
    // A selection of -1 leaves no file picked, so OnRunQuery refuses to run until the user picks
    // one.
    Combo(kFileCombo)->SetCurSel(-1);
    return true;
}

void CKonsolaSQL::OnRunQuery() {
    sql = ItemText(kSqlEdit);
    Text file;
    // Index 0 is the pigeon database and index 1 is the extra database.
    switch (Combo(kFileCombo)->GetCurSel()) {
        case 0: file = PigeonsDbPath(); break;
        case 1: file = ExtraDbPath(); break;
        default:
            // Nothing to run it on: the user is told, or a statement not run looks like one
            // that ran.
            RefuseField(kFileCombo, QStringLiteral("Polecenie nie zostało wykonane. Wybierz z "
                                                   "listy plik bazy danych, na którym ma działać."));
            return;
    }
    const CDataStore::ConsoleResult result = TheDataStore().RunConsoleStatement(file, sql);
    // The flag is set before the ok check, so a change that was reported alongside an error is
    // still recorded, and a later run never clears it.
    if (result.changed) changedFiles = true;
    if (!result.ok) {
        MessageBox(this,
                   QStringLiteral("Polecenie nie zostało wykonane. SQLite zgłasza:\n%1")
                       .arg(QString::fromStdString(result.error)),
                   QStringLiteral("Konsola SQL"), MB_OK | MB_ICONERROR);
    } else if (result.restIgnored) {
        MessageBox(this,
                   QStringLiteral("Wykonano tylko pierwsze polecenie; dalszy tekst pominięto."),
                   QStringLiteral("Konsola SQL"), MB_OK | MB_ICONWARNING);
    }
}
