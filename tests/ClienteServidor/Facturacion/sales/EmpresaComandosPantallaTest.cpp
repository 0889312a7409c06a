// The navigator commands and the printing of the sales document screen on a company copy: who may
// print, the first print of an invoice making its receivables and the second leaving them, the
// printed marks, the shipped standard designs printing the document, formats for the list form,
// the risk window, the footer of an invoice gathered from several delivery notes, and the searches.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/sales/CabeceraVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/ComandosVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/ImpresionVentas.h"
#include "ClienteServidor/Facturacion/sales/LineasVentasPantalla.h"
#include "tests/ClienteServidor/Facturacion/sales/PantallaVentasMinima.h"
#include "ClienteServidor/Facturacion/sales/THCONTADO.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TIBReportDocGet.h"
#include "IBObjetos/print/TREPORTPANTALLA.h"
#include "IBObjetos/print/TSETUPIMPRESORA.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ImpresionPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Just the parts of the screen the commands use: both grids, the navigator, the footer, the
// printer and the data sources; the form's routines counted.
class PantallaPrueba : public QWidget, public pruebas::PantallaVentasMinima {
public:
    PantallaPrueba() {
        Ventana = this;
        TDMFactu& dm = DMFactu();
        auto fuente = [this](fb::DataSet& ds) {
            auto* f = new FuenteDatos(this);
            f->setDataSet(&ds);
            return f;
        };
        SCabVentas = fuente(dm.FCabVentas);
        SLinVentas = fuente(dm.FLinVentas);
        STotVentas = fuente(dm.FTotVentas);
        STemCabVentas = fuente(dm.FTemCabVentas);
        STemLinVentas = fuente(dm.FTemLinVentas);

        auto* l = new QVBoxLayout(this);
        NDocumentos = new TIBNavegador(this);
        l->addWidget(NDocumentos);
        BCabVentas = new TIBGridGet(this);
        BCabVentas->Columns.Add("ALBARAN", "Albaran", 70);
        BCabVentas->Columns.Add("FACTURA", "Factura", 70);
        BCabVentas->Columns.Add("CODIGO", "Cliente", 60);
        BCabVentas->Columns.Add("DENOMINACION", "Denominación", 220);
        BCabVentas->Columns.Add("FORMAPAGO", "FP", 40);
        BCabVentas->SetDataSource(SCabVentas);
        l->addWidget(BCabVentas);
        BLinVentas = new TIBGridGet(this);
        BLinVentas->Columns.Add("ALBARAN", "Albaran", 70);
        BLinVentas->Columns.Add("ARTICULO", "Articulo", 90);
        BLinVentas->Columns.Add("DENOMINACION", "Denominación", 220);
        BLinVentas->Columns.Add("IMPORTE", "Importe", 90);
        BLinVentas->SetDataSource(SLinVentas);
        l->addWidget(BLinVentas);
        auto* pie = new QHBoxLayout;
        for (const char* n : {"IMPORTES", "BASE0", "BASE1", "BASE2", "BASE3", "IVA1", "IVA2", "IVA3", "RE1", "RE2", "RE3",
                              "TOTALES", "LIQUIDO", "ACUENTA", "PORTES"}) {
            auto* g = new TIBGet(this);
            CamposPie[n] = g;
            pie->addWidget(g);
        }
        l->addLayout(pie);
        RDocumento = &documento;
        BCabVentas->Loaded();
        BLinVentas->Loaded();
    }

    void RefrescaTotales() override {
        ++refrescos;
        TIBDataGet& t = DMFactu().FTotVentas;
        t.close();
        if (t.transaction() && t.transaction()->active()) t.transaction()->commit();
        t.open();
    }
    void AbreCabecerasFactura() override { Abre("Factura", QString(DMFactu().FacturaActual)); }
    void AbreCabecerasAlbaran() override { Abre("Albaran", QString(DMFactu().AlbaranActual)); }
    void AbreCabecerasTicket() override { Abre("Ticket", QString(DMFactu().TicketActual)); }
    void NDocumentosAlDesHacerFiltro() override { ++deshechos; }

