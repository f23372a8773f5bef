/*
 * Turns the measurement grid into reports and reads a results file back into it. The reports are a
 * summary in the preview panel, text put on the clipboard, and an export file written to disk.
 * Each report first runs Calcul_stat and Entetes_Stat through Rafraichit_Statistiques, then takes
 * Modele_Rapport and passes it to a formatter (Texte_Resume, Texte_Mesures or Lignes_Export), so
 * the statistics are current when the model is read. The notices the formatters return go through
 * Signale. Import runs the other way: Lit_Fichier_Resultats reads the file, the session is
 * cleared, then Prepare_Grilles_Import lays out the grids and Importe_Lignes fills them, in that
 * order.
 */
#include "reports/report_commands.h"

#include <algorithm>

#include "base/globals.h"
#include "base/helpers.h"
#include "base/shell_services.h"
#include "base/text_tables.h"
#include "colour/colour_options.h"
#include "forms/main_window.h"
#include "images/image_state.h"
#include "images/picture_save.h"
#include "images/resolution.h"
#include "measure/grid_reset.h"
#include "measure/grid_statistics.h"
#include "measure/grid_templates.h"
#include "measure/measure_state.h"
#include "measure/trame_file.h"
#include "platform/app.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/runtime.h"
#include "platform/textfile.h"
#include "reports/notations.h"
#include "reports/report_source.h"
#include "reports/results_import.h"
#include "reports/stat_rows.h"
#include "reports/summary.h"

namespace {

constexpr double kVert = 65280;     // &HFF00
constexpr double kJaune = 65535;    // &HFFFF
constexpr double kBlanc = 16777215;  // &HFFFFFF
// Size of the preview panel. Place_Apercu also uses the height to set the panel's bottom edge
// level with the bottom of Picture1.
constexpr double kLargeurApercu = 6000, kHauteurApercu = 4200;

// The statistics grid and the decile rows as the grid stands.
void Rafraichit_Statistiques() {
  Calcul_stat();
  Entetes_Stat();
}

// Only grilleIncomplete is acted on; any other notice passes without a flash.
void Signale(const ReportNotices& n) {
  if (n.grilleIncomplete) Qvl().Flash(kJaune, " Grille Incomplète", 0);
}

// The panel sits 100 in from Picture1's left edge, and its top is Picture1's bottom minus the
// panel height. Buttons 43, 37 and 38 are placed in a row at top 200, and any of them that does
// not exist is skipped.
void Place_Apercu(QVL& f) {
  platform::Frame& panneau = f.Frame(12);
  panneau.move(f.Picture1.left() + 100, f.Picture1.top() + f.Picture1.height() - kHauteurApercu, kLargeurApercu,
               kHauteurApercu);
  panneau.zOrder(0);
  const struct {
    int index;
    double left;
  } boutons[] = {{43, 200}, {37, 1100}, {38, 2000}};
  for (const auto& b : boutons)
    if (f.Bout.exists(b.index)) {
      f.Bout(b.index).setLeft(b.left);
      f.Bout(b.index).setTop(200);
    }
  auto& texte = f.TBox(8);
  texte.setVisible(true);
  // Height is 4200 - 200 - 500 = 3500, so the box spans 600 to 4100 and stops 100 short of the
  // panel bottom.
  texte.move(0, 600, kLargeurApercu, kHauteurApercu - 200 - 500);
}

// The grids laid out for the file: the template of the function it names (its cells
// and columns, FonctionCourante left at 0), or 8 columns with 6 cells.
void Prepare_Grilles_Import(const ResultatsLus& lu) {
  QVL& f = Qvl();
  // The imported rows belong to no measuring function: the colour tools close, and
  // only the grid of the function the file names is laid out.
  Ferme_Couleur();
  // Short-circuit: with fonction 0 the shell service is never called. prete is true only when the
  // service accepts laying out that function's grids.
  const bool prete = lu.fonction != 0 &&
                     Appelle_Service<bool>(Services_Shell().Dispose_Grilles_Fonction, lu.fonction);
  // Reset after the service call, so FonctionCourante ends at 0 even when a function template was
  // laid out.
  FonctionCourante = 0;
  Ligne_Ref = 1;
  Compteur_Lignes = 0;
  Appelle_Service(Services_Shell().Titre_Sans_Fonction);
  // No usable template: fixed column count, with NbCellules and Der_Colonne at 6 and the name
  // taken from the file.
  if (!prete) {
    Fonction_Grille = 0;
    f.GrilleRef.setCols(kColonnesSansFonction);
    f.GrilleRefP.setCols(kColonnesSansFonction);
    NbCellules = 6;
    Der_Colonne = 6;
    NomFonction = lu.nomFonction;
  }
  // The grid only grows: it gets the bounded size plus one row or the number of rows read,
  // whichever is larger. With a bound of 100 and 40 rows read it gets 101 rows; with 150 rows read
  // it gets 150.
  const int lignes = std::max(Borne_Taille_Grille(Taille_Grille) + 1, static_cast<int>(lu.lignes.size()));
  if (f.GrilleRef.rows() < lignes) f.GrilleRef.setRows(lignes);
}

// Fills the grid from rows read whole; the statistics heading row takes the headings
// of the value columns (all but the image number and the comment).
void Importe_Lignes(const ResultatsLus& lu) {
  QVL& f = Qvl();
  platform::FlexGrid& g = f.GrilleRef;
  // File columns past the grid's width are dropped. Each row read is indexed up to colonnes - 1,
  // so every row must hold at least that many cells.
  const int colonnes = std::min(lu.colonnes, g.cols());
  for (std::size_t r = 0; r < lu.lignes.size(); ++r)
    for (int c = 0; c < colonnes; ++c)
      g.setTextMatrix(static_cast<int>(r), c, lu.lignes[r][static_cast<std::size_t>(c)]);
  // Headings come from row 0 of the file. With an 8-column grid, columns 0 to 5 are copied, and
  // each copy is also capped by GrilleRefP's width and by colonnes.
  for (int c = 0; c <= g.cols() - 3 && c < f.GrilleRefP.cols() && c < colonnes; ++c)
    f.GrilleRefP.setTextMatrix(0, c, lu.lignes[0][static_cast<std::size_t>(c)]);
  // The count of rows read includes the heading row, so LigneCourante points at the first free
  // row.
  LigneCourante = static_cast<int>(lu.lignes.size());
  EtapeClic = 1;
}

}  // namespace

