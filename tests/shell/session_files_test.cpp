// Files the user saved are never overwritten by a write the user did not name at that
// moment: the automatic save after the grid was cleared or the function changed, the
// automatic save of a local trame, the text editor's "Valider" and the session
// transfer. One flow a row, on the real window, as a user goes through it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "base/globals.h"
#include "forms/main_window.h"
#include "images/image_list.h"
#include "images/image_state.h"
#include "measure/calibration.h"
#include "measure/calibration_window.h"
#include "measure/measure_state.h"
#include "measure/picture_window.h"
#include "measure/session_window.h"
#include "platform/app.h"
#include "platform/events.h"
#include "platform/textfile.h"
#include "shell/text_editor.h"
#include "support/user_input.h"

namespace {

using session_window::bytesOf;

class SessionFiles;
struct Flow {
  const char* name;
  void (SessionFiles::*run)();
};

void PrintTo(const Flow& f, std::ostream* os) { *os << f.name; }

class SessionFiles : public calibration_window::CalibrationWindow,
                     public ::testing::WithParamInterface<Flow> {
 protected:
  void SetUp() override {
    CalibrationWindow::SetUp();
    r_.keep(Type_Fichier_Edit);
    r_.keep(Fic_Session);
    r_.then([] {
      Qvl().FrameEditer.setVisible(false);
      Vide_Listes();
      platform::removeFile(platform::App::Path() + "/TrameSav.trm");
    });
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

  // A picture of its own colour put into the list and shown.
  std::string picture(const std::string& name, platform::Colour colour) {
    const std::string path = session_window::picture(images_, name, 400, 300, colour);
    const int numero = Ajoute_Image_Liste(path);
    EXPECT_GT(numero, 0);
    EXPECT_TRUE(appel_img_listchar(path));
    return path;
  }

  // n rows measured with the mouse: spores, or segments in the segment function.
  void measure(int n) {
    const int avant = LigneCourante;
    for (int k = 0; k < n; ++k) {
      const int y = 30 + (k % 6) * 40;
      if (FonctionCourante == 1)
        picture_window::drag(40, y, 240, y);
      else
        spore(40, y, 200, 30);
    }
    ASSERT_EQ(LigneCourante, avant + n);
  }

  // "Sauver la Trame", "Charger la trame" and "Transfert de session" to or from path.
  void save(const std::string& path) {
    dialogs_->answerSave(path);
    if (platform::fileExists(path)) dialogs_->answerMsgBox(platform::vbOK);
    ASSERT_TRUE(user::choose(Qvl().MnuFIC(9)));
    ASSERT_EQ(Fic_Trame, path);
  }
  void load(const std::string& path) {
    dialogs_->answerOpen({path});
    if (LigneCourante > 1) dialogs_->answerMsgBox(platform::vbYes);
    ASSERT_TRUE(user::choose(Qvl().MnuFIC(10)));
    ASSERT_EQ(Fic_Trame, path);
  }
  void transfer(const std::string& path) {
    dialogs_->answerSave(path);
    ASSERT_TRUE(user::choose(Qvl().Mntool(25)));
    ASSERT_TRUE(platform::fileExists(path));
  }

  // The lines of a trame, and the value of one of its keys.
  static std::vector<std::string> lines(const std::string& path) {
    std::vector<std::string> l;
    EXPECT_TRUE(platform::readLines(path, &l)) << path;
    return l;
  }
  static std::string key(const std::string& path, const std::string& name) {
    for (const std::string& l : lines(path))
      if (l.rfind(name, 0) == 0) return l;
    return "";
  }
  // The image lines of a trame.
  static std::vector<std::string> images(const std::string& path) {
    const std::vector<std::string> l = lines(path);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < l.size(); ++i)
      if (l[i].rfind("IMAGES=", 0) == 0)
        for (std::size_t j = i + 1; j < l.size() && l[j].rfind("COMMENT=", 0) != 0; ++j) out.push_back(l[j]);
    return out;
  }

  // The file saved is left whole while 11 new rows are measured; the automatic save
  // writes the 10 first of them into "TrameSav.trm".
  void expectKeptWhileMeasuring(const std::string& saved, const std::string& fonction) {
    const std::string avant = bytesOf(saved);
    measure(11);
    EXPECT_EQ(bytesOf(saved), avant);
    ASSERT_TRUE(platform::fileExists(secours()));
    EXPECT_EQ(key(secours(), "NBLIGNES"), "NBLIGNES= 10");
    EXPECT_EQ(key(secours(), "FONCTION"), "FONCTION= " + fonction);
  }

  // --- the flows --------------------------------------------------------------------
 public:

  void clearedGrid() {
    picture("lame.bmp", 0x808080);
    measure(3);
    const std::string a = images_.file("a.trm");
    save(a);
    dialogs_->answerMsgBox(platform::vbYes);
    ASSERT_TRUE(user::click(Qvl().Bout(16)));   // "Raz gril."
    ASSERT_EQ(LigneCourante, 1);
    expectKeptWhileMeasuring(a, "2");
  }

  void changedFunction() {
    picture("lame.bmp", 0x808080);
    measure(4);
    const std::string b = images_.file("b.trm");
    save(b);
    load(b);
    dialogs_->answerMsgBox(platform::vbYes);
    ASSERT_TRUE(user::choose(Qvl().MnuFonc(1)));   // "Mesure segment"
    ASSERT_EQ(FonctionCourante, 1);
    expectKeptWhileMeasuring(b, "1");
  }

  void sessionGoesOn() {
    picture("lame.bmp", 0x808080);
    measure(3);
    const std::string c = images_.file("c.trm");
    save(c);
    measure(8);
    EXPECT_EQ(key(c, "NBLIGNES"), "NBLIGNES= 10");
    EXPECT_FALSE(platform::fileExists(secours()));
  }

  // Two spores transferred into the folder "loc" as "loc.trm"; its path.
  std::string transferredSession() {
    picture("lame.bmp", 0x808080);
    measure(2);
    EXPECT_TRUE(platform::makeFolder(images_.file("loc")));
    const std::string t = images_.file("loc/loc.trm");
    transfer(t);
    return t;
  }

  void localTrameLoaded() {
    const std::string t = transferredSession();
    load(t);
    ASSERT_EQ(session_window::imageList(), std::vector<std::string>{images_.file("loc/lame.bmp")});
    measure(9);
    EXPECT_EQ(key(t, "TRAMELOCALE"), "TRAMELOCALE = true");
    EXPECT_EQ(key(t, "NBLIGNES"), "NBLIGNES= 10");
    EXPECT_EQ(images(t), std::vector<std::string>{"lame.bmp"});
    EXPECT_FALSE(platform::fileExists(secours()));
  }

  // Just transferred, the session's picture lies outside the local trame's folder.
  void localTrameJustTransferred() {
    const std::string t = transferredSession();
    const std::string avant = bytesOf(t);
    measure(9);
    EXPECT_EQ(bytesOf(t), avant);
    EXPECT_EQ(key(secours(), "NBLIGNES"), "NBLIGNES= 10");
    EXPECT_EQ(key(secours(), "TRAMELOCALE"), "TRAMELOCALE = false");
  }

  // Calibration files of two entries and of three.
  void calibrationFiles() {
    ASSERT_TRUE(platform::writeLines(images_.file("Qvrl.Cal"), {"Calibrage", "x40 = 0.1", "x100 = 0.04"}));
    ASSERT_TRUE(platform::writeLines(images_.file("micro_B.cal"),
                                     {"Calibrage", "Zeiss x10 = 0.4", "Zeiss x40 = 0.1", "Zeiss x100 = 0.04"}));
  }
  // Tools > Editer > the calibration file.
  void openEditor() {
    ASSERT_TRUE(user::choose(Qvl().MntoolXp(2)));
    ASSERT_TRUE(Qvl().FrameEditer.visible());
    ASSERT_EQ(Qvl().FrameEditer.caption(), "Qvrl.Cal");
  }

  void editorAfterAnotherCalibrationFile() {
    calibrationFiles();
    const std::string cal = bytesOf(images_.file("Qvrl.Cal")), b = bytesOf(images_.file("micro_B.cal"));
    picture("lame.bmp", 0x808080);
    measure(1);
    Fic_Calib = "micro_B.cal";
    const std::string t = images_.file("b.trm");
    save(t);
    Fic_Calib = "Qvrl.Cal";
    openEditor();
    load(t);
    ASSERT_EQ(Fic_Calib, "micro_B.cal");
    ASSERT_TRUE(user::click(Qvl().Command8(1)));   // "Valider"
    EXPECT_EQ(bytesOf(images_.file("micro_B.cal")), b);
    EXPECT_EQ(bytesOf(images_.file("Qvrl.Cal")), cal);
    EXPECT_FALSE(Qvl().FrameEditer.visible());
  }

  void editorAfterACalibrationSaved() {
    calibrationFiles();
    QVL& f = Qvl();
    picture("lame.bmp", 0x808080);
    const std::string cal = images_.file("Qvrl.Cal"), avant = bytesOf(cal);
    openEditor();
    ASSERT_TRUE(user::choose(f.MnuEDit(4)));   // "Etalonnage/Résolution"
    ASSERT_TRUE(user::click(f.Bout(25)));      // "Sauvegarde"
    ASSERT_TRUE(user::typeInto(f.TBox(0), "lame neuve"));
    ASSERT_TRUE(user::click(f.Bout(20)));      // "Valider"
    const std::string avecNouvelle = bytesOf(cal);
    ASSERT_NE(avecNouvelle.find("lame neuve"), std::string::npos);
    // No: the file keeps its new entry and the editor stays open; Yes replaces it.
    dialogs_->answerMsgBox(platform::vbNo);
    ASSERT_TRUE(user::click(f.Command8(1)));
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages().back(), "Le fichier " + cal + " a changé depuis son ouverture dans l'éditeur.\r\n"
                                 "Le remplacer par le texte de l'éditeur ?");
    EXPECT_EQ(bytesOf(cal), avecNouvelle);
    EXPECT_TRUE(f.FrameEditer.visible());
    dialogs_->answerMsgBox(platform::vbYes);
    ASSERT_TRUE(user::click(f.Command8(1)));
    EXPECT_EQ(bytesOf(cal), avant);
    EXPECT_FALSE(f.FrameEditer.visible());
  }

