/*
 * Shows the data store's transactions in a list view and acts on clicks in link areas painted on
 * the page. Adding, editing and deleting go through the transaction editor dialog and the data
 * store, and clients are handled by the main window's commands. The list rows and rowToId_ must
 * always match row for row, because the edit and delete actions find a transaction only through
 * the row number kept in g_selectedTransactionRow. Filling the list, deleting a row and list
 * clicks all update that row number.
 */
#include "ZakladkaTransakcje.h"

#include "DataStore.h"
#include "DodajZmienTransakcje.h"
#include "Globals.h"
#include "ListView.h"
#include "PageLinks.h"
#include "RecordPage.h"
#include "SharedRoutines.h"
#include "WindowHelpers.h"
#include "menu/MainMenu.h"

// The list row picked last, or -1 when none is picked. It is only ever a row number: rowToId_
// turns it into a transaction id.
int g_selectedTransactionRow = -1;

namespace {

constexpr COLORREF kTransactionLinks = RGB(65, 117, 221);
constexpr COLORREF kClientLinks = RGB(0, 146, 0);

// Rectangles are in page coordinates. The first three links fill the band from 50 to 140 and the
// last three the band from 265 to 355, the same bands LayoutControls paints white as groups_.
const PageLink kLinks[CZakladkaTransakcje::kLinkCount] = {
    {u"Dodaj transakcję", {5, 50, 210, 80}, kTransactionLinks},
    {u"Edytuj transakcję", {5, 80, 210, 110}, kTransactionLinks},
    {u"Usuń transakcję", {5, 110, 210, 140}, kTransactionLinks},
    {u"Dodaj klienta", {5, 265, 210, 295}, kClientLinks},
    {u"Zarządzaj klientami", {5, 295, 210, 325}, kClientLinks},
    {u"Wydruk raportu", {5, 325, 210, 355}, kClientLinks},
};

// The subject holds a bird's ring and name, or the text of another subject.
const ListColumn kColumns[] = {
    {u"...", 30},
    {u"Klient", 140},
    {u"Typ transakcji", 140},
    {u"Przedmiot sprzedaży", 150, ColumnText::Bird},
    {u"Kwota zapłaty", 150},
    {u"Data transakcji", 150},
    {u"Notatki", 110},
};

// Turns the stored kind code into its label: 0, 1 and 2 have labels, and any other code gets null
// so the caller can skip the cell.
const char16_t* KindText(int kind) {
    switch (kind) {
        case 0: return u"Sprzedaż";
        case 1: return u"Kupno";
        case 2: return u"Inne";
        default: return nullptr;
    }
}

}  // namespace

CZakladkaTransakcje::CZakladkaTransakcje(QWidget* parent) : Dialog(kTemplateId, parent) {
    OnClicked(kTransactionList, [this] { OnListClick(); });
}

ListView* CZakladkaTransakcje::TransactionList() const { return List(kTransactionList); }

bool CZakladkaTransakcje::OnInitDialog() {
    Dialog::OnInitDialog();
    listFont_ = Font(QStringLiteral("Tahoma"), 16, FW_MEDIUM);
    SetUpRecordList(TransactionList(), listFont_, kColumns);
    FillTransactionList();
    return true;
}

void CZakladkaTransakcje::FillTransactionList() {
    ListView* list = TransactionList();
    if (!list) return;
    // Rows and the row map always describe the same transactions, so a fill starts afresh.
    list->DeleteAllItems();
    rowToId_.clear();
    int row = 0;
    // Rows are numbered in the order the store's container yields its transactions.
    // SetTransactionRow(-1) appends, so with three transactions rows 0, 1 and 2 map to their ids
    // in that order.
    for (const auto& [id, record] : TheDataStore().Transactions()) {
        rowToId_[row++] = id;
        SetTransactionRow(-1, record);
    }
    // Row numbers from before the refill no longer name the same transactions.
    g_selectedTransactionRow = -1;
}

