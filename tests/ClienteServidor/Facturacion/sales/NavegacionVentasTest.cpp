// Navigation of the sales document screen's header list on a copy of the template company: the
// three orders with the warehouse and ticket restrictions, the number another screen asks for,
// undoing a filter, refresh, the filter window, Ctrl+A (a customer's pending delivery notes), the
// currency columns that follow the header and the warehouse's counter series.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <QDialog>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/sales/CabeceraVentasPantalla.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "tests/ClienteServidor/Facturacion/sales/PantallaVentasPrueba.h"
#include "tests/support/CapturasPrueba.h"

namespace {

class EmpresaNavegacionVentasTest : public pruebas::ConPantallaVentas {
protected:
    // Invoices F00001 (warehouse 1), F00002 (warehouse 3), F00003 (warehouse 1, also ticket
    // T00001); the delivery note A00004 (warehouse 3) not invoiced; the ticket T00002 alone.
    void Documentos() {
        InsertaCliente(7, "Siete");
        InsertaCliente(8, "Ocho");
        InsertaCabecera(3001, "A00001", "F00001", 7);
        InsertaCabecera(3002, "A00002", "F00002", 8, "3");
        InsertaCabecera(3003, "A00003", "F00003", 7);
        InsertaCabecera(3004, "A00004", "", 7, "3");
        InsertaCabecera(3005, "", "", 8);
        empresa.ejecuta("update CabVentas set Ticket = 'T00001' where Documento = 3003");
        empresa.ejecuta("update CabVentas set Ticket = 'T00002' where Documento = 3005");
        Restricciones(false, "1");
    }
    TDMFactu& m() { return modulos->DMFactu(); }
    TIBDataGet& cab() { return m().FCabVentas; }
    QString Cab(const char* campo) {
        const fb::Field& c = cab().fieldByName(QLatin1String(campo));
        return c.isNull() ? QString() : c.asString().trimmed();
    }
    QString Doc() { return QString::number(cab().fieldByName(QStringLiteral("Documento")).asInt64()); }
    // The documents of the list in its order, from its first row.
    QStringList Lista() {
        QStringList l;
        for (cab().first(); !cab().eof(); cab().next()) l << Doc();
        return l;
    }
    void Restricciones(bool noVerTickets, const char* almacen) {
        OpVentas().NoVerTicketsCV = QString::fromLatin1(noVerTickets ? "Si" : "No");
        TAp().AlmacenUsuario = QLatin1String(almacen);
        // As the start-up sets it: "No" for the user of warehouse 1.
        TAp().MultiAlmacenUsuario = QString::fromLatin1(QLatin1String(almacen) == QLatin1String("1") ? "No" : "Si");
    }
    void Muestra() {
        f().resize(1280, 760);
        f().show();
        f().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f()));
        f().BCabVentas->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
};

TEST_F(EmpresaNavegacionVentasTest, ListasSegunOrdenYRestricciones) {
    Documentos();
    enum Orden { Factura, Albaran, Ticket };
    const struct {
        bool noVer;
        const char* almacen;
        Orden orden;
        const char *factura, *albaran, *ticket;  // the numbers in hand
        const char* esperada;                    // documents of the list
        const char* facturaDespues;              // FacturaActual afterwards (by invoice)
    } casos[] = {
        {false, "1", Factura, "F00001", "", "", "3001,3002,3003", "F00001"},
        {true, "1", Factura, "F00001", "", "", "3001,3002", "F00001"},
        {false, "3", Factura, "F00001", "", "", "3002", "F00001"},
        // Nothing asked for: the last invoice under the same restrictions.
        {false, "1", Factura, "", "", "", "3003", "F00003"},
        {true, "1", Factura, "", "", "", "3002", "F00002"},
        {false, "3", Factura, "", "", "", "3002", "F00002"},
        // A delivery note without invoice: by delivery note, no restriction at all.
        {true, "3", Factura, "", "A00001", "", "3001,3002,3003,3004", ""},
        {false, "1", Albaran, "", "A00001", "", "3001,3002,3003,3004", nullptr},
        {true, "1", Albaran, "", "A00001", "", "3001,3002,3004", nullptr},
        {false, "3", Albaran, "", "A00001", "", "3002,3004", nullptr},
        {true, "3", Ticket, "", "", "T00001", "3003,3005", nullptr},
        {false, "1", Ticket, "", "", "", "3005", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4/%5/%6")
                         .arg(c.noVer)
                         .arg(QLatin1String(c.almacen))
                         .arg(c.orden)
                         .arg(QLatin1String(c.factura), QLatin1String(c.albaran), QLatin1String(c.ticket))
                         .toStdString());
        Restricciones(c.noVer, c.almacen);
        m().FacturaActual = QLatin1String(c.factura);
        m().AlbaranActual = QLatin1String(c.albaran);
        m().TicketActual = QLatin1String(c.ticket);
        if (c.orden == Factura) f().AbreCabecerasFactura();
        if (c.orden == Albaran) f().AbreCabecerasAlbaran();
        if (c.orden == Ticket) f().AbreCabecerasTicket();
        ASSERT_TRUE(cab().active());
        if (c.facturaDespues) {
            EXPECT_EQ(m().FacturaActual.texto(), QLatin1String(c.facturaDespues));
        }
        EXPECT_EQ(Lista().join(','), QLatin1String(c.esperada));
    }
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join("|").toStdString();
}

