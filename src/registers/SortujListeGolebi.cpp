/*
 * Sorts the birds of one category by up to five criteria picked in combo boxes and stores the new
 * order. OnInitDialog loads the category's birds in their stored order. OK builds a sorted copy
 * with SortPigeons and writes its ids through RewriteCategoryOrder. Only when that write succeeds
 * is the copy kept and the dialog closed; otherwise the loaded list stays unchanged and the window
 * stays open. categoryId must be set before the dialog runs.
 */
#include "SortujListeGolebi.h"

#include <algorithm>
#include <functional>

#include "DataStore.h"
#include "SharedRoutines.h"
#include "StandardControls.h"
#include "WindowHelpers.h"

// Reads the integer a text starts with: leading whitespace, an optional sign, then digits up to
// the first non-digit. "  -12a" gives -12, and a text with no leading digits gives 0.
long long LeadingInteger(const Text& text) {
    size_t i = 0;
    auto isSpace = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    while (i < text.size() && isSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        // Absurdly long digit runs stop growing instead of overflowing.
        if (value < 1'000'000'000'000'000LL) value = value * 10 + (text[i] - u'0');
    }
    return negative ? -value : value;
}

namespace {

// Only the letters A to Z are folded; every other character, including non-ASCII letters, compares
// by its raw code unit.
char16_t FoldAsciiLetter(char16_t c) { return (c >= u'A' && c <= u'Z') ? c + (u'a' - u'A') : c; }

// Compares country texts with A-Z folded to lower case; <0, 0 or >0.
int CompareCountry(const Text& a, const Text& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const char16_t x = FoldAsciiLetter(a[i]);
        const char16_t y = FoldAsciiLetter(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    // When one text is a prefix of the other, the shorter one sorts first: "PL" before "PLN",
    // while "pl" and "PL" are equal.
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

// -1, 0 or 1 for an ascending comparison of two keys.
template <typename T>
int Compare(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The ascending comparison of one criterion and whether it runs in reverse.
std::function<int(const PigeonRecord&, const PigeonRecord&)> Comparison(int criterion,
                                                                      bool& descending) {
    // Ring, year and country take their direction from parity, with even codes descending; the
    // other pairs below set it explicitly.
    descending = criterion % 2 == 0;
    switch (criterion) {
    case SortRingAscending:
    case SortRingDescending:
        return [](const PigeonRecord& a, const PigeonRecord& b) {
            return Compare(LeadingInteger(a.nr_obraczki), LeadingInteger(b.nr_obraczki));
        };
    case SortYearAscending:
    case SortYearDescending:
        return [](const PigeonRecord& a, const PigeonRecord& b) {
            return Compare(LeadingInteger(a.rocznik), LeadingInteger(b.rocznik));
        };
    case SortCountryAscending:
    case SortCountryDescending:
        return [](const PigeonRecord& a, const PigeonRecord& b) { return CompareCountry(a.kraj, b.kraj); };
    case SortSexFemalesFirst:
    case SortSexUnknownFirst:
        // Females-first is the descending order of the stored code.
        descending = criterion == SortSexFemalesFirst;
        return [](const PigeonRecord& a, const PigeonRecord& b) { return Compare(a.plec, b.plec); };
    case SortColourAscending:
    case SortColourDescending:
        descending = criterion == SortColourDescending;
        return [](const PigeonRecord& a, const PigeonRecord& b) {
            return Compare(a.id_koloru, b.id_koloru);
        };
    case SortEyeColourAscending:
    case SortEyeColourDescending:
        descending = criterion == SortEyeColourDescending;
        return [](const PigeonRecord& a, const PigeonRecord& b) {
            return Compare(a.id_koloroka, b.id_koloroka);
        };
    case SortBreedAscending:
    case SortBreedDescending:
        descending = criterion == SortBreedDescending;
        return [](const PigeonRecord& a, const PigeonRecord& b) { return Compare(a.id_rasy, b.id_rasy); };
    case SortLineAscending:
    case SortLineDescending:
        descending = criterion == SortLineDescending;
        return [](const PigeonRecord& a, const PigeonRecord& b) {
            return Compare(a.id_linia, b.id_linia);
        };
    default:
        // Unknown codes, including -1 from an empty combo, return an empty function, which
        // SortPigeons skips.
        return {};
    }
}

}  // namespace

void SortPigeons(std::vector<PigeonRecord>& pigeons, const std::array<int, 5>& criteria) {
    // Each criterion is a separate stable sort, so the last one applied becomes the main key and
    // earlier ones only break its ties. With {ring ascending, year ascending}, birds end up
    // ordered by year, and by ring within each year.
    for (const int criterion : criteria) {
        bool descending = false;
        const auto compare = Comparison(criterion, descending);
        if (!compare) continue;
        std::stable_sort(pigeons.begin(), pigeons.end(),
                         [&](const PigeonRecord& a, const PigeonRecord& b) {
                             const int c = compare(a, b);
                             // Descending flips the test to c > 0 rather than negating the result,
                             // so equal birds still compare as not less and keep their earlier
                             // order.
                             return descending ? c > 0 : c < 0;
                         });
    }
}

CSortujListeGolebi::CSortujListeGolebi(QWidget* parent) : Dialog(kTemplateId, parent) {
    // OK sorts and saves instead of simply closing.
    OnClicked(IDOK, [this] { OnSortList(); });
}

bool CSortujListeGolebi::OnInitDialog() {
    Dialog::OnInitDialog();
    categoryPigeons.clear();
    const CDataStore& store = TheDataStore();
    for (const CategoryMember& member : store.LoadCategoryMembers(categoryId)) {
        PigeonRecord bird = store.FindPigeon(member.pigeonId);
        // The id comes from the membership, so the written order carries the membership's id
        // whatever FindPigeon returns.
        bird.id = member.pigeonId;
        categoryPigeons.push_back(std::move(bird));
    }
    // Every combo starts empty, so with no choices made the sort leaves the stored order as it is.
    for (int i = 0; i < 5; ++i) Combo(kFirstCriterion + i)->SetCurSel(-1);
    return true;
}

void CSortujListeGolebi::OnSortList() {
    // The combo index is used directly as the criterion code, so the entries' order must match the
    // Sort* values.
    for (int i = 0; i < 5; ++i) criteria[static_cast<size_t>(i)] = Combo(kFirstCriterion + i)->GetCurSel();
    // A copy is sorted so that a failed write leaves categoryPigeons as it was loaded.
    std::vector<PigeonRecord> sorted = categoryPigeons;
    SortPigeons(sorted, criteria);

    std::vector<int> order;
    order.reserve(sorted.size());
    for (const PigeonRecord& bird : sorted) order.push_back(bird.id);
    const bool written = TheDataStore().RewriteCategoryOrder(categoryId, order);
    if (!written) {
        SayWriteRefused(this, u"Nie udało się zapisać nowej kolejności gołębi.");
        return;
    }
    // Kept only after the store has accepted the new order.
    categoryPigeons = std::move(sorted);
    EndDialog(IDOK);
}