    // The header list again, on the document of that number.
    void Abre(const QString& campo, const QString& numero) {
        aperturas << campo + " " + numero;
        TIBDataGet& c = DMFactu().FCabVentas;
        c.close();
        if (c.transaction() && c.transaction()->active()) c.transaction()->commit();
        c.open();
        c.locate(campo, fb::Value(numero));
    }

    TIBReportDocGet documento;
    int refrescos = 0, deshechos = 0;
    QStringList aperturas;
};

// Records the messages, and what the footer shows while each is on screen.
class MensajesConPie : public core::RegistroMensajes {
public:
    core::Respuesta muestra(core::TipoMensaje tipo, const QString& texto, core::Botones botones,
                            const QString& titulo) override {
        if (pantalla) {
            totales << pantalla->CamposPie["TOTALES"]->text();
            liquidos << pantalla->CamposPie["LIQUIDO"]->text();
        }
        return RegistroMensajes::muestra(tipo, texto, botones, titulo);
    }
    PantallaPrueba* pantalla = nullptr;
    QStringList totales, liquidos;
};

class EmpresaComandosPantalla : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        auto m = std::make_unique<MensajesConPie>();
        avisos = m.get();
        core::ServicioMensajes::instala(std::move(m));

        impresoras = pruebas::ImpresionPrueba(QStringLiteral("DocumentoVenta"), [this](TSETUPIMPRESORA& d) {
            ++dialogosSalida;
            if (aPdf) d.KPdf->setChecked(true);
            d.PulsaOk();
            return d.result();
        });

        periodo = TAp().Periodo;
        TAp().PerfilUsuario = QString();
        OpVentas().FormaPagoCV = QStringLiteral("Si");
        OpVentas().CtaTpvCV = QStringLiteral("430000099");
        OpVentas().AlbaranLV = QStringLiteral("Si");

        empresa.ejecuta("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, FormatoFactura, "
                        "FormatoAlbaran, Riesgo) values ('430000001', 1, 'CLI', 'Distribuciones Norte SL', 1, 1, 0)");
        empresa.ejecuta("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, FormatoFactura, "
                        "FormatoAlbaran) values ('430000099', 99, 'CLI', 'Clientes Contado', 1, 1)");
        empresa.ejecuta("insert into FormasPago (CodigoFormasPago, Denominacion, MedioPago, Tanto01, Dia01, Tanto02, "
                        "Dia02) values (2, 'Giro 30-60', 'Recibo', 50, 30, 50, 60)");
        empresa.ejecuta("insert into Articulos (CodigoArticulos, Denominacion) values ('ART1', 'Tornillo de 1 mm')");
        empresa.ejecuta("insert into Articulos (CodigoArticulos, Denominacion) values ('ART3', 'Tornillo de 3 mm')");
        // No design is imported: a company has the standard ones from its creation.
    }
    void TearDown() override {
        pantalla.reset();
        EntornoImpresion::reinicia();
        ConModulosEmpresa::TearDown();
    }

    // A header with one line per amount; its totals come from the lines.
    void Documento(int documento, const QString& factura, const QString& albaran, const QString& cuenta = "430000001",
                   const QString& ticket = "", const QList<double>& importes = {100}) {
        empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Factura, Albaran, Ticket, Cliente, Codigo, "
                                "Denominacion, FechaFra, FechaAlb, FormaPago) values (%1, '%2', '%3', '%4', '%5', '%6', "
                                "%7, 'Distribuciones Norte SL', '%2-03-05', '%2-03-05', 2)")
                            .arg(documento)
                            .arg(periodo, factura, albaran, ticket, cuenta)
                            .arg(cuenta.right(2).toInt()));
        int primario = documento * 10;
        for (double importe : importes) {
            ++primario;
            const QString art = importe > 100 ? "ART3" : "ART1";
            empresa.ejecuta(QString("insert into LinVentas (Primario, Documento, Periodo, Albaran, Articulo, "
                                    "Denominacion, Unidades, Precio, Importe, TipoIva, Iva, Visible) values (%1, %2, "
                                    "'%3', '%4', '%5', '%6', 1, %7, %7, '2', 21, 'Si')")
                                .arg(primario)
                                .arg(documento)
                                .arg(periodo, albaran, art, art == "ART1" ? "Tornillo de 1 mm" : "Tornillo de 3 mm")
                                .arg(importe));
        }
    }

    // The screen on the headers, focused on the header grid.
    void Pantalla() {
        TDMFactu& dm = DMFactu();
        dm.FCabVentas.selectSql = QStringList{"select * from CabVentas order by Documento"};
        dm.FTotVentas.selectSql = QStringList{"select * from TotVentas where Documento = :Documento"};
        dm.FTotVentas.setMaster(&dm.FCabVentas);
        dm.FLinVentas.selectSql = QStringList{"select * from LinVentas where Documento = :Documento order by Primario"};
        dm.FLinVentas.setMaster(&dm.FCabVentas);
        dm.FCabVentas.open();
        dm.FTotVentas.open();
        dm.FLinVentas.open();
        pantalla = std::make_unique<PantallaPrueba>();
        avisos->pantalla = pantalla.get();
        pantalla->Estado.Cliente.FormatoFactura = 1;
        pantalla->Estado.Cliente.FormatoAlbaran = 1;
        comandos = std::make_unique<ComandosVentasPantalla>(*pantalla, *cabecera(), *lineas());
        comandos->Conecta();
        pantalla->resize(900, 500);
        pantalla->show();
        QApplication::setActiveWindow(pantalla.get());
        Enfoca(pantalla->BCabVentas);
    }
    CabeceraVentasPantalla* cabecera() {
        if (!cab_) cab_ = std::make_unique<CabeceraVentasPantalla>(*pantalla);
        return cab_.get();
    }
    LineasVentasPantalla* lineas() {
        if (!lin_) lin_ = std::make_unique<LineasVentasPantalla>(*pantalla, *cabecera());
        return lin_.get();
    }
    void Enfoca(QWidget* w) {
        w->setFocus();
        QApplication::processEvents();
    }
    void Situa(int documento) { ASSERT_TRUE(DMFactu().FCabVentas.locate("Documento", fb::Value(documento))); }

    QString Uno(const QString& sql) { return empresa.texto(sql); }
    int Recibos(const QString& factura) {
        return Uno(QString("select count(*) from RecibosTesoreria where Factura = '%1' and EmitidoRecibido = "
                           "'Emitido'")
                       .arg(factura))
            .toInt();
    }
    QString Listada(int documento) {
        return Uno(QString("select ListadaFactura from TotVentas where Documento = %1").arg(documento));
    }
    // The texts of the last printed job, joined.
    QString Impreso() const {
        return impresoras->Trabajos.empty() ? QString() : impresoras->Trabajos.back().textos.join('\n');
    }

    MensajesConPie* avisos = nullptr;
    ImpresorasPrueba* impresoras = nullptr;
    int dialogosSalida = 0;
    bool aPdf = false;
    QString periodo;
    std::unique_ptr<PantallaPrueba> pantalla;
    std::unique_ptr<CabeceraVentasPantalla> cab_;
    std::unique_ptr<LineasVentasPantalla> lin_;
    std::unique_ptr<ComandosVentasPantalla> comandos;
};

