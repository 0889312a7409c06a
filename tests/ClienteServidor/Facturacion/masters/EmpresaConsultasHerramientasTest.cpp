// The masters hub's list tools on a copy of the template company: the renumbering of customer and
// supplier numbers (one account, marked ones, past 16 bits, a clash refused with nothing changed,
// the numbers registered against other workstations), the risk box, the stock per warehouse and
// the extracts handed to their forms.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTabWidget>
#include <functional>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/maestros/NumeracionCodigos.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTAS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// A form of another area that hands itself to the test instead of waiting.
class VentanaPrueba : public QDialog {
public:
    // Builds children from their names: a name starting with P creates a QTabWidget that takes the
    // following T names as tabs, and every other name, including a T name before any tab widget,
    // becomes a QLineEdit. For example, the extract window gets one tab widget with three pages
    // and three line edits.
    VentanaPrueba(QWidget* padre, const QStringList& hijos, std::function<void(VentanaPrueba&)> alEjecutar)
        : QDialog(padre), alEjecutar_(std::move(alEjecutar)) {
        QTabWidget* paginas = nullptr;
        for (const QString& h : hijos) {
            QWidget* w = nullptr;
            if (h.startsWith(u'P')) {
                w = paginas = new QTabWidget(this);
            } else if (h.startsWith(u'T') && paginas) {
                // The page is created without a parent; addTab gives it to the tab widget.
                w = new QWidget;
                paginas->addTab(w, h);
            } else {
                w = new QLineEdit(this);
            }
            w->setObjectName(h);
        }
    }
    // Overrides exec so the form hands itself to the test's callback and returns Rejected without
    // running an event loop.
    int exec() override {
        if (alEjecutar_) alEjecutar_(*this);
        return int(QDialog::Rejected);
    }
    // Needs a tab widget among the children, so it is only meaningful for windows built with a P
    // name.
    QString Pagina() const { return findChild<QTabWidget*>()->currentWidget()->objectName(); }
    QString Texto(const char* nombre) const { return findChild<QLineEdit*>(nombre)->text(); }

private:
    std::function<void(VentanaPrueba&)> alEjecutar_;
};

