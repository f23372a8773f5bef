// The settings file "Qvrl.dat": its lines, the reader's validation, the session-line
// rewrite, and the reading, saving and creation on the main window.
#include "shell/settings_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/helpers.h"
#include "base/text_tables.h"
#include "forms/main_window.h"
#include "images/image_state.h"
#include "measure/measure_state.h"
#include "platform/app.h"
#include "platform/dialogs.h"
#include "platform/runtime.h"
#include "platform/textfile.h"
#include "support/file_size_limit.h"
#include "support/ordinary_user.h"
#include "support/user_input.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Reads QV_TEST_DATA/settings/<cas>/<name>. A failed read is reported as a test failure naming the
// file, and the bytes read are still returned.
std::string golden(const std::string& cas, const std::string& name) {
  std::string bytes;
  EXPECT_TRUE(platform::readBytes(std::string(QV_TEST_DATA) + "/settings/" + cas + "/" + name, &bytes))
      << cas << "/" << name;
  return bytes;
}

// The result of readBytes is not checked here; callers compare the bytes themselves.
std::string bytesOf(const std::string& path) {
  std::string bytes;
  platform::readBytes(path, &bytes);
  return bytes;
}

// The search resumes after the inserted text, so text that holds the searched string is not
// replaced again. Example: "a" replaced by "aa" in "ab" gives "aab", with the next search starting
// at 0 + 2.
std::string replaceAll(std::string s, const std::string& what, const std::string& with) {
  for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + with.size()))
    s.replace(p, what.size(), with);
  return s;
}

// What the very first start of this test program saw: the main window is loaded once,
// before any test, in the empty program folder the test main provides. It also keeps
// the other window tests of this program from meeting the creation message unscripted.
struct FirstStart {
  // Set the first time the environment runs, so a later SetUp of the same environment keeps the
  // first record.
  bool done = false;
  // Every dialog request made by the first load, in order.
  std::vector<platform::ScriptedDialogs::Asked> asked;
  std::vector<std::string> unanswered;
  std::string folder;
  // Empty when Qvrl.dat already existed before the load, which lets the first-start test tell that
  // the folder was not empty.
  std::string bytes;
  bool welcomeShown = false;
  // Whether each preset button (apply, then program) could be pressed.
  std::vector<bool> applyPreset, programPreset;
};

// A function-local static, built on first use, so the record exists whenever the environment or a
// test first reaches it.
FirstStart& firstStart() {
  static FirstStart s;
  return s;
}

class FirstStartEnvironment : public ::testing::Environment {
 public:
  // Queues one OK for the creation message and loads the main window with scripted dialogs and a
  // point separator. It records what was asked and shown, then removes the dialogs and clears the
  // separator with 0 before any test runs.
  void SetUp() override {
    FirstStart& s = firstStart();
    if (s.done) return;
    s.done = true;
    platform::SetDecimalSeparator('.');
    // d keeps a plain pointer to read the log after owned has been moved into setDialogs.
    auto owned = std::make_unique<platform::ScriptedDialogs>();
    platform::ScriptedDialogs* d = owned.get();
    d->answerMsgBox(platform::vbOK);
    platform::setDialogs(std::move(owned));
    s.folder = platform::App::Path();
    // Checked before the load, since the load itself can create the file.
    const bool wasThere = platform::fileExists(s.folder + "/Qvrl.dat");
    Qvl().load();
    s.asked = d->log();
    s.unanswered = d->unanswered();
    s.bytes = wasThere ? std::string() : bytesOf(s.folder + "/Qvrl.dat");
    s.welcomeShown = Qvl().Frame(9).visible();
    for (int i = 0; i <= 4; ++i) {
      s.applyPreset.push_back(Qvl().Command13(i).enabled());
      s.programPreset.push_back(Qvl().Command14(i).enabled());
    }
    platform::setDialogs(nullptr);
    platform::SetDecimalSeparator(0);
  }
};

// AddGlobalTestEnvironment makes googletest run this environment's SetUp before the tests. The
// pointer is kept only so that the call is made while globals are set up.
const auto* const kFirstStart = ::testing::AddGlobalTestEnvironment(new FirstStartEnvironment);

// The start values of the settings, as a first start in the folder `dossier` has them
// (the notation item 5 is ticked by the window's design).
Reglages startValues(const std::string& dossier) {
  // Only the title and the three folders differ from a default Reglages.
  Reglages r;
  r.Titre = "Logiciel de mesure de spores";
  r.Rep_Images = r.Rep_Data = r.Rep_Prog = dossier;
  return r;
}

// Non-default values with accents and fractions.
Reglages someValues() {
  Reglages r;
  r.Titre = "Logiciel de mesure de spores";
  r.Nom_Utilisateur = "Hélène Müller";
  r.Langue = "de";
  r.Indep_Resol = true;
  r.Rep_Images = "/données/images";
  r.Rep_Data = "/données";
  r.Rep_Prog = "/opt/quorvale";
  r.Fic_Calib = "Objectif100.cal";
  r.Calibrage = 0.125;
  r.Calib_Nom = "x100 à l'huile";
  // Empty entries sit among the five presets so that their places survive writing and reading.
  r.Calib_Predef = {"x10 = 1,25", "x40 = 0,3125", "", "x100 = 0,125", ""};
  r.Avert = true;
  r.Alerte_W7 = false;
  r.Fonction_Demarrage = 3;
  r.Format_Decimal = "###0.000";
  r.FDecimAuto = true;
  r.AutoRetrace = true;
  r.Palmer = 1;
  r.Vue_Stat = 2;
  r.Tol_Clic = 25;
  // 511 sits inside the accepted TGRILLE range of 1 to 3000.
  r.Taille_Grille = 511;
  r.Sauve_Auto = 20;
  r.Format_Image = 1;
  // Ref_APN is written but never read back, as the round-trip test below checks.
  r.Ref_APN = {"", "Canon\\EOS 5D", "3810,5", "3815", "50", ""};
  // 0 is outside the notation menu 1..6: it is written as an empty TYP_NOT, which the reader
  // refuses.
  r.Type_Notation = 0;
  // The outer blanks are written, but the reader drops them: the value reads back as "nuancier
  // µ.nua".
  r.Fic_Nuancier = "  nuancier µ.nua  ";
  r.ZoneCouleur = 6;
  r.Fic_Etalon = "étalon.etl";
  r.Etalon_Actif = true;
  r.Fic_Scanner = " scan.Scn";
  r.Fic_ArchNua = "Archives.nua";
  // Fractional font sizes show the decimal separator on float fields as well.
  r.TaillePolice = 12.5f;
  r.TaillePoliceImg = 9.3f;
  return r;
}

class SettingsFormat : public ::testing::Test {
 protected:
  // Clears the separator with 0 so that one test's choice does not carry over.
  void TearDown() override { platform::SetDecimalSeparator(0); }
};

// --- writer -------------------------------------------------------------------------

TEST(SettingsFlags, TexteBooleen) {
  // Only 0 gives FAUX; negative values give VRAI as well.
  EXPECT_EQ(Texte_Booleen(0), "FAUX");
  EXPECT_EQ(Texte_Booleen(1), "VRAI");
  EXPECT_EQ(Texte_Booleen(-1), "VRAI");
  EXPECT_EQ(Texte_Booleen(2), "VRAI");
}

TEST_F(SettingsFormat, StartValuesGiveTheGoldenFile) {
  platform::SetDecimalSeparator('.');
  // The folder text "@DOSSIER@" is written as given; the first-start test replaces it in the
  // reference with the real folder before comparing.
  EXPECT_EQ(platform::encodeLines(Lignes_Parametres(startValues("@DOSSIER@"))),
            golden("first_start", "expected.dat"));
  // Whole numbers print without a separator: the comma system writes the same file.
  platform::SetDecimalSeparator(',');
  // Both runs compare with the same reference, so no start value may depend on the separator.
  EXPECT_EQ(platform::encodeLines(Lignes_Parametres(startValues("@DOSSIER@"))),
            golden("first_start", "expected.dat"));
}

TEST_F(SettingsFormat, ValuesWithPointSeparator) {
  platform::SetDecimalSeparator('.');
  const Lines lines = Lignes_Parametres(someValues());
  // The writer always gives 34 lines for these values, one per key it writes.
  ASSERT_EQ(lines.size(), 34u);
  EXPECT_EQ(platform::encodeLines(lines), golden("values_point", "expected.dat"));
}

TEST_F(SettingsFormat, ValuesWithCommaSeparator) {
  platform::SetDecimalSeparator(',');
  EXPECT_EQ(platform::encodeLines(Lignes_Parametres(someValues())), golden("values_comma", "expected.dat"));
}

