// The goods-receipt screen's tools on a company copy, run from its process menu: the promotion of
// an entry's articles set and taken back, bad percentages refused with nothing written, the two
// warehouse exits moving the stock (a failure half-way leaving nothing), the grid layouts stored,
// the statements opened on the document's supplier and article, the labels and the piece-mark
// list printed, and the panels' shift of the screen fit.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QHeaderView>
#include <QLayout>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/compras/PromocionesCompras.h"
#include "ClienteServidor/Facturacion/negocio/ventas/RecepcionAlbaranesVenta.h"
#include "ClienteServidor/Facturacion/purchases/EventosDocumentoCompras.h"
#include "ClienteServidor/Facturacion/purchases/ParrillasCompras.h"
#include "ClienteServidor/Facturacion/purchases/THALBARANESENTRADAS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TIBReportDocGet.h"
#include "IBObjetos/print/TREPORTPANTALLA.h"
#include "IBObjetos/print/TSETUPIMPRESORA.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Fixture on a company copy: one supplier, two customers with one reference each, four stocked
// articles at rate 1234.5 with no promotion, and four purchase notes. Notes 100 and 101 share
// entry E00001, note 102 is in E00002 and note 103 has no entry. Its helpers read promotions,
// stock and the tables an exit writes back as single comparable strings.
class EmpresaHerramientasEntradas : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // Every row written here carries this period, and Existencias filters the stock by it, so
        // both must agree.
        periodo = TAp().Periodo;
        empresa.ejecuta(QString("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, Periodo) "
                                "values ('400000001', 1, 'PRO', 'Proveedor Uno', '%1')")
                            .arg(periodo));
        // Customer codes 1 and 2 are the Codigo values the delivery-note exit later writes on its
        // sales notes, reached through references 11 and 12 below.
        for (const char* c : {"('430000001', 1, 'CLI', 'Ferreteria Levante SL', 2)",
                              "('430000002', 2, 'CLI', 'Reformas Ribera SL', 3)"})
            empresa.ejecuta(QString("insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion, "
                                    "FormaPago ) values ") +
                            c);
        // Reference 11 belongs to customer 1 and reference 12 to customer 2, so the two referenced
        // lines of note 100 end up on two different sales notes.
        for (const char* r : {"(11, 1, 'Obra Puerto')", "(12, 2, 'Obra Ribera')"})
            empresa.ejecuta(QString("insert into ReferenciasClientes( CodigoReferenciasClientes, Cliente, "
                                    "Denominacion ) values ") +
                            r);
        // Promocion 'No' with price 0 is the starting state the promotion tests return to, and
        // Tarifa1 1234.5 is the rate the labels print.
        for (const char* a : {"A1", "A2", "B1", "C1"})
            empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Periodo, Stock, "
                                    "Promocion, PrecioPromocion, Tarifa1 ) values( '%1', 'Articulo %1', '%2', "
                                    "'Si', 'No', 0, 1234.5 )")
                                .arg(QLatin1String(a), periodo));
        // Entry E00001 is two delivery notes; E00002 another; the last note has no entry yet.
        Cabecera(100, "A00001", "E00001");
        Cabecera(101, "A00002", "E00001");
        Cabecera(102, "A00003", "E00002");
        Cabecera(103, "A00004", "");
        Linea(1, 100, 11, "A1", 10, 2, 7);
        Linea(2, 100, 12, "A2", 3, 7.5, 0);
        Linea(3, 101, 0, "B1", 1, 1, 0);
        Linea(4, 102, 0, "C1", 1, 1, 0);
        // Runs after all inserts, so every Stocks row starts at 100 units whatever the inserts
        // left; the exit tests subtract from this figure.
        empresa.ejecuta("update Stocks set UnidadesA = 100");
    }
    // The label and temporary-line datasets may be left open by a print. Closing them and
    // committing any active transaction ends that work before the print environment is reset and
    // the company is torn down.
    void TearDown() override {
        for (TIBDataGet* d : {&DMFactu().FEtiquetas, &DMFactu().FTemLinCompras}) {
            d->close();
            if (d->transaction() && d->transaction()->active()) d->transaction()->commit();
        }
        EntornoImpresion::reinicia();
        ConModulosEmpresa::TearDown();
    }

    // An empty entry string is written as SQL null rather than a quoted value. For example,
    // Cabecera(103, "A00004", "") gives the note without an entry that the promotion refuses.
    void Cabecera(int documento, const char* albaran, const char* entrada) {
        empresa.ejecuta(QString("insert into CabCompras( Documento, Albaran, Entrada, Periodo, Codigo, Proveedor, "
                                "Denominacion, FechaDocumento, Almacen ) values( %1, '%2', %3, '%4', 1, '400000001', "
                                "'Proveedor Uno', '0503', 1 )")
                            .arg(documento)
                            .arg(QLatin1String(albaran))
                            .arg(*entrada ? QString("'%1'").arg(QLatin1String(entrada)) : QString("null"))
                            .arg(periodo));
    }
    // A line; reference and piece mark 0 are written as null.
    void Linea(int primario, int documento, int ref, const char* articulo, double unidades, double precio, int pieza) {
        empresa.ejecuta(QString("insert into LinCompras( Primario, Documento, Periodo, ReferenciaCliente, Articulo, "
                                "Denominacion, Unidades, TotalUnidades, Precio, Descuento, Importe, Iva, TipoIva, "
                                "PiezaNumero ) values( %1, %2, '%3', %4, '%5', 'Articulo %5', %6, %6, %7, 0, %8, 21, "
                                "'1', %9 )")
                            .arg(primario)
                            .arg(documento)
                            .arg(periodo)
                            .arg(ref ? QString::number(ref) : QString("null"))
                            .arg(QLatin1String(articulo))
                            .arg(unidades)
                            .arg(precio)
                            .arg(unidades * precio)
                            .arg(pieza ? QString::number(pieza) : QString("null")));
    }

    // The form on the document of that key.
    std::unique_ptr<THALBARANESENTRADAS> Pantalla(double documento) {
        // EXPECT rather than ASSERT, so a wrong current document is reported while the form is
        // still returned to the test.
        auto f = std::make_unique<THALBARANESENTRADAS>();
        f->CargaDocumentos(documento);
        EXPECT_EQ(f->DocumentoActual(), documento);
        return f;
    }
    // Returns one string of code=flag/price×10 in code order, with '-' for a null flag and -10 for
    // a null price. A promotion price of 12.5 reads as 125, so the decimal separator never
    // appears.
    QString Promociones() {
        return empresa.texto(
            "select list( CodigoArticulos || '=' || coalesce( Promocion, '-' ) || '/' || "
            "cast( coalesce( PrecioPromocion, -1 ) * 10 as integer ), ' ' ) from "
            "( select * from Articulos order by CodigoArticulos )");
    }
    // Integer units per stock code for the fixture's period only, e.g. "A1=100 A2=100 B1=100
    // C1=100".
    QString Existencias() {
        return empresa.texto(
            "select list( CodigoStocks || '=' || cast( UnidadesA as integer ), ' ' ) from "
            "( select * from Stocks where Periodo = '" +
            periodo + "' order by CodigoStocks )");
    }
    // Everything an exit could write.
    QString Foto() {
        // Row counts of sales headers, lines and totals, production and NumerosCuentas, joined
        // with the stock. An unchanged Foto after a failed exit shows that nothing of it was kept.
        QStringList partes;
        for (const char* sql :
             {"select count(*) from CabVentas", "select count(*) from LinVentas", "select count(*) from TotVentas",
              "select count(*) from Produccion", "select count(*) from NumerosCuentas"})
            partes << empresa.texto(QString::fromLatin1(sql));
        return partes.join('|') + '|' + Existencias();
    }
    // The exception and trigger have fixed names, so each Inyecta must be followed by
    // QuitaInyeccion before the next one, or the second create fails.
    void Inyecta(const char* tabla, const char* condicion) {
        empresa.ejecuta("create exception ExPruebaHerramientas 'Fallo de prueba'");
        // A before-insert trigger on the given table raises the test exception whenever the
        // condition holds for the new row.
        empresa.ejecuta(QString("create trigger TrPruebaHerramientas for %1 before insert as begin if (%2) then "
                                "exception ExPruebaHerramientas; end")
                            .arg(QLatin1String(tabla), QLatin1String(condicion)));
    }
    void QuitaInyeccion() {
        empresa.ejecuta("drop trigger TrPruebaHerramientas");
        empresa.ejecuta("drop exception ExPruebaHerramientas");
    }

    QString periodo;
};

