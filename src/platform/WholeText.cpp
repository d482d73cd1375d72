/*
 * Set writes a text into a QLineEdit. When the text is longer than the field's maxLength, a Keeper
 * child keeps both the whole text and the cut text the field shows, and adds a trailing
 * information mark whose tooltip is the notice. While the field still shows that cut text, Get
 * returns the whole text and ShowsCut is true. Any edit hides the mark and gives the field back
 * its earlier tooltip.
 */
#include "WholeText.h"

#include <QAction>
#include <QIcon>
#include <QLineEdit>
#include <QLocale>
#include <QStyle>

namespace wholetext {
namespace {

// Lives as a child of the field it keeps the whole text of, and goes with it.
class Keeper : public QObject {
public:
    Keeper(QLineEdit* edit, const QString& whole)
        : QObject(edit), edit_(edit), whole_(whole), shown_(edit->text()),
          formerTip_(edit->toolTip()) {
        mark_ = edit->addAction(edit->style()->standardIcon(QStyle::SP_MessageBoxInformation),
                                QLineEdit::TrailingPosition);
        // Example: with maxLength 10 and a 15-character text, shown_ has 10 characters, so the
        // notice counts 10 of 15.
        notice_ = CutNotice(shown_.size(), whole_.size());
        mark_->setToolTip(notice_);
        connect(edit, &QLineEdit::textChanged, this, [this] { Show(); });
        Show();
    }
    // Gives the field back its own tooltip and takes the mark away (a new text is set).
    void Drop() {
        // The tooltip is restored only if it is still the notice, so a tooltip set meanwhile by
        // other code stays.
        if (edit_->toolTip() == notice_) edit_->setToolTip(formerTip_);
        edit_->removeAction(mark_);
        delete mark_;
        delete this;
    }
    // QLineEdit cuts the text to maxLength, so equality means the user has not changed what Set
    // left.
    bool Cut() const { return edit_->text() == shown_; }
    const QString& Whole() const { return whole_; }

private:
    void Show() {
        const bool cut = Cut();
        mark_->setVisible(cut);
        if (cut) edit_->setToolTip(notice_);
        else if (edit_->toolTip() == notice_) edit_->setToolTip(formerTip_);
    }

    QLineEdit* edit_;
    QString whole_, shown_, formerTip_, notice_;
    QAction* mark_ = nullptr;
};

Keeper* KeeperOf(const QLineEdit* edit) {
    if (!edit) return nullptr;
    for (QObject* child : edit->children()) {
        if (auto* keeper = dynamic_cast<Keeper*>(child)) return keeper;
    }
    return nullptr;
}

}  // namespace

QString CutNotice(qsizetype shown, qsizetype whole) {
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    return QString::fromUtf8("Tekst jest za długi, by pole pokazało go w całości: widać %1 z "
                             "%2 znaków. Jeśli go nie zmienisz, zostanie zapisany cały.")
        .arg(polish.toString(static_cast<qlonglong>(shown)),
             polish.toString(static_cast<qlonglong>(whole)));
}

void Set(QLineEdit* edit, const QString& text) {
    if (!edit) return;
    // Dropping first keeps at most one keeper per field, so KeeperOf's first match is the only
    // one.
    if (Keeper* old = KeeperOf(edit)) old->Drop();
    edit->setText(text);
    if (text.size() > edit->maxLength()) new Keeper(edit, text);
}

QString Get(const QLineEdit* edit) {
    if (!edit) return QString();
    const Keeper* keeper = KeeperOf(edit);
    return keeper && keeper->Cut() ? keeper->Whole() : edit->text();
}

bool ShowsCut(const QLineEdit* edit) {
    const Keeper* keeper = KeeperOf(edit);
    return keeper && keeper->Cut();
}

}  // namespace wholetext
