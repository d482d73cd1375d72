// Writes of birds, lofts, categories and their membership, pairs and their young, flights and
// their results. Each write goes to pigeons.db at once; memory follows only when the database
// accepted the change, so a failed write leaves the containers exactly as they were.

#include <algorithm>

#include <utility>

#include "DataStore.h"
#include "DataStoreInternal.h"
#include "SharedRoutines.h"

using dsinternal::BoundStatement;
using dsinternal::IdReference;
using dsinternal::InsertRow;
using dsinternal::MaxReference;
using dsinternal::RunInTransaction;
using dsinternal::SqlDate;
using dsinternal::SqlRounded;

namespace {

// A column and the value written to it; keeping the two side by side means a statement's
// column list and its bound values can never drift apart.
struct ColumnValue {
    // The column name is a string literal that the statement builders copy into the SQL text, so
    // the statement never points back at this item.
    const char16_t* column;
    // The value is bound to the placeholder whose number is this item's position in the list,
    // counting from 1.
    SqlValue value;
};

// Callers pass a position counting from 1, so index 1 gives "?1" and index 12 gives "?12"; these
// numbered marks are what the bound values are matched against.
Text Placeholder(size_t index) { return u"?" + NumberText(static_cast<long long>(index)); }

// Values come out in the same order as the items, so the value at position k always lands on the
// mark ?k written by the builders below.
std::vector<SqlValue> ValuesOf(const std::vector<ColumnValue>& items) {
    std::vector<SqlValue> values;
    values.reserve(items.size());
    for (const ColumnValue& item : items) values.push_back(item.value);
    return values;
}

// "INSERT INTO <table>(<a, b, …>) VALUES ( ?1, ?2, … );" — `head` is "INSERT INTO <table>(".
BoundStatement InsertStatement(const char16_t* head, const std::vector<ColumnValue>& items) {
    // For the loft insert, the items nazwahodowli and opishodowli build "INSERT INTO
    // hodowla(nazwahodowli, opishodowli) VALUES ( ?1, ?2 );" with the two values bound in that
    // order.
    Text columns;
    Text marks;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            columns += u", ";
            marks += u", ";
        }
        columns += items[i].column;
        marks += Placeholder(i + 1);
    }
    // The head must already end in "(", because only the column list and the closing ")" are added
    // after it.
    return {Text(head) + columns + u") VALUES ( " + marks + u" );", ValuesOf(items)};
}

// "UPDATE <table> SET a = ?1, b = ?2, … WHERE id = ?n;"
BoundStatement UpdateStatement(const char16_t* opening, const std::vector<ColumnValue>& items,
                               int id) {
    // `opening` is "UPDATE <table> SET ", so the first column follows it directly and later
    // columns are joined with ", ".
    Text sql = opening;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) sql += u", ";
        sql += Text(items[i].column) + u" = " + Placeholder(i + 1);
    }
    // The id gets the mark after the last column: with two columns the SQL ends "a = ?1, b = ?2
    // WHERE id = ?3;".
    sql += u" WHERE id = " + Placeholder(items.size() + 1) + u";";
    std::vector<SqlValue> values = ValuesOf(items);
    // The id is appended last so it binds to that final mark, matching the position numbering used
    // for the columns.
    values.push_back(SqlInt(id));
    return {sql, values};
}

// An update counts as written only when it reached its row: editing a row that is gone (deleted
// from another window meanwhile) must not look saved.
bool RunUpdate(const BoundStatement& statement) {
    dsinternal::ForgetIdFloors();
    // Each update opens its own connection to pigeons.db for this one statement.
    SqlDatabase db(PigeonsDbPath());
    // The checks short-circuit: a database that does not open skips Exec, and an Exec that matched
    // no row yields whatever RefuseRecordNotInFile returns instead of true.
    return db.ok() && db.Exec(statement.sql, statement.values) &&
           (db.Changes() > 0 || dsinternal::RefuseRecordNotInFile());
}

bool RunStatements(const std::vector<BoundStatement>& statements) {
    SqlDatabase db(PigeonsDbPath());
    // Every statement runs inside one transaction through RunInTransaction. Row counts are not
    // checked here, so deleting a row that is already gone still reports success.
    return db.ok() && RunInTransaction(db, statements);
}

// Returns the new row's id, or 0 when pigeons.db does not open. Every caller treats an id of 0 or
// less as a failed write, and `refs` and the floor go to InsertRow unchanged; the floor defaults
// to 0.
std::int64_t Insert(const char16_t* table, const BoundStatement& statement,
                    const std::vector<IdReference>& refs = {},
                    std::optional<std::int64_t> extraFloor = 0) {
    SqlDatabase db(PigeonsDbPath());
    if (!db.ok()) return 0;
    return InsertRow(db, table, statement.sql, statement.values, refs, extraFloor);
}

// Largest id that the other file's columns still hold (nullopt when it cannot be read).
std::optional<std::int64_t> ExtraFileFloor(const std::vector<IdReference>& refs) {
    // WritePigeon and WriteLoft hand this result to Insert as its extra floor;
    // AddNewPigeonsToCategory refuses to write at all when it is nullopt.
    return dsinternal::MaxReferenceInFile(ExtraDbPath(), refs);
}

// Rows everywhere that name a bird by its id.
const std::vector<IdReference>& PigeonReferences() {
    // Built once on first use and shared by WritePigeon's insert and by the series insert, which
    // reads the largest of these columns after each new bird.
    static const std::vector<IdReference> refs = {
        {u"pigeons", u"id_matki"},         {u"pigeons", u"id_ojca"},
        {u"kategoria_id", u"id_golebia"},  {u"dzieci", u"id_golebia"},
        {u"lotniki", u"id_golebia"},       {u"zdjecia", u"id_golebia"},
        {u"dokumenty", u"id_wlasciciela"}, {u"lekisuplementy", u"id_golebia"},
        {u"transakcje", u"id_golebia"},    {u"pary", u"id_samca"},
        {u"pary", u"id_samicy"},
    };
    return refs;
}

// Rows everywhere that name a loft by its id.
const std::vector<IdReference>& LoftReferences() {
    // Used only by the loft insert, alongside the other-file columns below, so a new loft id
    // clears every column that names a loft.
    static const std::vector<IdReference> refs = {
        {u"kategoria", u"id_hodowli"},  {u"pigeons", u"id_hodowli"},
        {u"pary", u"id_hodowli"},       {u"dzieci", u"id_hodowli"},
        {u"loty", u"id_hodowli"},       {u"lotniki", u"id_hodowli"},
        {u"transakcje", u"id_hodowli"}, {u"zdjecia", u"id_hodowli"},
        {u"dokumenty", u"id_hodowli"},  {u"lekisuplementy", u"id_hodowli"},
    };
    return refs;
}

