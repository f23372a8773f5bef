/*
 * Reads and writes trame files. Session_Courante gathers the main window's state into a
 * SessionTrame, lignesTrame turns it into text lines, and Analyse_Trame parses such lines back
 * into a SessionTrame. Ecrit_Trame, Ecrit_Trame_Locale and Ecrit_Trame_Sur_Place each build the
 * current session, refuse one without an image, and write it through ecritSession, which sets
 * Fic_Session only when the write succeeds. A local trame first plans its copies as CopieLocale
 * entries, settles every question in examineCopies before anything is copied, and undoes finished
 * copies through annuleCopies on any later failure. Cible_Sauvegarde_Auto picks the automatic
 * save's file from Fic_Trame and Rep_Trame_Ok.
 */
#include "measure/trame_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "base/globals.h"
#include "base/helpers.h"
#include "forms/main_window.h"
#include "images/image_state.h"
#include "base/text_tables.h"
#include "platform/app.h"
#include "platform/dialogs.h"
#include "platform/runtime.h"
#include "platform/textfile.h"

namespace {

// Bare name of the fallback trame; Fichier_Trame_Secours puts it in the program folder.
const char* const kNomSauvegarde = "TrameSav.trm";

std::string entier(long long n) { return platform::CStr(n); }

// Key and value of a key line: the text left of the first "=", trimmed and upper-cased,
// and the text after it, trimmed. False for a line without "=".
bool cleValeur(const std::string& ligne, std::string* cle, std::string* valeur) {
  // Only the first "=" splits, so "FICHIERCALIBRAGE= a=b.cal" gives the key FICHIERCALIBRAGE and
  // the value "a=b.cal".
  const std::size_t egal = ligne.find('=');
  if (egal == std::string::npos) return false;
  *cle = platform::UCase(platform::Trim(ligne.substr(0, egal)));
  *valeur = platform::Trim(ligne.substr(egal + 1));
  return true;
}

// A whole number of a value text, clamped to [lo, hi].
int entierBorne(const std::string& valeur, int lo, int hi) {
  // A non-finite reading gives lo; otherwise the value is truncated toward zero, then clamped:
  // "-3.7" gives -3, and "1e9" with hi 32767 gives 32767.
  const double v = Val_Decimal(valeur);
  if (!std::isfinite(v)) return lo;
  return static_cast<int>(std::clamp(std::trunc(v), static_cast<double>(lo), static_cast<double>(hi)));
}

// Splits a row line into zoom, image number, groups of four coordinates and, for the polygon
// function, the four trailing texts. Example: "1;2;a;b;c;d;t1;t2;t3;t4;" has 10 fields once the
// blank last one is dropped, so finCoord is 6, fields 6 to 9 become the texts, and one segment is
// read from fields 2 to 5.
LigneTrame analyseRangee(const std::string& texte, int fonction) {
  LigneTrame l;
  std::vector<std::string> champs = platform::Split(texte, ";");
  // The final ";" leaves an empty last field.
  if (!champs.empty() && platform::Trim(champs.back()).empty()) champs.pop_back();
  if (!champs.empty()) l.expZoom = entierBorne(champs[0], -32768, 32767);
  if (champs.size() > 1) l.numImage = entierBorne(champs[1], -32768, 32767);
  std::size_t finCoord = champs.size();
  // A polygon row needs at least six fields (zoom, image, four texts); with fewer, no texts are
  // taken, and the coordinate loop finds no complete group either.
  if (fonction == kFonctionPolygone && champs.size() >= 6) {
    finCoord = champs.size() - 4;
    l.textesPolygone.assign(champs.begin() + static_cast<std::ptrdiff_t>(finCoord), champs.end());
  }
  // Fields are taken four at a time from index 2; with 9 fields one segment is read (2 to 5) and
  // the incomplete group 6 to 8 is dropped.
  for (std::size_t i = 2; i + 4 <= finCoord; i += 4) {
    Segment s;
    s.X1 = Val_Decimal(champs[i]);
    s.Y1 = Val_Decimal(champs[i + 1]);
    s.X2 = Val_Decimal(champs[i + 2]);
    s.Y2 = Val_Decimal(champs[i + 3]);
    l.cellules.push_back(s);
  }
  return l;
}

}  // namespace

