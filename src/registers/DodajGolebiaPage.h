#pragma once
// One page of the bird editor (CDodajGolebia). Every page edits the editor's one record: pages
// that change it at once (parents, photos, documents, treatments) hold a reference to it, and
// pages that keep their own copies of texts take them when the editor opens and hand them back
// when the user confirms.
//
// Enter and Escape on a page close nothing and never reach the editor (the platform stops them
// at every page).

#include "Dialog.h"
#include "Records.h"

class CDodajGolebiaPage : public Dialog {
    Q_OBJECT
public:
    CDodajGolebiaPage(int templateId, PigeonRecord& record, QWidget* parent = nullptr);

    // The editor opens: the page shows what it shows of the record. Runs after the page was
    // created; `editMode` false is a new bird.
    virtual void ShowRecord(bool editMode) {}
    // The user confirmed: the page puts what it holds into `target`. False when something the
    // user typed cannot be stored; the page has told the user and nothing may be written then.
    virtual bool CollectInto(PigeonRecord& target) { return true; }
    // A bird was added and the window stays open for the next one: the record is a new bird's
    // again, with nothing of the bird added but what the fields show. The page drops whatever
    // it keeps of that bird (its photos, documents or treatments listed, the stored times its
    // dates were shown with); the fields keep what was typed, for the next bird to start from.
    virtual void NewBirdStarted() {}

    void OnOK() override {}
    void OnCancel() override {}

protected:
    // The loft that attachments and treatments added here belong to: the current loft, or the
    // bird's own when no loft is chosen.
    int AttachmentLoftId() const;

    PigeonRecord& record_;
};
