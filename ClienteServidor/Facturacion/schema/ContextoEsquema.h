// What the schema routines need of the main data module, and nothing more: the one connection,
// the script component with its error handlers, the script settings, the server prefix, the
// administrator password, the period year, the company parameters they read, and one dataset per
// declared table. The main data module will own one of these; tests and tools make their own.
#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "ClienteServidor/Facturacion/schema/DatosIniciales.h"
#include "IBObjetos/core/ParametrosIniciales.h"
#include "IBObjetos/core/TIBCompilador.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Script.h"

class TIBDataGet;
class TIBAplicacion;

namespace esquema {

// A schema run that stopped: the step it was on, the statement that failed and the server's
// message. The run reports it and the database version stays as it was.
class FalloEsquema : public std::runtime_error {
public:
    FalloEsquema(const QString& paso, const QString& sentencia, const QString& mensaje);
    QString paso;
    QString sentencia;
    QString mensaje;
    // "paso: mensaje" and the statement below, as the error box shows it.
    QString texto() const;
};

// Every statement the schema routines run goes here first when it is set: the benchmark keeps them
// to replay on the engine alone.
using Observador = std::function<void(const QString& sentencia)>;
Observador& ObservadorSentencias();
void Observa(const QString& sentencia);

class ContextoEsquema {
public:
    ContextoEsquema();
    ~ContextoEsquema();
    ContextoEsquema(const ContextoEsquema&) = delete;
    ContextoEsquema& operator=(const ContextoEsquema&) = delete;

    fb::Attachment DataFactu;
    // Its handlers show the failing statement, stop the text and keep the failure (below).
    fb::Script ScriptFactu;
    TIBCompilador IBCompilador;

    // The folder (or "host:folder") of the company databases; a database's full name is this,
    // a separator and the file name.
    QString ServidorInterBase;
    // Empty until the recompilation sets it from the settings.
    QString PasswordAdministrador;
    // "0" + the working year, last two characters.
    QString AnoCorto;
    // Workstation settings file ("Dalmuro.Ini"), for the administrator's credentials.
    QString IniEstacion;

    // The company parameters the starting data use, as loaded by CargaParametrosEmpresa.
    CuentasBasicas Cuentas;
    ConceptosBasicos Conceptos;
    // What the default parameters fill in while they write.
    CuentasEmpresa CuentasDefecto;

    // The dataset of a declared table (not case-sensitive); throws for an unknown one.
    TIBDataGet& Tabla(const QString& nombre);
    const std::vector<TIBDataGet*>& Tablas() const { return orden_; }
    TIBDataGet& FConfiguracion() { return Tabla(QStringLiteral("Configuracion")); }
    TIBDataGet& FUsuarios() { return Tabla(QStringLiteral("Usuarios")); }
    TIBAplicacion& Aplicacion() { return *aplicacion_; }

    QString NombreCompleto(const QString& fichero) const;

    // Binds every dataset to the connection again.
    void AsignaBaseDatos();
    // Reads the company items of "Configuracion" (user "SYSDBA"). The connection must be open.
    void CargaParametrosEmpresa();

    // The last statement the script component gave up on, since LimpiaFalloScript.
    struct FalloScript {
        bool hay = false;
        QString sentencia;
        QString mensaje;
    };
    FalloScript UltimoFalloScript;
    void LimpiaFalloScript() { UltimoFalloScript = FalloScript(); }

    // The last failed run, for the caller that wants more than the message box.
    std::unique_ptr<FalloEsquema> UltimoFallo;

private:
    fb::Script::Action FalloSentencia(const QString& sentencia, const fb::Error& error);

    std::vector<std::unique_ptr<TIBDataGet>> tablas_;
    std::vector<TIBDataGet*> orden_;
    std::map<QString, TIBDataGet*> porNombre_;
    std::unique_ptr<TIBAplicacion> aplicacion_;
};

// A mnemonic typed for a new company becomes a file name: letters and digits only.
bool MnemonicoValido(const QString& mnemonico);
// A database file name the routines accept: a mnemonic-like name with an optional extension, no
// folder part.
bool FicheroValido(const QString& fichero);

}  // namespace esquema
