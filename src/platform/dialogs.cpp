// Modal questions: the Qt dialogs used by the program, the scripted answers used by
// tests, and the switch between them.

#include "platform/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include <algorithm>

#include "platform/app.h"
#include "platform/qt_bridge.h"

namespace platform {

namespace {

// Window title used whenever a caller passes an empty one.
const char* const kDefaultTitle = "Quorvale";

// Text with CR LF, lone CR or LF as Qt line breaks.
QString linesToQ(const std::string& s) {
  // Each CR LF pair is turned into one LF before any lone CR becomes LF; in the other order
  // "a\r\nb" would become "a\n\nb", two breaks instead of one.
  QString q = toQ(s);
  q.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  q.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return q;
}

QString titleToQ(const std::string& title) {
  // An empty title falls back to kDefaultTitle, so no dialog opens untitled.
  return toQ(title.empty() ? std::string(kDefaultTitle) : title);
}

// Path with "/" separators.
std::string slashes(std::string s) {
  // Only backslashes change: "C:\d\b.txt" becomes "C:/d/b.txt"; doubled separators and drive
  // letters stay as they are.
  std::replace(s.begin(), s.end(), '\\', '/');
  return s;
}

// Folder part of a path split at the last "/" or "\"; "" when there is none.
std::string parentOf(const std::string& path) {
  const size_t p = path.find_last_of("/\\");
  // A bare name such as "a.txt" has no folder part.
  if (p == std::string::npos) return std::string();
  // A path whose only separator leads, such as "/a.txt", keeps the root rather than giving an
  // empty folder.
  if (p == 0) return "/";
  // Example: "C:\d\f.txt" gives "C:/d".
  return slashes(path.substr(0, p));
}

// Qt filter entries of an original filter string (see qtFilterFromOriginal).
QStringList qtFilterList(const std::string& filter) {
  // The input alternates description and patterns: "Text|*.txt;*.log|All|*.*" splits into four
  // parts.
  QStringList parts = toQ(filter).split(QLatin1Char('|'));
  QStringList out;
  // Steps by pairs, so a trailing description with no pattern part is dropped; the example above
  // yields "Text (*.txt *.log)" and "All (*)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString desc = parts[i].trimmed();
    QStringList pats;
    for (const QString& p : parts[i + 1].split(QLatin1Char(';'))) {
      const QString t = p.trimmed();
      if (t.isEmpty()) continue;
      pats << (t == QLatin1String("*.*") ? QStringLiteral("*") : t);
    }
    // A pair whose patterns are all blank still lists every file.
    if (pats.isEmpty()) pats << QStringLiteral("*");
    // The patterns go last, in parentheses: the dialog reads them there, and shows the
    // description alone (HideNameFilterDetails).
    out << QStringLiteral("%1 (%2)").arg(desc, pats.join(QLatin1Char(' ')));
  }
  return out;
}

// Position (from 0) of the type chosen in a file dialog's type box, -1 when unknown.
// The box shows the descriptions alone, which Qt also gives as the chosen filter:
// the position is read from the box itself.
int chosenType(const QFileDialog& dlg, const QStringList& filters) {
  // Reads the index from a child combo box with that object name when one is found in the dialog.
  if (const auto* box = dlg.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
    const int i = box->currentIndex();
    // The box index is used only when the box has exactly one entry per filter, so it maps one to
    // one onto the filters list.
    if (box->count() == filters.size() && i >= 0 && i < box->count()) return i;
  }
  // Fallback: the selected name filter text is looked up in the list; indexOf gives -1 when it is
  // absent.
  return static_cast<int>(filters.indexOf(dlg.selectedNameFilter()));
}

// True only when the running application is a QApplication; under a QCoreApplication, or with no
// application object, instance() yields no QApplication and every Qt dialog below returns its
// cancel answer without opening.
bool haveWidgets() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

// A cancel keeps the request's filter index, so the caller sees the type it offered unchanged.
FileAnswer cancelledAnswer(const FileRequest& r) {
  FileAnswer a;
  a.cancelled = true;
  a.filterIndex = r.filterIndex;
  return a;
}

// Builds a success answer: each path gets forward slashes and the folder comes from the first one,
// e.g. {"C:\d\a.txt"} gives folder "C:/d"; with no files the folder is left at its default.
FileAnswer answerOf(const std::vector<std::string>& files, int filterIndex) {
  FileAnswer a;
  a.cancelled = false;
  a.filterIndex = filterIndex;
  for (const std::string& f : files) a.files.push_back(slashes(f));
  if (!a.files.empty()) a.folder = parentOf(a.files.front());
  return a;
}

// Message box buttons of a style, in the order they are shown.
std::vector<QMessageBox::StandardButton> buttonsOf(int style) {
  // Only the low four bits of the style pick the button set, since msgBox reads the icon and
  // default button from higher bits; an unknown value falls back to a lone OK.
  switch (style & 0x0F) {
    case vbOKCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
    case vbAbortRetryIgnore: return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    case vbYesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case vbYesNo: return {QMessageBox::Yes, QMessageBox::No};
    case vbRetryCancel: return {QMessageBox::Retry, QMessageBox::Cancel};
    default: return {QMessageBox::Ok};
  }
}

// Maps the value exec returned back to the program's answer code; any value that is not one of
// these buttons yields the style's escape answer.
int answerOfButton(int button, int style) {
  switch (button) {
    case QMessageBox::Ok: return vbOK;
    case QMessageBox::Cancel: return vbCancel;
    case QMessageBox::Abort: return vbAbort;
    case QMessageBox::Retry: return vbRetry;
    case QMessageBox::Ignore: return vbIgnore;
    case QMessageBox::Yes: return vbYes;
    case QMessageBox::No: return vbNo;
    default: return escapeAnswer(style);
  }
}

// Inverse mapping for a single answer; vbOK and any unknown code map to Ok.
QMessageBox::StandardButton buttonOfAnswer(int answer) {
  switch (answer) {
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    default: return QMessageBox::Ok;
  }
}

// Button captions when Qt's texts are French, in the words the program always showed
// there (Qt's catalogue says "Réessayer" for Retry).
void frenchCaptions(QMessageBox& box) {
  // Applies only when App reports Qt's language as "fr"; otherwise Qt's own captions stay.
  if (App::qtLanguage() != "fr") return;
  const struct {
    QMessageBox::StandardButton b;
    const char* text;
  } names[] = {{QMessageBox::Ok, "OK"},           {QMessageBox::Cancel, "Annuler"},
               {QMessageBox::Abort, "Abandonner"}, {QMessageBox::Retry, "Recommencer"},
               {QMessageBox::Ignore, "Ignorer"},   {QMessageBox::Yes, "&Oui"},
               {QMessageBox::No, "&Non"}};
  // button() returns null for a button the box does not hold, so one table serves every button
  // set.
  for (const auto& n : names) {
    if (QAbstractButton* b = box.button(n.b)) b->setText(QString::fromUtf8(n.text));
  }
}

// Shows real Qt widgets for each request; every public method first checks haveWidgets and,
// without a QApplication, returns the same answer as a cancel.
class QtDialogs : public Dialogs {
 public:
  int msgBox(const std::string& text, int style, const std::string& title) override {
    if (!haveWidgets()) return escapeAnswer(style);
    QMessageBox box;
    box.setWindowTitle(titleToQ(title));
    // Plain text, so that a "<" in a message is shown as written rather than read as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setText(linesToQ(text));
    // Bits 0x70 select the icon; an unmatched value shows none.
    switch (style & 0x70) {
      case vbCritical: box.setIcon(QMessageBox::Critical); break;
      case vbQuestion: box.setIcon(QMessageBox::Question); break;
      case vbExclamation: box.setIcon(QMessageBox::Warning); break;
      case vbInformation: box.setIcon(QMessageBox::Information); break;
      default: box.setIcon(QMessageBox::NoIcon); break;
    }
    const std::vector<QMessageBox::StandardButton> buttons = buttonsOf(style);
    for (QMessageBox::StandardButton b : buttons) box.addButton(b);
    // Bits 8 and 9 give the default button's position among those shown: with Yes/No and (style >>
    // 8) & 3 equal to 1, No is the default; a position past the end, such as 2 with OK/Cancel,
    // falls back to the first button.
    size_t def = static_cast<size_t>((style >> 8) & 0x03);
    if (def >= buttons.size()) def = 0;
    box.setDefaultButton(buttons[def]);
    // Escape gives the same answer that escapeAnswer returns when no widgets exist.
    box.setEscapeButton(box.button(buttonOfAnswer(escapeAnswer(style))));
    // Captions are replaced only after the buttons are added, since frenchCaptions retitles
    // buttons already in the box.
    frenchCaptions(box);
    const int r = box.exec();
    return answerOfButton(r, style);
  }

