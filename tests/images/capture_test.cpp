// Captures on the real main window (offscreen): capture names, the naming window,
// pasted pictures kept as captures, saving the picture and the screen copies, and
// acquisitions through SANE's virtual "test" device (tests/support/sane).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/text_tables.h"
#include "forms/main_window.h"
#include "forms/twain_prefixe.h"
#include "image_window_fixture.h"
#include "images/capture.h"
#include "images/capture_naming.h"
#include "images/image_files.h"
#include "images/image_list.h"
#include "images/image_state.h"
#include "images/picture_save.h"
#include "images/picture_view.h"
#include "platform/app.h"
#include "platform/clipboard.h"
#include "platform/scanner.h"
#include "platform/textfile.h"
#include "statwindow/stat_state.h"
#include "support/ordinary_user.h"
#include "support/user_input.h"

namespace {

using image_tests::ImageWindow;

// A clock whose date is 3 March 2024.
class PinnedDate final : public platform::Clock {
 public:
  // Each call moves the clock on by half a second from 1000, so the first call returns 1000.5 and
  // time always goes forward between calls.
  double monotonicSeconds() override { return now_ += 0.5; }
  // 43200 seconds after midnight is noon, the same for every call.
  double secondsSinceMidnight() override { return 43200.0; }
  // The comma operator sets all three fields in one statement, and the date never changes, so a
  // date inserted into a name is known in advance.
  void localDate(int* y, int* m, int* d) override { *y = 2024, *m = 3, *d = 3; }

 private:
  // Starting value of the counter that monotonicSeconds advances.
  double now_ = 1000.0;
};

// Fixture on the main window that points every capture folder at the test's own folder and fixes
// the naming settings, so the next capture is folder_/P1.bmp unless a test changes them. As the
// tests below show, index 0 of Sauve_Captures governs acquisitions and index 1 pasted pictures, so
// by default an acquisition is written and a paste is not.
class Captures : public ImageWindow {
 protected:
  void SetUp() override {
    ImageWindow::SetUp();
    // TearDown puts each of these values back.
    saved_ = {Prefixe_Capture, Prefixe_Capture2, Num_Capture, Nom_Auto, Sauve_Captures(0),
              Sauve_Captures(1), Rep_Data, Rep_Prog, platform::App::Path(), Alerte_W7};
    // A "prog" folder inside the test folder serves as both the application path and Rep_Prog, so
    // the program's own folder also lies inside the test folder.
    const std::filesystem::path prog = folder_ / "prog";
    std::filesystem::create_directories(prog);
    platform::App::setPath(prog.string());
    Rep_Prog = prog.string();
    Rep_Images = folder_.string();
    Rep_Data = folder_.string();
    Alerte_W7 = false;
    // With prefix "P" and number 1 the first capture name is "P1.bmp".
    Prefixe_Capture = "P";
    Prefixe_Capture2 = "TwainImg";
    Num_Capture = 1;
    Sauve_Captures(0) = true;
    Sauve_Captures(1) = false;
  }
  void TearDown() override {
    // Window state is reset first (clipboard, naming window, list frame, both screen-copy items),
    // then the saved globals are restored, all before the base fixture's TearDown runs, so the
    // next test starts from the same main window state.
    QVL& f = Qvl();
    platform::Clipboard::clear();
    FenTwainPrefixe().unload();
    f.FraListeImg.setVisible(false);
    // Items 1 and 2 are the two screen-copy choices, and a test may have ticked either by clicking
    // it.
    for (int i = 1; i <= 2; ++i) f.Mn_Copie_Ecran(i).setChecked(false);
    Prefixe_Capture = saved_.prefixe;
    Prefixe_Capture2 = saved_.prefixe2;
    Num_Capture = saved_.num;
    Nom_Auto = saved_.nomAuto;
    Sauve_Captures(0) = saved_.garde0;
    Sauve_Captures(1) = saved_.garde1;
    Rep_Data = saved_.repData;
    Rep_Prog = saved_.repProg;
    platform::App::setPath(saved_.path);
    Alerte_W7 = saved_.alerte;
    ImageWindow::TearDown();
  }
  // Full path of a name inside the test folder, the form in which capture paths and messages show
  // file names.
  std::string in(const std::string& name) const { return (folder_ / name).string(); }
  // Loads a written file; tests check isNull() to catch a missing or unreadable one.
  static platform::Picture decoded(const std::string& path) { return platform::Picture::load(path); }
  // The file names the save dialogs proposed, in order.
  std::vector<std::string> proposed() const {
    // Collects, in call order, the file name carried by each save dialog request in the recorded
    // log, skipping every other kind of dialog.
    std::vector<std::string> v;
    for (const auto& a : dialogs_->log())
      if (a.kind == "saveFile") v.push_back(a.request.fileName);
    return v;
  }

