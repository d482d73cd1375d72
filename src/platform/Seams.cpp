/*
 * Sends every message box, file chooser, desktop launch, printer setup and clock reading through
 * one shared SeamState. With test mode off, the calls reach Qt, xdg-open and the system clock.
 * With it on, they take answers and paths from queues that the seams:: setters fill, fall back to
 * a cautious answer or an empty path when a queue runs dry, and record each call for reading back.
 * Both save paths refuse the program's own files through WhyNotWriteOver and ask again. Reset
 * clears scripts and records but leaves test mode and the PDF target as they were.
 */
#include "Seams.h"

#include <QApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <ctime>

#include "OwnFiles.h"

namespace {

// One record for the whole process. The deques are used front first, one entry per call, and the
// vectors only grow until Reset.
struct SeamState {
    bool testMode = false;
    std::deque<int> answers;
    std::vector<seams::MessageBoxCall> messageBoxes;
    seams::ModalHandler modalHandler;
    std::deque<seams::ModalHandler> queuedHandlers;
    std::vector<seams::ModalRun> modalRuns;
    std::deque<QString> paths;
    std::vector<seams::ChooserCall> choosers;
    std::vector<QString> opened;
    std::vector<QString> started;
    bool launchesFail = false;
    QString pdf;
    std::function<bool(const QString&)> failingCopies;
    int failingCopyError = 0;
    std::function<void(const QString&)> messageBoxWatcher;
    bool boxesTakeFocus = false;
    // -1 means the clock runs. Any value of 0 or more is what CurrentTime returns instead of the
    // real time.
    long long stoppedClock = -1;
};

SeamState& State() {
    static SeamState state;
    return state;
}

// The low four bits pick the button set that is compared with the MB_ button constants. The bits
// above them are left to the icon and default-button checks.
unsigned ButtonSet(unsigned flags) { return flags & 0xF; }

// The answer of a box that the user closed or that nobody answered: its most cautious button.
int CautiousAnswer(unsigned flags) {
    // For example, MB_YESNO gives IDNO, every set with a Cancel button gives IDCANCEL, and
    // anything else, the plain OK box included, gives IDOK.
    switch (ButtonSet(flags)) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_YESTOALLNOCANCEL: return IDCANCEL;
    case MB_YESNO: return IDNO;
    default: return IDOK;
    }
}

// Builds the box with Polish button labels and maps the clicked button back to its ID constant.
// Without a click of one of its buttons, the result is the cautious answer.
int ShowMessageBox(QWidget* parent, const QString& text, const QString& caption, unsigned flags) {
    QMessageBox box(parent);
    box.setWindowTitle(caption);
    // Messages quote what the user typed (a bird's name, a file name): shown as typed, never
    // taken for markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    // An icon value that matches none of the four constants leaves the box without an icon.
    switch (flags & 0xF0) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    struct Choice {
        const char* text;
        int result;
        QMessageBox::ButtonRole role;
    };
    std::vector<Choice> choices;
    switch (ButtonSet(flags)) {
    case MB_OKCANCEL:
        choices = {{"OK", IDOK, QMessageBox::AcceptRole}, {"Anuluj", IDCANCEL, QMessageBox::RejectRole}};
        break;
    case MB_YESNO:
        choices = {{"Tak", IDYES, QMessageBox::YesRole}, {"Nie", IDNO, QMessageBox::NoRole}};
        break;
    case MB_YESNOCANCEL:
        choices = {{"Tak", IDYES, QMessageBox::YesRole},
                   {"Nie", IDNO, QMessageBox::NoRole},
                   {"Anuluj", IDCANCEL, QMessageBox::RejectRole}};
        break;
    case MB_YESTOALLNOCANCEL:
        choices = {{"Tak", IDYES, QMessageBox::YesRole},
                   {"Tak dla wszystkich", IDYESTOALL, QMessageBox::YesRole},
                   {"Nie", IDNO, QMessageBox::NoRole},
                   {"Anuluj", IDCANCEL, QMessageBox::RejectRole}};
        break;
    default:
        choices = {{"OK", IDOK, QMessageBox::AcceptRole}};
        break;
    }
    std::vector<QPushButton*> buttons;
    for (const Choice& choice : choices)
        buttons.push_back(box.addButton(QString::fromUtf8(choice.text), choice.role));
    // DEFBUTTON3 is tested first. The index is clamped to the last button, so DEFBUTTON3 on the
    // two-button OK/Cancel set gives min(2, 1) = 1 and picks Anuluj.
    const std::size_t defaultIndex = (flags & MB_DEFBUTTON3) ? 2 : (flags & MB_DEFBUTTON2) ? 1 : 0;
    box.setDefaultButton(buttons[std::min(defaultIndex, buttons.size() - 1)]);
    const int cautious = CautiousAnswer(flags);
    // Escape and the window's close button act as the choice whose result equals the cautious
    // answer, so closing the box is the same as choosing it.
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (choices[i].result == cautious) box.setEscapeButton(buttons[i]);
    box.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i]) return choices[i].result;
    return cautious;
}