// Entry 25 of the written lines is TYP_NOT. Values outside 1..6, such as 0, 7 or -1, leave it
// without a value, while 6 is written.
TEST_F(SettingsFormat, NotationOutsideTheMenuIsWrittenEmpty) {
  Reglages r;
  for (int n : {0, 7, -1}) {
    r.Type_Notation = n;
    EXPECT_EQ(Lignes_Parametres(r).at(25), "TYP_NOT=") << n;
  }
  r.Type_Notation = 6;
  EXPECT_EQ(Lignes_Parametres(r).at(25), "TYP_NOT=6");
}

// Fic_Session and Coul_Ref are read from the file but never written by Lignes_Parametres. The
// session line is written by Remplace_Ligne_Session.
TEST_F(SettingsFormat, NeverWritesSessionNorColourReference) {
  Reglages r = someValues();
  r.Fic_Session = "/x.trm";
  r.Coul_Ref = "ref.coul";
  for (const std::string& l : Lignes_Parametres(r)) {
    EXPECT_EQ(l.find("SESSION"), std::string::npos) << l;
    EXPECT_EQ(l.find("COULREF"), std::string::npos) << l;
  }
}

// --- reader -------------------------------------------------------------------------

// Reads one line over the start values.
Reglages readOne(const std::string& line, LectureReglages* l = nullptr) {
  // Each call starts from startValues("/p"), so a refused key shows as its start value. The read's
  // result is copied to *l only when l is given.
  Reglages r = startValues("/p");
  const LectureReglages res = Lire_Lignes_Parametres({line}, r);
  if (l) *l = res;
  return r;
}

// Writes someValues and reads the lines back under the same separator, once with each separator.
// The read also goes over startValues, so only the keys the file sets change.
TEST_F(SettingsFormat, WrittenValuesReadBackWithEitherSeparator) {
  for (char sep : {'.', ','}) {
    platform::SetDecimalSeparator(sep);
    const Reglages w = someValues();
    Reglages r = startValues("/p");
    // Nb_Formats_Image is set to 2 on the target before the read.
    r.Nb_Formats_Image = 2;
    const LectureReglages l = Lire_Lignes_Parametres(Lignes_Parametres(w), r);
    // The empty notation (none ticked) is refused: the notation stays as it was.
    EXPECT_EQ(l.refusees, Lines{"TYP_NOT"}) << sep;
    EXPECT_TRUE(l.une_cle);
    EXPECT_EQ(r.Nom_Utilisateur, w.Nom_Utilisateur);
    EXPECT_EQ(r.Langue, "de");
    EXPECT_TRUE(r.Indep_Resol);
    EXPECT_EQ(r.Rep_Images, w.Rep_Images);
    EXPECT_EQ(r.Rep_Data, w.Rep_Data);
    EXPECT_EQ(r.Rep_Prog, "/p");   // never read
    EXPECT_EQ(r.Fic_Calib, w.Fic_Calib);
    EXPECT_DOUBLE_EQ(r.Calibrage, 0.125);
    EXPECT_EQ(r.Calib_Nom, w.Calib_Nom);
    EXPECT_EQ(r.Calib_Predef, w.Calib_Predef);
    EXPECT_FALSE(r.Alerte_W7);
    EXPECT_EQ(r.Fonction_Demarrage, 3);
    EXPECT_EQ(r.Format_Decimal, "###0.000");
    EXPECT_TRUE(r.FDecimAuto);
    EXPECT_TRUE(r.AutoRetrace);
    EXPECT_EQ(r.Palmer, 1);
    EXPECT_EQ(r.Vue_Stat, 2);
    EXPECT_EQ(r.Tol_Clic, 25);
    EXPECT_EQ(r.Taille_Grille, 511);
    EXPECT_EQ(r.Sauve_Auto, 20);
    EXPECT_EQ(r.Format_Image, 1);
    EXPECT_EQ(r.Type_Notation, 5);   // an empty TYP_NOT keeps the notation
    // Fic_Nuancier comes back without the outer blanks it was written with; Fic_Scanner does the
    // same below.
    EXPECT_EQ(r.Fic_Nuancier, "nuancier µ.nua");
    EXPECT_EQ(r.ZoneCouleur, 6);
    EXPECT_EQ(r.Fic_Etalon, "étalon.etl");
    EXPECT_TRUE(r.Etalon_Actif);
    EXPECT_EQ(r.Fic_Scanner, "scan.Scn");
    EXPECT_EQ(r.Fic_ArchNua, "Archives.nua");
    EXPECT_FLOAT_EQ(r.TaillePolice, 12.5f);
    EXPECT_FLOAT_EQ(r.TaillePoliceImg, 9.3f);
    // AVERT and REFAPN are written only.
    EXPECT_FALSE(r.Avert);
    // Ref_APN stays as a default Reglages has it, since REFAPN is not read.
    EXPECT_EQ(r.Ref_APN, Reglages().Ref_APN);
  }
}

TEST_F(SettingsFormat, CalibrationWithCommaOrPointWhateverTheSystem) {
  for (char sep : {'.', ','}) {
    platform::SetDecimalSeparator(sep);
    EXPECT_DOUBLE_EQ(readOne("CALIBRAGE= 0,125").Calibrage, 0.125) << sep;
    EXPECT_DOUBLE_EQ(readOne("CALIBRAGE= 0.125").Calibrage, 0.125) << sep;
    // Keys in any case and with blanks around them.
    EXPECT_DOUBLE_EQ(readOne("  calibrage = 0,25").Calibrage, 0.25) << sep;
  }
}

// CLIC is stored in tenths: 2,5 and 2.5 give 25, and 4 gives 40, whatever the system separator.
TEST_F(SettingsFormat, ClickToleranceInTenths) {
  for (char sep : {'.', ','}) {
    platform::SetDecimalSeparator(sep);
    EXPECT_EQ(readOne("CLIC=2,5").Tol_Clic, 25) << sep;
    EXPECT_EQ(readOne("CLIC= 2.5").Tol_Clic, 25) << sep;
    EXPECT_EQ(readOne("CLIC=4").Tol_Clic, 40) << sep;
  }
}

// Values refused: the key is reported as refused and its start value stays.
struct Refusal {
  const char* line;
  const char* key;
};

TEST_F(SettingsFormat, OutOfRangeAndNonNumericValuesKeepTheStartValue) {
  // Each line holds one value its key refuses: out of range (STATDEF 0 or 7, TGRILLE 3001), not a
  // number, empty, beyond a double (1e400), beyond an integer, or followed by other text ("2x",
  // "0,5 mm").
  const Refusal cases[] = {
      {"STATDEF=7", "STATDEF"},          {"STATDEF=0", "STATDEF"},
      {"STATDEF=deux", "STATDEF"},       {"STATDEF=", "STATDEF"},
      {"SAVAUTO=50", "SAVAUTO"},         {"SAVAUTO=15", "SAVAUTO"},
      {"SAVAUTO=-10", "SAVAUTO"},        {"SAVAUTO=1e400", "SAVAUTO"},
      {"ZONECOULEUR=9", "ZONECOULEUR"},
      {"ZONECOULEUR=0", "ZONECOULEUR"},  {"TYP_NOT=8", "TYP_NOT"},
      {"TYP_NOT=", "TYP_NOT"},           {"TYP_NOT=x", "TYP_NOT"},
      {"EXT_IMG=5", "EXT_IMG"},          {"EXT_IMG=2", "EXT_IMG"},
      {"EXT_IMG=-1", "EXT_IMG"},         {"EXT_IMG=png", "EXT_IMG"},
      {"TGRILLE=3001", "TGRILLE"},       {"TGRILLE=0", "TGRILLE"},
      {"TGRILLE=1e9", "TGRILLE"},        {"TGRILLE=99999999999999999999", "TGRILLE"},
      {"FONCTION_DEMARRAGE=7", "FONCTION_DEMARRAGE"},
      {"FONCTION_DEMARRAGE=26", "FONCTION_DEMARRAGE"},
      {"FONCTION_DEMARRAGE=-2", "FONCTION_DEMARRAGE"},
      {"FONCTION_DEMARRAGE=2x", "FONCTION_DEMARRAGE"},
      {"CLIC=0,5", "CLIC"},              {"CLIC=5", "CLIC"},
      {"CLIC=trois", "CLIC"},            {"CALIBRAGE=abc", "CALIBRAGE"},
      {"CALIBRAGE=0", "CALIBRAGE"},      {"CALIBRAGE=-0,5", "CALIBRAGE"},
      {"CALIBRAGE=1e400", "CALIBRAGE"},  {"CALIBRAGE=0,5 mm", "CALIBRAGE"},
      {"ALRTW7=peut-être", "ALRTW7"},    {"ALRTW7=", "ALRTW7"},
  };
  // Every case is compared on all ten checked fields, so a refusal that changed another key would
  // be seen too.
  const Reglages start = startValues("/p");
  for (const Refusal& c : cases) {
    LectureReglages l;
    const Reglages r = readOne(c.line, &l);
    EXPECT_EQ(l.refusees, Lines{c.key}) << c.line;
    // cles, the keys taken, stays empty, while une_cle records that a line with a key was seen.
    EXPECT_TRUE(l.cles.empty()) << c.line;
    EXPECT_TRUE(l.une_cle) << c.line;
    EXPECT_EQ(r.Vue_Stat, start.Vue_Stat) << c.line;
    EXPECT_EQ(r.Sauve_Auto, start.Sauve_Auto) << c.line;
    EXPECT_EQ(r.ZoneCouleur, start.ZoneCouleur) << c.line;
    EXPECT_EQ(r.Type_Notation, start.Type_Notation) << c.line;
    EXPECT_EQ(r.Format_Image, start.Format_Image) << c.line;
    EXPECT_EQ(r.Taille_Grille, start.Taille_Grille) << c.line;
    EXPECT_EQ(r.Fonction_Demarrage, start.Fonction_Demarrage) << c.line;
    EXPECT_EQ(r.Tol_Clic, start.Tol_Clic) << c.line;
    EXPECT_DOUBLE_EQ(r.Calibrage, start.Calibrage) << c.line;
    EXPECT_EQ(r.Alerte_W7, start.Alerte_W7) << c.line;
  }
}

