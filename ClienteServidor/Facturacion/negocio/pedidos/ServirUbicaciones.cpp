/*
 * Serves a sales order from the stock of its locations in one write. GeneraAlbaranUbicaciones
 * checks the date and series and inserts a new delivery-note header copied from the order header.
 * PreparaLineasUbicaciones then splits each selected order line over its article's locations into
 * fixed-size records in a file, raising the line's Servidas in the same transaction. The records
 * are read back, and each becomes a delivery-note line whose amounts TDMFactu works out. Last, the
 * same order lines are read again and cut down by their Servidas through ReduceLinea, so that read
 * must come after the Servidas updates.
 */
#include "ClienteServidor/Facturacion/negocio/pedidos/ServirUbicaciones.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/comun/ErroresNegocio.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/ConversionesPedido.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/RegistroLineaUbicacion.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace {

using filas::Columnas;
using filas::Fila;

// Column names of the five measures; PonMedidas and the medidas, resto and parte arrays of
// PreparaLineasUbicaciones rely on this index order, so reordering one without the others mixes
// the measures up.
const char* const kMedidas[] = {"Piezas", "MetrosCuadrados", "Cajas", "Palets", "Peso"};
// The eight unit columns A to H, copied one to one from the order line to the record and on to the
// delivery-note line; only the first three also feed the amounts in LineaAlbaran.
const char* const kUnidadesAH[] = {"UnidadesA", "UnidadesB", "UnidadesC", "UnidadesD",
                                   "UnidadesE", "UnidadesF", "UnidadesG", "UnidadesH"};

// Column name of a cascade discount from a zero-based index: 0 gives DtoCascada1, 4 gives
// DtoCascada5.
QString Cascada(int i) { return QStringLiteral("DtoCascada%1").arg(i + 1); }

// The order lines the run works on, in the order of the order screen's line dataset.
std::vector<Fila> LineasPedido(fb::Transaction& t, double Documento, qint32 Usuario) {
    // With Usuario 0 or below every line of the order is read, and above 0 only the lines whose
    // Seleccion holds that user; the split and the later reduction see the same lines only because
    // both pass the same Usuario.
    QStringList sql{QStringLiteral("select * from LinPedidosVentas where Documento = :InDocumento")};
    filas::Parametros p{{QStringLiteral("InDocumento"), fb::Value(Documento)}};
    if (Usuario > 0) {
        sql << QStringLiteral("  and Seleccion = :InSeleccion");
        p.emplace_back(QStringLiteral("InSeleccion"), fb::Value(qint64(Usuario)));
    }
    sql << QStringLiteral("order by Primario");
    return filas::Consulta(t, sql, p);
}

// The file opened as asked, tried twice before giving up.
void Abre(QFile& f, QIODevice::OpenMode modo) {
    // The second open is tried only when the first fails; the error names NombreArchivo, not the
    // full path inside the temporary folder.
    if (f.open(modo) || f.open(modo)) return;
    throw fb::Error(QStringLiteral("No se puede abrir el fichero ") + ServirUbicaciones::NombreArchivo +
                    QStringLiteral(" ...\n") + f.errorString());
}

void Escribe(QFile& f, const RegistroLineaUbicacion& r) {
    // Any count other than Tamano throws, a short write included, because the file is read back in
    // whole Tamano-sized steps.
    if (f.write(r.Bytes()) != RegistroLineaUbicacion::Tamano)
        throw fb::Error(QStringLiteral("No se puede escribir el fichero ") + ServirUbicaciones::NombreArchivo +
                        QStringLiteral(" ...\n") + f.errorString());
}

// What a record carries of its order line besides units, measures and location.
RegistroLineaUbicacion RegistroDeLinea(const Fila& l) {
    RegistroLineaUbicacion r;
    r.Articulo = l.T("Articulo");
    r.Denominacion = l.T("Denominacion");
    r.Texto = l.T("Texto");
    r.Tarifa = l.T("Tarifa");
    r.Tono = l.T("Tono");
    r.Calibre = l.T("Calibre");
    r.Factor = l.T("Factor");
    r.Precio = l.N("Precio");
    // TipoIva is text on the order line and a number in the record; LineaAlbaran writes it back
    // with QString::number, so "3" travels as 3 and returns as "3".
    r.TipoIva = FuncionesTexto::TextoToReal(l.T("TipoIva"));
    r.Iva = l.N("Iva");
    // Carried so that the delivery-note line keeps the order line's discounts and multipliers.
    r.Descuento = l.N("Descuento");
    for (int i = 0; i < 5; ++i) r.DtoCascada[i] = l.N(Cascada(i));
    r.Cantidad = l.N("Cantidad");
    for (int i = 0; i < 8; ++i) r.UnidadesAH[i] = l.N(kUnidadesAH[i]);
    return r;
}

