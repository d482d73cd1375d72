#pragma once
// A one-line field holds at most its maxLength() characters (32767), and Qt cuts anything
// longer it is given. A stored text that long (written by another tool) would be saved back
// cut by a window the user did not touch. A field given its text through these calls keeps
// the whole text while it shows the cut beginning unchanged, and gives the whole text back;
// once the user changes what it shows, it gives what it shows. While the text is shown cut the
// field says so: a mark at its right end and a tooltip (in Polish) with both lengths.

#include <QString>

class QLineEdit;

namespace wholetext {

// Shows `text` in `edit` (cut to what the field holds) and keeps the whole of it.
void Set(QLineEdit* edit, const QString& text);
// The whole text last set while the field still shows its cut beginning; else what it shows.
QString Get(const QLineEdit* edit);
// True while the field shows a text it was given cut.
bool ShowsCut(const QLineEdit* edit);
// What the field's tooltip says while it shows a cut text.
QString CutNotice(qsizetype shown, qsizetype whole);

}  // namespace wholetext
