/*
 * Builds, for each colour channel, a piecewise-linear table that maps scanner readings to the
 * reference (étalon) values of the same patches, and applies it. Charge_Correction_Scanner reads
 * both colour files into Liste_Scanner and Liste_Etalon and checks that their counts match.
 * Liste_Canaux then fills Table_Correction for channels 1 to 3, and Corrige_Canal interpolates
 * values from it. NbScanner, NbEtalon, NbLames, Correction_Valide, Etalon_Charge and the caller's
 * CasesCouleur flags are shared state, kept in step by the start-up and file-choice functions.
 * Corrige_Canal reads the point counts that Tables_Canaux sets, so tables must be built before
 * values are corrected.
 */
#include "colour/scanner_correction.h"

#include <algorithm>
#include <cmath>

#include "base/globals.h"
#include "base/helpers.h"
#include "base/text_tables.h"
#include "colour/chart.h"
#include "measure/measure_state.h"
#include "platform/control.h"
#include "platform/runtime.h"
#include "platform/textfile.h"

TableCorrection Table_Correction;
TableCouleur Liste_Scanner;
TableCouleur Liste_Etalon;
int NbScanner = 0;
int NbEtalon = 0;

namespace {

constexpr int kPoints = 256;

// Marks the correction unusable and clears both calibration flags; used on count errors, on a
// changed reference file and when the default reference is absent too.
void invalide(CasesCouleur& cases) {
  Correction_Valide = false;
  cases.calibre = false;
  cases.calibreActif = false;
}

// Appends the reference count, then the scanner count, then a closing parenthesis: counts 24 and
// 20 give MSG(msg) + "24 , 20)".
std::string comptes(int msg) {
  return MSG(msg) + platform::CStr(static_cast<long long>(NbEtalon)) + " , " +
         platform::CStr(static_cast<long long>(NbScanner)) + ")";
}

}  // namespace

std::size_t TableCorrection::at(int point, int canal) {
  // Flat row-major index: point 3, channel 2 gives 3 * 4 + 2 = 14.
  if (point < 0 || point >= kPoints || canal < 0 || canal > 3)
    throw platform::IndexError("correction : point " + std::to_string(point) + ", canal " +
                               std::to_string(canal) + " hors du tableau");
  return static_cast<std::size_t>(point) * 4 + static_cast<std::size_t>(canal);
}

Point_Correction& TableCorrection::operator()(int point, int canal) { return p_[at(point, canal)]; }
const Point_Correction& TableCorrection::operator()(int point, int canal) const {
  return p_[at(point, canal)];
}
int TableCorrection::nbPoints(int canal) const {
  // Called only for its range check on canal, so nb_ is never indexed out of range.
  at(0, canal);
  return nb_[canal];
}
void TableCorrection::setNbPoints(int canal, int n) {
  at(0, canal);
  nb_[canal] = n;
}

// Points 1 to m take the patch number from column 1 of the scanner list, and the channel's value
// from column canal + 1 of each list, so channel 1 reads column 2. Returns one listing line per
// point.
std::vector<std::string> Tables_Canaux(int canal) {
  const int m = std::clamp(NbLames, 0, kMaxLignesCouleur);
  TableCorrection& t = Table_Correction;
  for (int j = 1; j <= m; ++j) {
    t(j, canal) = {static_cast<int>(Liste_Scanner(j, 1)), Liste_Scanner(j, canal + 1),
                   Liste_Etalon(j, canal + 1)};
  }
  // Fixed end points pin 0 to 0 and 255 to 255, so every value from 0 to 255 falls in a segment;
  // the sort below leaves points 0 and m + 1 where they are.
  t(0, canal) = {0, 0.0, 0.0};
  t(m + 1, canal) = {m + 1, 255.0, 255.0};
  // Bubble sort of points 1 to m by scanner value, so that Corrige_Canal can scan upward. The
  // strict > keeps equal values in their order.
  for (int k = 1; k <= m - 1; ++k) {
    for (int j = 1; j <= m - k; ++j) {
      if (t(j, canal).Val_Scanner > t(j + 1, canal).Val_Scanner) std::swap(t(j, canal), t(j + 1, canal));
    }
  }
  // Counts points 0 through m + 1.
  t.setNbPoints(canal, m + 2);
  std::vector<std::string> lignes;
  // Lists points 1 to m + 1, without point 0: position / patch number, then the scanner and
  // reference values, separated by tabs.
  for (int j = 1; j <= m + 1; ++j) {
    const Point_Correction& p = t(j, canal);
    lignes.push_back(platform::CStr(static_cast<long long>(j)) + " / " +
                     platform::CStr(static_cast<long long>(p.Num)) + platform::vbTab +
                     platform::CStr(p.Val_Scanner) + platform::vbTab + platform::CStr(p.Val_Etalon));
  }
  return lignes;
}

