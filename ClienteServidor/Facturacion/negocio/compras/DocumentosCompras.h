// The purchase documents service: goods receipts (delivery notes) and entries on CabCompras,
// LinCompras and TotCompras. The purchases screen, the invoicing runs, tests and benchmarks save,
// number, read and delete through it, so that keys, numbers and rows are taken one way. Each
// save is one writing transaction under the access layer's policy (Reintentos.h): all of it or
// nothing. A refusal or a failure throws fb::Error with the system's message; a failed read
// throws, never answering as "absent".
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/FilasTabla.h"
#include "ClienteServidor/Facturacion/negocio/ventas/NumeracionSeries.h"
#include "ClienteServidor/Facturacion/negocio/compras/ReglasCompras.h"
#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"
#include "IBObjetos/db/Reintentos.h"

namespace fb {
class Attachment;
class Transaction;
}  // namespace fb

// The key of a stored purchase document.
struct TClaveCompras {
    double Documento = 0;
};

// A header as typed. FechaDocumento is the day and month ("ddmm"); the save completes FechaAlb and
// FechaFra from it and the period.
struct TCabeceraCompras {
    double Documento = 0;  // 0: a new header
    QString Periodo;
    QString Albaran, Entrada;  // a series letter alone (or a zero counter) draws the next number
    QString SuAlbaran, SuFactura;
    qint32 Codigo = 0;  // the supplier
    QString Proveedor;  // its account
    QString Denominacion;
    QString FechaDocumento;
    QDate FechaAlb, FechaFra, SuFecha;
    qint32 FormaPago = 0, Representante = 0, Divisa = 0, AgenciaTTe = 0;
    qint32 Almacen = 0, CentroCoste = 0, SubCoste = 0, Gasto = 0;
    double Cambio = 0;
    double TantoProntoPago = 0, TantoGeneral = 0;
    double TantoRetencion = 0, TantoRetAgricultura = 0, TantoRetAlquiler = 0;
    double Portes = 0, ACuenta = 0;
    qint32 RecEquivalencia = 0;
    QString Exportacion;  // VAT nature "1" to "9"
    QString NuestroPedido;
};

// A line as typed and, once computed, its amounts.
struct TLineaCompras {
    double Primario = 0;  // 0: a new line
    double Documento = 0;
    QString Periodo;
    QString Articulo, Denominacion, Texto, ContraPartida;
    QString Factor;
    double Unidades = 0;
    double Cantidades[4] = {};  // Cantidad, UnidadesA, UnidadesB, UnidadesC
    double MetrosCuadrados = 0, Piezas = 0, Cajas = 0, Palets = 0, Peso = 0;
    double Precio = 0, PrecioDivisa = 0, PrecioVenta = 0, UltimaCompra = 0;
    double Descuento = 0;
    double DtoCascada[5] = {};
    double Canon = 0;
    double Iva = 0;
    QString TipoIva;  // "0" to "5"
    double TantoRetencion = 0;
    QString Talla, Color, Ubicacion, Lote;
    QString Tono, Calibre, VariosA, VariosB;
    qint32 CentroCoste = 0;
    qint32 PiezaNumero = 0, ReferenciaCliente = 0;
    QString Visible;
    // Worked out by CalculaLineaCompras.
    double TotalUnidades = 0, Importe = 0, ImporteDivisa = 0, CuotaIva = 0, Total = 0;
    double Retencion = 0, PrecioUnitario = 0;
};

// The totals row the database keeps, with the document's marks.
struct TTotalesCompras {
    double Importes = 0, Bases = 0, Ivas = 0, Recs = 0, Totales = 0, Retencion = 0, Liquido = 0;
    // By VAT class: Base[0] exempt, Iva[k] and Re[k] of class k + 1.
    double DtosGeneral = 0, DtosProntoPago = 0, Base[5] = {}, Iva[4] = {}, Re[4] = {}, ImporteDivisa = 0;
    QString Contabilizada, DocumentoCerrado, ListadaFactura, ListadoAlbaran, Cobrada;
};

struct TDocumentoCompras {
    TCabeceraCompras Cabecera;
    std::vector<TLineaCompras> Lineas;  // by key
    TTotalesCompras Totales;
};