TEST_F(EmpresaNavegacionVentasTest, PeriodoVacioAbreSinFacturaYSinAvisos) {
    m().FacturaActual = QString();
    m().AlbaranActual = QString();
    f().AbreCabecerasFactura();
    ASSERT_TRUE(cab().active());
    EXPECT_TRUE(cab().isEmpty());
    EXPECT_TRUE(m().FacturaActual.texto().isEmpty());
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join("|").toStdString();
}

// Another screen sets the *Busqueda numbers before opening this one; they are taken once.
TEST_F(EmpresaNavegacionVentasTest, AbreEnElNumeroQuePideOtraPantalla) {
    Documentos();
    m().FacturaActual = QStringLiteral("F00003");
    m().FacturaBusqueda = QStringLiteral("F00002");
    CreaFormulario();
    EXPECT_EQ(Doc(), "3002");
    EXPECT_EQ(m().FacturaActual.texto(), "F00002");
    EXPECT_TRUE(m().FacturaBusqueda.texto().isEmpty());

    m().AlbaranBusqueda = QStringLiteral("A00004");
    CreaFormulario();
    EXPECT_EQ(Doc(), "3004");
    EXPECT_TRUE(m().FacturaActual.texto().isEmpty());

    // Nothing asked: the screen stays with its own number.
    m().FacturaActual = QStringLiteral("F00001");
    m().AlbaranActual = QString();
    CreaFormulario();
    EXPECT_EQ(Doc(), "3001");
}

TEST_F(EmpresaNavegacionVentasTest, DeshacerFiltroSegunElDocumento) {
    Documentos();
    const struct {
        const char* albaranDesde;  // the list by delivery note positioned here
        const char* ticketDesde;   // or the list by ticket here
        const char* esperado;      // the current document after undoing
        const char* orden;
    } casos[] = {
        {"A00002", "", "3002", "Order By Periodo, Factura"},  // invoiced: by invoice at it
        {"A00004", "", "3004", "Order By Periodo, Albaran"},  // no invoice: by delivery note
        {"", "T00002", "3003", "Order By Periodo, Factura"},  // neither: the period's last invoice
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.esperado);
        if (*c.ticketDesde) {
            m().TicketActual = QLatin1String(c.ticketDesde);
            f().AbreCabecerasTicket();
        } else {
            m().AlbaranActual = QLatin1String(c.albaranDesde);
            f().AbreCabecerasAlbaran();
        }
        cab().SoloLectura = true;
        m().FLinVentas.SoloLectura = true;
        f().NDocumentos->AlDesHacerFiltro(f().NDocumentos);
        EXPECT_EQ(Doc(), QLatin1String(c.esperado));
        EXPECT_TRUE(cab().selectSql.contains(QLatin1String(c.orden)));
        EXPECT_FALSE(cab().SoloLectura);
        EXPECT_FALSE(m().FLinVentas.SoloLectura);
    }
}

TEST_F(EmpresaNavegacionVentasTest, RefrescarConservaElOrden) {
    Documentos();
    m().FacturaActual = QStringLiteral("F00001");
    f().AbreCabecerasFactura();
    cab().next();  // F00002
    f().NDocumentos->Refresca();
    EXPECT_EQ(Lista().join(','), "3002,3003");
    EXPECT_EQ(m().FacturaActual.texto(), "F00002");

    m().AlbaranActual = QStringLiteral("A00001");
    f().AbreCabecerasAlbaran();
    cab().next();
    cab().next();  // A00003
    f().NDocumentos->Refresca();
    EXPECT_EQ(Lista().join(','), "3003,3004");
    EXPECT_TRUE(cab().selectSql.contains("Order By Periodo, Albaran"));

    // By ticket: left as it is.
    m().TicketActual = QStringLiteral("T00001");
    f().AbreCabecerasTicket();
    cab().next();
    m().TicketActual = QStringLiteral("T00002");
    f().NDocumentos->Refresca();
    EXPECT_EQ(Doc(), "3005");
    EXPECT_EQ(Lista().join(','), "3003,3005");
}

