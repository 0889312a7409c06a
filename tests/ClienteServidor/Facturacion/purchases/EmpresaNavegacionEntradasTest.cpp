// The goods-receipt screen's list on a company copy: where it starts (entry, delivery note, the
// end of the period), the navigator's moves, the document search and the filter handing back a
// read-only list or the numbers to restart from, the extra-data page with its Escape, and the
// cards opened for an unknown supplier or article keeping what was typed.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include "ClienteServidor/Facturacion/busqueda/ParrillasBusqueda.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/compras/DocumentosCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/FactoresCompras.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/purchases/THALBARANESENTRADAS.h"
#include "ClienteServidor/Facturacion/purchases/THENTRADASFILTRO.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaNavegacionEntradasTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        RegistraFormasCompras();
        empresa.ejecuta(QString("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, Direccion, "
                                "Poblacion, Postal, Periodo) values ('400000001', 1, 'PRO', 'Proveedor Uno', "
                                "'Mayor', 'Teruel', '44001', '%1')")
                            .arg(periodo));
        empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Stock, Periodo )"
                                " values( 'A1', 'Tornillo', 'Si', '%1' )")
                            .arg(periodo));
        // Entry order: D1 (no entry), D3, D2; delivery-note order: D1, D2, D3.
        d1 = Cabecera("A00001", "");
        d2 = Cabecera("A00002", "B00002");
        d3 = Cabecera("A00003", "B00001");
    }
    void TearDown() override {
        for (const char* c : {"THPROVEEDORES", "THARTICULOS"}) RegistroFormularios::instancia().Quita(c);
        ConModulosEmpresa::TearDown();
    }

    double Cabecera(const QString& albaran, const QString& entrada) {
        DocumentosCompras compras = DocumentosCompras::DelPrograma();
        TCabeceraCompras c;
        c.Periodo = periodo;
        c.Albaran = albaran;
        c.Entrada = entrada;
        c.FechaDocumento = "0503";
        compras.AplicaProveedor(c, *compras.CargaProveedor(1), true);
        compras.GrabaCabecera(c);
        return c.Documento;
    }
    // The albaranes of the list as shown, the row for a new one left out.
    static QStringList Lista(const THALBARANESENTRADAS& f) {
        QStringList l;
        const int c = f.ColumnaCabecera("Albaran");
        for (int i = 0; i < f.BCabCompras->rowCount(); ++i)
            if (const QString a = f.BCabCompras->item(i, c)->text(); !a.isEmpty()) l << a;
        return l;
    }
    static QString Actual(const THALBARANESENTRADAS& f) {
        return f.BCabCompras->item(f.BCabCompras->currentRow(), f.ColumnaCabecera("Albaran"))->text();
    }

    QString periodo;
    double d1 = 0, d2 = 0, d3 = 0;
};

