// The invoicing run of delivery notes, without the form: every uninvoiced note of the working
// period that passes the filters takes an invoice number of the series, and consecutive notes
// that share a break key share one invoice. The run is one transaction under the series' lock, so
// two workstations invoicing one series at once never share a number, never invoice one note
// twice and never merge two customers' notes into one invoice.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/comun/ErroresNegocio.h"
#include "IBObjetos/db/Reintentos.h"

namespace fb {
class Attachment;
class Transaction;
}  // namespace fb

// What the general page holds when "Procesar" is pressed.
struct TFiltroFacturacion {
    QString AlbaranD, AlbaranH;       // delivery-note numbers; empty: from the lowest, to the highest
    qint64 CodigoD = 0, CodigoH = 0;  // customer codes; CodigoH 0: to the highest
    QString FechaD, FechaH;           // delivery-note dates "dd/mm/yy" (or "dd/mm"); empty: the whole year
    int TipoFacturacion = 0;          // billing type index; 0 "Sin Tipo": any
    QString ReferenciaCliente = QStringLiteral("Todos");  // a reference code, or "Todos"
    QString Almacen = QStringLiteral("Todos");            // a warehouse code, or "Todos"
    bool ReferenciasActivas = true;  // the references combo is offered ("ReferenciaClienteCV" not "No")
    QString FechaFactura;            // day and month of the invoices, "dd/mm" or "ddmm"
    QString Serie;                   // invoice series
};

// What a run made. A run refused by Valida throws negocio::Rechazo; one that wrote nothing throws
// negocio::FalloRun with the message to show and the database's reason.
struct TResultadoFacturacion {
    int Facturas = 0;
    QStringList Numeros;  // the invoices made, in order
    int Saltados = 0;     // notes invoiced by another workstation meanwhile, left as they were
};

// What the break key reads of one note.
struct TAlbaranFacturable {
    QString Albaran;
    QString Cliente;
    QString ReferenciaCliente;
    QString FormaPago;
    QString JuntaReferencias;
    QString JuntaAlbaranes;
};

// What the general page's reference and warehouse lists offer: code and name of each.
struct TOpcionFiltro {
    QString Codigo, Denominacion;
};
struct TOpcionesFiltro {
    std::vector<TOpcionFiltro> Referencias, Almacenes;
};

class FacturacionAlbaranes {
public:
    // The customer references of the codes from CodigoD to CodigoH (0: to the highest) by name,
    // and the warehouses; one read. A failed read throws.
    static TOpcionesFiltro OpcionesFiltro(fb::Attachment& db, qint64 CodigoD, qint64 CodigoH);

    // The refusal of "Procesar" before anything runs ("Serie de Facturación InCorrecta ...",
    // "Fecha Factura Aparentemente Incorrecta ..."); empty when the run may go.
    static QString Valida(const TFiltroFacturacion& Filtro);

    // The run. Nothing is written when it fails. While another workstation invoices the series it
    // waits under the policy (the screen shows the waiting state); given up, the thrown message says so.
    static TResultadoFacturacion ProcesaFacturacion(const TFiltroFacturacion& Filtro,
                                                    const fb::WritePolicy& Politica = {});
    // What a run given up for another workstation's invoicing of the series says.
    static QString SerieOcupada(const QString& Serie);

    // Consecutive notes with equal keys share an invoice.
    static QString ClaveCorte(const TAlbaranFacturable& Nota, bool ReferenciasActivas, bool FormaPago);

    // What the per-customer invoicing shares with the run. Trabajo runs in one writing transaction
    // that holds the lock of (period, series), and again whole after meeting another workstation's;
    // on db, or on the program's connection.
    static void EnCerrojoSerie(fb::Attachment& db, const QString& Periodo, const QString& Serie,
                               const std::function<void(fb::Transaction&)>& Trabajo);
    static void EnCerrojoSerie(const QString& Periodo, const QString& Serie,
                               const std::function<void(fb::Transaction&)>& Trabajo);
    // The next free invoice number of the series, read under that lock and registered in tr.
    static QString TomaFactura(fb::Transaction& tr, const QString& Periodo, const QString& Serie);
};