// The filter window: absent, the registry says so and the list stays; cancelled, the list goes
// back by invoice; accepted, the window's own list stays. Each on its "Salidas" page.
class FiltroFalso : public QDialog {
public:
    FiltroFalso(int resultado, std::function<void()> alAceptar, QString* pagina)
        : resultado_(resultado), alAceptar_(std::move(alAceptar)), pagina_(pagina) {
        paginas_ = new QTabWidget(this);
        paginas_->addTab(new QWidget, QStringLiteral("Pedidos"));
        auto* salidas = new QWidget;
        salidas->setObjectName(QStringLiteral("TSalidas"));
        paginas_->addTab(salidas, QStringLiteral("Salidas"));
    }
    int exec() override {
        *pagina_ = paginas_->tabText(paginas_->currentIndex());
        if (resultado_ == QDialog::Accepted && alAceptar_) alAceptar_();
        return resultado_;
    }

private:
    int resultado_;
    std::function<void()> alAceptar_;
    QString* pagina_;
    QTabWidget* paginas_;
};

TEST_F(EmpresaNavegacionVentasTest, FiltrarConLaVentanaDeSalidas) {
    Documentos();
    m().AlbaranActual = QStringLiteral("A00003");
    f().AbreCabecerasAlbaran();
    // Until the window is built the registry says it is missing.
    const bool ausente = !RegistroFormularios::instancia().Existe("THSALIDASFILTRO");
    if (ausente) {
        f().SBFiltarDocumentos->click();
        ASSERT_EQ(mensajes->textos(), QStringList{RegistroFormularios::TextoNoDisponible("THSALIDASFILTRO")});
        EXPECT_EQ(Doc(), "3003");
        EXPECT_TRUE(cab().selectSql.contains("Order By Periodo, Albaran"));
    }

    QString pagina;
    {
        RegistroFormularios::Temporal t("THSALIDASFILTRO", [&](QWidget* p) -> QWidget* {
            auto* d = new FiltroFalso(QDialog::Rejected, {}, &pagina);
            d->setParent(p, Qt::Dialog);
            return d;
        });
        m().FacturaActual = QStringLiteral("F00002");
        m().AlbaranActual = QString();
        f().NDocumentos->AlFiltrar(f().NDocumentos);
    }
    EXPECT_EQ(pagina, "Salidas");
    EXPECT_TRUE(cab().selectSql.contains("Order By Periodo, Factura"));
    EXPECT_EQ(Doc(), "3002");

    {
        RegistroFormularios::Temporal t("THSALIDASFILTRO", [&](QWidget* p) -> QWidget* {
            auto* d = new FiltroFalso(
                QDialog::Accepted,
                [this] {
                    m().TicketActual = QStringLiteral("T00001");
                    f().AbreCabecerasTicket();
                },
                &pagina);
            d->setParent(p, Qt::Dialog);
            return d;
        });
        f().NDocumentos->AlFiltrar(f().NDocumentos);
    }
    EXPECT_TRUE(cab().selectSql.contains("Order By Periodo, Ticket"));
    EXPECT_EQ(Doc(), "3003");
    EXPECT_EQ(mensajes->mensajes.size(), ausente ? 1u : 0u);
}