  std::string inputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultText, bool* cancelled) override {
    // Starts as cancelled so that every early return, including the missing-widgets one, reports a
    // cancel; only an accepted dialog clears it.
    if (cancelled) *cancelled = true;
    if (!haveWidgets()) return std::string();
    QInputDialog dlg;
    dlg.setWindowTitle(titleToQ(title));
    dlg.setInputMode(QInputDialog::TextInput);
    dlg.setLabelText(linesToQ(prompt));
    dlg.setTextValue(toQ(defaultText));
    if (dlg.exec() != QDialog::Accepted) return std::string();
    if (cancelled) *cancelled = false;
    return fromQ(dlg.textValue());
  }

  FileAnswer openFile(const FileRequest& r) override { return fileDialog(r, false); }
  FileAnswer saveFile(const FileRequest& r) override { return fileDialog(r, true); }

  std::optional<FontChoice> chooseFont(const FontChoice& initial) override {
    if (!haveWidgets()) return std::nullopt;
    QFont f(toQ(initial.name));
    // The initial size is used only inside (0, 1000) points; anything else, including 0, opens the
    // dialog at 8 points.
    f.setPointSizeF(initial.size > 0 && initial.size < 1000 ? initial.size : 8.0);
    f.setBold(initial.bold);
    f.setItalic(initial.italic);
    f.setUnderline(initial.underline);
    f.setStrikeOut(initial.strikeout);
    // A family this system lacks ("MS Sans Serif"...) is shown as the one Qt puts in
    // its place, so that the dialog finds it and keeps the styles.
    if (!QFontDatabase::hasFamily(f.family())) f.setFamily(QFontInfo(f).family());
    bool ok = false;
    QFontDialog::FontDialogOptions options = QFontDialog::DontUseNativeDialog;
    if (initial.scalableOnly) options |= QFontDialog::ScalableFonts;
    const QFont chosen = QFontDialog::getFont(&ok, f, nullptr, QString(), options);
    if (!ok) return std::nullopt;
    // Starts from the initial choice so fields the dialog does not set, such as scalableOnly, pass
    // through unchanged.
    FontChoice c = initial;
    c.name = fromQ(chosen.family());
    const double pt = chosen.pointSizeF();
    // A non-positive point size, as QFont reports for a font sized in pixels, keeps the initial
    // size.
    c.size = pt > 0 ? pt : initial.size;
    c.bold = chosen.bold();
    c.italic = chosen.italic();
    c.underline = chosen.underline();
    c.strikeout = chosen.strikeOut();
    return c;
  }