  // SetUp fills this by position from a brace list, so the field order must match that list.
  struct Saved {
    std::string prefixe, prefixe2;
    int num;
    bool nomAuto, garde0, garde1;
    std::string repData, repProg, path;
    bool alerte;
  } saved_;
};

// --- names ------------------------------------------------------------------------------

TEST_F(Captures, ProposedNames) {
  QVL& f = Qvl();
  struct Case {
    const char* prefix;
    int number;
    const char* capture;
    const char* twain;
  };
  // A capture name is the prefix, the number and ".bmp". The Twain name puts "Twain_" first and
  // stops at the first ".", so "a.b_" with 3 gives "a.b_3.bmp" but "Twain_a".
  const Case cases[] = {
      {"TwainImg_", 1, "TwainImg_1.bmp", "Twain_TwainImg_1"},
      {"X60__", 5, "X60__5.bmp", "Twain_X60__5"},
      {"", 12, "12.bmp", "Twain_12"},
      {"a.b_", 3, "a.b_3.bmp", "Twain_a"},   // the proposed name is cut at its first "."
  };
  for (const Case& c : cases) {
    Prefixe_Capture = c.prefix;
    Num_Capture = c.number;
    EXPECT_EQ(Nom_Capture_Suivant(), c.capture) << c.prefix;
    // The path is the name inside Rep_Images, which SetUp set to the test folder.
    EXPECT_EQ(Chemin_Capture_Suivant(), in(c.capture)) << c.prefix;
    EXPECT_EQ(Nom_Twain_Propose(), c.twain) << c.prefix;
  }
  // Screen copies: by kind while no file name is shown, else the image's name; the
  // statistics window's charts always by the chart shown.
  const int histogramme = Mode_Histogramme;
  // An empty file name caption makes kinds 1 and 2 fall back to their fixed names.
  f.labNomFic.setCaption("");
  EXPECT_EQ(Nom_Capture_Propose(1), "ecran_mesures");
  EXPECT_EQ(Nom_Capture_Propose(2), "ecran_diagramme");
  // Kind 3 follows Mode_Histogramme: -1 gives the histogram name and 0 the "Nuage" name. The
  // original value is put back afterwards.
  Mode_Histogramme = -1;
  EXPECT_EQ(Nom_Capture_Propose(3), "ecran_Histogramme");
  Mode_Histogramme = 0;
  EXPECT_EQ(Nom_Capture_Propose(3), "ecran_Nuage");
  Mode_Histogramme = histogramme;
  // Showing "spore.2.bmp" gives "ecran_spore", so the image name is also cut at its first ".".
  const std::string spore = bmp("spore.2.bmp", 60, 40);
  Ajoute_Image_Liste(spore);
  ASSERT_TRUE(appel_img_listchar(spore));
  for (int genre : {1, 2}) EXPECT_EQ(Nom_Capture_Propose(genre), "ecran_spore") << genre;
  // Kind 3 keeps the chart name even now that an image name is shown.
  Mode_Histogramme = 0;
  EXPECT_EQ(Nom_Capture_Propose(3), "ecran_Nuage");
  Mode_Histogramme = histogramme;
}

// Premier_Numero accepts a whole number from 0 to 32767, with spaces around it allowed. It gives
// -1 for anything else: 32768, a decimal, a sign, an exponent, letters or the empty string.
// "000012" is refused while "00012" gives 12.
TEST(CaptureNaming, FirstNumber) {
  const struct {
    const char* text;
    int number;
  } cases[] = {{"5", 5},     {" 7 ", 7},   {"0", 0},  {"32767", 32767}, {"32768", -1}, {"5.5", -1},
               {"-1", -1},   {"", -1},     {"abc", -1}, {"1e3", -1},    {"000012", -1}, {"00012", 12}};
  for (const auto& c : cases) EXPECT_EQ(Premier_Numero(c.text), c.number) << c.text;
}

// --- the naming window -------------------------------------------------------------------

TEST_F(Captures, NamingWindowShowsTheSettingsAndAppliesThemOnOK) {
  QVL& f = Qvl();
  // These settings differ from SetUp's so each control in the window can be checked against them.
  Nom_Auto = false;
  Prefixe_Capture = "TwainImg_";
  Num_Capture = 4;
  Sauve_Captures(1) = true;
  // Menu option 18 opens the naming window.
  user::click(f.MnuOpt(18));
  TwainPrefixe& w = FenTwainPrefixe();
  ASSERT_TRUE(w.visible());
  // Nom_Auto false selects the second option and shows Frame1, the part holding the prefix and
  // number.
  EXPECT_TRUE(w.Option1(1).value());
  EXPECT_TRUE(w.Frame1.visible());
  EXPECT_EQ(w.Text1(0).text(), "TwainImg_");
  EXPECT_EQ(w.Text1(1).text(), "4");
  EXPECT_EQ(w.Label1(2).caption(), "Répertoire : " + folder_.string());
  // Both check boxes mirror Sauve_Captures: index 0 was true from SetUp and index 1 was set just
  // above.
  EXPECT_EQ(w.Check1(0).value(), 1);
  EXPECT_EQ(w.Check1(1).value(), 1);
  EXPECT_TRUE(dialogs_->log().empty());   // loading checks nothing

  // The mode and the boxes act at once; the prefix and number only on OK.
  user::setValue(w.Option1(0), true);
  EXPECT_TRUE(Nom_Auto);
  EXPECT_FALSE(w.Frame1.visible());
  user::setValue(w.Check1(0), 0);
  EXPECT_FALSE(Sauve_Captures(0));
  w.Text1(0).setText("X60_");
  w.Text1(1).setText("5");
  EXPECT_EQ(Prefixe_Capture, "TwainImg_");
  // Command1(0) is OK. It hides the window, copies the typed prefix into both Prefixe_Capture and
  // Prefixe_Capture2, and stores the parsed number in Num_Capture.
  user::click(w.Command1(0));
  EXPECT_FALSE(w.visible());
  EXPECT_EQ(Prefixe_Capture, "X60_");
  EXPECT_EQ(Prefixe_Capture2, "X60_");
  EXPECT_EQ(Num_Capture, 5);
  // A menu acquisition then adds "_" to the prefix.
  Prefixe_Capture = Prefixe_Capture2 + "_";
  EXPECT_EQ(Chemin_Capture_Suivant(), in("X60__5.bmp"));
}

TEST_F(Captures, NamingWindowRefusesABadNumberAndANameAlreadyListed) {
  // Opens the naming window directly, without the menu.
  Affiche_TwainPrefixe();
  TwainPrefixe& w = FenTwainPrefixe();
  // "4.5" makes Premier_Numero give -1, so OK shows "Premier numéro invalide" and keeps both the
  // window and Num_Capture. Each queued answer serves one message box.
  w.Text1(1).setText("4.5");
  dialogs_->answerMsgBox(platform::vbOK);
  user::click(w.Command1(0));
  EXPECT_TRUE(w.visible());
  EXPECT_EQ(Num_Capture, 1);

  // A name the next captures write is already in the image list.
  Ajoute_Image_Liste(in("S_7.bmp"));
  w.Text1(1).setText("7");
  dialogs_->answerMsgBox(platform::vbOK);
  // Changing the text runs the check and shows the message once, and OK shows it again, so three
  // messages and three queued answers are expected in all.
  w.Text1(0).setText("S");   // the change check says so
  EXPECT_EQ(test_nom_chargeur(), -1);
  dialogs_->answerMsgBox(platform::vbOK);
  user::click(w.Command1(0));
  EXPECT_TRUE(w.visible());
  EXPECT_EQ(Prefixe_Capture, "P");
  EXPECT_EQ(messages(), (std::vector<std::string>{"Premier numéro invalide", "nom d'image déjà sdans le chargeur",
                                                   "nom d'image déjà sdans le chargeur"}));
  // Command1(1) closes without applying, so Num_Capture keeps its value of 1.
  user::click(w.Command1(1));   // Annule
  EXPECT_FALSE(w.visible());
  EXPECT_EQ(Num_Capture, 1);
}

TEST_F(Captures, NamingWindowAsksBeforeAnExistingFileAndInsertsTheDate) {
  // Pins the date so the inserted date text is known.
  platform::setClock(std::make_unique<PinnedDate>());
  Affiche_TwainPrefixe();
  TwainPrefixe& w = FenTwainPrefixe();
  ASSERT_TRUE(user::click(w.Option1(1)));   // "Votre choix": the prefix typed
  // Command3 writes the clock's date into the prefix box as year, month and day digits followed by
  // "_".
  ASSERT_TRUE(user::click(w.Command3));
  EXPECT_EQ(w.Text1(0).text(), "20240303_");

  // Q3.bmp now exists in the capture folder, so number 3 with prefix "Q" points at it, and a text
  // change asks before overwriting.
  bmp("Q3.bmp", 10, 10);
  w.Text1(1).setText("3");
  // No keeps the window open and applies nothing.
  dialogs_->answerMsgBox(platform::vbNo);   // No: the window stays
  w.Text1(0).setText("Q");
  EXPECT_TRUE(w.visible());
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0], " attention, le fichier " + in("Q3.bmp") + " existe déjà et sera écrasé. Continuer ?");
  // The next text change asks again. Yes hides the window, yet the prefix and number stay as SetUp
  // set them, since only OK applies them.
  dialogs_->answerMsgBox(platform::vbYes);   // Yes closes it without applying
  w.Text1(1).setText(" 3");
  EXPECT_FALSE(w.visible());
  EXPECT_EQ(Prefixe_Capture, "P");
  EXPECT_EQ(Num_Capture, 1);

  // "Changer le  répertoire": a cancel keeps the folder.
  Affiche_TwainPrefixe();
  // A cancelled folder choice leaves Rep_Images alone.
  dialogs_->answerFolder(std::nullopt);
  user::click(w.Command2);
  EXPECT_EQ(Rep_Images, folder_.string());
  // A chosen folder applies at once, to Rep_Images and to the label, with no OK needed.
  dialogs_->answerFolder(in("autre"));
  user::click(w.Command2);
  EXPECT_EQ(Rep_Images, in("autre"));
  EXPECT_EQ(w.Label1(2).caption(), "Répertoire : " + in("autre"));
}