  void transferBesideItsOwnPicture() {
    ASSERT_TRUE(platform::makeFolder(images_.file("d1")));
    ASSERT_TRUE(platform::makeFolder(images_.file("d2")));
    const std::string rouge = bytesOf(picture("d2/spore.bmp", 0x0000C0));
    measure(1);
    const std::string bleu = bytesOf(picture("d1/spore.bmp", 0xC00000));
    Index_Image = 2;
    measure(1);
    ASSERT_EQ(TabMesures(1).NumImage, 1);
    ASSERT_EQ(TabMesures(2).NumImage, 2);
    const std::string t = images_.file("d1/t.trm");
    transfer(t);   // no question: d1/spore.bmp is this session's own picture
    EXPECT_EQ(bytesOf(images_.file("d1/spore.bmp")), bleu);
    EXPECT_EQ(bytesOf(images_.file("d1/spore_2.bmp")), rouge);
    EXPECT_EQ(bytesOf(images_.file("d2/spore.bmp")), rouge);
    EXPECT_EQ(images(t), (std::vector<std::string>{"spore_2.bmp", "spore.bmp"}));
    // Loaded back, each row names its own picture.
    load(t);
    const std::vector<std::string> liste = session_window::imageList();
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(bytesOf(liste[static_cast<std::size_t>(TabMesures(1).NumImage - 1)]), rouge);
    EXPECT_EQ(bytesOf(liste[static_cast<std::size_t>(TabMesures(2).NumImage - 1)]), bleu);
  }
};

TEST_P(SessionFiles, SavedFilesStayWhole) {
  (this->*GetParam().run)();
}

const Flow kFlows[] = {
    {"RazGrilThenElevenRows", &SessionFiles::clearedGrid},
    {"FunctionChangedAfterALoad", &SessionFiles::changedFunction},
    {"SessionGoesOnInItsFile", &SessionFiles::sessionGoesOn},
    {"LocalTrameStaysLocal", &SessionFiles::localTrameLoaded},
    {"LocalTrameJustTransferredIsLeftAlone", &SessionFiles::localTrameJustTransferred},
    {"EditorKeepsTheOtherCalibrationFile", &SessionFiles::editorAfterAnotherCalibrationFile},
    {"EditorAsksAboutACalibrationSavedMeanwhile", &SessionFiles::editorAfterACalibrationSaved},
    {"TransferKeepsBothPictures", &SessionFiles::transferBesideItsOwnPicture},
};

INSTANTIATE_TEST_SUITE_P(Flows, SessionFiles, ::testing::ValuesIn(kFlows),
                         [](const ::testing::TestParamInfo<Flow>& i) { return std::string(i.param.name); });

}  // namespace
