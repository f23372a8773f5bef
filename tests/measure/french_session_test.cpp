// A French desktop session against a C session, on the real window: in French the C
// library reads and writes numbers with a comma and the decimal separator shown is a
// comma. A picture opened by "Ouvrir Image", a coefficient typed in the calibration
// panel, one spore measured with the mouse, then "Sauver la Trame" and "Charger la
// trame" three times: the coefficient comes back to its last digit every time, with no
// word of the screen's resolution. An older trame whose scale width was written with its
// decimals cut loads without a rescale; another screen's width is still corrected. A
// colour zone clicked with "Tintavel" writes the row a C session writes, with only the
// decimal separator changed, and so does the zone measured again from the trame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/text_tables.h"
#include "forms/main_window.h"
#include "images/image_list.h"
#include "images/image_loading.h"
#include "images/image_state.h"
#include "measure/calibration.h"
#include "measure/measure_state.h"
#include "measure/picture_window.h"
#include "measure/session_window.h"
#include "platform/colour.h"
#include "platform/events.h"
#include "platform/runtime.h"
#include "platform/textfile.h"
#include "support/c_locale.h"
#include "support/painted_picture.h"
#include "support/user_input.h"

namespace {

using picture_window::drag;
using picture_window::mouse;

// The two sessions: the C library's locale and the decimal separator each shows.
struct Session {
  const char* name;
  const char* cLocale;
  char separator;
};
constexpr Session kSessions[] = {{"C", "C", '.'}, {"français", test_support::kFrenchLocale, ','}};

// A coefficient of many digits (1 / 133.5), typed as a user of the session types it.
constexpr double kCoefficient = 0.00749063670411985;
std::string typed(char separator) { return std::string("0") + separator + "00749063670411985"; }

// Texts with "." written with the session's separator.
std::string withSeparator(std::string s, char separator) {
  std::replace(s.begin(), s.end(), '.', separator);
  return s;
}

class FrenchSession : public session_window::SessionWindow {
 protected:
  void SetUp() override {
    SessionWindow::SetUp();
    r_.keep(Calib_Correction);
    r_.keep(Fic_Session);
    r_.keep(Fic_Trame);
    QVL& f = Qvl();
    const std::string tb0 = f.TBox(0).text(), tb1 = f.TBox(1).text();
    r_.then([tb0, tb1] {
      QVL& g = Qvl();
      g.TBox(0).setText(tb0);
      g.TBox(1).setText(tb1);
      g.FraListeImg.setVisible(false);
      Vide_Listes();
      Montre_Fond_Ecran();
      platform::SetDecimalSeparator(0);
    });
    Vide_Listes();
    Montre_Fond_Ecran();
    Alerte_W7 = false;
  }

  // The cells of grid row r from column 1 to column last, joined by " ".
  std::string cells(int r, int last) const {
    std::string s;
    for (const std::string& c : row(r, last)) s += (s.empty() ? "" : " ") + c;
    return s;
  }

  // The session's C library locale and separator from now on, the dialogs' log
  // emptied, the spore function chosen, a picture `name` opened by "Ouvrir Image" (the
  // list and the grid emptied when they hold something).
  void openPicture(const Session& s, const std::string& name) {
    platform::SetDecimalSeparator(s.separator);
    dialogs_->clear();
    startFunction(2);
    const std::string image = session_window::picture(images_, name, 400, 300);
    dialogs_->answerOpen({image});
    if (LigneCourante > 1) {
      dialogs_->answerMsgBox(platform::vbYes);   // empty the list
      dialogs_->answerMsgBox(platform::vbYes);   // and the grid
    }
    ASSERT_TRUE(user::choose(Qvl().MnuFIC(1)));   // "Ouvrir Image"
    ASSERT_EQ(Img_Active, image);
  }

  // One spore measured with the mouse: its length, then its width.
  static void measureSpore() {
    drag(60, 60, 260, 60);
    drag(110, 60, 117, 120);
    ASSERT_EQ(LigneCourante, 2);
  }