const std::vector<IdReference>& LoftReferencesInExtraFile() {
    // These tables are read from the other file through ExtraFileFloor, not from pigeons.db.
    static const std::vector<IdReference> refs = {
        {u"notatki", u"id_hodowli"},
        {u"sezonylegowe", u"id_hodowli"},
        {u"sezonylotowe", u"id_hodowli"},
    };
    return refs;
}

// The float is widened to double first and then rounded by SqlRounded, the same rounding the
// flight distance goes through.
SqlValue SqlFloat(float value) { return SqlRounded(static_cast<double>(value)); }

template <typename Record>
typename std::vector<Record>::iterator FindById(std::vector<Record>& records, int id) {
    // Returns the first record with that id, or end() when none has it; every caller checks for
    // end() before using the result.
    return std::find_if(records.begin(), records.end(),
                        [id](const Record& r) { return r.id == id; });
}

}  // namespace

// ---- birds -------------------------------------------------------------------------------------

namespace {

// The row of a new bird; DataF1, krotkiopis and notatkif are left to their own statements.
BoundStatement PigeonInsertStatement(const PigeonRecord& r) {
    // Each column sits next to its value, so adding a column to a new bird's row means adding one
    // line here.
    return InsertStatement(
        u"INSERT INTO pigeons(",
        {
            {u"nazwa", SqlText(r.nazwa)},
            {u"id_hodowli", SqlInt(r.id_hodowli)},
            {u"id_matki", SqlInt(r.id_matki)},
            {u"id_ojca", SqlInt(r.id_ojca)},
            {u"id_wlasciciela", SqlInt(r.id_wlasciciela)},
            {u"id_hodowcy", SqlInt(r.id_hodowcy)},
            {u"id_rasy", SqlInt(r.id_rasy)},
            {u"id_linia", SqlInt(r.id_linia)},
            {u"id_koloroka", SqlInt(r.id_koloroka)},
            {u"plec", SqlInt(r.plec)},
            {u"id_statusu", SqlInt(r.id_statusu)},
            {u"id_koloru", SqlInt(r.id_koloru)},
            {u"ocena_ogolna", SqlInt(r.ocena_ogolna)},
            {u"ocena_zdrowia", SqlInt(r.ocena_zdrowia)},
            {u"ocena_upierzenia", SqlInt(r.ocena_upierzenia)},
            {u"ocena_lotowa", SqlInt(r.ocena_lotowa)},
            {u"nr_obraczki", SqlText(r.nr_obraczki)},
            {u"kraj", SqlText(r.kraj)},
            {u"oddzial", SqlText(r.oddzial)},
            {u"rocznik", SqlText(r.rocznik)},
            {u"genotyp", SqlText(r.genotyp)},
            {u"fenotyp", SqlText(r.fenotyp)},
            {u"notatkiogolne", SqlText(r.notatkiogolne)},
            {u"notatkicechywygladu", SqlText(r.notatkicechywygladu)},
            {u"notatkichoroby", SqlText(r.notatkichoroby)},
            {u"notatkiproblemy", SqlText(r.notatkiproblemy)},
            {u"NotatkaRodowodowa0", SqlText(r.NotatkaRodowodowa0)},
            {u"NotatkaRodowodowa1", SqlText(r.NotatkaRodowodowa1)},
            {u"NotatkaRodowodowa2", SqlText(r.NotatkaRodowodowa2)},
            {u"NotatkaRodowodowa3", SqlText(r.NotatkaRodowodowa3)},
            {u"NotatkaRodowodowa4", SqlText(r.NotatkaRodowodowa4)},
            {u"DataDodania", SqlDate(r.DataDodania)},
            {u"DataKupna", SqlDate(r.DataKupna)},
            {u"DataSprzedazy", SqlDate(r.DataSprzedazy)},
            {u"DataUrodzenia", SqlDate(r.DataUrodzenia)},
            {u"DataOdejscia", SqlDate(r.DataOdejscia)},
        });
}

}  // namespace

bool CDataStore::WritePigeon(WriteMode mode, PigeonRecord& record) {
    // Every public write in this file starts with BeginWrite before it touches the database or
    // memory.
    dsinternal::BeginWrite();
    const PigeonRecord& r = record;
    if (mode == WriteMode::Insert) {
        const BoundStatement insert = PigeonInsertStatement(r);
        // The print list lives in the other file; a new bird must not inherit its entry there.
        const auto ildFloor = ExtraFileFloor({{u"ild", u"id_golebia"}});
        // The new id must lie above every pigeon reference in pigeons.db and above the print
        // list's floor in the other file.
        const std::int64_t id = Insert(u"pigeons", insert, PigeonReferences(), ildFloor);
        // record.id is set before the check, so on a failed insert the caller's record holds 0 or
        // less.
        record.id = static_cast<int>(id);
        if (id <= 0) return false;
        // Only after the row exists does the bird enter the map under its new id and count toward
        // its loft.
        pigeons[record.id] = record;
        CountBirdInLoft(record.id_hodowli, +1);
        return true;
    }
    // A record without a positive id has no row for the update to reach.
    if (record.id <= 0) return dsinternal::RefuseRecordNotInFile();

    // notatkif is written only here, DataDodania only by the insert; krotkiopis and DataF1 have
    // statements of their own.
    const BoundStatement update = UpdateStatement(
        u"UPDATE pigeons SET ",
        {
            {u"nazwa", SqlText(r.nazwa)},
            {u"kraj", SqlText(r.kraj)},
            {u"oddzial", SqlText(r.oddzial)},
            {u"nr_obraczki", SqlText(r.nr_obraczki)},
            {u"rocznik", SqlText(r.rocznik)},
            {u"genotyp", SqlText(r.genotyp)},
            {u"fenotyp", SqlText(r.fenotyp)},
            {u"id_matki", SqlInt(r.id_matki)},
            {u"id_ojca", SqlInt(r.id_ojca)},
            {u"id_wlasciciela", SqlInt(r.id_wlasciciela)},
            {u"id_hodowcy", SqlInt(r.id_hodowcy)},
            {u"id_rasy", SqlInt(r.id_rasy)},
            {u"id_linia", SqlInt(r.id_linia)},
            {u"id_hodowli", SqlInt(r.id_hodowli)},
            {u"id_koloroka", SqlInt(r.id_koloroka)},
            {u"plec", SqlInt(r.plec)},
            {u"id_statusu", SqlInt(r.id_statusu)},
            {u"ocena_ogolna", SqlInt(r.ocena_ogolna)},
            {u"ocena_zdrowia", SqlInt(r.ocena_zdrowia)},
            {u"ocena_upierzenia", SqlInt(r.ocena_upierzenia)},
            {u"ocena_lotowa", SqlInt(r.ocena_lotowa)},
            {u"NotatkaRodowodowa0", SqlText(r.NotatkaRodowodowa0)},
            {u"NotatkaRodowodowa1", SqlText(r.NotatkaRodowodowa1)},
            {u"NotatkaRodowodowa2", SqlText(r.NotatkaRodowodowa2)},
            {u"NotatkaRodowodowa3", SqlText(r.NotatkaRodowodowa3)},
            {u"NotatkaRodowodowa4", SqlText(r.NotatkaRodowodowa4)},
            {u"id_koloru", SqlInt(r.id_koloru)},
            {u"notatkiogolne", SqlText(r.notatkiogolne)},
            {u"notatkicechywygladu", SqlText(r.notatkicechywygladu)},
            {u"notatkichoroby", SqlText(r.notatkichoroby)},
            {u"notatkiproblemy", SqlText(r.notatkiproblemy)},
            {u"notatkif", SqlText(r.notatkif)},
            {u"DataKupna", SqlDate(r.DataKupna)},
            {u"DataSprzedazy", SqlDate(r.DataSprzedazy)},
            {u"DataUrodzenia", SqlDate(r.DataUrodzenia)},
            {u"DataOdejscia", SqlDate(r.DataOdejscia)},
        },
        record.id);
    // A failed or unmatched update returns here, leaving the held bird and loft counts as they
    // were.
    if (!RunUpdate(update)) return false;
    // Memory takes the written columns only after the database accepted them.
    StoreUpdatedPigeon(record);
    return true;
}

