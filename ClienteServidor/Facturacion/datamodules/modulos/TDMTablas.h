// The DMTablas data module: datasets of the master and small coded tables (agents, payment
// methods, warehouses, users, messages, mail, agenda subjects, loyalty, deleted-tickets log) and
// the few lookups of those tables.
#pragma once

#include <QString>

#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Transaction.h"

class ModulosDatos;

class TDMTablas {
public:
    explicit TDMTablas(ModulosDatos& aplicacion);
    ~TDMTablas();
    TDMTablas(const TDMTablas&) = delete;
    TDMTablas& operator=(const TDMTablas&) = delete;

    // Most master tables share one transaction, so committing one commits them all. What a
    // transaction still holds when the module goes is rolled back.
    fb::Transaction TransactionConCommit;
    fb::Transaction TransactionConReten;
    fb::Transaction TUsuarios;
    fb::Transaction TPreciosMensajeria;
    fb::Transaction TKilosMensajeria;
    fb::Transaction TMensajes;
    fb::Transaction TrCorreos;
    fb::Transaction TChicos;
    fb::Transaction TRAsunto;
    fb::Transaction TRInformacion;
    fb::Transaction TrFideliza;
    fb::Transaction TrPreciosEspeciales;

    TIBDataGet FRepresentantes;
    TIBDataGet FFormasPago;
    TIBDataGet FCentrosCoste;
    TIBDataGet FZonasVenta;
    TIBDataGet FDivisas;
    TIBDataGet FAgenciasTte;
    TIBDataGet FTarifasFamilia;
    TIBDataGet FPreciosEspeciales;
    TIBDataGet FPeriodicos;
    TIBDataGet FVehiculo;
    TIBDataGet FCosteNivel;
    TIBDataGet FUsuarios;
    TIBDataGet FReferenciasClientes;
    TIBDataGet FAlmacenes;
    TIBDataGet FKilosMensajeria;
    TIBDataGet FPreciosMensajeria;
    TIBDataGet FAzulejo;
    TIBDataGet FUbicaciones;
    TIBDataGet FMensajes;
    TIBDataGet FCorreo;
    TIBDataGet FSincroniza;
    TIBDataGet FChicos;
    TIBDataGet FAsunto;
    TIBDataGet FCaducidad;
    TIBDataGet FInformacion;
    TIBDataGet FFideliza;
    TIBDataGet FTramosDescuentos;
    TIBDataGet FSeguimiento;
    TIBDataGet FTraducciones;
    TIBDataGet FBorrados;
    TIBDataGet FFirmas;

    // Lookups. They swallow database errors and give the safe answer each one names.
    bool ExisteMatricula(const QString& matricula);  // false on any error
    void SacaDenominacionReferencia(int referencia, QString& resultado);  // unchanged on error
    void SacaNombreChico(int chico, QString& resultado);                  // unchanged on error
    void UltimaInformacion(const QString& serie, QString& resultado);     // serie + "00000" when none

    // Display texts of the date and text fields. The datasets' afterOpen gives them to the fields
    // (a form that sets its own afterOpen keeps them: fields survive reopening by name).
    static QString FVehiculoFECHAGetText(const fb::Field& campo, bool paraMostrar);
    static QString FVehiculoFECHACOMPRAGetText(const fb::Field& c, bool m) { return FVehiculoFECHAGetText(c, m); }
    static QString FVehiculoFECHAULTIMAREVISIONGetText(const fb::Field& c, bool m) { return FVehiculoFECHAGetText(c, m); }
    static QString FVehiculoFECHAPROXIMAREVISIONGetText(const fb::Field& c, bool m) { return FVehiculoFECHAGetText(c, m); }
    static QString FVehiculoVTOSEGUROGetText(const fb::Field& c, bool m) { return FVehiculoFECHAGetText(c, m); }
    static QString FVehiculoVTOTARJETAGetText(const fb::Field& c, bool m) { return FVehiculoFECHAGetText(c, m); }
    static QString FTramosDescuentosFECHAGetText(const fb::Field& campo, bool paraMostrar);
    static QString FTramosDescuentosFECHADGetText(const fb::Field& c, bool m) { return FTramosDescuentosFECHAGetText(c, m); }
    static QString FTramosDescuentosFECHAHGetText(const fb::Field& c, bool m) { return FTramosDescuentosFECHAGetText(c, m); }
    static QString FInformacionFECHAORDENGetText(const fb::Field& campo, bool paraMostrar);
    static QString FSeguimientoFECHAGetText(const fb::Field& campo, bool paraMostrar);
    static QString FAsuntoDESCRIPCIONGetText(const fb::Field& campo, bool paraMostrar);

private:
    void PonTextosCampos();
};