// An empty queue gives an empty path, which every chooser takes as a cancel.
QString NextScriptedPath() {
    auto& paths = State().paths;
    if (paths.empty()) return {};
    QString path = paths.front();
    paths.pop_front();
    return path;
}

// A box's window becomes the active window with the focus on its button, and goes: the window
// that was active gets it back, the focus on the control that had it. The box is never put on
// a screen, so no word of the window system comes after it is gone.
void TakeFocusAsABoxDoes() {
    // The focus widget is held in a QPointer so that one deleted while the box stands is not
    // touched. The active window is kept as a plain pointer.
    QWidget* active = QApplication::activeWindow();
    const QPointer<QWidget> focus = QApplication::focusWidget();
    {
        // The box lives only in this block, so it is destroyed before the old window and focus are
        // put back.
        QWidget box(nullptr, Qt::Dialog);
        auto* button = new QPushButton(QStringLiteral("OK"), &box);
        box.setFocusProxy(button);
        QApplication::setActiveWindow(&box);
        button->setFocus(Qt::ActiveWindowFocusReason);
        QApplication::setActiveWindow(nullptr);
    }
    if (active) QApplication::setActiveWindow(active);
    if (focus) focus->setFocus(Qt::ActiveWindowFocusReason);
}

// "raport" with "pdf" becomes "raport.pdf", while "raport.txt" stays as it is. An empty path (a
// cancel) stays empty.
QString WithDefaultExtension(const QString& path, const QString& extension) {
    if (path.isEmpty() || extension.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
    return path + QLatin1Char('.') + extension;
}

}  // namespace

QString ApplicationName() { return QStringLiteral("Ornivex 6"); }

// An empty caption shows the program's name. In test mode the watcher sees the text first, then
// the focus is moved if asked, then the next scripted answer is taken, or the cautious one when
// none is left, and the call is recorded with the answer it got.
int MessageBox(QWidget* parent, const QString& text, const QString& caption, unsigned flags) {
    const QString shownCaption = caption.isEmpty() ? ApplicationName() : caption;
    SeamState& state = State();
    if (!state.testMode) return ShowMessageBox(parent, text, shownCaption, flags);
    if (state.messageBoxWatcher) state.messageBoxWatcher(text);
    if (state.boxesTakeFocus) TakeFocusAsABoxDoes();
    int answer = CautiousAnswer(flags);
    if (!state.answers.empty()) {
        answer = state.answers.front();
        state.answers.pop_front();
    }
    state.messageBoxes.push_back({text, shownCaption, flags, answer});
    return answer;
}

int MessageBox(QWidget* parent, const std::u16string& text, const std::u16string& caption,
               unsigned flags) {
    return MessageBox(parent, QString::fromStdU16String(text), QString::fromStdU16String(caption),
                      flags);
}