bool CDataStore::DeletePigeon(int pigeonId) {
    dsinternal::BeginWrite();
    // Only the bird's own row is deleted; rows elsewhere that name it are left, unlike
    // DeletePigeonWithRows.
    if (!RunStatements({{u"DELETE FROM pigeons where id = ?1;", {SqlInt(pigeonId)}}})) {
        return false;
    }
    // A bird not held in memory needs nothing more once its row is gone.
    const auto it = pigeons.find(pigeonId);
    if (it != pigeons.end()) {
        CountBirdInLoft(it->second.id_hodowli, -1);
        pigeons.erase(it);
    }
    return true;
}

// The stored bird takes the written columns; what other rows give it (its photos, documents,
// treatments and flight statistics) and the columns this update does not write stay.
void CDataStore::StoreUpdatedPigeon(const PigeonRecord& record) {
    // The database has already been written; a bird not held in memory is simply not stored.
    const auto it = pigeons.find(record.id);
    if (it == pigeons.end()) return;
    PigeonRecord& stored = it->second;
    // A changed loft moves the bird's count: the old loft loses one and the new one gains one,
    // each clamped at zero.
    if (stored.id_hodowli != record.id_hodowli) {
        CountBirdInLoft(stored.id_hodowli, -1);
        CountBirdInLoft(record.id_hodowli, +1);
    }
    // The written record is taken whole, then the fields this update never writes are restored
    // from the stored bird.
    PigeonRecord updated = record;
    updated.DataDodania = stored.DataDodania;
    updated.krotkiopis = stored.krotkiopis;
    updated.DataF1 = stored.DataF1;
    // These are moved rather than copied because `stored` is overwritten with `updated` a few
    // lines below.
    updated.photos = std::move(stored.photos);
    updated.documents = std::move(stored.documents);
    updated.treatments = std::move(stored.treatments);
    updated.flightCount = stored.flightCount;
    updated.positionSum = stored.positionSum;
    updated.speedSum = stored.speedSum;
    updated.bestPosition = stored.bestPosition;
    updated.bestPlace = std::move(stored.bestPlace);
    updated.averagePosition = stored.averagePosition;
    stored = std::move(updated);
}

void CDataStore::CountBirdInLoft(int loftId, int change) {
    // An unknown loft, for which FindLoftIndex returns a negative index, changes nothing.
    const int index = FindLoftIndex(loftId);
    if (index < 0) return;
    // The count never goes below zero: a loft at 0 that loses a bird stays at 0.
    lofts[index].pigeonCount = std::max(0, lofts[index].pigeonCount + change);
}

bool CDataStore::WritePigeonShortDescription(int pigeonId, const Text& description) {
    dsinternal::BeginWrite();
    // Going through RunUpdate means an id with no row fails rather than looking saved.
    if (!RunUpdate({u"UPDATE pigeons SET krotkiopis  = ?1 WHERE id = ?2;",
                    {SqlText(description), SqlInt(pigeonId)}})) {
        return false;
    }
    if (const auto it = pigeons.find(pigeonId); it != pigeons.end()) {
        it->second.krotkiopis = description;
    }
    return true;
}

// A cleared date is stored as 0 and held as not set, as loading reads a stored 0.
bool CDataStore::WritePigeonRoofDate(int pigeonId, Time64 date) {
    dsinternal::BeginWrite();
    // Any date of 0 or less, such as -1, is written as 0, the empty date column.
    const Time64 stored = date > 0 ? date : 0;
    if (!RunUpdate({u"UPDATE pigeons SET DataF1  = ?1 WHERE id = ?2;",
                    {SqlInt(stored), SqlInt(pigeonId)}})) {
        return false;
    }
    if (const auto it = pigeons.find(pigeonId); it != pigeons.end()) {
        // Memory holds kNoDate for that stored 0, the same as a load would give.
        it->second.DataF1 = stored > 0 ? stored : kNoDate;
    }
    return true;
}

// One bird is a purge of one; see DataStoreMaintenance.cpp.
bool CDataStore::DeletePigeonWithRows(int pigeonId) { return DeletePigeonsWithRows({pigeonId}); }

// ---- lofts and categories ------------------------------------------------------------------------