TEST(ImpresionVentasTest, ReglasDeImpresion) {
    EXPECT_EQ(ImpresionVentas::Autorizacion("", "", ""), "Operación NO AUTORIZADA ...");
    EXPECT_EQ(ImpresionVentas::Autorizacion("A00001", "", "Almacenero"), "Usuario NO AUTORIZADO ...");
    EXPECT_EQ(ImpresionVentas::Autorizacion("", "B00001", "Almacenero"), "");
    EXPECT_EQ(ImpresionVentas::Autorizacion("A00001", "B00001", "Administrador"), "");

    struct Formato {
        bool factura;
        int fra, alb;
        bool carga;
        int cab, esperado;
    };
    for (const Formato& f : {Formato{true, 0, 3, false, 0, 1}, Formato{true, 2, 3, false, 0, 2},
                             Formato{true, 2, 3, false, 7, 7}, Formato{false, 2, 0, false, 7, 1},
                             Formato{false, 2, 3, true, 0, 5}, Formato{true, 2, 3, true, 0, 2}})
        EXPECT_EQ(ImpresionVentas::Formato(f.factura, f.fra, f.alb, f.carga, f.cab), f.esperado)
            << f.factura << f.fra << f.alb << f.carga << f.cab;

    // Only a first print with payment methods collects; the print command only cash at the counter.
    EXPECT_TRUE(ImpresionVentas::CobraAlImprimir(0, false, true, "Efectivo Mostrador"));
    EXPECT_FALSE(ImpresionVentas::CobraAlImprimir(0, false, true, "Tarjeta Crédito"));
    EXPECT_TRUE(ImpresionVentas::CobraAlImprimir(1, false, true, "Tarjeta Crédito"));
    EXPECT_FALSE(ImpresionVentas::CobraAlImprimir(1, true, true, "Tarjeta Crédito"));
    EXPECT_FALSE(ImpresionVentas::CobraAlImprimir(1, false, false, "Efectivo"));
    EXPECT_FALSE(ImpresionVentas::CobraAlImprimir(1, false, true, "Recibo"));
}