// Turns the "text|patterns|text|patterns" form into the file dialog's ";;"-joined form. For
// example, "Pliki tekstowe (*.txt)|*.txt|Wszystkie|*.*|" gives "Pliki tekstowe (*.txt);;Wszystkie
// (*.*)".
QString FileFilterForQt(const QString& filter) {
    QStringList parts = filter.split(QLatin1Char('|'));
    while (!parts.isEmpty() && parts.back().trimmed().isEmpty()) parts.removeLast();
    QStringList entries;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QStringList patterns;
        if (i + 1 < parts.size()) {
            for (const QString& p : parts[i + 1].split(QLatin1Char(';'))) {
                if (!p.trimmed().isEmpty()) patterns << p.trimmed();
            }
        }
        // A text with no patterns part after it, as with an odd count of parts, shows every file.
        if (patterns.isEmpty()) patterns << QStringLiteral("*");
        // Most texts already end with their patterns in brackets ("Pliki tekstowe (*.txt)"):
        // those brackets are rewritten the way the file dialog reads them (separated by spaces)
        // instead of being followed by the same patterns again. A text whose brackets name other
        // patterns keeps them, and the real ones follow.
        QString text = parts[i].trimmed();
        const qsizetype open = text.lastIndexOf(QLatin1Char('('));
        if (open >= 0 && text.endsWith(QLatin1Char(')'))) {
            QStringList shown;
            const QString inside = text.mid(open + 1, text.size() - open - 2);
            // Patterns in brackets may be split by ';' or spaces, and they are compared as sets,
            // so "(*.jpg;*.png)" against "*.png;*.jpg" counts as the same and order does not
            // matter.
            for (const QString& p : inside.split(QRegularExpression(QStringLiteral("[;\\s]+")))) {
                if (!p.isEmpty()) shown << p;
            }
            if (QSet<QString>(shown.begin(), shown.end()) ==
                QSet<QString>(patterns.begin(), patterns.end())) {
                text.truncate(open);
                text = text.trimmed();
            }
        }
        entries << text + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}

// In test mode the next scripted path is recorded with the filter and caption, and the start
// folder is never used.
QString GetOpenFileName(QWidget* parent, const QString& filter, const QString& caption,
                        const QString& folder) {
    SeamState& state = State();
    QString path;
    if (state.testMode) {
        path = NextScriptedPath();
        state.choosers.push_back({seams::ChooserCall::Open, filter, caption, path});
        return path;
    }
    return QFileDialog::getOpenFileName(parent, caption, folder, FileFilterForQt(filter));
}

namespace {

// The save chooser refuses the program's own files before it asks whether to replace one, and
// stays open for another name.
class SaveChooser : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    // Returning without calling the base accept keeps the dialog open with the name still in it. A
    // selected folder is not checked and goes on to the dialog as usual.
    void accept() override {
        const QStringList files = selectedFiles();
        if (!files.isEmpty() && !QFileInfo(files.constFirst()).isDir()) {
            const QString why = WhyNotWriteOver(files.constFirst());
            if (!why.isEmpty()) {
                MessageBox(this, why, {}, MB_OK | MB_ICONERROR);
                return;
            }
        }
        QFileDialog::accept();
    }
};

}  // namespace

