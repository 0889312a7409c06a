/*
 * Holds no state besides the data module and the PedidosVentas service. Two static tables map grid
 * column names to their checks: the number columns to their refusal texts and the kind that needs
 * them, and the coded columns to a search kind and a refusal text. Number checks propose and look
 * up numbers through PedidosVentas. Codes, customer references and vehicles are read through
 * LecturasPedidos on the module's DataFactu. Dates are "ddmm" or "ddmmyy" text with any slashes
 * removed, set in the period's year or century. An empty TCampoCabecera accepts; Rechazo refuses,
 * with or without a text.
 */
#include "ClienteServidor/Facturacion/orders/ReglasCabeceraPedidos.h"

#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/LecturasPedidos.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"

namespace {

// A number made only of spaces counts as empty.
bool Vacio(const QString& t) { return t.trimmed().isEmpty(); }

// Trims the text and removes every '/'. For example, "12/03" becomes "1203".
QString SinBarras(const QString& fecha) {
    QString t = fecha.trimmed();
    t.remove(u'/');
    return t;
}

// How each number column is checked.
struct Numeracion {
    const char* Columna;
    const char* YaExiste;
    const char* Obligatorio;  // null: no kind needs it
    TTipoPedido Tipo;         // the kind that needs it
};

// The enum's value is the row index, so row i serves TNumeroPedido value i. The rows must keep the
// enum's order.
const Numeracion& DeColumna(TNumeroPedido c) {
    // MODELO and ORDEN have no mandatory text, so ValidaNumero's mandatory step never refuses
    // them. Their empty case is refused earlier.
    static const Numeracion kNumeros[] = {
        {"PEDIDO", "Pedido ya Existe ...",
         "Pedido OBLIGATORIO ...", TTipoPedido::Pedido},
        {"PRESUPUESTO", 
         "Presupuesto ya Existe ...", "Presupuesto OBLIGATORIA ...", TTipoPedido::Presupuesto},
        {"MODELO", "Modelo ya Existe ...", nullptr,
         TTipoPedido::Modelo},
        {"ORDEN", "Orden ya Existe ...", nullptr,
         TTipoPedido::OrdenReparacion},
        {"PROFORMA", "Proforma ya Existe ...",
         "Proforma OBLIGATORIA ...", TTipoPedido::Proforma},
        {"RESERVA",  "Reserva ya Existe ...",
         "Reserva OBLIGATORIA ...", TTipoPedido::Reserva},
    };
    return kNumeros[static_cast<int>(c)];
}

// Busqueda is the search kind that TipoBusquedaColumna returns. REPRESENTANTE and COLABORADOR
// share kind 10.
struct ColumnaCodigo {
    const char* Columna;
    int Busqueda;
    const char* Rechazo;
};

// The tables behind them are the orders service's.
const ColumnaCodigo kColumnasCodigo[] = {
    {"ALMACEN", 9, "Almacen No Valido"},
    {"FORMAPAGO", 1, "Forma de Pago No Valida"},
    {"REPRESENTANTE", 10, "Representante No Valido"},
    {"COLABORADOR", 10, "Colaborador No Valido"},
    {"CENTROCOSTE", 20, "Centro Coste No Valido"},
    {"ZONAVENTA", 21, "Zona de Venta No Valido"},
    {"AGENCIATTE", 23, "Agencia de TTe No Valida"},
    {"DIVISA", 22, "Divisa No Valida"},
    {"FORMATO", 78, "Formato No Valida"},
};

// Trims and upper-cases before a linear scan, so " formapago " finds FORMAPAGO. Returns null for
// any other name.
const ColumnaCodigo* BuscaColumna(const QString& Columna) {
    const QString c = Columna.trimmed().toUpper();
    for (const ColumnaCodigo& e : kColumnasCodigo)
        if (c == QLatin1String(e.Columna)) return &e;
    return nullptr;
}

}  // namespace

ReglasCabeceraPedidos::ReglasCabeceraPedidos(TDMFactu& dm, PedidosVentas pedidos) : dm_(dm), pedidos_(pedidos) {}

// ---------------------------------------------------------------------------------------------
// Numbers

bool ReglasCabeceraPedidos::ColumnaNumero(const QString& Columna, TNumeroPedido& c) {
    const QString nombre = Columna.trimmed().toUpper();
    // Tries every value from 0 up to Reserva. c is written only on a match.
    for (int i = 0; i <= static_cast<int>(TNumeroPedido::Reserva); ++i) {
        if (nombre == QLatin1String(DeColumna(static_cast<TNumeroPedido>(i)).Columna)) {
            c = static_cast<TNumeroPedido>(i);
            return true;
        }
    }
    return false;
}

QString ReglasCabeceraPedidos::YaExiste(TNumeroPedido c) { return QString::fromLatin1(DeColumna(c).YaExiste); }

