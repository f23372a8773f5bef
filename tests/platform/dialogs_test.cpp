// Modal questions: the scripted answers tests rely on, the conversion of filter
// strings, and the Qt dialogs driven for real on the offscreen platform.

#include "platform/dialogs.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDevice>
#include <QInputDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <memory>

#include "platform/app.h"
#include "platform/controls.h"
#include "platform/flexgrid.h"
#include "platform/form.h"
#include "platform/picturebox.h"
#include "support/user_input.h"

namespace platform {
namespace {

// ---- scripted answers ----

TEST(ScriptedDialogs, YesNoScriptedNoGivesSeven) {
  ScriptedDialogs d;
  d.answerMsgBox(vbNo);
  EXPECT_EQ(d.msgBox("Continuer ?", vbYesNo + vbQuestion, ""), 7);
  EXPECT_TRUE(d.unanswered().empty());
  EXPECT_EQ(d.pending(), 0u);
}

TEST(ScriptedDialogs, AnswersComeInQueueOrderPerKind) {
  ScriptedDialogs d;
  d.answerMsgBox(vbYes);
  d.answerInput("12,5");
  d.answerMsgBox(vbNo);
  d.answerPopup(3);
  d.answerMsgBox(vbCancel);
  d.answerChoose(1);
  EXPECT_EQ(d.pending(), 6u);
  // Kinds keep their own queues: the input answer does not go to a message box.
  EXPECT_EQ(d.msgBox("a", vbYesNoCancel, ""), vbYes);
  EXPECT_EQ(d.msgBox("b", vbYesNoCancel, ""), vbNo);
  bool cancelled = true;
  EXPECT_EQ(d.inputBox("Valeur", "", "0", &cancelled), "12,5");
  EXPECT_FALSE(cancelled);
  EXPECT_EQ(d.msgBox("c", vbYesNoCancel, ""), vbCancel);
  EXPECT_EQ(d.chooseItem("Source", {"x", "y"}), 1);
  EXPECT_EQ(d.popupMenu({"a", "b", "c", "d"}), 3);
  EXPECT_EQ(d.pending(), 0u);
  EXPECT_TRUE(d.unanswered().empty());
}

TEST(ScriptedDialogs, LogsEveryQuestion) {
  ScriptedDialogs d;
  d.answerMsgBox(vbOK);
  d.answerPopup(0);
  d.answerOpen({"/data/a.jpg"});
  d.msgBox("Fichier absent", vbExclamation, "Titre");
  d.popupMenu({"Copier", "-", "\x01" "Coller"});
  FileRequest r;
  r.title = "Ouvrir une image";
  r.filter = "Images|*.jpg";
  r.filterIndex = 1;
  d.openFile(r);
  d.chooseItem("Sélection Source", {"A (a)", "B (b)"});

  const auto& log = d.log();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].kind, "msgBox");
  EXPECT_EQ(log[0].text, "Fichier absent");
  EXPECT_EQ(log[0].style, vbExclamation);
  EXPECT_EQ(log[1].kind, "popup");
  EXPECT_EQ(log[1].text, "Copier|-|\x01" "Coller");
  EXPECT_EQ(log[1].items.size(), 3u);
  EXPECT_EQ(log[2].kind, "openFile");
  EXPECT_EQ(log[2].text, "Ouvrir une image");
  EXPECT_EQ(log[2].request.filter, "Images|*.jpg");
  EXPECT_EQ(log[3].kind, "choose");
  EXPECT_EQ(log[3].text, "Sélection Source");
  EXPECT_EQ(log[3].items, (std::vector<std::string>{"A (a)", "B (b)"}));
  // The last question had no scripted answer.
  EXPECT_EQ(d.unanswered(), std::vector<std::string>{"Sélection Source"});
}

TEST(ScriptedDialogs, UnansweredQuestionsGetTheNeutralAnswer) {
  ScriptedDialogs d;
  // Neutral answer per button set: the answer Esc gives in the real box.
  const struct {
    int style;
    int answer;
  } cases[] = {
      {vbOKOnly, vbOK},           {vbOKCancel, vbCancel},          {vbAbortRetryIgnore, vbAbort},
      {vbYesNoCancel, vbCancel},  {vbYesNo, vbNo},                 {vbRetryCancel, vbCancel},
      {vbYesNo + vbCritical + vbDefaultButton2, vbNo},
  };
  for (const auto& c : cases) EXPECT_EQ(d.msgBox("q", c.style, ""), c.answer) << c.style;

  bool cancelled = false;
  EXPECT_EQ(d.inputBox("Nom", "", "défaut", &cancelled), "");
  EXPECT_TRUE(cancelled);
  FileRequest r;
  r.title = "Enregistrer";
  r.filterIndex = 2;
  const FileAnswer open = d.openFile(r);
  EXPECT_TRUE(open.cancelled);
  EXPECT_TRUE(open.files.empty());
  EXPECT_EQ(open.filterIndex, 2);
  EXPECT_TRUE(d.saveFile(r).cancelled);
  EXPECT_FALSE(d.chooseFont(FontChoice{}).has_value());
  EXPECT_FALSE(d.chooseFolder("Dossier", "/tmp").has_value());
  EXPECT_EQ(d.popupMenu({"a", "b"}), -1);
  EXPECT_EQ(d.chooseItem("Liste", {"a"}), -1);

  const std::vector<std::string> expected = {"q", "q", "q", "q", "q", "q", "q", "Nom", "Enregistrer",
                                             "Enregistrer", "MS Sans Serif", "Dossier", "a|b", "Liste"};
  EXPECT_EQ(d.unanswered(), expected);
}

