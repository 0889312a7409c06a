# One library per folder: every .cpp of the folder is a source of the library, so that adding a
# file never means editing a list.
function(dalmuro_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PCH" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources} ${headers})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(ARG_PCH)
    target_precompile_headers(${name} PRIVATE ${ARG_PCH})
  endif()
endfunction()

# One test program per library folder: tests/<folder>/*.cpp, each test a CTest case.
function(dalmuro_tests name)
  # PLANTILLA: the suites named Empresa* get a copy of the template company database, so they wait
  # for the test that builds it.
  # PCH: headers that most of the program's sources include, precompiled once for the program on
  # top of the test support's own; without it the program reuses the test support's.
  cmake_parse_arguments(ARG "PLANTILLA" "" "DEPS;LABELS;PCH" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} dalmuro_testsupport GTest::gtest GTest::gmock)
  if(ARG_PCH)
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <QString> <QStringList> <QDateTime> <vector> <memory>
      ${ARG_PCH})
  else()
    target_precompile_headers(${name} REUSE_FROM dalmuro_testsupport)
  endif()
  if(ARG_PLANTILLA)
    gtest_discover_tests(${name}
      DISCOVERY_TIMEOUT 60 TEST_FILTER "Empresa*"
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" FIXTURES_REQUIRED plantilla LABELS "${ARG_LABELS}")
    gtest_discover_tests(${name}
      DISCOVERY_TIMEOUT 60 TEST_FILTER "-Empresa*"
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "${ARG_LABELS}")
  else()
    gtest_discover_tests(${name}
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "${ARG_LABELS}")
  endif()
endfunction()

# A test program of a business library: the company-template suites, the data modules' headers
# precompiled, and the program's data files as the build lays them out.
function(dalmuro_tests_facturacion name)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
  find_package(Qt6 REQUIRED COMPONENTS Test)
  dalmuro_tests(${name} DEPS ${ARG_DEPS} dalmuro_testsupport_modulos dalmuro_qttest LABELS ${ARG_LABELS} PLANTILLA
    PCH <QDir> <QFile>
        <ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h>
        <ClienteServidor/Facturacion/datamodules/modulos/TAp.h>
        <ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h>
        <IBObjetos/core/ServicioMensajes.h>
        <IBObjetos/db/Statement.h>
        <IBObjetos/db/Transaction.h>
        <tests/support/EmpresaPrueba.h>)
endfunction()
