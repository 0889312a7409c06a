// The program block: the data modules in their order, then the main window, then the message loop.
// main() runs it; the program's own tests run it the same way on a private folder.
#pragma once

#include <QString>
#include <memory>

class ModulosDatos;
class QObject;
class TerminacionOrdenada;
class THMENUFACTURACION;

class Programa {
public:
    Programa();  // needs the QApplication; installs the message and progress services
    ~Programa();
    Programa(const Programa&) = delete;
    Programa& operator=(const Programa&) = delete;

    // Creates the data modules and the main window and shows it (its first activation runs the
    // start-up). False when the start-up ended the program.
    bool Arranca();
    // Arranca, then the message loop; the program's exit code.
    int Ejecuta();

    ModulosDatos& Modulos();
    THMENUFACTURACION* Ventana();

    // The application title by the workstation's edition: [System] "EdicionCompleta" of the
    // workstation ini, "1" when missing, gives the laboratory edition's title; "0" the standard one.
    static QString TituloAplicacion();
    static constexpr const char* TituloEstandar = "Dalmuro Cliente Servidor";

private:
    std::unique_ptr<TerminacionOrdenada> terminacion_;
    std::unique_ptr<QObject> cierraDialogos_;
    std::unique_ptr<ModulosDatos> modulos_;
    std::unique_ptr<THMENUFACTURACION> ventana_;
};
