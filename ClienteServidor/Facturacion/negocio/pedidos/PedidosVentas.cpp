/*
 * Carries out the sales-order service over the DataFactu attachment reached through m_. It numbers
 * the six number columns through NumeracionSeries and takes new header and line keys from stored
 * procedures. It saves the screen's header and line datasets in each dataset's own transaction,
 * closing each save with commitRetaining so the browse stays open. On failure a save is undone (by
 * savepoint for headers, by rolling back the pending work for lines) and the typed values are put
 * back. It also inserts plain column lists as a new order in one given transaction and reads model
 * orders and repair lines in read-only transactions.
 */
#include "ClienteServidor/Facturacion/negocio/pedidos/PedidosVentas.h"

#include <stdexcept>
#include <utility>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/comun/ClavesNuevas.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/comun/TransaccionLectura.h"
#include "ClienteServidor/Facturacion/negocio/comun/TransaccionesPantalla.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ImportesValidos.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

// The non-const form reuses the const switch and casts the constness away, which is valid because
// *this is not const here.
QString& TNumerosPedido::operator[](TNumeroPedido c) { return const_cast<QString&>(std::as_const(*this)[c]); }

const QString& TNumerosPedido::operator[](TNumeroPedido c) const {
    switch (c) {
        case TNumeroPedido::Pedido: return Pedido;
        case TNumeroPedido::Presupuesto: return Presupuesto;
        case TNumeroPedido::Modelo: return Modelo;
        case TNumeroPedido::Orden: return Orden;
        case TNumeroPedido::Proforma: return Proforma;
        case TNumeroPedido::Reserva: return Reserva;
    }
    // Reached only for a value outside the enum; it falls back to the order number.
    return Pedido;
}

