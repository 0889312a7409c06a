// What the tests of the session changes share: the template company as EMPRESA26.FDB of the
// workstation's server folder, opened as the start-up leaves it, more companies copied beside it,
// and a main window that only records what it is asked.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>

#include "ClienteServidor/Facturacion/shell/CambiosSesion.h"
#include "tests/support/ModulosPrueba.h"

class TDMFactu;

namespace pruebas {

class VentanaFalsa : public VentanaSesion {
public:
    bool HayVentanasAbiertas() const override { return Abiertas; }
    QWidget* Padre() override { return nullptr; }
    void PonTitulo(const QString& Titulo) override { this->Titulo = Titulo; }
    void MuestraItem(const QString& Item, bool Visible) override { Items[Item] = Visible; }
    void HabilitaAlmacenes(bool Habilita) override { Almacenes = Habilita ? 1 : 0; }
    void RecargaFondo() override { ++Fondos; }
    bool ReArranca() override {
        ++Rearranques;
        return AlReArrancar ? AlReArrancar() : true;
    }

    bool Abiertas = false;
    QString Titulo;
    std::map<QString, bool> Items;
    int Almacenes = -1;  // -1: never asked
    int Fondos = 0;
    int Rearranques = 0;
    std::function<bool()> AlReArrancar;
};

class ConEmpresasEnCarpeta : public ConModulosEmpresa {
protected:
    void SetUp() override;
    void TearDown() override;

    TDMFactu& dm();
    // The server folder, without a final "/".
    static QString Carpeta();
    // The template copied as another company's file of the folder (or of another folder), with
    // that company's name.
    static void CopiaEmpresa(const QString& Fichero, const QString& Nombre, const QString& EnCarpeta = Carpeta());
    // One value of a database of the folder, in its own attachment; "<nada>" without a row.
    static QString Valor(const QString& Fichero, const QString& Sql);
    static void Ejecuta(const QString& Fichero, const QString& Sql);
    // [System] of the workstation's ini.
    QString LeeIni(const QString& Clave);
    void PonIni(const QString& Clave, const QString& Valor);
    // The ini's server folder and database read, the connection opened and the company's
    // parameters and switches loaded, as the start-up does.
    void ConectaComoArranque();
    // The file name the connection is open on.
    QString Conectada();

    // How many times the login was shown; what it answers.
    int logins = 0;
    int respuestaLogin = 1;
};

}  // namespace pruebas