TEST_F(EmpresaNavegacionVentasTest, UltimoAlbaranDelClienteConCtrlA) {
    Documentos();
    // Another pending note of customer 7, its invoice an empty text, and one of another period.
    InsertaCabecera(3006, "A00006", "", 7);
    empresa.ejecuta("update CabVentas set Factura = '' where Documento = 3006");
    InsertaCabecera(3007, "A00007", "", 8);
    m().FacturaActual = QStringLiteral("F00001");
    f().AbreCabecerasFactura();
    Muestra();

    int tipo = -1;
    bool elige = false;
    f().Cabecera().AbreBusqueda = [&](const PeticionBusqueda& p, const QString&) -> std::optional<ResultadoBusqueda> {
        tipo = p.TipoBusqueda;
        if (!elige) return std::nullopt;
        ResultadoBusqueda r;
        r.ClienteBusqueda = 7;
        return r;
    };
    // Cancelled: the list as it was, still writable.
    m().TipoBusqueda = 9;
    const QStringList antes = cab().selectSql;
    QTest::keyClick(f().BCabVentas, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(tipo, 0);
    EXPECT_EQ(cab().selectSql, antes);
    EXPECT_EQ(Doc(), "3001");
    EXPECT_FALSE(cab().SoloLectura);

    elige = true;
    QTest::keyClick(f().BCabVentas, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(cab().SoloLectura);
    EXPECT_EQ(Doc(), "3006");  // from the end
    // The navigator's moves keep to the customer.
    cab().Primero();
    EXPECT_EQ(Doc(), "3004");
    cab().Ultimo();
    EXPECT_EQ(Doc(), "3006");
    EXPECT_EQ(Lista().join(','), "3004,3006");
    EXPECT_EQ(m().CuentaBusqueda.texto(), "430000007");
    pruebas::Captura(f(), "NavegacionVentasUltimoAlbaran");

    // Undoing the filter makes it writable again, back by delivery note at the current one.
    QTest::keyClick(f().BCabVentas, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(cab().SoloLectura);
    EXPECT_TRUE(cab().selectSql.contains("Order By Periodo, Albaran"));
    EXPECT_EQ(Doc(), "3006");
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join("|").toStdString();
}

TEST_F(EmpresaNavegacionVentasTest, UltimoAlbaranNoPierdeLaCabeceraEnCurso) {
    Documentos();
    m().FacturaActual = QStringLiteral("F00001");
    f().AbreCabecerasFactura();
    bool preguntado = false;
    f().Cabecera().AbreBusqueda = [&](const PeticionBusqueda&, const QString&) {
        preguntado = true;
        ResultadoBusqueda r;
        r.ClienteBusqueda = 7;
        return std::optional(r);
    };
    cab().edit();
    f().UltimoAlbaranExecute();
    EXPECT_FALSE(preguntado);
    EXPECT_EQ(cab().state(), fb::DataSetState::Edit);
    cab().cancel();
}

TEST_F(EmpresaNavegacionVentasTest, ColumnasDivisaSiguenALaCabecera) {
    Documentos();
    empresa.ejecuta("update CabVentas set Divisa = 2 where Documento = 3002");
    empresa.ejecuta("update CabVentas set Divisa = 1 where Documento = 3003");
    OpVentas().DivisaCV = QStringLiteral("Si");
    m().FacturaActual = QStringLiteral("F00001");
    f().AbreCabecerasFactura();
    TIBGridGet& g = *f().BLinVentas;
    ASSERT_GE(g.IndiceColumna("PrecioDivisa"), 0);
    const auto precioSoloLectura = [&] { return g.Columns.Items(g.IndiceColumna("Precio"))->ReadOnly; };
    const struct {
        const char* documento;
        bool divisa;
        const char* cuenta;
    } pasos[] = {{"3001", false, "430000007"}, {"3002", true, "430000008"}, {"3003", false, "430000007"},
                 {"3002", true, "430000008"}};
    int i = 0;
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.documento);
        if (i > 0) {
            // Forward then back, as the navigator moves.
            if (QString::fromLatin1(p.documento) > Doc())
                cab().next();
            else
                cab().prior();
        }
        ++i;
        ASSERT_EQ(Doc(), QLatin1String(p.documento));
        EXPECT_EQ(g.EsColumnaVisible("PrecioDivisa"), p.divisa);
        EXPECT_EQ(g.EsColumnaVisible("ImporteDivisa"), p.divisa);
        EXPECT_EQ(precioSoloLectura(), p.divisa);
        EXPECT_EQ(m().CuentaBusqueda.texto(), QLatin1String(p.cuenta));
    }
    // Without the option the columns are left as the layout has them.
    OpVentas().DivisaCV = QStringLiteral("No");
    cab().next();
    EXPECT_EQ(Doc(), "3003");
    EXPECT_TRUE(g.EsColumnaVisible("PrecioDivisa"));
    // A profile that sees no prices does not get them back on a currency document.
    OpVentas().DivisaCV = QStringLiteral("Si");
    TAp().PerfilUsuario = QStringLiteral("Almacenero");
    g.OcultaColumna("PrecioDivisa");
    cab().prior();
    EXPECT_EQ(Doc(), "3002");
    EXPECT_FALSE(g.EsColumnaVisible("PrecioDivisa"));
}

TEST_F(EmpresaNavegacionVentasTest, SeriesTPVDelAlmacenDelUsuario) {
    empresa.ejecuta("insert into Almacenes (CodigoAlmacenes, Denominacion, SerieFacturaTPV, SerieTicketTPV, CuentaTPV) "
                    "values (3, 'Tres', 'X', 'Y', '430000099')");
    OpVentas().SerieTPVFraCV = QStringLiteral("A");
    OpVentas().SerieTPVCV = QStringLiteral("B");
    OpVentas().CtaTpvCV = QStringLiteral("430000001");
    TAp().AlmacenUsuario = QStringLiteral("5");  // no such warehouse: the series stay
    f().CargaSeriesTPV();
    EXPECT_EQ(OpVentas().SerieTPVFraCV.texto(), "A");
    EXPECT_EQ(OpVentas().SerieTPVCV.texto(), "B");
    EXPECT_EQ(OpVentas().CtaTpvCV.texto(), "430000001");
    TAp().AlmacenUsuario = QStringLiteral("3");
    f().CargaSeriesTPV();
    EXPECT_EQ(OpVentas().SerieTPVFraCV.texto(), "X");
    EXPECT_EQ(OpVentas().SerieTPVCV.texto(), "Y");
    EXPECT_EQ(OpVentas().CtaTpvCV.texto(), "430000099");
}

}  // namespace
