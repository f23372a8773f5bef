/*
 * Reads a trame file of measurements and rebuilds the session from it: the image list, the
 * calibration of each image, the measuring function and the grid rows. Lit_Trame resolves and
 * parses the file, rejects incompatible trames and clears the grid. It then passes the parsed
 * SessionTrame to Charge_Session, which maps the trame's image numbers onto a list of distinct
 * paths found by Cherche_Image. Each row is then measured again through Image_Remesure and
 * Parametres_Remesure. What the load left out is gathered in a BilanChargement and shown in one
 * message at the end; Ouvre_Trame is the interactive entry.
 */
#include "measure/trame_reader.h"

#include <algorithm>
#include <cmath>

#include "base/globals.h"
#include "base/helpers.h"
#include "base/shell_services.h"
#include "base/text_tables.h"
#include "colour/zone_measure.h"
#include "forms/main_window.h"
#include "images/image_list.h"
#include "images/image_state.h"
#include "images/picture_view.h"
#include "measure/grid_reset.h"
#include "measure/grid_templates.h"
#include "measure/measure_state.h"
#include "measure/redraw.h"
#include "platform/app.h"
#include "platform/dialogs.h"
#include "platform/flexgrid.h"
#include "platform/image_size.h"
#include "platform/runtime.h"
#include "platform/textfile.h"

namespace {

constexpr double kCalibrageNeutre = 1.0;
constexpr int kFonctionCouleur = 20;

// A path given by the user or a caller, with "/" separators; a relative one is taken
// in Rep_Data.
std::string cheminComplet(const std::string& path) {
  const std::string p = platform::normalizePath(path);
  // An absolute path is kept. A relative one is joined to Rep_Data, or to the program folder when
  // Rep_Data is empty, adding "/" only when the folder lacks it: "a.trm" in "/data" or "/data/"
  // gives "/data/a.trm".
  if (!p.empty() && p.front() == '/') return p;
  const std::string dossier = Rep_Data.empty() ? platform::App::Path() : Rep_Data;
  return dossier + (dossier.empty() || dossier.back() == '/' ? "" : "/") + p;
}

// True for a function code that has a grid layout.
bool fonctionAvecGrille(int code) {
  // Codes outside 1..kDernierCodeFonction are rejected before Modele_Largeurs is asked, so it only
  // sees codes in that range.
  return code >= 1 && code <= kDernierCodeFonction && !Modele_Largeurs(code).empty();
}

// The file of name `nom` in `dossier`, compared without case; "" when none.
std::string dansDossier(const std::string& dossier, const std::string& nom) {
  if (dossier.empty() || nom.empty()) return "";
  // A name matched without regard to case is still checked to exist, so a match that is no longer
  // there gives "".
  const std::string trouve = platform::findFileNoCase(platform::normalizePath(dossier), nom);
  return !trouve.empty() && platform::fileExists(trouve) ? trouve : "";
}

std::string entier(long long n) { return platform::CStr(n); }

// One message for what a load left out.
void signaleBilan(const BilanChargement& b) {
  std::vector<std::string> lignes;
  for (const std::string& nom : b.imagesManquantes) lignes.push_back(nom + MSG(209));
  if (b.imagesOmises > 0) lignes.push_back(entier(b.imagesOmises) + " image(s) au-delà de 50 non lue(s)");
  if (b.lignesOmises > 0) lignes.push_back(entier(b.lignesOmises) + " ligne(s) au-delà de 3000 non lue(s)");
  if (b.lignesSansValeurs > 0)
    lignes.push_back(entier(b.lignesSansValeurs) + " ligne(s) sans image : valeurs non calculées");
  if (lignes.empty()) return;
  std::string texte;
  // Lines are joined with SautLigne, none before the first; with nothing to report, no box
  // appears.
  for (const std::string& l : lignes) texte += (texte.empty() ? "" : SautLigne) + l;
  platform::MsgBox(texte, platform::vbExclamation);
}

// After a load the picture shown is kept when the new list holds it; otherwise the
// first image of the list that can be found is shown.
void imageApresChargement() {
  QVL& f = Qvl();
  // A negative Position_Image means the active picture is not in the new list.
  if (!Img_Active.empty() && Position_Image(Img_Active) >= 0) {
    Image_Courante(Img_Active);
    return;
  }
  // Images missing on this computer are skipped; when none opens, the display is left as it is.
  for (int i = 0; i < Nombre_Images(); ++i) {
    const std::string chemin = f.ListIMGchar.list(i);
    if (platform::fileExists(chemin) && appel_img_listchar(chemin)) return;
  }
}

// The window state a trame gives: normal or maximised; the picture is laid out again
// when it changes.
void etatFenetre(int etat) {
  QVL& f = Qvl();
  // Any other state is ignored, as is a state already in force, so the picture is laid out again
  // only on a real change.
  if (etat != platform::kNormal && etat != platform::kMaximized) return;
  if (f.windowState() == etat) return;
  f.setWindowState(etat);
  f.Frame(6).setVisible(false);
  Redimensionne_Image();
}

}  // namespace