std::vector<std::string> Liste_Canaux() {
  std::vector<std::string> lignes;
  const char* const suites[] = {"-Vert-", "-Bleu-", "----"};
  // Rebuilds the tables of channels 1, 2 and 3 in turn, each listing followed by its separator
  // line.
  for (int canal = 1; canal <= 3; ++canal) {
    const std::vector<std::string> l = Tables_Canaux(canal);
    lignes.insert(lignes.end(), l.begin(), l.end());
    lignes.push_back(suites[canal - 1]);
  }
  return lignes;
}

// Returns nullopt for a channel outside 1 to 3, for NaN, or for a value above the highest scanner
// point.
std::optional<double> Corrige_Canal(int canal, double v) {
  if (canal < 1 || canal > 3 || std::isnan(v)) return std::nullopt;
  const TableCorrection& t = Table_Correction;
  const int n = t.nbPoints(canal);
  int i = 0;
  while (i < n && !(v <= t(i, canal).Val_Scanner)) ++i;
  if (i >= n) return std::nullopt;
  // Values at or below point 0, negatives included, map to point 0's reference value.
  if (i == 0) return t(0, canal).Val_Etalon;
  const Point_Correction& a = t(i - 1, canal);
  const Point_Correction& b = t(i, canal);
  // The loop passed point i - 1, so v > a.Val_Scanner and v <= b.Val_Scanner, and the divisor is
  // positive even with duplicate points. Example: a = (100 → 110), b = (200 → 190), v = 125 gives
  // 110 + 80 * 25 / 100 = 130.
  return a.Val_Etalon + (b.Val_Etalon - a.Val_Etalon) * (v - a.Val_Scanner) /
                            (b.Val_Scanner - a.Val_Scanner);
}

// Rounds to two decimals by formatting with the pattern and parsing the text back.
double Arrondi_Correction(double v) { return Val_Decimal(platform::Format(v, "###00.00")); }

// Checks existence (reference first), then readability, then reads and builds. absent reports a
// missing file; construite is set only on full success.
ResultatCorrection Charge_Correction_Scanner(const std::string& etalon,
                                             const std::string& scanner, CasesCouleur& cases,
                                             std::vector<std::string>* listing) {
  ResultatCorrection r;
  if (!Fichier_Existe(etalon)) {
    r.absent = true;
    r.message = "fichier étalon non chargé ";
    return r;
  }
  if (!Fichier_Existe(scanner)) {
    r.absent = true;
    r.message = "fichier scanner absent ";
    return r;
  }
  // Files that are there but may not be read are said so with their cause.
  if (std::string cause; !platform::checkReadable(etalon, &cause) || !platform::checkReadable(scanner, &cause)) {
    r.message = cause;
    return r;
  }
  // Calibration is off while reading; it is turned back on only at the end, once the counts match.
  cases.calibre = false;
  NbScanner = 0;
  NbEtalon = 0;
  // The scanner file is read first. The reference read also sets NbLames from its lines read,
  // which becomes each table's point count, while the test below compares compte().
  NbScanner = Lit_Fichier_Couleur(scanner, Liste_Scanner).compte();
  const FichierCouleurLu lu = Lit_Fichier_Couleur(etalon, Liste_Etalon);
  NbEtalon = lu.compte();
  NbLames = lu.lues;
  if (NbEtalon == 0 || NbScanner == 0) {
    r.message = comptes(228);
    invalide(cases);
    return r;
  }
  if (NbEtalon != NbScanner) {
    r.message = comptes(229);
    invalide(cases);
    return r;
  }
  // Tables are built only once both counts are non-zero and equal.
  const std::vector<std::string> l = Liste_Canaux();
  if (listing) listing->insert(listing->end(), l.begin(), l.end());
  Etalon_Charge = true;
  Correction_Valide = true;
  cases.calibreActif = true;
  cases.calibre = true;
  r.construite = true;
  return r;
}