class EmpresaConsultasHerramientas : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        TAp().EdicionCompleta = 0;
        TAp().PerfilUsuario = "Administrador";
    }
    void TearDown() override {
        hub.reset();
        registros_.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConModulosEmpresa::TearDown();
    }

    THCONSULTAS& Hub() {
        hub = std::make_unique<THCONSULTAS>();
        return *hub;
    }
    // The factory captures the child names and the callback by value, because it is called later,
    // whenever the hub builds that form.
    void Ventana(const QString& clase, const QStringList& hijos, std::function<void(VentanaPrueba&)> alEjecutar) {
        registros_.push_back(std::make_unique<RegistroFormularios::Temporal>(clase, [hijos, alEjecutar](QWidget* p) {
            return new VentanaPrueba(p, hijos, alEjecutar);
        }));
    }

    void Cuenta(const QString& cuenta, int codigo, const QString& nombre) {
        pruebas::InsertaFila(empresa.db(), "Cuentas",
                             {{"CodigoCuentas", cuenta},
                              {"Codigo", codigo},
                              {"Denominacion", nombre},
                              {"Visible", "Si"},
                              {"Obsoleto", "No"},
                              {"Periodo", TAp().Periodo}});
    }
    // The numbers of the accounts, in the order given.
    QStringList Numeros(const QStringList& cuentas) {
        QStringList r;
        for (const QString& c : cuentas)
            r << pruebas::Filas(empresa.db(), "select Codigo from Cuentas where CodigoCuentas = '" + c + "'")
                     .front()
                     .front()
                     .asString();
        return r;
    }
    // The numbers registered in NumerosCuentas for one kind, in ascending order.
    QStringList Registrados(const char* clase) {
        QStringList r;
        for (const auto& f : pruebas::Filas(empresa.db(), QString("select Numero from NumerosCuentas where Clase = "
                                                                  "'%1' order by Numero")
                                                              .arg(clase)))
            r << f.front().asString();
        return r;
    }
    // Marks the list's rows of those accounts.
    static void Marca(TIBGridGet& g, const QStringList& cuentas) {
        g.ClearSelectedRows();
        TIBDataGet& d = *g.DataGet();
        int fila = 0;
        for (d.first(); !d.eof(); d.next(), ++fila)
            if (cuentas.contains(d.fieldByName("CodigoCuentas").asString().trimmed()))
                g.selectionModel()->select(g.model()->index(fila, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    std::unique_ptr<THCONSULTAS> hub;
    std::vector<std::unique_ptr<RegistroFormularios::Temporal>> registros_;
};

TEST_F(EmpresaConsultasHerramientas, NumeraCodigosDeClientesYProveedores) {
    Cuenta("430000123", 7, "CLIENTE CIENTO VEINTITRES");
    const QStringList proveedores{"400000001", "400000002", "400000003"};
    for (int i = 0; i < 3; ++i) Cuenta(proveedores[i], 10 + i, QString("PROVEEDOR %1").arg(i));
    Cuenta("400000009", 600, "PROVEEDOR AJENO");
    THCONSULTAS& h = Hub();
    QString respuesta;
    // The hook stands in for asking the user and returns whatever the test has put in respuesta.
    h.PidePrimerNumero = [&] { return respuesta; };

    // One customer takes the counter of its account; the number typed is not used.
    h.MuestraClientes();
    ASSERT_TRUE(DMFactu().FCuentas.locate("CodigoCuentas", fb::Value(QString("430000123"))));
    respuesta = "999";
    h.NumeraCodigosExecute();
    EXPECT_EQ(Numeros({"430000123"}), QStringList{"123"});
    EXPECT_EQ(Registrados("CLI"), QStringList{"123"});

    // Three marked suppliers from 500, in list order; then past 16 bits.
    h.MuestraProveedores();
    struct Caso {
        const char* primero;
        QStringList numeros;
    };
    for (const Caso& k : {Caso{"500", {"500", "501", "502"}}, Caso{"70000", {"70000", "70001", "70002"}}}) {
        Marca(*h.BProveedores, proveedores);
        // The marks are set again before every run, and all three rows have to be selected.
        ASSERT_EQ(h.BProveedores->SelectedRows().size(), 3);
        respuesta = k.primero;
        h.NumeraCodigosExecute();
        EXPECT_EQ(Numeros(proveedores), k.numeros) << k.primero;
    }
    // 70000 and above lie beyond 16 bits (65535), and they are still stored and registered.
    EXPECT_TRUE(Registrados("PRO").contains("70002"));
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();

    // A number another supplier holds refuses the whole renumbering.
    Marca(*h.BProveedores, proveedores);
    // Starting at 599 would give 599, 600 and 601, but 600 belongs to PROVEEDOR AJENO. The whole
    // run is refused, the three suppliers keep their numbers, and 599 is never registered.
    respuesta = "599";
    h.NumeraCodigosExecute();
    EXPECT_EQ(mensajes->textos(), QStringList{"Número 600 ya Existe ..."});
    EXPECT_EQ(Numeros(proveedores), QStringList({"70000", "70001", "70002"}));
    EXPECT_FALSE(Registrados("PRO").contains("599"));

    // Giving the marked ones numbers they hold among themselves is no clash.
    mensajes->limpia();
    Marca(*h.BProveedores, proveedores);
    // 70001 and 70002 are held by the marked suppliers themselves, so the shift to 70001, 70002
    // and 70003 goes through.
    respuesta = "70001";
    h.NumeraCodigosExecute();
    EXPECT_EQ(Numeros(proveedores), QStringList({"70001", "70002", "70003"}));

    // No answer ends the option; a text that is no number is said.
    for (const char* r : {"", "abc", "0", "2147483647"}) {
        Marca(*h.BProveedores, proveedores);
        respuesta = r;
        h.NumeraCodigosExecute();
        EXPECT_EQ(Numeros(proveedores), QStringList({"70001", "70002", "70003"})) << r;
    }
    EXPECT_EQ(mensajes->textos(),
              QStringList({"Primer Número Erroneo ...", "Primer Número Erroneo ...", "Primer Número Erroneo ..."}));
}

TEST_F(EmpresaConsultasHerramientas, UnNumeroQueOtroPuestoEstaRegistrandoNoSeDa) {
    Cuenta("400000001", 1, "PROVEEDOR UNO");
    // Another workstation is storing a new supplier with number 800 and has not committed yet.
    fb::Attachment otro;
    otro.setDatabaseName(empresa.ruta());
    pruebas::credencialesPrueba(otro);
    otro.connect();
    fb::TransactionGuard suya(otro);
    fb::Statement s(&otro, &suya.transaction());
    s.setSql("insert into NumerosCuentas( Clase, Numero ) values( 'PRO', 800 )");
    s.execQuery();

    // Aplica is called directly with the mapping from account to new number; it returns the
    // refusal text and leaves Codigo at 1.
    const QString rechazo =
        NumeracionCodigos::Aplica(DMFactu().DataFactu, NumeracionCodigos::Clase::Proveedores, {{"400000001", 800}});
    EXPECT_EQ(rechazo, NumeracionCodigos::TextoNumeroExiste(800));
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select Codigo from Cuentas where CodigoCuentas = '400000001'"),
              pruebas::FilasTexto{"1"});
    // The other transaction is rolled back before disconnecting, so the company copy keeps no
    // trace of it.
    suya.rollback();
    otro.disconnect();
}

TEST_F(EmpresaConsultasHerramientas, ElRiesgoDeUnClienteSinMovimientos) {
    Cuenta("430000321", 321, "CLIENTE SIN MOVIMIENTOS");
    THCONSULTAS& h = Hub();
    h.MuestraClientes();
    ASSERT_TRUE(DMFactu().FCuentas.locate("CodigoCuentas", fb::Value(QString("430000321"))));
    h.RiesgoClienteExecute();
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes.front().tipo, core::TipoMensaje::Informacion);
    // An account with no movements still gets a single information message, with zero albaranes,
    // facturas and remesas.
    EXPECT_EQ(mensajes->textos().front(), "CLIENTE SIN MOVIMIENTOS\nAlbaranes: 0\nFacturas: 0\nRemesas: 0\n");
}

