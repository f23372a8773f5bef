// Search of a statistics archive. The two-sample test is Student's t with the pooled
// deviation for equal counts and Welch's (1947) statistic and degrees of freedom
// otherwise; the one-sample comparison is the normal statistic of the sample mean.
#include "stats/archive_search.h"

#include <cmath>

#include "base/helpers.h"
#include "platform/runtime.h"
#include "stats/normal.h"
#include "stats/student.h"

namespace stats {

namespace {

// Records are split on every ";", so these counts include the pieces that stand before the length
// and width columns.
constexpr int kChampsSansLieu = 14;   // ";" pieces of a record without place
constexpr int kChampsAvecLieu = 15;   // and with place
constexpr int kNbMesMax = 32767;
const char* const kTitre = "Eventualités non écartées au risque de 1ère espèce de  ";
const char* const kCrLf = "\r\n";

// Splits on every ";" and keeps empty pieces: "a;;b" gives three pieces, "a;" gives two with an
// empty last one, and a line without ";" gives itself alone.
std::vector<std::string> decoupe(const std::string& line) {
  std::vector<std::string> pieces;
  std::size_t debut = 0;
  for (;;) {
    const std::size_t fin = line.find(';', debut);
    pieces.push_back(line.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
    if (fin == std::string::npos) return pieces;
    debut = fin + 1;
  }
}

bool vide(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

float enSimple(double x) { return static_cast<float>(x); }

}  // namespace

// Rounds to single precision, prints the magnitude with 7 significant digits in upper case, and
// drops the zero of a leading "0.". A blank stands in the sign place for a non-negative value, so
// 0.25 printed as "0.25" becomes " .25". NaN and infinities give " 0".
std::string Str_Simple(double x) {
  const float v = enSimple(x);
  if (!std::isfinite(v)) return " 0";
  std::string t = platform::UCase(platform::GeneralForm(std::fabs(static_cast<double>(v)), 7));
  if (t.rfind("0.", 0) == 0) t.erase(0, 1);
  return (v < 0 ? "-" : " ") + t;
}

// Returns 1 minus the Student point at |t|. With Nb1 = Nb2 = 5, Sig1 = Sig2 = 2 and Mo1 − Mo2 = 2:
// sp = 2, t = 1 / √0.4 ≈ 1.58, df = 8. Two zero deviations give a non-finite t, and the result is
// then empty.
std::optional<double> P_Test_2m(int Nb1, double Mo1, double Sig1, int Nb2, double Mo2, double Sig2) {
  if (Nb1 < 1 || Nb2 < 1 || Nb1 + Nb2 < 3) return std::nullopt;
  if (!std::isfinite(Mo1) || !std::isfinite(Mo2) || !std::isfinite(Sig1) || !std::isfinite(Sig2))
    return std::nullopt;
  double t = 0, df = 0;
  if (Nb1 == Nb2) {
    const double sp = std::sqrt(((Nb2 - 1) * Sig2 * Sig2 + (Nb1 - 1) * Sig1 * Sig1) / (Nb1 + Nb2 - 2));
    t = (Mo1 - Mo2) / sp / std::sqrt(1.0 / Nb1 + 1.0 / Nb2);
    df = Nb1 + Nb2 - 2;
  } else {
    // Welch's degrees of freedom divide by Nb − 1, so each sample needs at least two measurements.
    if (Nb1 < 2 || Nb2 < 2) return std::nullopt;
    const double q1 = Sig1 * Sig1 / Nb1, q2 = Sig2 * Sig2 / Nb2;
    t = (Mo1 - Mo2) / std::sqrt(q1 + q2);
    df = (q1 + q2) * (q1 + q2) / (q2 * q2 / (Nb2 - 1) + q1 * q1 / (Nb1 - 1));
  }
  if (!std::isfinite(t) || !std::isfinite(df) || df <= 0) return std::nullopt;
  const std::optional<StudentPoint> s = Loi_Student(std::fabs(t), df);
  if (!s) return std::nullopt;
  return 1 - s->p;
}

// Returns 1 when the probability, rounded to single precision, exceeds the risk (halved when
// two-sided), that is, when the means are not told apart. A test that cannot be computed gives 0.
int Nmst_Test_2m(float Risque, int Nb1, float Mo1, float Sig1, float /*Ksig2*/, int Nb2, float Mo2,
                 float Sig2, bool bilateral) {
  const std::optional<double> p = P_Test_2m(Nb1, Mo1, Sig1, Nb2, Mo2, Sig2);
  if (!p) return 0;
  const double a = bilateral ? Risque / 2.0 : Risque;
  return enSimple(*p) > a ? 1 : 0;
}

std::optional<double> P_ComparMoyNb(int Nb1, float Mo1, float Sig1, float Mo2) {
  if (Nb1 < 2) return std::nullopt;
  // With Nb1 = 5 and Sig1 = 2, se = 1, so Mo1 = 11 against Mo2 = 10 gives z = 1. The tail beyond
  // the sample mean is returned.
  const double se = Sig1 / std::sqrt(static_cast<double>(Nb1) - 1);
  const double z = (static_cast<double>(Mo1) - Mo2) / se;
  if (!std::isfinite(z) || se == 0) return std::nullopt;
  const std::optional<NormalPoint> n = Loi_Normale(z);
  if (!n) return std::nullopt;
  return Mo1 - Mo2 >= 0 ? 1 - n->p : n->p;
}

int ComparMoyNb(float Risque, int Nb1, float Mo1, float Sig1, float Mo2) {
  // A single measurement answers 2 before any test is tried.
  if (Nb1 == 1) return 2;
  const std::optional<double> p = P_ComparMoyNb(Nb1, Mo1, Sig1, Mo2);
  if (!p) return 0;
  return *p > Risque ? 1 : 0;
}

// Matching ignores case, and "COORD" anywhere in the line marks records as carrying a place.
bool Entete_Archive(const std::string& line, bool* coord) {
  const std::string haut = platform::UCase(line);
  if (coord != nullptr) *coord = haut.find("COORD") != std::string::npos;
  return haut.find("MSGENRE;MSESP;MSREF") != std::string::npos;
}

std::optional<ArchiveRecord> Lit_Enregistrement(const std::string& line, bool headerCoord) {
  ArchiveRecord r;
  r.fields = decoupe(line);
  const int n = static_cast<int>(r.fields.size());
  // A count of 15 or 14 decides by itself; any other count falls back on the header. For example,
  // 12 pieces under a COORD header give ks = 5 and are refused, since more than 10 are needed.
  r.coord = n == kChampsAvecLieu ? true : n == kChampsSansLieu ? false : headerCoord;
  const int ks = r.coord ? 5 : 4;
  // More than ks + 5 pieces guarantees fields ks to ks + 5, and also fields 0 to 4 used for the
  // results line.
  if (n <= ks + 5) return std::nullopt;
  auto champ = [&](int k) -> const std::string& { return r.fields[static_cast<std::size_t>(ks + k)]; };
  r.ks = enSimple(vide(champ(0)) ? 1.0 : Val_Decimal(champ(0)));
  const double nb = vide(champ(1)) ? 0.0 : Val_Decimal(champ(1));
  // Values within 0.5 of the range are tested before CInt rounds them, so the rounding cannot go
  // past the bound.
  if (!std::isfinite(nb) || nb < -0.5 || nb > kNbMesMax + 0.5) return std::nullopt;
  r.nbmes = platform::CInt(nb);
  if (r.nbmes < 0 || r.nbmes > kNbMesMax) return std::nullopt;
  r.lngText = champ(2);
  r.lng = enSimple(Val_Decimal(champ(2)));
  r.slng = enSimple(Val_Decimal(champ(3)));
  r.largText = champ(4);
  r.larg = enSimple(Val_Decimal(champ(4)));
  r.slarg = enSimple(Val_Decimal(champ(5)));
  return r;
}

namespace {

// The results line of a listed record.
std::string ligneResultat(const ArchiveRecord& r) {
  return r.fields[0] + " " + r.fields[1] + "\t" + r.fields[2] + "\t" + r.fields[3] + "\t" + r.fields[4] +
         "\t lng " + r.lngText + "\t  larg " + r.largText;
}

bool compatible(const ArchiveRecord& r, const ArchiveSample& s, const ArchiveSearch& p) {
  // A count of 0 means the record has only a mean, so the sample is compared with that length
  // alone. Width never takes part in the test.
  if (r.nbmes == 0) return ComparMoyNb(p.alpha, s.n, s.mean, s.sigma, r.lng) == 1;
  return Nmst_Test_2m(p.alpha, s.n, s.mean, s.sigma, r.ks, r.nbmes, r.lng, r.slng, p.bilateral) > 0;
}

}  // namespace

std::string Titre_Recherche(float alpha) {
  // Shows the risk times 200 as a percentage: alpha 0.025 prints " 5%".
  return kTitre + Str_Simple(static_cast<double>(enSimple(alpha * 200.0f))) + "%" + kCrLf + std::string(59, '-') +
         kCrLf;
}

ArchiveResult Recherche_Archive(const std::vector<std::string>& records, bool headerCoord,
                                const ArchiveSample& sample, const ArchiveSearch& search) {
  ArchiveResult res;
  res.text = Titre_Recherche(search.alpha);
  const std::string filtre = platform::LCase(search.filter);
  for (const std::string& line : records) {
    // The filter is matched before parsing, so lines it excludes never count as ignored.
    if (line.empty()) continue;
    if (!filtre.empty() && platform::LCase(line).find(filtre) == std::string::npos) continue;
    const std::optional<ArchiveRecord> r = Lit_Enregistrement(line, headerCoord);
    if (!r) {
      res.ignored += 1;
      continue;
    }
    // Set for any parsed record that has a count, whether or not it matches.
    if (r->nbmes != 0) res.test2m = true;
    if (!compatible(*r, sample, search)) continue;
    res.text += ligneResultat(*r) + kCrLf;
    res.found = true;
    res.NbLgn += 1;
  }
  // NbLgn counts the lines after the title, including "Aucune" and the ignored-lines note.
  if (!res.found) {
    res.NbLgn += 1;
    res.text += std::string("Aucune") + kCrLf;
  }
  if (res.ignored > 0) {
    res.NbLgn += 1;
    res.text += std::to_string(res.ignored) + " ligne(s) ignorée(s)" + kCrLf;
  }
  return res;
}

}  // namespace stats
