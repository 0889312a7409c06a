/*
 * Turns a design's genre and document into the names of its print queries ("sources") and turns a
 * source name into its columns. The kFuentes table gives the header and line sources of each genre
 * and document. Consulta builds a source's statement from the data modules' builders, adding the
 * lines shown here. Columnas prepares that statement in its own read transaction and reads the
 * column aliases. The usual path is FuentesCabecera or FuentesLineas, then Campos, then Consulta
 * and Columnas; every failure ends in an empty list and a logged warning, never an exception.
 */
#include "ClienteServidor/Facturacion/designs/FuentesCampos.h"

#include <functional>
#include <stdexcept>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProdu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/designs/RegistroDisenos.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// One row of the table: a genre, the documents that share its sources, and the header and line
// source names. An empty name means that part has no source.
struct FilaFuentes {
    const char16_t* genero;
    std::initializer_list<const char16_t*> documentos;
    const char16_t* cabecera;  // empty: none
    const char16_t* lineas;
};

// Rows are searched in order and the first match wins. A document may sit under several genres,
// each with its own row: "EtiArticulo" is under both "Ventas" and "Compras". For example,
// ("Ventas", "Recibo") gives TemRecibosVentas for both parts.
const FilaFuentes kFuentes[] = {
    {u"Ventas", {u"Factura", u"Albaran", u"Orden", u"Ticket"}, u"TemCabVentas", u"TemLinVentas"},
    {u"Ventas", {u"Recibo"}, u"TemRecibosVentas", u"TemRecibosVentas"},
    {u"Ventas",
     {u"Pedido", u"Presupuesto", u"OrdenReparacion", u"Proforma"},
     u"TemCabPedidosVentas",
     u"TemLinPedidosVentas"},
    {u"Ventas", {u"OrdenProduccion"}, u"TemCabOrdenPro", u"TemLinOrdenPro"},
    {u"Ventas", {u"EtiArticulo"}, u"EtiArticulo", u""},
    {u"Ventas", {u"EtiCliente"}, u"EtiCliente", u""},
    {u"Compras", {u"Factura", u"Albaran"}, u"TemCabCompras", u"TemLinCompras"},
    {u"Compras", {u"Recibo"}, u"", u"TemRecibosCompras"},
    {u"Compras", {u"Pedido", u"Presupuesto"}, u"TemCabPedidosCompras", u"TemLinPedidosCompras"},
    {u"Compras", {u"Talón", u"Pagaré"}, u"TesoreriaPagos", u"TesoreriaPagos"},
    {u"Compras", {u"CartaPago"}, u"TemCabCartaPago", u"TemLinCartaPago"},
    {u"Compras", {u"EtiArticulo"}, u"EtiArticulo", u""},
    {u"Compras", {u"Orden"}, u"", u"TemLinVentas"},
    {u"Compras", {u"Tercero"}, u"TemCabTercero", u"TemLinTercero"},
    {u"Generico", {u"Carta347"}, u"TemCarta347", u"TemCarta347"},
};

// Returns a pointer into the static table, so it stays valid for the life of the program. The
// result is null when the genre is unknown or the document is not listed under it. Comparisons are
// exact and case-sensitive.
const FilaFuentes* Busca(const QString& genero, const QString& documento) {
    for (const FilaFuentes& f : kFuentes) {
        if (genero != QStringView(f.genero)) continue;
        for (const char16_t* d : f.documentos)
            if (documento == QStringView(d)) return &f;
    }
    return nullptr;
}

// An empty name gives an empty list rather than a list holding one empty entry, so a part without
// a source offers nothing to pick.
QStringList Lista(const char16_t* fuente) {
    const QString s = QString::fromUtf16(fuente);
    return s.isEmpty() ? QStringList() : QStringList{s};
}

// The builders that fill a string list.
SentenciaSQL DeLista(const std::function<void(QStringList&)>& monta) {
    // Wraps the builders that fill a plain QStringList, so every branch of Consulta returns the
    // same SentenciaSQL type.
    SentenciaSQL s;
    monta(s.Lineas);
    return s;
}

using Ventas = TDMFactu::CabeceraVentas;
using Compras = TDMFactu::CabeceraCompras;

}  // namespace

// An unknown genre or document looks the same as a part without a source. For example, ("Compras",
// "Recibo") has no header source, only the line source TemRecibosCompras.
QStringList FuentesCampos::FuentesCabecera(const QString& genero, const QString& documento) {
    const FilaFuentes* f = Busca(genero, documento);
    return f ? Lista(f->cabecera) : QStringList();
}

QStringList FuentesCampos::FuentesLineas(const QString& genero, const QString& documento) {
    const FilaFuentes* f = Busca(genero, documento);
    return f ? Lista(f->lineas) : QStringList();
}

QStringList FuentesCampos::Fuentes(const QString& genero, const QString& documento, TTipoParte parte) {
    // Any part other than tpLinea, the footer included, takes the header list.
    return parte == tpLinea ? FuentesLineas(genero, documento) : FuentesCabecera(genero, documento);
}

