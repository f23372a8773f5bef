// The option boxes, option menus, panel dragging and small buttons on the real window.
#include "shell/options_panel.h"

#include <QCheckBox>
#include <QDate>
#include <QLocale>
#include <QTimer>

#include <cmath>

#include "colour/colour_state.h"
#include "colour/colour_window.h"
#include "forms/colour_window.h"
#include "images/image_state.h"
#include "measure/grid_statistics.h"
#include "platform/app.h"
#include "platform/events.h"
#include "shell/program_folder.h"
#include "support/user_input.h"

namespace {

// Fixture that records, before each test, the state these tests change: boxes 2 and 3 of the Check
// array, Mode_InsTexte, Retrace_Zoom, item 1 of CalSrc and the positions of frames 6 to 14.
// TearDown puts all of it back, so each test starts from what the window held before it.
class Options : public ProgramFolder {
 protected:
  // The base SetUp runs first, before any control is read.
  void SetUp() override {
    ProgramFolder::SetUp();
    QVL& f = Qvl();
    check2_ = f.Check(2).value();
    check3_ = f.Check(3).value();
    texte_ = Mode_InsTexte;
    retrace_ = Retrace_Zoom;
    calsrc_ = f.CalSrc(1).checked();
    // A frame is recorded only where the array holds that index. An index the array lacks keeps a
    // zero position and is skipped again in TearDown.
    for (int i = 6; i <= 14; ++i) {
      if (f.Frame.exists(i)) cadres_[i] = {f.Frame(i).left(), f.Frame(i).top()};
    }
  }
  // Check3 is not recorded in SetUp; it is always left at 0. The clock a test pinned is cleared
  // with setClock(nullptr) so it does not carry over to the next test.
  void TearDown() override {
    QVL& f = Qvl();
    f.Check(2).setValue(check2_);
    f.Check(3).setValue(check3_);
    f.Check3.setValue(0);
    f.CalSrc(1).setChecked(calsrc_);
    Mode_InsTexte = texte_;
    Retrace_Zoom = retrace_;
    for (int i = 6; i <= 14; ++i) {
      if (f.Frame.exists(i)) f.Frame(i).move(cadres_[i].x, cadres_[i].y);
    }
    platform::setClock(nullptr);
    ProgramFolder::TearDown();
  }
  // A click of the user on box i of the Check array.
  static void userClick(int i) { user::click(Qvl().Check(i)); }
  // Counts the ticked items of m from lo to hi inclusive and writes the index of the last ticked
  // one to *which. When none is ticked, *which keeps the value it had, so callers preset it and
  // read it only when the count is 1. Example: items 2 and 5 ticked in 0..6 give 2, with *which =
  // 5.
  static int ticks(const MenuArr& m, int lo, int hi, int* which) {
    int n = 0;
    for (int i = lo; i <= hi; ++i) {
      if (m(i).checked()) {
        ++n;
        *which = i;
      }
    }
    return n;
  }

  struct Pos {
    double x = 0, y = 0;
  };
  // Overwritten by SetUp from the window before each test.
  int check2_ = 0, check3_ = 1;
  bool texte_ = false, retrace_ = true, calsrc_ = false;
  // Indexed directly by frame number, so 15 entries cover indexes 6 to 14; entries 0 to 5 stay
  // unused.
  Pos cadres_[15];
};

// A clock at a fixed time of day.
class PinnedClock : public platform::Clock {
 public:
  explicit PinnedClock(double s) : s_(s) {}
  // Only secondsSinceMidnight carries the pinned value; monotonic time is always 0.
  double monotonicSeconds() override { return 0; }
  double secondsSinceMidnight() override { return s_; }