  std::optional<std::string> chooseFolder(const std::string& title, const std::string& initial) override {
    if (!haveWidgets()) return std::nullopt;
    // An empty start folder falls back to App::Path().
    const std::string start = initial.empty() ? App::Path() : slashes(initial);
    const QString dir = QFileDialog::getExistingDirectory(
        nullptr, titleToQ(title), toQ(start),
        QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    // An empty string from the dialog is taken as a cancel.
    if (dir.isEmpty()) return std::nullopt;
    // The result has no doubled or trailing separators, e.g. "/d//e/" becomes "/d/e".
    return fromQ(QDir::cleanPath(QDir::fromNativeSeparators(dir)));
  }

  int popupMenu(const std::vector<std::string>& captions) override {
    // Returns -1, as for a dismissed menu, when there is nothing to show.
    if (!haveWidgets() || captions.empty()) return -1;
    QMenu menu;
    for (size_t i = 0; i < captions.size(); ++i) {
      const std::string& c = captions[i];
      // A caption of exactly "-" is a separator; it holds a position in captions but can never be
      // returned.
      if (c == "-") {
        menu.addSeparator();
        continue;
      }
      // A leading '\x01' byte marks a disabled entry and is stripped from the caption shown.
      const bool disabled = !c.empty() && c[0] == '\x01';
      QAction* a = menu.addAction(toQ(disabled ? c.substr(1) : c));
      a->setEnabled(!disabled);
      // Each action stores its position in captions, so the result counts separators too: for
      // {"A","-","B"}, choosing B returns 2.
      a->setData(static_cast<int>(i));
    }
    // Opens at the mouse pointer and blocks until an item is chosen, or returns null when the menu
    // is dismissed.
    QAction* chosen = menu.exec(QCursor::pos());
    if (!chosen) return -1;
    bool ok = false;
    const int idx = chosen->data().toInt(&ok);
    return ok && idx >= 0 && static_cast<size_t>(idx) < captions.size() ? idx : -1;
  }

  int chooseItem(const std::string& title, const std::vector<std::string>& items) override {
    if (!haveWidgets() || items.empty()) return -1;
    QStringList list;
    for (const std::string& s : items) list << toQ(s);
    QInputDialog dlg;
    dlg.setWindowTitle(titleToQ(title));
    // The title also serves as the label above the list.
    dlg.setLabelText(toQ(title));
    dlg.setComboBoxItems(list);
    dlg.setComboBoxEditable(false);
    dlg.setTextValue(list.front());
    if (dlg.exec() != QDialog::Accepted) return -1;
    // The combo box index is preferred over the text so that, with duplicate items, the position
    // actually chosen is returned rather than the first equal string.
    if (QComboBox* combo = dlg.findChild<QComboBox*>()) {
      const int i = combo->currentIndex();
      if (i >= 0 && i < list.size()) return i;
    }
    // Fallback by text; with duplicates this gives the first match.
    const qsizetype i = list.indexOf(dlg.textValue());
    return i >= 0 ? static_cast<int>(i) : -1;
  }

 private:
  // Shared by openFile and saveFile; the save flag changes only the default title, the accept mode
  // and the file mode.
  FileAnswer fileDialog(const FileRequest& r, bool save) {
    if (!haveWidgets()) return cancelledAnswer(r);
    std::string dir = r.initialFolder.empty() ? App::Path() : slashes(r.initialFolder);
    std::string name = slashes(r.fileName);
    // A folder part in fileName overrides the initial folder: an absolute one replaces it and a
    // relative one is appended, e.g. folder "/home/u" with name "docs/a.txt" gives folder
    // "/home/u/docs" and name "a.txt".
    const size_t cut = name.find_last_of('/');
    if (cut != std::string::npos) {
      // A name such as "/a.txt" keeps "/" as its folder.
      const std::string part = cut == 0 ? std::string("/") : name.substr(0, cut);
      dir = QDir::isAbsolutePath(toQ(part)) ? part : dir + "/" + part;
      name = name.substr(cut + 1);
    }
    const QString title = r.title.empty() ? QString::fromUtf8(save ? "Enregistrer sous" : "Ouvrir")
                                          : toQ(r.title);
    QFileDialog dlg(nullptr, title, QDir::cleanPath(toQ(dir)));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    if (save) {
      dlg.setAcceptMode(QFileDialog::AcceptSave);
      dlg.setFileMode(QFileDialog::AnyFile);
      // The dialog asks nothing when an existing file is chosen for saving; it returns that file
      // at once.
      dlg.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
      dlg.setAcceptMode(QFileDialog::AcceptOpen);
      dlg.setFileMode(r.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    // The type box shows each description as the program gives it, nothing added;
    // the patterns still pick the files listed. Without a filter every file is listed
    // under one empty type, not under a type named by Qt.
    const QStringList filters = qtFilterList(r.filter);
    dlg.setOption(QFileDialog::HideNameFilterDetails);
    if (!filters.isEmpty()) {
      dlg.setNameFilters(filters);
      // filterIndex counts from 1 and is clamped into range, so 0 or a negative value selects the
      // first type and a value too large selects the last.
      const int idx = std::clamp(r.filterIndex, 1, static_cast<int>(filters.size()));
      dlg.selectNameFilter(filters[idx - 1]);
    } else {
      dlg.setNameFilters({QStringLiteral(" (*)")});
    }
    std::string ext = r.defaultExt;
    while (!ext.empty() && ext.front() == '.') ext.erase(ext.begin());
    // Leading dots were stripped just above, so ".txt" and "..txt" both give the suffix "txt".
    if (!ext.empty()) dlg.setDefaultSuffix(toQ(ext));
    if (!name.empty()) dlg.selectFile(toQ(name));

    if (dlg.exec() != QDialog::Accepted) return cancelledAnswer(r);
    std::vector<std::string> files;
    for (const QString& f : dlg.selectedFiles()) files.push_back(fromQ(QDir::fromNativeSeparators(f)));
    // An accepted dialog with no selected file is still reported as a cancel.
    if (files.empty()) return cancelledAnswer(r);
    // chosenType counts from 0 and the answer counts from 1; when the type cannot be read, the
    // request's index is returned as given.
    int index = r.filterIndex;
    const int chosen = chosenType(dlg, filters);
    if (chosen >= 0) index = chosen + 1;
    FileAnswer a = answerOf(files, index);
    // Replaces the folder that answerOf cut from the text with QFileInfo's absolute path of the
    // first file.
    a.folder = fromQ(QFileInfo(toQ(a.files.front())).absolutePath());
    return a;
  }
};

// One slot per process holding the implementation given to setDialogs; while it is empty, the Qt
// dialogs answer.
std::unique_ptr<Dialogs>& installed() {
  static std::unique_ptr<Dialogs> d;
  return d;
}

Dialogs& answering() {
  static QtDialogs qt;
  std::unique_ptr<Dialogs>& d = installed();
  // Checked on every call, so setDialogs takes effect for the very next question, and setting null
  // returns to the Qt dialogs.
  return d ? *d : static_cast<Dialogs&>(qt);
}

// Ends the press under way, then lets the installed implementation ask.
class ModalGate final : public Dialogs {
 public:
  // Each override first ends any mouse press still held, so the widget pressed before the question
  // does not keep that press across the modal dialog, then forwards to answering().
  int msgBox(const std::string& text, int style, const std::string& title) override {
    endMousePress();
    return answering().msgBox(text, style, title);
  }
  std::string inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText,
                       bool* cancelled) override {
    endMousePress();
    return answering().inputBox(prompt, title, defaultText, cancelled);
  }
  FileAnswer openFile(const FileRequest& r) override {
    endMousePress();
    return answering().openFile(r);
  }
  FileAnswer saveFile(const FileRequest& r) override {
    endMousePress();
    return answering().saveFile(r);
  }
  std::optional<FontChoice> chooseFont(const FontChoice& initial) override {
    endMousePress();
    return answering().chooseFont(initial);
  }
  std::optional<std::string> chooseFolder(const std::string& title, const std::string& initial) override {
    endMousePress();
    return answering().chooseFolder(title, initial);
  }
  int popupMenu(const std::vector<std::string>& captions) override {
    endMousePress();
    return answering().popupMenu(captions);
  }
  int chooseItem(const std::string& title, const std::vector<std::string>& items) override {
    endMousePress();
    return answering().chooseItem(title, items);
  }
};

// Follows the press under way: the widget it went to last (the one handling it),
// until the release of its last button.
class PressWatch final : public QObject {
 public:
  // QPointer turns null if the pressed widget is destroyed, so a stale widget is never sent a
  // release.
  QPointer<QWidget> pressed;
  Qt::MouseButton button = Qt::NoButton;
  Qt::KeyboardModifiers modifiers;
  QPointF where;   // on the screen
  // The press was ended: its moves and its release go nowhere, but to the pop-up menu
  // then open, until that release or the next press.
  bool ended = false;
  // While ended is set, a repeated press with the same button at the same screen spot is stopped
  // from reaching ancestors of endedWidget.
  QPointer<QWidget> endedWidget, endedWindow;
  bool ending = false;   // the pressed widget is being handed its release

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: {
        const auto* me = static_cast<QMouseEvent*>(e);
        // The ended press, that its control let through, goes no further up.
        if (ended && o->isWidgetType() && endedWidget && static_cast<QWidget*>(o)->isAncestorOf(endedWidget) &&
            me->globalPosition() == where && me->button() == button)
          return true;
        // Any other press starts afresh and clears the ended state.
        ended = false;
        if (!o->isWidgetType()) return false;
        // A press passed up to parents reaches this filter again for each widget, so pressed ends
        // as the last widget it reached.
        pressed = static_cast<QWidget*>(o);
        button = me->button();
        modifiers = me->modifiers();
        where = me->globalPosition();
        return false;
      }
      case QEvent::MouseMove:
      case QEvent::MouseButtonRelease: {
        // The release that endMousePress sends passes untouched, as do events to objects that are
        // not widgets.
        if (ending || !o->isWidgetType()) return false;
        const auto* me = static_cast<QMouseEvent*>(e);
        const bool lastRelease = e->type() == QEvent::MouseButtonRelease && me->buttons() == Qt::NoButton;
        if (!ended) {
          // For a press not ended, the last button going up forgets the widget.
          if (lastRelease) pressed = nullptr;
          return false;
        }
        // After an ended press, moves with no button held pass normally.
        if (e->type() == QEvent::MouseMove && me->buttons() == Qt::NoButton) return false;
        // The last release closes the ended state, but this release is still filtered just below.
        if (lastRelease) ended = false;
        // Moves and releases of the ended press are swallowed unless they reach a pop-up menu
        // opened since, which receives them so the release can pick its item.
        return !inPopupOpenNow(static_cast<QWidget*>(o));
      }
      default: return false;
    }
  }