// --- pasted pictures kept as captures ------------------------------------------------------

TEST_F(Captures, KeptPastesAreNumberedCapturesOfTheList) {
  QVL& f = Qvl();
  // Turns on keeping pastes as captures.
  Sauve_Captures(1) = true;
  for (int n = 1; n <= 2; ++n) {
    // Width 40 + n tells the passes apart: pass 1 writes P1.bmp 41 pixels wide and pass 2 writes
    // P2.bmp 42 wide.
    platform::Clipboard::setImage(platform::Picture::filled(40 + n, 30, 0x2040C0));
    // Takes the clipboard picture as the temporary image and, with pastes kept, also writes it as
    // the next numbered capture.
    Image_Temporaire();
    const std::string capture = in("P" + std::to_string(n) + ".bmp");
    const platform::Picture written = decoded(capture);
    ASSERT_FALSE(written.isNull()) << capture;
    EXPECT_EQ(written.widthPixels(), 40 + n);
    EXPECT_EQ(written.heightPixels(), 30);
    EXPECT_EQ(written.pixel(5, 5), 0x2040C0u);
    EXPECT_EQ(Img_Active, capture);
    // A paste empties the list first: the capture is its one image, selected.
    EXPECT_EQ(Index_Image, 1);
    EXPECT_EQ(f.ListIMGchar.listCount(), 1);
    EXPECT_EQ(f.ListIMGchar.listIndex(), 0);
    // The number goes up once the capture is written.
    EXPECT_EQ(Num_Capture, n + 1);
    EXPECT_TRUE(f.FraListeImg.visible());
    // The temporary image file is written as well as the capture.
    EXPECT_TRUE(platform::fileExists(Chemin_Image_Temporaire()));
  }
  // No save dialog or message box is shown at any step.
  EXPECT_TRUE(dialogs_->log().empty());
}

