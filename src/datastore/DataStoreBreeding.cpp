// Young birds of a pair written together with the parents they get from the pair, so that the
// pair's young list and the bird register never disagree about who the parents are.

#include "DataStore.h"
#include "DataStoreInternal.h"
#include "Lineage.h"
#include "SharedRoutines.h"

using dsinternal::SqlDate;

namespace {

// Gives the bird the pair's male and female; counts only when the bird's row was there.
bool WriteParents(SqlDatabase& db, int birdId, int fatherId, int motherId) {
    // A failed statement returns false without a store refusal, so the SQL error stays the
    // reported cause; zero changed rows means the bird is gone from the file.
    return db.Exec(u"UPDATE pigeons SET id_ojca = ?1, id_matki = ?2 WHERE id = ?3;",
                   {SqlInt(fatherId), SqlInt(motherId), SqlInt(birdId)}) &&
           (db.Changes() == 1 || dsinternal::RefuseRecordNotInFile());
}

// The file is already written when this runs, so a bird missing from the in-memory register is
// simply skipped.
void SetParentsInMemory(PigeonMap& pigeons, int birdId, int fatherId, int motherId) {
    const auto it = pigeons.find(birdId);
    if (it == pigeons.end()) return;
    it->second.id_ojca = fatherId;
    it->second.id_matki = motherId;
}

}  // namespace

// Depth-first walk up the father and mother links. Ids of zero or below mean no parent and are
// dropped, and the seen set stops both repeats and loops. Starting ids are kept even when the
// register lacks them. Example: start {5}, where 5 has parents 2 and 3, and 3 has parents 0 and 2;
// the result is {2, 3, 5}.
std::set<int> BirdsAndForebears(const PigeonMap& pigeons, const std::vector<int>& birdIds) {
    std::set<int> seen;
    std::vector<int> pending = birdIds;
    while (!pending.empty()) {
        const int id = pending.back();
        pending.pop_back();
        if (id <= 0 || !seen.insert(id).second) continue;
        const auto bird = pigeons.find(id);
        if (bird == pigeons.end()) continue;
        pending.push_back(bird->second.id_ojca);
        pending.push_back(bird->second.id_matki);
    }
    return seen;
}

bool CDataStore::AddYoungWithParents(YoungRecord& record, int fatherId, int motherId) {
    // Clears earlier failures so LastFailure reports only what this call refused.
    dsinternal::BeginWrite();
    // A bird that is one of the pair or a forebear of one would become its own ancestor; one
    // that is a young already has other parents.
    if (const RuleCheck check = CheckYoung(WriteMode::Insert, record, fatherId, motherId);
        !check.Kept()) {
        return dsinternal::RefuseByRule(check.rule);
    }
    SqlDatabase db(PigeonsDbPath());
    // The parents and the young row share one transaction, and any early return skips Commit.
    SqlTransaction tx(db);
    if (!tx.ok() || !WriteParents(db, record.id_golebia, fatherId, motherId)) return false;
    if (!db.Exec(u"INSERT INTO dzieci(uwagi, id_golebia, id_pary, id_hodowli, DataDodania) "
                 u"VALUES ( ?1, ?2, ?3, ?4, ?5 );",
                 {SqlText(record.uwagi), SqlInt(record.id_golebia), SqlInt(record.id_pary),
                  SqlInt(record.id_hodowli), SqlDate(record.DataDodania)})) {
        return false;
    }
    // A successful statement that added no row is still refused, so the id read next is this
    // insert's own.
    if (db.Changes() != 1) return dsinternal::RefuseRowNotWritten();
    const std::int64_t id = db.LastInsertRowId();
    // The id must fit an int before the cast below.
    if (!dsinternal::FitsRecordId(id) || !tx.Commit()) return false;

    // Memory changes only after Commit succeeds, so a refused write leaves every cached list as it
    // was.
    record.id = static_cast<int>(id);
    SetParentsInMemory(pigeons, record.id_golebia, fatherId, motherId);
    // No break: every pair carrying this id gets its own copy.
    for (PairRecord& pair : pairs) {
        if (pair.id == record.id_pary) {
            pair.young.push_back(record);
        }
    }
    MirrorYoungWrite(WriteMode::Insert, record);
    return true;
}

bool CDataStore::UpdateYoungWithParents(YoungRecord& record, int previousBirdId, int fatherId,
                                        int motherId) {
    dsinternal::BeginWrite();
    // Parents and rules are handled only when the young now names a different bird; otherwise only
    // the notes change.
    const bool relinked = record.id_golebia != previousBirdId;
    if (relinked) {
        const RuleCheck check = CheckYoung(WriteMode::Update, record, fatherId, motherId);
        if (!check.Kept()) return dsinternal::RefuseByRule(check.rule);
    }
    SqlDatabase db(PigeonsDbPath());
    SqlTransaction tx(db);
    if (!tx.ok()) return false;
    if (!db.Exec(u"UPDATE dzieci SET uwagi = ?1, id_golebia = ?2 WHERE id = ?3;",
                 {SqlText(record.uwagi), SqlInt(record.id_golebia), SqlInt(record.id)})) {
        return false;
    }
    if (db.Changes() != 1) return dsinternal::RefuseRecordNotInFile();
    // The new bird's parents go in the same transaction as the young row, so neither is kept
    // without the other.
    if (relinked && !WriteParents(db, record.id_golebia, fatherId, motherId)) return false;
    if (!tx.Commit()) return false;

    if (relinked) SetParentsInMemory(pigeons, record.id_golebia, fatherId, motherId);
    // Only the two columns the UPDATE wrote are copied, keeping memory equal to the file.
    for (PairRecord& pair : pairs) {
        for (YoungRecord& young : pair.young) {
            if (young.id != record.id) continue;
            young.uwagi = record.uwagi;
            young.id_golebia = record.id_golebia;
        }
    }
    MirrorYoungWrite(WriteMode::Update, record);
    return true;
}

// Insert appends. Delete and update act on the first pair with this id, and an id not in the list
// is ignored.
void CDataStore::MirrorPairWrite(WriteMode mode, const PairRecord& record) {
    if (mode == WriteMode::Insert) {
        allPairs.push_back(record);
        return;
    }
    const int id = record.id;
    for (auto it = allPairs.begin(); it != allPairs.end(); ++it) {
        if (it->id != id) continue;
        if (mode == WriteMode::Delete) {
            allPairs.erase(it);
            return;
        }
        KeepInsertedPairFields(*it, record);
        return;
    }
}

void CDataStore::MirrorYoungWrite(WriteMode mode, const YoungRecord& record) {
    for (PairRecord& pair : allPairs) {
        if (mode == WriteMode::Insert) {
            if (pair.id == record.id_pary) pair.young.push_back(record);
            continue;
        }
        // Within each pair only the first young with the id is touched; the break is required
        // because erase invalidates the iterator.
        for (auto it = pair.young.begin(); it != pair.young.end(); ++it) {
            if (it->id != record.id) continue;
            if (mode == WriteMode::Delete) {
                pair.young.erase(it);
            } else {
                // An update rewrites the notes and the bird only, as the file does.
                it->uwagi = record.uwagi;
                it->id_golebia = record.id_golebia;
            }
            break;
        }
    }
}