TEST(ScriptedDialogs, FileAnswersCarryTheirFolder) {
  ScriptedDialogs d;
  d.answerOpen({"/data/spores/a.jpg", "/data/spores/b.jpg"}, 2);
  d.answerSave("C:\\Mesures\\trame.txt", 3);
  d.answerFileCancel(true);
  FileRequest r;
  r.filterIndex = 4;

  const FileAnswer open = d.openFile(r);
  EXPECT_FALSE(open.cancelled);
  EXPECT_EQ(open.folder, "/data/spores");
  EXPECT_EQ(open.files, (std::vector<std::string>{"/data/spores/a.jpg", "/data/spores/b.jpg"}));
  EXPECT_EQ(open.path(), "/data/spores/a.jpg");
  EXPECT_EQ(open.filterIndex, 2);

  const FileAnswer save = d.saveFile(r);
  EXPECT_FALSE(save.cancelled);
  EXPECT_EQ(save.folder, "C:/Mesures");
  EXPECT_EQ(save.path(), "C:/Mesures/trame.txt");
  EXPECT_EQ(save.filterIndex, 3);

  const FileAnswer cancel = d.saveFile(r);
  EXPECT_TRUE(cancel.cancelled);
  EXPECT_EQ(cancel.path(), "");
  EXPECT_EQ(cancel.filterIndex, 4);
  EXPECT_TRUE(d.unanswered().empty());
}

TEST(ScriptedDialogs, FontAndFolderAnswers) {
  ScriptedDialogs d;
  FontChoice f;
  f.name = "Arial";
  f.size = 12;
  f.bold = true;
  d.answerFont(f);
  d.answerFolder(std::string("/data/images"));
  d.answerFolder(std::nullopt);
  const auto font = d.chooseFont(FontChoice{});
  ASSERT_TRUE(font.has_value());
  EXPECT_EQ(font->name, "Arial");
  EXPECT_EQ(font->size, 12);
  EXPECT_TRUE(font->bold);
  EXPECT_EQ(d.chooseFolder("Choix", ""), std::optional<std::string>("/data/images"));
  // A scripted cancel is an answer, not an unanswered question.
  EXPECT_FALSE(d.chooseFolder("Choix", "").has_value());
  EXPECT_TRUE(d.unanswered().empty());
}

TEST(ScriptedDialogs, ClearForgetsEverything) {
  ScriptedDialogs d;
  d.answerMsgBox(vbYes);
  d.answerInput("x");
  d.inputBox("p", "", "", nullptr);
  d.popupMenu({"a"});
  d.clear();
  EXPECT_EQ(d.pending(), 0u);
  EXPECT_TRUE(d.log().empty());
  EXPECT_TRUE(d.unanswered().empty());
  EXPECT_EQ(d.msgBox("q", vbYesNo, ""), vbNo);
}

TEST(Dialogs, InstalledImplementationAnswersAndNullRestoresQt) {
  auto owned = std::make_unique<ScriptedDialogs>();
  ScriptedDialogs* scripted = owned.get();
  setDialogs(std::move(owned));
  scripted->answerMsgBox(vbRetry);
  EXPECT_EQ(installedDialogs(), scripted);
  EXPECT_EQ(MsgBox("Erreur de lecture", vbRetryCancel), vbRetry);
  ASSERT_EQ(scripted->log().size(), 1u);
  EXPECT_EQ(scripted->log()[0].text, "Erreur de lecture");
  setDialogs(nullptr);
  EXPECT_EQ(installedDialogs(), nullptr);
}

// ---- filter strings ----

TEST(Dialogs, FilterStringsBecomeQtFilterLists) {
  const struct {
    const char* original;
    const char* qt;
  } cases[] = {
      {"Images|*.bmp;*.jpg|Tous les fichiers (*.*)|*.*",
       "Images (*.bmp *.jpg);;Tous les fichiers (*.*) (*)"},
      {"Trame (*.txt)|*.txt", "Trame (*.txt) (*.txt)"},
      {"", ""},
      // A description without its pattern is dropped; an empty pattern takes every file.
      {"Texte|*.txt|Orphelin", "Texte (*.txt)"},
      {"Tout|", "Tout (*)"},
      {"Calibrage| *.cal ; *.CAL ", "Calibrage (*.cal *.CAL)"},
  };
  for (const auto& c : cases) EXPECT_EQ(qtFilterFromOriginal(c.original), c.qt) << c.original;
}

TEST(Dialogs, EscapeAnswerPerButtonSet) {
  EXPECT_EQ(escapeAnswer(vbOKOnly + vbInformation), vbOK);
  EXPECT_EQ(escapeAnswer(vbOKCancel), vbCancel);
  EXPECT_EQ(escapeAnswer(vbYesNo + vbDefaultButton2), vbNo);
  EXPECT_EQ(escapeAnswer(vbYesNoCancel + vbQuestion), vbCancel);
  EXPECT_EQ(escapeAnswer(vbRetryCancel), vbCancel);
  EXPECT_EQ(escapeAnswer(vbAbortRetryIgnore), vbAbort);
}

// ---- the Qt dialogs, driven offscreen ----

// Runs `act` on the first modal dialog (or pop-up menu) shown after construction,
// from inside its event loop. If none shows up, or `act` leaves it open, every
// visible dialog is rejected so that the test fails instead of waiting for ever.
class ModalDriver {
 public:
  explicit ModalDriver(std::function<void(QWidget*)> act, bool popup = false)
      : act_(std::move(act)), popup_(popup) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start();
  }
  ~ModalDriver() { timer_.stop(); }
  bool acted() const { return acted_; }

 private:
  void poll() {
    QWidget* w = popup_ ? QApplication::activePopupWidget() : QApplication::activeModalWidget();
    if (w && w->isVisible()) {
      timer_.stop();
      acted_ = true;
      QPointer<QWidget> guard(w);
      act_(w);
      // A failed check inside `act` leaves the dialog open: close it.
      if (guard && guard->isVisible()) closeAll();
      return;
    }
    if (++tries_ > 1000) {
      timer_.stop();
      closeAll();
    }
  }

  static void closeAll() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* d = qobject_cast<QDialog*>(top); d && d->isVisible()) d->reject();
      if (auto* m = qobject_cast<QMenu*>(top); m && m->isVisible()) m->close();
    }
  }

  QTimer timer_;
  std::function<void(QWidget*)> act_;
  bool popup_ = false;
  bool acted_ = false;
  int tries_ = 0;
};

