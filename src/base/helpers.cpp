/*
 * Reads numbers out of text, splits paths, tests and looks up files, and tells the user about file
 * failures through message boxes. leadingNumber is the one number reader. LeadingNumber calls it
 * directly, while Val_Decimal and NumberOverflows first turn every comma into a point; it hands
 * "&H" and "&O" texts to readRadix. Dir_Sur resolves a pattern's folder against the program folder
 * and calls lookupOnce, calling it again after a one-second Pause only when the first call reports
 * a failure. Nom_Fichier, Rep_Fichier, Sans_Extension and Extension_Fichier all split at the last
 * "/" or "\" through lastSeparator and extensionDot.
 */
#include "base/helpers.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "base/text_tables.h"
#include "platform/app.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/runtime.h"
#include "platform/textfile.h"

bool Vista_Ou_Plus = true;

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Value of a hexadecimal or octal digit, -1 when c is not one of the radix.
int radixDigit(char c, int radix) {
  // Starting at -1 means any character outside the three digit ranges keeps -1.
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  // The radix test also rejects digits too large for octal, e.g. radixDigit('9', 8) gives v = 9,
  // and 9 < 8 fails, so -1. A -1 stays -1 because it is below both radices.
  return v < radix ? v : -1;
}

// Whole number in radix 16 or 8 from position i; blanks ignored; above 32 bits gives 0.
double readRadix(const std::string& s, std::size_t i, int radix) {
  // Before each check, value is at most 0xFFFFFFFF, so one more step (times 16 plus 15) stays
  // below 2^36 and cannot wrap the 64-bit sum.
  std::uint64_t value = 0;
  for (; i < s.size(); ++i) {
    // Blanks are skipped anywhere among the digits, so "&H 1F" gives 31.
    if (s[i] == ' ') continue;
    const int d = radixDigit(s[i], radix);
    // The first character that is not a digit of the radix ends the number; with no digits at all
    // the result is 0.
    if (d < 0) break;
    value = value * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(d);
    // The limit is tested after every digit, so "&H100000000" returns 0 as soon as its ninth digit
    // pushes the value past 32 bits.
    if (value > 0xFFFFFFFFull) return 0.0;
  }
  return static_cast<double>(value);
}

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// Index of the last "/" or "\" of a path, npos when there is none.
std::size_t lastSeparator(const std::string& path) { return path.find_last_of("/\\"); }

// Index of the last "." of the path's last part, npos when that part has none.
std::size_t extensionDot(const std::string& name) {
  const std::size_t dot = name.find_last_of('.');
  if (dot == std::string::npos) return dot;
  const std::size_t sep = lastSeparator(name);
  // A dot that lies before the last separator belongs to a folder name: "dir.v/file" has its dot
  // at 3 and its separator at 5, so the file has no extension.
  if (sep != std::string::npos && sep > dot) return std::string::npos;
  return dot;
}

// kFailed is the one result Dir_Sur retries; kNone means the folder is absent or nothing matches,
// which a retry would not change.
enum class Lookup { kFound, kNone, kFailed };

// One lookup of the first regular file of `folder` matching `name` (wildcards allowed).
Lookup lookupOnce(const std::string& folder, const std::string& name, std::string* found) {
  constexpr std::size_t kLongestName = 255;   // bytes of one name on the disk
  // An over-long name is reported as a failure, not as absent, so Dir_Sur does try it a second
  // time.
  if (name.size() > kLongestName) return Lookup::kFailed;
  std::error_code ec;
  // The iterator only probes that the folder can be opened; the error_code form reports problems
  // in ec instead of throwing.
  std::filesystem::directory_iterator probe(folder, ec);
  if (ec) {
    // A missing path or a path that is not a folder gives kNone; any other error, such as a
    // refused permission, gives kFailed.
    if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory)
      return Lookup::kNone;
    return Lookup::kFailed;
  }
  // With a wildcard, the first name from platform::listFiles that platform::fileExists accepts
  // wins, so listFiles' order decides between several matches.
  if (name.find_first_of("*?") != std::string::npos) {
    for (const std::string& n : platform::listFiles(folder, name)) {
      if (platform::fileExists(folder + "/" + n)) {
        *found = n;
        return Lookup::kFound;
      }
    }
    return Lookup::kNone;
  }
  // Without a wildcard the name is found regardless of case; Nom_Fichier then takes the spelling
  // actually on disk from the returned path.
  const std::string path = platform::findFileNoCase(folder, name);
  if (path.empty() || !platform::fileExists(path)) return Lookup::kNone;
  *found = Nom_Fichier(path);
  return Lookup::kFound;
}

}  // namespace