// Loops until a path is allowed or the user cancels. In test mode each refusal uses up the next
// scripted path, and an empty queue yields an empty path, which ends the loop.
QString GetSaveFileName(QWidget* parent, const QString& filter, const QString& defaultExtension,
                        const QString& fileName, const QString& caption) {
    SeamState& state = State();
    // Every file the user names for the program to write comes through here: one of the
    // program's own is refused with the reason, and the user is asked again (a chooser of the
    // desktop's own, which checks nothing, included).
    for (;;) {
        QString path;
        if (state.testMode) {
            path = WithDefaultExtension(NextScriptedPath(), defaultExtension);
            state.choosers.push_back({seams::ChooserCall::Save, filter, caption, path});
        } else {
            // A file name holding '*' is a pattern, not a name, so the dialog starts without one.
            const QString start = fileName.contains(QLatin1Char('*')) ? QString() : fileName;
            // The dialog adds the default extension itself, so the overwrite question is asked
            // about the file that will really be written.
            SaveChooser dialog(parent, caption, start, FileFilterForQt(filter));
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            QString suffix = defaultExtension;
            while (suffix.startsWith(QLatin1Char('.'))) suffix.remove(0, 1);
            if (!suffix.isEmpty()) dialog.setDefaultSuffix(suffix);
            if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
                return QString();
            path = dialog.selectedFiles().constFirst();
        }
        if (path.isEmpty()) return path;
        // In test mode this is the only check. After the real dialog it is made again on the name
        // the dialog returned.
        const QString why = WhyNotWriteOver(path);
        if (why.isEmpty()) return path;
        MessageBox(parent, why, {}, MB_OK | MB_ICONERROR);
    }
}

// The caller's folder is changed only when something was chosen. An empty choice returns false and
// leaves it as it was.
bool BrowseForFolder(QString& folder, const QString& title, QWidget* parent) {
    SeamState& state = State();
    QString chosen;
    if (state.testMode) {
        chosen = NextScriptedPath();
        state.choosers.push_back({seams::ChooserCall::Folder, QString(), title, chosen});
    } else {
        chosen = QFileDialog::getExistingDirectory(parent, title);
    }
    if (chosen.isEmpty()) return false;
    folder = chosen;
    return true;
}

// In test mode the document is only recorded, and success follows FailLaunches.
bool OpenDocument(const QString& pathOrUrl) {
    SeamState& state = State();
    if (state.testMode) {
        state.opened.push_back(pathOrUrl);
        return !state.launchesFail;
    }
    return OpenWithDesktopProgram(pathOrUrl);
}

// Anything holding "://" or starting with "mailto:" (in any case) is passed on as a URL, anything
// else as a local file. Without xdg-open, QDesktopServices gets the URL or a file URL made from
// the path.
bool OpenWithDesktopProgram(const QString& pathOrUrl) {
    const bool isUrl = pathOrUrl.contains(QLatin1String("://")) ||
                       pathOrUrl.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QDesktopServices::openUrl(isUrl ? QUrl(pathOrUrl) : QUrl::fromLocalFile(pathOrUrl));
    // The opener fails at once when no program takes the file; one that is still running after
    // a moment is running that program in its place and is left to finish on its own.
    auto* process = new QProcess;
    process->start(opener, {pathOrUrl});
    // The opener has three seconds to start and two more to finish. Finishing normally with exit
    // code 0 counts as opened.
    if (!process->waitForStarted(3000)) {
        delete process;
        return false;
    }
    if (process->waitForFinished(2000)) {
        const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
        delete process;
        return opened;
    }
    // The process has no parent, so once it is left running it deletes itself when it finishes.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    return true;
}

// In test mode the program and its arguments are recorded as one space-joined string, e.g. "lpr -P
// biuro plik.pdf".
bool StartProgram(const QString& program, const QStringList& arguments) {
    SeamState& state = State();
    if (state.testMode) {
        state.started.push_back((QStringList{program} + arguments).join(QLatin1Char(' ')));
        return !state.launchesFail;
    }
    return QProcess::startDetached(program, arguments);
}

