// Events of the sales and purchase datasets: a new line takes its header's key and every line
// works out its amounts before it is posted, a new header takes the user's warehouse, and dates
// kept as short text show with separators while browsing.
#include <QCoreApplication>
#include <QFileInfo>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/LineasFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ConjuntosFactu.h"
#include "IBObjetos/core/TIBFunciones.h"

namespace {

// A header that was never opened has no fields yet: its key reads as null, as of a closed one.
fb::Value ClaveCabecera(const fb::DataSet& cabecera) {
    const fb::Field* f = cabecera.findField(QStringLiteral("Documento"));
    return f ? f->value() : fb::Value();
}

}  // namespace

LineasFactu::LineasFactu(ConjuntosFactu& Conjuntos, NumeracionFactu& Numeracion)
    : conjuntos_(Conjuntos), numeracion_(Numeracion) {
    EnlazaEventos();
}

void LineasFactu::EnlazaEventos() {
    LineasFactu& m = *this;
    m.conjuntos_.FLinVentas.beforePost = [&m](fb::DataSet& d) { m.FLinVentasBeforePost(d); };
    m.conjuntos_.FLinCompras.beforePost = [&m](fb::DataSet& d) { m.FLinComprasBeforePost(d); };
    m.conjuntos_.FTemLinCompras.beforePost = [&m](fb::DataSet& d) { m.FLinComprasBeforePost(d); };
    m.conjuntos_.FTickets.beforePost = [&m](fb::DataSet& d) { m.FTicketsBeforePost(d); };
    m.conjuntos_.FCabVentas.afterInsert = [&m](fb::DataSet& d) { m.FCabVentasAfterInsert(d); };
    m.conjuntos_.FCabCompras.afterInsert = [&m](fb::DataSet& d) { m.FCabComprasAfterInsert(d); };
    m.conjuntos_.FTemCabCompras.afterInsert = [&m](fb::DataSet& d) { m.FCabComprasAfterInsert(d); };

    EnlazaTextoCampo(m.conjuntos_.FCabVentas, QStringLiteral("FechaDocumento"),
                     [&m](const fb::Field& f) { return m.FCabVentasFECHADOCUMENTOGetText(f); });
    EnlazaTextoCampo(m.conjuntos_.FCabCompras, QStringLiteral("FechaDocumento"),
                     [&m](const fb::Field& f) { return m.FCabComprasFECHADOCUMENTOGetText(f); });
    EnlazaTextoCampo(m.conjuntos_.FLinVentas, QStringLiteral("Fecha"),
                     [&m](const fb::Field& f) { return m.FLinVentasFECHAGetText(f); });
    EnlazaTextoCampo(m.conjuntos_.FRecibosTesoreria, QStringLiteral("Vencimiento"),
                     [&m](const fb::Field& f) { return m.FRecibosTesoreriaVENCIMIENTOGetText(f); });
    EnlazaTextoCampo(m.conjuntos_.FCabCompras, QStringLiteral("SuFecha"),
                     [&m](const fb::Field& f) { return m.FCabComprasSUFECHAGetText(f); });
}

void LineasFactu::EnlazaTextoCampo(fb::DataSet& DataSet, const QString& Campo,
                                std::function<QString(const fb::Field&)> Texto) {
    QObject::connect(&DataSet, &fb::DataSet::stateChanged, &DataSet, [&DataSet, Campo, Texto] {
        if (fb::Field* f = DataSet.findField(Campo))
            f->onGetText = [Texto](const fb::Field& campo, bool) { return Texto(campo); };
    });
}

bool LineasFactu::ProgramaTraspaso() {
    const QString programa = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return programa.toUpper().contains(QLatin1String("TRASPASO"));
}

void LineasFactu::FLinVentasBeforePost(fb::DataSet&) {
    if (!ProgramaTraspaso() && conjuntos_.FLinVentas.state() == fb::DataSetState::Insert)
        conjuntos_.FLinVentas.fieldByName(QStringLiteral("Documento")).setValue(ClaveCabecera(conjuntos_.FCabVentas));
    CalculaLineaVentas(conjuntos_.FLinVentas);
}