// The supplier data a header takes (VProveedores).
struct TProveedorCompras {
    qint32 Codigo = 0;
    QString CodigoCuentas, Denominacion;
    QString VerObservaciones, Obs[4];
    qint32 FormaPago = 0, Representante = 0, ZonaVenta = 0, Divisa = 0, AgenciaTTe = 0;
    double DtoComercial = 0, DtoProntoPago = 0;
    QString Retencion, TipoIva, Cunicultor, RecEquivalencia;
    qint32 FormatoFactura = 0;
};

// The article data a line takes, found by code, bar code or reference.
struct TArticuloCompras {
    QString CodigoArticulos, Denominacion;
    double Iva = 0;
    ReglasCompras::TFactoresArticulo Factores;
    double PrecioCoste = 0, DtoCoste = 0, Maximos = 0, UnidadesA = 0, PrecioUltimaC = 0, Canon = 0;
    QString Producto, Retencion, Compras, StockPiezas, Lote;
};

// What a header or line of the screen is doing, for the rules that differ.
struct TContextoLineaCompras {
    bool Insertando = true;
    QString ArticuloAnterior;  // the article the edited line had
    QDate FechaFra;            // the header's invoice date
    QString TipoIvaProveedor;  // "Di", "Ag", ... of the supplier
    QString CunicultorProveedor;
    double DtoComercial = 0;       // the supplier's trade discount
    bool ColumnaDescuento = true;  // the discount column is shown
    QString TipoIvaCuenta;         // of the header's supplier account: "Rd", "Ex" or empty
};

// What the save of a line leaves to the screen, which asks the user.
struct TLineaGrabada {
    double Primario = 0;
    // The line brought another lot than the article's: ask "Desea Ud. actualizar el Lote de la
    // Ficha del Articulo ..." and, on OK, call ActualizaLoteArticulo.
    bool PreguntaLote = false;
    // The article has expiry dates: open the expiry window on the line.
    bool PideCaducidades = false;
    std::vector<double> LineasAnadidas;  // components and cost-centre lines it added
    fb::WriteOutcome Grabacion;
};

class DocumentosCompras : public negocio::ServicioModulos<DocumentosCompras> {
public:
    using ServicioModulos::ServicioModulos;

    // ---- Numbers (DocumentosCompras.cpp)
    static NumeracionSeries::ColumnaNumerada ColumnaAlbaran(const QString& Periodo);
    static NumeracionSeries::ColumnaNumerada ColumnaEntrada(const QString& Periodo);
    // The number after the highest of the series in the period: a proposal to show.
    QString ProponeAlbaran(const QString& Serie, const QString& Periodo);
    QString ProponeEntrada(const QString& Serie, const QString& Periodo);
    // The column rules of the header grid with their look-ups in the period.
    ReglasCompras::TNumeroTecleado ValidaAlbaran(const QString& Valor, bool Insertando, const QString& Recordado,
                                                 const QString& Periodo);
    ReglasCompras::TNumeroTecleado ValidaEntrada(const QString& Valor, bool Insertando, const QString& Recordado,
                                                 const QString& Albaran, qint32 Codigo, const QString& Periodo);

    // ---- Header (DocumentosCompras.cpp)
    // A header saved: a new one takes its key and its numbers, the typed ones or the first free
    // after them, under the series' lock, so two workstations never store the same; an edited one
    // keeps its key and a changed number is checked again under the lock. The dates are completed
    // first. On return the header holds what was stored. Refusals: "Albarán o Entrada
    // Obligatorios ...", "Albaran ya Existe ...", "Entrada ya Existe ...", "Distinto Código
    // Proveedor ...", "Contabilidad CERRADA ...".
    fb::WriteOutcome GrabaCabecera(TCabeceraCompras& Cabecera, const fb::WritePolicy& Politica = {});
    // The document with its lines and totals rows and expiry dates, all or nothing.
    void BorraDocumento(const TClaveCompras& Clave, const fb::WritePolicy& Politica = {});
    // What decides whether the document may change (its payments are not read here: ConPagos
    // stays false); nothing when the header is not there. The rules in ReglasCompras.h say what
    // the screen does with it.
    std::optional<ReglasCompras::TEstadoDocumentoCompras> EstadoDocumento(const TClaveCompras& Clave);
    // Whether the period's accounting is closed (the company item "CIERRE" + period is "Si").
    bool ContabilidadCerrada(const QString& Periodo);