// A nonzero DescuentoPromocionTX enables the promotion tool; with 0 the action asks and writes
// nothing, as the next test shows.
TEST_F(EmpresaHerramientasEntradas, PromocionDeLaEntradaPuestaYRetiradaVuelveAlPrincipio) {
    OpModulos().DescuentoPromocionTX = 10;
    const QString antes = Promociones();
    ASSERT_EQ(antes, "A1=No/0 A2=No/0 B1=No/0 C1=No/0");
    auto f = Pantalla(100);
    QStringList pedidas;
    // Records title|prompt of each request and answers 12.5 as if typed and accepted.
    f->PideTexto = [&](const QString& t, const QString& p, QString& v) {
        pedidas << t + "|" + p;
        v = "12.5";
        return true;
    };
    f->MCAlbaranesEntradas->EjecutaAccion(QString::fromUtf8("Aplicar Promoción"));
    EXPECT_EQ(pedidas, QStringList{QString::fromUtf8("Descuento Promocion|Tanto % de Promoción ...")});
    // The typed 12.5 comes back as 12,5 in the confirmation, and the entry named is that of note
    // 100.
    EXPECT_EQ(mensajes->textos(), QStringList({QString::fromUtf8("Esta Ud. seguro de ACTIVAR LA PROMOCIÓN 12,5\r"
                                                                 "    a todos los Articulos de la ENTRADA E00001"),
                                               QString::fromUtf8("Promoción Activada Satisfactoriamente ...")}));
    // Every article of both notes of the entry, and nothing of another entry.
    EXPECT_EQ(Promociones(), "A1=Si/125 A2=Si/125 B1=Si/125 C1=No/0");

    // Withdrawal asks for no percentage, so only the confirmation and the result message are
    // expected.
    mensajes->limpia();
    f->MCAlbaranesEntradas->EjecutaAccion(QString::fromUtf8("Retira Promoción"));
    EXPECT_EQ(mensajes->textos(), QStringList({QString::fromUtf8("Esta Ud. seguro de RETIRAR LA PROMOCIÓN \r"
                                                                 "    a todos los Articulos de la ENTRADA E00001"),
                                               QString::fromUtf8("Promoción Retirada Satisfactoriamente ...")}));
    // After withdrawal every article is back at No with price 0, the same as the snapshot taken
    // before applying.
    EXPECT_EQ(Promociones(), antes);
}