 private:
  double s_;
};

// Lrg_Click(k) for k in 1..6 sets Taille_Zone to 1 << k and ZoneCouleur to k, moves VScroll3(0) to
// k and leaves item k as the only tick.
TEST_F(Options, SampleSizeMenu) {
  QVL& f = Qvl();
  // Index 0 pads the table so tailles[k] lines up with item k.
  const int tailles[] = {0, 2, 4, 8, 16, 32, 64};
  for (int k = 1; k <= 6; ++k) {
    Lrg_Click(k);
    int coche = 0;
    EXPECT_EQ(Taille_Zone, tailles[k]) << k;
    EXPECT_EQ(ZoneCouleur, k);
    EXPECT_EQ(f.VScroll3(0).value(), k);
    EXPECT_EQ(ticks(f.Lrg, 1, 6, &coche), 1) << k;
    EXPECT_EQ(coche, k);
  }
  // Indexes outside 1..6 leave the last state untouched: item 6 and a size of 64.
  for (int k : {0, 7, -1}) {
    Lrg_Click(k);
    int coche = 0;
    EXPECT_EQ(Taille_Zone, 64) << k;
    EXPECT_EQ(ZoneCouleur, 6);
    EXPECT_EQ(ticks(f.Lrg, 1, 6, &coche), 1);
    EXPECT_EQ(coche, 6);
  }
  // The menu item itself.
  f.Lrg(3).onClick();
  // Clicking item 3 gives the same state as Lrg_Click(3): 1 << 3 = 8.
  EXPECT_EQ(Taille_Zone, 8);
  EXPECT_EQ(ZoneCouleur, 3);
}

// Mndecim_Click(0) turns automatic decimals on. Each item i from 1 to 4 turns it off and sets a
// mask with i - 1 decimals.
TEST_F(Options, DecimalsMenuAndItsTick) {
  QVL& f = Qvl();
  // masques[i] is the mask item i sets; item 0, the automatic one, sets none.
  const char* const masques[] = {"", "###0", "###0.0", "###0.00", "###0.000"};
  for (int i = 1; i <= 4; ++i) {
    // Going back to automatic before each item shows that the item itself turns FDecimAuto off.
    Mndecim_Click(0);
    EXPECT_TRUE(FDecimAuto);
    f.Mndecim(i).onClick();
    int coche = -1;
    EXPECT_FALSE(FDecimAuto) << i;
    EXPECT_EQ(Format_Decimal, masques[i]);
    EXPECT_EQ(ticks(f.Mndecim, 0, 4, &coche), 1);
    EXPECT_EQ(coche, i);
  }
  // The tick follows the state in force, whoever set it.
  struct Cas {
    bool automatique;
    const char* masque;
    int coche;  // -1: none
  };
  // Automatic ticks item 0 whatever the mask. Otherwise the mask picks the item: "###0.0" is item
  // 2 and "###0.000" item 4. A mask no item holds, "0.00", leaves every item unticked.
  const Cas cas[] = {{true, "###0.0", 0}, {false, "###0.0", 2}, {false, "###0.000", 4}, {false, "0.00", -1}};
  for (const Cas& c : cas) {
    FDecimAuto = c.automatique;
    Format_Decimal = c.masque;
    Coche_Decimales();
    int coche = -1;
    EXPECT_EQ(ticks(f.Mndecim, 0, 4, &coche), c.coche < 0 ? 0 : 1) << c.masque;
    if (c.coche >= 0) {
      EXPECT_EQ(coche, c.coche) << c.masque;
    }
  }
  // After the settings are read.
  readSettings({"FDECIMAL= ###0.0", "DECIMAUTO= FAUX"});
  int coche = -1;
  EXPECT_EQ(ticks(f.Mndecim, 0, 4, &coche), 1);
  EXPECT_EQ(coche, 2);
  readSettings({"FDECIMAL= ###0.0", "DECIMAUTO= VRAI"});
  EXPECT_EQ(ticks(f.Mndecim, 0, 4, &coche), 1);
  EXPECT_EQ(coche, 0);
}

// Each NotExp item leaves itself as the only tick among 1 to 6. NotExp_Click with 0 or 7 changes
// nothing, so item 6 from the loop stays ticked.
TEST_F(Options, NotationMenu) {
  QVL& f = Qvl();
  for (int k = 1; k <= 6; ++k) {
    f.NotExp(k).onClick();
    int coche = 0;
    EXPECT_EQ(ticks(f.NotExp, 1, 6, &coche), 1);
    EXPECT_EQ(coche, k);
  }
  NotExp_Click(0);
  NotExp_Click(7);
  int coche = 0;
  EXPECT_EQ(ticks(f.NotExp, 1, 6, &coche), 1);
  EXPECT_EQ(coche, 6);
}

TEST_F(Options, CalendarWritesShortDateAndClockTime) {
  QVL& f = Qvl();
  // 13 * 3600 + 5 * 60 + 9.7 = 47109.7 seconds, expected as 13:05:09. The fraction is dropped, not
  // rounded up to 10.
  platform::setClock(std::make_unique<PinnedClock>(13 * 3600 + 5 * 60 + 9.7));
  // The test stops here if setValue refuses the date.
  ASSERT_TRUE(f.MonthView1.setValue({2024, 2, 29}));
  f.MonthView1.onDateClick();
  // The French program's short date, whatever the system's locale.
  ASSERT_EQ(platform::App::programLanguage(), "fr");
  EXPECT_EQ(f.Text9.text(), "29/02/2024 13:05:09");
}

// With PALMER=VRAI read (Palmer 2, Optn(5)) and AUTORETRACE on, boxes set from code must leave
// Palmer alone. Only a user click on box 2, 1 or 4 moves to Optn(6) and Palmer 1.
TEST_F(Options, OnlyTheUsersClickSelectsBipoint) {
  QVL& f = Qvl();
  readSettings({"PALMER=VRAI", "AUTORETRACE=VRAI"});
  ASSERT_TRUE(AutoRetrace);
  // As the activation sets the box from code.
  f.Check(2).setValue(0);
  f.Check(2).setValue(1);
  EXPECT_TRUE(Retrace_Zoom);
  EXPECT_TRUE(f.Optn(5).value());
  EXPECT_EQ(Palmer, 2);
  for (int i : {1, 3, 4}) {
    // Each box is flipped and flipped back, so it ends as it started after two changes made from
    // code.
    f.Check(i).setValue(f.Check(i).value() == 1 ? 0 : 1);
    f.Check(i).setValue(f.Check(i).value() == 1 ? 0 : 1);
  }
  EXPECT_TRUE(f.Optn(5).value());
  EXPECT_EQ(Palmer, 2);
  // Box 2 held 1, so this click unticks it.
  userClick(2);
  EXPECT_EQ(f.Check(2).value(), 0);
  EXPECT_FALSE(Retrace_Zoom);
  EXPECT_TRUE(f.Optn(6).value());
  EXPECT_FALSE(f.Optn(5).value());
  EXPECT_EQ(Palmer, 1);
  f.Frame(12).setVisible(false);   // no preview left over it by an earlier test
  f.Frame(9).setVisible(true);     // the welcome panel holds box 4
  // Optn(5) is selected again before each click, so the move to Optn(6) is seen afresh each time.
  for (int i : {1, 4}) {
    f.Optn(5).setValue(true);
    userClick(i);
    EXPECT_TRUE(f.Optn(6).value()) << i;
    EXPECT_EQ(Palmer, 1) << i;
  }
}

// Box 3 going to 0 gives GrilleRefP one back colour and going to 1 the other, and row 1 then reads
// "Moy". It is set to 1 first so that the 0 is a change.
TEST_F(Options, StatisticsBoxColoursTheStatisticsGrid) {
  QVL& f = Qvl();
  f.Check(3).setValue(1);
  f.Check(3).setValue(0);
  EXPECT_EQ(f.GrilleRefP.backColor(), 0xE0E0E0u);
  f.Check(3).setValue(1);
  EXPECT_EQ(f.GrilleRefP.backColor(), 0xC0FFC0u);
  EXPECT_EQ(f.GrilleRefP.textMatrix(1, 0), "Moy");
}

// Check3 drives Mode_InsTexte only while CalSrc(1) is unticked. Once CalSrc(1) is ticked, the mode
// stays on through Check3 going 1 then 0, and it goes off only when CalSrc(1) is unticked.
TEST_F(Options, TextInsertionAndReferenceToggle) {
  QVL& f = Qvl();
  f.CalSrc(1).setChecked(false);
  Mode_InsTexte = false;
  f.Check3.setValue(1);
  EXPECT_TRUE(Mode_InsTexte);
  // While the mode is on, Picture2 takes picbase's width and height.
  EXPECT_EQ(f.Picture2.width(), f.picbase.width());
  EXPECT_EQ(f.Picture2.height(), f.picbase.height());
  f.Check3.setValue(0);
  EXPECT_FALSE(Mode_InsTexte);
  // Any item of the menu inverts item 1; the mode follows it.
  f.CalSrc(2).onClick();
  EXPECT_TRUE(f.CalSrc(1).checked());
  EXPECT_TRUE(Mode_InsTexte);
  f.Check3.setValue(1);
  f.Check3.setValue(0);
  EXPECT_TRUE(Mode_InsTexte);   // the reference toggle keeps it
  f.CalSrc(1).onClick();
  EXPECT_FALSE(f.CalSrc(1).checked());
  EXPECT_FALSE(Mode_InsTexte);
}

TEST_F(Options, ExpertModeGovernsCalibre) {
  QVL& f = Qvl();
  // Both globals are kept here and restored at the end, since the fixture does not record them.
  const bool expert = Mode_Expert, valide = Correction_Valide;
  struct Cas {
    bool modeExpert, correction;
    int coche;
    bool actif;
  };
  // Rows as (Mode_Expert, Correction_Valide, box value, expected enabled). Not expert: an unticked
  // box disables CheckCalibre and a ticked one enables it. Expert: a ticked box without a valid
  // correction disables it, and an unticked box with one enables it.
  const Cas cas[] = {{false, true, 0, false}, {false, true, 1, true}, {true, false, 1, false}, {true, true, 0, true}};
  for (const Cas& c : cas) {
    Mode_Expert = c.modeExpert;
    Correction_Valide = c.correction;
    // Enabled first, so a false result shows that the box change disabled it.
    f.CheckCalibre.setEnabled(true);
    // Set to the other value first, so the second set is a change whatever the box held.
    f.CheckExpert.setValue(c.coche == 1 ? 0 : 1);
    f.CheckExpert.setValue(c.coche);
    EXPECT_EQ(f.CheckCalibre.enabled(), c.actif) << c.modeExpert << c.correction << c.coche;
  }
  f.CheckExpert.setValue(0);
  Mode_Expert = expert;
  Correction_Valide = valide;
  f.CheckCalibre.setEnabled(false);
}

// Frames 11 and 14 stay put under the drag; indexes the array lacks are skipped.
TEST_F(Options, DraggingMovesFramesSixToThirteenExceptEleven) {
  QVL& f = Qvl();
  for (int i = 6; i <= 14; ++i) {
    if (!f.Frame.exists(i)) continue;
    f.Frame(i).move(3000, 1500);
    f.Frame.onMouseMove(i, 1, 0, 300, 150);
    const bool bouge = i != 11 && i != 14;
    EXPECT_DOUBLE_EQ(f.Frame(i).left(), bouge ? 1860 : 3000) << i;   // 300 x 1.2 + 3000 / 2
    EXPECT_DOUBLE_EQ(f.Frame(i).top(), bouge ? 930 : 1500) << i;     // 150 x 1.2 + 1500 / 2
    // Another button, or no position, leaves it.
    f.Frame(i).move(3000, 1500);
    // The handler called directly with button 2 leaves the frame where it was, and so does a NaN x
    // with button 1.
    Frame_MouseMove(i, 2, 0, 300, 150);
    Frame_MouseMove(i, 1, 0, NAN, 150);
    EXPECT_DOUBLE_EQ(f.Frame(i).left(), 3000) << i;
  }
}

// With LigneCourante at 5, the rows before it, 5 - 1 = 4, count as finished.
TEST_F(Options, AjusterCountsTheFinishedRows) {
  const int ligne = LigneCourante;
  LigneCourante = 5;
  // The colour-match window opens modal; closing it returns here.
  QTimer::singleShot(0, [] {
    EXPECT_TRUE(ColourWindow().visible());
    UnloadColourWindow();
  });
  QVL& f = Qvl();
  f.FraCharte.setVisible(true);   // the colour function's band holds "Ajuster"
  ASSERT_TRUE(user::click(f.cmd_Ch));
  f.FraCharte.setVisible(false);
  EXPECT_EQ(NbLignes_Ajust, 4);
  EXPECT_FALSE(ColourWindow().isLoaded());
  ForgetColourWindow();
  LigneCourante = ligne;
}

}  // namespace