std::string Cherche_Image(const std::string& chemin, const std::string& dossierTrame, bool* trouve) {
  const std::string p = platform::normalizePath(platform::Trim(chemin));
  const std::string nom = Nom_Fichier(p);
  bool ok = true;
  std::string resultat;
  // Search order: first the path as written, only when no trame folder is given and the path is
  // absolute and exists; then the trame's folder; then Rep_Images. With a trame folder given, the
  // written path is never tried.
  if (dossierTrame.empty() && !p.empty() && p.front() == '/' && platform::fileExists(p)) {
    resultat = p;
  } else if (const std::string local = dansDossier(dossierTrame, nom); !local.empty()) {
    resultat = local;
  } else if (const std::string images = dansDossier(Rep_Images, nom); !images.empty()) {
    resultat = images;
  } else {
    ok = false;
    const std::string dossier = platform::normalizePath(Rep_Images);
    resultat = dossier + (dossier.empty() || dossier.back() == '/' ? "" : "/") + nom;
  }
  if (trouve) *trouve = ok;
  return resultat;
}

ParametresRemesure Parametres_Remesure() {
  ParametresRemesure p;
  p.indepResol = Indep_Resol;
  // Without the main window, the scale width falls back to kLargeurEchellePicture1.
  p.largeurEchelle = QvlExists() ? Qvl().Picture1.scaleWidth() : kLargeurEchellePicture1;
  p.ratioEcran = Ratio_Ecran;
  p.masque = Format_Decimal;
  // A zero, negative or non-finite Base_Zoom leaves the struct's own baseZoom.
  if (std::isfinite(Base_Zoom) && Base_Zoom > 0) p.baseZoom = Base_Zoom;
  return p;
}

std::optional<ImageRemesure> Image_Remesure(int numero) {
  // numero is 1-based into the image list and is also capped at kMaxImagesTrame, the bound used
  // for Calib_Images.
  if (!QvlExists() || numero < 1 || numero > std::min(Nombre_Images(), kMaxImagesTrame)) return std::nullopt;
  QVL& f = Qvl();
  const std::string chemin = f.ListIMGchar.list(numero - 1);
  int largeur = 0, hauteur = 0;
  const platform::Picture montree = f.picbase.picture();
  // The picture already shown gives its width without reading the file; otherwise the size is read
  // from the file, and a failure yields no geometry. Only the width is returned.
  if (!chemin.empty() && chemin == Img_Active && !montree.isNull())
    largeur = montree.widthPixels();
  else if (!platform::pictureSizeOfFile(chemin, &largeur, &hauteur))
    return std::nullopt;
  return ImageRemesure{static_cast<double>(largeur), Calib_Images(numero)};
}

