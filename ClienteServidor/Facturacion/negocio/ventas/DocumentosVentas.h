// The sales documents service: delivery notes, invoices, tickets and credit notes on CabVentas and
// LinVentas. Every writer of those tables (the sales screen, the runs that make documents from
// orders, receipts, tickets and contracts, the dump reader, tests and benchmarks) goes through it,
// so that keys, numbers and rows are taken one way. Writes run inside the caller's transaction,
// which decides, or, for a save that stands alone, in a writing transaction of the service's own;
// a failure throws, and a transaction the service was handed is never ended by it.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/FilasTabla.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"
#include "ClienteServidor/Facturacion/negocio/ventas/NumeracionSeries.h"
#include "IBObjetos/db/Reintentos.h"

class ModulosDatos;
namespace fb {
class DataSet;
class Statement;
class Transaction;
}  // namespace fb

// The one insert of CabVentas and LinVentas: a row of named columns in the caller's transaction.
// The service's saves, the runs and the counter's tickets all insert through it, so that a row of
// either table is written one way. The statement is prepared for a list of columns and run again
// for each row that has the same ones: a document's lines cost one prepare.
class InsercionVentas {
public:
    enum class Tabla { Cabeceras, Lineas };
    InsercionVentas(fb::Transaction& t, Tabla tabla);
    ~InsercionVentas();
    InsercionVentas(const InsercionVentas&) = delete;
    InsercionVentas& operator=(const InsercionVentas&) = delete;

    void Inserta(const filas::Columnas& c);

private:
    fb::Transaction& t_;
    Tabla tabla_;
    QStringList nombres_;
    std::unique_ptr<fb::Statement> s_;
};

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
    QString TomaNumero(fb::Transaction& t, NumeracionSeries::Columna c, const QString& Numero, const QString& Periodo);

    // New keys from the key procedures, in t.
    double NuevaClaveCabecera(fb::Transaction& t);
    double NuevaClaveLinea(fb::Transaction& t);

    // A header or line row of named columns inserted in t (through InsercionVentas). The header
    // takes a new key when "Documento" is not among the columns, and the line when "Primario" is
    // not; the key is returned.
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

    // The screen's new header, in insert on its dataset: key, period and numbers taken and the row
    // inserted in a writing transaction of the service's own, run again under the policy when it
    // meets another workstation's lock, and committed; then the dataset takes the row as posted
    // and reads it back. The dataset's transaction is neither written nor ended. A failure writes
    // nothing, leaves the header in insert as typed and throws.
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
    // What the grid left in the dataset's transaction (a line posted), kept.
    void ConfirmaLineas(fb::DataSet& Lineas);
    // What the dataset has pending, undone.
    void DeshazLineas(fb::DataSet& Lineas);

    // ---- Deletions a user asks for (DocumentosVentasBorrado.cpp): by key, all or none, in a writing
    // transaction of the service's own under the policy; a deletion whose commit lost the connection
    // counts as done when none of the rows is left. A screen reads its datasets again afterwards.
    // The headers; their lines and totals go with them (the schema's trigger).
    void BorraDocumentos(const std::vector<double>& Documentos, const fb::WritePolicy& Politica = {});
    // The lines of these keys.
    void BorraLineas(const std::vector<double>& Primarios, const fb::WritePolicy& Politica = {});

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

    // ---- Changes to stored documents in the caller's writing transaction, with no data modules:
    // the counter's writers call them (DocumentosVentasCambios.cpp).
    // The charge amounts of a header: on account, handed over and change, rounded to cents when
    // Redondeo; its payment method too when given.
    struct TImportesCobro {
        double ACuenta = 0, Entrega = 0, Devuelta = 0;
        bool Redondeo = false;
        std::optional<qint32> FormaPago;
    };
    static void PonImportesCobro(fb::Transaction& t, double Documento, const TImportesCobro& Importes);
    // The loyalty card a header was sold to.
    static void PonFideliza(fb::Transaction& t, double Documento, qint32 Tarjeta);
    static void PonComensales(fb::Transaction& t, double Documento, qint32 Comensales);
    // Every line of the document removed (a reopened ticket written again).
    static void BorraLineasDocumento(fb::Transaction& t, double Documento);
    // A park ticket's own columns of the header (child, bracelet, times, who delivers and picks up)
    // and its one line, by ticket and period. The headers changed are returned.
    struct TDatosParque {
        qint32 Chico = 0;
        QString Terapeutica, Contenedor, Precinto, Obs1, Obs2, Obs3, Obs4;
    };
    struct TLineaParque {
        QString Denominacion;
        double Precio = 0, PrecioIvaIncluido = 0, Iva = 0, Importe = 0, CuotaIva = 0, Total = 0, PrecioConIva = 0,
               TotalIvaIncluido = 0;
    };
    static int PonDatosParque(fb::Transaction& t, const QString& Ticket, const QString& Periodo,
                              const TDatosParque& Datos);
    static void PonLineaParque(fb::Transaction& t, const QString& Ticket, const QString& Periodo,
                               const TLineaParque& Linea);
    // The stage of a header (invoiced, voucher spent...).
    static void PonFase(fb::Transaction& t, double Documento, const QString& Fase);
    // The stage of the period's ticket when it has none yet; the headers marked are returned.
    static int MarcaFaseLibre(fb::Transaction& t, const QString& Ticket, const QString& Periodo, const QString& Fase);
    // The name on the period's invoice.
    static void PonDenominacionFactura(fb::Transaction& t, const QString& Factura, const QString& Periodo,
                                       const QString& Denominacion);
    // The amounts handed over, change and on account of the period's ticket set to nothing.
    static void AnulaEntregas(fb::Transaction& t, const QString& Ticket, const QString& Periodo);
    // The header removed; its lines go with it (the schema's trigger).
    static void BorraCabecera(fb::Transaction& t, double Documento);
    // A line's visibility and amounts as read, to hide it from a print and put it back afterwards.
    struct TLineaVisible {
        double Primario = 0;
        fb::Value Visible, Unidades, TotalUnidades, Importe, CuotaIva, Total, TotalIvaIncluido;
    };
    // The lines hidden with their units and amounts at nothing; then put back as they were read.
    static void OcultaLineas(fb::Transaction& t, const std::vector<TLineaVisible>& Lineas);
    static void ReponLineas(fb::Transaction& t, const std::vector<TLineaVisible>& Lineas);
    // The time a park ticket's child was picked up.
    static void PonSalidaParque(fb::Transaction& t, const QString& Ticket, const QString& Periodo,
                                const QString& Salida);

    // The user's marks on the period's headers cleared (MarcasVentas.cpp): in t, or in a
    // transaction of its own.
    void LimpiaMarcas(fb::Transaction& t, const QString& Periodo, qint32 Usuario);
    void LimpiaMarcas(const QString& Periodo, qint32 Usuario);
    // The keys of the period's headers without invoice this user marked, read in t, narrowed by
    // Condiciones (lines over CabVentas, with their parameters) and in the order of Orden.
    static std::vector<double> Marcados(fb::Transaction& t, const QString& Periodo, qint32 Usuario,
                                        const SentenciaSQL& Condiciones, const QString& Orden);
};