  // "Sauver la Trame" to path (its question answered Yes when the file is there), then
  // "Charger la trame" of it, its question on the rows in the grid answered Yes.
  void saveAndLoad(const std::string& path) {
    QVL& f = Qvl();
    const bool there = platform::fileExists(path);
    dialogs_->answerSave(path);
    if (there) dialogs_->answerMsgBox(platform::vbYes);
    ASSERT_TRUE(user::choose(f.MnuFIC(9)));   // "Sauver la Trame"
    ASSERT_TRUE(platform::fileExists(path));
    dialogs_->answerOpen({path});
    dialogs_->answerMsgBox(platform::vbYes);
    ASSERT_TRUE(user::choose(f.MnuFIC(10)));   // "Charger la trame"
    platform::DoEvents();
  }

  // The trame's scale width line.
  static std::string scaleWidthLine(const std::string& path) {
    std::vector<std::string> lines;
    EXPECT_TRUE(platform::readLines(path, &lines));
    for (const std::string& l : lines)
      if (l.rfind("PCTSW", 0) == 0) return l;
    return "";
  }
};

TEST_F(FrenchSession, TheCoefficientComesBackToItsLastDigit) {
  QVL& f = Qvl();
  for (const Session& s : kSessions) {
    SCOPED_TRACE(s.name);
    test_support::CLocaleScope locale(s.cLocale);
    ASSERT_TRUE(locale.ok());
    openPicture(s, std::string("lame ") + s.name + ".bmp");

    // The coefficient typed in the panel's correction frame, times 1.
    ASSERT_TRUE(user::click(f.MnuEDit(4)));
    ASSERT_TRUE(user::click(f.Bout(44)));
    ASSERT_TRUE(user::typeInto(f.TBox(0), typed(s.separator)));
    ASSERT_TRUE(user::typeInto(f.TBox(1), "1"));
    ASSERT_TRUE(user::click(f.Command1(0)));
    ASSERT_TRUE(user::click(f.Bout(20)));   // "Valider"
    ASSERT_EQ(Calib_Images(1), kCoefficient);
    measureSpore();
    const std::string rangee = cells(1, 3);
    EXPECT_NE(rangee.find(s.separator), std::string::npos) << rangee;

    const std::string trame = images_.file(std::string("session ") + s.name + ".trm");
    for (int fois = 1; fois <= 3; ++fois) {
      SCOPED_TRACE(fois);
      dialogs_->clear();
      saveAndLoad(trame);
      EXPECT_EQ(scaleWidthLine(trame), withSeparator("PCTSW =  11761.2", s.separator));
      EXPECT_EQ(Calib_Images(1), kCoefficient);
      EXPECT_EQ(LigneCourante, 2);
      EXPECT_EQ(cells(1, 3), rangee);
      for (const std::string& m : messages()) EXPECT_EQ(m.find(MSG(210)), std::string::npos) << m;
      EXPECT_TRUE(dialogs_->unanswered().empty());
    }
  }
}

// An old trame whose scale width was written with its decimals cut ("11761") loads
// without rescaling; one of another screen's width is still corrected.
TEST_F(FrenchSession, ACutScaleWidthIsNoChangeOfScreen) {
  const std::string image = session_window::picture(images_, "ancienne.bmp", 400, 300);
  struct Cas {
    const char* largeur;
    bool corrigee;
  };
  const Cas cas[] = {{"11761", false}, {"11761.2", false}, {"11761,2", false}, {"14400", true}};
  QVL& f = Qvl();
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.largeur);
    platform::SetDecimalSeparator('.');
    const std::string trame = images_.file("ancienne.trm");
    ASSERT_TRUE(platform::writeLines(
        trame, {"INDPRES=True", "NBIMAGES= 1", "NBLIGNES= 1", "FONCTION= 2", "CALIBRAGE= ", " .0125",
                std::string("PCTSW = ") + c.largeur, "IMAGES= ", image, "COMMENT= ", "1;", "FIN", "TRAME= ",
                "0;1;900;900;3900;900;1650;900;1755;1800;"}));
    dialogs_->clear();
    dialogs_->answerOpen({trame});
    if (LigneCourante > 1) dialogs_->answerMsgBox(platform::vbYes);
    if (c.corrigee) dialogs_->answerMsgBox(platform::vbOK);
    ASSERT_TRUE(user::choose(f.MnuFIC(10)));
    const std::vector<std::string> m = messages();
    const bool dit = std::any_of(m.begin(), m.end(), [](const std::string& t) { return t.find(MSG(210)) != std::string::npos; });
    EXPECT_EQ(dit, c.corrigee);
    EXPECT_EQ(Calib_Images(1), c.corrigee ? 0.0125 * 14400 / 11761.2 : 0.0125);
    EXPECT_TRUE(dialogs_->unanswered().empty());
  }
}