BilanChargement Charge_Session(const SessionTrame& s, const std::string& dossierTrame) {
  QVL& f = Qvl();
  BilanChargement b;
  // Counts announced beyond the table limits, never negative.
  b.imagesOmises = std::max(0, s.imagesAnnoncees - kMaxImagesTrame);
  b.lignesOmises = std::max(0, s.lignesAnnoncees - kDerniereLigneTable);

  // The images, found on this computer; one entry per distinct path.
  std::vector<std::string> chemins;
  // Example: trame images "a.jpg", "b.jpg", "a.jpg" give chemins {a, b} and numero {0, 1, 2, 1}. A
  // blank entry keeps 0, meaning no image.
  std::vector<int> numero(s.images.size() + 1, 0);   // number in the trame -> number in the list
  for (std::size_t k = 0; k < s.images.size(); ++k) {
    if (platform::Trim(s.images[k]).empty()) continue;
    bool trouve = false;
    const std::string chemin = Cherche_Image(s.images[k], dossierTrame, &trouve);
    // A missing image is reported but still enters the list under its Rep_Images path, so rows
    // keep their numbers.
    if (!trouve) b.imagesManquantes.push_back(Nom_Fichier(platform::normalizePath(s.images[k])));
    auto it = std::find(chemins.begin(), chemins.end(), chemin);
    if (it == chemins.end()) it = chemins.insert(chemins.end(), chemin);
    numero[k + 1] = static_cast<int>(it - chemins.begin()) + 1;
  }

  const int r = static_cast<int>(std::min<std::size_t>(s.lignes.size(), kDerniereLigneTable));
  const int tailleVoulue = s.tailleGrille > 0 ? s.tailleGrille : Taille_Grille;
  // The grid is made big enough for every row read: a size of 100 with 250 rows asks for 250, then
  // Borne_Taille_Grille bounds it.
  Taille_Grille = Borne_Taille_Grille(std::max(tailleVoulue, r));
  // When the service call returns false, the trame's function is set directly.
  if (!Appelle_Service<bool>(Services_Shell().Choix_Fonction_Mesure, s.fonction)) FonctionCourante = s.fonction;
  Fic_Calib = s.ficCalib;

  // The calibrations, rescaled when the picture box's scale width differs from the
  // one the trame was measured with.
  const double largeur = f.Picture1.scaleWidth();
  double facteur = 1.0;
  if (s.largeurEchelle > 0 && std::isfinite(s.largeurEchelle) && largeur > 0 &&
      !Meme_Largeur_Echelle(s.largeurEchelle, largeur)) {
    platform::MsgBox(MSG(210));
    // Example: a trame measured at scale width 15000 and loaded where it is 12000 gives a factor
    // of 1.25, so a calibration of 0.8 becomes 1.0.
    facteur = static_cast<double>(s.largeurEchelle) / largeur;
  }
  // Every slot is reset first, so images of a previous session leave no calibration behind.
  for (int i = 1; i <= kMaxImagesTrame; ++i) Calib_Images(i) = kCalibrageNeutre;
  std::vector<bool> calibre(chemins.size() + 1, false);
  for (std::size_t k = 0; k < s.images.size(); ++k) {
    const int n = numero[k + 1];
    // Only the first trame entry of each list image sets its calibration; in the example above,
    // the second "a.jpg" is ignored.
    if (n < 1 || calibre[static_cast<std::size_t>(n)]) continue;
    calibre[static_cast<std::size_t>(n)] = true;
    const double c = k < s.calibrations.size() ? s.calibrations[k] * facteur : kCalibrageNeutre;
    Calib_Images(n) = std::isfinite(c) ? c : kCalibrageNeutre;
  }
  // This must precede the row loop, because Image_Remesure reads paths from the list it fills.
  Remplace_Liste_Images(chemins);

  // The rows, measured again with their own images.
  const ParametresRemesure p = Parametres_Remesure();
  std::vector<std::optional<ImageRemesure>> geometrie(chemins.size() + 1);
  std::vector<bool> lue(chemins.size() + 1, false);
  // Each image's geometry is read at most once, on the first row that uses it. Numbers outside the
  // list, including 0, give none.
  auto imageDe = [&](int n) -> std::optional<ImageRemesure> {
    if (n < 1 || n > static_cast<int>(chemins.size())) return std::nullopt;
    if (!lue[static_cast<std::size_t>(n)]) {
      geometrie[static_cast<std::size_t>(n)] = Image_Remesure(n);
      lue[static_cast<std::size_t>(n)] = true;
    }
    return geometrie[static_cast<std::size_t>(n)];
  };
  // Rows past the trame's last one are emptied so older measures do not survive.
  for (int i = r + 1; i <= kDerniereLigneTable; ++i) TabMesures(i) = Mesure{};
  platform::FlexGrid& g = f.GrilleRef;
  const int cols = g.cols();
  const int cellules = std::clamp(NbCellules, 0, 16);
  const bool avecLongueurs = Cellules_Longueurs(FonctionCourante) > 0;
  // Colour zones are measured again on their pictures.
  const bool couleur = FonctionCourante == kFonctionCouleur;
  Remesure_Couleur couleurs;
  {
    SansRedessin gel(g);
    // Row 0 is the header, and rows beyond the grid's row count are not loaded even when r is
    // larger.
    for (int k = 1; k <= r && k < g.rows(); ++k) {
      const LigneTrame& l = s.lignes[static_cast<std::size_t>(k - 1)];
      Mesure m;
      m.ExpZoom = l.expZoom;
      // Trame image numbers are translated through numero; a number outside it is kept unchanged.
      m.NumImage = l.numImage >= 1 && l.numImage < static_cast<int>(numero.size()) ? numero[static_cast<std::size_t>(l.numImage)]
                                                                                    : l.numImage;
      const int n = std::min(cellules, static_cast<int>(l.cellules.size()));
      for (int j = 1; j <= n; ++j) m.Seg(j) = l.cellules[static_cast<std::size_t>(j - 1)];
      TabMesures(k) = m;
      g.setTextMatrix(k, 0, entier(k));
      const std::vector<CelluleCalculee> valeurs = couleur ? couleurs.cellules(m)
                                                           : Cellules_Remesurees(FonctionCourante, m, imageDe(m.NumImage), p);
      // A row that should have values but got none, for example because its image was unreadable,
      // is counted for the final message.
      if ((avecLongueurs || couleur) && valeurs.empty()) ++b.lignesSansValeurs;
      for (const CelluleCalculee& c : valeurs)
        if (c.colonne >= 1 && c.colonne < cols) g.setTextMatrix(k, c.colonne, c.texte);
      // For polygons, the trame's stored texts overwrite the first four columns, whatever was
      // computed.
      if (FonctionCourante == kFonctionPolygone)
        for (int c = 1; c <= 4 && c <= static_cast<int>(l.textesPolygone.size()) && c < cols; ++c)
          g.setTextMatrix(k, c, l.textesPolygone[static_cast<std::size_t>(c - 1)]);
      // The last two columns carry the image number and the row's comment; the comment is blank
      // when the trame has fewer comments than rows.
      if (cols >= 3) g.setTextMatrix(k, cols - 2, entier(m.NumImage));
      if (cols >= 2)
        g.setTextMatrix(k, cols - 1, k - 1 < static_cast<int>(s.commentaires.size())
                                         ? s.commentaires[static_cast<std::size_t>(k - 1)]
                                         : std::string());
    }
  }
  if (FonctionCourante == kFonctionPolygone && r > 0) {
    const LigneTrame& derniere = s.lignes[static_cast<std::size_t>(r - 1)];
    // The polygon is taken as open only when the last row's second cell has X2 equal to 0.
    Courbe_Fermee = !(derniere.cellules.size() >= 2 && derniere.cellules[1].X2 == 0);
  }
  // This is the next row to fill: with 10 rows read it is 11, and it never exceeds the grid's row
  // count.
  LigneCourante = std::min(r, g.rows() - 1) + 1;
  EtapeClic = 1;
  Compteur_Lignes = 0;
  Dimensionne_Grille(LigneCourante);
  Statistiques_Grille();
  return b;
}