namespace {

// The power of ten of the first non-zero digit of a plain "-ddd.ddd" text (0 for
// "5.2", 2 for "123", -3 for "0.0012"); empty when every digit is 0.
std::optional<long long> firstDigitPower(const std::string& t) {
  const std::size_t point = t.find('.');
  const std::size_t units = point == std::string::npos ? t.size() : point;
  const std::size_t first = t.find_first_of("123456789");
  if (first == std::string::npos) return std::nullopt;
  // Worked example: "123" has no point, so units is 3 and first is 0, giving 3 - 0 - 1 = 2. For
  // "-5.2", units is 2 and first is 1, giving 0.
  if (first < units) return static_cast<long long>(units - first) - 1;
  // A first non-zero digit right of the point gives a negative power: for "0.0012", units is 1 and
  // first is 4, giving -(4 - 1) = -3.
  return -static_cast<long long>(first - units);
}

// LeadingNumber, telling in *overflow whether the number is written but lies beyond
// the largest double.
double leadingNumber(const std::string& s, bool* overflow) {
  *overflow = false;
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n')) ++i;

  // After "&", only H or O (either case) start a number; any other letter gives 0. A lone "&" at
  // the end falls through to the decimal path and also reads 0.
  if (i + 1 < n && s[i] == '&') {
    const char k = s[i + 1];
    if (k == 'H' || k == 'h') return readRadix(s, i + 2, 16);
    if (k == 'O' || k == 'o') return readRadix(s, i + 2, 8);
    return 0.0;
  }

  // The number is copied without its blanks into a plain "-ddd.ddde-dd" text.
  std::string t;
  // A '+' is dropped and a '-' kept, because std::from_chars accepts a leading minus but not a
  // plus.
  if (i < n && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') t += '-';
    ++i;
  }
  bool digits = false;
  bool point = false;
  // Blanks inside the digits are skipped, so "1 234.5" reads 1234.5. A second "." is not taken and
  // ends the number.
  for (; i < n; ++i) {
    const char c = s[i];
    if (c == ' ') continue;
    if (isDigit(c)) {
      t += c;
      digits = true;
    } else if (c == '.' && !point) {
      t += '.';
      point = true;
    } else {
      break;
    }
  }
  // A sign or a point with no digit after it, or no number at all, gives 0.
  if (!digits) return 0.0;

  // Clamping each step keeps exposant * 10 from overflowing long long on an exponent of very many
  // digits.
  constexpr long long kExposantBorne = 1000000;   // far beyond any double's exponent
  // The mantissa is copied before the exponent is appended, so firstDigitPower sees only the sign,
  // the digits and the point.
  const std::string mantisse = t;
  long long puissance = 0;   // the exponent written after the digits

  // A D exponent is accepted like E; either way t gets a lower-case "e", the only exponent mark
  // from_chars reads.
  if (i < n && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    std::string e = "e";
    std::size_t j = i + 1;
    while (j < n && s[j] == ' ') ++j;
    bool negatif = false;
    if (j < n && (s[j] == '+' || s[j] == '-')) {
      negatif = s[j] == '-';
      if (negatif) e += '-';
      ++j;
    }
    bool expDigits = false;
    long long exposant = 0;
    for (; j < n; ++j) {
      if (s[j] == ' ') continue;
      if (!isDigit(s[j])) break;
      e += s[j];
      expDigits = true;
      exposant = std::min(exposant * 10 + (s[j] - '0'), kExposantBorne);
    }
    // An E with no digits after it is left out of t, so "2E" reads 2 and from_chars never sees a
    // dangling "e".
    if (expDigits) {
      t += e;
      puissance = negatif ? -exposant : exposant;
    }
  }

  double value = 0.0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), value);
  // result_out_of_range comes both from numbers too large and numbers too small. The power of the
  // first digit plus the written exponent tells them apart. For "12e308" that is 1 + 308 = 309 >
  // 0, an overflow; for "1e-400" it is 0 - 400, an underflow.
  if (r.ec == std::errc::result_out_of_range) {
    const std::optional<long long> p = firstDigitPower(mantisse);
    *overflow = p && *p + puissance > 0;
  }
  // Any parse error, out-of-range result or non-finite value gives 0.
  if (r.ec != std::errc() || !std::isfinite(value)) return 0.0;
  // -0.0 compares equal to 0.0, so a negative zero comes back as +0.
  return value == 0.0 ? 0.0 : value;   // no "-0"
}

}  // namespace

double LeadingNumber(const std::string& s) {
  bool overflow = false;
  return leadingNumber(s, &overflow);
}

