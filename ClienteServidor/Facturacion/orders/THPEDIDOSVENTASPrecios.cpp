// The price commands of the sales order screen: the line discounts set aside for a print without
// them and put back, the VAT rates of 1 September 2012 on a whole order, and the currency columns
// that follow the header's currency. Each command changes every line in one transaction.
#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QMenu>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/PedidosVentas.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/orders/THPEDIDOSVENTAS.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TPaginador.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/TIBGridGet.h"

namespace {

const QString kErrorGrabando = QStringLiteral("Error Grabando Lineas Pedido ...");

bool EnConsulta(const fb::DataSet& d) { return d.active() && d.state() == fb::DataSetState::Browse; }

double Valor(const fb::DataSet& d, const char* campo) {
    const fb::Field* f = d.findField(QLatin1String(campo));
    return f && !f->isNull() ? f->asFloat() : 0;
}

// Whether any line of the order keeps a discount set aside.
bool HayDescuentosApartados(fb::DataSet& ds) {
    for (ds.first(); !ds.eof(); ds.next())
        if (Valor(ds, "DESCUENTOA") != 0) return true;
    return false;
}

}  // namespace

namespace {

// The whole order in one transaction: every line edited by `cambia`, recalculated and posted. A
// failure keeps none of them and is shown; the screen resumes painting either way.
bool CambiaTodasLasLineas(THPEDIDOSVENTAS& f, const std::function<void(fb::DataSet&)>& cambia) {
    fb::DataSet& ds = DMPedidos().FLinPedidosVentas;
    f.Congela();
    bool hecho = false;
    try {
        PedidosVentas::DeModulos().CambiaLineas(ds, [&](PedidosVentas::TrabajoLineas& t) {
            for (ds.first(); !ds.eof(); ds.next()) {
                ds.edit();
                cambia(ds);
                DMPedidos().CalculaLineaPedidoVentas();
                t.GuardaLinea();
            }
        });
        hecho = true;
    } catch (const std::exception& e) {
        qCWarning(lcPedidos, "Pedidos: líneas sin cambiar: %s", qUtf8Printable(core::TextoExcepcion(e)));
        core::mensaje(core::TipoMensaje::Error, kErrorGrabando);
    }
    if (ds.active()) ds.first();
    f.DesCongela();
    return hecho;
}

}  // namespace

void THPEDIDOSVENTAS::MQuitaDescuentosClick() {
    TDMPedidos& dp = DMPedidos();
    fb::DataSet& ds = dp.FLinPedidosVentas;
    if (!EnConsulta(dp.FCabPedidosVentas) || !EnConsulta(ds) || ds.isEmpty()) return;
    // A second run would set aside the zeros the first one left and lose the discounts.
    if (HayDescuentosApartados(ds)) {
        ds.first();
        return;
    }
    CambiaTodasLasLineas(*this, [](fb::DataSet& l) {
        l.fieldByName(QStringLiteral("DESCUENTOA")).setFloat(Valor(l, "DESCUENTO"));
        l.fieldByName(QStringLiteral("DESCUENTO")).setFloat(0);
    });
}

void THPEDIDOSVENTAS::MPoneDescuentosClick() {
    TDMPedidos& dp = DMPedidos();
    fb::DataSet& ds = dp.FLinPedidosVentas;
    if (!EnConsulta(dp.FCabPedidosVentas) || !EnConsulta(ds) || ds.isEmpty()) return;
    // Nothing set aside: the discounts typed since stay as they are.
    if (!HayDescuentosApartados(ds)) {
        ds.first();
        return;
    }
    CambiaTodasLasLineas(*this, [](fb::DataSet& l) {
        l.fieldByName(QStringLiteral("DESCUENTO")).setFloat(Valor(l, "DESCUENTOA"));
        l.fieldByName(QStringLiteral("DESCUENTOA")).setFloat(0);
    });
}

void THPEDIDOSVENTAS::BAjusteIva2110Execute() {
    TDMPedidos& dp = DMPedidos();
    fb::DataSet& cab = dp.FCabPedidosVentas;
    if (!EnConsulta(cab) || cab.isEmpty() || !EnConsulta(dp.FLinPedidosVentas)) return;
    if (!dp.FLinPedidosVentas.isEmpty() && !CambiaTodasLasLineas(*this, [](fb::DataSet& l) {
            const QString clase = l.fieldByName(QStringLiteral("TIPOIVA")).asString().trimmed();
            if (clase == QLatin1String("2")) l.fieldByName(QStringLiteral("IVA")).setFloat(21);
            else if (clase == QLatin1String("1")) l.fieldByName(QStringLiteral("IVA")).setFloat(10);
        }))
        return;
    try {
        PedidosVentas::DeModulos().CambiaCabecera(cab, [](fb::DataSet& c) {
            c.fieldByName(QStringLiteral("FECHA")).setString(QStringLiteral("0109"));
            c.fieldByName(QStringLiteral("FECHAPEDIDO")).setValue(fb::Value(QDate(2012, 9, 1)));
        });
    } catch (const std::exception& e) {
        qCWarning(lcPedidos, "Pedidos: fecha del ajuste de IVA sin grabar: %s", qUtf8Printable(core::TextoExcepcion(e)));
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

void THPEDIDOSVENTAS::SCabPedidosVentasDataChange() {
    const fb::DataSet& cab = DMPedidos().FCabPedidosVentas;
    if (!EnConsulta(cab) || cab.isEmpty()) return;
    // The state combo ticks "Servido" on an order with nothing left to serve.
    if (CEstadoDocumento && CEstadoDocumento->count() > 1)
        CEstadoDocumento->setItemData(1, Valor(cab, "PENDIENTE") != 0 ? QStringLiteral("Si") : QStringLiteral("No"));
    if (!FuncionesTexto::EsSi(OpVentas().DivisaCV)) return;
    const bool divisa = Valor(cab, "DIVISA") >= 2;
    for (const char* campo : {"PRECIODIVISA", "IMPORTEDIVISA"}) {
        if (divisa) BLinPedidosVentas->MuestraColumna(QLatin1String(campo));
        else BLinPedidosVentas->OcultaColumna(QLatin1String(campo));
    }
    if (TColumn* c = BLinPedidosVentas->Columns.Items(BLinPedidosVentas->IndiceColumna(QStringLiteral("PRECIO")))) {
        c->ReadOnly = divisa;
        BLinPedidosVentas->RefrescaColumnas();
    }
}

void THPEDIDOSVENTAS::PreparaPrecios() {
    ConectaAccion(QStringLiteral("Ajuste Iva 21-10"), [this] { BAjusteIva2110Execute(); });
    // After the print entries: a print without discounts, then the discounts back.
    PMenuImprimir->addAction(QStringLiteral("Enviar a Word"))->setObjectName(QStringLiteral("EnviaraWord1"));
    QAction* quita = PMenuImprimir->addAction(QStringLiteral("Quita Descuentos"));
    quita->setObjectName(QStringLiteral("MQuitaDescuentos"));
    connect(quita, &QAction::triggered, this, [this] { MQuitaDescuentosClick(); });
    QAction* pone = PMenuImprimir->addAction(QStringLiteral("Pone Descuentos"));
    pone->setObjectName(QStringLiteral("MPoneDescuentos"));
    connect(pone, &QAction::triggered, this, [this] { MPoneDescuentosClick(); });
    connect(SCabPedidosVentas, &FuenteDatos::scrolled, this, [this] { SCabPedidosVentasDataChange(); });
    connect(SCabPedidosVentas, &FuenteDatos::dataChanged, this, [this] { SCabPedidosVentasDataChange(); });
}
