// Posting marked collections and payments to the journal on a company copy: the lines of one entry
// per run (groups by account, the bank expense, a group adding up to 0, a supplier's refund), the
// bills flagged and unmarked and nothing else touched, the entry balanced by SQL; a failure at any
// step leaves journal and bills as they were and is told; nothing ready is told too.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTabWidget>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/ContabilizacionTesoreria.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/treasury/THCOBROPAGO.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using Clase = ContabilizacionTesoreria::Clase;

constexpr const char* kLineas =
    "select Departamento, Asiento, Codigo, ContraPartida, Denominacion, Factura, Fecha, Periodo, "
    "extract(day from FechaAsiento) || '-' || extract(month from FechaAsiento) || '-' || "
    "extract(year from FechaAsiento), Concepto, Observaciones, Coste, Debe, Haber from Apuntes "
    "where Asiento starting with 'T' and Departamento = 3 and Asiento > 'T00004' order by Primario";
constexpr const char* kEfectos =
    "select Primario, coalesce(Contabilizado, 'null'), coalesce(ISeleccion, 0) from Tesoreria order by Primario";
constexpr const char* kDescuadre =
    "select Asiento, sum( z(Debe) ) - sum( z(Haber) ) from Apuntes where Primario < 9000 group by Asiento "
    "having sum( z(Debe) ) <> sum( z(Haber) )";

// What the journal viewer is given: its page control with the treasury page, and the loading of
// the current entry; it records what it was shown and closes at once.
class VisorApuntesPrueba : public QDialog {
    Q_OBJECT
public:
    explicit VisorApuntesPrueba(QWidget* padre) : QDialog(padre), paginas(new QTabWidget(this)) {
        paginas->setObjectName(QStringLiteral("PApuntesRapidos"));
        paginas->addTab(new QWidget, QStringLiteral("Apuntes"));
        auto* tesoreria = new QWidget;
        tesoreria->setObjectName(QStringLiteral("TApuntesTesoreria"));
        paginas->addTab(tesoreria, QStringLiteral("Tesorería"));
    }
    Q_INVOKABLE void CargaAsiento() {
        cargado = DMConta().AsientoActual;
        pagina = paginas->currentWidget()->objectName();
    }
    int exec() override { return QDialog::Accepted; }
    QTabWidget* paginas;
    static inline QString cargado, pagina;
};