TCampoCabecera ReglasCabeceraPedidos::ValidaNumero(TNumeroPedido c, QString& Numero, const TContextoNumero& x) {
    const Numeracion& n = DeColumna(c);
    Numero = Numero.trimmed();
    const bool vacio = Numero.isEmpty();
    // MODELO and ORDEN may never be empty. They are refused with no text and no box.
    if (vacio && (c == TNumeroPedido::Modelo || c == TNumeroPedido::Orden)) return TCampoCabecera::Rechazo();
    // An empty RESERVA is refused only when the header has no quote, proforma or order number
    // either.
    if (vacio && c == TNumeroPedido::Reserva && Vacio(x.Presupuesto) && Vacio(x.Proforma) && Vacio(x.Pedido))
        return TCampoCabecera::Rechazo();

    // The series alone (or with zeros): the next number of the series over all periods.
    if (!vacio && FuncionesTexto::TextoToReal(Numero.mid(1, 5)) == 0) {
        // mid(1, 5) is the counter after the one-letter series. For "A00000" the counter reads 0,
        // so the cell text becomes ProponeNumero(c, "A"). The result is accepted without the
        // existence check.
        try {
            Numero = pedidos_.ProponeNumero(c, Numero.left(1));
        } catch (const FuncionesTexto::ErrorSerieAgotada& e) {
            // When the series is used up, the refusal carries the exception's text and Numero
            // keeps the typed value.
            return TCampoCabecera::Rechazo(e.mensaje());
        }
        return {};
    }

    if (!vacio) {
        // Existence is checked only while inserting, or when the trimmed number differs from the
        // one at the edit's start. Posting a header again with its own number is therefore not
        // refused.
        const bool comprueba = x.Estado == TEstadoCabecera::Insertando || Numero != x.Anterior.trimmed();
        if (comprueba && pedidos_.ExisteNumero(c, Numero)) return TCampoCabecera::Rechazo(QString::fromUtf8(n.YaExiste));
        return {};
    }

    // Reached only with an empty number. For example, an empty PEDIDO on a Pedido-kind header
    // shows "Pedido OBLIGATORIO ..." and refuses without text, because the box was already shown.
    if (n.Obligatorio && x.Tipo == n.Tipo) {
        core::mensaje(core::TipoMensaje::Aviso, QString::fromUtf8(n.Obligatorio));
        return TCampoCabecera::Rechazo();
    }
    // An empty proforma is also refused when there is no quote and the grid has neither a Reserva
    // column nor a visible Pedido column.
    if (c == TNumeroPedido::Proforma && Vacio(x.Presupuesto) && !x.ConReserva && !x.PedidoVisible) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Datos Obligatorios ... "));
        return TCampoCabecera::Rechazo();
    }
    return {};
}

// ---------------------------------------------------------------------------------------------
// Coded columns

int ReglasCabeceraPedidos::TipoBusquedaColumna(const QString& Columna) {
    const ColumnaCodigo* col = BuscaColumna(Columna);
    return col ? col->Busqueda : -1;
}

TCampoCabecera ReglasCabeceraPedidos::ValidaCodigoColumna(const QString& Columna, const QString& Codigo) {
    const ColumnaCodigo* col = BuscaColumna(Columna);
    // A column outside the table is accepted without any read.
    if (!col) return {};
    // The format's code is text; the others are whole numbers, an empty one 0.
    const fb::Value codigo = QLatin1String(col->Columna) == QLatin1String("FORMATO")
                                 ? fb::Value(Codigo.trimmed())
                                 : fb::Value(static_cast<qint64>(FuncionesTexto::TextoToEntero(Codigo)));
    // Builds a new LecturasPedidos over DataFactu on each call. For example, FORMAPAGO "7" is
    // looked up as the integer 7, and any match accepts.
    if (pedidos::LecturasPedidos(dm_.DataFactu).ExisteCodigoCabecera(QLatin1String(col->Columna), codigo)) return {};
    return TCampoCabecera::Rechazo(QString::fromUtf8(col->Rechazo));
}

TCampoCabecera ReglasCabeceraPedidos::ValidaReferenciaCliente(qint32 Codigo, qint32& FormaPago) {
    const auto r = pedidos::LecturasPedidos(dm_.DataFactu).LeeReferenciaCliente(Codigo);
    // A missing reference, or one with code 0, is refused. A reference whose payment method is 0
    // leaves FormaPago untouched.
    if (!r || r->Codigo == 0) return TCampoCabecera::Rechazo(QStringLiteral("Referencia Cliente No Valida"));
    if (r->FormaPago != 0) FormaPago = r->FormaPago;
    return {};
}

TCampoCabecera ReglasCabeceraPedidos::ValidaVehiculo(qint32 Flota, qint32& Codigo, QString& Matricula) {
    const auto v = pedidos::LecturasPedidos(dm_.DataFactu).LeeVehiculo(Flota);
    if (!v) return TCampoCabecera::Rechazo(QStringLiteral("Vehiculo No Valido"));
    // Codigo is overwritten only when the vehicle has a customer. Matricula is always overwritten,
    // even with an empty plate.
    if (v->Cliente != 0) Codigo = v->Cliente;
    Matricula = v->Matricula;
    return {};
}