// Prints the shortest digits of the single, not of its double widening: 11761.2f is
// 11761.2001953125 as a double, but to_chars gives "11761.2", which is read back as the double
// 11761.2 before platform::Str prints it.
std::string Texte_Reel_Simple(float x) {
  if (!std::isfinite(x)) return " 0";
  char tampon[64];
  const auto r = std::to_chars(tampon, tampon + sizeof tampon, x);
  if (r.ec != std::errc()) return " 0";
  double court = 0.0;
  if (std::from_chars(tampon, r.ptr, court).ec != std::errc()) return " 0";
  return platform::Str(court);
}

// Example: lue 1024 and largeur 1024.6 differ as singles, but 1024 is whole and 0.6 away, so they
// count as the same width; lue 1023.5 is not whole and counts as a change.
bool Meme_Largeur_Echelle(float lue, double largeur) {
  if (lue == static_cast<float>(largeur)) return true;
  const double l = lue;
  return std::isfinite(l) && std::isfinite(largeur) && l == std::trunc(l) && std::fabs(l - largeur) < 1.0;
}

std::string Ligne_Rangee_Trame(const LigneTrame& ligne, int fonction) {
  std::string t = entier(ligne.expZoom) + ";" + entier(ligne.numImage);
  for (const Segment& s : ligne.cellules) {
    // Exact digits: a segment read back measures what it measured when saved.
    for (double v : {s.X1, s.Y1, s.X2, s.Y2}) t += ";" + platform::ExactText(v);
  }
  // A polygon row always gets exactly four text fields, so analyseRangee finds them as its last
  // four.
  if (fonction == kFonctionPolygone) {
    for (std::size_t i = 0; i < 4; ++i)
      t += ";" + (i < ligne.textesPolygone.size() ? ligne.textesPolygone[i] : std::string());
  }
  // The final ";" leaves the blank last field that analyseRangee drops.
  return t + ";";
}

std::string Commentaire_Une_Ligne(const std::string& texte) {
  std::string s;
  s.reserve(texte.size());
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const char c = texte[i];
    // In a CR LF pair the CR is skipped and the LF becomes the blank, so "a\r\nb" gives "a b",
    // while "a\n\rb" gives two blanks.
    if (c == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n') continue;
    s += (c == '\r' || c == '\n') ? ' ' : c;
  }
  return s;
}

namespace {

// The lines of a trame; an extract (extraits given) leaves out the window state, the
// calibration file and the local flag and names its rows after the images.
std::vector<std::string> lignesTrame(const SessionTrame& s, const std::string* extraits) {
  // Images beyond kMaxImagesTrame are left out, and NBIMAGES gives the count written, so the
  // reader's blocks after CALIBRAGE and IMAGES take exactly these lines.
  const std::size_t n = std::min<std::size_t>(s.images.size(), kMaxImagesTrame);
  const std::size_t r = s.lignes.size();
  std::vector<std::string> out;
  out.reserve(20 + 2 * n + 2 * r);
  out.push_back(std::string("INDPRES=") + (s.indepResol ? "True" : "False"));
  out.push_back("NBIMAGES= " + entier(static_cast<long long>(n)));
  out.push_back("NBLIGNES= " + entier(static_cast<long long>(r)));
  // The reader trims key and value, so the uneven spacing around "=" does not matter when the file
  // is read back.
  out.push_back("NBLGMAX =" + entier(s.tailleGrille));
  out.push_back("FONCTION= " + entier(s.fonction));
  if (!extraits) {
    out.push_back("TAILLEECRAN= " + entier(s.tailleEcran));
    out.push_back("FICHIERCALIBRAGE= " + s.ficCalib);
  }
  out.push_back("CALIBRAGE= ");
  for (std::size_t i = 0; i < n; ++i)
    out.push_back(platform::Str(i < s.calibrations.size() ? s.calibrations[i] : 1.0));
  out.push_back("RESH = " + Texte_Reel_Simple(s.largeurEcranPixels));
  out.push_back("PCTSW = " + Texte_Reel_Simple(s.largeurEchelle));
  if (!extraits) out.push_back(std::string("TRAMELOCALE = ") + (s.locale ? "true" : "false"));
  out.push_back("IMAGES= ");
  for (std::size_t i = 0; i < n; ++i) out.push_back(s.images[i]);
  if (extraits) out.push_back("EXTRAITS= " + *extraits);
  out.push_back("COMMENT= ");
  // The reader keeps the text after the first ";" of each line, so a ";" inside a comment survives
  // a round trip.
  for (std::size_t k = 0; k < r; ++k)
    out.push_back(entier(static_cast<long long>(k + 1)) + ";" +
                  (k < s.commentaires.size() ? Commentaire_Une_Ligne(s.commentaires[k]) : std::string()));
  // "FIN" holds no "=", so the reader skips it.
  out.push_back("FIN");
  out.push_back("TRAME= ");
  for (const LigneTrame& l : s.lignes) out.push_back(Ligne_Rangee_Trame(l, s.fonction));
  return out;
}

}  // namespace