// Hands a key press straight to the widget's event handler. Going through the
// application would first send a shortcut-override event, for which Qt creates a
// stand-in keyboard (offscreen registers none) owned by the application object.
void pressKey(QWidget* w, int key) {
  const QInputDevice keyboard(QStringLiteral("test keyboard"), 1, QInputDevice::DeviceType::Keyboard);
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, 0, 0, 0, QString(), false, 1, &keyboard);
  static_cast<QObject*>(w)->event(&press);
}

TEST(QtDialogs, MessageBoxNoButtonGivesSeven) {
  setDialogs(nullptr);
  QString text, title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  bool defaultIsNo = false;
  ModalDriver driver([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    text = box->text();
    title = box->windowTitle();
    icon = box->icon();
    defaultIsNo = box->defaultButton() == box->button(QMessageBox::No);
    box->button(QMessageBox::No)->click();
  });
  const int r = MsgBox("Ligne 1\r\nLigne 2", vbYesNo + vbQuestion + vbDefaultButton2);
  EXPECT_TRUE(driver.acted());
  EXPECT_EQ(r, 7);
  EXPECT_EQ(text, QString("Ligne 1\nLigne 2"));
  EXPECT_EQ(title, QString("Quorvale"));
  EXPECT_EQ(icon, QMessageBox::Question);
  EXPECT_TRUE(defaultIsNo);
}

TEST(QtDialogs, MessageBoxButtonsAndEscape) {
  setDialogs(nullptr);
  // Esc gives Cancel where there is one, else No, else OK.
  const struct {
    int style;
    int escape;
    int buttons;
  } cases[] = {
      {vbOKOnly + vbInformation, vbOK, 1},
      {vbOKCancel, vbCancel, 2},
      {vbYesNo + vbCritical, vbNo, 2},
      {vbYesNoCancel + vbExclamation, vbCancel, 3},
      {vbRetryCancel, vbCancel, 2},
  };
  for (const auto& c : cases) {
    int buttons = 0;
    QString title;
    ModalDriver driver([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_NE(box, nullptr);
      buttons = static_cast<int>(box->buttons().size());
      title = box->windowTitle();
      pressKey(box, Qt::Key_Escape);
    });
    EXPECT_EQ(dialogs().msgBox("Question", c.style, "Mesures"), c.escape) << c.style;
    EXPECT_EQ(buttons, c.buttons) << c.style;
    EXPECT_EQ(title, QString("Mesures"));
  }
}

TEST(QtDialogs, MessageBoxRetryButton) {
  setDialogs(nullptr);
  ModalDriver driver([](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    box->button(QMessageBox::Retry)->click();
  });
  EXPECT_EQ(dialogs().msgBox("Lecture impossible", vbAbortRetryIgnore, ""), vbRetry);
}