class EmpresaContabiliza : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        TRegistroAp& ap = TAp();
        ap.Periodo = QStringLiteral("2026");
        ap.CodigoUsuario = 5;
        ap.DepartamentoUsuario = 2;
        ap.DepartamentoEnlaceTE = 3;
        ap.SerieAsientoEnlaceTE = QStringLiteral("T");
        ap.Cobros = 7;
        ap.Pagos = 8;
        ap.VerAsientoTesoreria = QStringLiteral("No");
        for (const auto& [codigo, nombre] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"430000001", "CLIENTE UNO"},
                 {"430000002", "CLIENTE DOS"},
                 {"400000001", "PROVEEDOR UNO"},
                 {"572000001", "BANCO NORTE"},
                 {"572000002", "BANCO SUR"},
                 {"626000001", "SERVICIOS BANCARIOS"}})
            pruebas::InsertaFila(empresa.db(), "Cuentas", {{"CodigoCuentas", codigo}, {"Denominacion", nombre}});
        empresa.ejecuta("insert into FormasPago( CodigoFormasPago, Denominacion, Gasto, CtaGasto ) "
                        "values( 90, 'RECIBO CON GASTO', 1.5, '626000001' )");
        empresa.ejecuta("insert into FormasPago( CodigoFormasPago, Denominacion, Gasto ) values( 91, 'TRANSFERENCIA', 0 )");
        // Entries already there (one-sided, keys from 9000): the series counts in its own department only.
        Apunte(9001, "T00004", 3);
        Apunte(9002, "T00009", 4);
    }

    void Apunte(int primario, const char* asiento, int departamento) {
        empresa.ejecuta(QStringLiteral("insert into Apuntes( Primario, Asiento, Departamento, Periodo, Codigo, Debe ) "
                                       "values( %1, '%2', %3, '2026', '430000001', 1 )")
                            .arg(primario)
                            .arg(QLatin1String(asiento))
                            .arg(departamento));
    }

    // One settled bill: a receivable ("Emitido") or a payable ("Recibido") of amount and settled.
    void Efecto(int primario, const char* clase, const char* cuenta, const char* nombre, double importe, double saldado,
                const char* tesoreria, const char* grupo, int formaPago, int marca, const char* fechaCP = "2026-03-04",
                const char* contabilizado = nullptr, const char* almacen = "null") {
        const bool cobro = QLatin1String(clase) == QLatin1String("Emitido");
        empresa.ejecuta(
            QStringLiteral("insert into Tesoreria( Primario, EmitidoRecibido, CodigoCuenta, Denominacion, Factura, %1, %2, "
                           "Tesoreria, Grupo, Formapago, ISeleccion, FechaCP, Contabilizado, Almacen, Observaciones ) "
                           "values( %3, '%4', '%5', '%6', 'F%3', %7, %8, '%9', %10, %11, %12, '%13', %14, %15, 'Obs %3' )")
                .arg(QLatin1String(cobro ? "Cobro" : "Pago"), QLatin1String(cobro ? "Cobrado" : "Pagado"))
                .arg(primario)
                .arg(QLatin1String(clase), QLatin1String(cuenta), QLatin1String(nombre))
                .arg(importe)
                .arg(saldado)
                .arg(QLatin1String(tesoreria))
                .arg(grupo ? QStringLiteral("'%1'").arg(QLatin1String(grupo)) : QStringLiteral("null"))
                .arg(formaPago)
                .arg(marca)
                .arg(QLatin1String(fechaCP))
                .arg(contabilizado ? QStringLiteral("'%1'").arg(QLatin1String(contabilizado)) : QStringLiteral("null"))
                .arg(QLatin1String(almacen)));
    }

    // Bills of every kind the collections run must tell apart.
    void Cobros() {
        Efecto(1, "Emitido", "430000001", "CLIENTE UNO  ", 100, 100, "572000001", "A", 91, 5, "2026-03-04", nullptr, "2");
        Efecto(2, "Emitido", "430000001", "CLIENTE UNO", 50, 50, "572000001", "A", 91, 5, "2026-03-06");
        Efecto(3, "Emitido", "430000002", "CLIENTE DOS", 30, 30, "572000001", nullptr, 91, 5);
        Efecto(4, "Emitido", "430000001", "CLIENTE UNO", 1000, 1000, "572000002", "B", 90, 5);
        // A bill and its credit note through one account and group: no bank line.
        Efecto(5, "Emitido", "430000002", "CLIENTE DOS", 200, 200, "572000001", "C", 91, 5);
        Efecto(6, "Emitido", "430000002", "CLIENTE DOS", -200, -200, "572000001", "C", 91, 5);
        // Not for this run: collected in part, marked by another user, posted already, a payable.
        Efecto(7, "Emitido", "430000001", "CLIENTE UNO", 80, 40, "572000001", nullptr, 91, 5);
        Efecto(8, "Emitido", "430000001", "CLIENTE UNO", 70, 70, "572000001", nullptr, 91, 6);
        Efecto(9, "Emitido", "430000001", "CLIENTE UNO", 60, 60, "572000001", nullptr, 91, 5, "2026-03-04", "Si");
        Efecto(10, "Recibido", "400000001", "PROVEEDOR", 90, 90, "572000001", nullptr, 91, 5);
    }

    pruebas::FilasTexto Textos(const QString& sql) { return pruebas::Textos(empresa.db(), sql); }
    ContabilizacionTesoreria Servicio() { return ContabilizacionTesoreria(*modulos); }
};

