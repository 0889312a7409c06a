// Printing a purchase document with its stored "Compras" design: an entry (every header of the
// period with that number is one invoice, its amounts summed, the lines of all its delivery notes)
// or a delivery note without entry (its header alone, lines in entry order). The entry's receipts
// are rebuilt before printing; the listed marks, the closing and the carrying of the receipts into
// the payables follow only a print that went out, so a cancelled output dialog changes nothing.
// Also the grouped totals of an entry the screen shows when the user leaves its lines.
#pragma once

#include <QString>

#include "ClienteServidor/Facturacion/negocio/compras/DocumentosCompras.h"
#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/print/TIBReportDocGet.h"

// The document the screen prints: its numbers and supplier as the current header holds them.
struct TDocumentoImpresionCompras {
    double Documento = 0;
    QString Periodo;
    QString Entrada, Albaran;
    qint32 FormatoFactura = 0;  // the supplier's; 0 prints with format 1
    bool PorEntrada() const { return !Entrada.trimmed().isEmpty(); }
};

// Totals of several headers as one invoice, with the carriage and advance they carry.
struct TTotalesAgrupadosCompras {
    TTotalesCompras Totales;
    double Portes = 0, ACuenta = 0;
};

class ImpresionEntradasCompras : public negocio::ServicioModulos<ImpresionEntradasCompras> {
public:
    static const QString kSerieX, kFacturaConTotales;

    explicit ImpresionEntradasCompras(ModulosDatos& Modulos);
    ~ImpresionEntradasCompras();
    ImpresionEntradasCompras(const ImpresionEntradasCompras&) = delete;
    ImpresionEntradasCompras& operator=(const ImpresionEntradasCompras&) = delete;

    TIBReportDocGet RDocumento;
    FuenteDatos STemCabCompras, STemLinCompras;

    // With "AridosCV", an entry outside the series X whose totals hold an exempt base is warned
    // about (kSerieX) before it prints. A failed read throws.
    bool AvisaSerieX(const TDocumentoImpresionCompras& d);
    // With "FormaPagoCC", the receipts of an entry not closed are rebuilt from its net amount and
    // payment method, in one transaction. True when rebuilt. Throws fb::Error.
    bool RehaceRecibos(const TDocumentoImpresionCompras& d);
    // Whether the receipts form follows a rebuild (not for the rabbit-farm company).
    bool MuestraRecibos();

    // Opens the print header of the document and loads its design ("Compras", the supplier's
    // format, entry or delivery note). False when no design exists: nothing is printed then.
    bool Prepara(const TDocumentoImpresionCompras& d);
    // After the run: a print that went out marks the document listed and, by entry with
    // "ListaCierraCC" and not closed yet, closes it and carries its receipts into the payables.
    // True when marked. Throws fb::Error; the print header stays as it was printed.
    bool Termina(const TDocumentoImpresionCompras& d);
    // The document marked listed (its entry, or the delivery note without one), committed on its own.
    // Throws fb::Error.
    void MarcaListado(const TDocumentoImpresionCompras& d);

    // The headers of the period carrying the entry (0 for an empty entry). A failed read throws.
    int NumeroFacturas(const QString& Entrada, const QString& Periodo);
    // The entry's totals over all its headers, as printed. A failed read throws.
    TTotalesAgrupadosCompras TotalesAgrupados(const QString& Entrada, const QString& Periodo);

private:
    void CambioCabecera();
};