bool CDataStore::WriteLoft(WriteMode mode, LoftRecord& record) {
    dsinternal::BeginWrite();
    if (mode == WriteMode::Insert) {
        const BoundStatement insert =
            InsertStatement(u"INSERT INTO hodowla(", {{u"nazwahodowli", SqlText(record.nazwahodowli)},
                                                      {u"opishodowli", SqlText(record.opishodowli)}});
        // The floor from the other file's loft columns (notes and both season tables) keeps a new
        // loft from taking an id those rows still name.
        const auto floor = ExtraFileFloor(LoftReferencesInExtraFile());
        // Insert also keeps the id above every loft reference in pigeons.db.
        const std::int64_t id = Insert(u"hodowla", insert, LoftReferences(), floor);
        record.id = static_cast<int>(id);
        if (id <= 0) return false;
        // The loft is held with whatever categories and bird count the passed record carries.
        lofts.push_back(record);
        return true;
    }
    if (mode == WriteMode::Delete) {
        // The loft's categories go with it, and so do their membership rows; its birds stay.
        const SqlValue id = SqlInt(record.id);
        // Membership rows are deleted first because their subquery finds the loft's categories
        // only while the kategoria rows still exist; the three deletes share one transaction.
        const bool ok = RunStatements({
            {u"DELETE FROM kategoria_id WHERE id_kategorii IN "
             u"(SELECT id FROM kategoria WHERE id_hodowli = ?1);",
             {id}},
            {u"DELETE FROM kategoria WHERE id_hodowli = ?1;", {id}},
            {u"DELETE FROM hodowla WHERE id = ?1;", {id}},
        });
        if (!ok) return false;
        // Birds keep their id_hodowli in memory as in the file; only the loft entry and the
        // categories inside it go.
        const auto it = FindById(lofts, record.id);
        if (it != lofts.end()) lofts.erase(it);
        return true;
    }
    // Like the other updates, a record without a positive id is refused before anything is
    // written.
    if (record.id <= 0) return dsinternal::RefuseRecordNotInFile();
    if (!RunUpdate(UpdateStatement(u"UPDATE hodowla SET ",
                                   {{u"nazwahodowli", SqlText(record.nazwahodowli)},
                                    {u"opishodowli", SqlText(record.opishodowli)}},
                                   record.id))) {
        return false;
    }
    // The loft's categories and bird count are not written here and stay.
    const auto it = FindById(lofts, record.id);
    if (it != lofts.end()) {
        it->nazwahodowli = record.nazwahodowli;
        it->opishodowli = record.opishodowli;
    }
    return true;
}

// A category lives in its loft's `categories`, in row order.
bool CDataStore::WriteCategory(WriteMode mode, CategoryRecord& record) {
    dsinternal::BeginWrite();
    // The loft is looked up before the mode is known; when it is not held, the database is still
    // written but no category in memory changes.
    const auto loft = FindById(lofts, record.id_hodowli);
    if (mode == WriteMode::Insert) {
        const BoundStatement insert =
            InsertStatement(u"INSERT INTO kategoria (",
                            {{u"nazwakategorii", SqlText(record.nazwakategorii)},
                             {u"opiskategorii", SqlText(record.opiskategorii)},
                             {u"id_hodowli", SqlInt(record.id_hodowli)}});
        // The new category's id is kept above every id_kategorii that membership rows still hold.
        const std::int64_t id =
            Insert(u"kategoria", insert, {{u"kategoria_id", u"id_kategorii"}});
        record.id = static_cast<int>(id);
        if (id <= 0) return false;
        // The category is appended, which keeps the loft's list in row order.
        if (loft != lofts.end()) loft->categories.push_back(record);
        return true;
    }
    if (mode == WriteMode::Delete) {
        const SqlValue id = SqlInt(record.id);
        // Membership rows go before the category row, and both deletes share one transaction.
        if (!RunStatements({
                {u"DELETE FROM kategoria_id WHERE id_kategorii = ?1;", {id}},
                {u"DELETE FROM kategoria WHERE id = ?1;", {id}},
            })) {
            return false;
        }
        if (loft != lofts.end()) {
            // Only the loft's own list is searched, since a category lives in the loft named by
            // record.id_hodowli.
            const auto it = FindById(loft->categories, record.id);
            if (it != loft->categories.end()) loft->categories.erase(it);
        }
        return true;
    }
    if (record.id <= 0) return dsinternal::RefuseRecordNotInFile();
    // The loft of a category is not rewritten; only its name and description change.
    if (!RunUpdate(UpdateStatement(u"UPDATE kategoria SET ",
                                   {{u"nazwakategorii", SqlText(record.nazwakategorii)},
                                    {u"opiskategorii", SqlText(record.opiskategorii)}},
                                   record.id))) {
        return false;
    }
    // Memory follows only after the update reached its row.
    if (loft != lofts.end()) {
        const auto it = FindById(loft->categories, record.id);
        if (it != loft->categories.end()) {
            it->nazwakategorii = record.nazwakategorii;
            it->opiskategorii = record.opiskategorii;
        }
    }
    return true;
}

// The new row comes last in row-id order, which is the category's bird order.
bool CDataStore::AddPigeonToCategory(int categoryId, int pigeonId) {
    dsinternal::BeginWrite();
    const BoundStatement insert = InsertStatement(
        u"INSERT INTO kategoria_id (",
        {{u"id_kategorii", SqlInt(categoryId)}, {u"id_golebia", SqlInt(pigeonId)}});
    // No reference columns or floor are passed, and true means only that a positive row id came
    // back; nothing in memory is changed here.
    return Insert(u"kategoria_id", insert) > 0;
}

// Every new bird and its membership row in one transaction: a series is written whole or not at
// all, so a failure half-way never leaves some numbers in the file without the rest.
bool CDataStore::AddNewPigeonsToCategory(int categoryId, std::vector<PigeonRecord>& records) {
    dsinternal::BeginWrite();
    // Here an unreadable other file fails the whole series before pigeons.db is opened, unlike the
    // single insert.
    const auto ildFloor = ExtraFileFloor({{u"ild", u"id_golebia"}});
    if (!ildFloor) return false;
    SqlDatabase db(PigeonsDbPath());
    if (!db.ok()) return false;
    // Any early return below leaves the transaction uncommitted, and memory is untouched because
    // it is only changed after the commit.
    SqlTransaction tx(db);
    if (!tx.ok()) return false;
    std::vector<int> ids;
    ids.reserve(records.size());
    for (const PigeonRecord& record : records) {
        const BoundStatement insert = PigeonInsertStatement(record);
        if (!db.Exec(insert.sql, insert.values)) return false;
        // Exactly one new row must come from each insert, or the series stops.
        if (db.Changes() != 1) return dsinternal::RefuseRowNotWritten();
        std::int64_t id = db.LastInsertRowId();
        // The largest reference is read on the same connection, so it also sees the membership
        // rows this transaction has already written for earlier birds in the series.
        const auto floor = MaxReference(db, PigeonReferences());
        // The id is moved above both floors, and must still fit a record id since it is stored as
        // an int.
        if (!floor || !dsinternal::MoveIdAbove(db, u"pigeons", id, std::max(*floor, *ildFloor)) ||
            !dsinternal::FitsRecordId(id))
            return false;
        const BoundStatement member = InsertStatement(
            u"INSERT INTO kategoria_id (",
            {{u"id_kategorii", SqlInt(categoryId)}, {u"id_golebia", SqlInt(id)}});
        if (!db.Exec(member.sql, member.values)) return false;
        if (db.Changes() != 1) return dsinternal::RefuseRowNotWritten();
        // ids stays parallel to records: ids[i] is the id given to records[i].
        ids.push_back(static_cast<int>(id));
    }
    // A failed commit returns before memory changes.
    if (!tx.Commit()) return false;
    // Only now does each record take its id and enter the map, and its loft gains one bird.
    for (size_t i = 0; i < records.size(); ++i) {
        records[i].id = ids[i];
        pigeons[ids[i]] = records[i];
        CountBirdInLoft(records[i].id_hodowli, +1);
    }
    return true;
}

