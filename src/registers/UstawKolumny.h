#pragma once
// Column setup of the bird list: the offered columns on the left, the chosen ones in display
// order on the right, with a width per column code. "Zapisz zmiany" writes rows.dat and closes
// with OK; a file that cannot be written is reported and the window stays open. The width field
// shows the width of the column picked in the chosen list, and nothing while none is picked. A
// width typed into the field and left there belongs to that column: Enter in the field and
// "Zapisz zmiany" keep it, as the button beside the field does; one typed with no column picked
// is refused. A column removed takes what was typed for it along.
//
// The caller copies its column codes and widths into the window, sets dialogTitle, runs it
// and, after OK, reads rows.dat again. CUstawKolumnyWynikiLotowe is the twin for the flight
// results printout.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Dialog.h"
#include "Records.h"

// The width typed into a column setup's width field (`fieldId` of `window`) for the column
// picked, if one is (`picked`): false, with the field refused, for a width that is no width or
// typed with no column picked (kPickColumnFirst); true otherwise, `width` holding the width when
// there is one to keep.
bool ReadPickedWidth(Dialog& window, int fieldId, bool picked, std::optional<std::int32_t>& width);

class CUstawKolumny : public Dialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 248;
    static constexpr int kAvailableList = 1069;
    static constexpr int kChosenList = 1070;
    static constexpr int kAddButton = 1013;
    static constexpr int kRemoveButton = 1024;
    static constexpr int kMoveUpButton = 1199;
    static constexpr int kMoveDownButton = 1200;
    static constexpr int kWidthEdit = 1081;
    static constexpr int kSetWidthButton = 1197;
    static constexpr int kSaveButton = 1071;
    static constexpr int kCancelButton = 1072;
    static constexpr int kFontNameEdit = 1075;
    static constexpr int kFontSizeEdit = 1076;

    explicit CUstawKolumny(QWidget* parent = nullptr);

    std::vector<std::int32_t> availableCodes;
    std::vector<std::int32_t> columnCodes;
    std::map<std::int32_t, std::int32_t> columnWidths;
    std::u16string dialogTitle;

    bool OnInitDialog() override;
    // Enter saves nothing (only "Zapisz zmiany" does); in the width field it sets the width.
    void OnOK() override;

    void OnAdd();
    void OnRemove();
    void OnMoveUp();
    void OnMoveDown();
    void OnShowWidth();
    void OnSetWidth();
    void OnSave();
    // Gives the column whose width the field shows the width typed there. False when the field
    // holds no width, or holds one while no column is picked: the user is told and the field
    // gets the focus.
    bool KeepShownWidth();

protected:
    CUstawKolumny(int templateId, QWidget* parent);
    void OnEraseBkgnd(Dc& dc) override;

    // What differs between the twins.
    virtual std::vector<std::int32_t> OfferedCodes() const;
    virtual Text CodeText(std::int32_t code) const;
    virtual std::int32_t DefaultWidth() const { return 125; }
    virtual Text LayoutPath() const;

    // Fills the two lists from availableCodes and columnCodes.
    void InitialiseLists();

private:
    void Bindings();
    void RefillChosen(int select);
    // The field speaks for `code` (-1: for none) and shows its width.
    void ShowWidthOf(std::int32_t code);

    // The column code whose width the width field shows (-1: none, the field shows no column's).
    std::int32_t shownCode_ = -1;
};
