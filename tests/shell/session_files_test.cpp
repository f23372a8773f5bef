// Files the user saved are never overwritten by a write the user did not name then: one
// flow a row, on the real window, as a user goes through it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "forms/main_window.h"
#include "images/image_list.h"
#include "measure/calibration_window.h"
#include "platform/app.h"
#include "platform/textfile.h"
#include "shell/text_editor.h"
#include "support/ordinary_user.h"
#include "support/user_input.h"

namespace {

using session_window::bytesOf;
using Lines = std::vector<std::string>;

class SessionFiles;
struct Flow {
  const char* name;
  void (SessionFiles::*run)(int);
  int variant;
};
void PrintTo(const Flow& f, std::ostream* os) { *os << f.name; }

class SessionFiles : public calibration_window::CalibrationWindow, public ::testing::WithParamInterface<Flow> {
 protected:
  void SetUp() override {
    CalibrationWindow::SetUp();
    r_.keep(Type_Fichier_Edit);
    r_.then([] { Qvl().FrameEditer.setVisible(false); Vide_Listes(); platform::removeFile(secours()); });
    closePanelsOverPicture();
    Vide_Listes();
    startFunction(2);
    Fic_Trame.clear();
    Rep_Trame_Ok = false;
    Alerte_W7 = false;
    Sauve_Auto = 10;
    platform::removeFile(secours());
  }
  static std::string secours() { return platform::App::Path() + "/TrameSav.trm"; }
  // True when the file holds these whole lines.
  static bool has(const std::string& path, const std::string& lines) {
    std::string b;
    return platform::readBytes(path, &b) && b.find("\n" + lines + "\r\n") != std::string::npos;
  }

  // A picture of its own colour listed and shown; its bytes.
  std::string picture(const std::string& name, platform::Colour colour = 0x808080) {
    const std::string path = session_window::picture(images_, name, 400, 300, colour);
    EXPECT_GT(Ajoute_Image_Liste(path), 0);
    EXPECT_TRUE(appel_img_listchar(path));
    return bytesOf(path);
  }
  // n rows measured with the mouse: segments in the segment function, else spores.
  void measure(int n) {
    const int avant = LigneCourante;
    for (int k = 0, y = 30; k < n; ++k, y = 30 + (k % 6) * 40)
      FonctionCourante == 1 ? picture_window::drag(40, y, 240, y) : spore(40, y, 200, 30);
    ASSERT_EQ(LigneCourante, avant + n);
  }
  // Fichiers > "Sauver la Trame", or Outils > "Transfert de session"; then "Charger la trame".
  std::string save(const std::string& name, bool locale = false) {
    const std::string path = images_.file(name);
    dialogs_->answerSave(path);
    EXPECT_TRUE(user::choose(locale ? Qvl().Mntool(25) : Qvl().MnuFIC(9)));
    EXPECT_EQ(Fic_Trame, path);
    return path;
  }
  void load(const std::string& path) {
    dialogs_->answerOpen({path});
    if (LigneCourante > 1) dialogs_->answerMsgBox(platform::vbYes);
    ASSERT_TRUE(user::choose(Qvl().MnuFIC(10)));
    ASSERT_EQ(Fic_Trame, path);
  }
  // Tools > Editer > the calibration file "Qvrl.Cal", beside "micro_B.cal".
  void openEditor() {
    ASSERT_TRUE(platform::writeLines(images_.file("Qvrl.Cal"), {"Calibrage", "x40 = 0.1", "x100 = 0.04"}));
    ASSERT_TRUE(platform::writeLines(images_.file("micro_B.cal"), {"Calibrage", "Zeiss x10 = 0.4"}));
    ASSERT_TRUE(user::choose(Qvl().MntoolXp(2)));
    ASSERT_EQ(Qvl().FrameEditer.caption(), "Qvrl.Cal");
  }