std::string Fichier_Etalon_Defaut() { return Chemin_Fichier_Couleur("EtalonCouleur.Etl"); }

// Clears the flags, loads the chart if its file exists, then loads the scanner correction with the
// configured reference. Non-empty messages are collected in order.
std::vector<std::string> Demarre_Couleur(CasesCouleur& cases, std::vector<std::string>* listing) {
  std::vector<std::string> messages;
  auto note = [&](const std::string& m) {
    if (!m.empty()) messages.push_back(m);
  };
  Etalon_Charge = false;
  Nuancier_Trouve = false;
  Mode_Expert = false;
  const std::string chart = Chemin_Fichier_Couleur(Fic_Nuancier);
  if (Fichier_Existe(chart)) {
    const ResultatNuancier n = Charge_Nuancier(chart, cases);
    Nuancier_Trouve = n.etat == ChargementNuancier::Charge;
    note(n.message);
  }
  const std::string scanner = Chemin_Fichier_Couleur(Fic_Scanner);
  const ResultatCorrection c =
      Charge_Correction_Scanner(Chemin_Fichier_Couleur(Fic_Etalon), scanner, cases, listing);
  note(c.message);
  // An absent file returns before calibre is cleared, so calibre still holds its earlier state
  // here. The default reference is tried only if that state is still set.
  if (c.absent && cases.calibre) {
    const ResultatCorrection d =
        Charge_Correction_Scanner(Fichier_Etalon_Defaut(), scanner, cases, listing);
    // If a file is absent a second time, the flags are cleared and that message is dropped.
    if (d.absent)
      invalide(cases);
    else
      note(d.message);
  }
  return messages;
}

std::string Choix_Etalon(const std::string& path, CasesCouleur& cases) {
  const std::string avant = Chemin_Fichier_Couleur(Fic_Etalon);
  Fic_Etalon = path;
  // The new path is stored even when it resolves to the same file; in that case nothing else
  // changes.
  if (Chemin_Fichier_Couleur(path) == avant) return "";
  Etalon_Charge = false;
  invalide(cases);
  return "Attention : Recharger éventuellement le fichier scanner !";
}

ResultatCorrection Choix_Scanner(const std::string& path, CasesCouleur& cases,
                                 std::vector<std::string>* listing) {
  Fic_Scanner = path;
  ResultatCorrection r =
      Charge_Correction_Scanner(Chemin_Fichier_Couleur(Fic_Etalon), path, cases, listing);
  // Points built from another scanner file no longer stand for this one.
  if (r.absent) Correction_Valide = false;
  // Correction_Valide keeps its earlier value when the files exist but cannot be read; calibre is
  // cleared whatever the result.
  cases.calibreActif = Correction_Valide;
  cases.calibre = false;
  return r;
}

void Applique_Mode_Expert(CasesCouleur& cases) {
  // Order matters: outside expert mode the active box is cleared first. A ticked expert box then
  // restores it from Correction_Valide, and without a valid correction calibre is cleared.
  if (!Mode_Expert) cases.calibreActif = false;
  if (cases.expert) cases.calibreActif = Correction_Valide;
  if (!Correction_Valide) cases.calibre = false;
}