bool CDataStore::SwapCategoryMembers(int membershipA, int pigeonA, int membershipB, int pigeonB) {
    dsinternal::BeginWrite();
    // Both or neither: a half-done swap would list one bird twice.
    // A row that is not there fails the swap, as every update that finds nothing does.
    const Text update = u"UPDATE kategoria_id SET id_golebia = ?1 WHERE id  = ?2;";
    SqlDatabase db(PigeonsDbPath());
    SqlTransaction tx(db);
    if (!tx.ok()) return false;
    // The first pass puts pigeonB into membership row A, the second puts pigeonA into row B; both
    // run in one transaction.
    for (const auto& [pigeon, membership] :
         {std::pair{pigeonB, membershipA}, std::pair{pigeonA, membershipB}}) {
        if (!db.Exec(update, {SqlInt(pigeon), SqlInt(membership)})) return false;
        // Each row must be updated exactly once, or the whole swap fails.
        if (db.Changes() != 1) return dsinternal::RefuseRecordNotInFile();
    }
    return tx.Commit();
}

// New rows get ascending ids, and id order is the category's bird order.
bool CDataStore::RewriteCategoryOrder(int categoryId, const std::vector<int>& pigeonIds) {
    dsinternal::BeginWrite();
    std::vector<BoundStatement> statements;
    // One delete plus one insert per bird, run in a single transaction.
    statements.reserve(pigeonIds.size() + 1);
    statements.push_back(
        {u"DELETE FROM kategoria_id where id_kategorii = ?1;", {SqlInt(categoryId)}});
    for (const int pigeonId : pigeonIds) {
        statements.push_back({u"INSERT INTO kategoria_id (id_kategorii, id_golebia) VALUES ( ?1, ?2 );",
                              {SqlInt(categoryId), SqlInt(pigeonId)}});
    }
    // An empty list leaves the category empty, and a bird listed twice gets two rows. Nothing in
    // memory is changed here.
    return RunStatements(statements);
}

bool CDataStore::MovePigeonToCategory(int pigeonId, int fromCategoryId, int toCategoryId,
                                      int toLoftId, bool keepCopy) {
    dsinternal::BeginWrite();
    SqlDatabase db(PigeonsDbPath());
    if (!db.ok()) return false;
    {
        SqlTransaction tx(db);
        if (!tx.ok()) return false;
        // Counting first keeps a bird that is already in the target category from being listed
        // there twice.
        const bool alreadyThere =
            db.QueryInt64(u"SELECT count(*) FROM kategoria_id WHERE id_kategorii = ?1 AND "
                          u"id_golebia = ?2;",
                          {SqlInt(toCategoryId), SqlInt(pigeonId)}) > 0;
        if (!alreadyThere &&
            !db.Exec(u"INSERT INTO kategoria_id (id_kategorii, id_golebia) VALUES ( ?1, ?2 );",
                     {SqlInt(toCategoryId), SqlInt(pigeonId)})) {
            return false;
        }
        // The bird's loft becomes the target's loft in the same transaction as its membership.
        if (!db.Exec(u"UPDATE pigeons SET id_hodowli = ?1 WHERE id = ?2;",
                     {SqlInt(toLoftId), SqlInt(pigeonId)})) {
            return false;
        }
        // No such bird: nothing may be written for it.
        if (db.Changes() != 1) return dsinternal::RefuseRecordNotInFile();
        if (!keepCopy &&
            !db.Exec(u"DELETE FROM kategoria_id WHERE id_kategorii = ?1 AND id_golebia = ?2 ;",
                     {SqlInt(fromCategoryId), SqlInt(pigeonId)})) {
            return false;
        }
        // The transaction ends with this block, before memory is touched.
        if (!tx.Commit()) return false;
    }

    const auto bird = pigeons.find(pigeonId);
    // Loft counts move only when the held bird actually changes loft.
    if (bird != pigeons.end() && bird->second.id_hodowli != toLoftId) {
        CountBirdInLoft(bird->second.id_hodowli, -1);
        CountBirdInLoft(toLoftId, +1);
        bird->second.id_hodowli = toLoftId;
    }
    return true;
}

// Removes every membership row of the bird in that category (a bird added twice goes at once).
bool CDataStore::RemovePigeonFromCategory(int categoryId, int pigeonId) {
    dsinternal::BeginWrite();
    // Deletes every row of that bird in that category, so no duplicate row is left behind.
    return RunStatements({{u"DELETE FROM kategoria_id WHERE id_kategorii = ?1 AND id_golebia = ?2 ;",
                           {SqlInt(categoryId), SqlInt(pigeonId)}}});
}

// ---- pairs and young -----------------------------------------------------------------------------

// An update of a pair rewrites what the user edits; the loft, the date the pair was added and
// its young (rows of their own) stay as held.
void CDataStore::KeepInsertedPairFields(PairRecord& held, const PairRecord& written) {
    // The written record is taken whole, and then the fields the update does not write are put
    // back from the held pair.
    PairRecord updated = written;
    updated.id = held.id;
    updated.id_hodowli = held.id_hodowli;
    updated.DataDodania = held.DataDodania;
    // The young are moved out of `held` just before `held` is replaced.
    updated.young = std::move(held.young);
    held = std::move(updated);
}