// In the order of kMedidas.
void PonMedidas(RegistroLineaUbicacion& r, const double (&m)[5]) {
    r.Piezas = m[0];
    r.MetrosCuadrados = m[1];
    r.Cajas = m[2];
    r.Palets = m[3];
    r.Peso = m[4];
}

// The delivery-note line of a record, with its amounts worked out as the line's own save would.
Columnas LineaAlbaran(const RegistroLineaUbicacion& r, double Primario, double Nota, const QString& Periodo,
                      const TDMFactu::TAjustesLinea& ajustes) {
    // Only the unit columns A to C join Cantidad as the line's quantities; D to H are copied to
    // the note line but take no part in its amounts.
    TDMFactu::TLineaImportes a;
    a.Unidades = r.Unidades;
    a.Cantidades[0] = r.Cantidad;
    for (int i = 0; i < 3; ++i) a.Cantidades[i + 1] = r.UnidadesAH[i];
    a.Piezas = r.Piezas;
    a.Precio = r.Precio;
    a.Descuento = r.Descuento;
    for (int i = 0; i < 5; ++i) a.DtoCascada[i] = r.DtoCascada[i];
    a.Iva = r.Iva;
    // a is worked out in place; its results reach the columns through ColumnasImportesAlbaran, and
    // the price written is a's own only when it reports PrecioDePiezas, otherwise the record's.
    TDMFactu::ImportesLineaVentas(a, ajustes);

    Columnas c{{QStringLiteral("Primario"), fb::Value(Primario)},
               {QStringLiteral("Documento"), fb::Value(Nota)},
               {QStringLiteral("Articulo"), fb::Value(r.Articulo)},
               {QStringLiteral("Denominacion"), fb::Value(r.Denominacion)},
               {QStringLiteral("Texto"), fb::Value(r.Texto)},
               {QStringLiteral("Ubicacion"), fb::Value(r.Ubicacion)},
               {QStringLiteral("Unidades"), fb::Value(r.Unidades)},
               {QStringLiteral("Piezas"), fb::Value(r.Piezas)},
               {QStringLiteral("MetrosCuadrados"), fb::Value(r.MetrosCuadrados)},
               {QStringLiteral("Cajas"), fb::Value(r.Cajas)},
               {QStringLiteral("Peso"), fb::Value(r.Peso)},
               {QStringLiteral("Palets"), fb::Value(r.Palets)},
               {QStringLiteral("Precio"), fb::Value(a.PrecioDePiezas ? a.Precio : r.Precio)},
               {QStringLiteral("Descuento"), fb::Value(r.Descuento)},
               {QStringLiteral("Cantidad"), fb::Value(r.Cantidad)},
               {QStringLiteral("Tarifa"), fb::Value(r.Tarifa)},
               {QStringLiteral("TipoIva"), fb::Value(QString::number(r.TipoIva))},
               {QStringLiteral("Iva"), fb::Value(r.Iva)},
               {QStringLiteral("Tono"), fb::Value(r.Tono)},
               {QStringLiteral("Calibre"), fb::Value(r.Calibre)},
               {QStringLiteral("Factor"), fb::Value(r.Factor)},
               {QStringLiteral("Visible"), fb::Value(QStringLiteral("T"))},
               {QStringLiteral("Periodo"), fb::Value(Periodo)}};
    // The amount columns come after the fixed ones, followed by the five cascade discounts and the
    // eight unit columns.
    conversiones::ColumnasImportesAlbaran(c, a);
    for (int i = 0; i < 5; ++i) c.emplace_back(Cascada(i), fb::Value(r.DtoCascada[i]));
    for (int i = 0; i < 8; ++i) c.emplace_back(QString::fromLatin1(kUnidadesAH[i]), fb::Value(r.UnidadesAH[i]));
    return c;
}