// Values taken, with what they give.
TEST_F(SettingsFormat, AcceptedNumericValues) {
  platform::SetDecimalSeparator('.');
  EXPECT_EQ(readOne("STATDEF= 4").Vue_Stat, 4);
  EXPECT_EQ(readOne("STATDEF=1").Vue_Stat, 1);
  EXPECT_EQ(readOne("SAVAUTO=0").Sauve_Auto, 0);
  // 0e400 is zero, not an overflow, so it is taken.
  EXPECT_EQ(readOne("SAVAUTO=0e400").Sauve_Auto, 0);
  // Exponent forms are taken: 2e1 is 20.
  EXPECT_EQ(readOne("SAVAUTO=2e1").Sauve_Auto, 20);
  EXPECT_EQ(readOne("SAVAUTO= 20").Sauve_Auto, 20);
  EXPECT_EQ(readOne("ZONECOULEUR= 6").ZoneCouleur, 6);
  EXPECT_EQ(readOne("TGRILLE=1").Taille_Grille, 1);
  EXPECT_EQ(readOne("TGRILLE= 3000").Taille_Grille, 3000);
  // 16-bit conversions round half to even.
  EXPECT_EQ(readOne("TGRILLE=510,5").Taille_Grille, 510);
  // 510,5 goes down to 510 and 511,5 up to 512, each to its even neighbour. The comma is read
  // although the system separator is a point.
  EXPECT_EQ(readOne("TGRILLE=511,5").Taille_Grille, 512);
  // EXT_IMG and TYP_NOT take the leading number of the value.
  EXPECT_EQ(readOne("EXT_IMG= 1 (JPG)").Format_Image, 1);
  EXPECT_EQ(readOne("TYP_NOT=2").Type_Notation, 2);
  EXPECT_EQ(readOne("TYP_NOT=3,4").Type_Notation, 3);
  // The start codes taken; the gaps listed after the loop are refused by
  // Fonction_Demarrage_Valide, and 26 and -2 are refused in the refusal test.
  for (int code : {0, 1, 2, 3, 4, 5, 6, 10, 11, 13, 14, 15, 16, 20, 22}) {
    LectureReglages l;
    EXPECT_EQ(readOne("FONCTION_DEMARRAGE= " + std::to_string(code), &l).Fonction_Demarrage, code);
    // l.lu reports that the key was read and taken.
    EXPECT_TRUE(l.lu("FONCTION_DEMARRAGE")) << code;
  }
  for (int code : {7, 8, 9, 12, 17, 18, 19, 21, 23, 24, 25}) EXPECT_FALSE(Fonction_Demarrage_Valide(code));
}

TEST_F(SettingsFormat, FlagsAndTexts) {
  // PALMER: "vrai" in any case gives 2, while "oui" and an empty value give 1.
  EXPECT_EQ(readOne("PALMER=vrai").Palmer, 2);
  EXPECT_EQ(readOne("PALMER=oui").Palmer, 1);
  EXPECT_EQ(readOne("PALMER=").Palmer, 1);
  // In these cases INDPRES reads false only for "faux"; an empty value and "non" both give true.
  EXPECT_TRUE(readOne("INDPRES= ").Indep_Resol);
  EXPECT_TRUE(readOne("INDPRES= VRAI").Indep_Resol);
  EXPECT_TRUE(readOne("INDPRES= non").Indep_Resol);
  EXPECT_FALSE(readOne("INDPRES= faux").Indep_Resol);
  EXPECT_TRUE(readOne("DECIMAUTO= Vrai").FDecimAuto);
  EXPECT_FALSE(readOne("DECIMAUTO= 1").FDecimAuto);
  EXPECT_TRUE(readOne("AUTORETRACE=VRAI").AutoRetrace);
  EXPECT_TRUE(readOne("FETALONCOULEUR= vrai").Etalon_Actif);
  // ALRTW7 reads "False", "false" and 0 as false and -1 as true. The "True" case below starts from
  // false so that the change is seen.
  EXPECT_FALSE(readOne("ALRTW7 = False").Alerte_W7);
  EXPECT_FALSE(readOne("ALRTW7 = false").Alerte_W7);
  EXPECT_FALSE(readOne("ALRTW7 = 0").Alerte_W7);
  EXPECT_TRUE(readOne("ALRTW7 = -1").Alerte_W7);
  Reglages off = startValues("/p");
  off.Alerte_W7 = false;
  Lire_Lignes_Parametres({"ALRTW7 = True"}, off);
  EXPECT_TRUE(off.Alerte_W7);
  // Values keep their inner blanks and lose the outer ones.
  EXPECT_EQ(readOne("UTILISATEUR =  Jean  Dupont  ").Nom_Utilisateur, "Jean  Dupont");
  // An empty FICARCHNUA gives the name Archv_Nuancier.nua, not an empty name.
  EXPECT_EQ(readOne("FICARCHNUA=").Fic_ArchNua, "Archv_Nuancier.nua");
  EXPECT_EQ(readOne("FICARCHNUA= mes.nua").Fic_ArchNua, "mes.nua");
  EXPECT_EQ(readOne("COULREF= ref.coul").Coul_Ref, "ref.coul");
  EXPECT_EQ(readOne("SESSION=/a/b.trm").Fic_Session, "/a/b.trm");
  // A value holding "=" keeps it: only the first "=" ends the key.
  EXPECT_EQ(readOne("CALIBRAGE_NOM = a = b").Calib_Nom, "a = b");
}

// With a comma system, values below 1, text and 1e30 all read as 10, while 1 itself is kept.
// "12.5" with a point is still taken as 12.5.
TEST_F(SettingsFormat, FontSizesBelowOneOrNotNumbersReadAsTen) {
  platform::SetDecimalSeparator(',');
  EXPECT_FLOAT_EQ(readOne("TAILLEPOLICE= 0").TaillePolice, 10.0f);
  EXPECT_FLOAT_EQ(readOne("TAILLEPOLICE= 0,5").TaillePolice, 10.0f);
  EXPECT_FLOAT_EQ(readOne("TAILLEPOLICE= abc").TaillePolice, 10.0f);
  EXPECT_FLOAT_EQ(readOne("TAILLEPOLICE= 1e30").TaillePolice, 10.0f);
  EXPECT_FLOAT_EQ(readOne("TAILLEPOLICE= 1").TaillePolice, 1.0f);
  EXPECT_FLOAT_EQ(readOne("TAILLEPOLICE= 12.5").TaillePolice, 12.5f);
  EXPECT_FLOAT_EQ(readOne("TAILLEPOLICEIMG= 14,5").TaillePoliceImg, 14.5f);
}

TEST_F(SettingsFormat, PresetsWithFewerItemsKeepTheOthers) {
  Reglages r = startValues("/p");
  r.Calib_Predef = {"a", "b", "c", "d", "e"};
  // CALPREDEF splits on ";". "x;;y" gives three entries with the middle one empty, only those
  // three are marked as read, and entries 3 and 4 keep "d" and "e".
  const LectureReglages l = Lire_Lignes_Parametres({"CALPREDEF= x;;y"}, r);
  EXPECT_EQ(r.Calib_Predef, (std::array<std::string, 5>{"x", "", "y", "d", "e"}));
  EXPECT_EQ(l.predef_lus, (std::array<bool, 5>{true, true, true, false, false}));
}

