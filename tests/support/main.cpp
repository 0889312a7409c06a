// Test programs run with a Qt application (offscreen), so widgets and queued calls work.
#include <gtest/gtest.h>
#include <QApplication>

#include "IBObjetos/core/ClaveCifrada.h"
#include "tests/support/CargaIcu.h"

int main(int argc, char** argv) {
    pruebas::PreparaCargaIcu();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Hundreds of users and logins: the password hashes at the library's cheapest costs.
    core::ClaveCifrada::CosteMinimoPruebas();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