TEST_F(Captures, AnExistingCaptureFileAsksAndNoWritesNone) {
  QVL& f = Qvl();
  Sauve_Captures(1) = true;
  // A 7 x 7 file already holds the first capture name, P1.bmp.
  const std::string existing = bmp("P1.bmp", 7, 7);
  platform::Clipboard::setImage(platform::Picture::filled(40, 30, 0x2040C0));
  // No to the overwrite question: the file stays, the number stays at 1, and the naming window
  // opens so another name can be chosen.
  dialogs_->answerMsgBox(platform::vbNo);
  Image_Temporaire();
  EXPECT_EQ(messages(), std::vector<std::string>{" attention, le fichier " + existing +
                                                 " existe déjà et sera écrasé. Continuer ?"});
  EXPECT_EQ(decoded(existing).widthPixels(), 7);   // left whole
  EXPECT_EQ(Num_Capture, 1);
  EXPECT_TRUE(FenTwainPrefixe().visible());         // the naming window opened
  EXPECT_EQ(Img_Active, Chemin_Image_Temporaire());  // the paste is shown outside the list
  EXPECT_EQ(Index_Image, 0);
  EXPECT_EQ(f.ListIMGchar.listCount(), 0);

  // Yes replaces it.
  dialogs_->answerMsgBox(platform::vbYes);
  Image_Temporaire();
  EXPECT_EQ(decoded(existing).widthPixels(), 40);
  EXPECT_EQ(Img_Active, existing);
  EXPECT_EQ(Num_Capture, 2);
}