TEST_F(EmpresaContabiliza, CobrosUnAsientoConLineasPorEfectoYPorGrupoDeCuenta) {
    Cobros();
    const auto r = Servicio().Contabiliza(Clase::Cobros, ContabilizacionTesoreria::ParametrosSesion());
    ASSERT_TRUE(r.Contabilizado);
    EXPECT_EQ(r.Asiento, "T00005");
    EXPECT_EQ(DMConta().AsientoActual, "T00005");
    EXPECT_EQ(r.Efectos, 6);
    // In the order of account, group: the lone bill and its bank line, group A (the bank line on
    // the date of its last bill), group C adding up to 0, then group B with its 1.5 % expense.
    EXPECT_EQ(Textos(kLineas),
              pruebas::FilasTexto({
                  "3|T00005|430000002|572000001|CLIENTE DOS|F3|0403|2026|4-3-2026|7|Obs 3|null|null|30",
                  "3|T00005|572000001|null|BANCO NORTE|null|0403|2026|4-3-2026|7|Obs 3|null|30|null",
                  "3|T00005|430000001|572000001|CLIENTE UNO|F1|0403|2026|4-3-2026|7|Obs 1|2|null|100",
                  "3|T00005|430000001|572000001|CLIENTE UNO|F2|0603|2026|6-3-2026|7|Obs 2|null|null|50",
                  "3|T00005|572000001|null|BANCO NORTE|null|0603|2026|6-3-2026|7|Obs 2|null|150|null",
                  "3|T00005|430000002|572000001|CLIENTE DOS|F5|0403|2026|4-3-2026|7|Obs 5|null|null|200",
                  "3|T00005|430000002|572000001|CLIENTE DOS|F6|0403|2026|4-3-2026|7|Obs 6|null|200|null",
                  "3|T00005|430000001|572000002|CLIENTE UNO|F4|0403|2026|4-3-2026|7|Obs 4|null|null|1000",
                  "3|T00005|626000001|null|SERVICIOS BANCARIOS|null|0403|2026|4-3-2026|7|Obs 4|null|15|null",
                  "3|T00005|572000002|null|BANCO SUR|null|0403|2026|4-3-2026|7|Obs 4|null|985|null",
              }));
    EXPECT_TRUE(Textos(kDescuadre).empty());
    EXPECT_EQ(Textos(kEfectos), pruebas::FilasTexto({"1|Si|0", "2|Si|0", "3|Si|0", "4|Si|0", "5|Si|0", "6|Si|0",
                                                     "7|null|5", "8|null|6", "9|Si|5", "10|null|5"}));
    // A second run finds nothing ready and writes nothing.
    EXPECT_FALSE(Servicio().Contabiliza(Clase::Cobros, ContabilizacionTesoreria::ParametrosSesion()).Contabilizado);
    EXPECT_EQ(Textos(kLineas).size(), 10u);
}

TEST_F(EmpresaContabiliza, PagosConLaDevolucionDeUnProveedorComoCobro) {
    Efecto(11, "Recibido", "400000001", "PROV", 300, 300, "572000001", nullptr, 91, 5);
    Efecto(12, "Recibido", "400000001", "PROV", -40, -40, "572000002", nullptr, 91, 5);
    Efecto(13, "Recibido", "400000001", "PROV", 25, 24.99, "572000001", nullptr, 91, 5);  // not paid in full
    const auto r = Servicio().Contabiliza(Clase::Pagos, ContabilizacionTesoreria::ParametrosSesion());
    ASSERT_TRUE(r.Contabilizado);
    // The supplier's line is named after its account; a refund is credited under the collections
    // concept, its bank line debited under the payments one.
    EXPECT_EQ(Textos(kLineas),
              pruebas::FilasTexto({
                  "3|T00005|400000001|572000001|PROVEEDOR UNO|F11|0403|2026|4-3-2026|8|Obs 11|null|300|null",
                  "3|T00005|572000001|null|BANCO NORTE|null|0403|2026|4-3-2026|8|Obs 11|null|null|300",
                  "3|T00005|400000001|572000002|PROVEEDOR UNO|F12|0403|2026|4-3-2026|7|Obs 12|null|null|40",
                  "3|T00005|572000002|null|BANCO SUR|null|0403|2026|4-3-2026|8|Obs 12|null|40|null",
              }));
    EXPECT_TRUE(Textos(kDescuadre).empty());
    EXPECT_EQ(Textos(kEfectos), pruebas::FilasTexto({"11|Si|0", "12|Si|0", "13|null|5"}));
}

