/*
 * Builds a benchmark install folder: it makes the db subfolders, deletes and recreates the two
 * SQLite files with the program's tables, and fills them with rows derived from `size` and the row
 * index, so the same size gives the same files. Each file gets one transaction. Inserter wraps one
 * prepared statement that is bound and run again for each row. Every row's success is ANDed into
 * `ok`; both commits run regardless, and a refused row is reported only at the end.
 */
#include "Workload.h"

#include <sqlite3.h>

#include <filesystem>
#include <random>
#include <vector>

#include "Schema.h"
#include "Sex.h"
#include "SharedRoutines.h"
#include "Sqlite.h"

namespace {

// Seconds in a day; every date column holds seconds, offset from kSeasonStart by whole days.
constexpr long long kDay = 86400;
constexpr long long kSeasonStart = 1711929600;  // 1 April 2024
// A date not given is stored as the program stores it; a NULL there would be a file no user of
// the program could have made.
constexpr long long kNotSet = -1;

// One prepared insert, bound by position and run again for every row.
class Inserter {
public:
    // When preparing fails, stmt_ stays null and Run returns false for every row.
    Inserter(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Inserter() { sqlite3_finalize(stmt_); }
    Inserter& Int(int index, long long value) {
        sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    Inserter& Real(int index, double value) {
        sqlite3_bind_double(stmt_, index, value);
        return *this;
    }
    Inserter& Str(int index, const std::string& value) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so temporaries such as the "As " name may
        // die right after the call.
        sqlite3_bind_text(stmt_, index, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // Resetting and clearing after each step leaves every parameter NULL for the next row, so no
    // value carries over from a row that did not bind it.
    bool Run() {
        const bool ok = stmt_ != nullptr && sqlite3_step(stmt_) == SQLITE_DONE;
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        return ok;
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// The bird that is young `y` of pair `p`: birds after the pairs' cocks and hens, each the young
// of one pair only.
int YoungOf(const WorkloadSize& size, int p, int y) {
    // The modulo keeps ids within 1..birds; with 1000 birds, 100 pairs and 2 young per pair, young
    // 1 of pair 3 is 1 + (200 + 6 + 1) % 1000 = 208.
    return 1 + (size.pairs() * 2 + p * size.youngPerPair() + y) % size.birds;
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

std::string Ring(int year, int number) {
    char text[32];
    // The fields are wrapped so each keeps its printed width: year 2019 with number 1234 gives 100
    // + 34 = 134, then 19 and 1234, so "PL-0134-19-1234".
    std::snprintf(text, sizeof text, "PL-0%03d-%02d-%04d", 100 + number % 400, year % 100, number % 10000);
    return text;
}

}  // namespace

bool GenerateInstallFolder(const std::string& installFolder, const WorkloadSize& size,
                           std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Errors land in `ec` and are ignored; a folder that could not be made shows up as a database
    // that cannot be opened.
    for (const char* sub : {"db/images", "db/documents", "db/notes"}) fs::create_directories(fs::path(installFolder) / sub, ec);
    const fs::path pigeonsPath = fs::path(installFolder) / "db" / "pigeons.db";
    const fs::path extraPath = fs::path(installFolder) / "db" / "dodatkowe_informacje.db";
    // Old files are removed so tables are always created on empty files and rows never collide
    // with an earlier run's.
    fs::remove(pigeonsPath, ec);
    fs::remove(extraPath, ec);

    SqlDatabase pigeonsDb(FromUtf8(pigeonsPath.string()));
    SqlDatabase extraDb(FromUtf8(extraPath.string()));
    if (!pigeonsDb.ok() || !extraDb.ok()) {
        *error = "cannot create the database files in " + installFolder;
        return false;
    }
    CreateTables(pigeonsDb, LoftTables());
    CreateTables(pigeonsDb, PigeonTables());
    CreateTables(extraDb, ExtraTables());
    sqlite3* db = pigeonsDb.handle();
    sqlite3* extra = extraDb.handle();
    // Synchronous writes off, plus one open transaction per file, keep the bulk insert fast; a
    // generated file has nothing to lose on a crash.
    Exec(db, "PRAGMA synchronous = OFF;");
    Exec(extra, "PRAGMA synchronous = OFF;");
    Exec(db, "BEGIN;");
    Exec(extra, "BEGIN;");

    // A fixed seed makes the treatments' random bird ids repeat from run to run.
    std::mt19937 random(20000);
    bool ok = true;
    {
        Inserter loft(db, "INSERT INTO hodowla(id, nazwahodowli, opishodowli) VALUES (?1, ?2, ?3);");
        ok &= loft.Int(1, 1).Str(2, "Gołębnik główny").Str(3, "lotowy").Run();
        ok &= loft.Int(1, 2).Str(2, "Rozpłodowy").Str(3, "").Run();
        Inserter category(db, "INSERT INTO kategoria(id, nazwakategorii, id_hodowli, opiskategorii) VALUES (?1, ?2, ?3, '');");
        const char* names[] = {"Lotniki", "Młode", "Rozpłodowe", "Rezerwa", "Sprzedane", "Wszystkie"};
        // Categories 1 to 5 belong to loft 1; category 6 is loft 2's only one.
        for (int c = 1; c <= 5; ++c) ok &= category.Int(1, c).Str(2, names[c - 1]).Int(3, 1).Run();
        ok &= category.Int(1, 6).Str(2, names[5]).Int(3, 2).Run();

        // Birds: the main loft's first, then the second loft's 50. The roof date stays NULL, as
        // the program's own insert leaves it.
        Inserter bird(db,
            "INSERT INTO pigeons(id, id_hodowli, nazwa, kraj, oddzial, rocznik, nr_obraczki, id_matki, "
            "id_ojca, plec, DataDodania, DataUrodzenia, DataKupna, DataSprzedazy, DataOdejscia) "
            "VALUES (?1, ?2, ?3, 'PL', ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?12, ?12);");
        Inserter member(db, "INSERT INTO kategoria_id(id_kategorii, id_golebia) VALUES (?1, ?2);");
        const int total = size.birds + 50;
        // Odd birds are cocks and even ones hens, so pair `p` is cock 2p-1 with hen 2p. A bird's
        // father is a cock and its mother a hen, both of lower ids (no bird is its own forebear);
        // a pair's young have the pair's cock and hen as parents, as the store writes them.
        const auto sexOf = [](int id) { return static_cast<int>(id % 2 ? Sex::Male : Sex::Female); };
        std::vector<std::pair<int, int>> parents(total + 1, {0, 0});
        // From id 102, every third bird gets a lower odd father and a lower even mother: id 105
        // gets father (5 | 1) = 5 and mother (54 & ~1) = 54.
        for (int id = 102; id <= total; id += 3) parents[id] = {(id - 100) | 1, (id - 51) & ~1};
        for (int p = 1; p <= size.pairs(); ++p) {
            // These writes come after the ones above, so a pair's young take that pair as parents
            // even where the earlier loop set others.
            for (int y = 0; y < size.youngPerPair(); ++y) parents[YoungOf(size, p, y)] = {2 * p - 1, 2 * p};
        }
        // The main loft's birds past the big category are split in quarters over categories 2 to
        // 5, with any remainder capped into 5. With 1000 birds and a big category of 600, rest is
        // 100: k = 650 goes to 2 + 50/100 = 2, and k = 999 to min(5, 2 + 399/100) = 5. max(1,
        // rest) keeps the division defined when fewer than four birds remain.
        const int rest = (size.birds - size.bigCategory()) / 4;
        for (int id = 1; id <= total; ++id) {
            const bool main = id <= size.birds;
            const int year = 2015 + id % 10;
            bird.Int(1, id).Int(2, main ? 1 : 2).Str(3, id % 7 == 0 ? "As " + std::to_string(id) : "")
                .Str(4, "0" + std::to_string(100 + id % 400)).Str(5, std::to_string(year)).Str(6, Ring(year, id))
                .Int(7, parents[id].second).Int(8, parents[id].first)
                .Int(9, sexOf(id)).Int(10, kSeasonStart - (id % 3000) * kDay).Int(11, kSeasonStart - (id % 3650) * kDay)
                .Int(12, kNotSet);
            ok &= bird.Run();
            // Birds of the second loft all go to its single category.
            int categoryId = 6;
            if (main) {
                const int k = id - 1;
                categoryId = k < size.bigCategory() ? 1 : std::min(5, 2 + (k - size.bigCategory()) / std::max(1, rest));
            }
            ok &= member.Int(1, categoryId).Int(2, id).Run();
        }

        Inserter pair(db,
            "INSERT INTO pary(id, id_samca, id_samicy, id_hodowli, id_sezonu, DataParowania, DataDodania, "
            "DataZlozeniaJaj, DataWylegu, uwagi, zlozonych) VALUES (?1, ?2, ?3, 1, 0, ?4, ?4, ?5, ?5, '', 2);");
        Inserter young(db, "INSERT INTO dzieci(id_golebia, id_pary, id_hodowli, uwagi, DataDodania) VALUES (?1, ?2, 1, '', ?3);");
        for (int p = 1; p <= size.pairs(); ++p) {
            const int cock = 2 * p - 1, hen = 2 * p;
            // Pairing dates cycle over 60 days; parameter 5 fills both the laying and the hatching
            // date with the not-set value.
            ok &= pair.Int(1, p).Int(2, cock).Int(3, hen).Int(4, kSeasonStart + p % 60 * kDay).Int(5, kNotSet).Run();
            for (int y = 0; y < size.youngPerPair(); ++y)
                ok &= young.Int(1, YoungOf(size, p, y)).Int(2, p)
                          .Int(3, kSeasonStart + (40 + p % 60) * kDay).Run();
        }

        Inserter flight(db,
            "INSERT INTO loty(id, id_hodowli, typ, odleglosckm, odlegloscm, liczba_hodowcow, golebi_oddzial, "
            "wlozonychgolebi, czasodlotu, czas_pierwszego_w_konk, czas_ostatniego_w_konk, miejscowosc, notatki) "
            "VALUES (?1, 1, ?2, ?3, 250, 120, 3400, 100, ?4, ?6, ?6, ?5, '');");
        Inserter result(db,
            "INSERT INTO lotniki(id_lotu, id_hodowli, id_golebia, DataCzasPrzylotu, nr_konkursu, "
            "CoefficientOddzialowy, PunktyOddzial, notatki) VALUES (?1, 1, ?2, ?3, ?4, ?5, ?6, '');");
        const char* places[] = {"Opole", "Hanower", "Brno", "Kalisz", "Lipsk"};
        for (int f = 1; f <= size.flights(); ++f) {
            // Each flight is released 8 hours (a third of a day) after the one before.
            const long long release = kSeasonStart + 30 * kDay + f * kDay / 3;
            ok &= flight.Int(1, f).Int(2, f % 3).Int(3, 100 + f % 700).Int(4, release).Str(5, places[f % 5])
                      .Int(6, kNotSet).Run();
            for (int r = 0; r < size.resultsPerFlight(); ++r) {
                // Arrivals come 4 hours after release, 17 seconds apart by place; the coefficient
                // rises and the points fall by a fixed step per place.
                ok &= result.Int(1, f).Int(2, 1 + (f * 37 + r * 101) % size.birds).Int(3, release + 3600 * 4 + r * 17)
                          .Int(4, r + 1).Real(5, 1.0 + r * 0.25).Real(6, 75.0 - r * 0.5).Run();
            }
        }

        Inserter treatment(db,
            "INSERT INTO lekisuplementy(id_hodowli, rodzaj, id_golebia, kategoria, data_podania, nazwa, dawka, "
            "dzialanie, uwagi) VALUES (1, ?1, ?2, 0, ?3, ?4, '1 tabletka', '', '');");
        for (int t = 0; t < size.treatments(); ++t)
            ok &= treatment.Int(1, t % 2).Int(2, t % 10 == 0 ? -2 : 1 + static_cast<int>(random() % size.birds))
                      .Int(3, kSeasonStart + t % 200 * kDay).Str(4, t % 2 ? "Witaminy" : "Szczepienie").Run();

        Inserter transaction(db,
            "INSERT INTO transakcje(id_hodowli, id_golebia, id_klienta, cena, waluta, rodzajtransakcji, "
            "przedmiottransakcji, data, innyprzedmiottransakcji, not1) VALUES (1, ?1, 0, ?2, 0, ?3, 0, ?4, '', '');");
        for (int t = 0; t < size.transactions(); ++t)
            ok &= transaction.Int(1, 1 + t * 13 % size.birds).Real(2, 150.0 + t).Int(3, t % 2)
                      .Int(4, kSeasonStart + t * kDay).Run();

        Inserter colour(extra, "INSERT INTO kolory(id, nazwa, f1) VALUES (?1, ?2, 0);");
        const char* colours[] = {"niebieski", "nakrapiany", "czerwony", "płowy", "szpakowaty"};
        for (int c = 0; c < 5; ++c) ok &= colour.Int(1, c + 1).Str(2, colours[c]).Run();
        Inserter ild(extra, "INSERT INTO ild(id_golebia) VALUES (?1);");
        // The list names birds 7, 14, … up to 350.
        for (int i = 1; i <= 50; ++i) ok &= ild.Int(1, i * 7).Run();
    }
    // The commits run even after a refused row, so rows inserted before the failure are kept in
    // the files.
    ok &= Exec(db, "COMMIT;");
    ok &= Exec(extra, "COMMIT;");
    if (!ok) *error = std::string("a row was refused: ") + sqlite3_errmsg(db);
    return ok;
}
