/*
 * Asks which kind a photo is: each kind button writes its number for photoId, sets classify only
 * if the store accepts it, and closes with OK either way; cancel closes without writing.
 */
#include "KategoriaZdjecia.h"

#include "DataStore.h"
#include "WindowHelpers.h"

CKategoriaZdjecia::CKategoriaZdjecia(QWidget* parent) : Dialog(kTemplateId, parent) {
    OnClicked(kGeneral, [this] { Store(0); });
    OnClicked(kEye, [this] { Store(1); });
    OnClicked(kPlumage, [this] { Store(2); });
    // The pedigree printout looks for kind 4; 3 is not used.
    OnClicked(kPedigree, [this] { Store(4); });
    OnClicked(kCancelButton, [this] { EndDialog(IDCANCEL); });
}

void CKategoriaZdjecia::Store(int kind) {
    if (TheDataStore().WritePhotoKind(photoId, kind)) {
        classify = kind;
    } else {
        SayWriteRefused(this, u"Nie udało się zapisać rodzaju zdjęcia.");
    }
    EndDialog(IDOK);
}