TEST_F(EmpresaHerramientasEntradas, PromocionRechazadaNoEscribeNada) {
    const QString antes = Promociones();
    const QString incorrecto = QString::fromUtf8("Tanto % de Promoción Incorrecto ...");
    // Each case sets the option and the document, the text typed (or a cancelled box), the answer
    // to the confirmation, and the exact messages expected.
    struct Caso {
        const char* que;
        double opcion;  // DescuentoPromocionTX
        double documento;
        const char* tecleado;  // nullptr: the box cancelled
        bool confirma;
        QStringList avisos;
    };
    // Rejected inputs include letters, zero, above one hundred, negative, grouped thousands and
    // empty. The option at 0 and note 103 without an entry are refused before any box, and a
    // declined confirmation leaves only its question.
    const Caso casos[] = {
        {"letras", 10, 100, "abc", true, {incorrecto}},
        {"cero", 10, 100, "0", true, {incorrecto}},
        {"mas de cien", 10, 100, "150", true, {incorrecto}},
        {"negativo", 10, 100, "-3", true, {incorrecto}},
        {"miles y decimales", 10, 100, "1.234,5", true, {incorrecto}},
        {"vacio", 10, 100, "", true, {incorrecto}},
        {"caja cancelada", 10, 100, nullptr, true, {}},
        {"sin la opcion", 0, 100, "12", true, {}},
        {"albaran sin entrada",
         10,
         103,
         "12",
         true,
         {QString::fromUtf8("Imposible Aplicar Promoción a Entrada EN BLANCO ...")}},
        {"pregunta no aceptada",
         10,
         100,
         "12",
         false,
         {QString::fromUtf8(
             "Esta Ud. seguro de ACTIVAR LA PROMOCIÓN 12\r    a todos los Articulos de la ENTRADA E00001")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        OpModulos().DescuentoPromocionTX = c.opcion;
        auto f = Pantalla(c.documento);
        int pedidas = 0;
        // Counts the requests; a null tecleado returns false as a cancelled box would.
        f->PideTexto = [&](const QString&, const QString&, QString& v) {
            ++pedidas;
            if (!c.tecleado) return false;
            v = QString::fromUtf8(c.tecleado);
            return true;
        };
        mensajes->limpia();
        // The queued Cancel answers the confirmation question, so the promotion is asked about but
        // not written.
        if (!c.confirma) mensajes->respuestas = {core::Respuesta::Cancel};
        f->MCAlbaranesEntradas->EjecutaAccion(QString::fromUtf8("Aplicar Promoción"));
        EXPECT_EQ(mensajes->textos(), c.avisos);
        // The percentage box opens once in every case except when the option is 0 or the note has
        // no entry, which stop before it.
        EXPECT_EQ(pedidas, c.opcion == 0 || c.documento == 103 ? 0 : 1);
        EXPECT_EQ(Promociones(), antes);
    }

    // A header being typed: the promotion waits, asked nothing.
    OpModulos().DescuentoPromocionTX = 10;
    auto f = Pantalla(100);
    // Editing a header cell puts the screen in modifying state, in which even withdrawal is
    // refused with its own message.
    f->BCabCompras->item(0, f->ColumnaCabecera("SuAlbaran"))->setText("X1");
    mensajes->limpia();
    f->MCAlbaranesEntradas->EjecutaAccion(QString::fromUtf8("Retira Promoción"));
    EXPECT_EQ(mensajes->textos(), QStringList{QString::fromUtf8("Operación No Aplicable MODIFICANDO datos ...")});
    EXPECT_EQ(Promociones(), antes);
}

TEST_F(EmpresaHerramientasEntradas, SalidasDeAlmacenMuevenElStockYUnFalloNoDejaNada) {
    // The exits start from 100 units of each article; the figures below are subtracted from it.
    ASSERT_EQ(Existencias(), "A1=100 A2=100 B1=100 C1=100");
    auto f = Pantalla(100);

    // The second reference's line refused by the database after the first note was written.
    Inyecta("LinVentas", "new.Articulo = 'A2'");
    QString antes = Foto();
    f->MCAlbaranesEntradas->EjecutaAccion("Salida Almacen via ALBARAN");
    EXPECT_EQ(Foto(), antes);
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes[0].tipo, core::TipoMensaje::Error);
    // The database exception's text reaches the single error message.
    EXPECT_TRUE(mensajes->mensajes[0].texto.contains("Fallo de prueba")) << mensajes->mensajes[0].texto.toStdString();
    QuitaInyeccion();

    mensajes->limpia();
    f->MCAlbaranesEntradas->EjecutaAccion("Salida Almacen via ALBARAN");
    // One sales note per referenced customer: S00001 for customer 1 (line A1) and S00002 for
    // customer 2 (line A2). B1 of note 101 has no reference and is not sent.
    EXPECT_EQ(mensajes->textos(), QStringList{RecepcionAlbaranesVenta::AvisoAlbaranes({"S00001", "S00002"})});
    EXPECT_EQ(empresa.texto("select list( Albaran || '=' || Codigo, ' ' ) from ( select Albaran, Codigo from "
                            "CabVentas order by Albaran )"),
              "S00001=1 S00002=2");
    EXPECT_EQ(empresa.texto("select list( Articulo || '/' || cast( TotalUnidades as integer ), ' ' ) from "
                            "( select * from LinVentas order by Primario )"),
              "A1/10 A2/3");
    // Stock falls by the units sent: A1 100−10=90, A2 100−3=97. B1 and C1 stay at 100.
    EXPECT_EQ(Existencias(), "A1=90 A2=97 B1=100 C1=100");

    // The production issue: the same guard, then every line issued.
    Inyecta("Produccion", "new.Material = 'A2'");
    mensajes->limpia();
    antes = Foto();
    // The production exit is refused on the A2 material under the same kind of trigger, and Foto
    // again shows nothing kept.
    f->MCAlbaranesEntradas->EjecutaAccion("Salida Almacen");
    EXPECT_EQ(Foto(), antes);
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes[0].tipo, core::TipoMensaje::Error);
    QuitaInyeccion();

    mensajes->limpia();
    f->MCAlbaranesEntradas->EjecutaAccion("Salida Almacen");
    EXPECT_EQ(mensajes->textos(), QStringList{"Salida de Almacen nº 000001 Generada SATISFACTORIAMENTE"});
    EXPECT_EQ(empresa.texto("select list( Material || '/' || cast( InUnidades as integer ), ' ' ) from "
                            "( select * from Produccion order by Primario )"),
              "A1/10 A2/3");
    // Both lines of note 100 are issued again, from 90 and 97: A1 90−10=80, A2 97−3=94.
    EXPECT_EQ(Existencias(), "A1=80 A2=94 B1=100 C1=100");
}