 private:
  // True when w lies in the pop-up menu open now (its item is chosen by the release, as
  // a menu opened by a press is), other than the window where the ended press was.
  bool inPopupOpenNow(const QWidget* w) const {
    const QWidget* top = w->window();
    return top != endedWindow.data() && top == QApplication::activePopupWidget();
  }
};

// Created once by watchMousePresses; while it is null, presses are not tracked and endMousePress
// does nothing.
PressWatch* pressWatch = nullptr;

// Joins with "|" and no escaping, e.g. {"A","-","B"} gives "A|-|B"; popupMenu uses it as the text
// logged and recorded as unanswered.
std::string joined(const std::vector<std::string>& items) {
  std::string s;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) s += "|";
    s += items[i];
  }
  return s;
}

// Takes the front of a queue into *out; false when the queue is empty.
template <typename T>
bool take(std::deque<T>& q, T* out) {
  if (q.empty()) return false;
  *out = std::move(q.front());
  q.pop_front();
  return true;
}

}  // namespace

// Entries are separated by ";;", e.g. "Text|*.txt|All|*.*" gives "Text (*.txt);;All (*)".
std::string qtFilterFromOriginal(const std::string& filter) {
  return fromQ(qtFilterList(filter).join(QLatin1String(";;")));
}

// The answer a dismissed box gives: Cancel where the button set has it, otherwise No, Abort, or OK
// for a lone OK or an unknown set.
int escapeAnswer(int style) {
  switch (style & 0x0F) {
    case vbOKCancel:
    case vbYesNoCancel:
    case vbRetryCancel: return vbCancel;
    case vbYesNo: return vbNo;
    case vbAbortRetryIgnore: return vbAbort;
    default: return vbOK;
  }
}

