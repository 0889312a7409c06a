/*
 * Turns a purchase order into a received delivery note, and later adds lines received by location.
 * GeneraAlbaranCompra does all its work in one write through conversiones::EnUnaEscritura. It
 * numbers and inserts the header, copies the received lines and rewrites what each order line
 * still has pending. It may also record a stock transfer through GeneraTraspases, and it flags the
 * order when nothing is left. A "Por Ubicaciones" receipt stops after the header;
 * GeneraLineaCompra then adds its lines one at a time against that header, found by note number.
 * Both work out line amounts with ImportesRecepcion.
 */
#include "ClienteServidor/Facturacion/negocio/compras/RecepcionPedidosCompra.h"

#include <QDate>
#include <utility>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/FilasTabla.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/compras/DocumentosCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/FilasCompras.h"
#include "ClienteServidor/Facturacion/negocio/comun/ClavesNuevas.h"
#include "ClienteServidor/Facturacion/negocio/comun/ErroresNegocio.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/ConversionesPedido.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/ServirPedidoVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/NumeracionSeries.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace {

using filas::Columnas;
using filas::Consulta;
using filas::Fila;
using filas::Inserta;
using filas::Parametros;

// The one refusal given for an unknown receipt type or for a date that DiaMes cannot read.
const QString kRevise = QStringLiteral("Revise Condiciones de Validación ...");

using filas::Ejecuta;

bool EsSi(const QString& v) { return FuncionesTexto::EsSi(v); }

// The day comes from the first two characters of the ddmm text, the month from the next two and
// the year from the period. Values that make no calendar date give an invalid QDate.
QDate FechaPeriodo(const QString& FechaDM, const QString& Periodo) {
    return QDate(Periodo.toInt(), FechaDM.mid(2, 2).toInt(), FechaDM.left(2).toInt());
}

// The next number of a series in the period, registered so that no other workstation takes it.
QString NuevoNumero(fb::Transaction& t, const QString& Tabla, const QString& Columna, const QString& Clase,
                    const QString& Serie, const QString& Periodo) {
    // Max runs over text values starting with the series letter, so numbers compare as text. With
    // none, the series followed by five zeros is the seed, and the next number comes from
    // SiguienteDocumento. TomaNumero registers it under Clase within the caller's transaction.
    const std::vector<Fila> u =
        Consulta(t,
                 {QStringLiteral("select Max( %1 ) as Ultimo From %2").arg(Columna, Tabla),
                  QStringLiteral("where %1 starting with :InSerie and Periodo = :InPeriodo").arg(Columna)},
                 {{QStringLiteral("InSerie"), fb::Value(Serie)}, {QStringLiteral("InPeriodo"), fb::Value(Periodo)}});
    QString ultimo = u.empty() ? QString() : u[0].T("Ultimo");
    if (ultimo.isEmpty()) ultimo = Serie + QStringLiteral("00000");
    const NumeracionSeries::ColumnaNumerada c{Tabla, Columna, Clase, Periodo};
    return NumeracionSeries::TomaNumero(*t.database(), t, c, FuncionesTexto::SiguienteDocumento(ultimo));
}

// The amounts of a receipt line by the purchase line rule.
void ImportesRecepcion(Columnas& c, TDMFactu::TLineaImportes& l) {
    // The caller must fill units, price, discount and rate in l first. The amounts are computed
    // into l, so afterwards l also holds TotalUnidades, which GeneraLineaCompra reads back.
    // PrecioUnitario and Retencion are added only when the rule flags them; otherwise those
    // columns stay out of the insert.
    TDMFactu::ImportesLineaCompras(l, TDMFactu::AjustesLineaCompras());
    c.emplace_back(QStringLiteral("TotalUnidades"), fb::Value(l.TotalUnidades));
    c.emplace_back(QStringLiteral("Importe"), fb::Value(l.Importe));
    c.emplace_back(QStringLiteral("ImporteDivisa"), fb::Value(l.ImporteDivisa));
    c.emplace_back(QStringLiteral("CuotaIva"), fb::Value(l.CuotaIva));
    if (l.ConPrecioUnitario) c.emplace_back(QStringLiteral("PrecioUnitario"), fb::Value(l.PrecioUnitario));
    if (l.ConRetencion) c.emplace_back(QStringLiteral("Retencion"), fb::Value(l.Retencion));
    c.emplace_back(QStringLiteral("Total"), fb::Value(l.Total));
}

}  // namespace