    // ---- Reads (DocumentosComprasLecturas.cpp); nothing when the header is not there.
    std::optional<TDocumentoCompras> Lee(const TClaveCompras& Clave);
    // The same inside a caller's transaction, for a save that reads what it changes.
    std::optional<TDocumentoCompras> Lee(fb::Transaction& t, const TClaveCompras& Clave);
    // The key of the period's header with the delivery note (or, without it, the entry).
    std::optional<TClaveCompras> Busca(const QString& Periodo, const QString& Albaran, const QString& Entrada);

    // ---- Lines (DocumentosComprasLineas.cpp)
    // The amounts of a line under the company's purchase options: units, discount, cascades,
    // canon, VAT quota, unit price and a rabbit farmer's withholding.
    void CalculaLineaCompras(TLineaCompras& Linea);
    // The same with the options given, for tests and runs that fix them.
    static void CalculaLineaCompras(TLineaCompras& Linea, bool Canon, bool DescuentoCascada, bool Cunicultor,
                                    const bool (&Multiplica)[4] = kSinMultiplicar);
    // The line computed and saved in its document (a new one takes its key), with the follow-up
    // actions of the purchase options that need no answer from the user: the product's bill of
    // materials, the price per size, the sale price into the article's first rate and the spread
    // over the account's cost centres; all of it or nothing. A new line in a posted document is
    // refused with "Imposible Eliminar Registro, DESCONTABILICE para poder BORRAR ...", any line of
    // a closed one not posted with "Factura Cerrada, Operacion no Aplicable ..." (the screen offers
    // to reopen it first), and of a closed accounting period with "Contabilidad CERRADA ...".
    TLineaGrabada GrabaLinea(TLineaCompras& Linea, const fb::WritePolicy& Politica = {});
    // The same inside a caller's transaction, which commits it with the rest of its work (its
    // Grabacion stays empty).
    TLineaGrabada GrabaLinea(fb::Transaction& t, TLineaCompras& Linea);
    void BorraLinea(double Primario, const fb::WritePolicy& Politica = {});
    // The article's lot replaced by the line's, once the user agreed.
    void ActualizaLoteArticulo(const QString& Articulo, const QString& Lote);
    // A new lot number from the lot generator, for a "-1" typed.
    QString NuevoLote();

    // ---- Field routines (DocumentosComprasCampos.cpp)
    std::optional<TProveedorCompras> CargaProveedor(qint32 Codigo);
    // The header filled from its supplier (company withholding rates and surcharge switch).
    void AplicaProveedor(TCabeceraCompras& Cabecera, const TProveedorCompras& p, bool Insertando);
    std::optional<TArticuloCompras> CargaArticulo(const QString& Codigo, const QString& Periodo, qint32 Almacen);
    // The line filled from its article, as the screen does when the code is typed.
    void AplicaArticulo(TLineaCompras& Linea, const TArticuloCompras& a, const TContextoLineaCompras& c);
    // The class of the rate under the company's rates.
    QString TipoIva(double Iva);
    bool IvaValido(double Iva);
    // The coded columns of the header (and of the line: its cost centre and customer reference):
    // whether the code is in its table. Refusal texts in MensajeCodigo.
    enum class CodigoCabecera {
        FormaPago,
        Representante,
        Almacen,
        CentroCoste,
        SubCoste,
        AgenciaTTe,
        Divisa,
        Gasto,
        ReferenciaCliente
    };
    bool CodigoValido(CodigoCabecera c, qint32 Codigo);
    static QString MensajeCodigo(CodigoCabecera c);
    // The supplier takes the header's payment method.
    void ActualizaFormaPagoProveedor(qint32 Codigo, qint32 FormaPago);

    static constexpr bool kSinMultiplicar[4] = {false, false, false, false};

    // ---- Rows as a run builds them (DocumentosComprasFilas.cpp)
    // A header or line row of named columns inserted in the caller's transaction t, which decides:
    // the runs that make a receipt of their own (a received purchase order, a spare-part move)
    // write their rows here, so that these tables have one writer. The header needs its
    // "Documento"; a line without "Primario" takes a new key. The key is returned.
    static double InsertaCabecera(fb::Transaction& t, const filas::Columnas& c);
    static double InsertaLinea(fb::Transaction& t, filas::Columnas c);
    // The named columns of the line Primario rewritten in t; the rows changed (0: it is gone).
    static int ActualizaLinea(fb::Transaction& t, double Primario, const filas::Columnas& c);

private:
    fb::Attachment& Base();
};
