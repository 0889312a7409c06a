/*
 * Decides, from plain values alone, what a purchase document may take. It covers whether a typed
 * delivery-note or entry number is accepted, refused or drawn from its series, and what an edit or
 * a new line needs given the accounting, payment and closing state. It also completes the header's
 * dates, picks a line's VAT class and former rate, converts quantities between square metres,
 * pieces, boxes, pallets and weight, and derives a price from a currency or a capacity. Lookups
 * arrive as callbacks, so nothing here touches the database.
 */
#include "ClienteServidor/Facturacion/negocio/compras/ReglasCompras.h"

#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Value.h"

namespace ReglasCompras {

namespace {

bool Vacio(const QString& t) { return t.trimmed().isEmpty(); }

double R2(double v) { return FuncionesTexto::Redondea(v, 2); }

// A quantity as the screen reads it before converting it: its whole part.
double Entero(double v) { return static_cast<double>(static_cast<qint64>(v)); }

TNumeroTecleado Rechazo(const QString& Valor, const char* Mensaje) {
    return {false, Valor, QString::fromUtf8(Mensaje)};
}

}  // namespace

// Looks at characters 2 to 6 of the trimmed number: "A00012" has counter 12, while "A00000" has
// none.
bool TieneContador(const QString& Numero) { return FuncionesTexto::TextoToEntero(Numero.trimmed().mid(1, 5)) != 0; }

TNumeroTecleado ValidaAlbaran(const QString& Valor, bool Insertando, const QString& Recordado,
                              const CodigoDeNumero& Existente, const UltimoDeSerie& Ultimo) {
    const QString v = Valor.trimmed();
    if (v.isEmpty()) return {true, v, {}};
    // When only a series is typed, as "B" or "B00000", the number after the series' highest is
    // stored, and no existence check is made on it.
    if (!TieneContador(v)) return {true, FuncionesTexto::SiguienteDocumento(Ultimo(v.left(1))), {}};
    // An edited header that keeps its remembered number skips the existence check.
    const bool otro = Insertando || v != Recordado.trimmed();
    if (otro && Existente(v)) return Rechazo(v, "Albaran ya Existe ...");
    return {true, v, {}};
}

TNumeroTecleado ValidaEntrada(const QString& Valor, bool Insertando, const QString& Recordado, const QString& Albaran,
                              qint32 Codigo, const CodigoDeNumero& Existente, const UltimoDeSerie& Ultimo) {
    const QString v = Valor.trimmed();
    // A blank entry is refused only when the delivery note is blank too.
    if (v.isEmpty()) {
        if (Vacio(Albaran)) return Rechazo(v, "Albarán o Entrada Obligatorios ...");
        return {true, v, {}};
    }
    if (!TieneContador(v)) return {true, FuncionesTexto::SiguienteDocumento(Ultimo(v.left(1))), {}};
    if (Insertando) {
        if (Existente(v)) return Rechazo(v, "Entrada ya Existe ...");
        return {true, v, {}};
    }
    // When editing, the remembered number passes and an unknown number passes. A number of another
    // supplier is refused, and one of the same supplier passes only when this header carries a
    // delivery note.
    if (v == Recordado.trimmed()) return {true, v, {}};
    const std::optional<qint32> codigo = Existente(v);
    if (!codigo) return {true, v, {}};
    if (*codigo != Codigo) return Rechazo(v, "Distinto Código Proveedor ...");
    // A delivery note joins the invoice of its own supplier.
    if (!Vacio(Albaran)) return {true, v, {}};
    return Rechazo(v, "Ya Existe una Entrada con este Número ...");
}

TEdicionCompras EdicionCabecera(const TEstadoDocumentoCompras& e, bool ModificaCerrada) {
    auto con = [](AccionEdicion a, const char* m) { return TEdicionCompras{a, QString::fromUtf8(m)}; };
    // The tests run in this order, so a closed accounting outranks every other state; a closed
    // document under the user's right comes back as Reabre with an empty message.
    if (e.ContabilidadCerrada) return con(AccionEdicion::Rechaza, "Contabilidad CERRADA ...");
    if (Vacio(e.Albaran) && Vacio(e.Entrada))
        return con(AccionEdicion::Rechaza, "Operación no Aplicable, Albaran y Entrada no Validos ...");
    if (e.Contabilizada || e.ConPagos) {
        if (!ModificaCerrada)
            return con(AccionEdicion::Rechaza, "Factura Contabilizada, Usuario no Autorizado a Modificar ...");
        // The message box breaks the lines where the text has its carriage returns.
        return con(AccionEdicion::Confirma,
                   "Factura Actualmente Contabilizada, o con Pagos en Circulación, si Ud. la Modifica, tenga en "
                   "cuenta que, \ndeberá ajustar la Contabilidad y la Tesoreria de dicha Factura \ncon arreglo a "
                   "las modificaciones efectuadas ... Esta Ud. Seguro");
    }
    if (e.Cerrado) {
        if (!ModificaCerrada) return con(AccionEdicion::Rechaza, "Factura Cerrada, Operacion no Aplicable ...");
        return con(AccionEdicion::Reabre, "");
    }
    return {};
}

TEdicionCompras InsercionLinea(const TEstadoDocumentoCompras& e) {
    // Unlike EdicionCabecera, there is no number check and no user right: an accounted or paid
    // document is always refused, and a closed one always asks to reopen.
    if (e.ContabilidadCerrada) return {AccionEdicion::Rechaza, QStringLiteral("Contabilidad CERRADA ...")};
    if (e.Contabilizada || e.ConPagos)
        return {AccionEdicion::Rechaza,
                QStringLiteral("Imposible Eliminar Registro, DESCONTABILICE para poder BORRAR ...")};
    if (e.Cerrado) return {AccionEdicion::Reabre, {}};
    return {};
}

TFechasCompras CompletaFechas(const QString& FechaDocumento, const QString& Periodo, const QString& Albaran,
                              const QString& Entrada, const QDate& FechaAlbAnterior) {
    QDate completa;
    const QString texto = FuncionesFechas::CompletaFecha(FechaDocumento.trimmed(), Periodo);
    // A blank result from CompletaFecha leaves the date invalid.
    if (!texto.isEmpty()) completa = fb::Value::parseDateTime(texto).date();
    TFechasCompras f;
    // Without an entry, only FechaAlb is set and FechaFra stays invalid. With an entry, the
    // previous note date is kept, and it is filled from the typed date only when it was invalid
    // and a note number exists; FechaFra then takes the typed date.
    if (Vacio(Entrada)) {
        f.FechaAlb = completa;
        return f;
    }
    f.FechaAlb = FechaAlbAnterior;
    if (!f.FechaAlb.isValid() && !Vacio(Albaran)) f.FechaAlb = completa;
    f.FechaFra = completa;
    return f;
}

QString AsignaTipoIva(double Iva, const TTiposIva& Tipos) {
    QString tipo;
    // Later tests override earlier ones. With configured rates {21, 10, 4, 0, 0}, 10 gives "2". A
    // rate of 0 matches classes 4 and 5 in the loop, but the last test makes it "0". A rate of 7
    // matches nothing and gives an empty class.
    if (Iva == 8) tipo = QStringLiteral("1");
    if (Iva == 18) tipo = QStringLiteral("2");
    for (int k = 0; k < 5; ++k)
        if (Tipos.Iva[k] == Iva) tipo = QString::number(k + 1);
    if (Iva == 0) tipo = QStringLiteral("0");
    return tipo;
}

bool IvaLineaValido(double Iva, const TTiposIva& Tipos) { return !AsignaTipoIva(Iva, Tipos).isEmpty(); }

QDate UltimoDiaIvaAnterior() { return QDate(2012, 8, 31); }

double IvaAnterior(double Iva, const QDate& FechaFra) {
    // A document dated after the last day of the former rates, or one with no date, keeps the
    // article's rate.
    if (!FechaFra.isValid() || FechaFra > UltimoDiaIvaAnterior()) return Iva;
    if (Iva == 21) return 18;
    if (Iva == 10) return 8;
    return Iva;
}

void ConvierteMetros(TCantidadesLinea& l, const TFactoresArticulo& a, bool Insertando) {
    // The units follow the metres in every case; the conversions below run only while inserting.
    l.Unidades = l.TotalUnidades = l.MetrosCuadrados;
    if (!Insertando) return;
    // Each step takes the whole part of the result before it, and a zero factor leaves its field
    // as it was for the next step to use. For example, 10.7 m² at 11.11 pieces per metre gives
    // 111.1 pieces. At 8 pieces per box, 111 / 8 = 13.875, stored as 13.88. At 50 boxes per
    // pallet, 13 / 50 = 0.26, and at a weight of 20, 13 × 20 = 260.
    if (a.PiezasMetro != 0) l.Piezas = R2(Entero(l.MetrosCuadrados) * a.PiezasMetro);
    if (a.PiezasCaja != 0) l.Cajas = R2(Entero(l.Piezas) / a.PiezasCaja);
    if (a.CajasPalet != 0) l.Palets = R2(Entero(l.Cajas) / a.CajasPalet);
    if (a.Peso != 0) l.Peso = R2(Entero(l.Cajas) * a.Peso);
}

void ConviertePiezas(TCantidadesLinea& l, const TFactoresArticulo& a, bool Insertando) {
    l.Unidades = l.TotalUnidades = l.Piezas;
    if (!Insertando) return;
    // Boxes need both pieces per metre and pieces per box; here the weight comes from the pieces,
    // not from the boxes.
    if (a.PiezasMetro != 0 && a.PiezasCaja != 0) l.Cajas = R2(Entero(l.Piezas) / a.PiezasCaja);
    if (a.CajasPalet != 0) l.Palets = R2(Entero(l.Cajas) / a.CajasPalet);
    if (a.Peso != 0) l.Peso = R2(Entero(l.Piezas) * a.Peso);
}

void UnidadesEnvase(TCantidadesLinea& l, const TFactoresArticulo& a) {
    const QString f = l.Factor.trimmed();
    // The factor is compared trimmed and then replaced by the article's unit name: 3 pallets at
    // 1.44 per box and 40 boxes per pallet give 3 × 1.44 × 40 = 172.8 units.
    if (f == QLatin1String("Cajas")) {
        l.Factor = a.NombreUnidades;
        l.Unidades = l.Unidades * a.MetrosCaja;
    } else if (f == QLatin1String("Palets")) {
        l.Factor = a.NombreUnidades;
        l.Unidades = l.Unidades * a.MetrosCaja * a.CajasPalet;
    }
}

double PrecioDesdeDivisa(double Precio, double PrecioDivisa, double Cambio) {
    // A rate of 0 would make the price infinite: the price stays as it was.
    if (PrecioDivisa == 0 || Cambio == 0) return Precio;
    // For example, 100 in currency at a rate of 1.1 gives 90.91.
    return R2(PrecioDivisa / Cambio);
}

double PrecioCapacidad(double Precio, double Capacidad, double PrecioCapacidad, double Unidades) {
    // The units cancel out: capacity 1.5, 4 units and 2 per unit of capacity give 1.5 × 4 × 2 / 4
    // = 3. A zero in any of the three keeps the price.
    if (Capacidad == 0 || PrecioCapacidad == 0 || Unidades == 0) return Precio;
    return Capacidad * Unidades * PrecioCapacidad / Unidades;
}

}  // namespace ReglasCompras
