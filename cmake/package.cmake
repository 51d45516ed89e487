# The Debian package: both programs and their menu entries, kestran's icon and metadata, the manual
# pages and the examples, with the copyright file and the changelog under
# /usr/share/doc/kestran, as `cmake --install` lays them out under /usr.
set(CPACK_PACKAGE_NAME ${WB_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "The kestran developers")
set(CPACK_PACKAGE_CONTACT "${WB_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "seasonal adjustment workbench for economic time series")
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${WB_HOMEPAGE_URL}")
# The libraries come from dpkg-shlibdeps; the Qt platform plugins (the windows need them) and
# the fonts of the pages and figures are not libraries the programs link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The control files (md5sums) readable by all, as dpkg makes them.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core")
# The Python module kestran is built for one version of Python 3, and takes numpy and pandas;
# kestran.dask takes Dask's distributed where it is installed.
if(TARGET _kestran)
  math(EXPR WB_PYTHON_NEXT "${Python3_VERSION_MINOR} + 1")
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS
         ", python3 (>= ${Python3_VERSION_MAJOR}.${Python3_VERSION_MINOR}),"
         " python3 (<< ${Python3_VERSION_MAJOR}.${WB_PYTHON_NEXT}), python3-numpy, python3-pandas")
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS "python3-distributed")
endif()
# The extended description under the summary; CPack indents it and marks the empty line.
set(CPACK_PACKAGE_DESCRIPTION "A workbench for the seasonal adjustment of monthly and quarterly economic
time series. A series is read from a text file, detrended by a polynomial,
Butterworth, Hodrick-Prescott or frequency-domain trend, and adjusted by
time-domain filters with poles and zeros at the seasonal frequencies or by
frequency-domain stop-band filters, with the periodogram in view.
Figures are shown on the screen and written as Encapsulated PostScript,
PDF, SVG or PNG; the components are saved as text files.

This package holds both editions: kestran, the windowed program, and
brixold, the console program with a graphics window of its own, which can
also run a piped script of typed answers. The Python module kestran gives
the same filters on numpy arrays and pandas series, runs recipes, and
spreads batches over a Dask cluster.")
include(CPack)