TEST(QtDialogs, InputBoxTypedAndCancelled) {
  setDialogs(nullptr);
  {
    QString shownDefault;
    ModalDriver driver([&](QWidget* w) {
      auto* dlg = qobject_cast<QInputDialog*>(w);
      ASSERT_NE(dlg, nullptr);
      shownDefault = dlg->textValue();
      dlg->setTextValue(QString::fromUtf8("Spore à 12,5 µm"));
      static_cast<QDialog*>(dlg)->accept();
    });
    bool cancelled = true;
    EXPECT_EQ(dialogs().inputBox("Nom ?", "", "défaut", &cancelled), "Spore à 12,5 µm");
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(shownDefault, QString::fromUtf8("défaut"));
  }
  {
    ModalDriver driver([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    bool cancelled = false;
    EXPECT_EQ(dialogs().inputBox("Nom ?", "", "défaut", &cancelled), "");
    EXPECT_TRUE(cancelled);
  }
}

TEST(QtDialogs, ChooseItemIndexOrMinusOne) {
  setDialogs(nullptr);
  {
    ModalDriver driver([](QWidget* w) {
      auto* combo = w->findChild<QComboBox*>();
      ASSERT_NE(combo, nullptr);
      EXPECT_FALSE(combo->isEditable());
      // Two entries with the same text: the index tells them apart.
      combo->setCurrentIndex(2);
      qobject_cast<QDialog*>(w)->accept();
    });
    EXPECT_EQ(dialogs().chooseItem("Sélection Source", {"A", "B", "A"}), 2);
  }
  {
    ModalDriver driver([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(dialogs().chooseItem("Sélection Source", {"A", "B"}), -1);
  }
  EXPECT_EQ(dialogs().chooseItem("Vide", {}), -1);
}

TEST(QtDialogs, PopupMenuIndexOrMinusOne) {
  setDialogs(nullptr);
  const std::vector<std::string> captions = {"Copier", "-", "\x01" "Coller", "Effacer"};
  {
    int actionCount = 0;
    bool pasteDisabled = false;
    QString pasteText;
    ModalDriver driver(
        [&](QWidget* w) {
          auto* menu = qobject_cast<QMenu*>(w);
          ASSERT_NE(menu, nullptr);
          const QList<QAction*> actions = menu->actions();
          actionCount = static_cast<int>(actions.size());
          ASSERT_EQ(actions.size(), 4);
          EXPECT_TRUE(actions[1]->isSeparator());
          pasteDisabled = !actions[2]->isEnabled();
          pasteText = actions[2]->text();
          menu->setActiveAction(actions[3]);
          pressKey(menu, Qt::Key_Return);
        },
        true);
    EXPECT_EQ(dialogs().popupMenu(captions), 3);
    EXPECT_EQ(actionCount, 4);
    EXPECT_TRUE(pasteDisabled);
    EXPECT_EQ(pasteText, QString("Coller"));
  }
  {
    ModalDriver driver([](QWidget* w) { pressKey(w, Qt::Key_Escape); }, true);
    EXPECT_EQ(dialogs().popupMenu(captions), -1);
  }
}

class QtFileDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    setDialogs(nullptr);
    ASSERT_TRUE(tmp_.isValid());
    root_ = QDir(tmp_.path()).canonicalPath();
    ASSERT_TRUE(QDir(root_).mkpath("sub"));
    for (const char* name : {"a.bmp", "b.txt", "sub/c.txt"}) {
      QFile f(root_ + "/" + name);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("x");
    }
  }
  std::string root() const { return root_.toStdString(); }

  QTemporaryDir tmp_;
  QString root_;
};

// Filters as the program's dialogs give them.
const std::string kFiltreAjouter =
    "Fic.images(*.bmp;*.jpg;*.gif;*.ico;*.dib;*.wmf)|*.bmp;*.jpg;*.gif;*.ico;*.dib;*.wmf|"
    "Bitmap (*.bmp)|*.bmp|JPEG (*.jpg)|*.jpg|GIF (*.gif)|*.gif|Icon (*.ico)|*.ico|DIB (*.dib)|*.dib|"
    "Windows Meta File (*.wmf)|*.wmf |Tous les fichiers (*.*)|*.*";
const std::string kFiltreOuvrirImage =
    "Fic.images(*.bmp;*.jpg;*.gif°)|*.bmp;*.jpg;*.gif|Tous les fichiers (*.*)|*.*";
const std::string kFiltreSauverTrame = "*.trm|*.trm|Tous les fichiers (*.*)|*.*";

// The file type box of a file dialog, as shown: every entry and the current one.
struct TypeBox {
  QStringList entries;
  QString current;
  bool reachable = false;  // showing and enabled
};

TypeBox typeBoxOf(QFileDialog* dlg) {
  TypeBox t;
  auto* combo = dlg->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  if (combo == nullptr) return t;
  for (int i = 0; i < combo->count(); ++i) t.entries << combo->itemText(i);
  t.current = combo->currentText();
  t.reachable = combo->isVisible() && combo->isEnabled();
  return t;
}

// The names the file list shows once the folder is read (files the type leaves out
// are not listed, or listed greyed: those are not counted), sorted.
QStringList listedNames(QFileDialog* dlg, const QStringList& expected) {
  auto* view = dlg->findChild<QListView*>(QStringLiteral("listView"));
  if (view == nullptr) return {QStringLiteral("<pas de liste>")};
  QStringList names;
  QElapsedTimer clock;
  clock.start();
  // The folder is read in the background: wait for the expected listing, at most 5 s.
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    names.clear();
    const QAbstractItemModel* m = view->model();
    for (int r = 0; r < m->rowCount(view->rootIndex()); ++r) {
      const QModelIndex i = m->index(r, 0, view->rootIndex());
      if (m->flags(i) & Qt::ItemIsEnabled) names << i.data().toString();
    }
    names.sort();
  } while (names != expected && clock.elapsed() < 5000);
  return names;
}

TEST_F(QtFileDialogs, OpenTakesProposedNameAndFilter) {
  QStringList filters;
  QString selectedFilter;
  bool nonNative = false;
  ModalDriver driver([&](QWidget* w) {
    auto* dlg = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dlg, nullptr);
    filters = dlg->nameFilters();
    selectedFilter = typeBoxOf(dlg).current;
    nonNative = dlg->testOption(QFileDialog::DontUseNativeDialog);
    static_cast<QDialog*>(dlg)->accept();
  });
  FileRequest r;
  r.title = "Ouvrir";
  r.filter = "Textes|*.txt|Images|*.bmp;*.jpg";
  r.filterIndex = 2;
  r.initialFolder = root();
  r.fileName = "a.bmp";
  const FileAnswer a = dialogs().openFile(r);
  ASSERT_TRUE(driver.acted());
  EXPECT_EQ(filters, QStringList({"Textes (*.txt)", "Images (*.bmp *.jpg)"}));
  EXPECT_EQ(selectedFilter, QString("Images"));
  EXPECT_TRUE(nonNative);
  EXPECT_FALSE(a.cancelled);
  EXPECT_EQ(a.files, std::vector<std::string>{root() + "/a.bmp"});
  EXPECT_EQ(a.folder, root());
  EXPECT_EQ(a.filterIndex, 2);
}