bool CDataStore::WritePair(WriteMode mode, PairRecord& record) {
    dsinternal::BeginWrite();
    // The rules are checked first, so a refused pair never reaches the database.
    if (const RuleCheck check = CheckPair(mode, record); !check.Kept()) {
        return dsinternal::RefuseByRule(check.rule);
    }
    const PairRecord& r = record;
    if (mode == WriteMode::Insert) {
        const BoundStatement insert = InsertStatement(
            u"INSERT INTO pary(",
            {
                {u"uwagi", SqlText(r.uwagi)},
                {u"not_ojciec", SqlText(r.not_ojciec)},
                {u"not_matka", SqlText(r.not_matka)},
                {u"id_samca", SqlInt(r.id_samca)},
                {u"id_samicy", SqlInt(r.id_samicy)},
                {u"DataWylegu", SqlDate(r.DataWylegu)},
                {u"DataZlozeniaJaj", SqlDate(r.DataZlozeniaJaj)},
                {u"zlozonych", SqlInt(r.zlozonych)},
                {u"id_hodowli", SqlInt(r.id_hodowli)},
                {u"DataParowania", SqlDate(r.DataParowania)},
                {u"DataDodania", SqlDate(r.DataDodania)},
            });
        // The new pair id is kept above every id_pary that young rows still hold, so the pair
        // cannot pick up old young.
        const std::int64_t id = Insert(u"pary", insert, {{u"dzieci", u"id_pary"}});
        record.id = static_cast<int>(id);
        if (id <= 0) return false;
        // A new pair has no young yet.
        PairRecord stored = record;
        stored.young.clear();
        pairs.push_back(stored);
        // MirrorPairWrite gets the same stored copy that `pairs` holds.
        MirrorPairWrite(WriteMode::Insert, stored);
        return true;
    }
    if (mode == WriteMode::Delete) {
        // Every young row of the pair goes, also those that the passed record does not list.
        const SqlValue id = SqlInt(r.id);
        // Young rows are deleted before the pair row, in one transaction.
        const bool ok = RunStatements({
            {u"DELETE FROM dzieci WHERE id_pary = ?1;", {id}},
            {u"DELETE FROM pary WHERE id = ?1;", {id}},
        });
        if (!ok) return false;
        const auto it = FindById(pairs, r.id);
        if (it != pairs.end()) pairs.erase(it);
        MirrorPairWrite(WriteMode::Delete, record);
        return true;
    }
    // An update needs a positive id; the update also skips id_hodowli and DataDodania, which stay
    // as inserted.
    if (record.id <= 0) return dsinternal::RefuseRecordNotInFile();
    // id_hodowli and DataDodania stay as inserted.
    const BoundStatement update = UpdateStatement(
        u"UPDATE pary SET ",
        {
            {u"uwagi", SqlText(r.uwagi)},
            {u"id_samca", SqlInt(r.id_samca)},
            {u"id_samicy", SqlInt(r.id_samicy)},
            {u"DataWylegu", SqlDate(r.DataWylegu)},
            {u"DataZlozeniaJaj", SqlDate(r.DataZlozeniaJaj)},
            {u"zlozonych", SqlInt(r.zlozonych)},
            {u"not_ojciec", SqlText(r.not_ojciec)},
            {u"not_matka", SqlText(r.not_matka)},
            {u"DataParowania", SqlDate(r.DataParowania)},
        },
        record.id);
    if (!RunUpdate(update)) return false;
    const auto it = FindById(pairs, record.id);
    // The held pair keeps its loft, added date and young; the other fields take the written
    // values.
    if (it != pairs.end()) KeepInsertedPairFields(*it, record);
    MirrorPairWrite(mode, record);
    return true;
}

bool CDataStore::WriteYoung(WriteMode mode, YoungRecord& record) {
    dsinternal::BeginWrite();
    // For an update these are the birds of the pair that already holds the young; otherwise those
    // of the pair named by id_pary, or 0 and 0 when no pair is found.
    const auto [cock, hen] = BirdsOfYoungsPair(mode, record);
    // A young that breaks a rule is refused before anything is written.
    if (const RuleCheck check = CheckYoung(mode, record, cock, hen); !check.Kept()) {
        return dsinternal::RefuseByRule(check.rule);
    }
    const YoungRecord& r = record;
    if (mode == WriteMode::Insert) {
        const BoundStatement insert = InsertStatement(
            u"INSERT INTO dzieci(",
            {
                {u"uwagi", SqlText(r.uwagi)},
                {u"id_golebia", SqlInt(r.id_golebia)},
                {u"id_pary", SqlInt(r.id_pary)},
                {u"id_hodowli", SqlInt(r.id_hodowli)},
                {u"DataDodania", SqlDate(r.DataDodania)},
            });
        const std::int64_t id = Insert(u"dzieci", insert);
        record.id = static_cast<int>(id);
        if (id <= 0) return false;
        // The young is appended to every held pair with that id; when none is held, only the file
        // has it.
        for (PairRecord& pair : pairs) {
            if (pair.id == record.id_pary) {
                pair.young.push_back(record);
            }
        }
        MirrorYoungWrite(WriteMode::Insert, record);
        return true;
    }
    if (mode == WriteMode::Delete) {
        // Only the young's own row is deleted; the bird itself stays.
        if (!RunStatements({{u"DELETE FROM dzieci WHERE id = ?1;", {SqlInt(r.id)}}})) return false;
        // Every pair is searched, so the young leaves whichever pair holds it.
        for (PairRecord& pair : pairs) {
            const auto it = FindById(pair.young, r.id);
            if (it != pair.young.end()) pair.young.erase(it);
        }
        MirrorYoungWrite(WriteMode::Delete, record);
        return true;
    }
    if (record.id <= 0) return dsinternal::RefuseRecordNotInFile();
    // Only the note and the young bird change; the pair, loft and date stay as inserted.
    const BoundStatement update = UpdateStatement(
        u"UPDATE dzieci SET ", {{u"uwagi", SqlText(r.uwagi)}, {u"id_golebia", SqlInt(r.id_golebia)}},
        r.id);
    // An update that reaches no row is refused, leaving memory as it was.
    if (!RunUpdate(update)) return false;
    // Only the note and the bird are copied into the held young, matching the two columns the
    // update wrote.
    for (PairRecord& pair : pairs) {
        for (YoungRecord& young : pair.young) {
            if (young.id != r.id) continue;
            young.uwagi = record.uwagi;
            young.id_golebia = record.id_golebia;
        }
    }
    MirrorYoungWrite(WriteMode::Update, record);
    return true;
}

// ---- flights and results -------------------------------------------------------------------------

