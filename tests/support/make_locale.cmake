# Makes a locale in a folder of the build: cmake -DLOCALEDEF=... -DNAME=fr_FR
# -DCHARMAP=UTF-8 -DOUT=<folder>/fr_FR.UTF-8 -P make_locale.cmake. localedef's
# warnings about the locale's sources do not stop it; a locale it could not make is
# reported, and the tests that need it say so.
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${LOCALEDEF} -c -i ${NAME} -f ${CHARMAP} ${OUT}
                RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_VARIABLE _err)
if(NOT EXISTS ${OUT}/LC_NUMERIC)
  message("localedef could not make ${NAME}.${CHARMAP} (is the locales package installed?): ${_err}")
endif()
