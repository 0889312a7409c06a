// Printing what the counter wrote: a ticket or delivery note through its "Ventas" design (format
// by the first line, copies, paper cut, printed mark), the invoice made from a ticket, and the
// printed values the counter adjusts (free-text lines, gift tickets, table names, card data, the
// VAT-rate texts of the second part of a period). Reads the rows just written, never the work
// lines. Printing never stops a sale: a print that fails is logged and reported as not done.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/print/TIBReportDocGet.h"

// The till's print switches, read once by the counter screen.
struct OpcionesImpresionTicket {
    bool TicketComprimido = false;   // TicketComprimidoTPV
    bool NoImpresoraTicket = false;  // NoImpresoraTicketTPV: keep the current printer
    bool FuerzaImpresion = false;    // FuerzaImpresionTPV: the output dialog accepts itself
    bool CortePapel = false;         // CortePapelTPV
    bool Cocina = false;             // CocinaTPV
    int Copias = 1;                  // CopiasTicketTPV
};

class ModulosDatos;
class TDMFactu;

// What the last print did, for the caller and the tests.
struct ResultadoImpresionTicket {
    bool Impreso = false;  // the document went out at least once
    int Copias = 0;        // times it went out
    int Cortes = 0;        // paper cuts sent
};

class ImpresionTicket {
public:
    enum class Documento { Factura = 0, Albaran = 1, Ticket = 5 };

    // On the program's data modules, or on the ones given: their print sets and procedures.
    ImpresionTicket();
    explicit ImpresionTicket(ModulosDatos& Modulos);
    ImpresionTicket(const ImpresionTicket&) = delete;
    ImpresionTicket& operator=(const ImpresionTicket&) = delete;

    TIBReportDocGet RTicket;
    FuenteDatos STemCabVentas, STemLinVentas;
    OpcionesImpresionTicket Opciones;
    bool TicketRegalo = false;  // the next ticket prints as a gift ticket; cleared by the print

    // ---- rules
    // The header of a written ticket, delivery note or invoice of the period.
    static SentenciaSQL ConsultaCabecera(TDMFactu& Factu, Documento Tipo, const QString& Numero,
                                         const QString& Periodo);
    // Its lines in line order (an invoice's by statistic, then line); a kitchen delivery note
    // leaves out lines of price 0.
    static SentenciaSQL ConsultaLineas(TDMFactu& Factu, Documento Tipo, const QString& Numero, const QString& Periodo,
                                       bool Cocina);
    // A touch station's ticket summed by article and price (and discount, when lines carry one):
    // units added up, lines of price 0 and articles whose units cancel out left out, in the
    // dishes' order. Used when AcumularLV is "Por Articulo".
    static SentenciaSQL ConsultaLineasPorArticulo(TDMFactu& Factu, const QString& Ticket, const QString& Periodo,
                                                  bool Descuento);
    // Design format of a ticket by its first line's article: 2 a return, 3 an advance, else 1.
    static int FormatoTicket(const QString& PrimerArticulo, const QString& ArticuloAbono,
                             const QString& ArticuloACuenta);
    // The ticket printer among the installed ones: the last whose name holds "Ticket", or better
    // the last holding "TicketeraW" (case ignored); -1 when none does.
    static int ImpresoraTicket(const QStringList& Impresoras);
    // Times a document goes out: a delivery note twice, a ticket once or, with copies, twice.
    static int Impresiones(bool Albaran, int Copias);
    // A fixed text of the design in the second part of a period: only a VAT-rate text changes
    // ("16" to "18", "7" to "8", "7 %" to "8 %"); dates, codes and amounts holding those digits
    // do not.
    static QString TextoTramo(const QString& Texto, int Tramo);
    // A line field's printed value: the full text of a free-text line, no article code for it, the
    // extended description, the gift ticket's stars. Unchanged when no rule applies.
    static QVariant ValorLinea(const QString& Campo, const QVariant& Valor, const QString& Articulo,
                               const QString& Denominacion, const QString& Textos, const QString& Ampliacion,
                               bool Regalo);
    static const QString kEstrellas;

    // ---- runs
    // Prints the ticket or delivery note of the period. With ImprimeNegativo false a textile
    // shop's ticket of negative total is not printed. Nothing prints without a design.
    ResultadoImpresionTicket ImprimeTicket(Documento Tipo, const QString& Numero, const QString& Periodo,
                                           bool ImprimeNegativo);
    // The invoice made from a ticket, with its customer's invoice format.
    ResultadoImpresionTicket ImprimeFacturaTicket(const QString& Factura, const QString& Periodo);
    // A charge that wrote several tickets: the first (the sale proper) printed again without the
    // return lines (article ArticuloAbono) of its document. The lines are hidden and emptied for
    // the print only and then put back exactly as they were, also when the print fails.
    ResultadoImpresionTicket ImprimeTicketSinDevolucion(const QStringList& TicketsGrabados,
                                                        const QStringList& DocumentosGrabados, const QString& Periodo,
                                                        const QString& ArticuloAbono);
    // A printed invoice: its receipts made again and the invoice marked printed. Failures are
    // logged and answered false; printing never stops for them.
    static bool MarcaFacturaListada(const QString& Factura, const QString& Periodo);
    // One copy of the design out, its sets from their first row; a graphic one goes on to the
    // user's terminal. Whether it went out.
    static bool ImprimeCopia(ModulosDatos& Modulos, TIBReportDocGet& Informe, FuenteDatos& Cabecera,
                             FuenteDatos& Lineas);

    // The simplified invoice drawn on the printer canvas, when the company prints tickets so
    // (item ImprimeDirectoTPV "Si"); given the header and lines just opened.
    std::function<void(fb::DataSet& Cabecera, fb::DataSet& Lineas)> FacturaSimplificada;

private:
    void Conecta();
    void AbreCabecera(Documento Tipo, const QString& Numero, const QString& Periodo);
    void AbreLineas();
    bool CargaDiseno(int Formato, Documento Tipo);
    void AlPintarLineas(const QString& Campo, QVariant& Valor);
    void AlPintarCabecera(const QString& Campo, QVariant& Valor);

    ModulosDatos& m_;
    Documento tipo_ = Documento::Ticket;
    QString periodo_;
};