namespace {

// The birds the results name.
std::vector<int> BirdsOf(const std::vector<FlightResultEntry>& results) {
    // One id per result, duplicates kept; RecountFlightStatistics removes them.
    std::vector<int> ids;
    ids.reserve(results.size());
    for (const FlightResultEntry& result : results) ids.push_back(result.id_golebia);
    return ids;
}

// A flight's columns in the order both statements list them; the update leaves out `typ`, which
// stays as inserted.
std::vector<ColumnValue> FlightColumns(const FlightRecord& r, bool withType) {
    // Marks are numbered by position, so the insert and the update each get a consistent list even
    // though only one of them contains `typ`.
    std::vector<ColumnValue> items = {
        {u"miejscowosc", SqlText(r.miejscowosc)},
        {u"pogodawmiejscuwypuszczenia", SqlText(r.pogodawmiejscuwypuszczenia)},
        {u"pogodalokalna", SqlText(r.pogodalokalna)},
        {u"notatki", SqlText(r.notatki)},
        {u"id_hodowli", SqlInt(r.id_hodowli)},
        {u"czasodlotu", SqlDate(r.czasodlotu)},
        {u"czas_pierwszego_w_konk", SqlDate(r.czas_pierwszego_w_konk)},
        {u"czas_ostatniego_w_konk", SqlDate(r.czas_ostatniego_w_konk)},
    };
    // With the type, `typ` sits between czas_ostatniego_w_konk and kategoria; without it the rest
    // shifts up by one mark.
    if (withType) items.push_back({u"typ", SqlInt(r.typ)});
    const std::vector<ColumnValue> rest = {
        {u"kategoria", SqlInt(r.kategoria)},
        {u"kategoria2", SqlInt(r.kategoria2)},
        {u"odleglosckm", SqlRounded(r.odleglosckm)},
        {u"odlegloscm", SqlInt(r.odlegloscm)},
        {u"liczba_hodowcow", SqlInt(r.liczba_hodowcow)},
        {u"golebi_oddzial", SqlInt(r.golebi_oddzial)},
        {u"golebi_sekcja", SqlInt(r.golebi_sekcja)},
        {u"konkursow_oddzial", SqlInt(r.konkursow_oddzial)},
        {u"konkursow_sekcja", SqlInt(r.konkursow_sekcja)},
        {u"wlozonychgolebi", SqlInt(r.wlozonychgolebi)},
        {u"iloscwkonkursie", SqlInt(r.iloscwkonkursie)},
        {u"DL_stopnie", SqlInt(r.DL_stopnie)},
        {u"DL_minuty", SqlInt(r.DL_minuty)},
        {u"DL_sekundy", SqlInt(r.DL_sekundy)},
        {u"SZ_stopnie", SqlInt(r.SZ_stopnie)},
        {u"SZ_minuty", SqlInt(r.SZ_minuty)},
        {u"SZ_sekundy", SqlInt(r.SZ_sekundy)},
        {u"czas_trwania_konkursu_g", SqlInt(r.czas_trwania_konkursu_g)},
        {u"czas_trwania_konkursu_m", SqlInt(r.czas_trwania_konkursu_m)},
        {u"czas_trwania_konkursu_s", SqlInt(r.czas_trwania_konkursu_s)},
    };
    // The remaining columns follow in the same order for both statements.
    items.insert(items.end(), rest.begin(), rest.end());
    return items;
}

}  // namespace

bool CDataStore::WriteFlight(WriteMode mode, FlightRecord& record) {
    dsinternal::BeginWrite();
    // A changed release that is not earlier than the flight's earliest arrival is refused here.
    if (const RuleCheck check = CheckFlight(mode, record); !check.Kept()) {
        return dsinternal::RefuseByRule(check.rule);
    }
    const FlightRecord& r = record;
    if (mode == WriteMode::Insert) {
        const BoundStatement insert = InsertStatement(u"INSERT INTO loty(", FlightColumns(r, true));
        // The new flight id is kept above every id_lotu that results still hold, so the flight
        // cannot pick up old results.
        const std::int64_t id = Insert(u"loty", insert, {{u"lotniki", u"id_lotu"}});
        // A failed insert leaves -1 in the caller's record, not the 0 that Insert returns.
        record.id = id > 0 ? static_cast<int>(id) : -1;
        if (id <= 0) return false;
        // A new flight has no results yet.
        FlightRecord stored = record;
        stored.entries.clear();
        stored.ocena = 0;
        flights.push_back(stored);
        allFlights.push_back(std::move(stored));
        return true;
    }
    if (mode == WriteMode::Delete) {
        // A flight's results go with it, so a later flight cannot show them.
        const SqlValue id = SqlInt(r.id);
        // Results are deleted before the flight, in one transaction.
        const bool ok = RunStatements({
            {u"DELETE FROM lotniki WHERE id_lotu = ?1;", {id}},
            {u"DELETE FROM loty WHERE id = ?1;", {id}},
        });
        if (!ok) return false;
        // The birds are collected before the flight is erased, so their statistics are counted
        // again without it.
        std::vector<int> flown;
        const auto it = FindById(flights, r.id);
        if (it != flights.end()) {
            flown = BirdsOf(it->entries);
            flights.erase(it);
        }
        const auto all = FindById(allFlights, r.id);
        if (all != allFlights.end()) allFlights.erase(all);
        // Only the birds that had a result in the deleted flight are recounted.
        RecountFlightStatistics(flown);
        return true;
    }
    if (record.id <= 0) return dsinternal::RefuseRecordNotInFile();
    // The update leaves out `typ`, so the file keeps the type the flight was inserted with.
    if (!RunUpdate(UpdateStatement(u"UPDATE loty SET ", FlightColumns(r, false), r.id))) {
        return false;
    }
    // The stored flight keeps its type (never rewritten), its `ocena` and its results.
    for (std::vector<FlightRecord>* list : {&flights, &allFlights}) {
        const auto it = FindById(*list, r.id);
        if (it == list->end()) continue;
        FlightRecord updated = record;
        updated.typ = it->typ;
        updated.ocena = it->ocena;
        // The held results are moved into the updated flight, since the record passed in may not
        // carry them.
        updated.entries = std::move(it->entries);
        *it = std::move(updated);
    }
    // Its release, distance and place give its results' speeds and best place.
    if (const auto it = FindById(flights, r.id); it != flights.end()) {
        // Every bird with a result in this flight is recounted, because the new release, distance
        // or place changes its speeds and best place.
        RecountFlightStatistics(BirdsOf(it->entries));
    }
    return true;
}