void Resume_Stat() {
  QVL& f = Qvl();
  // For short grids a message is opened, and DoEvents lets it paint before the panel replaces it.
  if (LigneCourante < 11) {
    f.Flash_ouvre(MSG(187));
    platform::DoEvents();
  }
  f.Frame(12).setVisible(true);
  f.Flash_ferme(1);
  Place_Apercu(f);
  Rafraichit_Statistiques();
  const StatSummary r = Texte_Resume(Modele_Rapport());
  f.TBox(8).setText(r.text);
  Signale(r.notices);
  f.Picture1.setFocus();
}

// The summary is rebuilt first, so the clipboard gets exactly the text the panel shows.
void Copie_Resume() {
  Resume_Stat();
  platform::Clipboard::clear();
  platform::Clipboard::setText(Qvl().TBox(8).text());
}

// mode is passed unchanged to Texte_Mesures. Notices come back through the pointer and are flashed
// before the text is returned.
std::string Notation_Mesures(int mode) {
  Rafraichit_Statistiques();
  ReportNotices n;
  const std::string texte = Texte_Mesures(Modele_Rapport(), mode, &n);
  Signale(n);
  return texte;
}

void Copie_Mesures(int mode) {
  const std::string texte = Notation_Mesures(mode);
  platform::Clipboard::clear();
  platform::Clipboard::setText(texte);
}

ExportHeader Entete_Export() {
  QVL& f = Qvl();
  ExportHeader h;
  h.date = platform::ShortDateNow();
  h.time = platform::ShortTimeNow();
  h.type = Ext_Export;
  h.independent = Indep_Resol;
  h.NomFonction = NomFonction;
  h.NomObjet = NomObjet;
  for (int k = 0; k < f.ListIMGchar.listCount(); ++k)
    h.images.push_back({f.ListIMGchar.list(k), Calib_Images.inBounds(k + 1) ? Calib_Images(k + 1) : 0.0});
  h.comment = f.TBox(3).text();
  return h;
}