bool NumberOverflows(const std::string& s) {
  std::string t = s;
  // Commas become points exactly as Val_Decimal does it, so the overflow answer matches the number
  // Val_Decimal would read.
  for (char& c : t)
    if (c == ',') c = '.';
  bool overflow = false;
  leadingNumber(t, &overflow);
  return overflow;
}

double Val_Decimal(const std::string& s) {
  std::string t = s;
  for (char& c : t)
    if (c == ',') c = '.';
  return LeadingNumber(t);
}

double Min_D(double a, double b) { return a < b ? a : b; }

double Max_D(double a, double b) { return a > b ? a : b; }

bool Fichier_Existe(const std::string& path, const std::string& message, int flag) {
  // An empty path is never passed to platform::fileExists.
  const bool ok = !path.empty() && platform::fileExists(path);
  // Only a flag of exactly 1 shows the message; every other flag value just returns the answer.
  if (!ok && flag == 1) {
    std::string text = message;
    if (text.empty()) text = (path.empty() ? std::string("fichier") : path) + " " + MSG(177);
    platform::MsgBox(text, platform::vbOKOnly);
  }
  return ok;
}

void Signale_Echec_Fichier(const std::string& path, const std::string& cause) {
  platform::MsgBox(MSG(144) + path + "\r\n" + cause, platform::vbOKOnly | platform::vbExclamation);
}

bool Fichier_Lisible(const std::string& path) {
  std::string cause;
  // On failure, the cause filled in by checkReadable is passed on to the message unchanged.
  if (platform::checkReadable(path, &cause)) return true;
  Signale_Echec_Fichier(path, cause);
  return false;
}

std::string Nom_Fichier(const std::string& path) {
  const std::size_t sep = lastSeparator(path);
  // Worked example: "C:\img\a.bmp" gives "a.bmp", and "dir/" gives "".
  return sep == std::string::npos ? path : path.substr(sep + 1);
}

std::string Rep_Fichier(const std::string& path) {
  const std::size_t sep = lastSeparator(path);
  // Worked example: "dir/sub/a.txt" gives "dir/sub/" with its separator kept, so a name can be
  // appended directly.
  return sep == std::string::npos ? std::string() : path.substr(0, sep + 1);
}

bool Meme_Dossier(const std::string& a, const std::string& b) {
  auto sansFin = [](std::string d) {
    while (d.size() > 1 && (d.back() == '/' || d.back() == '\\')) d.pop_back();
    return d;
  };
  if (a.empty() || b.empty()) return false;
  // The texts are compared exactly, case included, so "a/" and "a" are equal here, but "A" and "a"
  // go on to the filesystem test.
  if (sansFin(a) == sansFin(b)) return true;
  std::error_code ec;
  // equivalent reports an error for paths that do not exist, so two different texts naming absent
  // folders give false.
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

std::string Sans_Extension(const std::string& name) {
  const std::size_t dot = extensionDot(name);
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string Extension_Fichier(const std::string& name) {
  const std::size_t dot = extensionDot(name);
  return dot == std::string::npos ? std::string() : platform::UCase(name.substr(dot + 1));
}

int Position_Car(const std::string& text, const std::string& ch) {
  if (text.empty() || platform::Len(ch) != 1) return 0;
  return platform::InStr(text, ch);
}

std::string Dir_Sur(const std::string& pattern) {
  if (pattern.empty()) return std::string();
  // Trailing "/" are removed from the normalized folder, except for a lone "/", before it is
  // joined or passed to lookupOnce.
  std::string folder = platform::normalizePath(Rep_Fichier(pattern));
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  // A pattern with no folder part uses the program folder itself; one whose folder does not start
  // with "/" is placed under it.
  if (folder.empty()) folder = platform::App::Path();
  else if (folder.front() != '/') folder = platform::App::Path() + "/" + folder;
  std::string name = Nom_Fichier(pattern);
  if (name.empty()) name.push_back('*');   // a bare folder: its first file

  std::string found;
  Lookup r = lookupOnce(folder, name, &found);
  // Only kFailed earns the one-second wait and the second lookup; kNone returns "" at once.
  if (r == Lookup::kFailed) {
    Pause(1.0);
    r = lookupOnce(folder, name, &found);
  }
  return r == Lookup::kFound ? found : std::string();
}

void Pause(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) return;
  platform::Pause(seconds);
}

std::string Rep_Windows() {
  // getenv's buffer belongs to the environment, so it is copied into h straight away.
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') {
    std::string h = home;
    while (h.size() > 1 && isSeparator(h.back())) h.pop_back();
    if (platform::folderExists(h)) return h;
  }
  return "/";
}

std::string Version_Windows() {
  Vista_Ou_Plus = true;
  return platform::App::OsName();
}
