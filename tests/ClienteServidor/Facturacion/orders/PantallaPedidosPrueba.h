// The sales order screen on a copy of the template company: the form created offscreen with no
// parent after the data modules, in the kind the test chooses, and small writers of a customer, an
// article, an order header and its lines for the tests that need a document on screen.
//
//   class MiPrueba : public pruebas::ConPantallaPedidos {};
//   TEST_F(MiPrueba, Algo) {
//       InsertaCliente(1, "Cliente Uno");
//       InsertaArticulo("A1", "Articulo Uno", 10);
//       InsertaCabecera(1, {{"Pedido", "A00001"}}, 1);
//       InsertaLinea(1, 1, "A1", 2, 10);
//       CreaFormulario(TTipoPedido::Pedido);  // created and activated: browse and lines open
//       ...
//   }
#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/orders/THPEDIDOSVENTAS.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/db/Value.h"
#include "tests/support/ModulosPrueba.h"

namespace pruebas {

class ConPantallaPedidos : public ConModulosEmpresa {
protected:
    // The kind SetUp creates the form in; a fixture may set it in its constructor. The form is not
    // created at SetUp when CrearAlEmpezar is false (the test writes its data first).
    TTipoPedido TipoInicial = TTipoPedido::Pedido;
    bool CrearAlEmpezar = true;

    void SetUp() override {
        ConModulosEmpresa::SetUp();
        if (CrearAlEmpezar) CreaFormulario(TipoInicial);
    }
    void TearDown() override {
        delete forma_.data();
        ConModulosEmpresa::TearDown();
    }

    // The form again, in that kind (after data was written that its creation or browse reads); the
    // old one goes first. As the menu opens it: made, its kind set, the option menu of the kind
    // loaded, then activated (columns laid out, browse and lines opened). A fixture may give
    // another maker, for a form with a seam replaced.
    void CreaFormulario(TTipoPedido tipo, const std::function<THPEDIDOSVENTAS*()>& fabrica = {},
                        bool activar = true) {
        delete forma_.data();
        forma_ = fabrica ? fabrica() : new THPEDIDOSVENTAS(ContextoPantalla(*modulos), nullptr);
        forma_->PonTipoPedido(static_cast<int>(tipo));
        forma_->CargaMenuOpciones(static_cast<int>(tipo));
        if (activar) forma_->FormActivate();
    }

    THPEDIDOSVENTAS& f() { return *forma_; }
    bool FormularioVivo() const { return !forma_.isNull(); }

    // One statement with its values bound in order to :P1, :P2, ...; committed.
    void EjecutaConValores(const QString& sql, const std::vector<fb::Value>& valores) {
        fb::TransactionGuard g(empresa.db());
        fb::Statement q(&empresa.db(), &g.transaction());
        q.setSql(sql);
        for (size_t i = 0; i < valores.size(); ++i) q.param(QStringLiteral("P%1").arg(i + 1)).setValue(valores[i]);
        q.execQuery();
        q.close();
        g.commit();
    }

    // A customer of the company: account "43" + the code in 7 digits.
    static QString CuentaCliente(int codigo) {
        return QStringLiteral("43%1").arg(codigo, 7, 10, QLatin1Char('0'));
    }
    void InsertaCliente(int codigo, const QString& nombre) {
        EjecutaConValores(QStringLiteral("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion) "
                                         "values (:P1, :P2, 'CLI', :P3)"),
                          {fb::Value(CuentaCliente(codigo)), fb::Value(codigo), fb::Value(nombre)});
    }
    void InsertaArticulo(const QString& codigo, const QString& nombre, double precio) {
        EjecutaConValores(QStringLiteral("insert into Articulos (CodigoArticulos, Denominacion, Iva, Tarifa1) "
                                         "values (:P1, :P2, '21', :P3)"),
                          {fb::Value(codigo), fb::Value(nombre), fb::Value(precio)});
    }
    // An order header: its document numbers by column ({"Pedido", "A00001"}, {"Presupuesto", ...});
    // the customer must exist. The date is the working day's "ddmm".
    void InsertaCabecera(int documento, std::initializer_list<std::pair<const char*, QString>> numeros,
                         int cliente) {
        QString columnas = QStringLiteral("Documento, Cliente, Codigo, Denominacion, Fecha, Almacen, Cambio");
        QString valores = QStringLiteral(":P1, :P2, :P3, :P4, '0503', 1, 1");
        std::vector<fb::Value> v{fb::Value(documento), fb::Value(CuentaCliente(cliente)), fb::Value(cliente),
                                 fb::Value(QStringLiteral("Cliente %1").arg(cliente))};
        for (const auto& [columna, numero] : numeros) {
            // Column names come from the test itself, never from outside.
            columnas += QStringLiteral(", ") + QLatin1String(columna);
            v.emplace_back(numero);
            valores += QStringLiteral(", :P%1").arg(v.size());
        }
        EjecutaConValores(QStringLiteral("insert into CabPedidosVentas (%1) values (%2)").arg(columnas, valores), v);
    }
    // A visible line of the document; the article must exist.
    void InsertaLinea(int documento, int primario, const QString& articulo, double unidades, double precio) {
        EjecutaConValores(QStringLiteral("insert into LinPedidosVentas (Primario, Documento, Articulo, Denominacion, "
                                         "Unidades, TotalUnidades, Pedidas, Precio, Importe, Iva, TipoIva, Visible) "
                                         "values (:P1, :P2, :P3, :P4, :P5, :P6, :P7, :P8, :P9, 21, '2', 'Si')"),
                          {fb::Value(primario), fb::Value(documento), fb::Value(articulo),
                           fb::Value(QStringLiteral("Articulo ") + articulo), fb::Value(unidades), fb::Value(unidades),
                           fb::Value(unidades), fb::Value(precio), fb::Value(unidades * precio)});
    }

private:
    QPointer<THPEDIDOSVENTAS> forma_;
};

}  // namespace pruebas