bool CDataStore::WriteFlightResult(WriteMode mode, FlightResultEntry& record,
                                   RecordOrigin origin) {
    dsinternal::BeginWrite();
    // An arrival not after the release, or a bird already in the flight, is refused before
    // writing.
    if (const RuleCheck check = CheckFlightResult(mode, record, origin); !check.Kept()) {
        return dsinternal::RefuseByRule(check.rule);
    }
    const FlightResultEntry& r = record;
    if (mode == WriteMode::Insert) {
        const BoundStatement insert = InsertStatement(
            u"INSERT INTO lotniki(",
            {
                {u"notatki", SqlText(r.notatki)},
                {u"id_lotu", SqlInt(r.id_lotu)},
                {u"id_hodowli", SqlInt(r.id_hodowli)},
                {u"id_golebia", SqlInt(r.id_golebia)},
                {u"DataCzasPrzylotu", SqlDate(r.DataCzasPrzylotu)},
                {u"nr_konkursu", SqlInt(r.nr_konkursu)},
                {u"nr_konkursu_sekcja", SqlInt(r.nr_konkursu_sekcja)},
                {u"CoefficientOddzialowy", SqlFloat(r.CoefficientOddzialowy)},
                {u"CoefficientSekcyjny", SqlFloat(r.CoefficientSekcyjny)},
                {u"PunktyOddzial", SqlFloat(r.PunktyOddzial)},
                {u"PunktySekcja", SqlFloat(r.PunktySekcja)},
            });
        // No reference floor is needed for a result id, since no row shown here names a result.
        const std::int64_t id = Insert(u"lotniki", insert);
        record.id = id > 0 ? static_cast<int>(id) : -1;
        if (id <= 0) return false;
        // The result goes into the held flight with its id_lotu; if no flight is held, only the
        // file has it.
        for (FlightRecord& flight : flights) {
            if (flight.id == record.id_lotu) {
                flight.entries.push_back(record);
            }
        }
        // The added result is counted at once, adding to the bird's sums or recounting the bird.
        CountAddedResult(record);
        return true;
    }
    if (mode == WriteMode::Delete) {
        if (!RunStatements({{u"DELETE FROM lotniki WHERE id = ?1;", {SqlInt(r.id)}}})) {
            return false;
        }
        std::vector<int> flown;
        for (FlightRecord& flight : flights) {
            // Any flight may hold the result; erase_if removes it there and records its bird for
            // the recount.
            std::erase_if(flight.entries, [&r, &flown](const FlightResultEntry& entry) {
                if (entry.id != r.id) return false;
                flown.push_back(entry.id_golebia);
                return true;
            });
        }
        // With no held result found, the list is empty and nothing is recounted.
        RecountFlightStatistics(flown);
        return true;
    }
    if (record.id <= 0) return dsinternal::RefuseRecordNotInFile();
    // The flight and loft of a result stay as inserted; its bird is the one the editor chose.
    const BoundStatement update = UpdateStatement(
        u"UPDATE lotniki SET ",
        {
            {u"notatki", SqlText(r.notatki)},
            {u"DataCzasPrzylotu", SqlDate(r.DataCzasPrzylotu)},
            {u"CoefficientOddzialowy", SqlFloat(r.CoefficientOddzialowy)},
            {u"CoefficientSekcyjny", SqlFloat(r.CoefficientSekcyjny)},
            {u"PunktyOddzial", SqlFloat(r.PunktyOddzial)},
            {u"PunktySekcja", SqlFloat(r.PunktySekcja)},
            {u"nr_konkursu_sekcja", SqlInt(r.nr_konkursu_sekcja)},
            {u"nr_konkursu", SqlInt(r.nr_konkursu)},
            {u"id_golebia", SqlInt(r.id_golebia)},
        },
        r.id);
    // An unmatched update fails before memory changes.
    if (!RunUpdate(update)) return false;
    // The flight and loft of the stored result stay as inserted. Its bird may change: both the
    // bird it leaves and the bird it goes to are counted again.
    std::vector<int> flown;
    for (FlightRecord& flight : flights) {
        for (FlightResultEntry& entry : flight.entries) {
            if (entry.id != r.id) continue;
            // A copy of the held entry keeps its flight, loft and old bird, because `entry` is
            // overwritten on the next line.
            const FlightResultEntry kept = entry;
            entry = record;
            entry.id_lotu = kept.id_lotu;
            entry.id_hodowli = kept.id_hodowli;
            // Both birds are recounted: if the result moves from bird 5 to bird 9, 5 loses it and
            // 9 gains it.
            flown.push_back(kept.id_golebia);
            flown.push_back(entry.id_golebia);
        }
    }
    // A bird that did not change appears twice and is counted once after the duplicates are
    // removed.
    RecountFlightStatistics(flown);
    return true;
}

void CDataStore::CountAddedResult(const FlightResultEntry& result) {
    // A load counts the last flight's results last, so a result appended to that flight only
    // adds to what was counted before: the import adds thousands of results this way.
    if (!flights.empty() && flights.back().id == result.id_lotu) {
        if (const auto bird = pigeons.find(result.id_golebia); bird != pigeons.end()) {
            // A bird not held in memory gets no statistics.
            dsinternal::CountResult(bird->second, result, flights.back());
        }
        return;
    }
    // The full recount goes over every flight for this one bird.
    RecountFlightStatistics({result.id_golebia});
}

void CDataStore::RecountFlightStatistics(std::vector<int> pigeonIds) {
    // Sorting and removing duplicates lets the callback below use a binary search: {7, 3, 7}
    // becomes {3, 7}.
    std::sort(pigeonIds.begin(), pigeonIds.end());
    pigeonIds.erase(std::unique(pigeonIds.begin(), pigeonIds.end()), pigeonIds.end());
    // Birds not held are skipped; with none held there is nothing to count.
    bool anyBird = false;
    for (int id : pigeonIds) {
        const auto bird = pigeons.find(id);
        if (bird == pigeons.end()) continue;
        // Each listed bird starts from cleared statistics, so the count below rebuilds them from
        // every flight.
        dsinternal::ClearFlightStatistics(bird->second);
        anyBird = true;
    }
    if (!anyBird) return;
    // Every flight's results are walked, but the callback returns null for birds outside the list,
    // so all other birds keep their sums unchanged.
    dsinternal::CountFlightResults(flights, [&](int id) -> PigeonRecord* {
        const auto at = std::lower_bound(pigeonIds.begin(), pigeonIds.end(), id);
        if (at == pigeonIds.end() || *at != id) return nullptr;
        const auto bird = pigeons.find(id);
        return bird == pigeons.end() ? nullptr : &bird->second;
    });
}
