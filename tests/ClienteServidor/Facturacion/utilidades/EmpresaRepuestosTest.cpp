// The spare-parts tab on a copy of the template company: a new move is one delivery note of the
// internal supplier with the origin line negative and the destination line positive, an edit
// rewrites both lines, and a failure half-way leaves nothing behind; the field keys (units, texts
// of the purchase orders, cost centres) as Enter leaves them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaRepuestos.h"
#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaRepuestos : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // The window's agenda listing asks for a printer when it is made.
        EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
        TAp().Periodo = "2026";
        TAp().AlmacenUsuario = "1";
        OpCompras().SerieRepuestosCC = "R";
        OpCompras().CostesLC = "Si";
        pruebas::InsertaFila(empresa.db(), "Cuentas",
                             {{"CodigoCuentas", "400000001"},
                              {"Codigo", 1},
                              {"Denominacion", "PROVEEDORES REPUESTOS"},
                              {"Visible", "Si"},
                              {"Obsoleto", "No"},
                              {"Periodo", "2026"}});
        for (const char* a : {"A", "B", "C"})
            pruebas::InsertaFila(empresa.db(), "Articulos",
                                 {{"CodigoArticulos", a}, {"Denominacion", QString("ARTICULO ") + a}});
        for (int c : {5, 6})
            pruebas::InsertaFila(empresa.db(), "CentrosCoste",
                                 {{"CodigoCentrosCoste", c}, {"Denominacion", QString("CENTRO %1").arg(c)}});
    }
    void TearDown() override {
        ConModulosEmpresa::TearDown();
        EntornoImpresion::reinicia();
    }

    PestanaRepuestos& Nueva(THVARIOSFACTURACION& v) {
        v.ModoRepuesto = 3;
        v.EtiquetaVarios->setText("Repuestos");
        v.SeleccionaItem("Repuestos");
        v.NuevoRepuesto();
        return *v.TabRepuestos;
    }

    // Types a field and presses Enter on it, as the user would.
    static void Teclea(TIBEditGet* campo, const QString& texto) {
        campo->clear();
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Return);
    }

    // A move of 3 units of A to B at 2,5 with its cost centres, typed and saved.
    double GrabaTres(THVARIOSFACTURACION& v) {
        PestanaRepuestos& t = Nueva(v);
        Teclea(t.EFecha, "0503");
        Teclea(t.EOrigen, "A");
        Teclea(t.EDestino, "B");
        Teclea(t.EUnidades, "3");
        t.ETexto->setText("CAMBIO DE PIEZA");
        Teclea(t.EPrecio, "2,5");
        Teclea(t.ECentroCosteOrigen, "5");
        Teclea(t.ECentroCosteDestino, "6");
        t.BOk->click();
        return empresa.numero("select Documento from CabCompras where Albaran = 'R00001'");
    }

    pruebas::FilasTexto Lineas() {
        return pruebas::TextosConPunto(
            empresa.db(),
            "select Articulo, Denominacion, Unidades, TotalUnidades, Texto, Precio, Importe, CentroCoste"
            " from LinCompras order by Primario");
    }
};

TEST_F(EmpresaRepuestos, UnMovimientoNuevoEsUnAlbaranDelProveedorInternoConDosLineas) {
    THVARIOSFACTURACION v;
    const double documento = GrabaTres(v);
    ASSERT_GT(documento, 0) << mensajes->textos().join('\n').toStdString();
    EXPECT_EQ(v.result(), int(QDialog::Accepted));
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
    EXPECT_EQ(QString(DMFactu().AlbaranRepuesto), "R00001");
    EXPECT_EQ(pruebas::Textos(empresa.db(),
                              "select Albaran, Codigo, Proveedor, Denominacion, FechaDocumento, FechaAlb,"
                              " Periodo, FormaPago, Almacen from CabCompras"),
              pruebas::FilasTexto{"R00001|1|400000001|PROVEEDORES REPUESTOS|0503|05/03/26|2026|1|1"});
    // A -3 and B +3 with the same amount, each with its own cost centre.
    EXPECT_EQ(Lineas(), (pruebas::FilasTexto{"A|ARTICULO A|-3|-3|CAMBIO DE PIEZA|2.5|7.5|5",
                                             "B|ARTICULO B|3|3|CAMBIO DE PIEZA|2.5|7.5|6"}));

    // Edited: both lines rewritten, the header as it was.
    THVARIOSFACTURACION e;
    e.DocumentoRepuesto = documento;
    e.ModoRepuesto = 2;
    e.CargaRepuesto();
    PestanaRepuestos& t = *e.TabRepuestos;
    EXPECT_EQ(t.EAlbaran->text(), "R00001");
    EXPECT_EQ(t.EFecha->text(), "05/03");
    EXPECT_EQ(t.ENombreOrigen->text(), "ARTICULO A");
    EXPECT_EQ(t.ENombreDestino->text(), "ARTICULO B");
    EXPECT_EQ(t.EUnidades->Valor(), 3);
    EXPECT_EQ(t.EImporte->Valor(), 7.5);
    Teclea(t.EDestino, "C");
    Teclea(t.EUnidades, "4");
    t.BOk->click();
    EXPECT_EQ(e.result(), int(QDialog::Accepted));
    EXPECT_EQ(Lineas(), (pruebas::FilasTexto{"A|ARTICULO A|-4|-4|CAMBIO DE PIEZA|2.5|10|5",
                                             "C|ARTICULO C|4|4|CAMBIO DE PIEZA|2.5|10|6"}));
    EXPECT_EQ(empresa.texto("select count(*) from CabCompras"), "1");
}