// A set PDF target wins even with test mode off: the printer writes that file and no dialog is
// shown. Without a prompt, the system's default printer is used when there is one. Otherwise the
// print dialog decides.
bool PreparePrinter(QPrinter& printer, QWidget* parent, bool prompt) {
    SeamState& state = State();
    if (!state.pdf.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(state.pdf);
        return true;
    }
    if (state.testMode) return false;  // tests never reach a real printer
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (!prompt && !defaultPrinter.isNull()) {
        printer.setPrinterName(defaultPrinter.printerName());
        return true;
    }
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

// Seconds from std::time, unless the clock has been stopped at a value of 0 or more.
long long CurrentTime() {
    const long long stopped = State().stoppedClock;
    return stopped >= 0 ? stopped : static_cast<long long>(std::time(nullptr));
}

namespace seams {

// Any negative time maps to -1 and restarts the real clock, while 0 stops it at 0.
void SetCurrentTime(long long time) { State().stoppedClock = time < 0 ? -1 : time; }

void SetTestMode(bool on) { State().testMode = on; }
bool TestMode() { return State().testMode; }

// Replaces any answers still queued, rather than adding to them.
void ScriptMessageBoxAnswers(std::vector<int> answers) {
    State().answers.assign(answers.begin(), answers.end());
}
const std::vector<MessageBoxCall>& MessageBoxCalls() { return State().messageBoxes; }

void SetModalHandler(ModalHandler handler) { State().modalHandler = std::move(handler); }
void QueueModalHandler(ModalHandler handler) { State().queuedHandlers.push_back(std::move(handler)); }
const std::vector<ModalRun>& ModalRuns() { return State().modalRuns; }

// Replaces any paths still queued. Each chooser call in test mode takes one.
void ScriptPaths(std::vector<QString> paths) { State().paths.assign(paths.begin(), paths.end()); }
const std::vector<ChooserCall>& ChooserCalls() { return State().choosers; }

const std::vector<QString>& OpenedDocuments() { return State().opened; }
const std::vector<QString>& StartedPrograms() { return State().started; }
void FailLaunches(bool on) { State().launchesFail = on; }

void SetPrintToPdf(const QString& path) { State().pdf = path; }
QString PrintToPdf() { return State().pdf; }

void WatchMessageBoxes(std::function<void(const QString& text)> watcher) {
    State().messageBoxWatcher = std::move(watcher);
}

void MessageBoxesTakeFocus(bool on) { State().boxesTakeFocus = on; }

// The predicate is later asked about both the source and the target of a copy, and the error is
// what FileCopyError reports.
void FailFileCopies(std::function<bool(const QString& path)> fails, int error) {
    State().failingCopies = std::move(fails);
    State().failingCopyError = error;
}

// Test mode and the PDF target are left as they were, so a test setup that sets them keeps them
// across resets.
void Reset() {
    SeamState& state = State();
    state.failingCopies = nullptr;
    state.failingCopyError = 0;
    state.launchesFail = false;
    state.messageBoxWatcher = nullptr;
    state.boxesTakeFocus = false;
    state.stoppedClock = -1;
    state.answers.clear();
    state.messageBoxes.clear();
    state.modalHandler = nullptr;
    state.queuedHandlers.clear();
    state.modalRuns.clear();
    state.paths.clear();
    state.choosers.clear();
    state.opened.clear();
    state.started.clear();
}

namespace detail {

// A queued handler serves a single run and is then dropped. When none is queued, the standing
// handler serves every run and stays set.
ModalHandler NextModalHandler() {
    SeamState& state = State();
    if (!state.queuedHandlers.empty()) {
        ModalHandler handler = std::move(state.queuedHandlers.front());
        state.queuedHandlers.pop_front();
        return handler;
    }
    return state.modalHandler;
}

void RecordModalRun(const ModalRun& run) { State().modalRuns.push_back(run); }

// False while no predicate is set. Otherwise a copy fails when the predicate holds for either
// path, the source being asked first.
bool FileCopyFails(const QString& from, const QString& to) {
    const auto& fails = State().failingCopies;
    return fails && (fails(from) || fails(to));
}

int FileCopyError() { return State().failingCopyError; }

}  // namespace detail
}  // namespace seams