TEST_F(EmpresaNavegacionEntradasTest, LaListaEmpiezaDondeDicenLosNumerosYElNavegadorSeMueveEnElla) {
    THALBARANESENTRADAS f;
    f.show();
    // Both numbers empty: the whole period in entry order, on its last document.
    EXPECT_EQ(Lista(f), (QStringList{"A00001", "A00003", "A00002"}));
    EXPECT_EQ(Actual(f), "A00002");

    struct Caso {
        const char* entrada;
        const char* albaran;
        QStringList lista;
        const char* actual;
    };
    const Caso casos[] = {
        {"B00002", "", {"A00002"}, "A00002"},
        {"B00001", "A00003", {"A00003", "A00002"}, "A00003"},  // the entry wins
        {"", "A00002", {"A00002", "A00003"}, "A00002"},        // by delivery note
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.entrada + QString("/") + c.albaran).toStdString());
        f.EntradaLocalizar = c.entrada;
        f.AlbaranLocalizar = c.albaran;
        f.CargaDocumentos();
        EXPECT_EQ(Lista(f), c.lista);
        EXPECT_EQ(Actual(f), c.actual);
        EXPECT_EQ(f.BCabCompras->rowCount(), c.lista.size() + 1);  // and the row for a new one
    }

    // The navigator moves the grid with the focus, never onto the row for a new header.
    f.EntradaLocalizar.clear();
    f.AlbaranLocalizar.clear();
    f.CargaDocumentos();
    f.BCabCompras->setFocus();
    f.NDocumentosAlPrimero();
    EXPECT_EQ(Actual(f), "A00001");
    f.NDocumentosAlSiguiente();
    EXPECT_EQ(Actual(f), "A00003");
    f.NDocumentosAlUltimo();
    EXPECT_EQ(Actual(f), "A00002");
    f.NDocumentosAlSiguiente();
    EXPECT_EQ(Actual(f), "A00002");

    // A document found by its delivery note lists from it in delivery-note order; by its entry,
    // in entry order.
    f.BCabCompras->setCurrentCell(0, 0);
    PeticionBusqueda pedida;
    ResultadoBusqueda r;
    f.BuscaDocumento = [&](const PeticionBusqueda& p) -> std::optional<ResultadoBusqueda> {
        pedida = p;
        return r;
    };
    r.ClaseDocumentoBusqueda = 8;
    r.AlbaranBusqueda = QString("A00002");
    f.NDocumentosAlBuscar();
    EXPECT_EQ(pedida.TipoBusqueda, 14);
    EXPECT_EQ(pedida.ProveedorBusqueda, 1);
    EXPECT_EQ(Lista(f), (QStringList{"A00002", "A00003"}));
    r.ClaseDocumentoBusqueda = 9;
    r.EntradaBusqueda = QString("B00001");
    f.NDocumentosAlBuscar();
    EXPECT_EQ(Lista(f), (QStringList{"A00003", "A00002"}));

    // Insert: the row for a new header, its editor open.
    f.NDocumentosAlInsertar();
    EXPECT_EQ(f.BCabCompras->currentRow(), 2);
    bool editor = false;
    for (const QLineEdit* e : f.BCabCompras->viewport()->findChildren<QLineEdit*>()) editor = editor || e->isVisible();
    EXPECT_TRUE(editor);
    // On a row being typed the search key searches the column's table, not the documents, and
    // the list stays with the typing.
    f.BCabCompras->setCurrentCell(2, f.ColumnaCabecera("Codigo"));
    r.ProveedorBusqueda = 1;
    f.NDocumentosAlBuscar();
    EXPECT_EQ(pedida.TipoBusqueda, 3);
    EXPECT_EQ(f.BCabCompras->item(2, f.ColumnaCabecera("Codigo"))->text(), "1");
    EXPECT_TRUE(f.TrabajoPendiente());
    EXPECT_EQ(Lista(f), (QStringList{"A00003", "A00002"}));
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
}