void LineasFactu::FLinComprasBeforePost(fb::DataSet&) {
    // Whichever of the two purchase line datasets posts, the line worked out is FLinCompras'.
    if (conjuntos_.FLinCompras.state() == fb::DataSetState::Insert)
        conjuntos_.FLinCompras.fieldByName(QStringLiteral("Documento")).setValue(ClaveCabecera(conjuntos_.FCabCompras));
    CalculaLineaCompras(conjuntos_.FLinCompras);
}

void LineasFactu::FTicketsBeforePost(fb::DataSet&) { CalculaLineaTicket(); }

QString LineasFactu::AlmacenCabeceraVentas(const QString& almacenUsuario, const QString& peluqueria) {
    // The hairdresser variant leaves the warehouse of a new sales header empty.
    if (TIBFunciones::TextoToEntero(almacenUsuario) == 0 || peluqueria == QLatin1String("Si")) return {};
    return almacenUsuario;
}

QString LineasFactu::AlmacenCabeceraCompras(const QString& almacenUsuario) {
    // The warehouse column is a number: a text that is none is left out rather than failing the
    // insert of the header.
    const QString almacen = almacenUsuario.trimmed();
    bool numero = false;
    almacen.toLongLong(&numero);
    return numero ? almacen : QString();
}

void LineasFactu::FCabVentasAfterInsert(fb::DataSet&) {
    const QString almacen = AlmacenCabeceraVentas(TAp().AlmacenUsuario, TAp().Peluqueria);
    if (!almacen.isEmpty()) conjuntos_.FCabVentas.fieldByName(QStringLiteral("Almacen")).setString(almacen);
}

void LineasFactu::FCabComprasAfterInsert(fb::DataSet&) {
    // Fired by FTemCabCompras too, while FCabCompras may be only browsing: then there is no new
    // header to fill, and writing would fail the other dataset's insert.
    if (!LineaEditable(conjuntos_.FCabCompras)) return;
    const QString almacen = AlmacenCabeceraCompras(TAp().AlmacenUsuario);
    if (!almacen.isEmpty()) conjuntos_.FCabCompras.fieldByName(QStringLiteral("Almacen")).setString(almacen);
}

QString LineasFactu::TextoFechaPares(const QString& texto, int pares, fb::DataSetState estado) {
    if (texto.isEmpty()) return {};
    if (estado == fb::DataSetState::Browse) {
        QStringList partes;
        for (int i = 0; i < pares; ++i) partes << texto.mid(2 * i, 2);
        return partes.join(QLatin1Char('/'));
    }
    if (estado == fb::DataSetState::Edit) return texto.left(2 * pares);
    return texto;
}

QString LineasFactu::TextoFechaCorta(const fb::Value& valor, fb::DataSetState estado) {
    if (valor.isNull()) return {};
    const QString texto = valor.asDate().toString(QStringLiteral("dd/MM/yy"));
    if (estado == fb::DataSetState::Browse) return texto;
    return TIBFunciones::Reemplaza(texto, QStringLiteral("/"), QString());
}

QString LineasFactu::FCabVentasFECHADOCUMENTOGetText(const fb::Field& Sender) {
    return TextoFechaPares(Sender.asString(), 2, conjuntos_.FCabVentas.state());
}

QString LineasFactu::FCabComprasFECHADOCUMENTOGetText(const fb::Field& Sender) {
    return TextoFechaPares(Sender.asString(), 2, conjuntos_.FCabCompras.state());
}

QString LineasFactu::FLinVentasFECHAGetText(const fb::Field& Sender) {
    return TextoFechaPares(Sender.asString(), 2, conjuntos_.FLinVentas.state());
}

QString LineasFactu::FRecibosTesoreriaVENCIMIENTOGetText(const fb::Field& Sender) {
    return TextoFechaCorta(Sender.value(), conjuntos_.FRecibosTesoreria.state());
}

QString LineasFactu::FCabComprasSUFECHAGetText(const fb::Field& Sender) {
    return TextoFechaCorta(Sender.value(), conjuntos_.FCabCompras.state());
}
