// The DMConta data module: accounting datasets and the small routines every accounting form
// calls (document numbering, account, concept and expense names, the yearly operations
// letter, month boundaries and the day-month display of journal dates).
#pragma once

#include "ClienteServidor/Facturacion/datamodules/modulos/CamposBusqueda.h"

#include <QString>
#include <QStringList>

#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Transaction.h"

class ModulosDatos;

class TDMConta : public CamposBusquedaConta {
public:
    explicit TDMConta(ModulosDatos& aplicacion);
    // Commits whatever the module's datasets and statements left active.
    ~TDMConta();
    TDMConta(const TDMConta&) = delete;
    TDMConta& operator=(const TDMConta&) = delete;

    // Each dataset on its own transaction, on the main module's connection.
    fb::Transaction TApuntes;
    TIBDataGet FApuntes;
    fb::Transaction TAnterior;
    TIBDataGet FAnterior;
    fb::Transaction TExtractos;
    TIBDataGet FExtractos;
    fb::Transaction TConceptos;
    TIBDataGet FConceptos;
    fb::Transaction TGastosAutonomos;
    TIBDataGet FGastosAutonomos;
    fb::Transaction TAutonomos;
    TIBDataGet FAutonomos;
    fb::Transaction TAmortizacion;
    TIBDataGet FAmortizacion;
    fb::Transaction TCuentasAnuales;
    TIBDataGet FCuentasAnuales;
    fb::Transaction TAgenda;
    TIBDataGet FAgenda;
    fb::Transaction TPredefinido;
    TIBDataGet FPredefinido;
    fb::Transaction TNuevoPlan;
    TIBDataGet FNuevoPlan;
    fb::Transaction TrTotCuentas;
    TIBDataGet FTotCuentas;
    fb::Transaction TrTemCarta347;
    TIBDataGet FTemCarta347;  // its select is set at run time (MontaSQLCarta347)
    fb::Transaction TRAccesos;
    TIBDataGet FAccesos;

    // The account extract hands the journal-line screen the entry and line it comes from.
    QString AsientoExtracto;
    qint32 PrimarioExtracto = 0;
    quint8 AbiertoDesdeExtracto = 0;
    // The entry a treasury posting has just written, for the journal viewer to show.
    QString AsientoActual;

    // Last numbers: the highest of the series, or the series followed by "00000"; the caller adds
    // one with SiguienteDocumento. A failed lookup leaves Ultimo as it was. (Entries are numbered
    // by the journal service of the business layer.)
    void UltimoOrdenAutonomos(const QString& Serie, QString& Ultimo);
    void UltimoOrdenInmovilizado(const QString& Serie, QString& Ultimo);
    void UltimaFacturaAutonomos(const QString& Serie, QString& Ultimo);
    void UltimoDocumentoApuntes(qint32 Departamento, const QString& Serie, QString& Ultimo);

    // Lookups; a failure answers empty (or 0).
    // The account's name, ignoring accounts of the other chart: periods up to 2007 use the old
    // chart, later ones the new; period 9999 takes both.
    QString SacaNombreCuenta(const QString& Cuenta);
    // The customer or supplier number of a ledger account.
    qint32 SacaCodigoTercero(const QString& Cuenta);
    QString SacaNombreConcepto(qint32 Codigo);
    QString SacaNombreGasto(qint32 Codigo);
    // Codigo itself when the master chart has it, else empty.
    void BuscaMaestroCuenta(const QString& Codigo, QString& Encontrado);

    // Appends the yearly operations letter's select (amount per tax identifier); its parameters
    // are InConceptoA, InConceptoB, InTipoCuenta, InFechaD, InFechaH and InPeriodo.
    void MontaSQLCarta347(QStringList& Lista);

    // Day, month and two-digit year (6 digits). PrimerDiaMes: the first day of the month in the
    // working period. UltimoDiaMes: the last day of the month before Mes, in the year after the
    // working period (the end of a fiscal year that starts in Mes); month 1 or above 12 leaves
    // Fecha as it was.
    void PrimerDiaMes(const QString& Mes, QString& Fecha);
    void UltimoDiaMes(const QString& Mes, QString& Fecha);

    // Display of the 4-digit day-month dates and of the journal line's own date.
    QString FApuntesFECHAGetText(const fb::Field& Sender);
    QString FAnteriorFECHAGetText(const fb::Field& Sender);
    QString IBStringField3GetText(const fb::Field& Sender);  // FECHA of FExtractos
    QString FAutonomosFECHAGetText(const fb::Field& Sender);
    QString FApuntesSUFECHAGetText(const fb::Field& Sender);

private:
    // Runs a one-value select on the dataset's internal statement (started afresh) and ends its
    // transaction on every path. False when it failed or gave no row.
    static bool ValorUnico(TIBDataGet& Conjunto, const QStringList& Lineas,
                           const std::vector<std::pair<QString, fb::Value>>& Parametros, QString& Valor);
    void UltimoNumero(TIBDataGet& Conjunto, const QStringList& Lineas,
                      const std::vector<std::pair<QString, fb::Value>>& Parametros, const QString& Serie,
                      QString& Ultimo);
};