// A paste kept as a capture, as the ordinary user in a folder that user may write, over
// a capture file the user may not write: it is there, so the question is asked; Yes is
// refused with its cause and the file kept whole.
TEST_F(Captures, ACaptureFileTheUserMayNotWriteIsAskedAboutAndKept) {
  Sauve_Captures(1) = true;
  // Opens the test folder and the prog folder to every user, so the ordinary user can write in
  // both.
  ASSERT_EQ(chmod(folder_.c_str(), 0777), 0);
  ASSERT_EQ(chmod((folder_ / "prog").c_str(), 0777), 0);
  const std::string capture = in("P1.bmp");
  // Each case makes P1.bmp in a way the ordinary user may not write. A case that cannot be set up
  // here is skipped.
  for (const test_support::FileOfAUser& c : test_support::kFilesOfAUser) {
    SCOPED_TRACE(c.what);
    if (!test_support::makeFileOfAUser(capture, "ancienne", c)) continue;   // another user's file needs root
    // keptOf takes a snapshot of the file so it can be compared once the paste is over.
    const test_support::Kept avant = test_support::keptOf(capture);
    // The temporary image is removed and the dialog log cleared, so each case starts the same way.
    std::filesystem::remove(Chemin_Image_Temporaire());
    dialogs_->clear();
    // Yes to the overwrite question, then OK to the error message.
    dialogs_->answerMsgBox(platform::vbYes);
    dialogs_->answerMsgBox(platform::vbOK);
    platform::Clipboard::setImage(platform::Picture::filled(40, 30, 0x2040C0));
    {
      // Only the menu click inside this block runs as the ordinary user; the scope ends at the
      // closing brace.
      const test_support::OrdinaryUserScope asUser;
      ASSERT_TRUE(asUser.active());
      // Item 4 of the file menu pastes the clipboard picture.
      user::click(Qvl().MnuFIC(4));
    }
    // The error message is MSG(144) with the path, then the write error ending in the cause the
    // case expects.
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              " attention, le fichier " + capture + " existe déjà et sera écrasé. Continuer ?",
                              MSG(144) + capture + "\r\nImpossible d'enregistrer le fichier " + capture + " : " +
                                  c.cause}));
    EXPECT_TRUE(test_support::keptOf(capture) == avant);
    EXPECT_EQ(Num_Capture, 1);
  }
}

TEST_F(Captures, AFailedCaptureWriteShowsThePathAndKeepsTheNumber) {
  Sauve_Captures(1) = true;
  // A capture folder that does not exist makes the write fail.
  Rep_Images = in("no-such-folder");
  platform::Clipboard::setImage(platform::Picture::filled(40, 30, 0x2040C0));
  dialogs_->answerMsgBox(platform::vbOK);
  Image_Temporaire();
  ASSERT_EQ(messages().size(), 1u);
  // rfind at position 0 checks that the message starts with MSG(144), the path and a line break;
  // the text after that is not checked.
  EXPECT_EQ(messages()[0].rfind(MSG(144) + in("no-such-folder/P1.bmp") + "\r\n", 0), 0u) << messages()[0];
  EXPECT_EQ(Num_Capture, 1);
  EXPECT_EQ(Qvl().ListIMGchar.listCount(), 0);
  // The paste is still shown, from the temporary file, outside the list.
  EXPECT_EQ(Img_Active, Chemin_Image_Temporaire());
}

TEST_F(Captures, WithFiftyImagesTheCaptureIsWrittenButNotListed) {
  QVL& f = Qvl();
  // Ajoute_Image_Liste returns the position of each added name, 1 to kMaxImages, so the list ends
  // full. These paths need not exist.
  for (int i = 1; i <= kMaxImages; ++i) ASSERT_EQ(Ajoute_Image_Liste("/x/" + std::to_string(i) + ".bmp"), i);
  // Writes the capture file only; listing it is left to AjouteImageTwain.
  ASSERT_TRUE(Ecrit_Capture(platform::Picture::filled(20, 10, 0x808080)));
  dialogs_->answerMsgBox(platform::vbOK);
  // Adding to a full list fails: the message names the file and the box title carries error number
  // 9.
  AjouteImageTwain();
  EXPECT_EQ(decoded(in("P1.bmp")).widthPixels(), 20);
  EXPECT_EQ(messages(), std::vector<std::string>{"Problème de chargement du fichier image \r\n" + in("P1.bmp")});
  EXPECT_EQ(dialogs_->titles.back(), "Err number 9");
  // The file was written, so the number still advances to 2 even though the capture is not listed.
  EXPECT_EQ(Num_Capture, 2);
  EXPECT_EQ(f.ListIMGchar.listCount(), kMaxImages);
  // Position_Image gives -1 for a name not in the list.
  EXPECT_EQ(Position_Image(in("P1.bmp")), -1);
}

// --- saving the picture and screen copies --------------------------------------------------