TEST_F(EmpresaContabiliza, UnFalloEnCualquierPasoNoDejaNadaYSeDice) {
    Cobros();
    // The bank line of the second group names an account the chart does not have.
    Efecto(14, "Emitido", "430000001", "CLIENTE UNO", 10, 10, "572999999", "Z", 91, 5);
    const auto efectos = Textos(kEfectos);
    THCOBROPAGO w;
    w.ContabilizaCobros();
    EXPECT_TRUE(Textos(kLineas).empty());
    EXPECT_EQ(Textos(kEfectos), efectos);
    ASSERT_EQ(mensajes->textos().size(), 1);
    empresa.ejecuta("delete from Tesoreria where Primario = 14");

    // The engine failing half-way: a journal line, a key, the flags.
    struct Caso {
        const char* fragmento;
        int saltando;
    };
    for (const Caso& c : {Caso{"insert into Apuntes", 4}, Caso{"PrNuevoApunte", 6}, Caso{"update Tesoreria", 3}}) {
        SCOPED_TRACE(c.fragmento);
        mensajes->limpia();
        {
            fb::FalloPruebaArmado fallo(QLatin1String(c.fragmento), 1, c.saltando);
            w.ContabilizaCobros();
            EXPECT_EQ(fb::FallosPrueba::disparados(), 1);
        }
        EXPECT_TRUE(Textos(kLineas).empty());
        EXPECT_EQ(Textos(kEfectos), pruebas::FilasTexto(efectos.begin(), efectos.end() - 1));
        EXPECT_EQ(mensajes->textos().size(), 1);
    }
    // Nothing was left behind: the run goes in whole afterwards, under the number it would have had.
    mensajes->limpia();
    w.ContabilizaCobros();
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join("\n").toStdString();
    EXPECT_EQ(Textos(kLineas).size(), 10u);
    EXPECT_EQ(Textos("select distinct Asiento from Apuntes where Departamento = 3 and Asiento > 'T00004'"),
              pruebas::FilasTexto({"T00005"}));
}

TEST_F(EmpresaContabiliza, NadaQueContabilizarYElVisorDelAsiento) {
    THCOBROPAGO w;
    w.ContabilizaPagos();
    EXPECT_EQ(mensajes->textos(), QStringList({"Nada que Contabilizar ..."}));

    // Asked to show the entry, the viewer not being there is said by the registry.
    Efecto(11, "Recibido", "400000001", "PROV", 300, 300, "572000001", nullptr, 91, 5);
    TAp().VerAsientoTesoreria = QStringLiteral("Si");
    RegistroFormularios::instancia().Quita(QStringLiteral("THAPUNTESRAPIDOS"));
    mensajes->limpia();
    w.ContabilizaPagos();
    EXPECT_EQ(mensajes->textos(), QStringList({RegistroFormularios::TextoNoDisponible("THAPUNTESRAPIDOS")}));
    EXPECT_EQ(Textos(kLineas).size(), 2u);

    // The viewer there: opened on its treasury page, loading the entry just written.
    Efecto(12, "Recibido", "400000001", "PROV", 30, 30, "572000001", nullptr, 91, 5);
    RegistroFormularios::instancia().Registra(QStringLiteral("THAPUNTESRAPIDOS"),
                                              [](QWidget* padre) -> QWidget* { return new VisorApuntesPrueba(padre); });
    mensajes->limpia();
    w.ContabilizaPagos();
    RegistroFormularios::instancia().Quita(QStringLiteral("THAPUNTESRAPIDOS"));
    EXPECT_TRUE(mensajes->textos().isEmpty());
    EXPECT_EQ(VisorApuntesPrueba::cargado, "T00006");
    EXPECT_EQ(VisorApuntesPrueba::pagina, "TApuntesTesoreria");
}

}  // namespace

#include "ContabilizaTesoreriaTest.moc"