TEST_F(EmpresaHerramientasEntradas, AjusteDeParrillaGuardadoPorLaRejillaConElFoco) {
    auto f = Pantalla(100);
    // The form is shown so that setFocus can give the lines grid the focus that decides which
    // layout is stored.
    f->show();
    QTableWidget* lin = f->BLinCompras;
    QHeaderView* h = lin->horizontalHeader();
    const int importe = f->ColumnaLinea("Importe"), denominacion = f->ColumnaLinea("Denominacion");
    // Importe is moved to visual position 0 and Denominacion widened to 333. The stored text
    // checked below must reflect both changes.
    h->moveSection(h->visualIndex(importe), 0);
    lin->setColumnWidth(denominacion, 333);
    lin->setFocus();
    f->RedimensionarParrilla();
    EXPECT_EQ(mensajes->textos(), QStringList{"Ajuste Parrilla Grabado Satisfactoriamente ..."});
    const QString fila = "from Graficos where TipoGrafico = 'PARRILLA' and Descripcion = ";
    // Only the grid with the focus is stored, under its own Descripcion key; the header grid has
    // no row yet.
    EXPECT_EQ(empresa.texto("select count(*) " + fila + "'BCOMPRASLINCOMPRAS'"), "1");
    EXPECT_EQ(empresa.texto("select count(*) " + fila + "'BCOMPRASCABCOMPRAS'"), "0");
    const QString blob = empresa.texto("select cast( substring( Grafico from 1 for 2000 ) as varchar(2000) ) " + fila +
                                       "'BCOMPRASLINCOMPRAS'");
    // The text helper drops the line breaks and the accented letter.
    const QString plano = QString(blob).remove('\n');
    EXPECT_TRUE(plano.startsWith("PARRILLA 1Importe\tImporte\t")) << blob.toStdString();
    EXPECT_TRUE(plano.contains(QRegularExpression("1Denominacion\tDenominaci.{1,2}n\t333\t1VariosB\t")))
        << blob.toStdString();

    // Stored again: one row, the latest; the header grid under its own key.
    h->moveSection(h->visualIndex(importe), 1);
    f->RedimensionarParrilla();
    f->BCabCompras->setFocus();
    f->RedimensionarParrilla();
    EXPECT_EQ(empresa.texto("select count(*) " + fila + "'BCOMPRASLINCOMPRAS'"), "1");
    EXPECT_EQ(empresa.texto("select count(*) " + fila + "'BCOMPRASCABCOMPRAS'"), "1");
    // With the focus on neither grid nothing is stored or said.
    mensajes->limpia();
    // With the menu combo focused, RedimensionarParrilla neither writes a row nor shows a message.
    f->MCAlbaranesEntradas->setFocus();
    f->RedimensionarParrilla();
    EXPECT_TRUE(mensajes->mensajes.empty());

    // A new screen takes the stored arrangement back.
    THALBARANESENTRADAS g;
    // Carga on a fresh form reads the kLineas row, so the latest arrangement comes back: Importe
    // at position 1 and Denominacion 333 wide.
    ASSERT_TRUE(
        ParrillasCompras::Carga(*g.BLinCompras, THALBARANESENTRADAS::CamposLineas(), ParrillasCompras::kLineas));
    EXPECT_EQ(g.BLinCompras->horizontalHeader()->visualIndex(importe), 1);
    EXPECT_EQ(g.BLinCompras->columnWidth(denominacion), 333);
}

