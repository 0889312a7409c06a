// The sales documents service: delivery notes, invoices, tickets and credit notes on CabVentas and
// LinVentas. Every writer of those tables (the sales screen, the runs that make documents from
// orders, receipts, tickets and contracts, the dump reader, tests and benchmarks) goes through it,
// so that keys, numbers and rows are taken one way. Writes run inside the caller's transaction,
// which decides; a failure throws and leaves the transaction to the caller.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/FilasTabla.h"
#include "ClienteServidor/Facturacion/negocio/ventas/NumeracionSeries.h"
#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"
#include "IBObjetos/db/Reintentos.h"

class ModulosDatos;
namespace fb {
class DataSet;
class Transaction;
}  // namespace fb

// A header's numbers: each the one typed or, once taken, the first free of its series from it.
// An empty one stays empty.
struct TNumerosVentas {
    QString Albaran, Factura, Ticket;
};

// A document saved whole with no screen (runs, tests, benchmarks): its header and lines as values.
struct TLineaDocumentoVentas {
    QString Articulo;
    QString Denominacion;
    QString TipoIva;  // the VAT class, "1" to "4"
    double Iva = 0;
    double Unidades = 0;
    double Precio = 0;
    double Descuento = 0;
};

struct TDocumentoVentas {
    QString Periodo;
    int Almacen = 1;
    int Codigo = 0;  // the customer
    QString Albaran;
    QDate FechaAlb;
    double TantoGeneral = 0;
    std::vector<TLineaDocumentoVentas> Lineas;
};

struct TDocumentoGrabado {
    double Documento = 0;  // the header's key
    QString Albaran;       // the number stored
    fb::WriteOutcome Grabacion;
};

class DocumentosVentas : public negocio::ServicioModulos<DocumentosVentas> {
public:
    using ServicioModulos::ServicioModulos;

    // The number after the highest of the series in the period ("A00000" style when it has none):
    // a proposal to show. A failed read throws; it never answers as an empty series.
    QString ProponeNumero(NumeracionSeries::Columna c, const QString& Serie, const QString& Periodo);
    // The first free number from Numero on, registered in t under the series' lock.
    QString TomaNumero(fb::Transaction& t, NumeracionSeries::Columna c, const QString& Numero,
                       const QString& Periodo);

    // New keys from the key procedures, in t.
    double NuevaClaveCabecera(fb::Transaction& t);
    double NuevaClaveLinea(fb::Transaction& t);

    // A header or line row of named columns inserted in t. The header takes a new key when
    // "Documento" is not among the columns, and the line when "Primario" is not; the key is
    // returned.
    double InsertaCabecera(fb::Transaction& t, filas::Columnas c);
    double InsertaLinea(fb::Transaction& t, filas::Columnas c);

    // A new line key in a transaction of its own, kept at once: a key given to a line being typed
    // stays given whether or not the line is posted.
    double NuevaClaveLinea();

    // The header's key and its numbers, taken in t under each series' lock (the same for every
    // save of a new header). A used-up series throws FuncionesTexto::ErrorSerieAgotada.
    double PreparaCabecera(fb::Transaction& t, const QString& Periodo, TNumerosVentas& Numeros);

    // A document saved whole in one writing transaction under the access layer's policy: the
    // header with its key and numbers, then the lines. Lines go in by article so that two documents
    // take the stock rows in the same order and never wait on each other in a circle; their keys
    // keep the document's order. A save that meets another's lock runs again whole; a connection
    // lost at the commit is settled by looking the header up. A failure leaves nothing and
    // reaches the caller as fb::Error.
    TDocumentoGrabado GrabaDocumento(const TDocumentoVentas& Documento, const fb::WritePolicy& Politica = {});

    // The screen's new header, in insert on its dataset: key, period and numbers put in and the row
    // posted in the dataset's transaction, then kept. That transaction may hold other work, so a
    // failure undoes this save alone, puts back what was typed (the header stays in insert) and
    // throws; one that met another workstation's lock is run again under the policy first.
    void GrabaCabeceraNueva(fb::DataSet& Cabecera, const QString& Periodo, const fb::WritePolicy& Politica = {});
    // The screen's edited header posted, again while another workstation holds the row; then kept.
    void GrabaCabeceraEditada(fb::DataSet& Cabecera, const fb::WritePolicy& Politica = {});
    // The screen's line posted (its key given before), again while another workstation holds the
    // stock or totals rows its triggers write; then kept as the dataset's own save would.
    void GrabaLinea(fb::DataSet& Lineas, const fb::WritePolicy& Politica = {});
    // A header of aggregates takes vehicle and customer reference 1 where they are 0, in a write of
    // its own, apart from the lines, as any other header change.
    void CompletaCabeceraAridos(double Documento, const fb::WritePolicy& Politica = {});

    // ---- The screen's lines dataset (DocumentosVentasLineas.cpp)
    // Work over many lines in the dataset's transaction, all or none; the dataset read again
    // afterwards, on the line `primario` when it is still there (0: the last line).
    void CambiaLineas(fb::DataSet& Lineas, const std::function<void(fb::Transaction&)>& Trabajo, double primario = 0);
    // The lines at the grid's bookmarks deleted, all or none.
    void BorraLineas(fb::DataSet& Lineas, QList<int> Marcas);
    // What the grid left in the dataset's transaction (a row it deleted or a line posted), kept.
    void ConfirmaLineas(fb::DataSet& Lineas);
    // What the dataset has pending, undone.
    void DeshazLineas(fb::DataSet& Lineas);

    // ---- Reads (DocumentosVentasLecturas.cpp); a failed read throws.
    // The keys of the document's lines from Primario on, in order.
    std::vector<double> ClavesDesde(double Documento, double Primario);
    // The invoice and delivery note of the header of the period whose lines carry the delivery-note
    // number Albaran (a line's own); nothing when no line has it.
    struct TCabeceraAlbaranLinea {
        QString Factura, Albaran;
    };
    std::optional<TCabeceraAlbaranLinea> CabeceraDeAlbaranLinea(const QString& Albaran, const QString& Periodo);
    // What decides whether the stored header may change: its invoice and its day, its period and
    // its totals' posted and closed flags (empty without a totals row); nothing without the header.
    struct TEstadoCabecera {
        QString Factura, Periodo, Contabilizada, DocumentoCerrado;
        QDate FechaFra;
    };
    std::optional<TEstadoCabecera> EstadoCabecera(double Documento);

    // For the runs that make documents (DocumentosVentasRuns.cpp).
    // The service of the data modules in use: DelPrograma under the runs' name.
    static DocumentosVentas Actual() { return DelPrograma(); }
    // The number after the highest of the series in the period, read in t so that the documents t
    // has written count, then taken in t under the series' lock (the first free from there on).
    QString TomaSiguiente(fb::Transaction& t, NumeracionSeries::Columna c, const QString& Serie,
                          const QString& Periodo);

    // The user's marks on the period's headers cleared (MarcasVentas.cpp): in t, or in a
    // transaction of its own.
    void LimpiaMarcas(fb::Transaction& t, const QString& Periodo, qint32 Usuario);
    void LimpiaMarcas(const QString& Periodo, qint32 Usuario);

};