std::vector<std::string> Lignes_Trame(const SessionTrame& s) { return lignesTrame(s, nullptr); }

std::vector<std::string> Lignes_Trame_Extrait(const SessionTrame& s, const std::string& extraits) {
  return lignesTrame(s, &extraits);
}

// Copying s keeps the header, images and calibrations. Rows are taken in list order, duplicates
// included, and numbers outside 1 to r are skipped: {3, 1, 9} on a session of five rows gives rows
// 3 and 1.
SessionTrame Session_Extrait(const SessionTrame& s, const std::vector<int>& lignes) {
  SessionTrame e = s;
  e.lignes.clear();
  e.commentaires.clear();
  for (int r : lignes) {
    if (r < 1 || static_cast<std::size_t>(r) > s.lignes.size()) continue;
    const std::size_t k = static_cast<std::size_t>(r - 1);
    e.lignes.push_back(s.lignes[k]);
    e.commentaires.push_back(k < s.commentaires.size() ? s.commentaires[k] : std::string());
  }
  return e;
}

// A row without cells, or with every coordinate 0, counts as unmeasured.
bool Ligne_Mesuree(const LigneTrame& ligne) {
  for (const Segment& c : ligne.cellules)
    if (c.X1 != 0 || c.Y1 != 0 || c.X2 != 0 || c.Y2 != 0) return true;
  return false;
}