TEST_F(EmpresaHerramientasEntradas, ExtractosConElProveedorYElArticuloDelDocumento) {
    struct Visto {
        QString titulo, pagina;
        qint32 proveedor;
        QString articulo;
        bool foco;
    };
    std::vector<Visto> vistos;
    // Registers, for the statement form's name, a factory that builds a dialog with a sales and a
    // purchase tab and a grid named BLinCompra on the purchase tab.
    RegistroFormularios::Temporal extracto("THEXTRACTODOCUMENTO", [&vistos](QWidget* padre) -> QWidget* {
        auto* d = new QDialog(padre);
        auto* paginas = new QTabWidget(d);
        auto* venta = new QWidget;
        venta->setObjectName("TDocumentoVenta");
        auto* compra = new QWidget;
        compra->setObjectName("TDocumentoCompra");
        paginas->addTab(venta, "Ventas");
        paginas->addTab(compra, "Compras");
        auto* rejilla = new QTableWidget(compra);
        rejilla->setObjectName("BLinCompra");
        // Runs once the dialog's event loop starts. It records the title, the current tab, the
        // search filters and whether the grid has focus, then accepts so the modal call returns.
        QTimer::singleShot(0, d, [d, paginas, rejilla, &vistos] {
            vistos.push_back({d->windowTitle(), paginas->currentWidget()->objectName(), DMFactu().EnteroBusqueda,
                              QString(DMFactu().ArticuloBusqueda), d->focusWidget() == rejilla});
            d->accept();
        });
        return d;
    });
    auto f = Pantalla(100);
    f->BLinCompras->setCurrentCell(1, 0);  // the line of A2
    // Preset filters from an earlier statement. Each action must overwrite both: the supplier
    // statement clears the article, and the article statement sets the supplier to 0.
    DMFactu().EnteroBusqueda = 77;         // an earlier statement's filter
    DMFactu().ArticuloBusqueda = "VIEJO";
    for (const char* e : {"Extracto Proveedor", "Extracto Articulo", "Extracto Proveedor y Articulo"})
        f->MCAlbaranesEntradas->EjecutaAccion(e);
    ASSERT_EQ(vistos.size(), 3u);
    // Supplier 1 comes from the document and A2 from the current line; every statement opens on
    // the purchase tab with the grid focused.
    const Visto esperados[] = {{"Extracto Compras Proveedor", "TDocumentoCompra", 1, "", true},
                               {"Extracto Compras Articulo", "TDocumentoCompra", 0, "A2", true},
                               {"Extracto Compras Proveedor y Articulo", "TDocumentoCompra", 1, "A2", true}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(esperados[i].titulo.toStdString());
        EXPECT_EQ(vistos[i].titulo, esperados[i].titulo);
        EXPECT_EQ(vistos[i].pagina, esperados[i].pagina);
        EXPECT_EQ(vistos[i].proveedor, esperados[i].proveedor);
        EXPECT_EQ(vistos[i].articulo, esperados[i].articulo);
        EXPECT_EQ(vistos[i].foco, esperados[i].foco);
    }
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
}