std::optional<SentenciaSQL> FuentesCampos::Consulta(const QString& fuente) {
    const QString& f = fuente;
    // Each added condition starts with "and", so it joins the conditions the builder ends with. It
    // has to come before the Group by line that follows it.
    if (f == u"TemCabVentas")
        return DMFactu().MontaSQLCabeceraVentas(Ventas::Documento)
               << QStringLiteral("and Documento < 0")
               << QStringLiteral("Group by C.Periodo, Factura, Albaran, Ticket, Pedido");
    if (f == u"TemLinVentas") return DMFactu().MontaSQLLineasVentas() << QStringLiteral("and Documento < 0");
    if (f == u"TemRecibosVentas") return DMFactu().MontaSQLRecibosVentas();
    if (f == u"TemCabPedidosVentas") return DeLista([](QStringList& l) { DMPedidos().MontaSQLCabPedidoVentas(l); });
    if (f == u"TemLinPedidosVentas") return DeLista([](QStringList& l) { DMPedidos().MontaSQLLinPedidoVentas(l); });
    if (f == u"EtiArticulo") return DMFactu().MontaSQLEtiquetasArticulos();
    if (f == u"EtiCliente") return DMFactu().MontaSQLEtiquetasClientes();
    if (f == u"TemCabOrdenPro") return DeLista([](QStringList& l) { DMProdu().MontaSQLCabOrdenPro(l); });
    if (f == u"TemLinOrdenPro") return DeLista([](QStringList& l) { DMProdu().MontaSQLListaOrdenProduccion(l); });
    if (f == u"TemCabCompras")
        return DMFactu().MontaSQLCabeceraCompras(Compras::Disenador)
               << QStringLiteral("and Documento < 0")
               << QStringLiteral("Group by C.Periodo, Entrada, Albaran, NuestroPedido");
    if (f == u"TemLinCompras") return DMFactu().MontaSQLLineasCompras() << QStringLiteral("and Documento < 0");
    // The payment query sums per supplier and due date: without its grouping the server
    // refuses it and the source would list no field at all.
    if (f == u"TemRecibosCompras" || f == u"TesoreriaPagos")
        return DMFactu().MontaSQLTesoreriaPagos() << QStringLiteral("Group by Grupo, CodigoCuentas, Vencimiento");
    if (f == u"TemCabPedidosCompras") return DeLista([](QStringList& l) { DMPedidos().MontaSQLCabPedidoCompras(l); });
    if (f == u"TemLinPedidosCompras") return DeLista([](QStringList& l) { DMPedidos().MontaSQLLinPedidoCompras(l); });
    // This builder's lines get their grouping added afterwards, as for the payment query above.
    if (f == u"TemCabCartaPago") {
        SentenciaSQL s = DeLista([](QStringList& l) { DMTeso().MontaSQLCabCartaPago(l); });
        return s << QStringLiteral("Group By CodigoCuentas, Codigo, NumeroRemesa, Vencimiento");
    }
    if (f == u"TemLinCartaPago") return DeLista([](QStringList& l) { DMTeso().MontaSQLLinCartaPago(l); });
    if (f == u"TemCarta347") return DeLista([](QStringList& l) { DMConta().MontaSQLCarta347(l); });
    if (f == u"TemCabTercero") return DeLista([](QStringList& l) { DMProdu().MontaSQLCabTerceros(l); });
    if (f == u"TemLinTercero") return DeLista([](QStringList& l) { DMProdu().MontaSQLLinTerceros(l); });
    // Campos logs an unknown source as a warning.
    return std::nullopt;
}

QStringList FuentesCampos::Campos(const QString& fuente) {
    // An empty name, such as a part without a source, returns at once without building anything or
    // logging.
    if (fuente.isEmpty()) return {};
    std::optional<SentenciaSQL> sentencia;
    // The data modules' builders may throw. Catching here keeps a broken source from reaching the
    // caller.
    try {
        sentencia = Consulta(fuente);
    } catch (const std::exception& e) {
        // Only the properties dialog's list of fields: it stays empty and a field name can still be typed.
        qCWarning(lcDisenos) << "No se puede montar la consulta de" << fuente << ":" << e.what();
        return {};
    }
    if (!sentencia) {
        qCWarning(lcDisenos) << "Fuente de campos desconocida:" << fuente;
        return {};
    }
    return Columnas(*sentencia);
}

// Uses the invoice data module's connection for every statement, whichever module built it.
QStringList FuentesCampos::Columnas(const SentenciaSQL& sentencia) {
    QStringList nombres;
    try {
        fb::Attachment& db = DMFactu().DataFactu;
        // Only the statement's description is wanted: it is prepared, never run.
        fb::TransactionGuard guard(db, {"read_committed", "rec_version", "nowait", "read"});
        fb::Statement st(&db, &guard.transaction());
        AsignaSentencia(st, sentencia);
        st.prepare();
        // Reads the alias of each column, in the order the statement's select list gives them.
        for (const fb::Column& c : st.columns()) nombres << c.alias;
        // Ends the transaction explicitly once the description is read, since nothing in it is
        // kept.
        guard.rollback();
    } catch (const fb::Error& e) {
        // As above: a list to pick from, never a design's data; the log keeps the statement.
        qCWarning(lcDisenos).noquote() << "La consulta de campos no se abre:" << e.message() << "\n"
                                       << sentencia.Lineas.join('\n');
    } catch (const std::exception& e) {
        // Catches other failures, such as those raised while the statement is assigned.
        qCWarning(lcDisenos) << "La consulta de campos no se abre:" << e.what();
    }
    // Empty when any step failed, since the names are collected only after a successful prepare.
    return nombres;
}