bool Lit_Trame(std::string& path, int& code) {
  // An empty path falls back to "mesure.trm", and the caller sees that change through the
  // reference.
  if (path.empty()) path = "mesure.trm";
  const std::string chemin = cheminComplet(path);
  if (!Fichier_Existe(chemin, "fichier trame absent " + chemin, 1)) return false;
  std::vector<std::string> lignes;
  std::string erreur;
  if (!platform::readLines(chemin, &lignes, &erreur)) {
    platform::MsgBox(MSG(144) + chemin + SautLigne + erreur, platform::vbExclamation);
    return false;
  }
  SessionTrame s;
  // A trame without images ends with its image count: nothing after it is needed to
  // say so.
  if (!Analyse_Trame(lignes, &s, &erreur) && !(erreur == kTrameSansRangees && s.imagesAnnoncees == 0)) {
    platform::MsgBox("Fichier trame illisible (" + erreur + ") : " + chemin, platform::vbExclamation);
    return false;
  }
  // code is set here and for a trame without images; the read, parse and unknown-function failures
  // leave it as given.
  if (s.indepResol != Indep_Resol) {
    platform::MsgBox(MSG(176));
    code = kTrameResolutionIncompatible;
    return false;
  }
  if (s.imagesAnnoncees == 0) {
    platform::MsgBox(kTrameSansImageTexte);
    code = kTrameSansImage;
    return false;
  }
  if (!fonctionAvecGrille(s.fonction)) {
    platform::MsgBox("Fonction de mesure inconnue (" + entier(s.fonction) + ") dans la trame " + chemin,
                     platform::vbExclamation);
    return false;
  }
  // Clearing the grid may be refused, and then nothing of the trame is loaded.
  if (!Efface_Grille(code)) return false;
  Oublie_Fichier_Session();   // the session before ends here; the trame names its own file

  // Images are looked for in the trame's own folder only when the trame says it is local.
  const BilanChargement bilan = Charge_Session(s, s.locale ? Rep_Fichier(chemin) : std::string());
  Rep_Trame_Ok = s.locale;
  Fic_Trame = chemin;
  // Window state, picture choice and redraw come before the report, so the message appears over
  // the loaded session.
  if (s.tailleEcranLue) etatFenetre(s.tailleEcran);
  imageApresChargement();
  Retrace(0);
  signaleBilan(bilan);
  return true;
}