// Refused prints show their warning and neither ask for the output nor mark anything.
TEST_F(EmpresaComandosPantalla, ImpresionesRehusadas) {
    Documento(1, "", "", "430000001", "T00001");
    Documento(2, "A00002", "B00002");
    Documento(3, "", "B00003", "430000099");
    Pantalla();
    struct Caso {
        const char* que;
        int documento;
        QString perfil;
        bool edicion;
        QStringList avisos;
    };
    const Caso casos[] = {
        {"solo ticket", 1, "", false, {"Operación NO AUTORIZADA ..."}},
        {"almacenero con factura", 2, "Almacenero", false, {"Usuario NO AUTORIZADO ..."}},
        {"en edición", 2, "", true, {"Imposible Imprimir con Documento en EDICION..."}},
        // Cancel in the cash-customer dialog: nothing printed, nothing said.
        {"contado cancelado", 3, "", false, {}},
    };
    int contados = 0;
    comandos->EjecutaContado = [&](THCONTADO& d) {
        ++contados;
        EXPECT_EQ(d.TipoDocumento, 1);
        EXPECT_EQ(d.DatosContado.Tipo, "N");
        EXPECT_EQ(d.DatosContado.Denominacion, "Distribuciones Norte SL");
        return int(QDialog::Rejected);
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        avisos->limpia();
        TAp().PerfilUsuario = c.perfil;
        Situa(c.documento);
        if (c.edicion) DMFactu().FCabVentas.edit();
        pantalla->NDocumentos->AlImprimir(pantalla->NDocumentos);
        if (c.edicion) DMFactu().FCabVentas.cancel();
        EXPECT_EQ(avisos->textos(), c.avisos);
    }
    EXPECT_EQ(contados, 1);
    EXPECT_EQ(dialogosSalida, 0);
    EXPECT_TRUE(impresoras->Trabajos.empty());
    EXPECT_EQ(Listada(2), "No");
}