// The order line keeps the units not served; its measures follow its units. A line that had no
// units gives no ratio and keeps its measures.
void ReduceLinea(fb::Transaction& t, const Fila& l, const TDMPedidos::TCabeceraPedido& docs,
                 const TDMFactu::TAjustesLinea& ajustes) {
    // Servidas here is what it held before the run plus what PreparaLineasUbicaciones added to it
    // in the same transaction.
    const double u0 = l.N("Unidades");
    TDMPedidos::TLineaPedido p = conversiones::LineaPedido(l);
    p.Unidades = u0 - l.N("Servidas");

    // Servidas goes back to 0 because the units it counted are taken out of Unidades here.
    Columnas c{{QStringLiteral("Unidades"), fb::Value(p.Unidades)}, {QStringLiteral("Servidas"), fb::Value(0.0)}};
    p.Piezas = l.N("Piezas");
    // Worked example: Unidades 10 and Servidas 4 leave 6 units, so Piezas 20 becomes 12 and Peso
    // 50 becomes 30; Piezas is scaled both in p and, through kMedidas, in the columns.
    if (u0 != 0) {
        p.Piezas = p.Piezas * p.Unidades / u0;
        for (const char* m : kMedidas) c.emplace_back(QString::fromLatin1(m), fb::Value(l.N(m) * p.Unidades / u0));
    }
    conversiones::GuardaLineaPedido(t, l, p, docs, ajustes, std::move(c));
}

}  // namespace

const QString ServirUbicaciones::NombreArchivo = QStringLiteral("LinPedidosVentas.Ext");

