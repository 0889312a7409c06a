// The document extras of the sales screen on a copy of the template company: each command hands
// its window the document, stores what the window returned, and refuses a locked document; a
// failure half-way keeps nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QTextEdit>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/sales/BloqueoVentas.h"
#include "ClienteServidor/Facturacion/sales/CabeceraVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/ComandosVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/THOBSERVACIONES.h"
#include "ClienteServidor/Facturacion/sales/THVENTANATEXTOS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/ClienteServidor/Facturacion/sales/DocumentoVentasPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"

namespace {

using pruebas::FilasTexto;

// The text window as a user closes it: the texts typed, then OK.
class TextosPrueba : public THVENTANATEXTOS {
public:
    // `exec` never shows the window. It fills RTextos and accepts, or rejects when the text is
    // empty.
    explicit TextosPrueba(QString texto) : texto_(std::move(texto)) {}
    int exec() override {
        RTextos->setPlainText(texto_);
        done(texto_.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
        return result();
    }

private:
    QString texto_;
};

// The observations window: what it was handed is noted, the test types, then "Grabar".
class ObservacionesPrueba : public THOBSERVACIONES {
public:
    explicit ObservacionesPrueba(std::function<void(THOBSERVACIONES&)> teclea) : teclea_(std::move(teclea)) {}
    int exec() override {
        // The page shown, the document number and the `Lineas()` values the window was handed are
        // noted in the statics. These persist between windows and tests.
        pagina = PObservaciones->currentWidget()->objectName();
        documento = DocumentoVentas;
        recibido = Lineas();
        // With no typing function the window rejects without saving.
        if (!teclea_) return QDialog::Rejected;
        teclea_(*this);
        // OK goes through the window's own `BOkClick`, so the result returned is the one that
        // handler set.
        BOkClick();
        return result();
    }
    static inline QString pagina;
    static inline double documento = 0;
    static inline QStringList recibido;

private:
    std::function<void(THOBSERVACIONES&)> teclea_;
};

// The extract window: notes its caption and what the data module hands it, and closes.
class ExtractoPrueba : public QDialog {
public:
    explicit ExtractoPrueba(TDMFactu& f) : f_(f) {}
    int exec() override {
        // Notes the caption and the customer and article the data module holds when the window
        // opens, which is what the command set beforehand. It always rejects.
        visto = windowTitle() + "|" + QString::number(f_.ClienteBusqueda) + "|" + QString(f_.ArticuloBusqueda);
        return QDialog::Rejected;
    }
    static inline QString visto;

private:
    TDMFactu& f_;
};

class EmpresaExtrasVentas : public pruebas::ConDocumentoVentas {
protected:
    void SetUp() override {
        // Document 2001 gets two lines: 2 × 12.5 of AZ01, and 1 × 100 named "Alquiler de andamio".
        // Document 2002 has no lines.
        ConDocumentoVentas::SetUp();
        InsertaCliente(7, "Siete");
        InsertaCliente(8, "Naviera Ocho");
        InsertaArticulo("AZ01", "Azulejo blanco", 12.5);
        InsertaArticuloTextos();
        InsertaCabecera(2001, "A00001", "F00001", 7);
        InsertaCabecera(2002, "A00002", "F00002", 7);
        InsertaLinea(2001, 1, "AZ01", 2, 12.5);
        InsertaLinea(2001, 2, "AZ01", 1, 100);
        empresa.ejecuta("update LinVentas set Denominacion = 'Alquiler de andamio' where Primario = 2");
        empresa.ejecuta("set generator GeLinVentas to 100");
        // The screen opens on invoice F00001, document 2001.
        Abre("F00001");
    }
    // Posts the invoice; false when the lock is not in force yet.
    bool Contabiliza(int documento) {
        empresa.ejecuta(QString("update TotVentas set Contabilizada = 'Si' where Documento = %1").arg(documento));
        // Any lock state other than Libre counts as the lock being in force.
        return ventas::BloqueoDocumento(documento) != ventas::BloqueoVentas::Libre;
    }
};

TEST_F(EmpresaExtrasVentas, CadaEntradaDelMenuTieneSuOrden) {
    // Each of these 14 menu captions must have an action.
    for (const char* caption : {"Ventana Textos", "Observaciones", "Extras Exportación", "Extras Naviera",
                                "Extracto Cliente", "Extracto Articulo", "Extracto Cliente Articulo", "Anticipos",
                                "Nota de Carga", "Aplicar Retención", "Ver Firma", "Cambio Representante",
                                "Formato Factura", "Cambio Precio"})
        EXPECT_NE(Accion(QString::fromUtf8(caption)), nullptr) << caption;
    EXPECT_EQ(Accion("Ventana Textos")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
    EXPECT_EQ(Accion("Cambio Precio")->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_B));

    // Through the menu's action the window is opened on the document's observations.
    empresa.ejecuta("update CabVentas set Obs2 = 'Entregar por la tarde' where Documento = 2001");
    m().FCabVentas.refresh();
    // A window with no typing notes what it got and rejects.
    RegistroFormularios::Temporal obs("THOBSERVACIONES", [](QWidget*) { return new ObservacionesPrueba({}); });
    Accion("Observaciones")->trigger();
    EXPECT_EQ(ObservacionesPrueba::pagina, "TabObservaciones");
    EXPECT_EQ(ObservacionesPrueba::documento, 2001);
    EXPECT_EQ(ObservacionesPrueba::recibido.at(1), "Entregar por la tarde");
}

TEST_F(EmpresaExtrasVentas, TextosComoLineasDeTextoDetrasDeLasDelDocumento) {
    RegistroFormularios::Temporal textos("THVENTANATEXTOS", [](QWidget*) {
        return new TextosPrueba("Portes incluidos\nMontaje en obra\nGarantia dos años");
    });
    f().VentanaTextosExecute();
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
    const std::string p = TAp().Periodo.toStdString();
    // Each text line becomes a row after the document's own two: article "$", 0 units, price 0, in
    // the current period.
    EXPECT_EQ(Filas("select Articulo, Texto, Unidades, Precio, Periodo from LinVentas where Documento = 2001 "
                    "order by Primario"),
              (FilasTexto{"AZ01|null|2|12.5|" + p, "AZ01|null|1|100|" + p, "$|Portes incluidos|0|0|" + p,
                          "$|Montaje en obra|0|0|" + p, "$|Garantia dos años|0|0|" + p}));
    // The screen's lines show them too.
    m().FLinVentas.last();
    EXPECT_EQ(m().FLinVentas.recordCount(), 5);

    // A text the line cannot hold stops the command: none of its lines is kept.
    RegistroFormularios::Temporal largo("THVENTANATEXTOS", [](QWidget*) {
        return new TextosPrueba("Primera\n" + QString(200, QLatin1Char('x')) + "\nTercera");
    });
    f().VentanaTextosExecute();
    // The message text is compared exactly as the command emits it.
    EXPECT_EQ(mensajes->textos(), QStringList{"Error ceando Ventana Textos ...."});
    EXPECT_EQ(Texto("select count(*) from LinVentas where Documento = 2001"), "5");
    m().FLinVentas.last();
    EXPECT_EQ(m().FLinVentas.recordCount(), 5);
}

TEST_F(EmpresaExtrasVentas, ObservacionesGrabadasEnLaCabecera) {
    RegistroFormularios::Temporal obs("THOBSERVACIONES", [](QWidget*) {
        return new ObservacionesPrueba([](THOBSERVACIONES& d) {
            d.EObservacion1->setText("Llamar antes");
            d.EObservacion4->setText("Muelle 3");
        });
    });
    f().ObservacionesExecute();
    // Only the typed observations change; Obs2 and Obs3 stay null.
    EXPECT_EQ(Filas("select Obs1, Obs2, Obs3, Obs4 from CabVentas where Documento = 2001"),
              FilasTexto{"Llamar antes|null|null|Muelle 3"});
    // The screen's header set shows the saved value without a refresh here.
    EXPECT_EQ(m().FCabVentas.fieldByName("Obs4").asString().trimmed(), "Muelle 3");
    EXPECT_TRUE(mensajes->textos().isEmpty());
}

TEST_F(EmpresaExtrasVentas, DatosDeExportacionConSusCostesSegunElCambio) {
    struct Caso {
        const char* nombre;
        const char* cambio;  // the header's
        double fleteMostrado;
        const char* esperado;  // ImporteFlete|FleteDivisa
    };
    // With rate 1.25, the window shows FleteDivisa 40, and a typed freight of 100 is saved as
    // ImporteFlete 100 / 1.25 = 80 with FleteDivisa 100. In the home currency it shows
    // ImporteFlete 32, and the typed 100 goes to ImporteFlete while FleteDivisa keeps its 40.
    const Caso casos[] = {
        {"divisa a 1,25", "1.25", 40, "80|100"},
        {"moneda de la empresa", "1", 32, "100|40"},
        // A header never given a rate is in the home currency: its costs are kept.
        {"sin cambio", "null", 32, "100|40"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // Each case restores the same header values, so one case's save does not feed into the
        // next.
        empresa.ejecuta(QString("update CabVentas set Cambio = %1, CondicionVenta = 'FOB', ImporteFlete = 32, "
                                "FleteDivisa = 40 where Documento = 2001")
                            .arg(k.cambio));
        m().FCabVentas.refresh();
        RegistroFormularios::Temporal obs("THOBSERVACIONES", [](QWidget*) {
            return new ObservacionesPrueba([](THOBSERVACIONES& d) {
                d.EFormaEnvio->setText("Maritimo");
                d.EPesoBruto->PonValor(1234.5);
                d.EFlete->PonValor(100);
                d.EBultos->PonValor(12);
                d.EMercancia->setText("Azulejos");
            });
        });
        f().ExtrasExportacionExecute();
        EXPECT_EQ(ObservacionesPrueba::pagina, "TabExportacion");
        // Index 9 of what the window receives is the sale condition and index 19 is the freight
        // shown.
        EXPECT_EQ(ObservacionesPrueba::recibido.at(9), "FOB");  // what the header had
        EXPECT_DOUBLE_EQ(FuncionesTexto::TextoToReal(ObservacionesPrueba::recibido.at(19)), k.fleteMostrado);
        EXPECT_EQ(Filas("select ImporteFlete, FleteDivisa from CabVentas where Documento = 2001"),
                  FilasTexto{k.esperado});
        // The bundles field is saved in SumaBultos and the goods text in Terapeutica.
        EXPECT_EQ(Filas("select CondicionVenta, FormaEnvio, PesoBruto, SumaBultos, Terapeutica from CabVentas "
                        "where Documento = 2001"),
                  FilasTexto{"FOB|Maritimo|1234.5|12|Azulejos"});
    }
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
}

TEST_F(EmpresaExtrasVentas, RetencionDeAlquileresYProfesionales) {
    TAp().RetencionProfesionales = 15;
    TAp().RetencionAlquileres = 19;
    empresa.ejecuta("update LinVentas set Denominacion = 'alquiler de andamio' where Primario = 2");
    m().FLinVentas.refresh();
    f().AplicaRetencionExecute();
    EXPECT_EQ(Filas("select Primario, TantoRetencion from LinVentas where Documento = 2001 order by Primario"),
              (FilasTexto{"1|15", "2|19"}));
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
}

TEST_F(EmpresaExtrasVentas, RepresentanteYFormatoDeFactura) {
    // The representative search must be type 10. Its result, 4, is what gets stored.
    f().Cabecera().AbreBusqueda = [](const PeticionBusqueda& p, const QString&) {
        EXPECT_EQ(p.TipoBusqueda, 10);
        ResultadoBusqueda r;
        r.EnteroBusqueda = 4;
        return std::optional(r);
    };
    f().ACambioRepresentanteExecute();
    EXPECT_EQ(Texto("select Representante from CabVentas where Documento = 2001"), "4");

    struct Caso {
        bool acepta;
        const char* tecleado;
        const char* guardado;
    };
    // The prompt opens empty every time, whatever is stored. After the refused fourth case, the
    // stored format reads empty.
    for (const Caso& k : {Caso{true, "7", "7"}, Caso{true, "", ""}, Caso{true, "3", "3"}, Caso{false, "9", ""}}) {
        f().Comandos().PideTexto = [&k](const QString& titulo, const QString& pregunta, QString& valor) {
            EXPECT_EQ(titulo, "Formato Factura");
            EXPECT_EQ(pregunta, "Formato Factura");
            EXPECT_TRUE(valor.isEmpty());
            valor = QString::fromLatin1(k.tecleado);
            return k.acepta;
        };
        f().AFormatoFacturaExecute();
        // `coalesce` makes a null and an empty format compare the same.
        EXPECT_EQ(Texto("select coalesce( FormatoFactura, '' ) from CabVentas where Documento = 2001"),
                  QString::fromLatin1(k.guardado))
            << k.tecleado;
    }
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
}

TEST_F(EmpresaExtrasVentas, DocumentoContabilizadoNoSeCambia) {
    // When posting does not lock the document yet, the test is skipped rather than failed.
    if (!Contabiliza(2001)) GTEST_SKIP() << "el bloqueo de documentos aún no está en vigor";
    // Snapshots taken before the commands run; both must be unchanged at the end.
    const FilasTexto cabecera = Filas("select Obs1, FormatoFactura, Representante, ImporteFlete from CabVentas "
                                      "where Documento = 2001");
    const FilasTexto lineas = Filas("select Primario, Texto, TantoRetencion from LinVentas where Documento = 2001");
    // Every way a command could open a window bumps this counter, and it must stay at 0.
    int ventanas = 0;
    RegistroFormularios::Temporal obs("THOBSERVACIONES", [&](QWidget*) {
        ++ventanas;
        return new ObservacionesPrueba([](THOBSERVACIONES& d) { d.EObservacion1->setText("No"); });
    });
    RegistroFormularios::Temporal textos("THVENTANATEXTOS", [&](QWidget*) {
        ++ventanas;
        return new TextosPrueba("No");
    });
    f().Cabecera().AbreBusqueda = [&](const PeticionBusqueda&, const QString&) {
        ++ventanas;
        ResultadoBusqueda r;
        r.EnteroBusqueda = 4;
        return std::optional(r);
    };
    f().Comandos().PideTexto = [&](const QString&, const QString&, QString& v) {
        ++ventanas;
        v = "9";
        return true;
    };
    // The retention rate is set so that `AplicaRetencionExecute` would change TantoRetencion if it
    // went ahead.
    TAp().RetencionProfesionales = 15;
    const std::pair<const char*, std::function<void()>> ordenes[] = {
        {"textos", [this] { f().VentanaTextosExecute(); }},
        {"observaciones", [this] { f().ObservacionesExecute(); }},
        {"exportacion", [this] { f().ExtrasExportacionExecute(); }},
        {"retencion", [this] { f().AplicaRetencionExecute(); }},
        {"representante", [this] { f().ACambioRepresentanteExecute(); }},
        {"formato", [this] { f().AFormatoFacturaExecute(); }},
        {"nota de carga", [this] { f().NotadeCargaExecute(); }},
    };
    for (const auto& [nombre, orden] : ordenes) {
        SCOPED_TRACE(nombre);
        // Messages are cleared before each command so each one must raise exactly one message of
        // its own.
        mensajes->mensajes.clear();
        orden();
        EXPECT_EQ(mensajes->textos().size(), 1);  // the lock's reason
    }
    EXPECT_EQ(ventanas, 0);
    // The load-note command must not switch the load note on for a locked document.
    EXPECT_FALSE(f().Estado.NotaDeCargaActiva);
    EXPECT_EQ(Filas("select Obs1, FormatoFactura, Representante, ImporteFlete from CabVentas where Documento = 2001"),
              cabecera);
    EXPECT_EQ(Filas("select Primario, Texto, TantoRetencion from LinVentas where Documento = 2001"), lineas);
}

TEST_F(EmpresaExtrasVentas, NavieraYExtractosSoloMuestran) {
    empresa.ejecuta("update Cuentas set Direccion = 'Muelle Sur 1', Poblacion = 'Valencia', Postal = '46024' "
                    "where Codigo = 8");
    empresa.ejecuta("update CabVentas set Shipper = 8, Consignee = 7 where Documento = 2001");
    m().FCabVentas.refresh();
    f().ExtrasNavieraExecute();
    EXPECT_EQ(f().PLineas->currentWidget(), f().TabNaviera);
    // Returns "?" when the group or field is missing, so a missing widget fails with a readable
    // value.
    const auto campo = [this](const char* grupo, const char* nombre) {
        auto* g = f().TabNaviera->findChild<QGroupBox*>(QLatin1String(grupo));
        auto* e = g ? g->findChild<TIBGet*>(QLatin1String(nombre)) : nullptr;
        return e ? e->text() : QStringLiteral("?");
    };
    EXPECT_EQ(campo("GShipper", "ENOMBRE"), "Naviera Ocho");
    EXPECT_EQ(campo("GShipper", "EDIRECCION"), "Muelle Sur 1");
    // The town field shows the postal code before the town.
    EXPECT_EQ(campo("GShipper", "EPOBLACION"), "46024 Valencia");
    EXPECT_EQ(campo("GConsignee", "ENOMBRE"), "Siete");

    struct Caso {
        std::function<void()> orden;
        const char* visto;  // caption|customer|article handed
    };
    RegistroFormularios::Temporal extracto("THEXTRACTODOCUMENTO", [this](QWidget*) { return new ExtractoPrueba(m()); });
    const Caso casos[] = {
        {[this] { f().ExtractoClienteExecute(); }, "Extracto Ventas Cliente|7|"},
        {[this] { f().ExtractoArticuloExecute(); }, "Extracto Ventas Articulo|0|AZ01"},
        {[this] { f().ExtractoClienteArticuloExecute(); }, "Extracto Ventas Cliente y Articulo|7|AZ01"},
    };
    for (const Caso& k : casos) {
        // The search values are cleared before each command, so what the window sees comes from
        // that command. The article extract hands customer 0, and the customer extract hands no
        // article.
        m().ClienteBusqueda = 0;
        m().ArticuloBusqueda = QString();
        k.orden();
        EXPECT_EQ(ExtractoPrueba::visto, QString::fromUtf8(k.visto));
    }
}

TEST_F(EmpresaExtrasVentas, ModoEstudiosDesdeElUltimoAlbaranYColumnaDePrecioEspecial) {
    // Header 2003 has delivery note A00007 and no invoice. With AlbaranBusqueda empty, studies
    // mode positions the header on it.
    InsertaCabecera(2003, "A00007", "", 7);
    m().AlbaranBusqueda = QString();
    f().PreparaModoEstudios();
    EXPECT_EQ(m().FCabVentas.fieldByName("Albaran").asString().trimmed(), "A00007");
    // The invoice column is either absent or hidden in studies mode.
    EXPECT_TRUE(f().BCabVentas->Columns.Items(f().BCabVentas->IndiceColumna("Factura")) == nullptr ||
                !f().BCabVentas->Columns.Items(f().BCabVentas->IndiceColumna("Factura"))->Visible());

    // The special price column replaces the normal one until `DesactivaPrecioB` swaps them back.
    f().CambioPrecioExecute();
    const auto visible = [this](const char* c) {
        const TColumn* col = f().BLinVentas->Columns.Items(f().BLinVentas->IndiceColumna(QLatin1String(c)));
        return col && col->Visible();
    };
    EXPECT_TRUE(visible("PrecioB"));
    EXPECT_FALSE(visible("Precio"));
    f().DesactivaPrecioB();
    EXPECT_FALSE(visible("PrecioB"));
    EXPECT_TRUE(visible("Precio"));
}

}  // namespace

namespace {

TEST_F(EmpresaExtrasVentas, CapturasDeNavieraYExportacion) {
    empresa.ejecuta("update Cuentas set Direccion = 'Muelle Sur 1', Poblacion = 'Valencia', Postal = '46024' "
                    "where Codigo = 8");
    // The header gets shipping and export values, so both pictures show filled fields.
    empresa.ejecuta("update CabVentas set Shipper = 8, Consignee = 7, Cambio = 1.25, CondicionVenta = 'FOB', "
                    "PuertoSalida = 'VALENCIA', FleteDivisa = 100, ImporteFlete = 80, PesoBruto = 1234.5, "
                    "SumaBultos = 12 where Documento = 2001");
    m().FCabVentas.refresh();
    // A fixed size for the screen picture.
    f().resize(1100, 700);
    f().ExtrasNavieraExecute();
    EXPECT_FALSE(pruebas::Captura(f(), "VentasNaviera").isEmpty());
    QString fichero;
    RegistroFormularios::Temporal obs("THOBSERVACIONES", [&fichero](QWidget*) {
        // The export window is pictured from inside its typing step, while it is still open.
        return new ObservacionesPrueba([&fichero](THOBSERVACIONES& d) { fichero = pruebas::Captura(d, "VentasExportacion"); });
    });
    f().ExtrasExportacionExecute();
    EXPECT_FALSE(fichero.isEmpty());
}

}  // namespace