void CZakladkaTransakcje::SetTransactionRow(int row, const TransactionRecord& record) {
    ListView* list = TransactionList();
    if (!list) return;
    // Row -1 appends a row, and InsertItem's returned index is used for every later cell.
    if (row == -1) {
        row = list->InsertItem(list->GetItemCount(), QStringLiteral(" "));
    } else {
        list->SetItemText(row, 0, QStringLiteral(" "));
    }
    const CDataStore& store = TheDataStore();
    const PersonRecord& client = store.FindClient(record.id_klienta);
    list->SetItemText(row, 1, client.imie + u" " + client.nazwisko);
    // A kind the program does not know leaves the cell as it was.
    if (const char16_t* kind = KindText(record.rodzajtransakcji)) {
        list->SetItemText(row, 2, std::u16string(kind));
    }
    list->SetItemText(row, 3, record.id_golebia != 0
                                  ? store.FindPigeon(record.id_golebia).GetDisplayName()
                                  : record.innyprzedmiottransakcji);
    list->SetItemText(row, 4, record.FormatPrice());
    list->SetItemText(row, 5, FormatTime(record.data, "%d/%m/%y, %H:%M"));
    // Only the first 15 characters of the note are shown; a shorter note is shown whole.
    list->SetItemText(row, 6, record.not1.substr(0, 15));
}

void CZakladkaTransakcje::LayoutControls() {
    // Once these are copied, links_[kLinkAdd] is no longer empty, which is what lets OnSize lay
    // the page out again.
    for (int link = 0; link < kLinkCount; ++link) links_[link] = kLinks[link].rect;
    groups_ = {Rect(5, 50, 210, 140), Rect(5, 265, 210, 355)};
    const Rect client = GetClientRect();
    if (ListView* list = TransactionList()) {
        // With a client area 800 wide and 600 high, the list spans x from 240 to 775 and y from
        // the top to 575.
        list->setGeometry(
            Rect(240, client.top, client.right - 25, client.bottom - 25).ToQRect());
    }
    update();
}

void CZakladkaTransakcje::OnSize(int type, int width, int height) {
    Dialog::OnSize(type, width, height);
    // The list follows the page whenever the main window changes size.
    if (!links_[kLinkAdd].IsEmpty()) LayoutControls();
}

void CZakladkaTransakcje::OnEraseBkgnd(Dc& dc) {
    Dialog::OnEraseBkgnd(dc);
    // The white group backgrounds go over the base background, and the links are painted over
    // them.
    for (const Rect& group : groups_) dc.FillSolidRect(group, RGB(255, 255, 255));
    PaintLinks(dc);
}

void CZakladkaTransakcje::PaintLinks(Dc& dc) { PaintPageLinks(dc, kLinks, links_); }

void CZakladkaTransakcje::OnLButtonDown(const QPoint& point) {
    OnPageClick(point);
    Dialog::OnLButtonDown(point);
}

void CZakladkaTransakcje::OnPageClick(const QPoint& point) {
    auto* mainWindow = qobject_cast<Dialog*>(parentWidget());
    // "Wydruk raportu" is painted like the other links but has no hit area.
    for (int link = kLinkAdd; link < kLinkReport; ++link) {
        if (!links_[link].Contains(point)) continue;
        switch (link) {
            case kLinkAdd: AddTransaction(); break;
            case kLinkEdit: EditTransaction(); break;
            case kLinkDelete: DeleteTransaction(); break;
            // The clients register is reached through the main window's commands.
            case kLinkAddClient:
                if (mainWindow) mainWindow->RunCommand(kCmdAddClient);
                break;
            case kLinkManageClients:
                if (mainWindow) mainWindow->RunCommand(kCmdManageClients);
                break;
            default: break;
        }
        // Only the first link whose rectangle holds the point acts; the search ends there even
        // when the link does nothing.
        return;
    }
}

