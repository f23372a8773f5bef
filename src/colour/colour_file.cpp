/*
 * Builds and reads the colour measurement files, and the record sheet texts that head them.
 * Prepare_Fiche_Nuancier picks the scanner or the chart sheet and sets the Charte_Demande flags.
 * Question_Sauve_Couleur and Filtre_Sauve_Couleur then read those flags, and
 * Ecrit_Resultats_Couleur reads them and clears them before it writes. Lignes_Fichier_Couleur lays
 * out the heading, the sheet, the header row, CALIBRAGECOL=, NBMESURES and the rows after LISTE=.
 * Analyse_Fichier_Couleur reads such lines back into a TableCouleur, taking from NBMESURES how
 * many rows follow LISTE=.
 */
#include "colour/colour_file.h"

#include <algorithm>

#include "base/globals.h"
#include "base/helpers.h"
#include "base/text_tables.h"
#include "colour/chart.h"
#include "platform/control.h"
#include "platform/runtime.h"
#include "platform/textfile.h"

namespace {

constexpr int kLignesTable = 256;

std::string joint(const std::vector<std::string>& lignes) {
  std::string t;
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    // SautLigne goes between lines only, never after the last one.
    if (i > 0) t += SautLigne;
    t += lignes[i];
  }
  return t;
}

// The fields of a row line split at ";": the parts less the empty one a final ";" leaves.
void retireFinVide(std::vector<std::string>& parts) {
  // Worked example: "1;2;" splits into "1", "2", "" and keeps "1", "2". A single part is kept even
  // when it is empty.
  if (parts.size() > 1 && platform::Trim(parts.back()).empty()) parts.pop_back();
}

}  // namespace

// Rows 0..255, each with columns 0..kColonnesCouleur, all starting at 0.
TableCouleur::TableCouleur()
    : v_(static_cast<std::size_t>(kLignesTable) * (kColonnesCouleur + 1), 0.0) {}

std::size_t TableCouleur::at(int f, int c) {
  if (f < 0 || f >= kLignesTable || c < 0 || c > kColonnesCouleur)
    throw platform::IndexError("couleurs : ligne " + std::to_string(f) + ", colonne " +
                               std::to_string(c) + " hors du tableau");
  // Row-major layout with a stride of kColonnesCouleur + 1, so column 0 of every row is
  // addressable.
  return static_cast<std::size_t>(f) * (kColonnesCouleur + 1) + static_cast<std::size_t>(c);
}

double& TableCouleur::operator()(int f, int c) { return v_[at(f, c)]; }
double TableCouleur::operator()(int f, int c) const { return v_[at(f, c)]; }
void TableCouleur::clear() { std::fill(v_.begin(), v_.end(), 0.0); }

std::string Fiche_Nuancier(const std::string& imageActive, const std::string& ficScanner,
                           bool calibre) {
  return joint({"CODE=  ex : A12", "Image nuancier= " + Nom_Fichier(imageActive),
                "SCANNER= " + Nom_Fichier(ficScanner),
                std::string("CALIBRAGE_COULEUR=") + (calibre ? "1" : "0"), "RESOLUTION=",
                "LUMINANCE=", "CONTRASTE=", "NOTES=", "FINNOTES"});
}

std::string Fiche_Scanner() {
  return joint({"SCANNER=", "RESOLUTION=", "LUMINANCE=", "CONTRASTE=", "NOTES=", "FINNOTES"});
}

std::string Texte_Cellule_Couleur(const std::string& cellule) {
  std::string t;
  t.reserve(cellule.size());
  for (std::size_t i = 0; i < cellule.size(); ++i) {
    const char ch = cellule[i];
    // ";" becomes "," so a cell can never add a field, and a CR-LF pair becomes one blank:
    // "a;b\r\nc" gives "a,b c".
    if (ch == ';') {
      t += ',';
    } else if (ch == '\r' || ch == '\n') {
      if (ch == '\r' && i + 1 < cellule.size() && cellule[i + 1] == '\n') ++i;
      t += ' ';
    } else {
      t += ch;
    }
  }
  return t;
}

std::vector<std::string> Lignes_Fichier_Couleur(const ContenuFichierCouleur& contenu) {
  auto ligneGrille = [](const std::vector<std::string>& cellules) {
    std::string t;
    // Every cell is followed by ";", so each grid line ends with the empty part that retireFinVide
    // drops on reading.
    for (const std::string& c : cellules) t += Texte_Cellule_Couleur(c) + ";";
    return t;
  };
  std::vector<std::string> l;
  l.push_back("Résultat des mesures du " + contenu.date + " à " + contenu.heure);
  l.push_back("Image de référence chargée : " + contenu.nomObjet);
  l.push_back("");
  std::vector<std::string> fiche = platform::splitLines(contenu.enregistrement);
  // An empty sheet still yields one line, keeping the blank line after it in place.
  if (fiche.empty()) fiche.push_back("");
  l.insert(l.end(), fiche.begin(), fiche.end());
  l.push_back("");
  l.push_back("REM= les lignes suivantes ne doivent pas être modifiées !");
  // The first grid row is the header row and is written before CALIBRAGECOL=; the rows after it
  // are the measurements.
  l.push_back(contenu.grille.empty() ? std::string() : ligneGrille(contenu.grille.front()));
  l.push_back(std::string("CALIBRAGECOL=") + (contenu.calibre ? "1" : "0"));
  // The header row is not counted: a grid of 4 rows gives "NBMESURES =3" and rows 1..3 after
  // LISTE=.
  const std::size_t n = contenu.grille.empty() ? 0 : contenu.grille.size() - 1;
  l.push_back("NBMESURES =" + platform::CStr(static_cast<long long>(n)));
  l.push_back("LISTE=");
  for (std::size_t r = 1; r <= n; ++r) l.push_back(ligneGrille(contenu.grille[r]));
  return l;
}