namespace {

// Adds to the Options record the grid, export and colour-zone state these tests change. The zone
// is restored through Lrg_Click, so the menu tick and Taille_Zone follow it and not just
// ZoneCouleur.
class GridOptions : public Options {
 protected:
  void SetUp() override {
    Options::SetUp();
    ligne_ = LigneCourante;
    etape_ = EtapeClic;
    taille_ = Taille_Grille;
    rows_ = Qvl().GrilleRef.rows();
    ext_ = Ext_Export;
    label_ = Qvl().Label8(1).caption();
    zone_ = ZoneCouleur;
  }
  void TearDown() override {
    QVL& f = Qvl();
    LigneCourante = ligne_;
    EtapeClic = etape_;
    Taille_Grille = taille_;
    f.GrilleRef.setRows(rows_);
    Ext_Export = ext_;
    Lrg_Click(zone_);
    f.Label8(1).setCaption(label_);
    Options::TearDown();
  }
  int ligne_ = 1, etape_ = 1, taille_ = 3000, rows_ = 1, zone_ = 3;
  std::string ext_, label_;
};

// Item k of TgrilleMax sets Taille_Grille to tailles[k] and gives GrilleRef one row more. With
// LigneCourante and EtapeClic at 1, no row counts as measured, so no size is refused.
TEST_F(GridOptions, GridSizeItems) {
  QVL& f = Qvl();
  LigneCourante = 1;
  EtapeClic = 1;
  const int tailles[] = {64, 128, 256, 512, 1024, 2048, 3000};
  // Item 6 comes first and last and each item follows a different one, so every click is a change.
  for (int k : {6, 0, 3, 1, 2, 4, 5, 6}) {
    user::click(f.TgrilleMax(k));
    int coche = -1;
    EXPECT_EQ(Taille_Grille, tailles[k]) << k;
    EXPECT_EQ(f.GrilleRef.rows(), tailles[k] + 1) << k;
    EXPECT_EQ(ticks(f.TgrilleMax, 0, 6, &coche), 1) << k;
    EXPECT_EQ(coche, k);
  }
}

// Row 100 is filled and LigneCourante 101 marks 100 rows as finished. Item 0 (64) is refused with
// one message naming 63, one less than 64, and the size, the row count, the tick and row 100 all
// stay. Item 1 (128) holds the rows.
TEST_F(GridOptions, GridSizeBelowTheMeasuredRowsIsRefused) {
  QVL& f = Qvl();
  LigneCourante = 1;
  user::click(f.TgrilleMax(3));   // 512
  f.GrilleRef.setTextMatrix(100, 0, "100");
  LigneCourante = 101;   // 100 finished rows
  EtapeClic = 1;
  // The installed dialogs are used as scripted ones, to queue answers and read the log.
  auto* d = static_cast<platform::ScriptedDialogs*>(platform::installedDialogs());
  // One OK is queued for the one refusal message expected next.
  d->answerMsgBox(platform::vbOK);
  user::click(f.TgrilleMax(0));   // 64 < 100
  ASSERT_EQ(d->log().size(), 1u);
  EXPECT_EQ(d->log().back().text, "Taille grille 63 : la grille contient déjà 100 lignes");
  int coche = -1;
  EXPECT_EQ(Taille_Grille, 512);
  EXPECT_EQ(f.GrilleRef.rows(), 513);
  EXPECT_EQ(ticks(f.TgrilleMax, 0, 6, &coche), 1);
  EXPECT_EQ(coche, 3);
  EXPECT_EQ(f.GrilleRef.textMatrix(100, 0), "100");
  // 128 holds the 100 rows, which stay.
  user::click(f.TgrilleMax(1));
  EXPECT_EQ(Taille_Grille, 128);
  EXPECT_EQ(f.GrilleRef.textMatrix(100, 0), "100");
  // A row being measured counts: 128 finished rows and a 129th under way.
  LigneCourante = 129;
  EtapeClic = 2;
  user::click(f.TgrilleMax(2));
  d->answerMsgBox(platform::vbOK);
  user::click(f.TgrilleMax(1));
  EXPECT_EQ(Taille_Grille, 256);
  EXPECT_TRUE(d->unanswered().empty());
}

// Item 0 gives "csv" and item 1 "txt"; starting with 1 makes the click on 0 a change.
TEST_F(GridOptions, ExportFormat) {
  QVL& f = Qvl();
  const char* const types[] = {"csv", "txt"};
  for (int k : {1, 0, 1}) {
    user::click(f.mnFormat(k));
    int coche = -1;
    EXPECT_EQ(Ext_Export, types[k]);
    EXPECT_EQ(ticks(f.mnFormat, 0, 1, &coche), 1);
    EXPECT_EQ(coche, k);
  }
}

// Value v writes a side of 4 << v in the label, for example v = 3 gives "32x32", while Taille_Zone
// becomes 1 << v = 8 and Lrg ticks item v.
TEST_F(GridOptions, ColourZoneScrollBar) {
  QVL& f = Qvl();
  const char* const cotes[] = {"", "8x8", "16x16", "32x32", "64x64", "128x128", "256x256"};
  for (int v : {6, 1, 2, 3, 4, 5, 6, 2}) {
    f.VScroll3(0).setValue(v);
    int coche = 0;
    EXPECT_EQ(f.Label8(1).caption(), cotes[v]) << v;
    EXPECT_EQ(ZoneCouleur, v);
    EXPECT_EQ(Taille_Zone, 1 << v);
    EXPECT_EQ(ticks(f.Lrg, 1, 6, &coche), 1);
    EXPECT_EQ(coche, v);
  }
  // A side beyond 16 bits leaves the label; the size step still runs (and refuses 14).
  f.VScroll3(0).setMax(20);
  // With the maximum raised, 14 would give 4 << 14 = 65536, so the label and ZoneCouleur stay as v
  // = 2 left them. 12 gives 4 << 12 = 16384, which is written.
  f.VScroll3(0).setValue(14);
  EXPECT_EQ(f.Label8(1).caption(), "16x16");
  EXPECT_EQ(ZoneCouleur, 2);
  f.VScroll3(0).setValue(12);
  EXPECT_EQ(f.Label8(1).caption(), "16384x16384");
  f.VScroll3(0).setValue(5);
  EXPECT_EQ(ZoneCouleur, 5);
  // The maximum goes back to 6 so later tests meet the usual range.
  f.VScroll3(0).setMax(6);
}

}  // namespace