QString RecepcionPedidosCompra::DiaMes(const QString& Fecha, const QString& Periodo) {
    // An empty result means the text is not a valid day and month, and GeneraAlbaranCompra refuses
    // it.
    return ServirPedidoVentas::DiaMesAlbaran(Fecha, Periodo);
}

QString RecepcionPedidosCompra::GeneraTraspases(fb::Transaction& t, const QStringList& Articulos,
                                                const QList<double>& Unidades, const QString& FechaDM) {
    const QString Periodo = TAp().Periodo;
    // One transfer number serves all the rows. It is taken in the caller's transaction, so it is
    // rolled back together with the receipt.
    const QString numero = NuevoNumero(t, QStringLiteral("Traspases"), QStringLiteral("Traspase"), QStringLiteral("TR"),
                                       QStringLiteral("0"), Periodo);
    for (qsizetype i = 0; i < Articulos.size(); ++i) {
        const std::vector<Fila> art =
            Consulta(t, {QStringLiteral("Select Denominacion from Articulos Where CodigoArticulos = :InCodigo")},
                     {{QStringLiteral("InCodigo"), fb::Value(Articulos[i])}});
        // The transfer keeps the first 50 characters of the name, as wide as its column.
        const QString denominacion = art.empty() ? QString() : art[0].T("Denominacion").left(50);
        // Each row gets its own key, with Origen 1 and Destino 2. Unidades.value(i) gives 0 where
        // the list is shorter than Articulos.
        Inserta(t, QStringLiteral("Traspases"),
                {{QStringLiteral("Primario"), fb::Value(qint64(claves::Nueva(t, DMProcesos().SPNuevoTraspases)))},
                 {QStringLiteral("Traspase"), fb::Value(numero)},
                 {QStringLiteral("FechaTraspase"), fb::Value(FechaDM)},
                 {QStringLiteral("Fecha"), fb::Value(FechaPeriodo(FechaDM, Periodo))},
                 {QStringLiteral("Articulo"), fb::Value(Articulos[i])},
                 {QStringLiteral("Denominacion"), fb::Value(denominacion)},
                 {QStringLiteral("Origen"), fb::Value(qint64(1))},
                 {QStringLiteral("Destino"), fb::Value(qint64(2))},
                 {QStringLiteral("Unidades"), fb::Value(Unidades.value(i))},
                 {QStringLiteral("Periodo"), fb::Value(Periodo)}});
    }
    return numero;
}

