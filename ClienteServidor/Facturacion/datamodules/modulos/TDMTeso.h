// The DMTeso data module: treasury datasets (bills, bank movements, remittances, customer risk,
// collections, the payment letter) and the treasury routines other forms call.
#pragma once

#include "ClienteServidor/Facturacion/datamodules/modulos/CamposBusqueda.h"

#include <QString>
#include <QStringList>

#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Transaction.h"

class ModulosDatos;

class TDMTeso : public CamposBusquedaTeso {
public:
    explicit TDMTeso(ModulosDatos& aplicacion);
    // Commits whatever the module's datasets and statements left active.
    ~TDMTeso();
    TDMTeso(const TDMTeso&) = delete;
    TDMTeso& operator=(const TDMTeso&) = delete;

    // What the treasury-data dialog leaves on OK for the collection or payment its caller posts.
    TextoLimitado<8> FechaTesoreria;
    TextoLimitado<9> CuentaTesoreria;
    QString ObservacionesTesoreria;
    double ImporteTesoreria = 0;

    // The filter dialog's choices that the bills window and its listings read (0: none).
    qint32 OrdenListado = 0;
    qint32 TipoListado = 0;
    // The bank balance typed for "Pagos Saldo", already checked as a number.
    double SaldoBanco = 0;

    // What the remittance bank-data dialog leaves on OK.
    qint32 RemesaNumero = 0;
    TextoLimitado<8> RemesaFecha;
    TextoLimitado<9> RemesaTesoreria;

    // Each dataset on its own transaction, on the main module's connection; the payment letter's
    // lines share the header's transaction (TTemLinCartaPago serves no dataset).
    fb::Transaction TTesoreria;
    TIBDataGet FTesoreria;
    fb::Transaction TBanco;
    TIBDataGet FBanco;
    fb::Transaction TRiesgoCliente;
    TIBDataGet FRiesgoCliente;
    fb::Transaction TTemLinCartaPago;
    fb::Transaction TrTemCabCartaPago;
    TIBDataGet FTemCabCartaPago;
    TIBDataGet FTemLinCartaPago;
    fb::Transaction TrHistoricoRemesas;
    TIBDataGet FHistoricoRemesas;
    fb::Transaction TRCobros;
    TIBDataGet FCobros;

    // A treasury list writes its totals query here; another treasury form runs it.
    QStringList SQLTotalTesoreria;

    // The highest remittance number of all periods; 0 when none or when the lookup fails.
    qint32 UltimaRemesa();
    // Writes the dataset's select to "ErrorTesoreria.Sql" in the shared folder and tells the user.
    // A file that cannot be written at the second attempt throws std::runtime_error.
    void ReportaErrorTesoreria(const fb::DataSet& Conjunto);
    // The payment letter to suppliers: header (one row per supplier, remittance and due date) and
    // lines. The caller adds the remittance filter and the header's grouping.
    void MontaSQLCabCartaPago(QStringList& Lista);
    void MontaSQLLinCartaPago(QStringList& Lista);
    // Line n of a payment method's printed text for the design field "FPTexto<n>" (n 1 to 8);
    // Resultado is left as it was when there is no such line.
    void SacaLineaMemoFormaPago(qint32 FormaPago, const QString& Campo, QString& Resultado);
    // The bank advance of a customer reference whose row number is the number in the design field
    // name ("Anticipo12": row 12): date, amount right-aligned in 10 and remarks. A reference of 1
    // or less leaves Resultado as it was.
    void SacaLineasBanco(const QString& Campo, qint32 Referencia, QString& Resultado);
    // The last customer-risk file of the series, or the series followed by "00000".
    void UltimoExpedienteRiesgo(const QString& Serie, QString& Ultimo);

    // Date display: "dd/MM/yy" while browsing, the bare digits while editing.
    QString FTesoreriaFECHAFRAGetText(const fb::Field& Sender);
    QString FTesoreriaVENCIMIENTOGetText(const fb::Field& Sender);
    QString FTesoreriaFECHAREMESAGetText(const fb::Field& Sender);
    QString FTesoreriaFECHACPGetText(const fb::Field& Sender);
    QString FTesoreriaSUFECHAGetText(const fb::Field& Sender);
    QString FBancoFECHAEMISIONGetText(const fb::Field& Sender);
    QString FBancoFECHACAGetText(const fb::Field& Sender);
    QString FBancoFECHAVALORGetText(const fb::Field& Sender);
    QString FBancoVENCIMIENTOGetText(const fb::Field& Sender);
};