bool Analyse_Trame(const std::vector<std::string>& lignes, SessionTrame* s, std::string* error) {
  *s = SessionTrame{};
  int n = 0, r = 0;
  bool vuIndpres = false, vuTrame = false;
  std::size_t i = 0;
  // The next `count` lines of a block (fewer when the file ends), of which the first
  // `garde` are kept.
  auto bloc = [&](int count, int garde) {
    std::vector<std::string> b;
    for (int k = 0; k < count && i < lignes.size(); ++k, ++i)
      if (k < garde) b.push_back(lignes[i]);
    return b;
  };
  constexpr int kSansLimite = 1 << 30;
  // Keys act in file order: a block uses the counts seen so far, so a CALIBRAGE before NBIMAGES
  // takes no lines, and its values are then read as key lines, which hold no "=" and are skipped.
  while (i < lignes.size()) {
    std::string cle, valeur;
    if (!cleValeur(lignes[i++], &cle, &valeur)) continue;
    if (cle == "INDPRES") {
      vuIndpres = true;
      // "True" in any case or any non-zero number sets the mode.
      s->indepResol = platform::UCase(valeur) == "TRUE" || Val_Decimal(valeur) != 0;
    } else if (cle == "NBIMAGES") {
      n = s->imagesAnnoncees = entierBorne(valeur, 0, kSansLimite);
    } else if (cle == "NBLIGNES") {
      r = s->lignesAnnoncees = entierBorne(valeur, 0, kSansLimite);
    } else if (cle == "NBLGMAX") {
      s->tailleGrille = entierBorne(valeur, 0, 1 << 30);
    } else if (cle == "FONCTION") {
      s->fonction = entierBorne(valeur, -32768, 32767);
    } else if (cle == "TAILLEECRAN") {
      s->tailleEcran = entierBorne(valeur, -32768, 32767);
      s->tailleEcranLue = true;
    } else if (cle == "FICHIERCALIBRAGE") {
      s->ficCalib = valeur;
    } else if (cle == "CALIBRAGE") {
      // An implausible coefficient leaves its image uncalibrated (1).
      for (const std::string& l : bloc(n, kMaxImagesTrame)) {
        const double c = Val_Decimal(l);
        s->calibrations.push_back(Calibrage_Plausible(c) ? c : 1.0);
      }
    } else if (cle == "RESH") {
      s->largeurEcranPixels = static_cast<float>(Val_Decimal(valeur));
    } else if (cle == "PCTSW") {
      s->largeurEchelle = static_cast<float>(Val_Decimal(valeur));
    } else if (cle == "TRAMELOCALE") {
      // Only the exact lower-case "true" marks a local trame.
      s->locale = valeur == "true";
    } else if (cle == "IMAGES") {
      s->images = bloc(n, kMaxImagesTrame);
    } else if (cle == "COMMENT") {
      // A comment line without ";" gives an empty comment.
      for (const std::string& l : bloc(r, kDerniereLigneTable)) {
        const std::size_t p = l.find(';');
        s->commentaires.push_back(p == std::string::npos ? std::string()
                                                         : platform::Trim(l.substr(p + 1)));
      }
    } else if (cle == "TRAME") {
      vuTrame = true;
      // Rows are parsed with the function read so far, so polygon texts are found only when
      // FONCTION comes before TRAME.
      for (const std::string& l : bloc(r, kDerniereLigneTable))
        s->lignes.push_back(analyseRangee(l, s->fonction));
    }
  }
  // A missing INDPRES line is the reason given when both lines are missing.
  if (!vuIndpres || !vuTrame) {
    if (error) *error = !vuIndpres ? kTrameSansIndpres : kTrameSansRangees;
    return false;
  }
  return true;
}

SessionTrame Session_Courante() {
  SessionTrame s;
  s.indepResol = Indep_Resol;
  s.tailleGrille = Taille_Grille;
  s.fonction = FonctionCourante;
  s.ficCalib = Fic_Calib;
  s.largeurEcranPixels =
      static_cast<float>(platform::App::ScreenWidth() / platform::kTwipsPerPixel);
  // Calib_Images(0) is set here as a side effect, before entries 1 to n are read.
  Calib_Images(0) = Calibrage;

  // Clamped to 0 to kDerniereLigneTable, so a LigneCourante of 0 or less gives no rows.
  const int r = std::clamp(LigneCourante - 1, 0, kDerniereLigneTable);
  const int cellules = std::clamp(NbCellules, 0, 16);
  // Without the main window there are no images, the window state and scale width stay 0, and the
  // comments are empty, but the rows still come from TabMesures.
  if (QvlExists()) {
    QVL& f = Qvl();
    s.tailleEcran = f.windowState();
    s.largeurEchelle = static_cast<float>(f.Picture1.scaleWidth());
    const int n = std::min(f.ListIMGchar.listCount(), kMaxImagesTrame);
    for (int i = 0; i < n; ++i) {
      s.images.push_back(f.ListIMGchar.list(i));
      s.calibrations.push_back(Calib_Images(i + 1));
    }
    const platform::FlexGrid& g = f.GrilleRef;
    // The last grid column holds the comments; rows beyond the grid get an empty comment.
    const int derniere = g.cols() - 1;
    for (int k = 1; k <= r; ++k) {
      const bool dansGrille = k < g.rows() && derniere >= 0;
      s.commentaires.push_back(dansGrille ? g.textMatrix(k, derniere) : std::string());
    }
    if (FonctionCourante == kFonctionPolygone) {
      // The rows are sized here to take the grid texts; the later resize to the same r keeps them.
      s.lignes.resize(static_cast<std::size_t>(r));
      // Each polygon row gets four texts from columns 1 to 4, empty where the grid has no such row
      // or column.
      for (int k = 1; k <= r; ++k)
        for (int c = 1; c <= 4; ++c)
          s.lignes[static_cast<std::size_t>(k - 1)].textesPolygone.push_back(
              k < g.rows() && c < g.cols() ? g.textMatrix(k, c) : std::string());
    }
  } else {
    s.commentaires.resize(static_cast<std::size_t>(r));
  }
  s.lignes.resize(static_cast<std::size_t>(r));
  for (int k = 1; k <= r; ++k) {
    const Mesure& m = TabMesures(k);
    LigneTrame& l = s.lignes[static_cast<std::size_t>(k - 1)];
    l.expZoom = m.ExpZoom;
    l.numImage = m.NumImage;
    // Cells 1 to NbCellules (at most 16) are copied, so every row has the same number of cells.
    for (int j = 1; j <= cellules; ++j) l.cellules.push_back(m.Seg(j));
  }
  return s;
}