TEST_F(Captures, SauveTwainWritesTheFullPictureOrTheFrame) {
  QVL& f = Qvl();
  const std::string source = bmp("full.bmp", 120, 90);
  Ajoute_Image_Liste(source);
  ASSERT_TRUE(appel_img_listchar(source));
  // The number stays 3 after both saves, so saving the picture uses no capture number.
  Prefixe_Capture = "TwainImg_";
  Num_Capture = 3;
  dialogs_->answerSave(in("a.bmp"));
  // MnuTwain(3) saves the whole image and MnuTwain(4) what Picture1 shows. Both propose the Twain
  // name plus ".bmp".
  user::click(f.MnuTwain(3));
  dialogs_->answerSave(in("b.bmp"));
  user::click(f.MnuTwain(4));
  EXPECT_EQ(proposed(), (std::vector<std::string>{"Twain_TwainImg_3.bmp", "Twain_TwainImg_3.bmp"}));
  const platform::Picture full = decoded(in("a.bmp"));
  EXPECT_EQ(full.widthPixels(), 120);
  EXPECT_EQ(full.heightPixels(), 90);
  const platform::Picture frame = decoded(in("b.bmp"));
  // The frame's size is that of the picture box's image, which the test compares against rather
  // than the 120 x 90 source.
  EXPECT_EQ(frame.widthPixels(), f.Picture1.image().widthPixels());
  EXPECT_EQ(frame.heightPixels(), f.Picture1.image().heightPixels());
  EXPECT_EQ(Num_Capture, 3);
}

TEST_F(Captures, CopyToFileSavesTheWorkingZone) {
  QVL& f = Qvl();
  const std::string source = bmp("spore.2.bmp", 120, 90);
  Ajoute_Image_Liste(source);
  ASSERT_TRUE(appel_img_listchar(source));
  // Neither item ticked (the start state): the working zone.
  dialogs_->answerSave(in("zone.bmp"));
  user::click(f.Mntool_a(3));
  EXPECT_EQ(proposed(), std::vector<std::string>{"ecran_spore.bmp"});
  const platform::Picture zone = decoded(in("zone.bmp"));
  ASSERT_FALSE(zone.isNull());
  EXPECT_EQ(zone.widthPixels(), f.Picture1.image().widthPixels());
  EXPECT_EQ(zone.heightPixels(), f.Picture1.image().heightPixels());
  // Matching size and a matching pixel show that the picture box's image was written.
  EXPECT_EQ(zone.pixel(3, 3), f.Picture1.image().pixel(3, 3));

  // The "Zone de travail" item, through the button; a cancel writes nothing.
  user::click(f.Mn_Copie_Ecran(2));
  EXPECT_TRUE(f.Mn_Copie_Ecran(2).checked());
  EXPECT_FALSE(f.Mn_Copie_Ecran(1).checked());
  // The cancelled dialog writes nothing under the proposed name.
  dialogs_->answerFileCancel(true);
  user::click(f.copie);
  EXPECT_FALSE(platform::fileExists(in("ecran_spore.bmp")));

  // A write that fails is shown.
  dialogs_->answerSave(in("no-such-folder/x.bmp"));
  dialogs_->answerMsgBox(platform::vbOK);
  // Sauve_Capture can be called directly with a kind. A path in a missing folder makes the write
  // fail with a message starting with MSG(144) and the path.
  Sauve_Capture("essai", 1);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].rfind(MSG(144) + in("no-such-folder/x.bmp"), 0), 0u);
}

TEST_F(Captures, ScreenCopyWritesTheScreenOrSaysThereIsNone) {
  QVL& f = Qvl();
  user::click(f.Mn_Copie_Ecran(1));
  EXPECT_TRUE(f.Mn_Copie_Ecran(1).checked());
  EXPECT_FALSE(f.Mn_Copie_Ecran(2).checked());
  platform::Picture ecran;
  std::string why;
  // GrabScreen may fail, for example offscreen, and then returns false with a reason in why. The
  // test checks whichever outcome this machine gives.
  const bool given = platform::App::GrabScreen(&ecran, &why);
  dialogs_->answerSave(in("screen.bmp"));
  // A message box is expected only when there is no screen copy, so OK is queued only then.
  if (!given) dialogs_->answerMsgBox(platform::vbOK);
  Sauve_Capture("essai", 1);
  if (given) {
    const platform::Picture written = decoded(in("screen.bmp"));
    EXPECT_EQ(written.widthPixels(), ecran.widthPixels());
    EXPECT_EQ(written.heightPixels(), ecran.heightPixels());
    EXPECT_TRUE(messages().empty());
  } else {
    // Without a screen copy the reason GrabScreen gave is shown and no file is written.
    EXPECT_EQ(messages(), std::vector<std::string>{why});
    EXPECT_FALSE(platform::fileExists(in("screen.bmp")));
  }
}