// The document printer's events on a free-text line: its text as description, no article, and
// every other field left to the printer's own formatting; the system date in header and footer.
TEST_F(EmpresaHerramientasEntradas, EventosDelDocumentoImpreso) {
    // A one-row select from rdb$database gives a free-text line: article '$' with its text in
    // Textos.
    fb::DataSet lineas(&DMFactu().DataFactu);
    lineas.selectSql = QStringList{
        "select '$' as Articulo, 'Linea libre' as Denominacion, 'Portes de la obra' as "
        "Textos, 5 as Unidades from rdb$database"};
    lineas.open();
    TIBReportDocGet r;
    ConectaEventosDocumentoCompras(r, lineas);
    // Calls the line event for one field name and returns what it set. An invalid QVariant means
    // the event left that field to the printer.
    const auto linea = [&](const char* campo) {
        QVariant v;
        r.AlPintarLineas(r, campo, v);
        return v;
    };
    // For a '$' line the description is taken from Textos, and the article becomes an empty but
    // valid value, so '$' is not printed.
    EXPECT_EQ(linea("DENOMINACION").toString(), "Portes de la obra");
    EXPECT_EQ(linea("Articulo").toString(), "");
    EXPECT_TRUE(linea("Articulo").isValid());
    EXPECT_FALSE(linea("Unidades").isValid());
    // Header and footer events both fill FechaSistema with the test clock as dd/MM/yy hh:mm:ss and
    // leave any other field's preset value as it was.
    for (const auto& evento : {r.AlPintarCabecera, r.AlPintarPie}) {
        QVariant fecha, otro("Proveedor Uno");
        evento(r, "FechaSistema", fecha);
        evento(r, "Denominacion", otro);
        EXPECT_EQ(fecha.toString(), pruebas::AhoraPrueba().toString("dd/MM/yy hh:mm:ss"));
        EXPECT_EQ(otro.toString(), "Proveedor Uno");
    }
    lineas.close();
    if (lineas.transaction() && lineas.transaction()->active()) lineas.transaction()->commit();
}