TEST_F(EmpresaNavegacionEntradasTest, ElFiltroDevuelveUnaListaDeSoloLecturaOLosNumerosDeVuelta) {
    THALBARANESENTRADAS f;
    f.show();

    // The extract lists what the filter finds; Enter picks one, and the screen shows the filtered
    // list read-only on it.
    TResultadoFiltroEntradas r;
    {
        THENTRADASFILTRO filtro;
        filtro.Prepara(periodo, "B00002", "A00002", &r);
        filtro.EAlbaranD->setText("A00002");
        QTest::keyClicks(filtro.ECodigoD, "1x");  // a slip is not typed
        QTest::keyClicks(filtro.ECodigoH, "9");
        EXPECT_EQ(filtro.ECodigoD->text(), "1");
        filtro.COrden->setCurrentText(QString::fromUtf8("Albarán"));
        pruebas::Captura(filtro, "THENTRADASFILTRO_Condiciones");
        ASSERT_TRUE(filtro.BExtractoEntradaClick());
        ASSERT_EQ(filtro.BFiltroEntradas->rowCount(), 2);
        EXPECT_EQ(filtro.BFiltroEntradas->item(1, 0)->text(), "A00003");
        EXPECT_EQ(filtro.BFiltroEntradas->item(1, 4)->text(), "05/03");
        pruebas::Captura(filtro, "THENTRADASFILTRO_Extracto");
        filtro.BFiltroEntradas->setCurrentCell(1, 0);
        QTest::keyClick(filtro.BFiltroEntradas, Qt::Key_Return);
        EXPECT_EQ(filtro.result(), QDialog::Accepted);
    }
    EXPECT_EQ(r.Elegido, d3);
    f.TomaFiltro(true, r);
    EXPECT_TRUE(f.Filtrado());
    EXPECT_EQ(Lista(f), (QStringList{"A00002", "A00003"}));
    EXPECT_EQ(f.BCabCompras->rowCount(), 2);  // no row for a new one
    EXPECT_EQ(Actual(f), "A00003");
    EXPECT_EQ(f.BCabCompras->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(f.EntradaLocalizar, "B00001");

    // Undoing the filter lists by delivery note again, typing allowed.
    f.AlbaranLocalizar = "A00003";
    f.NDocumentosAlDesHacerFiltro();
    EXPECT_FALSE(f.Filtrado());
    EXPECT_EQ(Lista(f), (QStringList{"A00003"}));
    EXPECT_NE(f.BCabCompras->editTriggers(), QAbstractItemView::NoEditTriggers);

    // "Cerrar" on a delivery note without entry: the list restarts from that note.
    {
        TResultadoFiltroEntradas c;
        THENTRADASFILTRO filtro;
        filtro.Prepara(periodo, "", "A00001", &c);
        filtro.FBVolverEntrada->click();
        EXPECT_EQ(filtro.result(), QDialog::Rejected);
        f.TomaFiltro(false, c);
    }
    EXPECT_EQ(f.EntradaLocalizar, "");
    EXPECT_EQ(f.AlbaranLocalizar, "A00001");
    EXPECT_EQ(Lista(f), (QStringList{"A00001", "A00002", "A00003"}));

    // Escape in the extract: the screen restarts from its own numbers.
    {
        TResultadoFiltroEntradas c;
        THENTRADASFILTRO filtro;
        filtro.Prepara(periodo, "B00002", "A00002", &c);
        ASSERT_TRUE(filtro.BExtractoEntradaClick());
        QTest::keyClick(filtro.BFiltroEntradas, Qt::Key_Escape);
        EXPECT_EQ(filtro.result(), QDialog::Rejected);
        f.TomaFiltro(false, c);
    }
    EXPECT_EQ(f.AlbaranLocalizar, "A00001");
    EXPECT_EQ(Lista(f), (QStringList{"A00001", "A00002", "A00003"}));

    // A date that is no date is said, and the filter window stays.
    {
        THENTRADASFILTRO filtro;
        filtro.Prepara(periodo, "", "", nullptr);
        filtro.EFechaAlbaranD->setText("45/13");
        EXPECT_FALSE(filtro.FBProcesarEntradaClick());
        EXPECT_EQ(mensajes->textos(), QStringList{"Fecha No Correcta ..."});
        EXPECT_EQ(filtro.result(), 0);
    }
}

TEST_F(EmpresaNavegacionEntradasTest, PaginaExtraConNombresYEscapeVuelveALasLineas) {
    empresa.ejecuta("update or insert into FormasPago (CodigoFormasPago, Denominacion) values (1, 'Contado') "
                    "matching (CodigoFormasPago)");
    empresa.ejecuta("update or insert into CentrosCoste (CodigoCentrosCoste, Denominacion) values (3, 'Taller') "
                    "matching (CodigoCentrosCoste)");
    empresa.ejecuta(QString("update CabCompras set FormaPago = 1 where Documento = %1").arg(d2, 0, 'f', 0));
    {
        DocumentosCompras compras = DocumentosCompras::DelPrograma();
        TLineaCompras l;
        l.Documento = d2;
        l.Periodo = periodo;
        compras.AplicaArticulo(l, *compras.CargaArticulo("A1", periodo, 0), TContextoLineaCompras{});
        l.Unidades = 1;
        l.Precio = 10;
        compras.GrabaLinea(l);
    }
    empresa.ejecuta(QString("update LinCompras set CentroCoste = 3 where Documento = %1").arg(d2, 0, 'f', 0));

    THALBARANESENTRADAS f;
    f.show();
    ASSERT_EQ(Actual(f), "A00002");
    f.BLinCompras->setFocus();
    f.BLinCompras->setCurrentCell(0, 0);
    f.BCabCompras->setFocus();
    f.ExtrasCabecera();
    ASSERT_EQ(f.PLineas->currentWidget(), f.TExtra);
    const auto campo = [&](const char* n) { return f.TExtra->findChild<QLineEdit*>(n)->text(); };
    EXPECT_EQ(campo("EFormaPago"), "Contado");
    EXPECT_EQ(campo("ENombreCentroCoste"), "Taller");  // the line's, the header having none
    EXPECT_EQ(campo("EPoblacion"), "44001 Teruel");
    EXPECT_EQ(campo("EDireccion"), "Mayor,");
    pruebas::Captura(f, "THALBARANESENTRADAS_Extra");
    // Another header: the page follows it.
    f.BCabCompras->setCurrentCell(0, 0);
    EXPECT_EQ(campo("EFormaPago"), "");
    EXPECT_EQ(campo("ENombreCentroCoste"), "");
    f.BCabCompras->setCurrentCell(2, 0);
    EXPECT_EQ(campo("EFormaPago"), "Contado");

    // Escape on the extra page goes back to the lines and closes nothing.
    QTest::keyClick(f.TExtra->findChild<QLineEdit*>("EFormaPago"), Qt::Key_Escape);
    EXPECT_EQ(f.PLineas->currentWidget(), f.TLineas);
    EXPECT_TRUE(f.isVisible());
    f.VerLineas();
    EXPECT_EQ(f.focusWidget(), f.BLinCompras);
    // Then, step by step: the line grid in browse goes to the headers, the headers close.
    QTest::keyClick(f.BLinCompras, Qt::Key_Escape);
    EXPECT_EQ(f.focusWidget(), f.BCabCompras);
    QTest::keyClick(f.BCabCompras, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
}

// A card that saves what the screen prepared for it.
class FichaFalsa : public QDialog {
public:
    FichaFalsa(QWidget* p, std::function<int()> graba) : QDialog(p), graba_(std::move(graba)) {
        auto* codigo = new QLineEdit(this);
        codigo->setObjectName("ECodigo");
    }
    int exec() override { return graba_(); }

private:
    std::function<int()> graba_;
};

TEST_F(EmpresaNavegacionEntradasTest, AltaDeProveedorYArticuloSinPerderLoTecleado) {
    TAp().Iva2 = 21;
    TAp().RaizArticulo = 0;
    int codigoPreparado = -1;
    bool grabar = false;
    RegistroFormularios::instancia().Registra("THPROVEEDORES", [&](QWidget* p) {
        return new FichaFalsa(p, [&] {
            codigoPreparado = DMFactu().FCuentas.fieldByName("Codigo").asInteger();
            if (!grabar) return int(QDialog::Rejected);
            empresa.ejecuta(QString("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, Periodo) "
                                    "values ('400000099', 99, 'PRO', 'Nuevo', '%1')")
                                .arg(periodo));
            return int(QDialog::Accepted);
        });
    });
    QString articuloPreparado;
    RegistroFormularios::instancia().Registra("THARTICULOS", [&](QWidget* p) {
        return new FichaFalsa(p, [&] {
            articuloPreparado = DMFactu().FArticulos.fieldByName("CodigoArticulos").asString();
            empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Stock, Periodo )"
                                    " values( 'NUEVO', 'Nuevo', 'Si', '%1' )")
                                .arg(periodo));
            return int(QDialog::Accepted);
        });
    });

    THALBARANESENTRADAS f;
    f.show();
    const int nueva = f.BCabCompras->rowCount() - 1;
    f.BCabCompras->setCurrentCell(nueva, 0);
    f.BCabCompras->item(nueva, f.ColumnaCabecera("Albaran"))->setText("A");
    f.BCabCompras->item(nueva, f.ColumnaCabecera("SuFactura"))->setText("F-77");
    f.BCabCompras->item(nueva, f.ColumnaCabecera("Codigo"))->setText("99");

    // The card closed without saving: refused, the typing stays.
    EXPECT_FALSE(f.GrabaCabeceraActual());
    EXPECT_EQ(codigoPreparado, 99);
    EXPECT_EQ(f.BCabCompras->item(nueva, f.ColumnaCabecera("SuFactura"))->text(), "F-77");
    EXPECT_TRUE(f.TrabajoPendiente());
    // Saved: the header goes in with the new supplier and what was typed.
    grabar = true;
    ASSERT_TRUE(f.GrabaCabeceraActual());
    EXPECT_EQ(empresa.texto("select Albaran || '|' || SuFactura || '|' || Proveedor from CabCompras where Codigo = 99"),
              "A00004|F-77|400000099");
    EXPECT_EQ(mensajes->textos(), (QStringList{"Proveedor No Existe, Desea Ud. darlo de Alta ...",
                                              "Proveedor No Existe, Desea Ud. darlo de Alta ..."}));

    mensajes->limpia();
    QTableWidget* lin = f.BLinCompras;
    lin->setCurrentCell(0, 0);
    lin->item(0, f.ColumnaLinea("Articulo"))->setText("nuevo");
    lin->item(0, f.ColumnaLinea("Unidades"))->setText("2");
    lin->item(0, f.ColumnaLinea("Precio"))->setText("4,5");
    lin->item(0, f.ColumnaLinea("Iva"))->setText("21");
    ASSERT_TRUE(f.GrabaLineaActual());
    EXPECT_EQ(articuloPreparado, "NUEVO");
    EXPECT_EQ(empresa.texto("select Articulo || '|' || cast( Unidades * 100 as integer ) || '|' || "
                            "cast( Precio * 100 as integer ) from LinCompras"),
              "NUEVO|200|450");
    EXPECT_EQ(mensajes->textos(), QStringList{"Articulo No Existe, Desea Ud. darlo de Alta ..."});
}

