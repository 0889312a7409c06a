/*
 * Writes single edits to one CabVentas row, found by its Documento key. Each public function
 * builds a list of column name and value pairs. Actualiza turns that list into one update
 * statement whose parameters share the column names, and runs it in the transaction it is given.
 * Escribe wraps that update in fb::runWrite, so each edit is a write transaction of its own.
 * AplicaOrdenOrigen instead puts the header update and the repair-order link in one runWrite.
 * Texto turns empty strings into null before they are bound.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/EdicionCabeceraVentas.h"

#include <QStringList>
#include <utility>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/ventas/CorreccionesDocumentoVentas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace EdicionCabeceraVentas {

namespace {

using Columnas = std::vector<std::pair<QString, fb::Value>>;

// An empty text is stored as null, as the header's dataset stores what its grid leaves empty.
fb::Value Texto(const QString& t) { return t.isEmpty() ? fb::Value::null() : fb::Value(t); }

// "update CabVentas set c = :c, ... where Documento = :InDocumento": the names are this file's own.
void Actualiza(fb::Transaction& t, double Documento, const Columnas& c) {
    // Each column becomes "name = :name"; for example, {Obs1, Obs2} gives "Obs1 = :Obs1, Obs2 =
    // :Obs2". Every caller here passes at least one column.
    QStringList asignaciones;
    for (const auto& [nombre, valor] : c) asignaciones << nombre + QStringLiteral(" = :") + nombre;
    fb::Statement s(t.database(), &t);
    s.setSql(QStringList{QStringLiteral("update CabVentas set ") + asignaciones.join(QStringLiteral(", ")),
                         QStringLiteral(" where Documento = :InDocumento")});
    // Because each parameter carries its column's name, each value is bound to the assignment
    // built for it above.
    for (const auto& [nombre, valor] : c) s.param(nombre).setValue(valor);
    s.param(QStringLiteral("InDocumento")).setDouble(Documento);
    s.execQuery();
}

void Escribe(fb::Attachment& db, double Documento, const Columnas& c) {
    // Actualiza runs inside the transaction that runWrite provides, and runWrite decides whether
    // that transaction is committed or rolled back.
    fb::runWrite(db, [&](fb::Transaction& t) { Actualiza(t, Documento, c); });
}

}  // namespace

void AplicaOrdenOrigen(fb::Attachment& db, double Documento, const QString& Orden, const QString& Factura) {
    fb::runWrite(db, [&](fb::Transaction& t) {
        // The Pedido change and EnlazaOrden share one transaction. The header and the repair
        // orders are therefore changed together or not at all.
        Actualiza(t, Documento, {{QStringLiteral("Pedido"), Texto(Orden)}});
        CorreccionesDocumentoVentas::EnlazaOrden(t, Orden, Factura);
    });
}

void CambiaDenominacion(fb::Attachment& db, double Documento, const QString& Denominacion) {
    Escribe(db, Documento, {{QStringLiteral("Denominacion"), Texto(Denominacion)}});
}

void CambiaFechaAlbaran(fb::Attachment& db, double Documento, const QDate& Fecha) {
    Escribe(db, Documento, {{QStringLiteral("FechaAlb"), fb::Value(Fecha)}});
}

void GrabaObservaciones(fb::Attachment& db, double Documento, const std::array<QString, 4>& Obs) {
    Columnas c;
    // The column names come from i + 1, so Obs[0] goes to Obs1 and Obs[3] goes to Obs4.
    for (int i = 0; i < 4; ++i) c.emplace_back(QStringLiteral("Obs%1").arg(i + 1), Texto(Obs[i]));
    Escribe(db, Documento, c);
}

void GrabaExportacion(fb::Attachment& db, double Documento, const TExportacion& e, double Cambio) {
    Columnas c{{QStringLiteral("CondicionVenta"), Texto(e.CondicionVenta)},
               {QStringLiteral("FormaEnvio"), Texto(e.FormaEnvio)},
               {QStringLiteral("CondicionEntrega"), Texto(e.CondicionEntrega)},
               {QStringLiteral("PuertoSalida"), Texto(e.PuertoSalida)},
               {QStringLiteral("PuertoDestino"), Texto(e.PuertoDestino)},
               {QStringLiteral("Contenedor"), Texto(e.Contenedor)},
               {QStringLiteral("Precinto"), Texto(e.Precinto)},
               {QStringLiteral("PesoBruto"), fb::Value(e.PesoBruto)},
               {QStringLiteral("PesoNeto"), fb::Value(e.PesoNeto)}};
    const char* importes[] = {"ImporteEmbalaje", "ImporteFlete", "Seguro", "ImporteInspeccion"};
    const char* divisas[] = {"EmbalajeDivisa", "FleteDivisa", "SeguroDivisa", "InspeccionDivisa"};
    const double costes[] = {e.Embalaje, e.Flete, e.Seguro, e.Inspeccion};
    for (int i = 0; i < 4; ++i) {
        // Only a rate of exactly 1 treats the four costs as home currency and writes just the
        // Importe columns.
        if (Cambio == 1) {
            c.emplace_back(QLatin1String(importes[i]), fb::Value(costes[i]));
        } else {
            c.emplace_back(QLatin1String(divisas[i]), fb::Value(costes[i]));
            // With any other rate the typed cost goes to the currency column, and the home column
            // takes it divided by the rate, rounded to 2 decimals. For example, Flete 10 at rate 3
            // stores FleteDivisa 10 and ImporteFlete 3.33.
            c.emplace_back(QLatin1String(importes[i]), fb::Value(FuncionesTexto::Redondea(costes[i] / Cambio, 2)));
        }
    }
    c.emplace_back(QStringLiteral("EmpresaTte"), Texto(e.EmpresaTte));
    // The cast drops any fraction toward zero, so 3.7 packages are stored as 3.
    c.emplace_back(QStringLiteral("SumaBultos"), fb::Value(static_cast<qint64>(e.Bultos)));
    c.emplace_back(QStringLiteral("Dimensiones"), Texto(e.Dimensiones));
    c.emplace_back(QStringLiteral("Matricula"), Texto(e.Matricula));
    c.emplace_back(QStringLiteral("Fase"), Texto(e.Fase));
    c.emplace_back(QStringLiteral("Terapeutica"), Texto(e.Terapeutica));
    Escribe(db, Documento, c);
}

void CambiaRepresentante(fb::Attachment& db, double Documento, qint32 Representante) {
    Escribe(db, Documento, {{QStringLiteral("Representante"), fb::Value(Representante)}});
}

void CambiaFormatoFactura(fb::Attachment& db, double Documento, const QString& Formato) {
    // Trimming first means a format of only spaces becomes empty, which Texto stores as null.
    const QString f = Formato.trimmed();
    Escribe(db, Documento, {{QStringLiteral("FormatoFactura"), Texto(f)}});
}

}  // namespace EdicionCabeceraVentas