TEST_F(EmpresaRepuestos, UnFalloAMitadNoDejaNada) {
    // New: the destination line is refused (no such article) after the header and the origin
    // line went in; nothing of the three stays, and the window keeps what was typed.
    THVARIOSFACTURACION v;
    PestanaRepuestos& t = Nueva(v);
    t.EFecha->setText("0503");
    t.EOrigen->setText("A");
    t.EDestino->setText("NOEXISTE");
    t.EUnidades->setText("3");
    v.show();
    t.BOk->click();
    EXPECT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_TRUE(v.isVisible());
    EXPECT_NE(v.result(), int(QDialog::Accepted));
    EXPECT_EQ(t.EDestino->text(), "NOEXISTE");
    EXPECT_EQ(empresa.texto("select count(*) from CabCompras"), "0");
    EXPECT_EQ(empresa.texto("select count(*) from LinCompras"), "0");
    EXPECT_EQ(QString(DMFactu().AlbaranRepuesto), "");

    // Edit: the origin line is rewritten, then the destination one fails; the origin stays as it was.
    THVARIOSFACTURACION n;
    const double documento = GrabaTres(n);
    const pruebas::FilasTexto antes = Lineas();
    THVARIOSFACTURACION e;
    e.DocumentoRepuesto = documento;
    e.ModoRepuesto = 2;
    e.CargaRepuesto();
    e.TabRepuestos->EUnidades->setText("9");
    e.TabRepuestos->EDestino->setText("NOEXISTE");
    e.show();
    mensajes->limpia();
    e.TabRepuestos->BOk->click();
    EXPECT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(Lineas(), antes);
}

TEST_F(EmpresaRepuestos, LasUnidadesYLosTextosDeLosPedidosAlPulsarIntro) {
    OpCompras().TextosLC = "Si";
    THVARIOSFACTURACION v;
    int abiertas = 0;
    bool acepta = true;
    v.EjecutaDialogo = [&](QDialog& d) {
        ++abiertas;
        auto* textos = qobject_cast<THVARIOSFACTURACION*>(&d);
        EXPECT_NE(textos, nullptr);
        EXPECT_EQ(QString(DMFactu().CodigoBusqueda), "A");
        if (!acepta) return int(QDialog::Rejected);
        DMFactu().TextoBusqueda = "TEXTO DEL PEDIDO";
        DMFactu().PrecioBusqueda = 4;
        DMFactu().DescuentoBusqueda = 10;
        return int(QDialog::Accepted);
    };
    PestanaRepuestos& t = Nueva(v);
    t.EOrigen->setText("A");
    // Empty or 0 units become 1; the chosen text brings its price and discount, and the amount
    // is price by units with no discount.
    for (const char* unidades : {"", "0"}) {
        Teclea(t.EUnidades, unidades);
        EXPECT_EQ(t.EUnidades->Valor(), 1) << unidades;
    }
    EXPECT_EQ(abiertas, 2);
    EXPECT_EQ(t.ETexto->text(), "TEXTO DEL PEDIDO");
    EXPECT_EQ(t.EPrecio->Valor(), 4);
    EXPECT_EQ(t.EDescuento->Valor(), 10);
    EXPECT_EQ(t.EImporte->Valor(), 4);

    // Cancelled: no text, and the units keep the focus.
    acepta = false;
    v.show();
    t.EUnidades->setFocus();
    t.EUnidades->setText("2");
    EXPECT_FALSE(t.EUnidadesIntro());
    EXPECT_EQ(t.ETexto->text(), "");
    EXPECT_EQ(t.EUnidades->text(), "2");

    // Editing, Enter on the units opens no texts window and leaves 0 alone.
    THVARIOSFACTURACION e;
    e.EjecutaDialogo = v.EjecutaDialogo;
    e.ModoRepuesto = 2;
    abiertas = 0;
    Teclea(e.TabRepuestos->EUnidades, "0");
    EXPECT_EQ(abiertas, 0);
    EXPECT_EQ(e.TabRepuestos->EUnidades->Valor(), 0);
}