 public:
  // A trame saved, then 0: measuring goes on, the trame follows at row 11; 1: "Raz gril.",
  // 2: loaded, then another function: 11 rows later the trame is whole and
  // "TrameSav.trm" holds the 10 new rows.
  void afterSave(int how) {
    picture("lame.bmp");
    measure(3);
    const std::string a = save("a.trm"), avant = bytesOf(a);
    if (how == 2) load(a);
    if (how > 0) {
      dialogs_->answerMsgBox(platform::vbYes);
      ASSERT_TRUE(how == 2 ? user::choose(Qvl().MnuFonc(1)) : user::click(Qvl().Bout(16)));
    }
    measure(how > 0 ? 11 : 8);
    EXPECT_EQ(bytesOf(a) == avant, how > 0);
    EXPECT_EQ(has(a, "NBLIGNES= 10"), how == 0);
    EXPECT_EQ(has(secours(), std::string("NBLIGNES= 10\r\nNBLGMAX =3000\r\nFONCTION= ") + (how == 2 ? "1" : "2")), how > 0);
  }
  // A trame saved before the first row (0), or whose 3 rows were then deleted one at a
  // time with "Eff.  ligne" (1); "grille" pressed twice lays the empty grid out again,
  // which ends no session: 11 rows later the trame holds 10, "TrameSav.trm" is not
  // written and "Sauver la Trame" proposes the trame's name.
  void namedThenGridButton(int deleted) {
    QVL& f = Qvl();
    picture("lame.bmp");
    measure(3 * deleted);
    const std::string x = save("x.trm");
    for (int k = 0; k < 3 * deleted; ++k) {
      if (!f.Frame(6).visible()) {
        ASSERT_TRUE(user::click(f.Bout(3)));
      }
      ASSERT_TRUE(user::clickCell(f.GrilleRef, 1, 1));
      ASSERT_TRUE(user::click(f.Bout(15)));
    }
    ASSERT_EQ(f.GrilleRef.textMatrix(1, 1), "");
    const bool montree = f.Frame(6).visible();
    for (int k = 0; k < 2; ++k) ASSERT_TRUE(user::click(f.Bout(3)));
    ASSERT_EQ(f.Frame(6).visible(), montree);
    measure(11);
    EXPECT_TRUE(has(x, "NBLIGNES= 10"));
    EXPECT_FALSE(platform::fileExists(secours()));
    dialogs_->answerFileCancel(true);
    ASSERT_TRUE(user::choose(f.MnuFIC(9)));
    EXPECT_EQ(dialogs_->log().at(dialogs_->log().size() - 1).request.fileName, "x.trm");
  }
  // The other ends of a session, answered Yes: 0 the button after "Aperçu", 1 "Raz
  // tout", 2 Fonction > comptage > "simple", 3 "Effacer liste images" (asked twice).
  void endOfSession(int how) {
    QVL& f = Qvl();
    picture("lame.bmp");
    measure(1);
    save("a.trm");
    for (int k = 0; k < (how == 3 ? 2 : 1); ++k) dialogs_->answerMsgBox(platform::vbYes);
    ASSERT_TRUE(how < 2 ? user::click(f.Bout(how == 0 ? 40 : 17)) : user::choose(how == 2 ? f.Mncp(1) : f.MnuCharg(3)));
    EXPECT_EQ(f.GrilleRef.textMatrix(1, 1), "");
    EXPECT_TRUE(Fic_Trame.empty() && !Rep_Trame_Ok);
  }
  // Loaded from its folder, a local trame is saved there as a local trame; just
  // transferred (its picture elsewhere), it is left alone.
  void localTrame(int loaded) {
    picture("lame.bmp");
    measure(2);
    ASSERT_TRUE(platform::makeFolder(images_.file("loc")));
    const std::string t = save("loc/loc.trm", true), avant = bytesOf(t);
    if (loaded) load(t);
    measure(9);
    EXPECT_TRUE(has(t, "TRAMELOCALE = true\r\nIMAGES= \r\nlame.bmp\r\nCOMMENT= "));
    EXPECT_TRUE(has(t, loaded ? "NBLIGNES= 10" : "NBLIGNES= 2"));
    EXPECT_EQ(bytesOf(t) == avant, !loaded);
    EXPECT_EQ(has(secours(), "NBLIGNES= 10"), !loaded);
  }
  void editorAfterAnotherCalibrationFile(int) {
    picture("lame.bmp");
    measure(1);
    Fic_Calib = "micro_B.cal";
    const std::string t = save("b.trm");
    Fic_Calib = "Qvrl.Cal";
    openEditor();
    const std::string cal = bytesOf(images_.file("Qvrl.Cal")), b = bytesOf(images_.file("micro_B.cal"));
    load(t);
    ASSERT_EQ(Fic_Calib, "micro_B.cal");
    ASSERT_TRUE(user::click(Qvl().Command8(1)));   // "Valider"
    EXPECT_EQ(bytesOf(images_.file("micro_B.cal")), b);
    EXPECT_EQ(bytesOf(images_.file("Qvrl.Cal")), cal);
    EXPECT_FALSE(Qvl().FrameEditer.visible());
  }
  // The calibration file changed behind the editor: 0, a calibration saved from the
  // calibration panel; 1, rewritten and left there unreadable (mode 0200, "Valider"
  // pressed as the ordinary user), so that nothing tells whether it changed. No keeps
  // the file and the editor; Yes replaces the file with the editor's text.
  void editorAsksBeforeReplacing(int unreadable) {
    QVL& f = Qvl();
    picture("lame.bmp");
    openEditor();
    const std::string cal = images_.file("Qvrl.Cal"), avant = bytesOf(cal);
    std::string constat = "Le fichier " + cal + " a changé depuis son ouverture dans l'éditeur.";
    if (unreadable) {
      ASSERT_EQ(chmod(images_.file("").c_str(), 0777), 0);
      ASSERT_TRUE(test_support::makeFileOfAUser(cal, "Calibrage\r\nx100 = 0.05\r\n", {"own, write only", true, 0200, ""}));
      constat = "Impossible d'ouvrir le fichier " + cal + " : permission refusée\r\n"
                "Il a pu changer depuis son ouverture dans l'éditeur.";
    } else {
      ASSERT_TRUE(user::choose(f.MnuEDit(4)));   // "Etalonnage/Résolution", over the editor
      ASSERT_TRUE(user::click(f.Bout(25)));      // "Sauvegarde"
      ASSERT_TRUE(user::typeInto(f.TBox(0), "lame neuve"));
      ASSERT_TRUE(user::click(f.Bout(20)));      // "Valider"
      ASSERT_NE(bytesOf(cal).find("lame neuve"), std::string::npos);
    }
    const std::string neuf = test_support::keptOf(cal).bytes;
    ASSERT_NE(neuf, avant);
    // No keeps the file and the editor; Yes replaces it.
    for (const int reponse : {platform::vbNo, platform::vbYes}) {
      dialogs_->answerMsgBox(reponse);
      {
        std::optional<test_support::OrdinaryUserScope> asUser;
        if (unreadable) asUser.emplace();
        ASSERT_TRUE(!asUser || asUser->active());
        ASSERT_TRUE(user::click(f.Command8(1)));
      }
      EXPECT_EQ(messages(), Lines(reponse == platform::vbNo ? 1 : 2,
                                  constat + "\r\nLe remplacer par le texte de l'éditeur ?"));
      EXPECT_EQ(test_support::keptOf(cal).bytes, reponse == platform::vbNo ? neuf : avant);
      EXPECT_EQ(f.FrameEditer.visible(), reponse == platform::vbNo);
    }
  }
  void transferBesideItsOwnPicture(int) {
    ASSERT_TRUE(platform::makeFolder(images_.file("d1")) && platform::makeFolder(images_.file("d2")));
    const std::string rouge = picture("d2/spore.bmp", 0x0000C0);
    measure(1);
    const std::string bleu = picture("d1/spore.bmp", 0xC00000);
    Index_Image = 2;
    measure(1);
    const std::string t = save("d1/t.trm", true);   // no question: d1/spore.bmp is the session's own
    EXPECT_EQ(bytesOf(images_.file("d1/spore.bmp")), bleu);
    EXPECT_EQ(bytesOf(images_.file("d1/spore_2.bmp")), rouge);
    EXPECT_EQ(bytesOf(images_.file("d2/spore.bmp")), rouge);
    EXPECT_TRUE(has(t, "IMAGES= \r\nspore_2.bmp\r\nspore.bmp\r\nCOMMENT= "));
    load(t);   // each row names its own picture
    const Lines liste = session_window::imageList();
    EXPECT_EQ(bytesOf(liste.at(static_cast<std::size_t>(TabMesures(1).NumImage - 1))), rouge);
    EXPECT_EQ(bytesOf(liste.at(static_cast<std::size_t>(TabMesures(2).NumImage - 1))), bleu);
  }
};

TEST_P(SessionFiles, SavedFilesStayWhole) { (this->*GetParam().run)(GetParam().variant); }

const Flow kFlows[] = {
    {"SessionGoesOnInItsFile", &SessionFiles::afterSave, 0},
    {"RazGrilThenElevenRows", &SessionFiles::afterSave, 1},
    {"FunctionChangedAfterALoad", &SessionFiles::afterSave, 2},
    {"NamedBeforeItsFirstRowThenGrilleTwice", &SessionFiles::namedThenGridButton, 0},
    {"RowsDeletedOneByOneThenGrilleTwice", &SessionFiles::namedThenGridButton, 1},
    {"RedButtonEndsTheSession", &SessionFiles::endOfSession, 0},
    {"RazToutEndsTheSession", &SessionFiles::endOfSession, 1},
    {"CountingFunctionEndsTheSession", &SessionFiles::endOfSession, 2},
    {"ImageListEmptiedEndsTheSession", &SessionFiles::endOfSession, 3},
    {"LocalTrameStaysLocal", &SessionFiles::localTrame, 1},
    {"LocalTrameJustTransferredIsLeftAlone", &SessionFiles::localTrame, 0},
    {"EditorKeepsTheOtherCalibrationFile", &SessionFiles::editorAfterAnotherCalibrationFile, 0},
    {"EditorAsksAboutACalibrationSavedMeanwhile", &SessionFiles::editorAsksBeforeReplacing, 0},
    {"EditorAsksAboutAFileItCannotRead", &SessionFiles::editorAsksBeforeReplacing, 1},
    {"TransferKeepsBothPictures", &SessionFiles::transferBesideItsOwnPicture, 0},
};
INSTANTIATE_TEST_SUITE_P(Flows, SessionFiles, ::testing::ValuesIn(kFlows),
                         [](const ::testing::TestParamInfo<Flow>& i) { return std::string(i.param.name); });

}  // namespace
