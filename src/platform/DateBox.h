#pragma once
// The tick box of a date that may be left unset: a picker's box for "no date", and the box of
// each of the bird editor's dates. Box and date are one control to the user.

#include <QCheckBox>
#include <QPointer>

// The box draws its focus frame whenever it has the focus (the style draws it only after a key
// moved the focus, so a window opening on the box showed no sign of where the keys went).
//
// A digit typed while the box has the focus is the date's first digit: the box is ticked as a
// click would tick it (its clicked signal, on which the owner gives the date's field the
// typing from its first part), and the digit goes on to that field. Left with the box, the
// digits of a date typed there were lost, and the date stored was whatever the field showed.
class DateBox : public QCheckBox {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);

    // The field a digit typed on the box goes to once the box is ticked (the picker's field, the
    // bird editor's day).
    void SetField(QWidget* field) { field_ = field; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<QWidget> field_;
};
