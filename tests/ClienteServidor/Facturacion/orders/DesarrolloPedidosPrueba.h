// Articles with bills of materials and order lines to develop or copy, on the order screen's
// company copy: article and bill rows written with their values bound, and the lines of a document
// read back in key order.
#pragma once

#include <QString>
#include <algorithm>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "tests/ClienteServidor/Facturacion/orders/PantallaPedidosPrueba.h"

namespace pruebas {

class ConDesarrolloPedidos : public ConPantallaPedidos {
protected:
    ConDesarrolloPedidos() { CrearAlEmpezar = false; }

    // The stock row of the working period comes with it.
    void Articulo(const QString& codigo, const QString& nombre, double tarifa1, double tarifa2,
                  const QString& producto = QStringLiteral("No"), const QString& tipoPro = QString(),
                  const QString& estilo = QString(), const QString& formatoPro = QString()) {
        // The values are bound as :P1 to :P9 in list order. VAT is fixed at '21', and the period
        // comes from TAp(), so the row belongs to the working period.
        EjecutaConValores(QStringLiteral("insert into Articulos (CodigoArticulos, Denominacion, Periodo, Iva, Tarifa1, "
                                         "Tarifa2, Producto, TipoPro, Estilo, FormatoPro) "
                                         "values (:P1, :P2, :P3, '21', :P4, :P5, :P6, :P7, :P8, :P9)"),
                          {fb::Value(codigo), fb::Value(nombre), fb::Value(TAp().Periodo), fb::Value(tarifa1),
                           fb::Value(tarifa2), fb::Value(producto), fb::Value(tipoPro), fb::Value(estilo),
                           fb::Value(formatoPro)});
    }
    // Each call takes the next key from escandallo_: 9001 first, then 9002, and so on, so keys
    // stay unique within one fixture. The name is built from the article, e.g. "Componente AZ01".
    void Componente(const QString& producto, const QString& articulo, double unidades,
                    const QString& facturable = QStringLiteral("No"), int idioma = 0) {
        ++escandallo_;
        EjecutaConValores(QStringLiteral("insert into Escandallos (Primario, Producto, Articulo, Denominacion, Unidades, "
                                         "Visible, Facturable, Idioma) values (:P1, :P2, :P3, :P4, :P5, 'Si', :P6, :P7)"),
                          {fb::Value(escandallo_), fb::Value(producto), fb::Value(articulo),
                           fb::Value(QStringLiteral("Componente ") + articulo), fb::Value(unidades), fb::Value(facturable),
                           fb::Value(idioma)});
    }
    // The client is inserted first and then updated through its account from CuentaCliente. An
    // empty tariff is bound as null, not as an empty string.
    void ClienteConTipoIva(int codigo, const QString& tipoIva, int idioma = 0, const QString& tarifa = QString()) {
        InsertaCliente(codigo, QStringLiteral("Cliente %1").arg(codigo));
        EjecutaConValores(QStringLiteral("update Cuentas set TipoIva = :P1, Idioma = :P2, Tarifa = :P3 "
                                         "where CodigoCuentas = :P4"),
                          {fb::Value(tipoIva), fb::Value(idioma), tarifa.isEmpty() ? fb::Value() : fb::Value(tarifa),
                           fb::Value(CuentaCliente(codigo))});
    }
    // A line of a product (in Articulo, and in Producto when asked) with its tariff and price.
    void LineaProducto(int documento, int primario, const QString& producto, double unidades, const QString& tarifa,
                       double precio, bool enProducto = false, double presupuesto = 0) {
        // Importe is computed here as unidades × precio, e.g. 4 × 2.5 = 10. VAT is 21 with type
        // '2', and Producto is null unless enProducto is set.
        EjecutaConValores(QStringLiteral("insert into LinPedidosVentas (Primario, Documento, Articulo, Producto, "
                                         "Denominacion, Unidades, UnidadesPresupuesto, Tarifa, Precio, Importe, Iva, "
                                         "TipoIva, Visible) values (:P1, :P2, :P3, :P4, 'Producto', :P5, :P6, :P7, :P8, "
                                         ":P9, 21, '2', 'Si')"),
                          {fb::Value(primario), fb::Value(documento), fb::Value(producto),
                           enProducto ? fb::Value(producto) : fb::Value(), fb::Value(unidades), fb::Value(presupuesto),
                           fb::Value(tarifa), fb::Value(precio), fb::Value(unidades * precio)});
    }

    // The screen on that header and line.
    void Situa(int documento, int primario = 0) {
        // A gtest ASSERT in a void helper returns only from Situa; the calling test goes on unless
        // it checks for a fatal failure.
        ASSERT_TRUE(DMPedidos().FCabPedidosVentas.locate(QStringLiteral("DOCUMENTO"), fb::Value(double(documento))));
        f().CargaCliente();
        // The lines are refreshed for the located header before a line is sought, so the line
        // lookup searches that document's lines.
        f().RefrescaLineas();
        if (primario) {
            ASSERT_TRUE(DMPedidos().FLinPedidosVentas.locate(QStringLiteral("PRIMARIO"), fb::Value(double(primario))));
        }
    }

    // Rows as read by Filas: a null text reads as empty and a null number as 0.
    struct TFila {
        double Primario = 0;
        QString Articulo, Producto, Denominacion, Tarifa, TipoIva, Incluido;
        double Unidades = 0, Presupuesto = 0, Precio = 0, Iva = 0;
    };
    // The lines of the document in key order, but those of the keys left out.
    std::vector<TFila> Filas(int documento, const std::vector<double>& fuera = {}) {
        std::vector<TFila> filas;
        // The read runs in its own transaction through the guard, on the company database and not
        // through the screen's datasets.
        fb::TransactionGuard g(empresa.db());
        fb::Statement q(&empresa.db(), &g.transaction());
        q.setSql(QStringLiteral("select Primario, Articulo, Producto, Denominacion, Tarifa, TipoIva, Incluido, Unidades, "
                                "UnidadesPresupuesto, Precio, Iva from LinPedidosVentas where Documento = :D "
                                "order by Primario"));
        q.param(QStringLiteral("D")).setInteger(documento);
        const auto s = [&q](int i) { return q.field(i).isNull() ? QString() : q.field(i).asString().trimmed(); };
        const auto n = [&q](int i) { return q.field(i).isNull() ? 0.0 : q.field(i).asDouble(); };
        // Keys are matched as exact doubles, e.g. fuera {2} drops the line with Primario 2 and
        // keeps all the others.
        for (q.execQuery(); !q.eof(); q.next())
            if (std::find(fuera.begin(), fuera.end(), n(0)) == fuera.end())
                filas.push_back({n(0), s(1), s(2), s(3), s(4), s(5), s(6), n(7), n(8), n(9), n(10)});
        return filas;
    }
    QString Texto(const QString& sql) {
        fb::TransactionGuard g(empresa.db());
        fb::Statement q(&empresa.db(), &g.transaction());
        q.setSql(sql);
        q.execQuery();
        // Trimmed first column of the first row; empty when there is no row or the value is null.
        return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
    }

private:
    // The first component gets 9001, since the counter is incremented before use.
    int escandallo_ = 9000;
};

}  // namespace pruebas
