/*
 * Runs the pedigree print window. When it opens it fills the layout, background and breeder boxes,
 * and the thumbnail follows the chosen layout. Print and save each start with ReadChoices, then
 * fill the ancestors from the data store and write the HTML page through RenderPedigreePage. Print
 * writes to the preview path and opens the preview only when the page was written; save asks for a
 * file first. If the template's layout box is not already a PedigreeLayoutCombo, it is replaced by
 * one that shortens the chosen name in the middle.
 */
#include "DrukujRodowodGolebia.h"

#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "DataStore.h"
#include "DialogHeader.h"
#include "PictureBox.h"
#include "PodgladHTML.h"
#include "SharedRoutines.h"
#include "StandardControls.h"

namespace {

// Entries go into the background box in this order, so the box index passed on as
// choices.background names the entry at that index.
const char16_t* const kBackgroundTexts[kBackgroundChoiceCount] = {
    u"Nie drukuj tła",      u"Wybierz własne tło",  u"Tło domyślne nr. 1", u"Tło domyślne nr. 2",
    u"Tło domyślne nr. 3", u"Tło domyślne nr. 4", u"Tło domyślne nr. 5", u"Tło domyślne nr. 6"};

// The logo chooser and the background chooser both use this filter, with pipe-separated
// description and pattern pairs.
const QString kPictureFilter = QStringLiteral(
    "JPEG (*.jpg;*.jpeg)|*.jpg; *.jpeg|Bitmap files (*.bmp)|*.bmp|Compuserve (*.gif)|*.gif|"
    "TIFF files (*.tif;*.tiff)|*.tif; *.tiff|Wszystkie pliki graficzne|*.jpg; *.jpeg; *.bmp; "
    "*.gif; *.tif; *.tiff|All Files (*.*)|*.*||");

// This is the index selected in the layout box on opening, which is also an index into
// kPedigreeLayouts because the box is filled from that array in order.
constexpr int kDefaultLayout = 4;

}  // namespace

// The layouts' names are longer than the closed box is wide: the chosen one is shown with its
// middle left out ("Orientacja pozioma w…ze zdjęciem gołębia"), so both its beginning and its
// end stay readable, and the whole name is the box's tooltip.
class PedigreeLayoutCombo : public ComboBox {
public:
    explicit PedigreeLayoutCombo(QWidget* parent) : ComboBox(parent) {}
    // The name is elided to the edit field's width less 4 px. A name that fits comes back
    // unchanged, and paintEvent relies on that to drop the tooltip.
    QString ShownText() const {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, this);
        return fontMetrics().elidedText(currentText(), Qt::ElideMiddle, field.width() - 4);
    }

protected:
    // The frame is drawn with the full option and the label is drawn with the shortened text. The
    // tooltip is set only when it differs, so repeated paints leave it as it is.
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        painter.setPen(palette().color(QPalette::Text));
        QStyleOptionComboBox option;
        initStyleOption(&option);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        option.currentText = ShownText();
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
        // Only a shortened name needs its whole self as a tooltip.
        const QString tip = option.currentText == currentText() ? QString() : currentText();
        if (toolTip() != tip) setToolTip(tip);
    }
};

QString CDrukujRodowodGolebia::ShownLayoutText() const {
    // Before OnInitDialog has put the custom box in place, the cast yields null and an empty
    // string is returned.
    const auto* combo = dynamic_cast<const PedigreeLayoutCombo*>(Combo(kLayoutCombo));
    return combo ? combo->ShownText() : QString();
}

CDrukujRodowodGolebia::CDrukujRodowodGolebia(QWidget* parent) : Dialog(kTemplateId, parent) {
    OnClicked(kPrintButton, [this] { PrintPedigree(); });
    OnSelChange(kLayoutCombo, [this] { ShowPedigreeThumbnail(); });
    OnClicked(kSaveButton, [this] { SavePedigree(); });
    // The index is a position in breeders, whose entries are added in the same order as the box's
    // entries. It is -1 when nothing is selected.
    OnSelChange(kBreederCombo, [this] { breederIndex = Combo(kBreederCombo)->GetCurSel(); });
    OnClicked(kLogoButton, [this] { ChooseLogo(); });
    OnClicked(kBackgroundButton, [this] { ChooseBackground(); });
    // There is one field per generation, named with the generation counted from 1, so g = 0 gives
    // "… – 1 pok.".
    for (int g = 0; g < kPedigreeGenerations; ++g) {
        SetNumberField(kFirstLineEdit + g,
                       {.name = u"Liczba wierszy w pokoleniu – " + NumberText(g + 1) + u" pok."});
    }
}