// Measurements list by delivery note from the first; the pictures of the three modes with a
// header being typed, for a person to look at.
TEST_F(EmpresaNavegacionEntradasTest, MedicionesListanPorAlbaranYLosTresModosSeVen) {
    for (int modo : {0, 1, 2}) {
        SCOPED_TRACE(modo);
        THALBARANESENTRADAS f;
        f.setTipoDocumento(modo);
        f.AjustaPantalla();
        f.resize(1200, 700);
        f.show();
        if (modo == 2) {
            EXPECT_EQ(f.AlbaranLocalizar, "0");
            EXPECT_EQ(Lista(f), (QStringList{"A00001", "A00002", "A00003"}));
        } else {
            EXPECT_EQ(Lista(f), (QStringList{"A00001", "A00003", "A00002"}));
        }
        const int nueva = f.BCabCompras->rowCount() - 1;
        f.BCabCompras->setCurrentCell(nueva, f.ColumnaCabecera("SuFactura"));
        f.BCabCompras->item(nueva, f.ColumnaCabecera("SuFactura"))->setText("NOTA-7");
        f.BCabCompras->item(nueva, f.ColumnaCabecera("Codigo"))->setText("1");
        EXPECT_TRUE(f.TrabajoPendiente());
        pruebas::Captura(f, QString("THALBARANESENTRADAS_Modo%1_Tecleado").arg(modo));
        EXPECT_EQ(f.BCabCompras->item(nueva, f.ColumnaCabecera("SuFactura"))->text(), "NOTA-7");
        mensajes->respuestas = {core::Respuesta::Cancel};  // asked before closing: stay
        f.close();
        EXPECT_TRUE(f.isVisible());
    }
}

