// The DMDCalidad data module: quality incidents, their types and areas, and the numbering of the
// incident reports.
#pragma once

#include <QString>

#include "ClienteServidor/Facturacion/datamodules/modulos/Procedimiento.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Transaction.h"

class ModulosDatos;

class TDMDCalidad {
public:
    explicit TDMDCalidad(ModulosDatos& aplicacion);
    TDMDCalidad(const TDMDCalidad&) = delete;
    TDMDCalidad& operator=(const TDMDCalidad&) = delete;

    // Each dataset on its own transaction, on the main module's connection.
    fb::Transaction TTipoIncidencia;
    TIBDataGet FTipoIncidencia;
    fb::Transaction TAreaIncidencia;
    TIBDataGet FAreaIncidencia;
    fb::Transaction TIncidencia;
    TIBDataGet FIncidencia;
    fb::Transaction TrNuevoIncidencia;
    TProcedimiento SPNuevoIncidencia{&TrNuevoIncidencia, "PRNUEVOINCIDENCIA"};

    // The next free code (highest plus one, 1 on an empty table). A database error reaches the
    // caller, with the statement's transaction ended.
    qint32 UltimoTipoIncidencia();
    qint32 UltimaAreaIncidencia();
    // The name of a code; empty when it does not exist. A database error reaches the caller.
    QString SacaNombreTipoIncidencia(qint32 Codigo);
    QString SacaNombreAreaIncidencia(qint32 Codigo);
    // The highest report number of the series in any period, or the series followed by "00000";
    // empty when the lookup fails.
    QString UltimoParteIncidencia(const QString& Serie);

    // The 4-digit day-month date: "dd/MM" while browsing, as stored otherwise.
    QString FIncidenciaFECHAGetText(const fb::Field& Sender);
};