TCampoCabecera ReglasCabeceraPedidos::ValidaOperario(qint32 Operario) {
    // Any non-zero operator is accepted with no lookup.
    if (Operario != 0) return {};
    core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Operario NO CORRECTO ..."));
    return TCampoCabecera::Rechazo();
}

// ---------------------------------------------------------------------------------------------
// Customer

QString ReglasCabeceraPedidos::Observaciones(const TClientePedido& c) {
    if (!FuncionesTexto::EsSi(c.VerObservaciones)) return QString();
    // The four lines are joined with '\r', and empty ones still add their separator. The whole
    // text is cut to 255 characters.
    return QStringList{c.Obs1, c.Obs2, c.Obs3, c.Obs4}.join(QLatin1Char('\r')).left(255);
}

// ---------------------------------------------------------------------------------------------
// Dates

QDate ReglasCabeceraPedidos::FechaDelPeriodo(const QString& Fecha, const QString& Periodo) {
    // The year comes from the period's last four characters. With a period ending in 2024, "15/03"
    // gives 15 March 2024, and "150325" gives 2024/100*100 + 25, so 15 March 2025. Any other
    // length gives an invalid date.
    const QString t = SinBarras(Fecha);
    const int ano = FuncionesTexto::TextoToEntero(Periodo.right(4));
    const int dia = FuncionesTexto::TextoToEntero(t.left(2)), mes = FuncionesTexto::TextoToEntero(t.mid(2, 2));
    if (t.size() == 4) return QDate(ano, mes, dia);
    if (t.size() == 6) return QDate(ano / 100 * 100 + FuncionesTexto::TextoToEntero(t.mid(4, 2)), mes, dia);
    return QDate();
}

// Accepts only four characters once slashes are removed. For example, "29/02" with a period ending
// in 2023 gives an invalid QDate and is refused.
TCampoCabecera ReglasCabeceraPedidos::ValidaFecha(const QString& Fecha, const QString& Periodo) {
    // A day the period's year lacks (29/02) could not be stored as the order's date.
    if (!FuncionesFechas::EsFecha(SinBarras(Fecha)) || SinBarras(Fecha).size() != 4 ||
        !FechaDelPeriodo(Fecha, Periodo).isValid())
        return TCampoCabecera::Rechazo(QStringLiteral("Fecha Incorrecta ..."));
    return {};
}

// An empty delivery date is accepted. Otherwise it needs six characters, set in the century of
// 2000, so "290225" (29 February 2025) is refused.
TCampoCabecera ReglasCabeceraPedidos::ValidaFechaEntrega(const QString& FechaEntrega) {
    const QString t = SinBarras(FechaEntrega);
    if (t.isEmpty()) return {};
    if (!FuncionesFechas::EsFecha(t) || t.size() != 6 || !FechaDelPeriodo(t, QStringLiteral("2000")).isValid())
        return TCampoCabecera::Rechazo(QStringLiteral("Fecha Incorrecta ..."));
    return {};
}

// For example, 5 March gives "0503".
QString ReglasCabeceraPedidos::FechaInicial(const QDate& Hoy) { return Hoy.toString(QStringLiteral("ddMM")); }

// Adds the period's last two characters. For example, 5 March with a period ending in 2024 gives
// "050324"; repair orders get an empty date.
QString ReglasCabeceraPedidos::FechaEntregaInicial(const QDate& Hoy, const QString& Periodo, TTipoPedido Tipo) {
    if (Tipo == TTipoPedido::OrdenReparacion) return QString();
    return FechaInicial(Hoy) + Periodo.right(2);
}

// ---------------------------------------------------------------------------------------------
// After the post

TTipoPedido ReglasCabeceraPedidos::TipoTrasGrabar(TTipoPedido Tipo, const TNumerosPedido& n) {
    // Any kind other than these four is returned unchanged.
    if (Tipo != TTipoPedido::Pedido && Tipo != TTipoPedido::Presupuesto && Tipo != TTipoPedido::Proforma &&
        Tipo != TTipoPedido::Reserva)
        return Tipo;
    // The last non-empty number wins, in the order Presupuesto, Proforma, Pedido, Reserva. With a
    // quote and an order number both filled, the kind becomes Pedido.
    if (!Vacio(n.Presupuesto)) Tipo = TTipoPedido::Presupuesto;
    if (!Vacio(n.Proforma)) Tipo = TTipoPedido::Proforma;
    if (!Vacio(n.Pedido)) Tipo = TTipoPedido::Pedido;
    if (!Vacio(n.Reserva)) Tipo = TTipoPedido::Reserva;
    return Tipo;
}

bool ReglasCabeceraPedidos::NumerosCambiados(const TNumerosPedido& antes, const TNumerosPedido& ahora) {
    // Only these four numbers are compared, each trimmed, so added trailing spaces are not a
    // change.
    return antes.Presupuesto.trimmed() != ahora.Presupuesto.trimmed() ||
           antes.Pedido.trimmed() != ahora.Pedido.trimmed() || antes.Proforma.trimmed() != ahora.Proforma.trimmed() ||
           antes.Reserva.trimmed() != ahora.Reserva.trimmed();
}