TEST_F(EmpresaConsultasHerramientas, ExtractosYStockPorAlmacenLlegadosASusFormularios) {
    pruebas::InsertaFila(empresa.db(), "Articulos",
                         {{"CodigoArticulos", "ZE001"}, {"Denominacion", "ARTICULO EXTRACTO"}, {"Obsoleto", "No"}});
    Cuenta("430000055", 55, "CLIENTE EXTRACTO");
    QStringList vistos;
    Ventana("THEXTRACTODOCUMENTO",
            {"PExtractoDocumento", "TDocumentoVenta", "TDocumentoCompra", "TabExtractoArticulo", "BLinVenta",
             "BLinCompra", "BExtractoArticulo"},
            [&](VentanaPrueba& v) {
                // Records the title, the page shown, the ArticuloExtracto property,
                // ClienteBusqueda and CodigoBusqueda at the moment each extract form is run.
                vistos << v.windowTitle() + "|" + v.Pagina() + "|" + v.property("ArticuloExtracto").toString() + "|" +
                              QString::number(DMFactu().ClienteBusqueda) + "|" + QString(DMFactu().CodigoBusqueda);
            });
    QString actuales, almacenes, titulo;
    Ventana("THARTICULOSALMACENES", {"EActuales", "ESumaMulti"}, [&](VentanaPrueba& v) {
        titulo = v.windowTitle();
        actuales = v.Texto("EActuales");
        almacenes = v.Texto("ESumaMulti");
    });

    THCONSULTAS& h = Hub();
    // CodigoBusqueda is set to "ZE" before the articles are listed. The expected records show that
    // the two article extracts keep it, while the general article extract leaves ZE001 in it.
    DMFactu().CodigoBusqueda = "ZE";
    h.MuestraArticulos();
    ASSERT_EQ(DMFactu().FArticulos.fieldByName("CodigoArticulos").asString().trimmed(), "ZE001");
    h.ExtractoVentasArticuloExecute();
    h.ExtractoComprasArticuloExecute();
    h.ExtractoArticuloExecute();
    // The customers' extract needs the customers page.
    h.ExtractoVentasClienteExecute();
    DMFactu().ClienteBusqueda = 55;
    h.MuestraClientes();
    // ClienteBusqueda is cleared before the option runs, so the 55 recorded for the customer
    // extract is set by the option itself.
    DMFactu().ClienteBusqueda = 0;
    h.ExtractoVentasClienteExecute();
    EXPECT_EQ(vistos, QStringList({"Extracto Ventas Articulo|TDocumentoVenta|ZE001|0|ZE",
                                   "Extracto Compras Articulo|TDocumentoCompra|ZE001|0|ZE",
                                   "Extracto Articulo|TabExtractoArticulo||0|ZE001",
                                   "Extracto Ventas Cliente|TDocumentoVenta||55|ZE001"}));

    // Kind 4: the stock per warehouse of the article, its own and the warehouses' sum.
    h.MuestraArticulos();
    ASSERT_TRUE(h.EjecutaOpcion("Articulos MultiAlmacen"));
    ASSERT_EQ(DMFactu().TipoConsulta, 4);
    // With kind 4, editing opens the multi-warehouse form, whose two fields must be filled.
    h.NFicherosAlEditar();
    EXPECT_TRUE(titulo.startsWith("Mantenimiento MultiAlmacen")) << titulo.toStdString();
    EXPECT_FALSE(actuales.isEmpty());
    EXPECT_FALSE(almacenes.isEmpty());
    EXPECT_TRUE(DMFactu().FMultiAlmacen.selectSql.join(' ').contains("M.Periodo = :InPeriodo"));
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
}

}  // namespace