// A save dialog that stays on the screen after its answer until the windows under it
// repaint, as a real one does: it covers the picture box with magenta when it answers
// and goes at the next turn of the event loop.
class CoveringDialogs final : public image_tests::TitledDialogs {
 public:
  // Answers as the base class does, then puts a magenta top-level window over the picture box's
  // place on the screen and paints it at once. A zero-delay single shot hides it at the next turn
  // of the event loop. The timer is tied to the cover widget, so a cover replaced by a later call
  // is destroyed and its pending hide never runs.
  platform::FileAnswer saveFile(const platform::FileRequest& r) override {
    const platform::FileAnswer a = TitledDialogs::saveFile(r);
    const QWidget* boite = Qvl().Picture1.widget();
    cover_ = std::make_unique<QWidget>(nullptr, Qt::Dialog);
    cover_->setStyleSheet("background: #FF00FF");
    cover_->setGeometry(QRect(boite->mapToGlobal(QPoint(0, 0)), boite->size()));
    cover_->show();
    // Gets the cover drawn on the screen before the answer is returned to the caller.
    QCoreApplication::processEvents();
    QTimer::singleShot(0, cover_.get(), [w = cover_.get()] { w->hide(); });
    return a;
  }

 private:
  // Owns the current cover; assigning a new one deletes the previous one.
  std::unique_ptr<QWidget> cover_;
};

// With "Ecran" ticked the screen is taken once the save dialog has left it: nothing of
// the dialog is in the file, the picture box shows there as it does on the screen now.
TEST_F(Captures, ScreenCopyIsTakenOnceTheDialogHasGone) {
  QVL& f = Qvl();
  const std::string source = bmp("spore.bmp", 120, 90, 0x336699);
  Ajoute_Image_Liste(source);
  ASSERT_TRUE(appel_img_listchar(source));
  // setDialogs takes ownership, so the plain pointer used for queuing answers is taken before the
  // move.
  auto d = std::make_unique<CoveringDialogs>();
  dialogs_ = d.get();
  platform::setDialogs(std::move(d));
  // The test is skipped where no screen copy is possible.
  if (platform::Picture essai; !platform::App::GrabScreen(&essai)) GTEST_SKIP() << "no screen copy here";
  ASSERT_TRUE(user::click(f.Mn_Copie_Ecran(1)));
  dialogs_->answerSave(in("screen.bmp"));
  // With item 1 ticked, the tool menu's copy item takes the screen copy after the save dialog
  // answers.
  ASSERT_TRUE(user::choose(f.Mntool_a(3)));
  const platform::Picture written = decoded(in("screen.bmp"));
  platform::Picture maintenant;
  // A fresh grab, taken after the cover has been hidden, is what the written file must equal.
  ASSERT_TRUE(platform::App::GrabScreen(&maintenant));
  ASSERT_EQ(written.widthPixels(), maintenant.widthPixels());
  // Where the picture box lies on the screen, the copy shows what the screen shows now:
  // the picture, no magenta.
  const QWidget* boite = f.Picture1.widget();
  // The picture box's screen rectangle clipped to the copy's bounds, so every pixel read lies
  // inside both grabs.
  const QRect zone = QRect(boite->mapToGlobal(QPoint(0, 0)), boite->size()) &
                     QRect(0, 0, written.widthPixels(), written.heightPixels());
  ASSERT_FALSE(zone.isEmpty());
  int magenta = 0, differents = 0, image = 0;
  for (int y = zone.top(); y <= zone.bottom(); ++y) {
    for (int x = zone.left(); x <= zone.right(); ++x) {
      // A magenta pixel would mean the cover was copied, and a difference from the fresh grab
      // would mean the copy was taken too early. Pixels of the source colour 0x336699 show the
      // picture itself is there.
      magenta += written.pixel(x, y) == 0xFF00FF;
      differents += written.pixel(x, y) != maintenant.pixel(x, y);
      image += maintenant.pixel(x, y) == 0x336699;
    }
  }
  EXPECT_EQ(magenta, 0);
  EXPECT_EQ(differents, 0);
  EXPECT_GT(image, 0);
}

// --- acquisitions through SANE -------------------------------------------------------------

bool testBackendInstalled() {
  // Looks for the SANE test backend library, with or without its version suffix, in a fixed set of
  // library folders. Only stat is used, so nothing is loaded.
  for (const char* dir : {"/usr/lib/x86_64-linux-gnu/sane", "/usr/lib/aarch64-linux-gnu/sane", "/usr/lib/sane",
                          "/usr/lib64/sane", "/usr/local/lib/sane"}) {
    struct stat st;
    const std::string d(dir);
    if (stat((d + "/libsane-test.so.1").c_str(), &st) == 0 || stat((d + "/libsane-test.so").c_str(), &st) == 0)
      return true;
  }
  return false;
}