Dialogs& dialogs() {
  // Callers go through this gate, so each question ends a held press first, whichever
  // implementation answers.
  static ModalGate gate;
  return gate;
}

// Replaces any earlier implementation, destroying it; passing null restores the Qt dialogs.
void setDialogs(std::unique_ptr<Dialogs> d) { installed() = std::move(d); }

// Non-owning; null while the Qt dialogs are in use.
Dialogs* installedDialogs() { return installed().get(); }

void watchMousePresses() {
  // Later calls, and calls without a QApplication, do nothing.
  if (pressWatch || !haveWidgets()) return;
  // Owned by the application object, which every event passes.
  pressWatch = new PressWatch;
  pressWatch->setParent(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(pressWatch);
}

void endMousePress() {
  // Returns at once while its own release is being delivered, so a nested call does not start
  // over.
  if (!pressWatch || pressWatch->ending) return;
  const QPointer<QWidget> w = pressWatch->pressed;
  // Cleared before the release is sent, so a question asked while that release is handled finds no
  // press to end.
  pressWatch->pressed = nullptr;
  if (!w) return;
  // Released away from the control (outside it), the press clicks nothing.
  const QPointF away(-1, -1);
  QMouseEvent release(QEvent::MouseButtonRelease, away, w->mapToGlobal(away), pressWatch->button, Qt::NoButton,
                      pressWatch->modifiers);
  // ending lets the filter pass this release and blocks nested calls until delivery returns.
  pressWatch->ending = true;
  QCoreApplication::sendEvent(w.data(), &release);
  pressWatch->ending = false;
  // From here the filter swallows the rest of this press until its real last release or a new
  // press.
  pressWatch->ended = true;
  pressWatch->endedWidget = w;
  pressWatch->endedWindow = w ? w->window() : nullptr;
}

bool endingMousePress() { return pressWatch && pressWatch->ending; }

// ---- ScriptedDialogs ----

void ScriptedDialogs::answerOpen(const std::vector<std::string>& files, int filterIndex) {
  // Each answer call appends to a queue read in order by its matching call only, so open and save
  // answers never mix.
  open_.push_back(answerOf(files, filterIndex));
}

void ScriptedDialogs::answerSave(const std::string& path, int filterIndex) {
  save_.push_back(answerOf({path}, filterIndex));
}

void ScriptedDialogs::answerFileCancel(bool save) {
  FileAnswer a;
  a.cancelled = true;
  a.filterIndex = 0;  // replaced by the request's index when asked
  (save ? save_ : open_).push_back(a);
}

// Drops queued answers together with the log and the unanswered list.
void ScriptedDialogs::clear() {
  msgBox_.clear();
  input_.clear();
  open_.clear();
  save_.clear();
  font_.clear();
  folder_.clear();
  popup_.clear();
  choose_.clear();
  log_.clear();
  unanswered_.clear();
}

// Counts queued answers not yet consumed; log entries and unanswered texts are not included.
size_t ScriptedDialogs::pending() const {
  return msgBox_.size() + input_.size() + open_.size() + save_.size() + font_.size() + folder_.size() +
         popup_.size() + choose_.size();
}

int ScriptedDialogs::msgBox(const std::string& text, int style, const std::string& /*title*/) {
  // Every call is logged first, whether or not an answer is queued.
  log_.push_back({"msgBox", text, style, {}, {}});
  int code = 0;
  if (take(msgBox_, &code)) return code;
  // With no queued answer the text goes to unanswered_, and the box answers as if dismissed.
  unanswered_.push_back(text);
  return escapeAnswer(style);
}

std::string ScriptedDialogs::inputBox(const std::string& prompt, const std::string& /*title*/,
                                      const std::string& /*defaultText*/, bool* cancelled) {
  log_.push_back({"inputBox", prompt, 0, {}, {}});
  std::pair<std::string, bool> a;
  if (!take(input_, &a)) {
    unanswered_.push_back(prompt);
    // An exhausted queue counts as a cancel.
    a = {std::string(), true};
  }
  if (cancelled) *cancelled = a.second;
  // A queued cancel returns an empty string even when a text was queued with it.
  return a.second ? std::string() : a.first;
}

FileAnswer ScriptedDialogs::openFile(const FileRequest& r) {
  log_.push_back({"openFile", r.title, 0, r, {}});
  FileAnswer a;
  if (!take(open_, &a)) {
    unanswered_.push_back(r.title);
    return cancelledAnswer(r);
  }
  // A queued cancel takes the request's filter index, as the Qt dialog's cancel does.
  if (a.cancelled) a.filterIndex = r.filterIndex;
  return a;
}

FileAnswer ScriptedDialogs::saveFile(const FileRequest& r) {
  log_.push_back({"saveFile", r.title, 0, r, {}});
  FileAnswer a;
  if (!take(save_, &a)) {
    unanswered_.push_back(r.title);
    return cancelledAnswer(r);
  }
  if (a.cancelled) a.filterIndex = r.filterIndex;
  return a;
}

std::optional<FontChoice> ScriptedDialogs::chooseFont(const FontChoice& initial) {
  // The third log field records scalableOnly as 1 or 0.
  log_.push_back({"font", initial.name, initial.scalableOnly ? 1 : 0, {}, {}});
  std::optional<FontChoice> f;
  // A queued nullopt is consumed and answers as a cancel; unlike an empty queue, it adds nothing
  // to unanswered_.
  if (take(font_, &f)) return f;
  unanswered_.push_back(initial.name);
  return std::nullopt;
}

std::optional<std::string> ScriptedDialogs::chooseFolder(const std::string& title, const std::string& /*initial*/) {
  log_.push_back({"folder", title, 0, {}, {}});
  std::optional<std::string> f;
  if (take(folder_, &f)) return f;
  unanswered_.push_back(title);
  return std::nullopt;
}

int ScriptedDialogs::popupMenu(const std::vector<std::string>& captions) {
  const std::string text = joined(captions);
  log_.push_back({"popup", text, 0, {}, captions});
  int i = -1;
  // A queued index is returned as it is, without being checked against captions.
  if (take(popup_, &i)) return i;
  unanswered_.push_back(text);
  return -1;
}

int ScriptedDialogs::chooseItem(const std::string& title, const std::vector<std::string>& items) {
  log_.push_back({"choose", title, 0, {}, items});
  int i = -1;
  if (take(choose_, &i)) return i;
  unanswered_.push_back(title);
  return -1;
}

}  // namespace platform