// Adds one test printer and drives the printer dialog and the screen report window without a user;
// the label designs are emptied so each test starts with none.
class EmpresaEtiquetasEntradas : public EmpresaHerramientasEntradas {
protected:
    void SetUp() override {
        EmpresaHerramientasEntradas::SetUp();
        auto imp = std::make_unique<ImpresorasPrueba>(QStringList{"Laser Oficina"}, 0);
        impresoras = imp.get();
        EntornoImpresion::reinicia(std::move(imp));
        // Checks the screen box from `pantalla`, presses OK and returns the dialog's result, so
        // `pantalla` decides between paper and screen output.
        EntornoImp().EjecutaDialogo = [this](TSETUPIMPRESORA& d) {
            d.KPantalla->setChecked(pantalla);
            d.PulsaOk();
            return d.result();
        };
        // Only screen report windows are captured, under nombreCaptura, into captura.
        EntornoImp().MuestraVentana = [this](QDialog& ventana) {
            if (auto* v = qobject_cast<TREPORTPANTALLA*>(&ventana)) captura = pruebas::Captura(*v, nombreCaptura);
        };
        empresa.ejecuta("delete from DisenosDocumentos");
    }
    // The purchase article label: code and first rate, one label across, two lines each.
    void Diseno() {
        int primario = 0;
        // Primario counts up from 1 per row. Linea defaults to that count unless the row gives its
        // own, and every row belongs to the purchase EtiArticulo document, format 1.
        const auto fila = [&](const QString& objeto, pruebas::Columnas extra) {
            extra.insert("Primario", ++primario);
            extra.insert("Objeto", objeto);
            extra.insert("Documento", "EtiArticulo");
            extra.insert("Genero", "Compras");
            extra.insert("Formato", 1);
            if (!extra.contains("Linea")) extra.insert("Linea", primario);
            pruebas::InsertaFila(empresa.db(), "DisenosDocumentos", extra);
        };
        fila("Campo Tabla", {{"Linea", 1}, {"Columna", 0}, {"Ancho", 20}, {"NombreCampo", "Codigo"}});
        fila("Campo Tabla", {{"Linea", 2}, {"Columna", 0}, {"Ancho", 20}, {"NombreCampo", "PVP1"}});
        for (const auto& [objeto, valor] : {std::pair{"EtiquetaHorizontal", "3"},
                                            {"EtiquetaVertical", "8"},
                                            {"EtiquetaLinea", "3"},
                                            {"EtiquetaColumna", "28"}})
            fila(objeto, {{"Texto", valor}, {"NombreCampo", objeto}, {"Linea", 0}});
    }
    // The labels of the last print, by the code on each.
    QStringList Codigos() {
        // Looks only at the latest print job; no job gives an empty list. A text counts when its
        // trimmed value is A1 or A2.
        QStringList r;
        if (impresoras->Trabajos.empty()) return r;
        for (const QString& t : impresoras->Trabajos.back().textos)
            if (t.trimmed() == "A1" || t.trimmed() == "A2") r << t.trimmed();
        return r;
    }

    ImpresorasPrueba* impresoras = nullptr;
    bool pantalla = false;
    QString nombreCaptura = "EtiquetasEntrada", captura;
};