// Suite names begin "Scanner": these tests run under the scanner tests' time limit.
class ScannerCaptures : public Captures {
 protected:
  static void SetUpTestSuite() {
    // Runs once before the suite. It sets SANE_CONFIG_DIR, overwriting any earlier value, to the
    // sane folder under QV_TEST_SUPPORT.
    setenv("SANE_CONFIG_DIR", (std::string(QV_TEST_SUPPORT) + "/sane").c_str(), 1);
  }
  void SetUp() override {
    Captures::SetUp();
    // The base SetUp has already run, so TearDown still restores the globals when the test is
    // skipped.
    if (!testBackendInstalled()) GTEST_SKIP() << "SANE test backend (libsane-test) not installed";
    // No source is selected at the start; a test selects one through the menu or sets it directly.
    platform::Scanner::setSelectedSource("");
  }
  void TearDown() override {
    platform::Scanner::setSelectedSource("");
    Captures::TearDown();
  }
};

TEST_F(ScannerCaptures, TwoAcquisitionsWriteAndListNumberedCaptures) {
  QVL& f = Qvl();
  // The choice dialog answers with the first source, which is "test:0".
  dialogs_->answerChoose(0);
  // MnuTwain(1) selects the source and MnuTwain(2) acquires.
  user::click(f.MnuTwain(1));
  EXPECT_EQ(platform::Scanner::selectedSource(), "test:0");
  for (int n = 1; n <= 2; ++n) {
    user::click(f.MnuTwain(2));
    // Prefixe_Capture2 is "TwainImg" and a menu acquisition adds "_", so the captures are
    // TwainImg_1.bmp and TwainImg_2.bmp even though Prefixe_Capture was "P".
    const std::string capture = in("TwainImg_" + std::to_string(n) + ".bmp");
    const platform::Picture written = decoded(capture);
    ASSERT_FALSE(written.isNull()) << capture;
    // 20 x 15 mm at 75 dpi.
    EXPECT_EQ(written.widthPixels(), 59);
    EXPECT_EQ(written.heightPixels(), 44);
    EXPECT_EQ(Img_Active, capture);
    EXPECT_EQ(f.ListIMGchar.listCount(), n);
    EXPECT_EQ(f.ListImgAff.list(n - 1), "TwainImg_" + std::to_string(n) + ".bmp");
    EXPECT_EQ(Num_Capture, n + 1);
    // The acquired picture also goes to the clipboard.
    const platform::Picture clip = platform::Clipboard::getImage();
    EXPECT_EQ(clip.widthPixels(), 59);
  }
  EXPECT_EQ(Prefixe_Capture, "TwainImg_");
  EXPECT_EQ(messages(), std::vector<std::string>{});
}

TEST_F(ScannerCaptures, WithoutSavingThePictureIsShownOutsideTheList) {
  QVL& f = Qvl();
  Sauve_Captures(0) = false;
  // Command6 acquires here although no source was selected beforehand.
  user::click(f.Command6);
  EXPECT_EQ(Index_Image, 0);
  EXPECT_EQ(Img_Active, Chemin_Image_Temporaire());
  // With acquisitions not kept, the picture appears in picbase from the temporary file, with no
  // capture written and no number used.
  EXPECT_EQ(f.picbase.picture().widthPixels(), 59);
  EXPECT_EQ(f.ListIMGchar.listCount(), 0);
  EXPECT_EQ(Num_Capture, 1);
  EXPECT_FALSE(platform::fileExists(in("TwainImg_1.bmp")));
}

TEST_F(ScannerCaptures, NoDeviceGivesTheMessageAndChangesNothing) {
  QVL& f = Qvl();
  // A source name that no device answers to.
  platform::Scanner::setSelectedSource("nosuch:0");
  dialogs_->answerMsgBox(platform::vbOK);
  user::click(f.MnuTwain(2));
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].rfind("Echec de la capture Twain\r\n", 0), 0u);
  // The fixed start is followed by a non-empty reason.
  EXPECT_GT(messages()[0].size(), std::string("Echec de la capture Twain\r\n").size());   // the reason
  EXPECT_EQ(Num_Capture, 1);
  EXPECT_EQ(f.ListIMGchar.listCount(), 0);
  // Img_Active stays empty: nothing is shown.
  EXPECT_EQ(Img_Active, "");
  EXPECT_FALSE(platform::fileExists(in("TwainImg_1.bmp")));
}

}  // namespace