TEST_F(EmpresaRepuestos, UnCentroDeCosteDeDestinoQueNoExisteSeRechaza) {
    THVARIOSFACTURACION v;
    PestanaRepuestos& t = Nueva(v);
    t.ECentroCosteOrigen->setText("5");
    EXPECT_TRUE(t.ECentroCosteIntro(t.ECentroCosteOrigen));
    t.ECentroCosteDestino->setText("77");
    EXPECT_FALSE(t.ECentroCosteIntro(t.ECentroCosteDestino));
    EXPECT_EQ(mensajes->textos(), QStringList{"Centro Coste No Valido ..."});

    // An empty one opens the cost-centre search and takes what it chose.
    int busquedas = 0;
    v.EjecutaDialogo = [&](QDialog& d) {
        ++busquedas;
        auto& b = dynamic_cast<THBUSCARGENERAL&>(d);
        EXPECT_EQ(b.Peticion.TipoBusqueda, 20);
        b.Resultado.EnteroBusqueda = 6;
        return 1;
    };
    t.ECentroCosteDestino->clear();
    EXPECT_TRUE(t.ECentroCosteIntro(t.ECentroCosteDestino));
    EXPECT_EQ(busquedas, 1);
    EXPECT_EQ(t.ECentroCosteDestino->Valor(), 6);
    // Ctrl+B searches there too, whatever the field holds.
    EXPECT_TRUE(t.Buscar(t.ECentroCosteOrigen));
    EXPECT_EQ(busquedas, 2);
    EXPECT_EQ(t.ECentroCosteOrigen->Valor(), 6);
    EXPECT_FALSE(t.Buscar(t.EUnidades));

    // Without cost lines the fields are not there.
    OpCompras().CostesLC = "No";
    THVARIOSFACTURACION sin;
    EXPECT_TRUE(sin.TabRepuestos->ECentroCosteOrigen->isHidden());
    EXPECT_TRUE(sin.TabRepuestos->ECentroCosteDestino->isHidden());
}

TEST_F(EmpresaRepuestos, LasBusquedasDeArticuloYDeFecha) {
    THVARIOSFACTURACION v;
    QString elegido;
    v.EjecutaDialogo = [&](QDialog& d) {
        auto& b = dynamic_cast<THBUSCARGENERAL&>(d);
        EXPECT_EQ(b.Peticion.TipoBusqueda, 2);
        EXPECT_EQ(QString(b.Peticion.CodigoBusqueda), "X");
        if (elegido.isEmpty()) return 2;
        b.Resultado.CodigoBusqueda = elegido;
        return 1;
    };
    PestanaRepuestos& t = Nueva(v);
    t.EOrigen->setText("X");
    EXPECT_FALSE(t.EArticuloIntro(t.EOrigen));
    EXPECT_EQ(t.ENombreOrigen->text(), "");
    elegido = "B";
    t.EOrigen->setText("X");
    EXPECT_TRUE(t.EArticuloIntro(t.EOrigen));
    EXPECT_EQ(t.EOrigen->text(), "B");
    EXPECT_EQ(t.ENombreOrigen->text(), "ARTICULO B");

    // Ctrl+B on the date takes the picker's day and month; cancelled, the date stays.
    t.EFecha->setText("0101");
    bool acepta = false;
    v.EjecutaDialogo = [&](QDialog& d) {
        EXPECT_NE(qobject_cast<THBUSCARFECHA*>(&d), nullptr);
        Entorno().FechaBusqueda = "1203";
        return int(acepta ? QDialog::Accepted : QDialog::Rejected);
    };
    EXPECT_TRUE(t.Buscar(t.EFecha));
    EXPECT_EQ(t.EFecha->text(), "0101");
    acepta = true;
    EXPECT_TRUE(t.Buscar(t.EFecha));
    EXPECT_EQ(t.EFecha->text(), "1203");
}

TEST_F(EmpresaRepuestos, Captura) {
    THVARIOSFACTURACION v;
    PestanaRepuestos& t = Nueva(v);
    t.EFecha->setText("05/03");
    t.EOrigen->setText("A");
    t.ENombreOrigen->setText("ARTICULO A");
    t.EDestino->setText("B");
    t.ENombreDestino->setText("ARTICULO B");
    t.EUnidades->setText("3");
    t.ETexto->setText("CAMBIO DE PIEZA");
    t.EPrecio->setText("2,50");
    t.EImporte->setText("7,50");
    t.ECentroCosteOrigen->setText("5");
    t.ECentroCosteDestino->setText("6");
    v.resize(760, 460);
    EXPECT_FALSE(pruebas::Captura(v, "THVARIOSFACTURACION_Repuestos").isEmpty());
}

}  // namespace