void CZakladkaTransakcje::OnListClick() {
    ListView* list = TransactionList();
    if (!list) return;
    // FirstSelectedRow gives -1 when nothing is selected, which leaves edit and delete asking the
    // user to pick a row.
    g_selectedTransactionRow = list->FirstSelectedRow();
    if (g_selectedTransactionRow != -1) list->SelectRow(g_selectedTransactionRow);
}

void CZakladkaTransakcje::AddTransaction() {
    CDataStore& store = TheDataStore();
    // A transaction belongs to a loft: without a current one there is nowhere to put it.
    if (!CurrentLoft()) {
        MessageBox(this, kNoLoftText);
        return;
    }
    CDodajZmienTransakcje editor;
    editor.mode = EditorMode::Add;
    if (editor.DoModal() != IDOK) return;
    const int id = editor.record.id;
    const auto stored = store.Transactions().find(id);
    // The dialog stores the transaction itself; the page adds a row only when the store holds a
    // record under a positive id.
    if (id <= 0 || stored == store.Transactions().end()) return;
    ListView* list = TransactionList();
    if (!list) return;
    SetTransactionRow(-1, stored->second);
    // The new row is the last one, so its index maps to the new id.
    rowToId_[list->GetItemCount() - 1] = id;
}

void CZakladkaTransakcje::EditTransaction() {
    if (g_selectedTransactionRow == -1) {
        MessageBox(this, u"Musisz wybrać transakcję na liście transakcji");
        return;
    }
    const auto entry = rowToId_.find(g_selectedTransactionRow);
    // A row missing from the map means the list and the map have parted, and nothing is edited.
    if (entry == rowToId_.end()) return;
    CDataStore& store = TheDataStore();
    const auto stored = store.Transactions().find(entry->second);
    if (stored == store.Transactions().end()) return;

    CDodajZmienTransakcje editor;
    editor.mode = EditorMode::Edit;
    editor.record = stored->second;
    if (editor.DoModal() != IDOK) return;
    // The row shows what the data store holds: a refused update leaves it as it was.
    const auto after = store.Transactions().find(entry->second);
    // The selected row is rewritten in place; the map entry is left as it is because the id stays
    // the same.
    if (after != store.Transactions().end()) SetTransactionRow(g_selectedTransactionRow, after->second);
}

void CZakladkaTransakcje::DeleteTransaction() {
    if (g_selectedTransactionRow == -1) {
        MessageBox(this, u"Musisz wybrać transakcję do usunięcia z listy transakcji");
        return;
    }
    if (!AskYesNo(this, u"Czy napewno usunąć wybraną transakcje?", u"Usuwanie Transakcji")) return;
    const int row = g_selectedTransactionRow;
    const auto entry = rowToId_.find(row);
    if (entry == rowToId_.end()) return;
    CDataStore& store = TheDataStore();
    TransactionRecord record;
    // If the store no longer holds the id, a record carrying only that id is passed, so the delete
    // is still asked for.
    if (const auto stored = store.Transactions().find(entry->second);
        stored != store.Transactions().end()) {
        record = stored->second;
    } else {
        record.id = entry->second;
    }
    if (!store.WriteTransaction(WriteMode::Delete, record)) {
        SayWriteRefused(this, u"Nie udało się usunąć transakcji.");
        return;
    }

    ListView* list = TransactionList();
    if (list) list->DeleteItem(row);
    // Entry n names the transaction in row n again.
    std::map<int, int> shifted;
    // With {0:a, 1:b, 2:c} and row 1 deleted, a stays at 0, b is dropped and c moves to 1.
    for (const auto& [r, id] : rowToId_) {
        if (r < row) shifted[r] = id;
        else if (r > row) shifted[r - 1] = id;
    }
    rowToId_ = std::move(shifted);
    // Deleting the row shifts the rows below it, so the old selection no longer points at
    // anything.
    if (list) list->ClearRowSelection();
    g_selectedTransactionRow = -1;
}