TEST_F(SettingsFormat, LinesWithoutKeyChangeNothing) {
  Reglages r = startValues("/p");
  // Blank lines, text without "=", and "=sans clé" with nothing before its "=" are not key lines.
  // The unknown key INCONNUE is neither taken nor refused.
  const LectureReglages l =
      Lire_Lignes_Parametres({"", "   ", "Logiciel de mesure", "=sans clé", "INCONNUE= 3"}, r);
  EXPECT_TRUE(l.cles.empty());
  EXPECT_TRUE(l.refusees.empty());
  // Only the unknown key counts as a line with a key.
  EXPECT_TRUE(l.une_cle);
  LectureReglages none = Lire_Lignes_Parametres({"", "Logiciel", "=x"}, r);
  EXPECT_FALSE(none.une_cle);
  // Writing the result gives the same bytes as writing the start values, so nothing changed.
  EXPECT_EQ(platform::encodeLines(Lignes_Parametres(r)),
            platform::encodeLines(Lignes_Parametres(startValues("/p"))));
}

TEST_F(SettingsFormat, HandEditedFileGolden) {
  platform::SetDecimalSeparator('.');
  Lines lines;
  ASSERT_TRUE(platform::readLines(std::string(QV_TEST_DATA) + "/settings/hand_edited/input.dat", &lines));
  Reglages r = startValues("/opt/quorvale");
  const LectureReglages l = Lire_Lignes_Parametres(lines, r);
  // Ten keys of input.dat are refused. Each keeps its start value, and the expected file checks
  // that in the rewritten bytes.
  EXPECT_EQ(l.refusees, (Lines{"CALIBRAGE", "FONCTION_DEMARRAGE", "STATDEF", "CLIC", "TGRILLE", "SAVAUTO",
                               "EXT_IMG", "TYP_NOT", "ZONECOULEUR", "ALRTW7"}));
  EXPECT_EQ(r.Coul_Ref, "ref.coul");
  EXPECT_EQ(platform::encodeLines(Lignes_Parametres(r)), golden("hand_edited", "expected.dat"));
}

// A UTF-16 file, little- or big-endian, gives the settings of its Windows-1252 twin.
TEST_F(SettingsFormat, Utf16FileGivesTheSettingsOfItsWindows1252Twin) {
  platform::SetDecimalSeparator('.');
  // Each file must give 18 taken keys and no refusal. The little- and big-endian files must then
  // write the same lines as the twin and give the same session path.
  auto read = [](const std::string& name) {
    Lines lines;
    EXPECT_TRUE(platform::readLines(std::string(QV_TEST_DATA) + "/settings/utf16/" + name, &lines)) << name;
    Reglages r = startValues("/p");
    const LectureReglages l = Lire_Lignes_Parametres(lines, r);
    EXPECT_TRUE(l.refusees.empty()) << name;
    EXPECT_EQ(l.cles.size(), 18u) << name;
    return r;
  };
  const Reglages twin = read("twin.dat");
  EXPECT_EQ(twin.Nom_Utilisateur, "Hélène Müller");
  EXPECT_DOUBLE_EQ(twin.Calibrage, 0.125);
  EXPECT_EQ(twin.Fic_Session, "/données/séance 1.trm");
  for (const char* name : {"little_endian.dat", "big_endian.dat"}) {
    const Reglages r = read(name);
    EXPECT_EQ(Lignes_Parametres(r), Lignes_Parametres(twin)) << name;
    EXPECT_EQ(r.Fic_Session, twin.Fic_Session) << name;
  }
}

// Coefficients no picture can have are refused like any other value out of range;
// the bounds themselves are taken.
TEST_F(SettingsFormat, CalibrationOutsideThePlausibleRangeIsRefused) {
  platform::SetDecimalSeparator('.');
  // Taken only between 1e-7 and 1e7, bounds included: 9e-8 and 1,1e7 are outside, 1e-320 is below
  // the bound, and nan and 1e308 are refused. A refused value leaves the start value 1.0.
  const struct {
    const char* line;
    bool taken;
  } cases[] = {{"CALIBRAGE=1e308", false},  {"CALIBRAGE=1e-320", false}, {"CALIBRAGE=9e-8", false},
               {"CALIBRAGE=1,1e7", false},  {"CALIBRAGE=nan", false},    {"CALIBRAGE=1e-7", true},
               {"CALIBRAGE=1e7", true},     {"CALIBRAGE=0,0125", true}};
  for (const auto& c : cases) {
    LectureReglages l;
    const Reglages r = readOne(c.line, &l);
    EXPECT_EQ(l.refusees.empty(), c.taken) << c.line;
    if (!c.taken) {
      EXPECT_DOUBLE_EQ(r.Calibrage, 1.0) << c.line;
    }
  }
  // The bound 1e-7 is kept as written, not only accepted.
  EXPECT_DOUBLE_EQ(readOne("CALIBRAGE=1e-7").Calibrage, 1e-7);
}

// --- session line --------------------------------------------------------------------

const std::string kSession = "/données/séance 1.trm";

TEST(SessionLine, AppendedWhenAbsent) {
  // With no SESSION line, SESSION=<path> and CRLF are added at the end. A second call with the
  // same path changes nothing, and /b.trm replaces the line, giving the input plus one line.
  const std::string out = Remplace_Ligne_Session(golden("session_absent", "input.dat"), kSession);
  EXPECT_EQ(out, golden("session_absent", "expected.dat"));
  // Twice: still one SESSION line, the last one.
  EXPECT_EQ(Remplace_Ligne_Session(out, kSession), out);
  EXPECT_EQ(Remplace_Ligne_Session(out, "/b.trm"),
            golden("session_absent", "input.dat") + "SESSION=/b.trm\r\n");
}

TEST(SessionLine, ReplacesTheFirstDropsLaterOnesKeepsEverythingElse) {
  const std::string out = Remplace_Ligne_Session(golden("session_present", "input.dat"), kSession);
  EXPECT_EQ(out, golden("session_present", "expected.dat"));
  // A second call with the same path returns its input unchanged.
  EXPECT_EQ(Remplace_Ligne_Session(out, kSession), out);
}

TEST(SessionLine, EmptyFileAndMissingLastLineEnd) {
  // An empty file gets just the line, and a last line without an end gets CRLF first. A SESSION
  // line ending in LF is rewritten with CRLF, while the other lines keep their LF.
  EXPECT_EQ(Remplace_Ligne_Session("", "/a.trm"), "SESSION=/a.trm\r\n");
  EXPECT_EQ(Remplace_Ligne_Session("A=1", "/a.trm"), "A=1\r\nSESSION=/a.trm\r\n");
  EXPECT_EQ(Remplace_Ligne_Session("A=1\nSESSION=\n", ""), "A=1\nSESSION=\r\n");
}

// A UTF-16 file is written back in Windows-1252 with its new session line.
TEST(SessionLine, Utf16FileBecomesWindows1252) {
  const std::string twin = golden("utf16", "twin.dat");
  // The expected bytes are the Windows-1252 twin with its session path swapped; the twin spells
  // "é" as byte E9.
  const std::string expected = replaceAll(twin, "SESSION=/donn\xE9" "es/s\xE9" "ance 1.trm", "SESSION=/b.trm");
  // Stops the test if the twin lacks that session text, since replaceAll would then change
  // nothing.
  ASSERT_NE(expected, twin);
  EXPECT_EQ(Remplace_Ligne_Session(golden("utf16", "little_endian.dat"), "/b.trm"), expected);
  EXPECT_EQ(Remplace_Ligne_Session(golden("utf16", "big_endian.dat"), "/b.trm"), expected);
}

TEST(SessionLine, EncodingFollowsTheFile) {
  // UTF-8 file: the new line in UTF-8.
  EXPECT_EQ(Remplace_Ligne_Session("NOM=Hélène\r\n", "/é.trm"), "NOM=Hélène\r\nSESSION=/é.trm\r\n");
  // UTF-8 with BOM, the BOM kept; a SESSION line right after the BOM is found.
  EXPECT_EQ(Remplace_Ligne_Session("\xEF\xBB\xBFSESSION=/old\r\n", "/n"), "\xEF\xBB\xBFSESSION=/n\r\n");
  EXPECT_EQ(Remplace_Ligne_Session("\xEF\xBB\xBF" "A=1\r\n", "/é"), "\xEF\xBB\xBF" "A=1\r\nSESSION=/é\r\n");
  // Windows-1252 file: the new line in Windows-1252 ("é" is byte E9).
  EXPECT_EQ(Remplace_Ligne_Session("NOM=H\xE9l\xE8ne\r\n", "/é.trm"), "NOM=H\xE9l\xE8ne\r\nSESSION=/\xE9.trm\r\n");
  // ASCII file: Windows-1252 when it can hold the path, else UTF-8.
  EXPECT_EQ(Remplace_Ligne_Session("A=1\r\n", "/é"), "A=1\r\nSESSION=/\xE9\r\n");
  EXPECT_EQ(Remplace_Ligne_Session("A=1\r\n", "/Ж"), "A=1\r\nSESSION=/Ж\r\n");
  // A Windows-1252 file and a path it cannot hold: the whole file becomes UTF-8.
  EXPECT_EQ(Remplace_Ligne_Session("NOM=H\xE9l\xE8ne\r\n", "/Ж"), "NOM=Hélène\r\nSESSION=/Ж\r\n");
}