namespace {

// The new-header and edited-header saves use separate savepoint names, so undoing one never
// targets the other's savepoint.
const QString kPuntoNueva = QStringLiteral("CabeceraPedidoNueva");
const QString kPuntoEditada = QStringLiteral("CabeceraPedidoEditada");

// The order the numbers are taken in is the screen's: order, quote, model, proforma, reservation,
// repair order.
constexpr TNumeroPedido kOrdenToma[] = {TNumeroPedido::Pedido,   TNumeroPedido::Presupuesto, TNumeroPedido::Modelo,
                                        TNumeroPedido::Proforma, TNumeroPedido::Reserva,     TNumeroPedido::Orden};

// The table is indexed by the enum's underlying value, so its entries must stay in TNumeroPedido's
// declaration order; the class codes in Numerada depend on that same order.
const char* NombreColumna(TNumeroPedido c) {
    static const char* const kNombres[] = {"Pedido", "Presupuesto", "Modelo", "Orden", "Proforma", "Reserva"};
    return kNombres[static_cast<int>(c)];
}

// Column names in a plain row come from the caller, so they are matched without regard to case.
bool MismoNombre(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// Runs one statement inside tr; it is used for the savepoint commands, which have no parameters.
void Ejecuta(fb::Transaction& tr, const QString& sql) {
    fb::Statement s(tr.database(), &tr);
    s.setSql(sql);
    s.execQuery();
}

// Undoes a save's own part of the dataset's transaction; when even that fails, the whole pending
// work of the transaction goes, since what stays could not be told apart.
void DeshazPunto(fb::Transaction& tr, const QString& punto) {
    try {
        // Rolling back to the savepoint drops only the work done since it was set, and leaves
        // earlier pending work in the transaction.
        Ejecuta(tr, QStringLiteral("rollback to savepoint ") + punto);
    } catch (const std::exception& e) {
        qCWarning(lcNegocio) << "Sin volver al punto" << punto << ":" << e.what();
        // Only reached when the savepoint itself cannot be restored.
        fb::rollbackRetainingQuietly(tr);
    }
}

// Refuses a dataset with no database or transaction, and starts the transaction if needed so that
// savepoints and statements run inside an active one.
fb::Transaction& TransaccionDe(fb::DataSet& ds) {
    fb::Transaction* tr = ds.transaction();
    if (!ds.database() || !tr) throw fb::Error(QStringLiteral("La base de datos no está conectada"));
    tr->startIfNeeded();
    return *tr;
}

// A column the dataset lacks and a null value both read as an empty string; any other value is
// trimmed.
QString Texto(const fb::DataSet& ds, const char* nombre) {
    const fb::Field* f = ds.findField(QLatin1String(nombre));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

TNumerosPedido NumerosDe(const fb::DataSet& ds) {
    TNumerosPedido n;
    for (TNumeroPedido c : kOrdenToma) n[c] = Texto(ds, NombreColumna(c));
    return n;
}

// A number left empty is stored as null, so that no existence check ever matches it.
void PonNumeros(fb::DataSet& ds, const TNumerosPedido& n) {
    for (TNumeroPedido c : kOrdenToma) {
        // Columns the dataset does not have are skipped, so a dataset without some number columns
        // can still be filled.
        fb::Field* f = ds.findField(QLatin1String(NombreColumna(c)));
        if (!f) continue;
        if (n[c].trimmed().isEmpty())
            f->clear();
        else
            f->setString(n[c]);
    }
}

// Cancel is only valid while a row is being inserted or edited; a failure after the post succeeded
// leaves the dataset browsing.
bool EnEdicion(const fb::DataSet& ds) {
    return ds.state() == fb::DataSetState::Insert || ds.state() == fb::DataSetState::Edit;
}

// The current row edited by cambia, checked, posted and committed in its set's own transaction; a
// failure cancels the edit, rolls back, is logged under Aviso and goes on. Nombre names the row in
// the amounts' check.
void CambiaFila(fb::DataSet& ds, const std::function<void(fb::DataSet&)>& cambia,
                const std::function<QString(const fb::DataSet&)>& Nombre, const char* Aviso) {
    // The amounts are checked after cambia has run, so a refused value throws before any post.
    fb::Transaction& tr = TransaccionDe(ds);
    try {
        ds.edit();
        cambia(ds);
        core::CompruebaImportesFila(ds, Nombre(ds));
        // A post that meets another workstation's lock is run again by retryOnConflict rather than
        // failing at once.
        fb::retryOnConflict([&ds] { ds.post(); });
        tr.commitRetaining();
    } catch (const std::exception& e) {
        qCWarning(lcNegocio) << Aviso << e.what();
        // Cancels only an edit that is still open; when the post succeeded and the commit failed,
        // the rollback alone undoes the row.
        if (EnEdicion(ds)) ds.cancel();
        fb::rollbackRetainingQuietly(tr);
        throw;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Numbers

NumeracionSeries::ColumnaNumerada PedidosVentas::Numerada(TNumeroPedido c) {
    // Class codes follow the same enum order as the column names; the fourth member of the
    // returned value is always an empty string.
    static const char* const kClases[] = {"PE", "PS", "MO", "OR", "PF", "RE"};
    return {QStringLiteral("CabPedidosVentas"), QString::fromLatin1(NombreColumna(c)),
            QString::fromLatin1(kClases[static_cast<int>(c)]), QString()};
}

QString PedidosVentas::ProponeNumero(TNumeroPedido c, const QString& Serie) {
    // Proposing and checking numbers use the attachment directly, not a caller's transaction, so
    // nothing is reserved by them.
    return NumeracionSeries::Propuesta(m_.DMFactu().DataFactu, Numerada(c), Serie);
}

bool PedidosVentas::ExisteNumero(TNumeroPedido c, const QString& Numero) {
    return NumeracionSeries::Existe(m_.DMFactu().DataFactu, Numerada(c), Numero);
}

QString PedidosVentas::TomaNumero(fb::Transaction& t, TNumeroPedido c, const QString& Numero) {
    // The caller stores the number this returns, not the one it passed in.
    return NumeracionSeries::TomaNumero(*t.database(), t, Numerada(c), Numero);
}

// Each number is trimmed; an empty one takes nothing and stays empty. The rest are taken in
// kOrdenToma's order within t.
void PedidosVentas::TomaNumerosLibres(fb::Transaction& t, TNumerosPedido& n) {
    for (TNumeroPedido c : kOrdenToma) {
        n[c] = n[c].trimmed();
        if (!n[c].isEmpty()) n[c] = TomaNumero(t, c, n[c]);
    }
}

// Returns the first column whose new number could not be registered; numbers after it in
// kOrdenToma are not tried. A number that was emptied, or is equal once trimmed (for example
// "A00012" against "A00012 "), is skipped.
std::optional<TNumeroPedido> PedidosVentas::RegistraCambiados(fb::Transaction& t, const TNumerosPedido& Antes,
                                                              const TNumerosPedido& Ahora) {
    for (TNumeroPedido c : kOrdenToma) {
        const QString ahora = Ahora[c].trimmed();
        if (ahora.isEmpty() || ahora == Antes[c].trimmed()) continue;
        if (!NumeracionSeries::RegistraNumero(*t.database(), t, Numerada(c), ahora)) return c;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Keys

double PedidosVentas::NuevaClaveCabecera(fb::Transaction& t) {
    // Both key kinds come from their own stored procedure, run in the transaction given.
    return claves::Nueva(t, m_.DMPedidos().SPNuevaCabPedidosVentas);
}

double PedidosVentas::NuevaClaveLinea(fb::Transaction& t) {
    return claves::Nueva(t, m_.DMPedidos().SPNuevaLinPedidosVentas);
}

double PedidosVentas::NuevaClaveLinea() {
    // The key is taken in its own short transaction and committed before it is returned, so it
    // stays used even if the line is never saved.
    fb::TransactionGuard tr(m_.DMFactu().DataFactu);
    const double clave = NuevaClaveLinea(tr.transaction());
    tr.commit();
    return clave;
}

void PedidosVentas::MueveGraficosLinea(fb::DataSet& lineas, const QString& Tipo, const QString& Origen,
                                       const QString& Destino) {
    // Does nothing when the dataset has no transaction.
    if (fb::Transaction* t = lineas.transaction()) MueveGraficosLinea(*t, Tipo, Origen, Destino);
}

void PedidosVentas::MueveGraficosLinea(fb::Transaction& t, const QString& Tipo, const QString& Origen,
                                       const QString& Destino) {
    // Renames a graphic's Descripcion from Origen to Destino, limited to graphics of the type
    // Tipo.
    fb::Statement q(t.database(), &t);
    q.setSql(QStringList{QStringLiteral("update Graficos"), QStringLiteral("   set Descripcion = :InDestino"),
                         QStringLiteral(" where Descripcion = :InOrigen"),
                         QStringLiteral("   and TipoGrafico = :InTipo")});
    q.param(QStringLiteral("InTipo")).setString(Tipo);
    q.param(QStringLiteral("InDestino")).setString(Destino);
    q.param(QStringLiteral("InOrigen")).setString(Origen);
    q.execQuery();
}

// ---------------------------------------------------------------------------------------------
// The screen's datasets

void PedidosVentas::GrabaCabeceraNueva(fb::DataSet& cabecera, const QString& CuentaModelo) {
    fb::Transaction& tr = TransaccionDe(cabecera);
    // The typed numbers, Documento and Cliente are kept before anything changes, so a failed save
    // can put them back.
    const TNumerosPedido tecleados = NumerosDe(cabecera);
    fb::Field& documento = cabecera.fieldByName(QStringLiteral("Documento"));
    const fb::Value documentoTecleado = documento.value();
    fb::Field* cliente = cabecera.findField(QStringLiteral("Cliente"));
    const fb::Value clienteTecleado = cliente ? cliente->value() : fb::Value();
    // The amounts are checked before the savepoint is set, so a refusal writes nothing and leaves
    // nothing to undo.
    core::CompruebaImportesFila(cabecera, QStringLiteral("Cabecera"));
    // The dataset's transaction stays open for its browse: only this save is undone on failure.
    Ejecuta(tr, QStringLiteral("savepoint ") + kPuntoNueva);
    try {
        const double nuevo = NuevaClaveCabecera(tr);
        TNumerosPedido n = tecleados;
        TomaNumerosLibres(tr, n);
        documento.setFloat(nuevo);
        PonNumeros(cabecera, n);
        // A header that carries a model number gets CuentaModelo as its client, or no client when
        // CuentaModelo is empty.
        if (!n.Modelo.isEmpty() && cliente) {
            if (CuentaModelo.isEmpty())
                cliente->clear();
            else
                cliente->setString(CuentaModelo);
        }
        cabecera.post();
        // The savepoint is released only after the post succeeded; the commit then keeps the
        // transaction open.
        Ejecuta(tr, QStringLiteral("release savepoint ") + kPuntoNueva);
        tr.commitRetaining();
    } catch (const std::exception& e) {
        qCWarning(lcNegocio) << "Cabecera de pedido nueva sin grabar:" << e.what();
        DeshazPunto(tr, kPuntoNueva);
        // Still inserting means the post did not happen: the row shows the typed Documento, client
        // and numbers again instead of the taken ones, and the save can be retried.
        if (cabecera.state() == fb::DataSetState::Insert) {
            documento.setValue(documentoTecleado);
            if (cliente) cliente->setValue(clienteTecleado);
            PonNumeros(cabecera, tecleados);
        }
        throw;
    }
}

std::optional<TNumeroPedido> PedidosVentas::GrabaCabeceraEditada(fb::DataSet& cabecera, const TNumerosPedido& Antes) {
    fb::Transaction& tr = TransaccionDe(cabecera);
    // A number changed on the header is taken in this same transaction, registered as a new
    // header's is, so that two workstations never both store it.
    core::CompruebaImportesFila(cabecera, QStringLiteral("Cabecera"));
    Ejecuta(tr, QStringLiteral("savepoint ") + kPuntoEditada);
    try {
        // A changed number that cannot be registered undoes the savepoint and returns its column
        // without posting; the edit stays open on the dataset.
        if (const auto tomada = RegistraCambiados(tr, Antes, NumerosDe(cabecera))) {
            DeshazPunto(tr, kPuntoEditada);
            return tomada;
        }
        // Another workstation holding the row: the edit stays and is written again shortly.
        fb::retryOnConflict([&cabecera] { cabecera.post(); });
        Ejecuta(tr, QStringLiteral("release savepoint ") + kPuntoEditada);
    } catch (const std::exception& e) {
        qCWarning(lcNegocio) << "Cabecera de pedido sin grabar:" << e.what();
        DeshazPunto(tr, kPuntoEditada);
        throw;
    }
    // Committed only once the post went through and the savepoint was released.
    tr.commitRetaining();
    return std::nullopt;
}

void PedidosVentas::GrabaLinea(fb::DataSet& lineas, double Clave) {
    fb::Transaction& tr = TransaccionDe(lineas);
    // PRIMARIO is kept as typed so that a failed insert gets its own value back.
    fb::Field& primario = lineas.fieldByName(QStringLiteral("PRIMARIO"));
    const fb::Value tecleado = primario.value();
    // Refused before anything is written: the line stays as typed.
    if (EnEdicion(lineas)) core::CompruebaImportesFila(lineas, core::LineaDe(lineas));
    try {
        // A new line takes Clave when it is positive; a Clave of zero or below draws a new key in
        // the same transaction.
        if (lineas.state() == fb::DataSetState::Insert) primario.setFloat(Clave > 0 ? Clave : NuevaClaveLinea(tr));
        // The statement of a post that met another's lock undid itself: the same post runs again.
        fb::retryOnConflict([&lineas] { lineas.post(); });
        tr.commitRetaining();
    } catch (const std::exception& e) {
        qCWarning(lcNegocio) << "Línea de pedido no grabada:" << e.what();
        // Rolls back all pending work of the dataset's transaction, not only this line.
        fb::rollbackRetainingQuietly(tr);
        if (lineas.state() == fb::DataSetState::Insert) primario.setValue(tecleado);
        throw;
    }
}

void PedidosVentas::CambiaLinea(fb::DataSet& lineas, const std::function<void(fb::DataSet&)>& cambia) {
    // The amounts' check names the row by core::LineaDe.
    CambiaFila(lineas, cambia, core::LineaDe, "Línea de pedido sin cambiar:");
}

void PedidosVentas::CambiaLineas(fb::DataSet& lineas, const std::function<void(fb::Transaction&)>& trabajo,
                                 double primario) {
    negocio::TrabajoEnLineas(lineas, trabajo, primario);
}

void PedidosVentas::CambiaLineas(fb::DataSet& lineas, const std::function<void(TrabajoLineas&)>& trabajo,
                                 double primario) {
    // The wrapper runs through the same TrabajoEnLineas as the plain form; only the object handed
    // to trabajo differs.
    negocio::TrabajoEnLineas(
        lineas,
        [&](fb::Transaction& t) {
            // TrabajoLineas ties this service, the transaction and the lines dataset together, so
            // every call trabajo makes runs in t.
            TrabajoLineas w(*this, t, lineas);
            trabajo(w);
        },
        primario);
}

double PedidosVentas::TrabajoLineas::NuevaClaveLinea() { return s_.NuevaClaveLinea(t_); }

void PedidosVentas::TrabajoLineas::ActualizaCabecera(double Documento, const filas::Columnas& c) {
    s_.ActualizaCabecera(t_, Documento, c);
}

std::optional<ComponentesPedidos::TArticulo> PedidosVentas::TrabajoLineas::LeeArticulo(const QString& Articulo) {
    return ComponentesPedidos::LeeArticulo(t_, Articulo);
}

std::vector<ComponentesPedidos::TComponente> PedidosVentas::TrabajoLineas::Componentes(
    const QString& Producto, const QString& Periodo, const ComponentesPedidos::TFiltro& f) {
    return ComponentesPedidos::Componentes(t_, Producto, Periodo, f);
}

// Posts the current line only; it does not commit.
void PedidosVentas::TrabajoLineas::GuardaLinea() { l_.post(); }

QString PedidosVentas::TrabajoLineas::TipoIvaCliente(qint32 Codigo) {
    return ComponentesPedidos::TipoIvaCliente(t_, Codigo);
}

void PedidosVentas::AnadeLineas(fb::DataSet& lineas, int Cuantas,
                                const std::function<void(fb::DataSet&, int)>& rellena) {
    // Lines are added all or none: the commit comes after the last one, and any failure cancels
    // the open row and rolls back every line appended by this call.
    fb::Transaction& tr = TransaccionDe(lineas);
    try {
        for (int i = 0; i < Cuantas; ++i) {
            const double clave = NuevaClaveLinea(tr);
            lineas.append();
            lineas.fieldByName(QStringLiteral("PRIMARIO")).setFloat(clave);
            rellena(lineas, i);
            // Lines are named from 1 in the amounts' check, so the first appended one is "Línea
            // 1".
            core::CompruebaImportesFila(lineas, QStringLiteral("Línea %1").arg(i + 1));
            lineas.post();
        }
        tr.commitRetaining();
    } catch (const std::exception& e) {
        qCWarning(lcNegocio) << "Líneas de pedido nuevas sin grabar:" << e.what();
        if (EnEdicion(lineas)) lineas.cancel();
        fb::rollbackRetainingQuietly(tr);
        throw;
    }
}

void PedidosVentas::CambiaCabecera(fb::DataSet& cabecera, const std::function<void(fb::DataSet&)>& cambia) {
    CambiaFila(
        cabecera, cambia, [](const fb::DataSet&) { return QStringLiteral("Cabecera"); },
        "Cabecera de pedido sin cambiar:");
}

// Both calls hand the lines dataset to the negocio helpers for its retained transaction.
void PedidosVentas::ConfirmaBorrado(fb::DataSet& lineas) { negocio::ConfirmaRetenida(lineas); }

void PedidosVentas::DeshazLineas(fb::DataSet& lineas) { negocio::DeshazRetenida(lineas); }

// ---------------------------------------------------------------------------------------------
// Plain rows

PedidosVentas::TGrabado PedidosVentas::Inserta(fb::Transaction& t, const TPedido& p) {
    TGrabado g;
    // Every amount in the header and in each line is checked before any number or key is taken, so
    // a refusal writes nothing.
    core::CompruebaImportesColumnas(p.Cabecera, QStringLiteral("Cabecera"));
    for (size_t i = 0; i < p.Lineas.size(); ++i)
        core::CompruebaImportesColumnas(p.Lineas[i], QStringLiteral("Línea %1").arg(i + 1));
    filas::Columnas cabecera = p.Cabecera;
    for (auto& [nombre, valor] : cabecera) {
        for (TNumeroPedido c : kOrdenToma) {
            // Only non-null header columns whose name matches a number column, in any case, are
            // taken.
            if (!MismoNombre(nombre, NombreColumna(c)) || valor.isNull()) continue;
            QString numero = valor.asString().trimmed();
            if (numero.isEmpty()) continue;
            // The series alone (or with zeros) starts after its highest number.
            if (FuncionesTexto::TextoToReal(numero.mid(1, 5)) == 0)
                numero = FuncionesTexto::SiguienteDocumento(
                    NumeracionSeries::Ultimo(*t.database(), t, Numerada(c), numero.left(1)));
            g.Numeros[c] = TomaNumero(t, c, numero);
            // The header row stores the number as taken, and TGrabado reports it under its column.
            valor = fb::Value(g.Numeros[c]);
        }
    }
    g.Documento = NuevaClaveCabecera(t);
    // Documento is always appended to the header, after the numbers are taken.
    cabecera.emplace_back(QStringLiteral("Documento"), fb::Value(g.Documento));
    filas::Inserta(t, QStringLiteral("CabPedidosVentas"), cabecera);
    for (filas::Columnas linea : p.Lineas) {
        bool conClave = false;
        // A line that already names a Primario column, in any case, keeps its own key; others get
        // a new one.
        for (const auto& [nombre, valor] : linea) conClave = conClave || MismoNombre(nombre, "Primario");
        if (!conClave) linea.emplace_back(QStringLiteral("Primario"), fb::Value(NuevaClaveLinea(t)));
        linea.emplace_back(QStringLiteral("Documento"), fb::Value(g.Documento));
        filas::Inserta(t, QStringLiteral("LinPedidosVentas"), linea);
    }
    return g;
}

PedidosVentas::TGrabado PedidosVentas::Graba(const TPedido& p) {
    TGrabado g;
    // The insert runs inside fb::runWrite on the factu attachment, and g is filled from inside the
    // callback.
    fb::runWrite(m_.DMFactu().DataFactu, [&](fb::Transaction& t) { g = Inserta(t, p); });
    return g;
}

void PedidosVentas::ActualizaCabecera(fb::Transaction& t, double Documento, const filas::Columnas& c) {
    // An empty column list runs no statement.
    if (c.empty()) return;
    QStringList asignaciones;
    // Each column name serves as its own parameter name, so the names must also be valid parameter
    // names.
    for (const auto& [nombre, valor] : c) asignaciones << nombre + QStringLiteral(" = :") + nombre;
    fb::Statement s(t.database(), &t);
    s.setSql(QStringLiteral("update CabPedidosVentas set %1 where Documento = :InDocumento")
                 .arg(asignaciones.join(QStringLiteral(", "))));
    for (const auto& [nombre, valor] : c) s.param(nombre).setValue(valor);
    s.param(QStringLiteral("InDocumento")).setValue(fb::Value(Documento));
    s.execQuery();
}

// ---------------------------------------------------------------------------------------------
// Reads

std::optional<PedidosVentas::TModelo> PedidosVentas::LeeModelo(const QString& Modelo) {
    fb::Attachment& db = m_.DMFactu().DataFactu;
    // Both reads run in one read-only transaction, so the header and its lines are read together.
    fb::TransactionGuard tr(db, negocio::kSoloLectura);
    fb::Statement c(&db, &tr.transaction());
    c.setSql(QStringList{QStringLiteral("select Documento, Texto1, Texto2, Texto3 from CabPedidosVentas"),
                         QStringLiteral("where Modelo = :InModelo")});
    c.param(QStringLiteral("InModelo")).setString(Modelo);
    c.execQuery();
    // No header with that model number gives no result; when several match, only the first row
    // read is used.
    if (c.eof()) return std::nullopt;
    TModelo m;
    m.Documento = c.field(0).asDouble();
    // The three texts are always returned in order, and a null one reads as an empty string.
    for (int i = 1; i <= 3; ++i) m.Textos << (c.field(i).isNull() ? QString() : c.field(i).asString());
    c.close();
    fb::Statement q(&db, &tr.transaction());
    q.setSql(QStringList{QStringLiteral("select * from LinPedidosVentas"),
                         QStringLiteral("where Documento = :InDocumento"), QStringLiteral("order by Primario")});
    q.param(QStringLiteral("InDocumento")).setValue(fb::Value(m.Documento));
    for (q.execQuery(); !q.eof(); q.next()) {
        filas::Columnas fila;
        // Each line keeps every column under its alias, in the order of the select.
        for (int i = 0; i < q.fieldCount(); ++i) fila.emplace_back(q.columns()[i].alias, q.field(i));
        m.Lineas.push_back(std::move(fila));
    }
    q.close();
    tr.commit();
    return m;
}

std::vector<PedidosVentas::TLineaReparacion> PedidosVentas::LineasReparacion() {
    fb::Attachment& db = m_.DMFactu().DataFactu;
    fb::TransactionGuard tr(db, negocio::kSoloLectura);
    fb::Statement q(&db, &tr.transaction());
    q.setSql(QStringList{QStringLiteral("select CodigoArticulos, Denominacion from Articulos"),
                         QStringLiteral("where Familia = :InFamilia order by CodigoArticulos")});
    // Only articles of the family "Fichar" are read, ordered by code.
    q.param(QStringLiteral("InFamilia")).setString(QStringLiteral("Fichar"));
    std::vector<TLineaReparacion> articulos;
    for (q.execQuery(); !q.eof(); q.next())
        articulos.push_back(
            {q.field(0).asString().trimmed(), q.field(1).isNull() ? QString() : q.field(1).asString(), 0});
    q.close();
    fb::Statement c(&db, &tr.transaction());
    // One statement serves every article; its parameter is set again before each run.
    c.setSql(QStringList{QStringLiteral("select Articulo, Denominacion, Unidades from Escandallos"),
                         QStringLiteral("where Producto = :InProducto order by Primario")});
    std::vector<TLineaReparacion> lineas;
    for (const TLineaReparacion& a : articulos) {
        // Each article comes first with zero units, followed by its Escandallos rows in Primario
        // order; a null unit count reads as 0.
        lineas.push_back(a);
        c.param(QStringLiteral("InProducto")).setString(a.Articulo);
        for (c.execQuery(); !c.eof(); c.next())
            lineas.push_back({c.field(0).asString().trimmed(), c.field(1).isNull() ? QString() : c.field(1).asString(),
                              c.field(2).isNull() ? 0 : c.field(2).asDouble()});
        c.close();
    }
    tr.commit();
    return lineas;
}
