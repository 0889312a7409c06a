/*
 * Records spare-part moves as purchase delivery notes of one fixed internal supplier, each with
 * two lines: the origin article with negative units and the destination article with positive
 * ones. Carga reads the header and its lines joined and ordered by line key, taking the first row
 * as the origin and the second as the destination. GrabaNuevo gets a new document key from a
 * procedure on the shared TProcesos transaction, inserts the header and both lines, then commits.
 * GrabaEdicion rewrites only the two lines by their keys, in a transaction on DataFactu. The
 * static helpers prepare the typed units, line amount and delivery-note date that these writes
 * use.
 */
#include "ClienteServidor/Facturacion/negocio/compras/ReglasRepuestos.h"

#include <QDate>
#include <utility>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/compras/DocumentosCompras.h"
#include "ClienteServidor/Facturacion/negocio/ventas/NumeracionSeries.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// The internal supplier every move is booked to.
const QString kProveedor = QStringLiteral("400000001");
// The supplier name written to the header's Denominacion, next to kProveedor.
const QString kDenominacion = QStringLiteral("PROVEEDORES REPUESTOS");

// The values one line shares with the other; only the article, its name, the cost centre and the
// sign of the units differ.
filas::Columnas Linea(const TMovimientoRepuesto& m, const QString& articulo, const QString& nombre, double unidades,
                      qint32 centroCoste) {
    // Precio, Descuento and Importe come from the move unchanged, so both lines carry the same
    // values. Unidades and TotalUnidades both take the signed units passed in.
    return {{QStringLiteral("Articulo"), fb::Value(articulo)},
            {QStringLiteral("Denominacion"), fb::Value(nombre)},
            {QStringLiteral("Unidades"), fb::Value(unidades)},
            {QStringLiteral("TotalUnidades"), fb::Value(unidades)},
            {QStringLiteral("Texto"), fb::Value(m.Texto)},
            {QStringLiteral("Precio"), fb::Value(m.Precio)},
            {QStringLiteral("Descuento"), fb::Value(m.Descuento)},
            {QStringLiteral("Importe"), fb::Value(m.Importe)},
            {QStringLiteral("CentroCoste"), fb::Value(centroCoste)}};
}

// The key procedures share TProcesos: what someone left pending there is committed first, as the
// module's own runs do.
fb::Transaction& TransaccionProcesos(TDMProcesos& procesos) {
    // Committing keeps, rather than discards, any work another caller left pending on TProcesos.
    // The caller then guards this same transaction object, which SPNuevaCabeceraCompras also runs
    // on.
    if (procesos.TProcesos.active()) procesos.TProcesos.commit();
    return procesos.TProcesos;
}

}  // namespace

ReglasRepuestos::ReglasRepuestos(ModulosDatos& modulos) : modulos_(modulos) {}

QString ReglasRepuestos::SiguienteAlbaran() {
    // Proposes the next number of the SerieRepuestosCC series, in the purchase delivery-note
    // numbering of the current period.
    return NumeracionSeries::Propuesta(modulos_.DMFactu().DataFactu,
                                       NumeracionSeries::DeDocumento(NumeracionSeries::Documento::AlbaranCompras,
                                                                     modulos_.Ap().Periodo),
                                       modulos_.OpCompras().SerieRepuestosCC);
}

