// Change of user, company, period and database file, and the new company: commands of the main
// window that work on the session. What they need of the window is the interface below.
#pragma once

#include <QString>
#include <functional>

class QDialog;
class QWidget;
class TDMFactu;

class VentanaSesion {
public:
    virtual ~VentanaSesion() = default;
    // A business window is open (the main window itself never counts).
    virtual bool HayVentanasAbiertas() const = 0;
    virtual QWidget* Padre() = 0;
    virtual void PonTitulo(const QString& Titulo) = 0;
    // Item visibility by the item's component name (the semester items, ...).
    virtual void MuestraItem(const QString& Item, bool Visible) = 0;
    virtual void HabilitaAlmacenes(bool Habilita) = 0;
    virtual void RecargaFondo() = 0;
    // The whole start-up again on the database now set (PrimeraActivacion back to 0); false when
    // the program must end.
    virtual bool ReArranca() = 0;
};

class CambiosSesion {
public:
    CambiosSesion(TDMFactu& dm, VentanaSesion& ventana);

    void CambioUsuario();
    void CambioEmpresa();             // general menu
    void CambioEmpresaLaboratorio();  // laboratory menu
    void CambioPeriodo();             // general and laboratory menus
    void CambioPeriodoOficios();      // trade menus
    void NuevaEmpresa();
    void OtraUnidad();
    // A switch to another database file of the server folder ("Cambio a Prueba" and the like).
    void CambioABaseDatos(const QString& Fichero);
    // The old program's database, in its own folder under the data folder ("Ir a Dalmuro98").
    void IrADalmuro98();

    // The rules, for tests: a period the general menu accepts (2000 to next year, or "9999");
    // a company mnemonic (letters, digits, "_" and "-", at most 20).
    static bool PeriodoValido(const QString& Periodo, int AnoActual);
    static bool NemotecnicoValido(const QString& Nemotecnico);

    // Dialog hooks: the input box (title, prompt, preset; empty or cancelled gives an empty text)
    // and the database file dialog of "Otra Unidad".
    std::function<QString(const QString& Titulo, const QString& Etiqueta, const QString& Valor)> PideTexto;
    std::function<QString()> PideFicheroBaseDatos;
    // How the company selection is run: exec() by default.
    std::function<int(QDialog&)> EjecutaDialogo;

    // The folder of "Ir a Dalmuro98", which stood at "C:\DALMURO98\DALMURO".
    static QString CarpetaDalmuro98();

private:
    bool VentanasCerradas();
    bool Autorizado(const QString& Opcion);
    bool FinPrograma() const;
    // The selection form filled and shown; then the title, the ini and the warehouse menu.
    void SeleccionaEmpresa(bool ReleeIni);
    // After a change of company: the backup check, and the background and the 2012 VAT change
    // of the general menu.
    void TrasCambioEmpresa(bool Completo);
    // The period set with its tag and its rows; the old one back when the rows cannot be made.
    bool PonPeriodo(const QString& Nuevo);
    // Connection to the database now named and the company parameters again (Todos: also the
    // laboratory and production ones, and the user's warehouse), the title and the success
    // message; false when the program is ending.
    bool ConectaYRecarga(bool Todos, const QString& Titulo);

    TDMFactu& dm_;
    VentanaSesion& ventana_;
};