// At creation: the stored layouts arrange the grids (a foreign blob leaves them as designed),
// the closed-accounting mark and the company's unit names are read.
TEST_F(EmpresaNavegacionEntradasTest, AlCrearseLeeParrillasCierreYFactores) {
    empresa.ejecuta(QString("insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( 'SYSDBA', 'CIERRE%1', "
                            "'Si' )")
                        .arg(periodo));
    empresa.ejecuta("insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( 'SYSDBA', 'FactoresCC', "
                    "'Sacos,Rollos' )");
    TDMProcesos& procesos = DMProcesos();
    ASSERT_TRUE(procesos.GrabaParrilla("BCOMPRASCABCOMPRAS",
                                       parrillas::Texto({{"Codigo", "Prove.", 60, true},
                                                         {"Albaran", "Albaran", 90, true},
                                                         {"SuFactura", "S.Factura", 50, false}})));
    ASSERT_TRUE(procesos.GrabaParrilla("BCOMPRASLINCOMPRAS", QByteArray("no es un ajuste")));
    mensajes->limpia();

    THALBARANESENTRADAS f;
    QHeaderView* h = f.BCabCompras->horizontalHeader();
    EXPECT_EQ(h->logicalIndex(0), f.ColumnaCabecera("Codigo"));
    EXPECT_EQ(h->logicalIndex(1), f.ColumnaCabecera("Albaran"));
    EXPECT_EQ(f.BCabCompras->columnWidth(f.ColumnaCabecera("Codigo")), 60);
    EXPECT_TRUE(f.BCabCompras->isColumnHidden(f.ColumnaCabecera("SuFactura")));
    EXPECT_EQ(f.BLinCompras->horizontalHeader()->logicalIndex(0), 0);
    EXPECT_TRUE(f.ContabilidadCerrada);
    EXPECT_TRUE(f.FactoresLinea.endsWith("Rollos"));
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
}

