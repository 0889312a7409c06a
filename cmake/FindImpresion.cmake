# Libraries of the printing engines: zint (bar codes), libxlsxwriter (spreadsheets) and qpdf (PDF
# joining).
find_path(Zint_INCLUDE_DIR zint.h)
find_library(Zint_LIBRARY NAMES zint)
find_package(PkgConfig REQUIRED)
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
find_package(qpdf REQUIRED CONFIG)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Impresion REQUIRED_VARS Zint_INCLUDE_DIR Zint_LIBRARY)
if(NOT TARGET Zint::zint)
  add_library(Zint::zint UNKNOWN IMPORTED)
  set_target_properties(Zint::zint PROPERTIES
    IMPORTED_LOCATION "${Zint_LIBRARY}"
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${Zint_INCLUDE_DIR}")
endif()
