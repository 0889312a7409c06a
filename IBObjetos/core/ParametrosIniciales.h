// The starting configuration of a company database: the VAT and surcharge rates, default ledger
// accounts, posting concepts, options of the document screens, company data and document kinds,
// written as company-wide items (user "SYSDBA") while "Configuracion" is still empty.
#pragma once

#include <QString>
#include <utility>
#include <vector>

class TIBAplicacion;

// The company account codes the main data module keeps in memory; the defaults fill them in so
// that the running program uses them without reloading.
struct CuentasEmpresa {
    QString Soportado;
    QString Repercutido;
    QString Recargo;
    QString SoportadoIntra;
    QString RepercutidoIntra;
    QString SoportadoImportaciones;
    QString SoportadoInversiones;
    QString ComprasDefecto;
    QString VentasDefecto;
};

// Restarts the store's transaction (saving what an earlier call left pending) and, when the table
// has no row at all, writes the defaults. ejercicio: the period's two-digit year. Answers whether
// it wrote them.
bool ParametrosIniciales(TIBAplicacion& aplicacion, const QString& ejercicio, CuentasEmpresa& cuentas);

// Writes every default item. The first batch is committed; the second (company data and document
// kinds) is posted and left for the caller's commit.
void GrabaParametrosDefecto(TIBAplicacion& aplicacion, const QString& ejercicio, CuentasEmpresa& cuentas);

// The two batches, item and value in order of writing ("Ejercicio" carries an empty value here;
// the period's year takes its place when written).
const std::vector<std::pair<const char*, const char*>>& PrimerLoteParametros();
const std::vector<std::pair<const char*, const char*>>& SegundoLoteParametros();
