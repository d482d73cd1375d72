// The benchmark's generated install folder holds what the program itself would have written:
// no date the program reads is NULL, the folder loads with those dates not set, and its pairs,
// young and parents are records the store and its windows would have let through.
#include <set>

#include "Sex.h"
#include "TestSupport.h"
#include "Workload.h"

namespace {

class BenchWorkloadTest : public DataStoreTest {
protected:
    // A small loft of the benchmark's shape, loaded into the store as the main window loads it.
    void GenerateAndLoad() {
        std::string error;
        ASSERT_TRUE(GenerateInstallFolder(root_.string(), WorkloadSize{.birds = 400}, &error)) << error;
        Reload(1);
    }
};

TEST_F(BenchWorkloadTest, DatesNotGivenAreStoredAsNotSetAsTheProgramStoresThem) {
    std::string error;
    ASSERT_TRUE(GenerateInstallFolder(root_.string(), WorkloadSize{.birds = 400}, &error)) << error;

    const char* columns[][2] = {
        {"pigeons", "DataDodania"},    {"pigeons", "DataUrodzenia"},
        {"pigeons", "DataKupna"},      {"pigeons", "DataSprzedazy"},
        {"pigeons", "DataOdejscia"},   {"pary", "DataParowania"},
        {"pary", "DataZlozeniaJaj"},   {"pary", "DataWylegu"},
        {"pary", "DataDodania"},       {"dzieci", "DataDodania"},
        {"loty", "czasodlotu"},        {"loty", "czas_pierwszego_w_konk"},
        {"loty", "czas_ostatniego_w_konk"}, {"lotniki", "DataCzasPrzylotu"},
        {"lekisuplementy", "data_podania"}, {"transakcje", "data"},
    };
    for (const auto& [table, column] : columns) {
        EXPECT_GT(QueryInt(PigeonsDbPath(), std::string("SELECT count(*) FROM ") + table), 0) << table;
        EXPECT_EQ(QueryInt(PigeonsDbPath(), std::string("SELECT count(*) FROM ") + table +
                                                " WHERE " + column + " IS NULL"),
                  0)
            << table << '.' << column;
    }

    Reload(1);
    const PigeonRecord& bird = store_.Pigeons().begin()->second;
    EXPECT_EQ(bird.DataKupna, kNoDate);
    EXPECT_EQ(bird.DataSprzedazy, kNoDate);
    EXPECT_EQ(bird.DataOdejscia, kNoDate);
    EXPECT_GT(bird.DataUrodzenia, 0);
    ASSERT_FALSE(store_.Pairs().empty());
    EXPECT_EQ(store_.Pairs()[0].DataWylegu, kNoDate);
    ASSERT_FALSE(store_.Flights().empty());
    EXPECT_EQ(store_.Flights()[0].czas_pierwszego_w_konk, kNoDate);
}

// A pair's cock and hen are chosen from the cocks and the hens; its young have them as parents.
TEST_F(BenchWorkloadTest, EveryPairIsACockAndAHenWhoseYoungAreTheirs) {
    GenerateAndLoad();
    ASSERT_EQ(store_.Pairs().size(), 40u);
    std::set<int> youngBirds;
    size_t youngRows = 0;
    for (const PairRecord& pair : store_.Pairs()) {
        const PigeonRecord& cock = store_.FindPigeon(pair.id_samca);
        const PigeonRecord& hen = store_.FindPigeon(pair.id_samicy);
        ASSERT_EQ(cock.id, pair.id_samca) << "pair " << pair.id;
        ASSERT_EQ(hen.id, pair.id_samicy) << "pair " << pair.id;
        EXPECT_TRUE(CanStandAs(Sex::Male, cock)) << "pair " << pair.id << "'s cock is a hen";
        EXPECT_TRUE(CanStandAs(Sex::Female, hen)) << "pair " << pair.id << "'s hen is a cock";
        EXPECT_TRUE(store_.CheckPair(WriteMode::Insert, pair).Kept()) << "pair " << pair.id;
        EXPECT_TRUE(store_.CheckPair(WriteMode::Update, pair).Kept()) << "pair " << pair.id;
        ASSERT_FALSE(pair.young.empty());
        for (const YoungRecord& young : pair.young) {
            const PigeonRecord& bird = store_.FindPigeon(young.id_golebia);
            EXPECT_EQ(bird.id_ojca, cock.id) << "young " << young.id;
            EXPECT_EQ(bird.id_matki, hen.id) << "young " << young.id;
            // Written again, the young would be refused only for being this pair's young already.
            const RuleCheck again = store_.CheckYoung(WriteMode::Insert, young, cock.id, hen.id);
            EXPECT_EQ(again.rule, RecordRule::YoungOfAnotherPair) << "young " << young.id;
            EXPECT_EQ(again.otherId, pair.id) << "young " << young.id;
            youngBirds.insert(young.id_golebia);
            ++youngRows;
        }
    }
    EXPECT_EQ(youngBirds.size(), youngRows) << "a bird is the young of two pairs";
}

// The bird editor offers cocks as fathers and hens as mothers.
TEST_F(BenchWorkloadTest, EveryFatherIsACockAndEveryMotherAHen) {
    GenerateAndLoad();
    int withParents = 0;
    for (const auto& [id, bird] : store_.Pigeons()) {
        if (bird.id_ojca > 0) {
            EXPECT_TRUE(CanStandAs(Sex::Male, store_.FindPigeon(bird.id_ojca))) << "father of " << id;
        }
        if (bird.id_matki > 0) {
            EXPECT_TRUE(CanStandAs(Sex::Female, store_.FindPigeon(bird.id_matki))) << "mother of " << id;
        }
        withParents += bird.id_ojca > 0 && bird.id_matki > 0;
    }
    EXPECT_GT(withParents, 100);
}

}  // namespace