void Export_Resultats(int mode) {
  QVL& f = Qvl();
  Rafraichit_Statistiques();
  const std::string nom =
      Nom_Export_Defaut(Img_Active, f.labNomFic.caption().empty(),
                        Nom_Court_Fonction(Modele_Titres.inBounds(FonctionCourante) ? Modele_Titres(FonctionCourante) : "",
                                           NomFonction),
                        Ext_Export);
  std::string path;
  // Mode 0 writes only over a default-named file that already exists in Rep_Data, and only after
  // OK. A missing file or Cancel ends without writing.
  if (mode == 0) {
    path = Rep_Data + "/" + nom;
    if (!Fichier_Existe(path)) {
      platform::MsgBox(MSG(144) + " :  " + path, platform::vbOKOnly);
      return;
    }
    if (platform::MsgBox(MSG(116) + platform::vbCrLf + path, platform::vbOKCancel) == platform::vbCancel) return;
  } else {
    int echec = 0;
    bool existait = false;
    path = Dialogue_Sauve_Dans(Rep_Fichier(Img_Active), nom, Ext_Export, echec, &existait);
    // The menu item is enabled as soon as the chosen file existed, even if the dialogue then
    // reports a failure.
    if (existait && f.MnuEDit.exists(2)) f.MnuEDit(2).setEnabled(true);
    if (echec != 0) {
      f.Flash(kBlanc, "Abandon", 2);
      return;
    }
    if (path.empty()) return;
    // Set only on the dialogue path, before the write is attempted.
    Export_Fait = true;
  }

  const ReportModel m = Modele_Rapport();
  const ExportHeader h = Entete_Export();
  // Takes the comment before the write, so it is kept even when writing fails.
  Fic_Resultats = h.comment;
  const ExportLines e = Lignes_Export(m, h);
  std::string erreur;
  // On failure the beep, the volume text and the notices are all skipped.
  if (!platform::writeLines(path, e.lines, &erreur)) {
    f.Flash(kBlanc, "Abandon", 2);
    platform::MsgBox(MSG(144) + " :  " + path + platform::vbCrLf + erreur, platform::vbOKOnly | platform::vbExclamation);
    return;
  }
  if (e.beep) platform::App::Beep();
  const std::string volume = Suite_Volume_Export(m);
  // The volume text is appended to whatever the preview box already holds.
  if (!volume.empty()) f.TBox(8).setText(f.TBox(8).text() + volume);
  Signale(e.notices);
}

void Ouvre_CSV() {
  QVL& f = Qvl();
  platform::FileRequest demande;
  demande.initialFolder = Rep_Data;
  demande.fileName = f.labNomFic.caption().empty() ? "mesures.csv" : ".csv";
  demande.filter = "*.csv|*.csv|*.txt|*.txt|Tous les fichiers (*.*)|*.*";
  const platform::FileAnswer choix = platform::dialogs().openFile(demande);
  // A cancelled or empty choice leaves the grid and session untouched.
  if (choix.cancelled || choix.path().empty()) return;

  // A missing menu item gives an empty caption. Captions 2 and 3 decide which functions the file
  // may name.
  auto legende = [&f](int i) { return f.Mnusurf.exists(i) ? f.Mnusurf(i).caption() : std::string(); };
  const ResultatsLus lu = Lit_Fichier_Resultats(choix.path(), Fonctions_Importables(legende(2), legende(3)),
                                                Borne_Taille_Grille(Taille_Grille));
  // The file is read before any state changes, so a failed read leaves the current grid as it was.
  if (lu.etat != ResultatsLus::Etat::Lu) {
    platform::MsgBox(lu.message, platform::vbOKOnly | platform::vbExclamation);
    return;
  }
  // The question is asked only when EtapeClic + LigneCourante exceeds 2. EtapeClic 1 with
  // LigneCourante 1 sums to 2 and imports without asking.
  if (EtapeClic + LigneCourante > 2 &&
      platform::MsgBox(MSG(185) + SautLigne + MSG(106), platform::vbYesNo, "Attention !") != platform::vbYes)
    return;

  FonctionCourante = 0;
  Vide_Grille_Mesures();
  Oublie_Fichier_Session();   // the imported results are a new session
  // Turned off while the grid is rebuilt and turned back on at the end.
  Aff_Consignes = false;
  Fic_CSV_Import = choix.path();
  Facteur_Resol = Facteur_Resolution();
  Prepare_Grilles_Import(lu);
  Importe_Lignes(lu);
  // Rows left out (a full grid) or not there (the list ended early) are said.
  if (!lu.message.empty()) platform::MsgBox(lu.message, platform::vbOKOnly);

  f.ListImgMC.clear();
  f.ListImgIdx.clear();
  // The first image is selected only when the list has entries.
  if (f.ListIMGchar.listCount() > 0) f.ListIMGchar.setListIndex(0);
  Aff_Consignes = true;
  f.Flash(kVert, MSG(64), 1);
}