bool Trame_Relisible(const SessionTrame& s, std::string* error) {
  if (!s.images.empty()) return true;
  if (error) *error = "aucune image dans la liste : une trame sans image ne peut pas être relue";
  return false;
}

namespace {

// Writes the lines of a session to path; Fic_Session := path when written.
bool ecritSession(const std::string& path, const SessionTrame& s, std::string* error) {
  // Fic_Session changes only after a successful write.
  if (!platform::writeLines(path, Lignes_Trame(s), error)) return false;
  Fic_Session = path;
  return true;
}

}  // namespace

bool Ecrit_Trame(const std::string& path, std::string* error) {
  const SessionTrame s = Session_Courante();
  // The check comes before any write, so a session without an image leaves the file untouched.
  if (!Trame_Relisible(s, error)) return false;
  return ecritSession(path, s, error);
}

namespace {

// One file a local trame puts into its folder.
struct CopieLocale {
  std::string source, destination;
  bool remplace = false;   // a different file of that name is there: its bytes are kept
  std::string ancien;      // to put back should the transfer fail
};

// Bytes of a file, or nullopt when it cannot be read.
std::optional<std::string> octets(const std::string& path) {
  std::string b;
  if (!platform::readBytes(path, &b)) return std::nullopt;
  return b;
}

// Puts the target folder back as it was: the files copied are removed, the files
// replaced get their bytes back.
void annuleCopies(const std::vector<CopieLocale>& faites) {
  // Undone in reverse order, so the latest copy is undone first.
  for (auto it = faites.rbegin(); it != faites.rend(); ++it) {
    if (it->remplace)
      platform::saveFileAtomic(it->destination, it->ancien);
    else
      platform::removeFile(it->destination);
  }
}

// Decides what happens to each planned copy: a file already in place (the same file,
// or one with the same bytes) is left alone; a different file of that name, or one this
// user may not read, is replaced only after a Yes to the question naming it. False when
// the user said No (nothing is copied then) or a source cannot be read (*error says why).
bool examineCopies(std::vector<CopieLocale>* copies, std::string* error) {
  std::vector<CopieLocale> retenues;
  for (CopieLocale& c : *copies) {
    // A source that is already its own destination needs no copy and leaves the plan.
    if (platform::normalizePath(c.source) == platform::normalizePath(c.destination)) continue;
    // Nothing at the destination: copied without a question.
    if (!platform::fileExists(c.destination) && !platform::folderExists(c.destination)) {
      retenues.push_back(std::move(c));
      continue;
    }
    std::optional<std::string> la = octets(c.destination);
    if (!la && platform::folderExists(c.destination)) {
      // A folder in the way: the copy will say why it fails.
      retenues.push_back(std::move(c));
      continue;
    }
    // The source is read only to compare it with the file in place.
    const std::optional<std::string> nouveau = octets(c.source);
    if (!nouveau) {
      if (error) *error = c.source + " : lecture impossible";
      return false;
    }
    // Equal bytes: the file in place is kept and no copy is made.
    if (la && *nouveau == *la) continue;
    // A file this user may not read is asked about as any other; the copy then says
    // whether it may be replaced.
    if (platform::MsgBox(MSG(116) + platform::vbCrLf + c.destination, platform::vbYesNo) != platform::vbYes) {
      if (error) error->clear();
      return false;
    }
    // Without the old bytes there is nothing to restore, so remplace stays false.
    if (!la) {
      retenues.push_back(std::move(c));
      continue;
    }
    c.remplace = true;
    c.ancien = std::move(*la);
    retenues.push_back(std::move(c));
  }
  *copies = std::move(retenues);
  return true;
}

}  // namespace

