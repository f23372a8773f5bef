#pragma once
// The C library's locale of the test process. A French desktop session gives the C
// library French conventions (a comma in strtod and printf); the program's numbers must
// not follow them. The build makes fr_FR.UTF-8 in its own folder (QV_LOCALE_FOLDER,
// reached through LOCPATH), so the tests need no locale installed on the system.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace test_support {

inline constexpr const char* kFrenchLocale = "fr_FR.UTF-8";

// Points the C library at the locales the build made, when the environment names none.
inline void useBuildLocales() {
#ifdef QV_LOCALE_FOLDER
  setenv("LOCPATH", QV_LOCALE_FOLDER, 0);
#endif
}

// Sets every category of the C library's locale to `name`; "" when done, else why not.
inline std::string setCLocale(const std::string& name) {
  useBuildLocales();
  if (std::setlocale(LC_ALL, name.c_str()) != nullptr) return "";
  const char* path = std::getenv("LOCPATH");
  return "the C library's locale " + name + " is not available (LOCPATH=" + (path ? path : "unset") +
         "): the build makes it with localedef from the locales package";
}

// For its lifetime, the C library's locale is `name` (a test fails when it cannot be
// had); the one before is put back at the end.
class CLocaleScope {
 public:
  explicit CLocaleScope(const std::string& name) {
    const char* now = std::setlocale(LC_ALL, nullptr);
    before_ = now ? now : "C";
    const std::string error = setCLocale(name);
    ok_ = error.empty();
    if (!ok_) ADD_FAILURE() << error;
  }
  ~CLocaleScope() { std::setlocale(LC_ALL, before_.c_str()); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

  bool ok() const { return ok_; }

 private:
  std::string before_;
  bool ok_ = false;
};

// The decimal mark the C library's present locale writes ("," in French).
inline char cLibraryDecimalPoint() {
  const std::lconv* l = std::localeconv();
  return l && l->decimal_point && *l->decimal_point ? *l->decimal_point : '.';
}

}  // namespace test_support
