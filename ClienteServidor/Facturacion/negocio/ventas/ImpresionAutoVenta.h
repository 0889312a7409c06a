// The printing of a van-sales document (invoice, delivery note or ticket) on the customer's stored
// design: the header query by kind, the receivables of an unprinted invoice rebuilt first, the
// design's format, and the printer's answers while it prints (lines, copies, field values and the
// heading lines of delivery notes and containers).
#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"

class FuenteDatos;
class TIBReportDocGet;

// The header being printed, as the van window's header row holds it.
struct TDocumentoAutoVenta {
    double Documento = 0;
    QString Periodo, Factura, Albaran, Ticket, Cliente, Denominacion;
    qint32 Codigo = 0;
    bool Listada = false;  // the totals row's ListadaFactura
    int FormatoFactura = 0, FormatoAlbaran = 0;
    // The design kind: 0 invoice, 1 delivery note, 5 ticket; -1 for a header without number.
    int Tipo() const;
};

class ImpresionAutoVenta : public negocio::ServicioModulos<ImpresionAutoVenta> {
public:
    explicit ImpresionAutoVenta(ModulosDatos& Modulos);
    ~ImpresionAutoVenta();
    ImpresionAutoVenta(const ImpresionAutoVenta&) = delete;
    ImpresionAutoVenta& operator=(const ImpresionAutoVenta&) = delete;

    // The header by its key, with its totals row's mark and its customer's formats. Throws
    // fb::Error when there is no such header.
    TDocumentoAutoVenta LeeDocumento(double Documento) const;
    // The print header query of the document's kind; numbers and period as parameters.
    SentenciaSQL ConsultaCabecera(const TDocumentoAutoVenta& Doc) const;
    // The printed lines: of the invoice by Acumular and OrdenarLineas, of the delivery note by
    // entry order, none for a ticket (empty statement). An unknown Acumular gives none too.
    SentenciaSQL ConsultaLineas(const QString& Factura, const QString& Albaran, const QString& Acumular,
                                const QString& OrdenarLineas) const;
    // The design's format: the delivery-note format for kind 1, the invoice format for kind 0,
    // the previous one for a ticket; 0 becomes 1.
    static int Formato(int Tipo, int FormatoFactura, int FormatoAlbaran, int Previo);
    // The number of copies: the customer's for an invoice or a delivery note, the printer's for a
    // ticket; 0 becomes 1.
    int Copias(int Tipo, qint32 Codigo, int Actuales) const;
    // The free lines before the lines of each delivery note and container.
    static QString LineaAlbaran(const QString& Albaran, const QString& Fecha);
    static QString LineaContenedor(const QString& Albaran, const QString& Fecha, const QString& Contenedor);

    // Prints the document on the customer's design: false when nothing was printed (the cash-sale
    // data cancelled, no design for the format, the output choice cancelled). Database errors
    // reach the caller.
    bool Imprime(double Documento);

    // Asked for a counter cash customer's document before printing; false cancels the print.
    std::function<bool(const TDocumentoAutoVenta&)> PideContado;
    // Chooses the output (the printer's own dialog when unset); false cancels.
    std::function<bool(TIBReportDocGet&)> EligeSalida;

    TIBReportDocGet& Report() { return *r_; }
    // The format of the last design asked for (kept for tickets).
    int FormatoDiseno = 1;
    const TDocumentoAutoVenta& Documento() const { return doc_; }

    // ---- the printer's events
    void AlCambioCabecera();
    void AlCargarNumeroCopias();
    void AlEspaciar(bool& Espaciar);
    void AlPintarCabecera(const QString& Campo, QVariant& Valor);
    void AlPintarLineas(const QString& Campo, QVariant& Valor);
    void AlPintarPie(const QString& Campo, QVariant& Valor);
    void LineaVirtualAntesLineas();

private:
    void AbreCabecera();
    std::unique_ptr<TIBReportDocGet> r_;
    std::unique_ptr<FuenteDatos> cabecera_, lineas_;
    TDocumentoAutoVenta doc_;
    QString ultimoAlbaran_, ultimoContenedor_;
};