bool Ecrit_Trame_Locale(const std::string& path, std::string* error) {
  SessionTrame s = Session_Courante();
  s.locale = true;
  if (!Trame_Relisible(s, error)) return false;
  std::string dossier = Rep_Fichier(path);
  // A path without a folder puts the trame in the program folder.
  if (dossier.empty()) dossier = platform::App::Path() + "/";
  const std::string cible = platform::normalizePath(dossier);
  // Each listed image as the disk names it.
  std::vector<std::string> trouves;
  for (const std::string& image : s.images) {
    // Each image is looked up whatever its case, and any missing one stops the save before
    // anything is copied.
    const std::string trouve = platform::findFileNoCase(Rep_Fichier(image), Nom_Fichier(image));
    if (trouve.empty() || !platform::fileExists(trouve)) {
      if (error) *error = image + " : image introuvable";
      return false;
    }
    trouves.push_back(platform::normalizePath(trouve));
  }
  // The pictures already in the folder keep their names, taken before any other.
  std::vector<std::string> pris;
  std::vector<bool> surPlace(trouves.size(), false);
  for (std::size_t i = 0; i < trouves.size(); ++i) {
    surPlace[i] = Meme_Dossier(Rep_Fichier(trouves[i]), cible);
    if (surPlace[i]) pris.push_back(platform::UCase(Nom_Fichier(trouves[i])));
  }
  std::vector<CopieLocale> copies;
  if (!Fic_Calib.empty()) {
    const std::string calib = platform::findFileNoCase(platform::App::Path(), Fic_Calib);
    // The calibration file is copied only when the program folder holds it and the target is not
    // the program folder.
    if (!calib.empty() && platform::fileExists(calib) && !Meme_Dossier(platform::App::Path(), cible)) {
      const std::string nom = Nom_Fichier(calib);
      // The calibration file keeps its own name, so a picture already in place under that name
      // makes the save fail instead of renaming.
      if (std::find(pris.begin(), pris.end(), platform::UCase(nom)) != pris.end()) {
        if (error) *error = cible + nom + " : une image de la session porte le nom du fichier de calibrage";
        return false;
      }
      pris.push_back(platform::UCase(nom));
      copies.push_back({calib, cible + nom, false, {}});
    }
  }
  // A source listed twice is copied once and listed under one name.
  std::vector<std::pair<std::string, std::string>> nommees;   // source, name given
  for (std::size_t i = 0; i < trouves.size(); ++i) {
    std::string nom;
    if (surPlace[i]) {
      nom = Nom_Fichier(trouves[i]);
    } else {
      for (const auto& [dejaSource, dejaNom] : nommees)
        if (dejaSource == trouves[i]) nom = dejaNom;
      if (nom.empty()) {
        // Example: "C:/x/a.jpg" then "D:/y/A.JPG" with nothing taken: the first keeps "a.jpg", and
        // the second becomes "A_2.JPG", since the names compare in upper case.
        nom = Nom_Local_Unique(Nom_Fichier(trouves[i]), &pris);
        nommees.emplace_back(trouves[i], nom);
        copies.push_back({trouves[i], cible + nom, false, {}});
      }
    }
    // The trame lists the bare name under which the image lies in the target folder.
    s.images[i] = nom;
  }
  // Every question is settled before the first copy.
  if (!examineCopies(&copies, error)) return false;
  std::vector<CopieLocale> faites;
  for (CopieLocale& c : copies) {
    // The first failed copy undoes the copies already made.
    if (!platform::copyFile(c.source, c.destination, error)) {
      annuleCopies(faites);
      return false;
    }
    faites.push_back(std::move(c));
  }
  // A failed trame write undoes every copy as well.
  if (!ecritSession(path, s, error)) {
    annuleCopies(faites);
    return false;
  }
  return true;
}