// --- on the main window --------------------------------------------------------------

// A fresh program folder for each test, scripted dialogs, and every global and control
// the settings reach put back afterwards.
class SettingsWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the XXXXXX in place and creates the folder. The window is loaded with the
    // scripted dialogs already installed and the current settings are copied into saved_. Rep_Prog
    // points at the new folder last, so each read and save of the test goes there.
    std::string tmpl = (fs::temp_directory_path() / "qv-settings-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    auto owned = std::make_unique<platform::ScriptedDialogs>();
    d_ = owned.get();
    platform::setDialogs(std::move(owned));
    platform::SetDecimalSeparator('.');
    QVL& f = Qvl();
    f.load();
    // Reglages_Courants gathers the globals into one record for TearDown. Palmer, AutoRetrace,
    // FonctionCourante and the controls below are kept on their own.
    saved_ = Reglages_Courants();
    palmer_ = Palmer;
    autoRetrace_ = AutoRetrace;
    fonctionCourante_ = FonctionCourante;
    calibImage0_ = Calib_Images(0);
    exportFait_ = Export_Fait;
    for (int i = 0; i <= 6; ++i) couleurs_[i] = Couleurs(i);
    for (int i = 0; i <= 4; ++i) {
      predef_[i] = {f.Command13(i).enabled(), f.Command14(i).enabled(), f.Command13(i).backColor(),
                    f.Command14(i).backColor()};
    }
    for (int i = 1; i <= 6; ++i) optn_[i] = f.Optn(i).value();
    for (int i = 1; i <= 4; ++i) statdef_[i] = f.statdef(i).checked();
    for (int i = 0; i <= 2; ++i) mnsav_[i] = f.MNSav(i).checked();
    for (int i = 1; i <= 6; ++i) notexp_[i] = f.NotExp(i).checked();
    for (int i = 1; i <= 6; ++i) lrg_[i] = f.Lrg(i).checked();
    welcome_ = f.Frame(9).visible();
    scanner_ = f.Label6(1).caption();
    fontSize_ = f.Picture1.fontSize();
    // Set after the record, so TearDown restores the folder that was in force before the test.
    Rep_Prog = dir_;
  }

  // Restores each global from saved_ and the kept values, then removes the dialogs and the folder.
  // Owner permissions are added on the folder first so that a folder left without them can still
  // be emptied. Errors go to ec and are ignored.
  void TearDown() override {
    QVL& f = Qvl();
    const Reglages& s = saved_;
    Nom_Utilisateur = s.Nom_Utilisateur;
    Langue = s.Langue;
    Indep_Resol = s.Indep_Resol;
    Rep_Images = s.Rep_Images;
    Rep_Data = s.Rep_Data;
    Rep_Prog = s.Rep_Prog;
    Fic_Calib = s.Fic_Calib;
    Calibrage = s.Calibrage;
    f.Label_Calib.setCaption(s.Calib_Nom);
    for (int i = 0; i <= 4; ++i) Calib_Predef(i) = s.Calib_Predef[static_cast<size_t>(i)];
    Alerte_W7 = s.Alerte_W7;
    Fonction_Demarrage = s.Fonction_Demarrage;
    FonctionCourante = fonctionCourante_;
    Format_Decimal = s.Format_Decimal;
    FDecimAuto = s.FDecimAuto;
    AutoRetrace = autoRetrace_;
    Palmer = palmer_;
    Vue_Stat = s.Vue_Stat;
    Tol_Clic = s.Tol_Clic;
    Taille_Grille = s.Taille_Grille;
    Sauve_Auto = s.Sauve_Auto;
    // Format_Image is put back through F_Img_Click so that its menu ticks follow it.
    f.F_Img_Click(s.Format_Image);
    Fic_Nuancier = s.Fic_Nuancier;
    ZoneCouleur = s.ZoneCouleur;
    Fic_Etalon = s.Fic_Etalon;
    Etalon_Actif = s.Etalon_Actif;
    Fic_Scanner = s.Fic_Scanner;
    Fic_ArchNua = s.Fic_ArchNua;
    TaillePolice = s.TaillePolice;
    TaillePoliceImg = s.TaillePoliceImg;
    Coul_Ref = s.Coul_Ref;
    Fic_Session = s.Fic_Session;
    Calib_Images(0) = calibImage0_;
    Export_Fait = exportFait_;
    for (int i = 0; i <= 6; ++i) Couleurs(i) = couleurs_[i];
    for (int i = 0; i <= 4; ++i) {
      f.Command13(i).setEnabled(predef_[i].e13);
      f.Command14(i).setEnabled(predef_[i].e14);
      f.Command13(i).setBackColor(predef_[i].c13);
      f.Command14(i).setBackColor(predef_[i].c14);
    }
    // Only options that held true are set again; none is set false here.
    for (int i = 1; i <= 6; ++i) {
      if (optn_[i]) f.Optn(i).setValue(true);
    }
    for (int i = 1; i <= 4; ++i) f.statdef(i).setChecked(statdef_[i]);
    for (int i = 0; i <= 2; ++i) f.MNSav(i).setChecked(mnsav_[i]);
    for (int i = 1; i <= 6; ++i) f.NotExp(i).setChecked(notexp_[i]);
    for (int i = 1; i <= 6; ++i) f.Lrg(i).setChecked(lrg_[i]);
    f.Frame(9).setVisible(welcome_);
    f.Label6(1).setCaption(scanner_);
    f.Picture1.setFontSize(fontSize_);
    platform::setDialogs(nullptr);
    platform::SetDecimalSeparator(0);
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }

  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  // Written in binary so CR, LF and non-ASCII bytes reach the file unchanged; the file is closed
  // when out leaves scope.
  void put(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path(name), std::ios::binary);
    out << bytes;
  }
  // Messages shown so far.
  Lines messages() const {
    // Keeps only msgBox requests, in the order shown; file dialogs are left out.
    Lines m;
    for (const auto& a : d_->log()) {
      if (a.kind == "msgBox") m.push_back(a.text);
    }
    return m;
  }

  struct Predef {
    bool e13, e14;
    platform::Colour c13, c14;
  };

  std::string dir_;
  platform::ScriptedDialogs* d_ = nullptr;
  Reglages saved_;
  int palmer_ = 2, fonctionCourante_ = 0;
  double calibImage0_ = 0;
  bool exportFait_ = false;
  bool autoRetrace_ = false;
  unsigned couleurs_[7] = {};
  Predef predef_[5] = {};
  bool optn_[7] = {}, statdef_[5] = {}, mnsav_[3] = {}, notexp_[7] = {}, lrg_[7] = {};
  bool welcome_ = false;
  std::string scanner_;
  double fontSize_ = 8;
};

TEST(SettingsFirstStart, CreatesTheFileWithTheStartValuesAfterItsMessage) {
  // Checks the record the environment made: one creation message, every answer used, and the
  // written bytes equal to the reference once "@DOSSIER@" is replaced by the folder.
  const FirstStart& s = firstStart();
  ASSERT_TRUE(s.done);
  ASSERT_FALSE(s.bytes.empty()) << "the program folder was not empty, or nothing was written";
  ASSERT_EQ(s.asked.size(), 1u);
  EXPECT_EQ(s.asked[0].kind, "msgBox");
  EXPECT_EQ(s.asked[0].text, "création Qvrl.dat");
  EXPECT_TRUE(s.unanswered.empty());
  EXPECT_EQ(s.bytes, replaceAll(golden("first_start", "expected.dat"), "@DOSSIER@", s.folder));
  EXPECT_TRUE(s.welcomeShown);
  // No preset is stored: none can be applied, each can be programmed.
  EXPECT_EQ(s.applyPreset, std::vector<bool>(5, false));
  // No preset can be applied, and every preset button can be programmed.
  EXPECT_EQ(s.programPreset, std::vector<bool>(5, true));
}