TResultadoRecepcion RecepcionPedidosCompra::GeneraAlbaranCompra(double Documento, const TCondicionesRecepcion& Cond) {
    TResultadoRecepcion r;
    TDMFactu& f = DMFactu();
    // Cleared before anything else so that a failed receipt never leaves an earlier note as the
    // screen's search.
    f.AlbaranBusqueda = QString();
    const QString Periodo = TAp().Periodo;
    const QString Tipo = Cond.Tipo.trimmed();
    const bool Completo = Tipo == QLatin1String("Completo");
    const bool Parcial = Tipo == QLatin1String("Parcial");
    const bool Ubicaciones = Tipo == QLatin1String("Por Ubicaciones");
    const QString FechaDM = DiaMes(Cond.FechaAlbaran, Periodo);
    // "No Servir" passes this check. It writes a header whose lines are all skipped and leaves the
    // order untouched.
    if ((!Completo && !Parcial && !Ubicaciones && Tipo != QLatin1String("No Servir")) || FechaDM.isEmpty())
        throw negocio::Rechazo(kRevise);
    // Only the first character of the series is used; a blank series means "0".
    const QString Serie = Cond.Serie.trimmed().isEmpty() ? QStringLiteral("0") : Cond.Serie.trimmed().left(1);
    const OpcionesCompras& oc = OpCompras();
    const bool Disco = EsSi(OpVentas().DiscoCV);

    QString Rechazo;
    auto Trabajo = [&](fb::Transaction& t) {
        // Cleared on entry so that the results hold only what this pass of the work writes.
        r.Albaran.clear();
        r.Traspase.clear();
        const std::vector<Fila> cabs =
            Consulta(t, {QStringLiteral("select * from CabPedidosCompras where Documento = :InDocumento")},
                     {{QStringLiteral("InDocumento"), fb::Value(Documento)}});
        if (cabs.empty()) {
            // Setting Rechazo and returning ends the work with nothing inserted. The message is
            // left to EnUnaEscritura, which was handed Rechazo.
            Rechazo = QStringLiteral("Pedido No Existe ...");
            return;
        }
        const Fila& cp = cabs.front();
        const QString Pedido = cp.T("Pedido");

        r.Albaran = NuevoNumero(t, QStringLiteral("CabCompras"), QStringLiteral("Albaran"), QStringLiteral("CA"), Serie,
                                Periodo);
        const double Recepcion = claves::Nueva(t, DMProcesos().SPNuevaCabeceraCompras);
        const TCondicionesCuenta cc = ServirPedidoVentas::CondicionesCuenta(t, cp.T("Proveedor"));
        const QDate fecha = FechaPeriodo(FechaDM, Periodo);
        // TantoGeneral comes from the supplier's account conditions, not from the order. SuAlbaran
        // is cut to 10 characters, and Mes takes the last two characters of FechaDM, which are its
        // month.
        Columnas c{{QStringLiteral("Documento"), fb::Value(Recepcion)},
                   {QStringLiteral("Albaran"), fb::Value(r.Albaran)},
                   {QStringLiteral("Proveedor"), cp.V("Proveedor")},
                   {QStringLiteral("Codigo"), cp.V("Codigo")},
                   {QStringLiteral("FechaDocumento"), fb::Value(FechaDM)},
                   {QStringLiteral("FechaAlb"), fb::Value(fecha)},
                   {QStringLiteral("SuFecha"), fb::Value(fecha)},
                   {QStringLiteral("SuAlbaran"), fb::Value(Cond.SuAlbaran.trimmed().left(10))},
                   {QStringLiteral("NuestroPedido"), cp.V("Pedido")},
                   {QStringLiteral("Denominacion"), cp.V("Denominacion")},
                   {QStringLiteral("Mes"), fb::Value(FechaDM.right(2))},
                   {QStringLiteral("RecEquivalencia"), fb::Value(qint64(cc.RecEquivalencia))},
                   {QStringLiteral("TantoGeneral"), fb::Value(cc.DtoComercial)},
                   {QStringLiteral("TantoProntoPago"), cp.V("TantoProntoPago")},
                   {QStringLiteral("Portes"), fb::Value(cp.N("Portes"))},
                   {QStringLiteral("Almacen"), cp.V("Almacen")},
                   {QStringLiteral("Periodo"), fb::Value(Periodo)}};
        conversiones::ColumnasCondiciones(c, Cond, EsSi(oc.FormaPagoCC), EsSi(oc.RepresentanteCC),
                                          EsSi(oc.CentroCosteCC), EsSi(oc.AgenciaTTeCC));
        DocumentosCompras::InsertaCabecera(t, c);
        // The lines are placed by location later: the header alone, the order untouched.
        if (Ubicaciones) return;

        const std::vector<Fila> lineas = Consulta(
            t, {QStringLiteral("select * from LinPedidosCompras where Documento = :InDocumento order by Primario")},
            {{QStringLiteral("InDocumento"), fb::Value(Documento)}});
        QStringList articulos;
        QList<double> unidades;
        for (const Fila& l : lineas) {
            // Completo receives every line at its ordered units. Parcial receives only lines whose
            // Servidas is not 0, at Servidas units. An order line of 10 with 4 served gives a
            // receipt line of 4 under Parcial and of 10 under Completo.
            const bool recibida = Completo || (Parcial && l.N("Servidas") != 0);
            if (!recibida) continue;
            TDMFactu::TLineaImportes a;
            a.Unidades = Completo ? l.N("Unidades") : l.N("Servidas");
            filascompras::LeeImportesLineaPedido(a, l);
            Columnas cl{{QStringLiteral("Primario"), fb::Value(claves::Nueva(t, DMProcesos().SPNuevaLineaCompras))},
                        {QStringLiteral("Documento"), fb::Value(Recepcion)},
                        {QStringLiteral("Unidades"), fb::Value(a.Unidades)},
                        {QStringLiteral("LineaPedido"), l.V("Primario")},
                        {QStringLiteral("Periodo"), fb::Value(Periodo)}};
            // These columns are copied unchanged from the order line. The units and amounts come
            // from a instead.
            for (const char* mismo :
                 {"Articulo",    "Denominacion", "Texto",       "Tono",        "Calibre",     "VariosA",
                  "VariosB",     "Factor",       "TipoIva",     "Visible",     "PiezaNumero", "MetrosCuadrados",
                  "Piezas",      "Iva",          "Precio",      "Cantidad",    "UnidadesA",   "UnidadesB",
                  "UnidadesC",   "UnidadesD",    "UnidadesE",   "UnidadesF",   "UnidadesG",   "UnidadesH",
                  "Tarifa",      "Descuento",    "Cajas",       "Palets",      "Peso",        "DtoCascada1",
                  "DtoCascada2", "DtoCascada3",  "DtoCascada4", "DtoCascada5", "CentroCoste"})
                cl.emplace_back(QString::fromLatin1(mismo), l.V(mismo));
            ImportesRecepcion(cl, a);
            DocumentosCompras::InsertaLinea(t, cl);
            // Only what was received moves to the second warehouse.
            if (Disco && (Parcial || !Pedido.isEmpty())) {
                articulos << l.T("Articulo");
                // The transfer carries the order line's UnidadesB, not the received units.
                unidades << l.N("UnidadesB");
            }
        }

        // What the order keeps: a purchase document without an order number is left as it is
        // on a whole receipt.
        const bool Devuelve = Parcial || (Completo && !Pedido.isEmpty());
        if (Devuelve) {
            const bool presupuesto = Pedido.isEmpty();
            // Every order line is rewritten, received or not. A whole receipt leaves 0 pending; a
            // partial one leaves Unidades minus Servidas (10 ordered, 4 served: 6 pending).
            // Servidas is reset to 0 either way. An empty Pedido reaches this point only on
            // Parcial, and then presupuesto is true.
            for (const Fila& l : lineas)
                filascompras::GrabaPendienteLineaPedido(t, l, Completo ? 0 : l.N("Unidades") - l.N("Servidas"),
                                                        presupuesto, {QStringLiteral("Servidas = 0")}, {});
        }

        // Runs only when transfer rows were collected; otherwise Traspase stays empty.
        if (!articulos.isEmpty()) r.Traspase = GeneraTraspases(t, articulos, unidades, FechaDM);

        // Pending once nothing is left to receive. A blank order number marks nothing.
        bool Pendiente = Completo;
        if (Parcial) {
            // The sum is read after the pending quantities were rewritten in this transaction, so
            // it sees them. No line, or a sum of 0, marks the order pending.
            const std::vector<Fila> suma =
                Consulta(t,
                         {QStringLiteral("select sum( TotalUnidades ) as Unidades from LinPedidosCompras"),
                          QStringLiteral("where Documento = :InDocumento")},
                         {{QStringLiteral("InDocumento"), fb::Value(Documento)}});
            Pendiente = suma.empty() || suma[0].N("Unidades") == 0;
        }
        // The update matches on order number, so every order header with that number is flagged.
        if (Pendiente && !Pedido.isEmpty())
            Ejecuta(t,
                    {QStringLiteral("update CabPedidosCompras"), QStringLiteral("set Pendiente = 1"),
                     QStringLiteral("where Pedido = :InPedido")},
                    {{QStringLiteral("InPedido"), fb::Value(Pedido)}});
    };
    try {
        conversiones::EnUnaEscritura(f.DataFactu, Trabajo, Rechazo);
    } catch (const fb::Error& e) {
        // Only to name the order in the log; the failure goes on to the command's runner.
        qCWarning(lcNegocio, "Pedido de compra %s sin recibir: %s", qUtf8Printable(QString::number(Documento, 'f', 0)),
                  qUtf8Printable(e.message()));
        throw;
    }
    // Reached only when the write succeeded. A location receipt reports SoloCabecera and leaves
    // the search fields alone. Otherwise the new note becomes the search and the entry search is
    // cleared.
    r.SoloCabecera = Ubicaciones;
    if (!Ubicaciones) {
        f.AlbaranBusqueda = r.Albaran;
        f.EntradaBusqueda = QString();
    }
    return r;
}