bool Ouvre_Trame() {
  QVL& f = Qvl();
  platform::FileRequest r;
  r.initialFolder = Rep_Data;
  const std::string image = f.labNomFic.caption();
  // "mesures.trm" with no picture named, ".trm" alone once one is.
  r.fileName = (image.empty() ? std::string("mesures") : std::string()) + ".trm";
  r.filter = "*.trm|*.trm";
  r.defaultExt = "trm";
  const platform::FileAnswer a = platform::dialogs().openFile(r);
  if (a.cancelled || a.path().empty()) return false;
  // A sum above 2 means EtapeClic or LigneCourante has moved past 1, so measures may be lost; the
  // user must confirm.
  if (EtapeClic + LigneCourante > 2 &&
      platform::MsgBox(MSG(185) + SautLigne + MSG(106), platform::vbYesNo, "Attention !") != platform::vbYes)
    return false;
  Aff_Consignes = false;
  std::string path = a.path();
  Fic_Ligne_Cmd = path;
  int code = 1;
  if (!Lit_Trame(path, code)) return false;
  // After the load, the grid is sized again, and the first listed image is shown when it differs
  // from the active one and opens.
  Dimensionne_Grille(0);
  if (Nombre_Images() > 0) {
    const std::string premiere = f.ListIMGchar.list(0);
    if (premiere != Img_Active && platform::fileExists(premiere) && appel_img_listchar(premiere)) Retrace(0);
  }
  return true;
}
