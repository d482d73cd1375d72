/*
 * Lists the bird's documents from record_.documents, one row per document, with the name in the
 * second column. selectedDocument links the list to the record. It is set only by OnSelectDocument
 * after a range check and cleared by FillList. Opening and deleting both act on that index. An
 * addition is appended to the record and the list only after the store accepts it. A deletion
 * rebuilds the whole list.
 */
#include "DodajGolebiaTab4.h"

#include <QFileInfo>

#include "DataStore.h"
#include "ListView.h"
#include "WindowHelpers.h"

const char16_t* const CDodajGolebiaTab4::kOpenFilter =
    u"Dokumenty Microsoft Office (*.doc;*.xls)|*.doc; *.docx|Bitmap files (*.bmp)|*.bmp|PDF "
    u"(*.pdf)|*.pdf|TIFF files (*.tif;*.tiff)|*.tif; *.tiff|Wszystkie pliki|*.*; *.jpeg; *.bmp; "
    u"*.gif; *.tif; *.tiff|All Files (*.*)|*.*||";

CDodajGolebiaTab4::CDodajGolebiaTab4(PigeonRecord& record, QWidget* parent)
    : CDodajGolebiaPage(kTemplateId, record, parent) {
    // The chosen document follows the list by mouse and by keys.
    OnClicked(kDocumentList, [this] { OnSelectDocument(); });
    OnItemChanged(kDocumentList, [this] { OnSelectDocument(); });
    OnClicked(kAddDocument, [this] { OnAddDocument(); });
    OnClicked(kDeleteDocument, [this] { OnDeleteDocument(); });
    OnClicked(kOpenDocument, [this] { OnOpenDocument(); });
}

ListView* CDodajGolebiaTab4::DocumentList() const { return List(kDocumentList); }

bool CDodajGolebiaTab4::OnInitDialog() {
    CDodajGolebiaPage::OnInitDialog();
    if (ListView* list = DocumentList()) {
        list->SetGridLines(true);
        list->SetFullRowSelect(true);
        // Column 0 is a narrow blank column, and column 1 holds the document's name.
        list->InsertColumn(0, std::u16string(u"..."), ListView::AlignLeft, 30);
        list->InsertColumn(1, std::u16string(u"Dokument"), ListView::AlignLeft, 300);
    }
    FillList();
    return true;
}

void CDodajGolebiaTab4::NewBirdStarted() { FillList(); }

void CDodajGolebiaTab4::AppendRow(const DocumentRecord& document) {
    ListView* list = DocumentList();
    if (!list) return;
    // Each row's first cell gets a single space. The name goes into column 1 of the row just
    // inserted.
    const int row = list->InsertItem(list->GetItemCount(), std::u16string(u" "));
    list->SetItemText(row, 1, document.nazwa);
}

void CDodajGolebiaTab4::FillList() {
    if (ListView* list = DocumentList()) list->DeleteAllItems();
    // The list is rebuilt in record order, and the selection is cleared because the old row
    // numbers may no longer match.
    for (const DocumentRecord& document : record_.documents) AppendRow(document);
    selectedDocument = -1;
}

void CDodajGolebiaTab4::OnSelectDocument() {
    const ListView* list = DocumentList();
    const int row = list ? list->FirstSelectedRow() : -1;
    selectedDocument = row >= 0 && row < static_cast<int>(record_.documents.size()) ? row : -1;
}

void CDodajGolebiaTab4::OnOpenDocument() {
    if (selectedDocument < 0 || selectedDocument >= static_cast<int>(record_.documents.size()))
        return;
    const Text path = record_.documents[selectedDocument].GetFilePath();
    // A failed open leaves everything unchanged and shows an error box.
    if (!OpenDocument(QString::fromStdU16String(path))) {
        MessageBox(this, u"Nie udało się otworzyć dokumentu.", u"", MB_OK | MB_ICONERROR);
    }
}

void CDodajGolebiaTab4::OnAddDocument() {
    // A bird not saved yet has no row for the document to belong to.
    if (record_.id <= 0) return;
    const QString chosen = GetOpenFileName(this, QString::fromStdU16String(kOpenFilter));
    if (chosen.isEmpty()) return;
    const QFileInfo file(chosen);

    DocumentRecord document;
    document.id_hodowli = AttachmentLoftId();
    // The bird's id is stored as the document's owner id.
    document.id_wlasciciela = record_.id;
    document.rodzaj = document.kategoria = document.subkategoria = 0;
    // Both the name and the first description are the file name without its folder.
    document.nazwa = document.opis1 = file.fileName().toStdU16String();
    document.rozszerzenie = file.suffix().toStdU16String();
    document.path = chosen.toStdU16String();
    CDataStore& store = TheDataStore();
    // Only a stored document reaches the record and the list.
    if (!store.AddDocument(document)) {
        SayWriteRefused(this, u"Nie udało się dodać dokumentu.");
        return;
    }
    document.GetFilePath();
    record_.documents.push_back(document);
    AppendRow(document);
}

void CDodajGolebiaTab4::OnDeleteDocument() {
    // Unlike the photo tab, a delete with no document chosen is answered with a message.
    if (selectedDocument < 0 || selectedDocument >= static_cast<int>(record_.documents.size())) {
        MessageBox(this, u"Musisz wybrać dokument");
        return;
    }
    if (!TheDataStore().DeleteDocument(record_.documents[selectedDocument])) {
        SayWriteRefused(this, u"Nie udało się usunąć dokumentu.");
        return;
    }
    record_.documents.erase(record_.documents.begin() + selectedDocument);
    FillList();
}