TEST_F(EmpresaEtiquetasEntradas, CopiasPorUnidadesPorEtiquetasOUnaPorLinea) {
    auto f = Pantalla(100);
    // No design: told so, nothing printed.
    f->MCAlbaranesEntradas->EjecutaAccion("Listar Etiquetas");
    EXPECT_EQ(mensajes->textos(), QStringList{QString::fromUtf8("Configure Diseño ...")});
    EXPECT_TRUE(impresoras->Trabajos.empty());

    Diseno();
    // A1's line asks for 4 labels while A2's asks for none, so the two counting modes give
    // different results.
    empresa.ejecuta("update LinCompras set NumeroEtiquetas = 4 where Articulo = 'A1'");
    struct Caso {
        const char* entrada;
        const char* numeroEtiquetas;  // NumeroEtiquetasLC
        int a1, a2;
    };
    // With "No", copies follow the units: A1 10 and A2 3. With "Si", they follow NumeroEtiquetas:
    // A1 4 and A2 0. "Listar 1 Etiqueta" prints one of each whatever the option.
    for (const Caso& c : {Caso{"Listar Etiquetas", "No", 10, 3}, Caso{"Listar Etiquetas", "Si", 4, 0},
                          Caso{"Listar 1 Etiqueta", "Si", 1, 1}}) {
        SCOPED_TRACE(std::string(c.entrada) + " " + c.numeroEtiquetas);
        OpCompras().NumeroEtiquetasLC = QString::fromLatin1(c.numeroEtiquetas);
        mensajes->limpia();
        f->MCAlbaranesEntradas->EjecutaAccion(c.entrada);
        EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
        const QStringList codigos = Codigos();
        // A line with no labels still prints one, as the label printer does with a copy count of 0.
        EXPECT_EQ(codigos.count("A1"), c.a1);
        EXPECT_EQ(codigos.count("A2"), std::max(c.a2, 1));
        // The first rate 1234.5 prints with thousands and decimal separators as "PVP 1.234,50.-".
        EXPECT_TRUE(impresoras->Trabajos.back().textos.contains("PVP 1.234,50.-"))
            << impresoras->Trabajos.back().textos.join('|').toStdString();
    }

    // On the screen, for a look at the sheet.
    pantalla = true;
    OpCompras().NumeroEtiquetasLC = QString("No");
    f->MCAlbaranesEntradas->EjecutaAccion("Listar Etiquetas");
    EXPECT_FALSE(captura.isEmpty());
}

TEST_F(EmpresaEtiquetasEntradas, ListaDeMarcasDePiezaSoloLasLineasMarcadas) {
    auto f = Pantalla(100);
    f->MCAlbaranesEntradas->EjecutaAccion("Lista Marcas Stock");
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    ASSERT_EQ(impresoras->Trabajos.size(), 1u);
    const QString texto = impresoras->Trabajos[0].textos.join('|');
    EXPECT_TRUE(texto.contains("A1")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Marca Pieza")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("A00001")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("A2")) << texto.toStdString();

    pantalla = true;
    // The second run goes to the screen under its own capture name, overwriting captura.
    nombreCaptura = "MarcasStockEntrada";
    f->MCAlbaranesEntradas->EjecutaAccion("Lista Marcas Stock");
    EXPECT_FALSE(captura.isEmpty());
}

TEST_F(EmpresaHerramientasEntradas, AjusteDePanelesUnaSolaVez) {
    struct Caso {
        int ancho, margen;
    };
    // A width of 1024 or more adds 112 to the footer's left margin; 800 and 640 leave it as it
    // was. A new form per case keeps the margins from adding up.
    for (const Caso& c : {Caso{1024, 112}, Caso{1025, 112}, Caso{800, 0}, Caso{640, 0}}) {
        SCOPED_TRACE(c.ancho);
        THALBARANESENTRADAS f;
        const int antes = f.PPie->layout()->contentsMargins().left();
        f.AjustaPaneles(c.ancho);
        EXPECT_EQ(f.PPie->layout()->contentsMargins().left(), antes + c.margen);
        // The second call leaves the margin as the first call set it, with no second shift.
        f.AjustaPaneles(c.ancho);  // the second call does nothing
        EXPECT_EQ(f.PPie->layout()->contentsMargins().left(), antes + c.margen);
        if (c.ancho == 1024) {
            // The 1024 case is also captured at 1024×640 to show the shifted panels.
            f.resize(1024, 640);
            EXPECT_FALSE(pruebas::Captura(f, "THALBARANESENTRADAS_Paneles").isEmpty());
        }
    }
}

}  // namespace
