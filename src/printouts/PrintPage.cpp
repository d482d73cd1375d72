/*
 * Builds the shared parts of the program's HTML print pages and sends a finished page out in one
 * of two ways. PreviewPage and SavePage both take a PageWriter that writes the whole page to a
 * path and reports success. Preview writes to the caller's path and opens the preview window on
 * that file. Save first asks the user for a file.
 */
#include "PrintPage.h"

#include <QString>

#include "Places.h"
#include "PodgladHTML.h"
#include "Seams.h"

Text PageFileUrl(const Text& path) {
    // The path goes through FileUrl as a QString and the resulting URL is escaped afterwards, so
    // the escaping covers everything FileUrl produced.
    return HtmlEscape(places::FileUrl(QString::fromStdU16String(path)).toStdU16String());
}

Text ListPageHead(const Text& fontSize, const Text& fontName, const Text& pageHeight,
                  bool sizedHeadings) {
    Text head = u"<html><style type=\"text/css\" media=\"print,screen\" >td { page-break-inside: "
                u"auto; font-size: " + fontSize + u"pt; font-family: " + fontName +
                u" }th { \t    font-family: " + fontName +
                u"; color:black; \t    background-color: lightgrey; ";
    // Without sizedHeadings, the th cells keep the browser's own font size.
    if (sizedHeadings) head += u"font-size: " + fontSize + u"pt;";
    // The script measures only the table whose id is masterTbl, so breaks appear only when
    // ListTableStart was given that name. When row i would overflow, row i-1 gets the break and
    // the count restarts. With pageHeight 1000 and rows of 300: rows 0–2 reach 900, row 3 would
    // reach 1200, so the page breaks after row 2 and the count becomes 300.
    head += u"\t}thead { \t    display:table-header-group; \t\t}tbody { \t    display: "
            u"table-row-group; \t}</style><script type=\"text/javascript\">window.onload = "
            u"load;function load(){var rowHeight=0;var tblHeight = 0;for(var i = 0; i < "
            u"document.all.masterTbl.rows.length;i++){oBndRct = "
            u"document.all.masterTbl.rows[i].getBoundingClientRect();rowHeight = oBndRct.bottom - "
            u"oBndRct.top + 1;  if(tblHeight + rowHeight > " + pageHeight +
            u") {document.all.masterTbl.rows[i-1].style.pageBreakAfter=\"always\";tblHeight = "
            u"0;}tblHeight += rowHeight;}}</script><body>";
    return head;
}

Text ListTableStart(const Text& nameAndId, const Text& pageBreakAfter) {
    // One style attribute: a browser keeps the first of two and drops the other whole.
    return u"<br><table style=\"width: 170mm; table-layout:fixed; word-wrap: break-word; "
           u"page-break-after: " + pageBreakAfter + u";\" border=1 cellspacing=0 cellpadding=2 "
           u"name=" + nameAndId + u" id=" + nameAndId + u">";
}

void PreviewPage(QWidget* parent, const Text& path, const PageWriter& write, const Text& failure) {
    if (!write(path)) {
        MessageBox(parent, failure + path);
        return;
    }
    CPodgladHTML preview;
    preview.path = path;
    preview.DoModal();
}

void SavePage(QWidget* parent, const PageWriter& write, const Text& failure) {
    const QString chosen = GetSaveFileName(parent, QStringLiteral("Plik HTML"), QStringLiteral("html"),
                                           QStringLiteral("*.html"));
    // An empty name means the dialog was cancelled: nothing is written and nothing is reported.
    if (chosen.isEmpty()) return;
    if (!write(chosen.toStdU16String())) MessageBox(parent, failure + chosen.toStdU16String());
}