// The first print of an invoice makes its receivables and marks it printed; a second print leaves
// the receivables alone. The shipped design prints the customer and the lines, on paper and to PDF.
TEST_F(EmpresaComandosPantalla, PrimeraImpresionDeFacturaHaceRecibos) {
    Documento(1, "A00001", "B00001", "430000001", "", {100, 200});
    Pantalla();
    Situa(1);
    ASSERT_EQ(Recibos("A00001"), 0);

    pantalla->NDocumentos->AlImprimir(pantalla->NDocumentos);
    EXPECT_TRUE(avisos->textos().isEmpty()) << avisos->textos().join('\n').toStdString();
    EXPECT_EQ(dialogosSalida, 1);
    ASSERT_EQ(impresoras->Trabajos.size(), 1u);
    EXPECT_TRUE(Impreso().contains("Distribuciones Norte SL")) << Impreso().toStdString();
    EXPECT_TRUE(Impreso().contains("Tornillo de 1 mm"));
    EXPECT_TRUE(Impreso().contains("Tornillo de 3 mm"));
    EXPECT_EQ(Recibos("A00001"), 2);
    EXPECT_EQ(Listada(1), "Si");
    EXPECT_EQ(pantalla->aperturas, QStringList{"Factura A00001"});
    EXPECT_EQ(QString(DMFactu().FacturaActual), "A00001");

    // Printed before: the receivables stay as they are (none, after they were removed here).
    empresa.ejecuta("delete from RecibosTesoreria");
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    aPdf = true;
    Situa(1);
    pantalla->NDocumentos->AlImprimir(pantalla->NDocumentos);
    EXPECT_EQ(Recibos("A00001"), 0);
    const QString pdf = TIBFunciones::MisDocumentos() + "/DocumentoVenta.pdf";
    ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
    const QString texto = pruebas::PdfATexto(pdf, true);
    EXPECT_TRUE(texto.contains("Distribuciones Norte SL")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Tornillo de 3 mm")) << texto.toStdString();

    // The page as a picture, for a look.
    QTemporaryDir paginas;
    const QStringList pngs = pruebas::PdfAPng(pdf, paginas.path(), 80);
    ASSERT_EQ(pngs.size(), 1);
    QDir().mkpath(pruebas::CarpetaCapturas());
    const QString captura = QDir(pruebas::CarpetaCapturas()).filePath("ComandosVentasFactura.png");
    QFile::remove(captura);
    EXPECT_TRUE(QFile::copy(pngs.first(), captura));
}

// An invoice of a company as the program makes it, printed to PDF without a design touched: the
// issuer from the company's data, the customer, the lines, the VAT and the total as stored.
TEST_F(EmpresaComandosPantalla, FacturaEnPdfDeUnaEmpresaNueva) {
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    for (const auto& [item, valor] : {std::pair{"NOMBREEMPRESA", "Ferreteria Levante SL"}, {"NIFEMPRESA", "B46123456"},
                                      {"CLAVEEMPRESA", "AV"}, {"DIRECCIONEMPRESA", "del Puerto"},
                                      {"NUMEROEMPRESA", "7"}, {"POSTALEMPRESA", "46021"},
                                      {"POBLACIONEMPRESA", "Valencia"}, {"PROVINCIAEMPRESA", "Valencia"}})
        empresa.ejecuta(QString("update or insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( 'SYSDBA', "
                                "'%1', '%2' ) matching( Usuario, CodigoItem )")
                            .arg(item, valor));
    Documento(1, "A00001", "B00001", "430000001", "", {100, 250.5});
    Pantalla();
    Situa(1);
    aPdf = true;
    pantalla->NDocumentos->AlImprimir(pantalla->NDocumentos);
    EXPECT_TRUE(avisos->textos().isEmpty()) << avisos->textos().join('\n').toStdString();
    EXPECT_EQ(Listada(1), "Si");

    const QString pdf = TIBFunciones::MisDocumentos() + "/DocumentoVenta.pdf";
    ASSERT_TRUE(QFile::exists(pdf));
    const QString texto = pruebas::PdfATexto(pdf, true);
    SCOPED_TRACE(texto.toStdString());
    // The amounts as the totals row holds them, whichever VAT class they fell in.
    const auto importe = [this](const char* expresion) {
        const double v = empresa.numero(QString("select %1 from TotVentas where Documento = 1").arg(expresion));
        return QString::number(v, 'f', 2).replace('.', ',');
    };
    const char* base = "coalesce( Base1, 0 ) + coalesce( Base2, 0 ) + coalesce( Base3, 0 )";
    const char* iva = "coalesce( Iva1, 0 ) + coalesce( Iva2, 0 ) + coalesce( Iva3, 0 )";
    ASSERT_EQ(importe(base), "350,50");
    ASSERT_NE(importe(iva), "0,00");
    for (const QString& esperado :
         {QString("FACTURA"), QString("Ferreteria Levante SL"), QString("Nif: B46123456"), QString("AV del Puerto 7"),
          QString("46021 Valencia"), QString("Distribuciones Norte SL"), QString("A00001"),
          QString("Tornillo de 1 mm"), QString("Tornillo de 3 mm"), QString("250,50"), importe(base), importe(iva),
          importe("Totales")})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString();

    // The page as a picture, for a look.
    QTemporaryDir paginas;
    const QStringList pngs = pruebas::PdfAPng(pdf, paginas.path(), 80);
    ASSERT_EQ(pngs.size(), 1);
    QDir().mkpath(pruebas::CarpetaCapturas());
    const QString captura = QDir(pruebas::CarpetaCapturas()).filePath("FacturaEmpresaNueva.png");
    QFile::remove(captura);
    EXPECT_TRUE(QFile::copy(pngs.first(), captura));
}

// Whether a print marks its document depends on whether a copy went out, whichever way: paper, a
// PDF from the output dialog, a print or a PDF from the preview mark it; only looking at the
// preview, a cancelled choice, a PDF that cannot be written and a printer that fails do not.
TEST_F(EmpresaComandosPantalla, LaMarcaDeImpresoSigueALaCopiaQueSalio) {
    // A printer that refuses every job.
    class ImpresoraRota : public ImpresorasPrueba {
    public:
        using ImpresorasPrueba::ImpresorasPrueba;
        bool ImprimePaginas(int, const TDocumentoImpreso&, int, int, QString* error) override {
            if (error) *error = "sin papel";
            return false;
        }
    };
    enum class Salida { Impresora, Pdf, Pantalla };
    enum class EnPantalla { Nada, Imprime, Pdf };
    struct Caso {
        const char* nombre;
        bool factura;
        Salida salida;
        EnPantalla enPantalla = EnPantalla::Nada;
        bool acepta = true;       // the output dialog accepted
        QString nombrePdf = "DocumentoVenta";
        bool rota = false;        // the printer fails
        const char* marca;        // the document's printed mark afterwards
        bool aviso = false;       // an error box said why
    };
    const Caso casos[] = {
        {"impresora", true, Salida::Impresora, EnPantalla::Nada, true, "DocumentoVenta", false, "Si"},
        {"pdf del diálogo", true, Salida::Pdf, EnPantalla::Nada, true, "DocumentoVenta", false, "Si"},
        {"albarán en pdf", false, Salida::Pdf, EnPantalla::Nada, true, "DocumentoVenta", false, "Si"},
        {"impreso desde la vista previa", true, Salida::Pantalla, EnPantalla::Imprime, true, "", false, "Si"},
        {"pdf desde la vista previa", true, Salida::Pantalla, EnPantalla::Pdf, true, "DesdeVista", false, "Si"},
        {"vista previa solo mirada", true, Salida::Pantalla, EnPantalla::Nada, true, "", false, "No"},
        {"salida cancelada", true, Salida::Impresora, EnPantalla::Nada, false, "", false, "No"},
        {"pdf que no se puede escribir", true, Salida::Pdf, EnPantalla::Nada, true, "no/existe/Factura", false, "No",
         true},
        {"impresora que falla", true, Salida::Impresora, EnPantalla::Nada, true, "", true, "No", true},
    };
    const int n = static_cast<int>(std::size(casos));
    for (int i = 1; i <= n; ++i) {
        const Caso& c = casos[i - 1];
        Documento(i, c.factura ? QString("A%1").arg(i, 5, 10, QChar('0')) : QString(),
                  QString("B%1").arg(i, 5, 10, QChar('0')));
    }
    Pantalla();
    for (int i = 1; i <= n; ++i) {
        const Caso& c = casos[i - 1];
        SCOPED_TRACE(c.nombre);
        if (c.rota) EntornoImp().InstalaImpresoras(std::make_unique<ImpresoraRota>(QStringList{"Laser Oficina"}, 0));
        EntornoImp().EjecutaDialogo = [&c](TSETUPIMPRESORA& d) {
            d.KPdf->setChecked(c.salida == Salida::Pdf);
            d.KPantalla->setChecked(c.salida == Salida::Pantalla);
            if (!c.acepta) return static_cast<int>(QDialog::Rejected);
            d.PulsaOk();
            return d.result();
        };
        EntornoImp().PideTexto = [&c](const QString&, const QString&, QString& valor) {
            valor = c.nombrePdf;
            return true;
        };
        int vistas = 0;
        EntornoImp().MuestraVentana = [&](QDialog& v) {
            ++vistas;
            auto& vista = static_cast<TREPORTPANTALLA&>(v);
            if (c.enPantalla == EnPantalla::Imprime) vista.SImprimirClick();
            if (c.enPantalla == EnPantalla::Pdf) vista.SPdfClick();
        };
        avisos->limpia();
        Situa(i);
        pantalla->NDocumentos->AlImprimir(pantalla->NDocumentos);

        EXPECT_EQ(vistas, c.salida == Salida::Pantalla && c.acepta ? 1 : 0);
        EXPECT_EQ(!avisos->textos().isEmpty(), c.aviso) << avisos->textos().join('\n').toStdString();
        const QString marca = c.factura ? "ListadaFactura" : "ListadoAlbaran";
        EXPECT_EQ(Uno(QString("select %1 from TotVentas where Documento = %2").arg(marca).arg(i)), c.marca);
        if (c.rota) EntornoImp().InstalaImpresoras(std::make_unique<ImpresorasPrueba>(QStringList{"Laser Oficina"}, 0));
    }
    // The PDFs written are where the user was told.
    EXPECT_TRUE(QFile::exists(TIBFunciones::MisDocumentos() + "/DesdeVista.pdf"));
}

// A company without the design of the document: the print says so and where to get one, and
// marks nothing.
TEST_F(EmpresaComandosPantalla, SinDisenoLoDiceYNoMarca) {
    empresa.ejecuta("delete from DisenosDocumentos where Genero = 'Ventas' and Documento = 'Factura'");
    Documento(1, "A00001", "B00001");
    Pantalla();
    Situa(1);
    pantalla->NDocumentos->AlImprimir(pantalla->NDocumentos);
    EXPECT_EQ(avisos->textos(), QStringList{ImpresionVentas::SinDiseno(true, 1)});
    EXPECT_TRUE(avisos->textos().value(0).contains("Diseño Documentos"));
    EXPECT_EQ(dialogosSalida, 0);
    EXPECT_TRUE(impresoras->Trabajos.empty());
    EXPECT_EQ(Listada(1), "No");
}

// A delivery note is marked printed by its own mark; a customer with a risk limit gets the risk
// window first, one without does not. An invoice whose format is above 20 goes to the list form.
TEST_F(EmpresaComandosPantalla, AlbaranRiesgoYListaFormato) {
    Documento(1, "", "B00001");
    Documento(2, "A00002", "B00002");
    Pantalla();
    int riesgos = 0, listas = 0;
    RegistroFormularios::Temporal riesgo("THTESORERIAEXTRACTOS", [&](QWidget* padre) -> QWidget* {
        ++riesgos;
        auto* d = new QDialog(padre);
        QMetaObject::invokeMethod(d, "reject", Qt::QueuedConnection);
        return d;
    });
    RegistroFormularios::Temporal lista("TLDOCUMENTOVENTA", [&](QWidget* padre) -> QWidget* {
        ++listas;
        auto* d = new QDialog(padre);
        QMetaObject::invokeMethod(d, "reject", Qt::QueuedConnection);
        return d;
    });

    Situa(1);
    pantalla->NDocumentos->AlImprimir(pantalla->NDocumentos);
    EXPECT_EQ(riesgos, 0);
    EXPECT_EQ(Uno("select ListadoAlbaran from TotVentas where Documento = 1"), "Si");
    EXPECT_TRUE(Impreso().contains("Tornillo de 1 mm"));

    empresa.ejecuta("update Cuentas set Riesgo = 500 where Codigo = 1");
    Situa(1);
    pantalla->NDocumentos->AlImprimir(pantalla->NDocumentos);
    EXPECT_EQ(riesgos, 1);
    EXPECT_EQ(impresoras->Trabajos.size(), 2u);

    // The query's format 25 sends the document to the list form, never to the printer.
    empresa.ejecuta("update Cuentas set FormatoFactura = 25 where Codigo = 1");
    Situa(2);
    pantalla->NDocumentos->AlImprimir(pantalla->NDocumentos);
    EXPECT_EQ(listas, 1);
    EXPECT_EQ(impresoras->Trabajos.size(), 2u);
    EXPECT_EQ(Listada(2), "No");
    EXPECT_TRUE(avisos->textos().isEmpty()) << avisos->textos().join('\n').toStdString();
}

// An invoice gathered from two delivery notes shows the whole invoice's totals while the warning
// is up, then the current document's again.
TEST_F(EmpresaComandosPantalla, FacturaAgrupadaMuestraSusTotales) {
    Documento(1, "A00001", "B00001", "430000001", "", {100});
    Documento(2, "A00001", "B00002", "430000001", "", {200});
    Documento(3, "A00003", "B00003", "430000001", "", {50});
    Pantalla();
    Situa(1);
    comandos->EnlazaPieDocumento();
    const QString propio = pantalla->CamposPie["TOTALES"]->text();

    comandos->CompruebaFacturaAgrupada();
    ASSERT_EQ(avisos->textos(), QStringList{" Factura con Totales ..."});
    EXPECT_EQ(avisos->totales, QStringList{"363,00"});
    EXPECT_EQ(pantalla->CamposPie["TOTALES"]->DataSource(), pantalla->STotVentas);
    EXPECT_EQ(pantalla->CamposPie["TOTALES"]->text(), propio);

    // One header only: nothing to show.
    avisos->limpia();
    Situa(3);
    comandos->CompruebaFacturaAgrupada();
    EXPECT_TRUE(avisos->textos().isEmpty());
    pruebas::Captura(*pantalla, "ComandosVentasPieAgrupado");
}

// The searches: a header found by the generic search reopens the list from its number; a delivery
// note typed for the lines reopens from its invoice and stands on its first line.
TEST_F(EmpresaComandosPantalla, Busquedas) {
    Documento(1, "A00001", "B00001", "430000001", "", {100, 200});
    Documento(2, "", "B00002");
    Pantalla();
    comandos->BuscaGeneral = [](const PeticionBusqueda& p) {
        EXPECT_EQ(p.TipoBusqueda, 5);
        ResultadoBusqueda r;
        r.AlbaranBusqueda = QStringLiteral("B00002");
        r.ClaseDocumentoBusqueda = 1;
        return std::optional(r);
    };
    pantalla->NDocumentos->AlBuscar(pantalla->NDocumentos);
    EXPECT_EQ(pantalla->aperturas, QStringList{"Albaran B00002"});
    EXPECT_EQ(DMFactu().FCabVentas.fieldByName("Documento").asInteger(), 2);

    QStringList preguntas;
    comandos->PideTexto = [&](const QString& t, const QString& p, QString& v) {
        preguntas << t + "/" + p;
        v = "B00001";
        return true;
    };
    Enfoca(pantalla->BLinVentas);
    pantalla->NDocumentos->AlBuscar(pantalla->NDocumentos);
    EXPECT_EQ(preguntas, QStringList{"Buscar/Albarán Lineas"});
    EXPECT_EQ(pantalla->aperturas.last(), "Factura A00001");
    EXPECT_EQ(DMFactu().FCabVentas.fieldByName("Documento").asInteger(), 1);
    EXPECT_EQ(DMFactu().FLinVentas.fieldByName("Primario").asInteger(), 11);

    // Moves follow the focused grid.
    pantalla->NDocumentos->AlUltimo(pantalla->NDocumentos);
    EXPECT_EQ(DMFactu().FLinVentas.fieldByName("Primario").asInteger(), 12);
    EXPECT_EQ(DMFactu().FCabVentas.fieldByName("Documento").asInteger(), 1);
}

}  // namespace