TEST_F(SettingsWindow, SecondStartReadsWithoutMessageAndHidesTheWelcomePanel) {
  // The file is saved first, so the read finds it and shows no message.
  ASSERT_TRUE(Sauve_Parametres());
  ASSERT_TRUE(platform::fileExists(path("Qvrl.dat")));
  Lire_Parametres();
  EXPECT_TRUE(messages().empty());
  EXPECT_FALSE(Qvl().Frame(9).visible());
  EXPECT_EQ(Rep_Prog, dir_);
  // A French program shows Qt's own texts in French.
  EXPECT_EQ(platform::App::qtLanguage(), "fr");
  // Cleared so that later tests do not inherit the French Qt texts.
  platform::App::setQtLanguage("");
}

TEST_F(SettingsWindow, MissingFileIsCreatedAfterTheMessage) {
  // With no file, the reader sets Rep_Data back to the program folder, dropping /elsewhere. The
  // created file names that folder in REPDATA and REPPROG.
  Rep_Data = "/elsewhere";
  d_->answerMsgBox(platform::vbOK);
  Lire_Parametres();
  EXPECT_EQ(messages(), Lines{"création Qvrl.dat"});
  EXPECT_EQ(Rep_Data, dir_);
  EXPECT_TRUE(Qvl().Frame(9).visible());
  const std::string bytes = bytesOf(path("Qvrl.dat"));
  EXPECT_NE(bytes.find("\r\nREPDATA= " + dir_ + "\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\nREPPROG= " + dir_ + "\r\n"), std::string::npos);
}