FichierCouleurLu Analyse_Fichier_Couleur(const std::vector<std::string>& lignes,
                                         TableCouleur& tableau) {
  FichierCouleurLu lu;
  lu.lisible = true;
  // The table is cleared before reading, so a file without a list leaves it all zeros.
  tableau.clear();
  int f = 0;
  // A failure clears the table and reports valide false with lues 0; annonce keeps the value read.
  auto echec = [&]() {
    tableau.clear();
    lu.valide = false;
    lu.lues = 0;
    return lu;
  };
  const std::vector<bool> notes = Lignes_De_Notes(lignes);
  std::size_t k = 0;
  while (k < lignes.size()) {
    const bool note = notes[k];
    const std::string& ligne = lignes[k++];
    // Note lines and blank lines are skipped, and so are lines without "=" below.
    if (note || platform::Trim(ligne).empty()) continue;
    const std::size_t egal = ligne.find('=');
    if (egal == std::string::npos) continue;
    const std::string cle = platform::UCase(platform::Trim(ligne.substr(0, egal)));
    const std::string valeur = platform::Trim(ligne.substr(egal + 1));
    if (cle == "NBMESURES") {
      // NBMESURES is clamped to 0..32767 and must come before LISTE=, because the list reads only
      // that many rows.
      lu.annonce = std::clamp(platform::CInt(platform::Val(valeur)), 0, 32767);
    } else if (cle == "LISTE") {
      // Rows are taken straight after LISTE=, blank lines included, until annonce rows are read or
      // the lines run out.
      while (f < lu.annonce && k < lignes.size()) {
        std::vector<std::string> champs = platform::Split(lignes[k++], ";");
        // A line with fewer than 3 parts (a blank line gives 1) ends the list without failing.
        if (champs.size() < 3) break;
        retireFinVide(champs);
        ++f;
        // One row beyond kMaxLignesCouleur, or one with too many fields, fails the whole file.
        if (f > kMaxLignesCouleur || static_cast<int>(champs.size()) > kColonnesCouleur)
          return echec();
        for (std::size_t i = 0; i < champs.size(); ++i)
          tableau(f, static_cast<int>(i) + 1) = Val_Decimal(champs[i]);
        // Part i goes into column i + 1, then column 1 is overwritten with the row number: the
        // third row "7;1,5;2" stores 3, 1.5 and 2.
        tableau(f, 1) = f;
      }
    }
  }
  // A file with no LISTE= line is still valide, with lues 0.
  lu.valide = true;
  lu.lues = f;
  return lu;
}

FichierCouleurLu Lit_Fichier_Couleur(const std::string& fichier, TableCouleur& tableau) {
  std::vector<std::string> lignes;
  if (fichier.empty() || !platform::readLines(platform::normalizePath(fichier), &lignes)) {
    // On an empty name or a failed read the table is cleared and a default-built result is
    // returned.
    tableau.clear();
    return {};
  }
  return Analyse_Fichier_Couleur(lignes, tableau);
}

FicheOuverte Prepare_Fiche_Nuancier(bool scanner, int ligneCourante, int etapeClic,
                                    const std::string& imageActive, bool calibre) {
  FicheOuverte o;
  // The flags are set before the checks below; on a refusal Abandonne_Fiche_Couleur clears them
  // again.
  Charte_Demande = scanner;
  Charte_Demande2 = !scanner;
  // ligneCourante is tested first, so message 130 wins whenever both conditions hold.
  if (ligneCourante <= 1) {
    o.message = 130;
  } else if (etapeClic >= 2) {
    o.message = 178;
  }
  if (o.message != 0) {
    Abandonne_Fiche_Couleur();
    return o;
  }
  o.couleurFond = 0xFFFF80;
  if (scanner) {
    o.titre = "Enregistrement Calibrage Scanner";
    o.texte = Fiche_Scanner();
  } else {
    o.titre = "Enregistrement Nuancier";
    o.texte = Fiche_Nuancier(imageActive, Fic_Scanner, calibre);
  }
  return o;
}

int Question_Sauve_Couleur(bool calibre) {
  // Each of the two sheets has one calibration state that asks a question, 217 for the scanner
  // sheet and 218 for the chart sheet; 0 means no question.
  if (Charte_Demande) return calibre ? 217 : 0;
  if (Charte_Demande2) return calibre ? 0 : 218;
  return 0;
}

std::string Filtre_Sauve_Couleur() {
  const std::string motif = Charte_Demande ? "*.Scn|" : "*.Nua|";
  // The pattern is repeated, giving "*.Scn|*.Scn|" or "*.Nua|*.Nua|".
  return motif + motif;
}

void Abandonne_Fiche_Couleur() {
  Charte_Demande = false;
  Charte_Demande2 = false;
}

bool Ecrit_Resultats_Couleur(const std::string& path, const ContenuFichierCouleur& contenu,
                             CasesCouleur& cases, std::string* error) {
  // The scanner flag is read before Abandonne_Fiche_Couleur clears it.
  const bool scanner = Charte_Demande;
  Abandonne_Fiche_Couleur();
  // On a failed write the flags are already cleared, and Coul_Ref and the calibration state stay
  // as they were.
  if (!platform::writeLines(platform::normalizePath(path), Lignes_Fichier_Couleur(contenu), error))
    return false;
  Coul_Ref = path;
  // A saved scanner file becomes Fic_Scanner and cancels the loaded calibration and its check
  // boxes.
  if (scanner) {
    Fic_Scanner = path;
    Etalon_Charge = false;
    Correction_Valide = false;
    cases.calibre = false;
    cases.calibreActif = false;
  }
  return true;
}