// "Tintavel": a click on a picture of one colour (200, 120, 60) writes its mean and its
// L*a*b* with their decimals, a comma in French; so does the zone measured again when
// the trame is loaded.
TEST_F(FrenchSession, TheColourRowKeepsItsDecimals) {
  plainColourZones();
  closePanelsOverPicture();
  r_.keep(ZoneCouleur);
  r_.keep(Taille_Zone);
  QVL& f = Qvl();
  const platform::Colour couleur = platform::RGB(200, 120, 60);
  const std::string image = session_window::picture(images_, "uni.bmp", 200, 100, couleur);
  for (const Session& s : kSessions) {
    SCOPED_TRACE(s.name);
    test_support::CLocaleScope locale(s.cLocale);
    ASSERT_TRUE(locale.ok());
    platform::SetDecimalSeparator(s.separator);
    dialogs_->clear();
    startFunction(1);
    ASSERT_TRUE(user::choose(f.MnuFonc(20)));   // "Tintavel"
    ASSERT_EQ(FonctionCourante, 20);
    dialogs_->clear();   // the switch-on's notice of the missing standard
    dialogs_->answerOpen({image});
    if (LigneCourante > 1) {
      dialogs_->answerMsgBox(platform::vbYes);
      dialogs_->answerMsgBox(platform::vbYes);
    }
    ASSERT_TRUE(user::choose(f.MnuFIC(1)));   // "Ouvrir Image"
    ASSERT_EQ(Img_Active, image);
    if (f.Frame(6).visible()) {
      ASSERT_TRUE(user::click(f.Bout(3)));   // the grid frame put away: it covers the picture
    }
    platform::DoEvents();
    const painted::Region r = painted::find(painted::screenshot(f.Picture1), painted::rgbOf(couleur));
    ASSERT_TRUE(r.found());
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, r.middleX(), r.middleY());
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, r.middleX(), r.middleY());
    ASSERT_EQ(LigneCourante, 2);
    const std::string attendue = withSeparator("200 120 60 58.07 26.47 44.79", s.separator);
    EXPECT_EQ(cells(1, 6), attendue);

    // The session transferred into a folder of its own, another function chosen, and the
    // trame loaded again.
    const std::string dossier = images_.file(std::string("zones ") + s.name);
    ASSERT_TRUE(platform::makeFolder(dossier));
    const std::string trame = dossier + "/zones.trm";
    dialogs_->clear();
    dialogs_->answerSave(trame);
    ASSERT_TRUE(user::choose(f.Mntool(25)));   // "Transfert de session"
    ASSERT_TRUE(platform::fileExists(trame));
    dialogs_->answerMsgBox(platform::vbYes);   // the rows may go
    ASSERT_TRUE(user::choose(f.MnuFonc(1)));   // "Mesure segment"
    ASSERT_EQ(LigneCourante, 1);
    dialogs_->answerOpen({trame});
    dialogs_->answerMsgBox(platform::vbOK);   // the notice of the missing standard
    ASSERT_TRUE(user::choose(f.MnuFIC(10)));   // "Charger la trame"
    ASSERT_EQ(FonctionCourante, 20);
    EXPECT_EQ(cells(1, 6), attendue);
    EXPECT_TRUE(dialogs_->unanswered().empty());
  }
}

}  // namespace
