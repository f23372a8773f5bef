// Test entry point: a headless application object, so that window tests can run
// real widgets and pure tests need nothing more.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <memory>
#include <string>

#include "measure/calibration.h"
#include "platform/app.h"
#include "platform/dialogs.h"
#include "support/c_locale.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::testing::InitGoogleTest(&argc, argv);
  platform::App::initForTests(argc, argv);
  // QV_C_LOCALE runs the tests with the C library in another locale (the French one a
  // French session gives it), as if the program had kept the locale it started with.
  if (const char* name = std::getenv("QV_C_LOCALE"); name != nullptr && *name != '\0') {
    const std::string error = test_support::setCLocale(name);
    if (!error.empty()) {
      std::fputs((error + "\n").c_str(), stderr);
      return 1;
    }
  }
  // No test waits on a real modal question: unscripted questions get the neutral
  // answer. Tests of the Qt dialogs install them explicitly.
  platform::setDialogs(std::make_unique<platform::ScriptedDialogs>());
  // The notice of a missing calibration file comes once per run, at the first picture
  // shown; tests take it as given (the calibration tests reset it themselves).
  Absence_Calib_Signalee = true;
  return RUN_ALL_TESTS();
}
