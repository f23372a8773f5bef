// Program folder, command line, End and the desktop questions.
#include "platform/app.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSysInfo>

#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/textfile.h"
#include "support/c_locale.h"

namespace {

using platform::App;

TEST(App, ProgramFolderOfTests) {
  const std::string folder = App::Path();
  ASSERT_FALSE(folder.empty());
  EXPECT_NE(folder.back(), '/');
  EXPECT_TRUE(platform::folderExists(folder));
  const char* pinned = std::getenv("QV_PROGRAM_FOLDER");
  if (pinned == nullptr || *pinned == '\0') {
    EXPECT_NE(folder.find("quorvale-test-"), std::string::npos) << folder;
  }
}

// A child that leaves through std::exit runs the process's exit-time cleanup, so the folder that
// App::Path names must still exist in the parent once the child has gone.
TEST(App, ChildLeavingThroughExitKeepsTheFolder) {
  const std::string folder = App::Path();
  // fork returns -1 on failure, and the assertion stops the test then; the child (pid 0) exits at
  // once with code 0.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) std::exit(0);
  int status = 0;
  // waitpid blocks until the child is reaped, so the folder check comes after every exit-time step
  // of the child has run.
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(platform::folderExists(folder));
}

// setPath drops one trailing separator and turns backslashes into slashes: "/tmp/some/where/"
// gives "/tmp/some/where", and "C:\Data\" gives "C:/Data". The path is restored so that later
// tests see the real folder.
TEST(App, SetPathDropsTrailingSlash) {
  const std::string saved = App::Path();
  App::setPath("/tmp/some/where/");
  EXPECT_EQ(App::Path(), "/tmp/some/where");
  App::setPath("C:\\Data\\");
  EXPECT_EQ(App::Path(), "C:/Data");
  App::setPath(saved);
  EXPECT_EQ(App::Path(), saved);
}

TEST(App, CommandLine) {
  const std::string saved = App::Command();
  // setCommand keeps the string exactly as given, quotes and spaces included.
  App::setCommand("\"/home/u/a b.trm\" -x");
  EXPECT_EQ(App::Command(), "\"/home/u/a b.trm\" -x");
  App::setCommand(saved);
}

// The application object gives the C library the environment's locale (French in a
// French session); the start keeps every category of it but the numeric one, which
// stays "C" so that no number the program reads or writes follows it.
TEST(App, TheStartKeepsTheCNumericConventions) {
  // The scope switches the C library to the French locale for this test alone. The decimal-point
  // check proves that ',' is in effect before init runs.
  test_support::CLocaleScope french(test_support::kFrenchLocale);
  ASSERT_TRUE(french.ok());
  ASSERT_EQ(test_support::cLibraryDecimalPoint(), ',');
  // init takes its command from argv, so the current command is saved here and put back after the
  // call.
  const std::string command = platform::App::Command();
  int argc = 1;
  char name[] = "quorvale";
  char* argv[] = {name, nullptr};
  platform::App::init(argc, argv);
  platform::App::setCommand(command);
  // After init, only LC_NUMERIC is back to "C" (decimal point '.'); LC_CTYPE and LC_TIME still
  // name the French locale.
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  EXPECT_EQ(test_support::cLibraryDecimalPoint(), '.');
  EXPECT_EQ(std::string(std::setlocale(LC_CTYPE, nullptr)), test_support::kFrenchLocale);
  EXPECT_EQ(std::string(std::setlocale(LC_TIME, nullptr)), test_support::kFrenchLocale);
}

// End calls the hook with the code and then throws EndRequested carrying that code. If the hook
// throws first, its own exception is the one that escapes. An empty hook is set at the end so that
// later tests get the default behaviour.
TEST(App, EndRunsTheHook) {
  int seen = -1;
  App::setEndHook([&seen](int code) { seen = code; });
  try {
    App::End(3);
    ADD_FAILURE() << "End returned";
  } catch (const platform::EndRequested& e) {
    EXPECT_EQ(e.code, 3);
  }
  EXPECT_EQ(seen, 3);
  App::setEndHook([](int code) { throw std::runtime_error("end " + std::to_string(code)); });
  try {
    App::End(4);
    ADD_FAILURE() << "End returned";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "end 4");
  }
  App::setEndHook({});
}

// With no hook, End ends the process with the code. It runs in a forked child so that the test
// runner survives, and the parent checks for a normal exit with status 7.
TEST(App, EndWithoutHookExitsAtOnce) {
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    App::setEndHook({});
    App::End(7);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
}

TEST(App, OsNameIsTheSystemsName) {
  EXPECT_EQ(App::OsName(), QSysInfo::prettyProductName().toStdString());
  EXPECT_FALSE(App::OsName().empty());
}

// The expected sizes use 15 twips per pixel; with no primary screen, a 1920 x 1080 screen is
// assumed, giving 28800 x 16200 twips.
TEST(App, ScreenSizeInTwips) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    EXPECT_EQ(App::ScreenWidth(), 1920.0 * 15.0);
    EXPECT_EQ(App::ScreenHeight(), 1080.0 * 15.0);
  } else {
    EXPECT_EQ(App::ScreenWidth(), screen->size().width() * 15.0);
    EXPECT_EQ(App::ScreenHeight(), screen->size().height() * 15.0);
  }
}

// Qt's own texts (message-box buttons, file dialogs) follow the language asked for;
// without a catalogue, or with none asked for, they are English.
TEST(App, QtTextsFollowTheLanguage) {
  const struct {
    const char* locale;
    bool loaded;
    const char* yes;
    const char* cancel;
    const char* lookIn;
  } cases[] = {
      {"fr", true, "&Oui", "Annuler", "Voir dans :"},  {"it", true, "&Sì", "Annulla", "Cerca in:"},
      {"es", true, "&Sí", "Cancelar", "Ver en:"},      {"de", true, "&Ja", "Abbrechen", "Suchen in:"},
      {"xx", false, "&Yes", "Cancel", "Look in:"},     {"", true, "&Yes", "Cancel", "Look in:"},
  };
  for (const auto& c : cases) {
    // "xx" has no catalogue, so setQtLanguage returns false and qtLanguage reads empty. "" returns
    // true and gives the English texts.
    EXPECT_EQ(App::setQtLanguage(c.locale), c.loaded) << c.locale;
    EXPECT_EQ(App::qtLanguage(), c.loaded ? c.locale : "");
    QMessageBox box;
    box.addButton(QMessageBox::Yes);
    box.addButton(QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().toStdString(), c.yes) << c.locale;
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().toStdString(), c.cancel) << c.locale;
    QFileDialog dialog;
    // Without the native dialog, Qt builds its own widget dialog, whose child label "lookInLabel"
    // can then be found by name.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const QLabel* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    ASSERT_NE(lookIn, nullptr);
    EXPECT_EQ(lookIn->text().toStdString(), c.lookIn) << c.locale;
  }
  // The language is reset to English so that the following tests see English Qt texts.
  App::setQtLanguage("");
}

TEST(App, OpenMissingDocumentFails) {
  std::string error;
  const std::string missing = App::Path() + "/absent-manual.pdf";
  EXPECT_FALSE(App::OpenDocument(missing, &error));
  EXPECT_NE(error.find(missing), std::string::npos) << error;
  error.clear();
  EXPECT_FALSE(App::OpenDocument("file://" + missing, &error));
  EXPECT_NE(error.find(missing), std::string::npos) << error;
  error.clear();
  EXPECT_FALSE(App::OpenDocument("", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