TEST_F(QtFileDialogs, TypeBoxShowsEachDescriptionAsGiven) {
  const struct {
    const char* dialog;
    std::string filter;
    int index;
    bool save;
    QStringList shown;
  } cases[] = {
      {"Ajouter", kFiltreAjouter, 1, false,
       {"Fic.images(*.bmp;*.jpg;*.gif;*.ico;*.dib;*.wmf)", "Bitmap (*.bmp)", "JPEG (*.jpg)", "GIF (*.gif)",
        "Icon (*.ico)", "DIB (*.dib)", "Windows Meta File (*.wmf)", "Tous les fichiers (*.*)"}},
      {"Ouvrir Image", kFiltreOuvrirImage, 1, false, {"Fic.images(*.bmp;*.jpg;*.gif°)", "Tous les fichiers (*.*)"}},
      {"Charger la trame", "*.trm|*.trm", 1, false, {"*.trm"}},
      {"archive du nuancier, sans filtre", "", 1, true, {""}},
      {"Sauver la Trame", kFiltreSauverTrame, 1, true, {"*.trm", "Tous les fichiers (*.*)"}},
      {"Sauver la Trame, second type", kFiltreSauverTrame, 2, true, {"*.trm", "Tous les fichiers (*.*)"}},
      {"couleurs", "*.Scn|*.Scn|", 1, true, {"*.Scn"}},
      {"résultats", "*.csv|*.csv|*.txt|*.txt|Tous les fichiers (*.*)|*.*", 3, false,
       {"*.csv", "*.txt", "Tous les fichiers (*.*)"}},
  };
  for (const auto& c : cases) {
    TypeBox box;
    ModalDriver driver([&](QWidget* w) {
      auto* dlg = qobject_cast<QFileDialog*>(w);
      ASSERT_NE(dlg, nullptr);
      box = typeBoxOf(dlg);
      static_cast<QDialog*>(dlg)->reject();
    });
    FileRequest r;
    r.filter = c.filter;
    r.filterIndex = c.index;
    r.initialFolder = root();
    const FileAnswer a = c.save ? dialogs().saveFile(r) : dialogs().openFile(r);
    ASSERT_TRUE(driver.acted()) << c.dialog;
    EXPECT_TRUE(box.reachable) << c.dialog;
    EXPECT_EQ(box.entries, c.shown) << c.dialog;
    EXPECT_EQ(box.current, c.shown.value(c.index - 1)) << c.dialog;
    EXPECT_TRUE(a.cancelled) << c.dialog;
  }
}