bool CDrukujRodowodGolebia::OnInitDialog() {
    Dialog::OnInitDialog();
    // breeders and the breeder box are refilled below, so an index kept from before could point at
    // a different person.
    breederIndex = -1;
    if (auto* thumbnail = ItemAs<CPictureBox>(kThumbnail)) thumbnail->displayMode = CPictureBox::kStretched;
    ComboBox* layouts = Combo(kLayoutCombo);
    if (!dynamic_cast<PedigreeLayoutCombo*>(layouts))
        layouts = ReplaceItemWith<PedigreeLayoutCombo>(kLayoutCombo);
    for (const PedigreeLayout& layout : kPedigreeLayouts) layouts->AddString(layout.windowText);
    layouts->SetCurSel(kDefaultLayout);
    // The layouts' names are longer than the box: the open list shows them whole.
    layouts->view()->setMinimumWidth(layouts->view()->sizeHintForColumn(0) + 24);
    ComboBox* backgrounds = Combo(kBackgroundCombo);
    for (const char16_t* text : kBackgroundTexts) backgrounds->AddString(text);
    backgrounds->SetCurSel(kNoBackground);
    ShowPedigreeThumbnail();
    // Every note checkbox starts ticked.
    for (int id : kNoteChecks) CheckDlgButton(id, 1);

    breeders.clear();
    ComboBox* people = Combo(kBreederCombo);
    for (const auto& [id, breeder] : TheDataStore().Breeders()) {
        // Breeders with an id of 0 or below get neither a vector entry nor a box entry, which
        // keeps the two aligned by index.
        if (id <= 0) continue;
        breeders.push_back(breeder);
        people->AddString(breeder.imie + u" " + breeder.nazwisko);
    }
    SetItemText(kLogoEdit, logoPath);
    for (int g = 0; g < kPedigreeGenerations; ++g)
        SetDlgItemInt(kFirstLineEdit + g, noteLines[static_cast<size_t>(g)]);
    return true;
}

void CDrukujRodowodGolebia::OnEraseBkgnd(Dc& dc) {
    PaintDialogHeader(*this, dc, std::u16string(u"Drukuj Rodowód Gołębia"));
}

void CDrukujRodowodGolebia::ShowPedigreeThumbnail() {
    auto* thumbnail = ItemAs<CPictureBox>(kThumbnail);
    if (!thumbnail) return;
    const int layout = Combo(kLayoutCombo)->GetCurSel();
    // With no layout selected, the thumbnail is loaded from an empty path.
    thumbnail->LoadFromFile(layout < 0 ? Text() : PedigreeThumbnailPath(layout));
    thumbnail->update();
}

void CDrukujRodowodGolebia::ChooseLogo() {
    // logoPath is set at once, so it holds the file even before ReadChoices reads the field back.
    logoPath = GetOpenFileName(this, kPictureFilter).toStdU16String();
    SetItemText(kLogoEdit, logoPath);
}

void CDrukujRodowodGolebia::ChooseBackground() {
    // The background path is kept only in the field, and Choices reads it from there.
    SetItemText(kBackgroundEdit, GetOpenFileName(this, kPictureFilter).toStdU16String());
}

bool CDrukujRodowodGolebia::ReadChoices() {
    // A field refused keeps every number as it was, and nothing is printed or saved.
    std::array<int, kPedigreeGenerations> lines = noteLines;
    for (int g = 0; g < kPedigreeGenerations; ++g) {
        // Reading stops at the first refused field; noteLines is untouched because only the copy
        // was being filled.
        if (!ReadNumber(kFirstLineEdit + g, lines[static_cast<size_t>(g)])) return false;
    }
    // Text typed into the logo field overrides the file picked last.
    logoPath = ItemText(kLogoEdit);
    noteLines = lines;
    return true;
}

PedigreeChoices CDrukujRodowodGolebia::Choices() const {
    PedigreeChoices choices;
    choices.layout = Combo(kLayoutCombo)->GetCurSel();
    // A -1 or out-of-range index leaves choices.breeder at its default. The pointer aims into
    // breeders, so it is valid only until breeders is refilled.
    if (breederIndex >= 0 && breederIndex < static_cast<int>(breeders.size()))
        choices.breeder = &breeders[static_cast<size_t>(breederIndex)];
    choices.logoPath = logoPath;
    choices.background = Combo(kBackgroundCombo)->GetCurSel();
    choices.ownBackgroundPath = ItemText(kBackgroundEdit);
    choices.noteLines = noteLines;
    return choices;
}

void CDrukujRodowodGolebia::FillPedigreeAncestors() {
    ::FillPedigreeAncestors(ancestors, TheDataStore());
}

bool CDrukujRodowodGolebia::RenderPedigreeHtml(const Text& path) {
    const PedigreeChoices choices = Choices();
    // PedigreeResult::NotWritten breaks out of the switch and reaches the write-failure message
    // below.
    switch (RenderPedigreePage(path, ancestors, choices, TheDataStore())) {
    case PedigreeResult::Written:
        return true;
    case PedigreeResult::NoTemplate:
        MessageBox(this, u"Nie można odczytać szablonu rodowodu:\n" +
                             PedigreeTemplatePath(choices.layout));
        return false;
    case PedigreeResult::NotWritten:
        break;
    }
    MessageBox(this, u"Nie udało się zapisać rodowodu do pliku:\n" + path);
    return false;
}

void CDrukujRodowodGolebia::PrintPedigree() {
    if (!ReadChoices()) return;
    FillPedigreeAncestors();
    // Every print overwrites the same preview file.
    const Text page = PedigreePreviewPath();
    // Without a fresh page there is nothing to show: the file may hold an earlier pedigree.
    if (!RenderPedigreeHtml(page)) return;
    CPodgladHTML preview;
    preview.path = page;
    preview.DoModal();
}

void CDrukujRodowodGolebia::SavePedigree() {
    if (!ReadChoices()) return;
    const QString chosen = GetSaveFileName(this, QStringLiteral("Plik HTML"), QStringLiteral("html"),
                                           QStringLiteral("*.html"));
    // An empty name writes nothing and does not touch the ancestors.
    if (chosen.isEmpty()) return;
    FillPedigreeAncestors();
    // The result is not needed, because RenderPedigreeHtml has already told the user about any
    // failure.
    RenderPedigreeHtml(chosen.toStdU16String());
}