TEST_F(SettingsWindow, SavingTwiceGivesTheSameBytes) {
  // Runs once per separator: 0.3125 is written as "0,3125" on a comma system and "0.3125" on a
  // point system, and each second save matches the first byte for byte.
  for (char sep : {'.', ','}) {
    platform::SetDecimalSeparator(sep);
    Calibrage = 0.3125;
    Tol_Clic = 25;
    ASSERT_TRUE(Sauve_Parametres());
    const std::string first = bytesOf(path("Qvrl.dat"));
    ASSERT_TRUE(Sauve_Parametres());
    EXPECT_EQ(bytesOf(path("Qvrl.dat")), first);
    EXPECT_NE(first.find(std::string("\r\nCALIBRAGE =  0") + sep + "3125\r\n"), std::string::npos) << sep;
    EXPECT_NE(first.find(std::string("\r\nCLIC= 2") + sep + "5\r\n"), std::string::npos) << sep;
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(SettingsWindow, SaveThenReadGivesTheSameValues) {
  // Each value differs from the one set before the read, so the read must restore all of them.
  Nom_Utilisateur = "Hélène";
  Calibrage = 0.0625;
  Vue_Stat = 2;
  Sauve_Auto = 20;
  Taille_Grille = 1023;
  TaillePolice = 14;
  ASSERT_TRUE(Sauve_Parametres());
  std::string bytes = bytesOf(path("Qvrl.dat"));
  EXPECT_NE(bytes.find("UTILISATEUR =H\xE9l\xE8ne\r\n"), std::string::npos);   // Windows-1252
  Nom_Utilisateur.clear();
  Calibrage = 1;
  Vue_Stat = 3;
  Sauve_Auto = 10;
  Taille_Grille = 3000;
  TaillePolice = 0;
  // The read also copies Calibrage into Calib_Images(0).
  Lire_Parametres();
  EXPECT_EQ(Nom_Utilisateur, "Hélène");
  EXPECT_DOUBLE_EQ(Calibrage, 0.0625);
  EXPECT_DOUBLE_EQ(Calib_Images(0), 0.0625);
  EXPECT_EQ(Vue_Stat, 2);
  EXPECT_EQ(Sauve_Auto, 20);
  EXPECT_EQ(Taille_Grille, 1023);
  EXPECT_FLOAT_EQ(TaillePolice, 14.0f);
  EXPECT_TRUE(messages().empty());
}

TEST_F(SettingsWindow, HandEditedFileStartsWithDefaultsForRefusedKeys) {
  // Found whatever the letter case of its name.
  put("QVRL.DAT", golden("hand_edited", "input.dat"));
  QVL& f = Qvl();
  Lire_Parametres();
  EXPECT_TRUE(messages().empty());
  // Refused keys keep their start values on the window as well: Calibrage 1, STATDEF 3 ticked,
  // CLIC 30, TGRILLE 3000, and SAVAUTO 10 with MNSav(1) ticked.
  EXPECT_DOUBLE_EQ(Calibrage, 1.0);
  EXPECT_EQ(Fonction_Demarrage, 0);
  EXPECT_EQ(Vue_Stat, 3);
  EXPECT_TRUE(f.statdef(3).checked());
  EXPECT_EQ(Tol_Clic, 30);
  EXPECT_EQ(Taille_Grille, 3000);
  EXPECT_EQ(Sauve_Auto, 10);
  EXPECT_TRUE(f.MNSav(1).checked());
  EXPECT_EQ(Format_Image, 0);
  EXPECT_TRUE(f.F_Img(0).checked());
  EXPECT_TRUE(f.NotExp(5).checked());
  EXPECT_EQ(ZoneCouleur, 3);
  EXPECT_TRUE(Alerte_W7);
  // The keys that were taken.
  EXPECT_EQ(Nom_Utilisateur, "Jean  Dupont");
  EXPECT_EQ(Rep_Images, "/data/images");
  EXPECT_EQ(Rep_Prog, dir_);
  EXPECT_EQ(Format_Decimal, "###0.0");
  EXPECT_FALSE(Indep_Resol);
  EXPECT_TRUE(f.Optn(1).value());
  EXPECT_FALSE(f.Optn(2).value());
  EXPECT_FLOAT_EQ(TaillePolice, 10.0f);
  EXPECT_DOUBLE_EQ(f.Picture1.fontSize(), 10.0);
  EXPECT_FLOAT_EQ(TaillePoliceImg, 14.5f);
  EXPECT_EQ(Coul_Ref, "ref.coul");
  EXPECT_EQ(Fic_ArchNua, "Archv_Nuancier.nua");
  EXPECT_FALSE(f.Frame(9).visible());
  // A save rewrites the file that was found.
  ASSERT_TRUE(Sauve_Parametres());
  // The save rewrites QVRL.DAT and creates no Qvrl.dat beside it.
  EXPECT_FALSE(platform::fileExists(path("Qvrl.dat")));
  EXPECT_NE(bytesOf(path("QVRL.DAT")).find("\r\nSTATDEF= 3\r\n"), std::string::npos);
}

TEST_F(SettingsWindow, CalibrationWithCommaOrPointOnEitherSystem) {
  for (char sep : {'.', ','}) {
    platform::SetDecimalSeparator(sep);
    // Both spellings are taken on both systems, and the value reaches Calib_Images(0) as well.
    for (const char* line : {"CALIBRAGE= 0,125", "CALIBRAGE= 0.125"}) {
      Calibrage = 1;
      put("Qvrl.dat", std::string(line) + "\r\n");
      Lire_Parametres();
      EXPECT_DOUBLE_EQ(Calibrage, 0.125) << line << " " << sep;
      EXPECT_DOUBLE_EQ(Calib_Images(0), 0.125) << line << " " << sep;
    }
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(SettingsWindow, MenusAndOptionsFollowTheFile) {
  QVL& f = Qvl();
  // Each value read shows on its control: STATDEF 2 ticks statdef(2), EXT_IMG 1 ticks F_Img(1),
  // PALMER=FAUX selects Optn(6), INDPRES VRAI selects Optn(2), and FONCTION_DEMARRAGE 3 also sets
  // FonctionCourante.
  put("Qvrl.dat",
      "STATDEF=2\r\nSAVAUTO=20\r\nEXT_IMG=1\r\nTYP_NOT=2\r\nZONECOULEUR= 4\r\nPALMER=FAUX\r\n"
      "INDPRES= VRAI\r\nFICSCANNER= scan.Scn\r\nCALIBRAGE_NOM = x40\r\nTAILLEPOLICE= 12\r\n"
      "FONCTION_DEMARRAGE= 3\r\n");
  Lire_Parametres();
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(f.statdef(i).checked(), i == 2) << i;
  // Item 1 unticked, item 2 ticked; item 0 is never unticked by the reader.
  EXPECT_FALSE(f.MNSav(1).checked());
  EXPECT_TRUE(f.MNSav(2).checked());
  EXPECT_EQ(Format_Image, 1);
  for (int i = 0; i <= 6; ++i) EXPECT_EQ(f.F_Img(i).checked(), i == 1) << i;
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(f.NotExp(i).checked(), i == 2) << i;
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(f.Lrg(i).checked(), i == 4) << i;
  EXPECT_EQ(ZoneCouleur, 4);
  EXPECT_EQ(Palmer, 1);
  EXPECT_TRUE(f.Optn(6).value());
  EXPECT_FALSE(f.Optn(5).value());
  EXPECT_TRUE(Indep_Resol);
  EXPECT_TRUE(f.Optn(2).value());
  EXPECT_FALSE(f.Optn(1).value());
  EXPECT_EQ(f.Label6(1).caption(), "Scanner : scan.Scn");
  EXPECT_EQ(f.Label_Calib.caption(), "x40");
  EXPECT_DOUBLE_EQ(f.Picture1.fontSize(), 12.0);
  EXPECT_EQ(Fonction_Demarrage, 3);
  EXPECT_EQ(FonctionCourante, 3);
  EXPECT_TRUE(f.MnuFIC(9).enabled());
  // Saved as read: the notation, the option and the zone come back.
  ASSERT_TRUE(Sauve_Parametres());
  const std::string bytes = bytesOf(path("Qvrl.dat"));
  // The written spacing differs by key: two blanks before 4 and 12, one before 20 and 1.
  for (const char* line : {"\r\nTYP_NOT=2\r\n", "\r\nPALMER=FAUX\r\n", "\r\nZONECOULEUR=  4\r\n",
                           "\r\nSAVAUTO= 20\r\n", "\r\nEXT_IMG= 1\r\n", "\r\nINDPRES= VRAI\r\n",
                           "\r\nCALIBRAGE_NOM = x40\r\n", "\r\nTAILLEPOLICE=  12\r\n"}) {
    EXPECT_NE(bytes.find(line), std::string::npos) << line;
  }
}

TEST_F(SettingsWindow, SaveAutoZeroTicksNon) {
  QVL& f = Qvl();
  // SAVAUTO=0 ticks MNSav(0) and unticks item 1.
  put("Qvrl.dat", "SAVAUTO=0\r\n");
  Lire_Parametres();
  EXPECT_EQ(Sauve_Auto, 0);
  EXPECT_TRUE(f.MNSav(0).checked());
  EXPECT_FALSE(f.MNSav(1).checked());
}

TEST_F(SettingsWindow, PresetCalibrationsProgramTheirButtons) {
  QVL& f = Qvl();
  // Entry 0 holds text, entry 1 is empty, entry 2 holds text, and entry 3 is the empty text after
  // the last ";". Entry 4 is not reached by the line.
  put("Qvrl.dat", "CALPREDEF= x10 = 1,25;;x60 = 0,2;\r\n");
  // All five are enabled first, so the buttons the reader disables stand out and item 4 is seen to
  // stay enabled.
  for (int i = 0; i <= 4; ++i) f.Command13(i).setEnabled(true);
  Lire_Parametres();
  EXPECT_EQ(Calib_Predef(0), "x10 = 1,25");
  EXPECT_EQ(Calib_Predef(2), "x60 = 0,2");
  // Button colours: yellow, green, cyan, light red, light red when programmed.
  EXPECT_EQ(Couleurs(1), 65535u);
  EXPECT_EQ(Couleurs(5), 12632319u);
  EXPECT_TRUE(f.Command13(0).enabled());
  EXPECT_EQ(f.Command13(0).backColor(), 65535u);
  EXPECT_EQ(f.Command14(0).backColor(), 65535u);
  EXPECT_FALSE(f.Command13(1).enabled());
  EXPECT_EQ(f.Command13(1).backColor(), 14737632u);
  EXPECT_EQ(f.Command14(1).backColor(), 14737632u);
  EXPECT_TRUE(f.Command13(2).enabled());
  EXPECT_EQ(f.Command13(2).backColor(), 16776960u);
  // Item 3 is the empty text after the last ";": not programmed; item 4 untouched.
  EXPECT_FALSE(f.Command13(3).enabled());
  EXPECT_TRUE(f.Command13(4).enabled());
}

TEST_F(SettingsWindow, FileMenuItemSavesTheSettings) {
  ASSERT_FALSE(platform::fileExists(path("Qvrl.dat")));
  // With no file in the folder, the menu item creates Qvrl.dat and shows no message.
  user::click(Qvl().MnuFIC(8));
  EXPECT_TRUE(platform::fileExists(path("Qvrl.dat")));
  EXPECT_TRUE(messages().empty());
}

TEST_F(SettingsWindow, SessionLineOnAFileWithoutOne) {
  put("Qvrl.dat", golden("session_absent", "input.dat"));
  Fic_Session = kSession;
  ASSERT_TRUE(IniSession_Sauve());
  EXPECT_EQ(bytesOf(path("Qvrl.dat")), golden("session_absent", "expected.dat"));
  // The second write gives the same bytes: the line is replaced, not added.
  ASSERT_TRUE(IniSession_Sauve());
  EXPECT_EQ(bytesOf(path("Qvrl.dat")), golden("session_absent", "expected.dat"));
  EXPECT_TRUE(messages().empty());
}

TEST_F(SettingsWindow, SessionLineOnAFileWithOne) {
  put("Qvrl.dat", golden("session_present", "input.dat"));
  Fic_Session = kSession;
  ASSERT_TRUE(IniSession_Sauve());
  EXPECT_EQ(bytesOf(path("Qvrl.dat")), golden("session_present", "expected.dat"));
  // The session is read back at the next start.
  Fic_Session.clear();
  Lire_Parametres();
  // Lire_Parametres reads SESSION back into Fic_Session.
  EXPECT_EQ(Fic_Session, kSession);
}

TEST_F(SettingsWindow, SessionLineCreatesAMissingFile) {
  Fic_Session = "/a.trm";
  // With no file, IniSession_Sauve shows a creation message, writes all current settings and puts
  // SESSION last.
  d_->answerMsgBox(platform::vbOK);
  ASSERT_TRUE(IniSession_Sauve());
  EXPECT_EQ(messages(), Lines{" création de " + path("Qvrl.dat")});
  const std::string bytes = bytesOf(path("Qvrl.dat"));
  const std::string last = "\r\nSESSION=/a.trm\r\n";
  ASSERT_GE(bytes.size(), last.size());
  EXPECT_EQ(bytes.substr(bytes.size() - last.size()), last);
  // The first SESSION found starts the last line: 2 skips the CRLF in front of it.
  EXPECT_EQ(bytes.find("SESSION"), bytes.size() - last.size() + 2);
  // Everything before the session line is exactly the writer's output for the current settings.
  EXPECT_EQ(bytes.substr(0, bytes.size() - last.size() + 2),
            platform::encodeLines(Lignes_Parametres(Reglages_Courants())));
  // A full save of the options keeps the last session, once, as the last line.
  ASSERT_TRUE(Sauve_Parametres());
  const std::string saved = bytesOf(path("Qvrl.dat"));
  ASSERT_GE(saved.size(), last.size());
  EXPECT_EQ(saved.substr(saved.size() - last.size()), last);
  // find equals rfind only when SESSION occurs once.
  EXPECT_EQ(saved.find("SESSION"), saved.rfind("SESSION"));
}

TEST_F(SettingsWindow, OneTimeWarning) {
  const bool vista = Vista_Ou_Plus;
  // Alerte_Unique shows MSG(12) only when Vista_Ou_Plus and Alerte_W7 both hold, then clears
  // Alerte_W7, so the second call shows nothing.
  Vista_Ou_Plus = false;
  Alerte_W7 = true;
  Alerte_Unique();
  EXPECT_TRUE(messages().empty());
  EXPECT_TRUE(Alerte_W7);
  Vista_Ou_Plus = true;
  d_->answerMsgBox(platform::vbOK);
  Alerte_Unique();
  Alerte_Unique();
  EXPECT_EQ(messages(), Lines{MSG(12)});
  EXPECT_FALSE(Alerte_W7);
  // Not saved by the warning itself.
  EXPECT_FALSE(platform::fileExists(path("Qvrl.dat")));
  Vista_Ou_Plus = vista;
}

// Outcome codes of the saves tried by the child process.
enum FailedSave { kBothRefused = 0, kSaveSucceeded = 1, kNoSaveMessage = 2, kSessionSucceeded = 3,
                  kNoSessionMessage = 4 };

// Queues two OKs, then tries a full save and then a session save. After the first failure the log
// must hold one message naming the target, and after the second two. The first step that is not
// met decides the code.
int trySaves(platform::ScriptedDialogs* d, const std::string& target) {
  d->answerMsgBox(platform::vbOK);
  d->answerMsgBox(platform::vbOK);
  if (Sauve_Parametres()) return kSaveSucceeded;
  if (d->log().size() != 1 || d->log()[0].text.find(target) == std::string::npos) return kNoSaveMessage;
  Fic_Session = "/a.trm";
  if (IniSession_Sauve()) return kSessionSucceeded;
  if (d->log().size() != 2 || d->log()[1].text.find(target) == std::string::npos) return kNoSessionMessage;
  return kBothRefused;
}

// A disk that cannot hold the file: both saves say why and the old bytes stay.
TEST_F(SettingsWindow, FullDiskShowsTheCauseAndKeepsTheOldFile) {
  ASSERT_TRUE(Sauve_Parametres());
  const std::string old = bytesOf(path("Qvrl.dat"));
  Nom_Utilisateur = "Quelqu'un d'autre";
  Fic_Session = "/donnees/session.trm";
  d_->answerMsgBox(platform::vbOK);
  d_->answerMsgBox(platform::vbOK);
  bool saved = true, sessionSaved = true;
  {
    // The limit is held only around the two saves, so the first save and the reads afterwards are
    // not affected.
    test_support::FileSizeLimit limit(100);
    ASSERT_TRUE(limit.active());
    saved = Sauve_Parametres();
    sessionSaved = IniSession_Sauve();
  }
  EXPECT_FALSE(saved);
  EXPECT_FALSE(sessionSaved);
  const std::string expected = "Impossible d'enregistrer le fichier " + path("Qvrl.dat") + " : " +
                               test_support::FileSizeLimit::cause();
  EXPECT_EQ(messages(), (Lines{expected, expected}));
  EXPECT_EQ(bytesOf(path("Qvrl.dat")), old);
  int entries = 0;
  // Counts regular files only: 1 means nothing was left beside Qvrl.dat.
  for (const auto& e : fs::directory_iterator(dir_)) entries += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(entries, 1);
}

TEST_F(SettingsWindow, FailedWriteShowsAMessageAndKeepsTheOldFile) {
  const std::string folder = path("ro");
  ASSERT_TRUE(platform::makeFolder(folder));
  const std::string target = folder + "/Qvrl.dat";
  const std::string old = "UTILISATEUR =ancien\r\n";
  {
    std::ofstream out(target, std::ios::binary);
    out << old;
  }
  // The file itself is writable (0666) and only its folder is read-only (0555); both saves must
  // still fail and leave the old bytes.
  ASSERT_EQ(chmod(target.c_str(), 0666), 0);
  ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  // dir_ at 0755 lets the ordinary user reach the folder "ro" inside it.
  ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
  Rep_Prog = folder;
  // Root ignores permission bits: the saves are made as an ordinary user.
  const int outcome = test_support::asOrdinaryUser([&] { return trySaves(d_, target); });
  EXPECT_EQ(outcome, kBothRefused);
  EXPECT_EQ(bytesOf(target), old);
  int entries = 0;
  for (const auto& e : fs::directory_iterator(folder)) entries += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(entries, 1);
  // Made writable again so that TearDown can remove what it holds.
  ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
}

}  // namespace

namespace {

// A settings file without its byte-order mark, in UTF-16 of either order, is read like
// its Windows-1252 twin: no message, its values taken.
TEST_F(SettingsWindow, Utf16FileWithoutItsMarkIsRead) {
  for (const char* name : {"little_endian.dat", "big_endian.dat"}) {
    SCOPED_TRACE(name);
    // The log is cleared each round so that messages() sees only this read.
    d_->clear();
    const std::string avecMarque = bytesOf(std::string(QV_TEST_DATA) + "/settings/utf16/" + name);
    ASSERT_GT(avecMarque.size(), 2u);
    // substr(2) drops the file's first two bytes, its byte-order mark, leaving UTF-16 text without
    // a mark.
    put("Qvrl.dat", avecMarque.substr(2));
    Nom_Utilisateur.clear();
    Lire_Parametres();
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(Nom_Utilisateur, "Hélène Müller");
    EXPECT_DOUBLE_EQ(Calibrage, 0.125);
    EXPECT_FALSE(platform::fileExists(path("Qvrl.dat.illisible")));
  }
}

// The settings file at start and Fichiers > "Sauver les paramètres", as the ordinary user
// in a program folder that user may write: the user's own file at 0000, another user's
// at 0600 and at 0644. A file that cannot be read is told with its cause, the run goes
// on with the start values and the file is neither created again nor replaced; one
// that can be read gives its settings and the save is refused.
TEST_F(SettingsWindow, AFileTheUserMayNotReadOrWriteIsKeptWhole) {
  const std::string chemin = path("Qvrl.dat");
  const std::string illisible = chemin + " illisible (Impossible d'ouvrir le fichier " + chemin +
                                " : permission refusée) : réglages par défaut ; le fichier ne sera pas remplacé";
  const struct {
    mode_t mode;
    bool own;
    Lines atStart, onSave;
  } cases[] = {
      {0000, true, {illisible}, {chemin + " n'a pas pu être lu : il n'est pas remplacé"}},
      {0600, false, {illisible}, {chemin + " n'a pas pu être lu : il n'est pas remplacé"}},
      {0644, false, {}, {"Impossible d'enregistrer le fichier " + chemin + " : permission refusée"}},
  };
  ASSERT_EQ(chmod(dir_.c_str(), 0777), 0);
  const std::string contenu = "UTILISATEUR =Propriétaire\r\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    if (!c.own && geteuid() != 0) continue;   // another user's file needs root to make it
    d_->clear();
    put("Qvrl.dat", contenu);
    // As root, the own case gives the file to the ordinary user, and the other cases leave it with
    // root. Without root, the file stays with the current user.
    const uid_t owner = c.own && geteuid() == 0 ? test_support::kOrdinaryUid : geteuid();
    if (geteuid() == 0) {
      // Group 0 for root, the ordinary group otherwise.
      ASSERT_EQ(chown(chemin.c_str(), owner, owner == 0 ? 0 : test_support::kOrdinaryGid), 0);
    }
    ASSERT_EQ(chmod(chemin.c_str(), c.mode), 0);
    Nom_Utilisateur = "avant";
    // One OK per expected message, for the read and the save together.
    for (std::size_t k = 0; k < c.atStart.size() + c.onSave.size(); ++k) d_->answerMsgBox(platform::vbOK);
    Lines atStart;
    {
      // The read and the save both run as the ordinary user; the scope ends before the file is
      // examined.
      const test_support::OrdinaryUserScope asUser;
      ASSERT_TRUE(asUser.active());
      Lire_Parametres();
      atStart = messages();
      user::click(Qvl().MnuFIC(8));
    }
    EXPECT_EQ(atStart, c.atStart);
    Lines onSave = messages();
    // The read's messages are dropped so that only the save's remain.
    onSave.erase(onSave.begin(), onSave.begin() + static_cast<long>(atStart.size()));
    EXPECT_EQ(onSave, c.onSave);
    // An unreadable file leaves "avant"; a readable one gives its UTILISATEUR value.
    EXPECT_EQ(Nom_Utilisateur, c.atStart.empty() ? "Propriétaire" : "avant");
    struct stat st {};
    ASSERT_EQ(::stat(chemin.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, owner);
    // Neither the owner nor the mode has changed.
    EXPECT_EQ(st.st_mode & 07777, c.mode);
    // Made readable again so that its bytes can be compared.
    ASSERT_EQ(chmod(chemin.c_str(), 0644), 0);
    EXPECT_EQ(bytesOf(chemin), contenu);
    EXPECT_FALSE(platform::fileExists(chemin + ".illisible"));
  }
}

// A file in which no line is a setting is not taken silently for the start values:
// the user is told, and the file is kept aside byte for byte before the next save
// replaces it.
TEST_F(SettingsWindow, AFileWithoutASettingIsToldAndKept) {
  // The length is given because the text holds zero bytes, which would otherwise end it early.
  const std::string autre("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\x01\x02\xFF", 20);
  put("Qvrl.dat", autre);
  d_->answerMsgBox(platform::vbOK);
  Lire_Parametres();
  const std::string chemin = path("Qvrl.dat");
  EXPECT_EQ(messages(), Lines{chemin + " illisible (aucun réglage reconnu) : réglages par défaut ; "
                                       "le fichier est conservé sous " + chemin + ".illisible"});
  EXPECT_EQ(bytesOf(chemin + ".illisible"), autre);
  ASSERT_TRUE(Sauve_Parametres());
  EXPECT_NE(bytesOf(chemin).find("UTILISATEUR"), std::string::npos);
  // The save replaces Qvrl.dat but leaves the kept copy as it was.
  EXPECT_EQ(bytesOf(chemin + ".illisible"), autre);
  // Another damaged file takes a free name; read again unchanged, it is named again.
  for (int fois = 1; fois <= 2; ++fois) {
    put("Qvrl.dat", "ni clé ni valeur\r\n");
    d_->answerMsgBox(platform::vbOK);
    Lire_Parametres();
    EXPECT_EQ(messages().back(), chemin + " illisible (aucun réglage reconnu) : réglages par défaut ; "
                                          "le fichier est conservé sous " + chemin + ".illisible.2");
    EXPECT_EQ(bytesOf(chemin + ".illisible"), autre);
    EXPECT_FALSE(platform::fileExists(chemin + ".illisible.3"));
  }
}

}  // namespace