// The type chosen in the box with the arrow keys picks the files listed, and its
// index comes back with the file.
TEST_F(QtFileDialogs, ChosenTypeFiltersAndItsIndexComesBack) {
  for (const char* name : {"c.jpg", "d.trm"}) {
    QFile f(root_ + "/" + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const struct {
    const char* what;
    std::string filter;
    bool save;
    int downs;  // arrow presses from the first type
    QString chosen;
    QStringList listed;
    QString typed;
    int index;
  } cases[] = {
      {"Ajouter, images", kFiltreAjouter, false, 0, "Fic.images(*.bmp;*.jpg;*.gif;*.ico;*.dib;*.wmf)",
       {"a.bmp", "c.jpg", "sub"}, "a.bmp", 1},
      {"Ajouter, JPEG", kFiltreAjouter, false, 2, "JPEG (*.jpg)", {"c.jpg", "sub"}, "c.jpg", 3},
      {"Ajouter, Bitmap", kFiltreAjouter, false, 1, "Bitmap (*.bmp)", {"a.bmp", "sub"}, "a.bmp", 2},
      {"Ajouter, tous", kFiltreAjouter, false, 7, "Tous les fichiers (*.*)",
       {"a.bmp", "b.txt", "c.jpg", "d.trm", "sub"}, "b.txt", 8},
      {"Sauver la Trame", kFiltreSauverTrame, true, 0, "*.trm", {"d.trm", "sub"}, "d.trm", 1},
      {"Sauver la Trame, tous", kFiltreSauverTrame, true, 1, "Tous les fichiers (*.*)",
       {"a.bmp", "b.txt", "c.jpg", "d.trm", "sub"}, "b.txt", 2},
      {"sans filtre", "", true, 0, "", {"a.bmp", "b.txt", "c.jpg", "d.trm", "sub"}, "d.trm", 1},
  };
  for (const auto& c : cases) {
    QString chosen;
    QStringList listed;
    ModalDriver driver([&](QWidget* w) {
      auto* dlg = qobject_cast<QFileDialog*>(w);
      ASSERT_NE(dlg, nullptr);
      auto* combo = dlg->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      ASSERT_NE(combo, nullptr);
      ASSERT_TRUE(combo->isVisible() && combo->isEnabled());
      for (int i = 0; i < c.downs; ++i) pressKey(combo, Qt::Key_Down);
      chosen = combo->currentText();
      listed = listedNames(dlg, c.listed);
      auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(edit, nullptr);
      edit->setText(c.typed);
      static_cast<QDialog*>(dlg)->accept();
    });
    FileRequest r;
    r.filter = c.filter;
    r.initialFolder = root();
    const FileAnswer a = c.save ? dialogs().saveFile(r) : dialogs().openFile(r);
    ASSERT_TRUE(driver.acted()) << c.what;
    EXPECT_EQ(chosen, c.chosen) << c.what;
    EXPECT_EQ(listed, c.listed) << c.what;
    EXPECT_FALSE(a.cancelled) << c.what;
    EXPECT_EQ(a.path(), root() + "/" + c.typed.toStdString()) << c.what;
    EXPECT_EQ(a.filterIndex, c.index) << c.what;
  }
}

TEST_F(QtFileDialogs, SaveInSubFolderWithBackslashAndNoOverwriteQuestion) {
  bool noConfirm = false;
  ModalDriver driver([&](QWidget* w) {
    auto* dlg = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dlg, nullptr);
    noConfirm = dlg->testOption(QFileDialog::DontConfirmOverwrite);
    static_cast<QDialog*>(dlg)->accept();
  });
  FileRequest r;
  r.filter = "Textes|*.txt";
  r.initialFolder = root();
  r.fileName = "sub\\c.txt";  // an existing file: the dialog must not ask itself
  const FileAnswer a = dialogs().saveFile(r);
  ASSERT_TRUE(driver.acted());
  EXPECT_TRUE(noConfirm);
  EXPECT_FALSE(a.cancelled);
  EXPECT_EQ(a.path(), root() + "/sub/c.txt");
  EXPECT_EQ(a.folder, root() + "/sub");
  EXPECT_EQ(a.filterIndex, 1);
}

TEST_F(QtFileDialogs, MultiSelectGivesEveryFileInTheProgramFolder) {
  // No initial folder: the dialog opens in the program folder (a fresh folder in tests).
  const QString programFolder = QDir(QString::fromStdString(App::Path())).canonicalPath();
  for (const char* name : {"x.jpg", "y.jpg"}) {
    QFile f(programFolder + "/" + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  QString shownFolder;
  bool several = false;
  ModalDriver driver([&](QWidget* w) {
    auto* dlg = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dlg, nullptr);
    shownFolder = dlg->directory().canonicalPath();
    several = dlg->fileMode() == QFileDialog::ExistingFiles;
    auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("\"x.jpg\" \"y.jpg\""));
    static_cast<QDialog*>(dlg)->accept();
  });
  FileRequest r;
  r.filter = "Images|*.jpg";
  r.multiSelect = true;
  const FileAnswer a = dialogs().openFile(r);
  ASSERT_TRUE(driver.acted());
  EXPECT_EQ(shownFolder, programFolder);
  EXPECT_TRUE(several);
  EXPECT_FALSE(a.cancelled);
  const std::string folder = programFolder.toStdString();
  EXPECT_EQ(a.files, (std::vector<std::string>{folder + "/x.jpg", folder + "/y.jpg"}));
  EXPECT_EQ(a.folder, folder);
}

TEST_F(QtFileDialogs, CancelIsToldApart) {
  ModalDriver driver([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  FileRequest r;
  r.initialFolder = root();
  r.filterIndex = 3;
  const FileAnswer a = dialogs().openFile(r);
  ASSERT_TRUE(driver.acted());
  EXPECT_TRUE(a.cancelled);
  EXPECT_TRUE(a.files.empty());
  EXPECT_EQ(a.filterIndex, 3);
}

TEST_F(QtFileDialogs, ChooseFolderReturnsTheFolderOrNothing) {
  {
    ModalDriver driver([](QWidget* w) {
      auto* dlg = qobject_cast<QFileDialog*>(w);
      ASSERT_NE(dlg, nullptr);
      static_cast<QDialog*>(dlg)->accept();
    });
    const auto folder = dialogs().chooseFolder("Choix d'un répertoire", root() + "/sub");
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(*folder, root() + "/sub");
  }
  {
    ModalDriver driver([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_FALSE(dialogs().chooseFolder("Choix", root()).has_value());
  }
}

// A pop-up menu that a press opens takes that press's moves and release: the item the
// button is let go over is chosen, and the pressed button hears nothing more.
TEST(ModalPress, APopupMenuOpenedByAPressTakesItsRelease) {
  setDialogs(nullptr);
  Form f("frmPressPopup");
  f.move(0, 0, 6000, 6000);
  CommandButton button(f, "Command1");
  button.move(450, 450, 1500, 450);
  f.show();
  int chosen = -2, ups = 0, clicks = 0;
  button.onMouseDown = [&](int, int, double, double) { chosen = dialogs().popupMenu({"Copier", "Effacer"}); };
  button.onMouseUp = [&](int, int, double, double) { ++ups; };
  button.onClick = [&] { ++clicks; };
  ModalDriver driver(
      [](QWidget* w) {
        auto* menu = qobject_cast<QMenu*>(w);
        ASSERT_NE(menu, nullptr);
        const QPoint item = menu->actionGeometry(menu->actions().at(1)).center();
        user::moveHeld(menu, item);
        user::release(menu, item);
      },
      true);
  const QPoint p(50, 15);
  ASSERT_TRUE(user::press(button.widget(), p));
  EXPECT_TRUE(driver.acted());
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(ups, 0);
  EXPECT_EQ(clicks, 0);
  f.unload();
}

// The type a folder shows in the detailed view of every file dialog: "Dossier" while
// Qt's texts are French (its French catalogue lacks the word), Qt's own word while they
// are English.
TEST_F(QtFileDialogs, AFolderIsTypedInTheLanguageOfQtTexts) {
  const std::string before = App::qtLanguage();
  const struct {
    const char* language;
    const char* dialog;
    const char* type;
  } rows[] = {
      {"fr", "open", "Dossier"}, {"fr", "save", "Dossier"}, {"fr", "folder", "Dossier"},
      {"", "open", "Folder"},    {"", "folder", "Folder"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.language) + " " + r.dialog);
    ASSERT_TRUE(App::setQtLanguage(r.language));
    QString type;
    ModalDriver driver([&](QWidget* w) {
      auto* dlg = qobject_cast<QFileDialog*>(w);
      ASSERT_NE(dlg, nullptr);
      auto* view = dlg->findChild<QTreeView*>(QStringLiteral("treeView"));
      ASSERT_NE(view, nullptr);
      // The view's Type column, once the folder is read (in the background, 5 s at most).
      QElapsedTimer clock;
      clock.start();
      do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        const QAbstractItemModel* m = view->model();
        for (int row = 0; row < m->rowCount(view->rootIndex()); ++row) {
          if (m->index(row, 0, view->rootIndex()).data().toString() != QStringLiteral("sub")) continue;
          type = m->index(row, 2, view->rootIndex()).data().toString();
        }
      } while (type.isEmpty() && clock.elapsed() < 5000);
      static_cast<QDialog*>(dlg)->reject();
    });
    FileRequest req;
    req.initialFolder = root();
    req.filter = "Tous les fichiers (*.*)|*.*";
    if (std::string(r.dialog) == "open") dialogs().openFile(req);
    if (std::string(r.dialog) == "save") dialogs().saveFile(req);
    if (std::string(r.dialog) == "folder") dialogs().chooseFolder("Choix d'un répertoire", root());
    EXPECT_TRUE(driver.acted());
    EXPECT_EQ(type.toStdString(), r.type);
  }
  App::setQtLanguage(before);
}

TEST(QtDialogs, ChooseFontKeepsStyleAndColour) {
  setDialogs(nullptr);
  FontChoice initial;
  initial.size = 12;
  initial.bold = true;
  initial.underline = true;
  initial.colour = 0x0000FF;
  {
    ModalDriver driver([](QWidget* w) {
      auto* dlg = qobject_cast<QFontDialog*>(w);
      ASSERT_NE(dlg, nullptr);
      static_cast<QDialog*>(dlg)->accept();
    });
    const auto f = dialogs().chooseFont(initial);
    ASSERT_TRUE(f.has_value());
    EXPECT_TRUE(f->bold);
    EXPECT_TRUE(f->underline);
    EXPECT_FALSE(f->italic);
    EXPECT_DOUBLE_EQ(f->size, 12);
    EXPECT_EQ(f->colour, 0x0000FFu);
    EXPECT_FALSE(f->name.empty());
  }
  {
    ModalDriver driver([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_FALSE(dialogs().chooseFont(initial).has_value());
  }
}

// ---- a box that opens ends the mouse press under way ----

// Qt's message boxes, each read for `seconds` before its OK is clicked as a user clicks
// it; `whenShown` runs as the first one shows (the user letting the mouse button go
// meanwhile, which the window under the box never hears). From the fourth box on, a
// cascade, each is answered at once so that a failing test ends.
class BoxReader {
 public:
  BoxReader(double seconds, std::function<void()> whenShown)
      : seconds_(seconds), whenShown_(std::move(whenShown)) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start();
  }
  int boxes() const { return static_cast<int>(seen_.size()); }

 private:
  void poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (busy_ || !box || !box->isVisible()) return;
    if (!seen_.contains(box)) {
      seen_ << box;
      shown_.restart();
      if (seen_.size() == 1 && whenShown_) whenShown_();
    }
    if (seen_.size() <= 3 && shown_.elapsed() < seconds_ * 1000) return;
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    if (!ok) return;
    busy_ = true;
    user::pressAndRelease(ok, ok->rect().center());
    busy_ = false;
  }

  double seconds_;
  std::function<void()> whenShown_;
  QTimer timer_;
  QElapsedTimer shown_;
  QList<QPointer<QMessageBox>> seen_;
  bool busy_ = false;
};

// A vertical scroll bar 0 to 100 in a shown form, counting its events.
struct BarForm {
  BarForm() {
    form.move(0, 0, 6000, 6000);
    bar.move(600, 300, 255, 3000);
    bar.setMin(0);
    bar.setMax(100);
    bar.setLargeChange(10);
    bar.onChange = [this] { event(&changes, opensOnChange); };
    bar.onScroll = [this] { event(&scrolls, opensOnScroll); };
    form.show();
  }
  ~BarForm() { form.unload(); }
  void event(int* count, bool opens) {
    ++*count;
    if (!opens) return;
    valueAtBox = bar.value();
    MsgBox(" nombre de mesures insuffisant (<=2)");
  }
  Form form{"frmPressEnd"};
  VScrollBar bar{form, "VScroll1"};
  bool opensOnChange = false, opensOnScroll = false;
  int changes = 0, scrolls = 0, valueAtBox = -1;
};

enum class Reading { Scripted, Held, LetGo };

// One click on the arrow, or the arrow held for a second, whose Change opens
// a box: one box, one step; the press repeats only when no box opens. A thumb dragged
// three times, whose Scroll opens a box: one box, the thumb stays where the box found
// it and the moves and the release after it reach nothing; whose Change opens one (at
// the release): one box after the three steps. Each with the box answered at once by
// the script, or Qt's box read for 0.7 s, the button held through it or let go while it
// shows.
TEST(ModalPress, ABoxEndsTheScrollBarPress) {
  struct Row {
    const char* what;
    user::BarPart part;
    bool opensOnChange, opensOnScroll;
    Reading reading;
    int boxes, changes, scrolls;   // changes -1: the arrow repeats (more than 5)
  };
  using user::BarPart;
  const Row rows[] = {
      {"flèche tenue, pas de boîte", BarPart::AddArrow, false, false, Reading::Scripted, 0, -1, 0},
      {"flèche tenue, Change répondu", BarPart::AddArrow, true, false, Reading::Scripted, 1, 1, 0},
      {"flèche tenue pendant la boîte", BarPart::AddArrow, true, false, Reading::Held, 1, 1, 0},
      {"flèche lâchée pendant la boîte", BarPart::AddArrow, true, false, Reading::LetGo, 1, 1, 0},
      {"curseur, pas de boîte", BarPart::Thumb, false, false, Reading::Scripted, 0, 1, 3},
      {"curseur, Scroll répondu", BarPart::Thumb, false, true, Reading::Scripted, 1, 0, 1},
      {"curseur tenu pendant la boîte", BarPart::Thumb, false, true, Reading::Held, 1, 0, 1},
      {"curseur lâché pendant la boîte", BarPart::Thumb, false, true, Reading::LetGo, 1, 0, 1},
      {"curseur, Change au lâcher", BarPart::Thumb, true, false, Reading::Scripted, 1, 1, 3},
      {"curseur, Change au lâcher, boîte lue", BarPart::Thumb, true, false, Reading::Held, 1, 1, 3},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    auto owned = std::make_unique<ScriptedDialogs>();
    ScriptedDialogs* script = owned.get();
    if (r.reading == Reading::Scripted) {
      script->answerMsgBox(vbOK);
      setDialogs(std::move(owned));
    } else {
      setDialogs(nullptr);
      script = nullptr;
    }
    BarForm f;
    f.opensOnChange = r.opensOnChange;
    f.opensOnScroll = r.opensOnScroll;
    QWidget* w = f.bar.widget();
    const QPoint start = user::pointOf(f.bar, r.part);
    QPoint at = start;
    BoxReader reader(0.7, [&] {
      if (r.reading == Reading::LetGo) user::release(w, at);
    });
    QElapsedTimer held;
    held.start();
    ASSERT_TRUE(user::press(w, start));
    int valueAfterSteps = -1;
    if (r.part == BarPart::Thumb) {
      for (int step = 1; step <= 3; ++step) {
        at = start + QPoint(0, 15 * step);
        user::moveHeld(w, at);
      }
      valueAfterSteps = f.bar.value();
    }
    // The user holds the button a second in all (unless let go already), past the
    // delay before an arrow repeats.
    if (held.elapsed() < 1000) user::wait((1000 - held.elapsed()) / 1000.0);
    if (r.reading != Reading::LetGo) user::release(w, at);
    user::wait(0.2);

    const int boxes = script ? static_cast<int>(script->log().size()) : reader.boxes();
    EXPECT_EQ(boxes, r.boxes);
    EXPECT_EQ(f.scrolls, r.scrolls);
    if (r.changes < 0) {
      EXPECT_GT(f.changes, 5);
      EXPECT_EQ(f.bar.value(), f.changes);
    } else {
      EXPECT_EQ(f.changes, r.changes);
    }
    if (r.part == BarPart::AddArrow && r.changes >= 0) {
      EXPECT_EQ(f.bar.value(), 1);
    }
    // A drag ended by its box stays where the box found it; otherwise the thumb ends
    // where it was let go, three steps on.
    if (r.part == BarPart::Thumb && r.opensOnScroll) {
      EXPECT_GT(f.valueAtBox, 0);
      EXPECT_EQ(f.bar.value(), f.valueAtBox);
    }
    if (r.part == BarPart::Thumb && !r.opensOnScroll) {
      EXPECT_GT(valueAfterSteps, 5);
      EXPECT_EQ(f.bar.value(), valueAfterSteps);
    }
  }
  setDialogs(nullptr);
}

// The program's own controls whose MouseDown opens a box: the release and the moves of
// that press reach nothing (no MouseUp, no Click, no move with the button down), while
// the same press with no box gives them all.
TEST(ModalPress, ABoxEndsTheControlsPress) {
  Form f("frmPressDown");
  f.move(0, 0, 6000, 6000);
  CommandButton button(f, "Command1");
  button.move(450, 450, 1500, 450);
  Label label(f, "Label1");
  label.move(450, 1200, 1500, 300);
  PictureBox picture(f, "Picture1");
  picture.move(2250, 450, 1500, 1200);
  ImageBox image(f, "Image1");
  image.move(2250, 1950, 900, 600);
  FlexGrid grid(f, "Grid1");
  grid.move(450, 3000, 2250, 1200);
  grid.setFixedRows(0);
  grid.setFixedCols(0);
  grid.setRows(2);
  grid.setCols(2);
  f.show();

  struct Counts {
    int downs = 0, ups = 0, heldMoves = 0, clicks = 0;
  };
  struct Row {
    const char* what;
    QWidget* control;
    QPoint p;   // in the control
    MouseHandler* down;
    MouseHandler* up;
    MouseHandler* move;
    std::function<void()>* click;   // nullptr: the control has none
  };
  const Row rows[] = {
      {"bouton", button.widget(), {50, 15}, &button.onMouseDown, &button.onMouseUp, &button.onMouseMove,
       &button.onClick},
      {"étiquette", label.widget(), {50, 10}, &label.onMouseDown, &label.onMouseUp, &label.onMouseMove,
       &label.onClick},
      {"image", picture.widget(), {50, 40}, &picture.onMouseDown, &picture.onMouseUp, &picture.onMouseMove,
       &picture.onClick},
      {"cadre d'image", image.widget(), {30, 20}, &image.onMouseDown, &image.onMouseUp, &image.onMouseMove,
       &image.onClick},
      {"grille", grid.widget(), {20, 10}, &grid.onMouseDown, &grid.onMouseUp, &grid.onMouseMove, &grid.onClick},
      {"fenêtre", f.clientWidget(), {350, 350}, &f.onMouseDown, &f.onMouseUp, &f.onMouseMove, nullptr},
  };
  for (const Row& r : rows) {
    for (const bool opens : {true, false}) {
      SCOPED_TRACE(std::string(r.what) + (opens ? ", avec boîte" : ", sans boîte"));
      auto owned = std::make_unique<ScriptedDialogs>();
      ScriptedDialogs* script = owned.get();
      script->answerMsgBox(vbOK);
      setDialogs(std::move(owned));
      Counts n;
      *r.down = [&](int, int, double, double) {
        ++n.downs;
        if (opens) MsgBox("Grille pleine");
      };
      *r.up = [&](int, int, double, double) { ++n.ups; };
      *r.move = [&](int b, int, double, double) { n.heldMoves += b != 0; };
      if (r.click) *r.click = [&] { ++n.clicks; };
      // The widget under the point: the one shown inside a picture box or a grid.
      QWidget* w = r.control->childAt(r.p) ? r.control->childAt(r.p) : r.control;
      const QPoint at = w->mapFrom(r.control, r.p);
      ASSERT_TRUE(user::press(w, at));
      user::moveHeld(w, at + QPoint(2, 2));
      user::release(w, at + QPoint(2, 2));
      user::wait(0.05);
      EXPECT_EQ(static_cast<int>(script->log().size()), opens ? 1 : 0);
      EXPECT_EQ(n.downs, 1);
      EXPECT_EQ(n.ups, opens ? 0 : 1);
      EXPECT_EQ(n.heldMoves, opens ? 0 : 1);
      if (r.click) {
        EXPECT_EQ(n.clicks, opens ? 0 : 1);
      }
      *r.down = nullptr;
      *r.up = nullptr;
      *r.move = nullptr;
      if (r.click) *r.click = nullptr;
    }
  }
  f.unload();
  setDialogs(nullptr);
}

}  // namespace
}  // namespace platform