std::unique_ptr<QTemporaryDir> ServirUbicaciones::CarpetaPrivada() {
    // QTemporaryDir fills the XXXXXX with a unique name, so two runs never share a folder or a
    // record file.
    auto carpeta = std::make_unique<QTemporaryDir>(core::Carpetas::temporal() + QStringLiteral("Ubicaciones-XXXXXX"));
    if (!carpeta->isValid()) {
        // The null result reaches GeneraAlbaranUbicaciones, which turns it into negocio::FalloRun
        // before any transaction starts.
        qCWarning(lcNegocio, "Carpeta temporal sin crear: %s", qUtf8Printable(carpeta->errorString()));
        return nullptr;
    }
    // Made owner-only already; said again so that no other account can read the order's lines.
    QFile::setPermissions(carpeta->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return carpeta;
}

int ServirUbicaciones::PreparaLineasUbicaciones(fb::Transaction& t, double Documento, const QString& Archivo,
                                                qint32 Usuario) {
    QFile f(Archivo);
    // Truncate makes every run start from an empty file, so records of an earlier split never mix
    // with this one's.
    Abre(f, QIODevice::WriteOnly | QIODevice::Truncate);
    // Owner read and write only, on top of the folder's owner-only rights.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    fb::Statement ubicaciones(t.database(), &t);
    // Only locations with stock left take part, in ascending CodigoUbicacion, which fixes the
    // location that is drained first.
    ubicaciones.setSql(
        QStringList{QStringLiteral("select * from Ubicaciones"), QStringLiteral("where Articulo = :InArticulo"),
                    QStringLiteral("  and Z(Unidades) > 0"), QStringLiteral("order by CodigoUbicacion")});
    // Prepared once and run again for each order line with that line's article.
    ubicaciones.prepare();
    fb::Statement servidas(t.database(), &t);
    // Adds to Servidas rather than setting it, so units marked served before the run stay in the
    // total that ReduceLinea later subtracts.
    servidas.setSql(
        QStringLiteral("update LinPedidosVentas set Servidas = Z( Servidas ) + :InServidas "
                       "where Primario = :InPrimario"));

    int registros = 0;
    for (const Fila& l : LineasPedido(t, Documento, Usuario)) {
        const double unidades = l.N("Unidades");
        // medidas keeps the line's full measures for the ratios, and resto holds what is still to
        // be given out; resto goes whole to the last part, so ratio rounding never loses or adds
        // any measure.
        double medidas[5], resto[5];
        for (int i = 0; i < 5; ++i) medidas[i] = resto[i] = l.N(kMedidas[i]);
        // The units to cover start from TotalUnidades, while the measure ratios below divide by
        // Unidades.
        double r = l.N("TotalUnidades");
        double servido = 0;
        bool conRegistro = false;
        RegistroLineaUbicacion reg = RegistroDeLinea(l);

        ubicaciones.param(QStringLiteral("InArticulo")).setValue(l.V("Articulo"));
        ubicaciones.execQuery();
        for (; !ubicaciones.eof(); ubicaciones.next()) {
            const QString codigo = ubicaciones.field(QStringLiteral("CodigoUbicacion")).asString().trimmed();
            const double u = ubicaciones.field(QStringLiteral("Unidades")).asDouble();
            reg.Ubicacion = codigo;
            conRegistro = true;
            // Worked example: TotalUnidades 10, Unidades 10, Peso 50, location A with 4 and B with
            // 8. A gives 4 units and Peso 20, leaving r 6 and resto 30; B covers the 6 with Peso
            // 30, and servido ends at 10.
            if (u >= r) {
                // The location covers the rest: the last part takes what is left of the measures.
                reg.Unidades = r;
                PonMedidas(reg, resto);
                Escribe(f, reg);
                ++registros;
                servido += r;
                break;
            }
            double parte[5];
            // A line without units gives no ratio: its parts take no measures.
            for (int i = 0; i < 5; ++i) {
                parte[i] = unidades == 0 ? 0 : medidas[i] * u / unidades;
                resto[i] -= parte[i];
            }
            reg.Unidades = u;
            PonMedidas(reg, parte);
            Escribe(f, reg);
            ++registros;
            // When the locations run out before r is covered, the line is only partly served: with
            // only A above, one record of 4 units is written and Servidas grows by 4.
            r -= u;
            servido += u;
        }
        // Closing the cursor lets the prepared statement run again for the next line's article.
        ubicaciones.close();
        // A line whose article has no location with stock writes no record and leaves Servidas as
        // it was.
        if (!conRegistro) continue;
        servidas.param(QStringLiteral("InServidas")).setDouble(servido);
        servidas.param(QStringLiteral("InPrimario")).setValue(l.V("Primario"));
        servidas.execQuery();
    }
    // The records must reach the file before GeneraAlbaranUbicaciones reopens it by name to read
    // them.
    if (!f.flush())
        throw fb::Error(QStringLiteral("No se puede escribir el fichero ") + NombreArchivo + QStringLiteral(" ...\n") +
                        f.errorString());
    f.close();
    return registros;
}

TResultadoServir ServirUbicaciones::GeneraAlbaranUbicaciones(double Documento, const TCondicionesServir& Cond,
                                                             qint32 Usuario) {
    TResultadoServir r;
    TDMFactu& f = m_.DMFactu();
    const QString Periodo = m_.Ap().Periodo;
    // FechaDM is four digits, day then month, split below into FechaAlb and Mes.
    const QString FechaDM = ServirPedidoVentas::DiaMesAlbaran(Cond.FechaAlbaran, Periodo);
    if (FechaDM.isEmpty()) throw negocio::Rechazo(QStringLiteral("Revise Condiciones de Validación ..."));
    // An empty or blank series becomes "0"; any other keeps only its first character after
    // trimming, so " AB" gives "A".
    const QString Serie = Cond.Serie.trimmed().isEmpty() ? QStringLiteral("0") : Cond.Serie.trimmed().left(1);
    const OpcionesVentas& ov = m_.OpVentas();
    const TDMFactu::TAjustesLinea ajustes = conversiones::AjustesVentas();

    // The folder lives until this function returns or throws, so the record file outlasts the
    // whole transaction.
    const std::unique_ptr<QTemporaryDir> carpeta = CarpetaPrivada();
    if (!carpeta)
        throw negocio::FalloRun(QStringLiteral("No se puede abrir el fichero ") + NombreArchivo +
                                QStringLiteral(" ..."));
    const QString Archivo = carpeta->filePath(NombreArchivo);

    fb::Attachment& db = f.DataFactu;
    // Trabajo fills this when the order is missing, and it is passed to EnUnaEscritura along with
    // the work.
    QString Rechazo;
    DocumentosVentas ventas = DocumentosVentas::Actual();
    auto Trabajo = [&](fb::Transaction& t) {
        // Cleared at each call of Trabajo, so a number taken in an earlier call never remains in
        // the result.
        r.Albaran.clear();
        const std::vector<Fila> cabs =
            filas::Consulta(t, {QStringLiteral("select * from CabPedidosVentas where Documento = :InDocumento")},
                            {{QStringLiteral("InDocumento"), fb::Value(Documento)}});
        if (cabs.empty()) {
            // Nothing has been written yet: the lambda returns before taking a note number or
            // inserting anything.
            Rechazo = QStringLiteral("Pedido No Existe ...");
            return;
        }
        const Fila& cp = cabs.front();

        // The note number, the header key and the customer's conditions are all taken in t, so
        // they stand or fall with the rest of the run.
        r.Albaran = ServirPedidoVentas::NuevoNumeroAlbaran(db, t, Serie, Periodo);
        const double Nota = ventas.NuevaClaveCabecera(t);
        const TCondicionesCuenta cc = ServirPedidoVentas::CondicionesCuenta(t, cp.T("Cliente"));
        // FechaDM "0703" gives FechaDocumento "0703", FechaAlb on day 7 of month 3 of the year in
        // Periodo, and Mes "03".
        Columnas c{{QStringLiteral("Documento"), fb::Value(Nota)},
                   {QStringLiteral("Albaran"), fb::Value(r.Albaran)},
                   {QStringLiteral("Cliente"), cp.V("Cliente")},
                   {QStringLiteral("Codigo"), cp.V("Codigo")},
                   {QStringLiteral("FechaDocumento"), fb::Value(FechaDM)},
                   {QStringLiteral("FechaAlb"),
                    fb::Value(QDate(Periodo.toInt(), FechaDM.mid(2, 2).toInt(), FechaDM.left(2).toInt()))},
                   {QStringLiteral("SuPedido"), cp.V("SuPedido")},
                   {QStringLiteral("Denominacion"), cp.V("Denominacion")},
                   {QStringLiteral("Mes"), fb::Value(FechaDM.right(2))},
                   {QStringLiteral("RecEquivalencia"), fb::Value(qint64(cc.RecEquivalencia))},
                   {QStringLiteral("TantoGeneral"), fb::Value(cc.DtoComercial)},
                   {QStringLiteral("TantoProntoPago"), fb::Value(cc.DtoProntoPago)},
                   {QStringLiteral("Almacen"), cp.V("Almacen")},
                   {QStringLiteral("Divisa"), fb::Value(qint64(cp.N("Divisa")))},
                   {QStringLiteral("Cambio"), fb::Value(cp.N("Cambio"))},
                   {QStringLiteral("PesoBruto"), fb::Value(cp.N("PesoBruto"))},
                   {QStringLiteral("CondicionVenta"), cp.V("CondicionesVenta")},
                   {QStringLiteral("CondicionEntrega"), cp.V("CondicionesEntrega")},
                   {QStringLiteral("Periodo"), fb::Value(Periodo)}};
        for (const char* mismo : {"Obs1", "Obs2", "Obs3", "Obs4", "FormaEnvio", "PuertoSalida", "PuertoDestino"})
            c.emplace_back(QString::fromLatin1(mismo), cp.V(mismo));
        // Each condition code of Cond goes in only when its sales switch is on; Colaborador comes
        // from the customer's account, not from Cond.
        conversiones::ColumnasCondiciones(c, Cond, FuncionesTexto::EsSi(ov.FormaPagoCV),
                                          FuncionesTexto::EsSi(ov.RepresentanteCV),
                                          FuncionesTexto::EsSi(ov.CentroCosteCV),
                                          FuncionesTexto::EsSi(ov.AgenciaTTeCV));
        if (FuncionesTexto::EsSi(ov.ColaboradorCV))
            c.emplace_back(QStringLiteral("Colaborador"), fb::Value(qint64(cc.Colaborador)));
        ventas.InsertaCabecera(t, std::move(c));

        // Runs in the same t, so its Servidas updates are seen by the second LineasPedido read and
        // are undone with everything else on failure; its count is unused, and the file's length
        // decides how many lines are made.
        PreparaLineasUbicaciones(t, Documento, Archivo, Usuario);

        QFile archivo(Archivo);
        Abre(archivo, QIODevice::ReadOnly);
        const QByteArray datos = archivo.readAll();
        archivo.close();
        // Only whole records are read, and any bytes after the last full Tamano are ignored; each
        // record gets a fresh line key from NuevaClaveLinea.
        for (qsizetype i = 0; i + RegistroLineaUbicacion::Tamano <= datos.size(); i += RegistroLineaUbicacion::Tamano) {
            RegistroLineaUbicacion reg;
            RegistroLineaUbicacion::Lee(datos.mid(i, RegistroLineaUbicacion::Tamano), reg);
            ventas.InsertaLinea(t, LineaAlbaran(reg, ventas.NuevaClaveLinea(t), Nota, Periodo, ajustes));
        }

        const TDMPedidos::TCabeceraPedido docs = conversiones::DocumentosPedido(cp);
        // Read again after the Servidas updates so that ReduceLinea subtracts what was just
        // served; every selected line is rewritten, including one that no location served.
        for (const Fila& l : LineasPedido(t, Documento, Usuario)) ReduceLinea(t, l, docs, ajustes);
    };

    try {
        conversiones::EnUnaEscritura(db, Trabajo, Rechazo);
    } catch (const fb::Error& e) {
        // Only to name the order in the log; the failure goes on to the command's runner.
        qCWarning(lcNegocio, "Pedido %s sin servir por ubicaciones: %s",
                  qUtf8Printable(QString::number(Documento, 'f', 0)), qUtf8Printable(e.message()));
        throw;
    }
    // Nuevo is set on every successful run, since this path always makes a new note.
    r.Nuevo = true;
    return r;
}