bool ReglasRepuestos::Carga(double Documento, TMovimientoRepuesto& Movimiento) {
    fb::Attachment& db = modulos_.DMFactu().DataFactu;
    fb::TransactionGuard lectura(db);  // a read: rolled back on the way out
    fb::Statement q(&db, &lectura.transaction());
    // Carga treats the row with the lower Primario as the origin, and GrabaNuevo inserts the
    // origin line first.
    q.setSql(QStringList{QStringLiteral(
                             "select CC.*, LC.*, LC.Denominacion as NombreArticulo, LC.Primario as PrimarioLinea, "
                             "LC.CentroCoste as CentroCosteLinea from CabCompras CC, LinCompras LC"),
                         QStringLiteral("where LC.Documento = CC.Documento"),
                         QStringLiteral("  and CC.Documento = :InDocumento"),
                         QStringLiteral("  order by LC.Primario")});
    q.param(QStringLiteral("InDocumento")).setDouble(Documento);
    q.execQuery();
    // With no rows the document does not exist; false is returned and Movimiento is left as it
    // was.
    if (q.eof()) return false;
    const auto texto = [&q](const char* campo) { return q.field(QLatin1String(campo)).asString().trimmed(); };
    const auto entero = [&q](const char* campo) { return q.field(QLatin1String(campo)).asInteger(); };
    const auto numero = [&q](const char* campo) { return q.field(QLatin1String(campo)).asDouble(); };
    TMovimientoRepuesto m;
    m.Documento = Documento;
    m.Albaran = texto("Albaran");
    // FechaDocumento is stored without slashes, because GrabaNuevo removes them; PonBarrasFecha
    // puts them back for editing.
    m.Fecha = TIBFunciones::PonBarrasFecha(texto("FechaDocumento"));
    m.Origen = texto("Articulo");
    m.CentroCosteOrigen = entero("CentroCosteLinea");
    m.NombreOrigen = texto("NombreArticulo");
    m.Texto = texto("Texto");
    m.PrimarioOrigen = numero("PrimarioLinea");
    // A document with only one line is not a complete move: false, and Movimiento is untouched.
    // Any third or later line is never read.
    if (!q.next()) return false;
    m.Destino = texto("Articulo");
    m.CentroCosteDestino = entero("CentroCosteLinea");
    m.NombreDestino = texto("NombreArticulo");
    // The quantities come from the destination row, whose units are positive, so Unidades comes
    // back positive as the form expects.
    m.Unidades = numero("Unidades");
    m.Precio = numero("Precio");
    m.Descuento = numero("Descuento");
    m.Importe = numero("Importe");
    m.PrimarioDestino = numero("PrimarioLinea");
    // Movimiento is assigned only here, so every false return leaves the caller's value intact.
    Movimiento = m;
    return true;
}

QString ReglasRepuestos::NombreArticulo(const QString& Codigo) {
    // A blank code returns empty without querying the article table.
    if (Codigo.trimmed().isEmpty()) return QString();
    QString nombre;
    modulos_.DMFactu().SacaDenominacionArticulo(Codigo.trimmed(), nombre);
    return nombre.trimmed();
}

bool ReglasRepuestos::CentroCosteValido(qint32 Codigo) {
    // A failed read throws: a cost centre nobody could check is neither valid nor "No Valido".
    return modulos_.DMFactu().ExisteCentroCoste(Codigo);
}

QString ReglasRepuestos::UnidadesConfirmadas(const QString& Tecleadas) {
    // For example, "" or "0" both become "1". Any other text, such as "3", is returned exactly as
    // typed, without trimming.
    if (Tecleadas.trimmed().isEmpty() || TIBFunciones::TextoToReal(Tecleadas) == 0) return QStringLiteral("1");
    return Tecleadas;
}

double ReglasRepuestos::ImporteLinea(double Precio, double Unidades) {
    // The discount is ignored. For example, price 10.5 by 3 units gives 31.5, which Redondea then
    // takes to two places.
    return TIBFunciones::Redondea(Precio * Unidades, 2);
}

// The slashes are removed so that "05/03" and "0503" both become "0503". The text must be exactly
// four characters: the day in the first two and the month in the next two. The year is the last
// four characters of Periodo, so QDate rejects days that do not exist; "2902" fails in a 2023
// period. The result adds "/" and the last two characters of the period, giving a date such as
// "05/03/23".
QString ReglasRepuestos::FechaAlbaran(const QString& Fecha, const QString& Periodo) {
    QString t = Fecha;
    t.remove(u'/');
    const int ano = TIBFunciones::TextoToEntero(Periodo.right(4));
    if (t.size() != 4 || !TIBFunciones::EsFecha(t) ||
        !QDate(ano, TIBFunciones::TextoToEntero(t.mid(2, 2)), TIBFunciones::TextoToEntero(t.left(2))).isValid())
        return QString();
    return TIBFunciones::PonBarrasFecha(t) + u'/' + Periodo.right(2);
}