bool Ecrit_Trame_Sur_Place(const std::string& path, std::string* error) {
  SessionTrame s = Session_Courante();
  s.locale = true;
  if (!Trame_Relisible(s, error)) return false;
  if (!Images_Dans_Dossier(s.images, Rep_Fichier(path))) {
    if (error) *error = "une image de la session n'est pas dans le dossier de la trame locale " + path;
    return false;
  }
  // Once all images are known to be in the folder, bare names are enough.
  for (std::string& image : s.images) image = Nom_Fichier(image);
  return ecritSession(path, s, error);
}

bool Images_Dans_Dossier(const std::vector<std::string>& images, const std::string& dossier) {
  // all_of gives true for an empty list; a path without a file name never counts as inside the
  // folder.
  return std::all_of(images.begin(), images.end(), [&](const std::string& image) {
    return !Nom_Fichier(image).empty() &&
           Meme_Dossier(platform::normalizePath(Rep_Fichier(image)), platform::normalizePath(dossier));
  });
}

std::string Nom_Local_Unique(const std::string& nom, std::vector<std::string>* pris) {
  // Split at the last ".": "a.b.jpg" gives "a.b_2.jpg", and "readme" gives "readme_2".
  const std::size_t point = nom.rfind('.');
  const std::string base = point == std::string::npos ? nom : nom.substr(0, point);
  const std::string extension = point == std::string::npos ? std::string() : nom.substr(point);
  std::string candidat = nom;
  // The names in pris are upper case, so the comparison ignores case.
  for (int k = 2; std::find(pris->begin(), pris->end(), platform::UCase(candidat)) != pris->end(); ++k)
    candidat = base + "_" + std::to_string(k) + extension;
  pris->push_back(platform::UCase(candidat));
  return candidat;
}

void Oublie_Fichier_Session() {
  // Fic_Session is not cleared here.
  Fic_Trame.clear();
  Rep_Trame_Ok = false;
}

CibleSauvegarde Cible_Sauvegarde_Auto() {
  // No session file: the fallback file, as an ordinary trame.
  if (Fic_Trame.empty()) return {Fichier_Trame_Secours(), false};
  const std::string chemin =
      Rep_Fichier(Fic_Trame).empty() ? platform::App::Path() + "/" + Fic_Trame : Fic_Trame;
  // An ordinary session file is written again as an ordinary trame.
  if (!Rep_Trame_Ok) return {chemin, false};
  std::vector<std::string> images;
  if (QvlExists()) {
    const platform::ListBox& liste = Qvl().ListIMGchar;
    for (int i = 0; i < liste.listCount(); ++i) images.push_back(liste.list(i));
  }
  // Every listed image counts here, not only the first 50; a local file whose images no longer all
  // lie in its folder is left alone, and the fallback file is written instead.
  if (Images_Dans_Dossier(images, Rep_Fichier(chemin))) return {chemin, true};
  return {Fichier_Trame_Secours(), false};
}

std::string Fichier_Trame_Secours() { return platform::App::Path() + "/" + kNomSauvegarde; }
