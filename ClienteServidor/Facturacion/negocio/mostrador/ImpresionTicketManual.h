// Printing of a ticket saved by hand: the counter's "Ventas" ticket design (format by the first
// line), the ticket printer chosen by name, the copies the till asks for (each cut when the
// option asks), the printed mark, and the values the design's special fields take (table name,
// telesales card, customer discount, cash customer, the manual article's code hidden, the VAT
// texts of the second part of the period). Printing never undoes a sale: a failure is logged and
// reported as not printed; the printer that was current is current again.
#pragma once

#include <QString>
#include <QVariant>

#include "ClienteServidor/Facturacion/negocio/mostrador/ImpresionTicket.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/print/TIBReportDocGet.h"

struct OpcionesTicketManual {
    bool CortePapel = false;       // CortePapelTPV
    int Copias = 1;                // CopiasTicketTPV: copies in all
    bool Tactil = false;           // PantallaTactilCV
    bool PorArticulo = false;      // AcumularLV "Por Articulo"
    bool DescuentoLineas = false;  // DescuentoArticuloLV or DescuentoClienteLV
    bool Textil = false;           // TextilTX
    QString CuentaContado;         // CtaTpvCV
    QString ArticuloAbono, ArticuloACuenta;
    int TramoPeriodo = 0;

    static OpcionesTicketManual DelPrograma();
};

class ModulosDatos;

class ImpresionTicketManual {
public:
    // On the program's data modules, or on the ones given: their print sets and procedures.
    ImpresionTicketManual();
    explicit ImpresionTicketManual(ModulosDatos& Modulos);
    ImpresionTicketManual(const ImpresionTicketManual&) = delete;
    ImpresionTicketManual& operator=(const ImpresionTicketManual&) = delete;

    TIBReportDocGet RTicket;
    FuenteDatos STemCabVentas, STemLinVentas;
    OpcionesTicketManual Opciones;

    // Times the ticket goes out: the copies asked for (at least one), two at least for a header
    // that is also a delivery note.
    static int Impresiones(bool Albaran, int Copias);

    // Prints the ticket of the period. Nothing prints without the ticket or its design.
    ResultadoImpresionTicket ImprimeTicket(const QString& NumeroTicket, const QString& Periodo);

    // The events of the design's fields.
    void RTicketAlCambioCabecera();
    void RTicketAlPintarCabecera(const QString& Campo, QVariant& Valor);
    void RTicketAlPintarLineas(const QString& Campo, QVariant& Valor);
    void RTicketAlPintarPie(const QString& Campo, QVariant& Valor);
    void RTicketAlPintarTexto(QVariant& Valor);

private:
    ModulosDatos& m_;
    QString periodo_;
};
