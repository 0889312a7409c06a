// Company parameters, VAT rates, the configuration cache and the display formats of the main data
// module: what a connection reads into the company record and keeps for the program's run.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/db/Transaction.h"

class ConexionFactu;
class ConjuntosFactu;
class ModulosDatos;

// One entry of the configuration cache: an item read once per connection.
struct TConfiguracion {
    TextoLimitado<255> Nombre;  // the item name, upper-cased
    QString Valor;
};
// Named outside the class: inside the main module, TConfiguracion is the transaction of
// FConfiguracion.
using TListaConfiguracion = std::vector<TConfiguracion>;

class ParametrosFactu {
public:
    // Reads through the module's connection and its configuration dataset; the other modules'
    // datasets (users, display formats) come from the application object once they exist.
    ParametrosFactu(ConexionFactu& Conexion, ConjuntosFactu& Conjuntos, ModulosDatos& Aplicacion);
    ParametrosFactu(const ParametrosFactu&) = delete;
    ParametrosFactu& operator=(const ParametrosFactu&) = delete;

    // ---- Company parameters into TAp, once per connection and after the parameters form saves.

    // Every company item, the rates, the exchange archive and, last, the display formats.
    // A database error reaches the caller.
    void CargaParametrosEmpresa();
    // The five VAT and five surcharge rates (stored with "." or ","), and the rates before 2012.
    void CargaTiposIva();
    // The logged user's warehouse and till, and that warehouse's name and exchange archive.
    // Every error is swallowed: the fields keep what they had.
    void CargaAlmacenUsuario();
    // From September 2012 on: the articles, rates, stored items and design texts move to the
    // new VAT rates. Nothing in any other period or stretch. One transaction: a failure changes
    // nothing, in the database or in TAp, and reaches the caller.
    void AplicaCambioIva2012();

    // ---- Items read on demand, kept until the cache is emptied or the program reconnects.

    // The item's value (any user), read from the database the first time only; empty when the
    // table does not have it (and that is kept too). A failed read gives empty and keeps nothing.
    QString SacaItemConfiguracion(const QString& Nombre);
    // Values of the program's own run kept under names of its own; never read from the database.
    void PonItemCache(const QString& Nombre, const QString& Valor);
    QString SacaItemCache(const QString& Nombre) const;
    void BorraItemCache(const QString& Nombre);
    void VaciaCacheConfiguracion();
    // The value of the first row of FConfiguracion whose code is exactly the upper-cased name;
    // empty when there is none.
    QString LocalizaItemConfiguracion(const QString& Nombre);

    // ---- Display formats of the numeric fields of every module, from the company's masks.
    void CargaFormatosCampos();

    // Made anew before every connection: items read on demand, and the parameter reader bound
    // to FConfiguracion.
    TListaConfiguracion CacheConfiguracion;
    std::unique_ptr<TIBAplicacion> Aplicacion;
    // The parameter reader; the connection makes it, and a module not yet connected gets one too.
    TIBAplicacion& LectorParametros();

private:
    // The cache entry of the name, compared upper-cased; null when there is none.
    ::TConfiguracion* EntradaCache(const QString& Nombre);
    const ::TConfiguracion* EntradaCache(const QString& Nombre) const;
    // The 2012 change's steps on the articles, the design texts and the sales of the period, all
    // in the caller's transaction. CompruebaRecargo2012: true when the program must be reloaded.
    void AsignaClaseIvaArticulos(fb::Transaction& tr);
    void ActualizaIvaArticulos(fb::Transaction& tr, const QString& Clase, double Tipo);
    void CambiaTextosIvaDisenos(fb::Transaction& tr);
    bool CompruebaRecargo2012(fb::Transaction& tr);

    ConexionFactu& conexion_;
    ConjuntosFactu& conjuntos_;
    ModulosDatos& aplicacion_;
};