TResultadoLinea RecepcionPedidosCompra::GeneraLineaCompra(const TLineaRecepcion& L) {
    // Checked before any database work.
    if (L.Ubicacion.trimmed().isEmpty()) throw negocio::Rechazo(QStringLiteral("Introduzca Ubicación ..."));
    const QString Periodo = TAp().Periodo;
    const QString Factor = L.Factor.trimmed();
    TDMFactu::TLineaImportes a;
    // Units follow the factor: pieces for "Pzs.", metres for "Mts." and 0 for any other factor.
    a.Unidades = Factor == QLatin1String("Pzs.") ? L.Piezas : Factor == QLatin1String("Mts.") ? L.Metros : 0;
    a.Precio = L.Precio;
    a.Descuento = L.Descuento;
    // Every line added here takes the rate TAp().Iva2 and class "2".
    a.Iva = TAp().Iva2;

    QString Rechazo;
    conversiones::EnUnaEscritura(
        DMFactu().DataFactu,
        [&](fb::Transaction& t) {
            const std::vector<Fila> cab =
                Consulta(t,
                         {QStringLiteral("select Documento from CabCompras"),
                          QStringLiteral("where Albaran = :InAlbaran and Periodo = :InPeriodo")},
                         {{QStringLiteral("InAlbaran"), fb::Value(L.Albaran.trimmed())},
                          {QStringLiteral("InPeriodo"), fb::Value(Periodo)}});
            // The header is looked up by trimmed note number in the working period. A Documento of
            // 0 counts as no header.
            if (cab.empty() || cab[0].N("Documento") == 0) {
                Rechazo = QStringLiteral("Documento no Valido ...");
                return;
            }
            Columnas c{{QStringLiteral("Primario"), fb::Value(claves::Nueva(t, DMProcesos().SPNuevaLineaCompras))},
                       {QStringLiteral("Documento"), cab[0].V("Documento")},
                       {QStringLiteral("Articulo"), fb::Value(L.Articulo.trimmed())},
                       {QStringLiteral("Denominacion"), fb::Value(L.Denominacion.trimmed())},
                       {QStringLiteral("Factor"), fb::Value(Factor)},
                       {QStringLiteral("MetrosCuadrados"), fb::Value(L.Metros)},
                       {QStringLiteral("Piezas"), fb::Value(L.Piezas)},
                       {QStringLiteral("Ubicacion"), fb::Value(L.Ubicacion.trimmed())},
                       {QStringLiteral("Precio"), fb::Value(L.Precio)},
                       {QStringLiteral("Descuento"), fb::Value(L.Descuento)},
                       {QStringLiteral("Iva"), fb::Value(a.Iva)},
                       {QStringLiteral("TipoIva"), fb::Value(QStringLiteral("2"))},
                       {QStringLiteral("Periodo"), fb::Value(Periodo)}};
            // Any other factor leaves the line without units.
            if (Factor == QLatin1String("Pzs.") || Factor == QLatin1String("Mts."))
                c.emplace_back(QStringLiteral("Unidades"), fb::Value(a.Unidades));
            ImportesRecepcion(c, a);
            DocumentosCompras::InsertaLinea(t, c);
        },
        Rechazo);
    TResultadoLinea r;
    // TotalUnidades was filled by ImportesRecepcion inside the work, through the captured a.
    // Pieces and metres are echoed from the input.
    r.UnidadesServidas = a.TotalUnidades;
    r.PiezasServidas = L.Piezas;
    r.MetrosServidos = L.Metros;
    return r;
}