TEST(FactoresCompras, SoloUnaListaConComasAnadeNombres) {
    const QStringList diseno = FactoresCompras::Factores(QString());
    EXPECT_EQ(diseno.size(), 7);
    EXPECT_EQ(FactoresCompras::Factores("Sacos"), diseno);
    EXPECT_EQ(FactoresCompras::Factores("Sacos, Rollos"), (diseno + QStringList{"Sacos", "Rollos"}));
}

}  // namespace

// On a row being typed, the search key searches the table of the selected column and its answer
// goes into the cell; a column with no search of its own leaves the typing alone.
TEST_F(EmpresaNavegacionEntradasTest, LaTeclaDeBusquedaBuscaLaTablaDeCadaColumna) {
    PeticionBusqueda pedida;
    bool abierta = false;
    ResultadoBusqueda r;
    r.EnteroBusqueda = 7;
    r.UbicacionBusqueda = QString("P-01");
    r.ColorBusqueda = QString("ROJO");
    // The header cases type on the row for a new header, which leaves no lines: the line cases
    // type on the lines of the last document, on a screen of their own.
    THALBARANESENTRADAS cabeceras, lineas;
    for (THALBARANESENTRADAS* f : {&cabeceras, &lineas}) {
        f->show();
        f->EntradaLocalizar.clear();
        f->AlbaranLocalizar.clear();
        f->CargaDocumentos();
        f->BuscaDocumento = [&](const PeticionBusqueda& p) -> std::optional<ResultadoBusqueda> {
            pedida = p;
            abierta = true;
            return r;
        };
    }
    struct Caso {
        bool linea;
        const char* campo;
        int tipo;  // 0: no search
        const char* valor;
    };
    const Caso casos[] = {
        {false, "Representante", 10, "7"},   {false, "CentroCoste", 20, "7"},   {false, "Divisa", 22, "7"},
        {false, "AgenciaTTe", 23, "7"},      {true, "Ubicacion", 47, "P-01"},   {true, "Color", 34, "ROJO"},
        {false, "SuAlbaran", 0, "tecleado"}, {true, "Unidades", 0, "tecleado"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        THALBARANESENTRADAS& f = c.linea ? lineas : cabeceras;
        QTableWidget* t = c.linea ? f.BLinCompras : f.BCabCompras;
        const int col = c.linea ? f.ColumnaLinea(c.campo) : f.ColumnaCabecera(c.campo);
        ASSERT_GE(col, 0);
        const int fila = t->rowCount() - 1;
        ASSERT_GE(fila, 0);
        if (c.linea) t->item(fila, f.ColumnaLinea("Articulo"))->setText("A1");
        t->item(fila, col)->setText("tecleado");
        t->setFocus();
        t->setCurrentCell(fila, col);
        abierta = false;
        f.NDocumentosAlBuscar();
        EXPECT_EQ(abierta, c.tipo != 0);
        if (c.tipo) {
            EXPECT_EQ(pedida.TipoBusqueda, c.tipo);
        }
        if (c.tipo == 47) {
            EXPECT_EQ(QString(pedida.CodigoBusqueda), "A1");  // the article's locations
        }
        EXPECT_EQ(t->item(fila, col)->text(), c.valor);
    }
    // Nothing chosen: the typing stays.
    THALBARANESENTRADAS& f = cabeceras;
    f.BuscaDocumento = [](const PeticionBusqueda&) -> std::optional<ResultadoBusqueda> { return std::nullopt; };
    const int col = f.ColumnaCabecera("Divisa");
    f.BCabCompras->setFocus();
    f.BCabCompras->setCurrentCell(f.BCabCompras->rowCount() - 1, col);
    f.NDocumentosAlBuscar();
    EXPECT_EQ(f.BCabCompras->item(f.BCabCompras->rowCount() - 1, col)->text(), "7");
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
}

// The filter's Ctrl+B: the supplier search fills the from-code and the to-code (the to-code only
// itself), the date picker the from-dates with the year and the to-dates without; nothing chosen
// keeps what was typed.
TEST_F(EmpresaNavegacionEntradasTest, ElFiltroBuscaProveedoresYFechasConSuTecla) {
    TResultadoFiltroEntradas r;
    THENTRADASFILTRO filtro;
    filtro.Prepara(periodo, "", "", &r);
    filtro.show();
    std::optional<ResultadoBusqueda> elegido;
    PeticionBusqueda pedida;
    filtro.BuscaProveedor = [&](const PeticionBusqueda& p) {
        pedida = p;
        return elegido;
    };
    bool fecha = false;
    filtro.AbreFecha = [&] {
        Entorno().FechaBusqueda = "0503";
        Entorno().FechaCompletaBusqueda = "050326";
        return fecha;
    };

    QTest::keyClicks(filtro.ECodigoD, "5");
    QTest::keyClick(filtro.ECodigoD, Qt::Key_B, Qt::ControlModifier);  // nothing chosen
    EXPECT_EQ(filtro.ECodigoD->text(), "5");
    EXPECT_EQ(pedida.TipoBusqueda, 3);
    elegido = ResultadoBusqueda{};
    elegido->EnteroBusqueda = 1;
    QTest::keyClick(filtro.ECodigoD, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(filtro.ECodigoD->text(), "1");
    EXPECT_EQ(filtro.ECodigoH->text(), "1");
    elegido->EnteroBusqueda = 3;
    QTest::keyClick(filtro.ECodigoH, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(filtro.ECodigoD->text(), "1");
    EXPECT_EQ(filtro.ECodigoH->text(), "3");

    QTest::keyClicks(filtro.EFechaEntradaD, "01");
    QTest::keyClick(filtro.EFechaEntradaD, Qt::Key_B, Qt::ControlModifier);  // cancelled
    EXPECT_EQ(filtro.EFechaEntradaD->text(), "01");
    fecha = true;
    struct Caso {
        QLineEdit* campo;
        const char* valor;
    };
    for (const Caso& c : {Caso{filtro.EFechaEntradaD, "050326"}, Caso{filtro.EFechaAlbaranD, "050326"},
                          Caso{filtro.EFechaEntradaH, "0503"}, Caso{filtro.EFechaAlbaranH, "0503"}}) {
        SCOPED_TRACE(c.campo->objectName().toStdString());
        QTest::keyClick(c.campo, Qt::Key_B, Qt::ControlModifier);
        EXPECT_EQ(c.campo->text(), c.valor);
    }
    // What the searches wrote is taken by the filter as typed bounds.
    EXPECT_TRUE(filtro.BExtractoEntradaClick());
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
}

namespace {

// The utilities window as the screen reaches it, by name only: what it was asked, in order.
class VariosFalso : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;
    QStringList* pedido = nullptr;
    int exec() override { return int(QDialog::Rejected); }
    Q_INVOKABLE void SeleccionaItem(const QString& Caption) { *pedido << Caption; }
public slots:
    void AbreVistaProveedores() { *pedido << QString("vista %1").arg(DMFactu().ProveedorBusqueda); }
};

// The keypad minus on the header list opens the cost page on the supplier with its menu item
// chosen; without the option, or on a header being typed, it is a plain key.
TEST_F(EmpresaNavegacionEntradasTest, MenosDelTecladoAbreLosCostesDelProveedor) {
    QStringList pedido;
    RegistroFormularios::instancia().Registra("THVARIOSFACTURACION", [&](QWidget* p) {
        auto* v = new VariosFalso(p);
        v->pedido = &pedido;
        return v;
    });
    OpCompras().CostesLC = QString("No");
    THALBARANESENTRADAS f;
    f.show();
    f.EntradaLocalizar.clear();
    f.AlbaranLocalizar.clear();
    f.CargaDocumentos();
    f.BCabCompras->setFocus();
    f.BCabCompras->setCurrentCell(0, f.ColumnaCabecera("Albaran"));
    QTest::keyClick(f.BCabCompras, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_TRUE(pedido.isEmpty());
    // A plain key: it starts typing in the cell; Esc on the editor asks, and No drops it.
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : f.BCabCompras->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) editor = e;
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "-");
    mensajes->respuestas = {core::Respuesta::No};
    QTest::keyClick(editor, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(Actual(f), "A00001");

    OpCompras().CostesLC = QString("Si");
    QTest::keyClick(f.BCabCompras, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(pedido, (QStringList{"Albaranes proveedores Costes", "vista 1"}));
    EXPECT_EQ(f.AlbaranLocalizar, "A00001");
    EXPECT_EQ(Actual(f), "A00001");  // the list back on the same document
    RegistroFormularios::instancia().Quita("THVARIOSFACTURACION");
    OpCompras().CostesLC = QString("No");
}

}  // namespace

#include "EmpresaNavegacionEntradasTest.moc"
