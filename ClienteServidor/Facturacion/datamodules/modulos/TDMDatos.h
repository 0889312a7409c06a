// The DMDatos data module: three report datasets whose select text is read from files in the
// program's SQL folder, and the general-purpose statement FVarios with its restart and close
// routines.
#pragma once

#include <QString>

#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

class ModulosDatos;

class TDMDatos {
public:
    explicit TDMDatos(ModulosDatos& aplicacion);
    TDMDatos(const TDMDatos&) = delete;
    TDMDatos& operator=(const TDMDatos&) = delete;

    fb::Transaction TFasCabVentas;
    fb::Transaction TFasLinVentas;
    fb::Transaction TFasRecVentas;
    fb::Transaction TRVarios;

    fb::DataSet FFasCabVentas;
    fb::DataSet FFasLinVentas;
    fb::DataSet FFasRecVentas;
    fb::Statement FVarios;

    // Each restarts its dataset and loads its select from the SQL folder of the program
    // ("TemCabVentas.SQL", "TemLinVentas.SQL", "TemRecVentas.SQL"). A missing or unreadable file
    // throws std::runtime_error and leaves the select empty.
    void CargaSQLFasCabVentas();
    void CargaSQLFasLinVentas();
    void CargaSQLFasRecVentas();

    // Rolls back the transaction when active, starts a new one and clears the select text.
    static void ReiniciaDataSet(fb::DataSet& conjunto);
    // The same for a statement.
    static void ReiniciaConsulta(fb::Statement& consulta);
    // Closes the statement and commits its transaction when active.
    static void EjecutaConsulta(fb::Statement& consulta);

    // Where the report queries are read from: DirectorioSQL when set, else the "SQL" folder
    // beside the program.
    QString DirectorioSQL;
    QString CarpetaSQL() const;

private:
    void CargaSQL(fb::DataSet& conjunto, const QString& fichero) const;
};