double ReglasRepuestos::GrabaNuevo(const TMovimientoRepuesto& Movimiento) {
    const TMovimientoRepuesto& m = Movimiento;
    TRegistroAp& ap = modulos_.Ap();
    const QString fechaAlb = FechaAlbaran(m.Fecha, ap.Periodo);
    // The date is checked before any transaction is started or any key is taken, so a bad date
    // writes nothing.
    if (fechaAlb.isEmpty()) throw fb::Error(QStringLiteral("Fecha No Correcta ..."));
    TDMProcesos& procesos = modulos_.DMProcesos();
    fb::TransactionGuard tr(TransaccionProcesos(procesos));
    // The new document key is read from the procedure's COD output; the header and both lines use
    // it.
    procesos.SPNuevaCabeceraCompras.ExecProc();
    const double documento = procesos.SPNuevaCabeceraCompras.Salida(QStringLiteral("COD")).asDouble();

    // The header always has Codigo 1 and FormaPago 1. Almacen is the user's store converted from
    // text. FechaDocumento holds the digits of the typed day and month, and FechaAlb holds the
    // dd/mm/yy form.
    DocumentosCompras::InsertaCabecera(
        tr.transaction(),
        {{QStringLiteral("Documento"), fb::Value(documento)},
         {QStringLiteral("Albaran"), fb::Value(m.Albaran)},
         {QStringLiteral("Codigo"), fb::Value(qint32(1))},
         {QStringLiteral("Proveedor"), fb::Value(kProveedor)},
         {QStringLiteral("Denominacion"), fb::Value(kDenominacion)},
         {QStringLiteral("FechaDocumento"), fb::Value(QString(m.Fecha).remove(u'/'))},
         {QStringLiteral("FechaAlb"), fb::Value(fechaAlb)},
         {QStringLiteral("Periodo"), fb::Value(ap.Periodo)},
         {QStringLiteral("FormaPago"), fb::Value(qint32(1))},
         {QStringLiteral("Almacen"), fb::Value(qint32(TIBFunciones::TextoToEntero(ap.AlmacenUsuario)))}});

    // c is a copy of each built line, so the Documento column can be appended and the row moved
    // into InsertaLinea.
    for (filas::Columnas c : {Linea(m, m.Origen, m.NombreOrigen, -m.Unidades, m.CentroCosteOrigen),
                              Linea(m, m.Destino, m.NombreDestino.left(40), m.Unidades, m.CentroCosteDestino)}) {
        c.emplace_back(QStringLiteral("Documento"), fb::Value(documento));
        DocumentosCompras::InsertaLinea(tr.transaction(), std::move(c));
    }
    // The commit happens only after the header and both lines are in. An exception before it
    // leaves the guard to undo everything, including the key taken.
    tr.commit();
    return documento;
}

void ReglasRepuestos::GrabaEdicion(const TMovimientoRepuesto& Movimiento) {
    const TMovimientoRepuesto& m = Movimiento;
    // An edit uses DataFactu's own transaction, not TProcesos. The header is not written, so
    // changes to Albaran or Fecha in Movimiento are not saved.
    fb::TransactionGuard tr(modulos_.DMFactu().DataFactu);
    // Each update must touch exactly one row; zero rows, or more than one, aborts the whole edit.
    const auto actualiza = [&](double primario, const filas::Columnas& c) {
        // A line someone removed meanwhile would be "saved" into nothing.
        if (DocumentosCompras::ActualizaLinea(tr.transaction(), primario, c) != 1)
            throw fb::Error(QStringLiteral("Línea de Repuestos No Encontrada ..."));
    };
    actualiza(m.PrimarioOrigen, Linea(m, m.Origen, m.NombreOrigen.left(40), -m.Unidades, m.CentroCosteOrigen));
    actualiza(m.PrimarioDestino, Linea(m, m.Destino, m.NombreDestino, m.Unidades, m.CentroCosteDestino));
    // The commit happens only when both lines were found and updated.
    tr.commit();
}
