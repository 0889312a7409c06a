// Printing purchase entries and delivery notes in batches with their stored "Compras" designs,
// and the promissory notes or cheques of the received receipts of purchase invoices with the
// design of the chosen bank. The batch's listed marks, and with "ListaCierraCC" the closing of
// the entries, follow only a print that went out: a cancelled output dialog changes nothing.
// Every bound goes in as a parameter; a failed read throws.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/negocio/compras/ListasCompras.h"
#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/print/TIBReportDocGet.h"

class TIBDataGet;
namespace fb {
class Attachment;
class DataSet;
class Transaction;
}  // namespace fb

// The choices of the main page. Kind 1 delivery notes, 2 entries, 3 receipts.
struct TFiltroDocumentosCompras {
    int Tipo = 2;
    QString EntradaD, EntradaH, AlbaranD, AlbaranH;
    QString CodigoD, CodigoH;
    QString FechaD, FechaH;  // day and month of the period
    int Orden = 0;           // 0 by number, 1 by supplier, 2 by date
    int Listado = 0;         // 0 all, 1 not yet listed, 2 listed
    QString Almacen;         // empty or "0": all
    QString Periodo;
};

// The ranges of the promissory-notes page and the bank account chosen.
struct TFiltroPagares {
    QString EntradaD, EntradaH, CodigoD, CodigoH;
    QString FechaD, FechaH;  // "dd/mm/yy"
    QString CuentaBanco;     // account code of the bank
    QString Periodo;
};

class ImpresionDocumentosCompras : public negocio::ServicioModulos<ImpresionDocumentosCompras> {
public:
    // On the program's modules: the listing forms hold one as a member.
    ImpresionDocumentosCompras();
    explicit ImpresionDocumentosCompras(ModulosDatos& Modulos);
    ~ImpresionDocumentosCompras();
    ImpresionDocumentosCompras(const ImpresionDocumentosCompras&) = delete;
    ImpresionDocumentosCompras& operator=(const ImpresionDocumentosCompras&) = delete;

    TIBReportDocGet RDocumento;
    TIBReportDocGet RTalonPagare;
    FuenteDatos STemCabCompras, STemLinCompras, SRemesaPagos;
    // The line options of the company ("OrdenarLV", "AcumularLV").
    QString OrdenarLineas, AcumularLineas;
    // The output choice of a document printer; false when cancelled. The output dialog by default.
    std::function<bool(TIBReportDocGet&)> EligeSalida;

    // The header statement of a batch: one row per entry, or per delivery note.
    SentenciaSQL SentenciaCabeceras(const TFiltroDocumentosCompras& f);
    // The lines of one document, in the order "OrdenarLV" asks.
    SentenciaSQL SentenciaLineas(const QString& Entrada, const QString& Albaran, const QString& Orden);
    // The same lines accumulated: one per article, price, discount and VAT rate, with their
    // quantities, weights, measures and amounts summed; each free-text line ("$") stays alone.
    SentenciaSQL SentenciaLineasAcumuladas(const QString& Entrada, const QString& Albaran, const QString& Orden);
    // Whether an "AcumularLV" value accumulates: anything but "No Acumular" (or no value).
    static bool Acumula(const QString& AcumularLV);
    // The received receipts of the batch's entries, one printed document each, with the columns
    // the cheque and promissory-note query has and their number, amount and invoice date.
    SentenciaSQL SentenciaRecibos(const TFiltroDocumentosCompras& f);
    // The receipts the promissory notes are printed for, in entry order.
    static SentenciaSQL SentenciaPagares(const TFiltroPagares& f);
    // The design kind of a payment medium: 8 cheque, 9 promissory note, 0 none.
    static int TipoDisenoMedio(const QString& Medio);
    // The design format of a bank account: its characters 6 to 9 as a number, 0 read as 1.
    static int FormatoBanco(const QString& Cuenta);
    // The text a line field prints: a temporary article ("$" in the code or the name) prints the
    // line's text as its name and no code.
    static void TextoLinea(const fb::DataSet& Linea, const QString& Campo, QVariant& Valor);

    // The batch of entries (kind 2) or delivery notes (kind 1): receipts rebuilt first when
    // "FormaPagoCC", one output choice, every document printed, then marked. The documents
    // marked listed; 0 when nothing went out. Kind 3 prints the receipts (ImprimeRecibos).
    // Throws fb::Error.
    int Imprime(const TFiltroDocumentosCompras& f);
    // One note per receipt with the design of the first receipt's medium and the bank's format.
    // The receipts printed; 0 without a design, without receipts or when cancelled.
    int ImprimePagares(const TFiltroPagares& f);
    // The receipts of the entries in range, one per page, with the "Compras" "Recibo" design of
    // format 1; nothing is marked. The receipts printed; 0 without a design, receipts or output.
    int ImprimeRecibos(const TFiltroDocumentosCompras& f);

    // The banks of the treasury (accounts starting "572"): code and name. A failed read throws.
    static std::vector<TCodigoLista> Bancos();
    // The agents, code and name. A failed read throws.
    static std::vector<TCodigoLista> Representantes();

private:
    void CambioCabecera();
    // One document per row of the statement on RTalonPagare with the "Compras" design given.
    int ImprimeTesoreria(const SentenciaSQL& Sentencia, int Formato, int Tipo);

    int tipo_ = 2;
    std::unique_ptr<fb::Transaction> trPagos_;
    std::unique_ptr<TIBDataGet> XTesoreriaPagos;
};
