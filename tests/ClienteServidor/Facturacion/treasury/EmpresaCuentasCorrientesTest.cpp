// The bank book on a company copy: running balances by issue, charge/credit and value date as the
// procedure builds them (a movement without that date keeps its old balance), the loads in each
// order, the checks of a movement, a new one saved with its key, the completion of observations,
// the listing; and the window driven with keys.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTableWidget>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/CuentasCorrientes.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/treasury/THCUENTASCORRIENTES.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using CC = CuentasCorrientes;

// Each movement's key with its balance, null read as 0, so a movement the procedure never touched
// shows 0 rather than disappearing.
constexpr const char* kSaldos = "select Primario, coalesce(Saldo, 0) from Bancos order by Primario";

// Four movements spread over two accounts, with issue, charge/credit and value dates chosen so
// that each of the three orders differs and each date kind leaves a different movement without a
// date.
class EmpresaCuentasCorrientes : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        TAp().Periodo = QStringLiteral("2026");
        TAp().NombreEmpresa = QStringLiteral("EMPRESA PRUEBA");
        // Two treasury accounts and a customer account are created or overwritten, so the
        // fixture's names hold whatever the company copy already had.
        for (const auto& [codigo, nombre] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"570000001", "CAJA"}, {"572000001", "BANCO NORTE"}, {"430000001", "CLIENTE"}})
            empresa.ejecuta(QStringLiteral("update or insert into Cuentas( CodigoCuentas, Denominacion ) values( '%1', '%2' ) "
                                           "matching( CodigoCuentas )")
                                .arg(QLatin1String(codigo), QLatin1String(nombre)));
        // Concept 4 backs every movement inserted below and is the name the concept lookup must
        // return.
        empresa.ejecuta("update or insert into Conceptos( CodigoConceptos, Denominacion ) values( 4, 'COBRO FACTURA' ) "
                        "matching( CodigoConceptos )");
        // The example: by issue date 02/01, 03/01, 05/01; by value date 03/01, 04/01, none.
        Movimiento(1, "572000001", "2026-01-02", "null", "'2026-01-03'", 1000, "Ingreso inicial");
        // The only movement with all three dates.
        Movimiento(2, "572000001", "2026-01-05", "'2026-01-05'", "'2026-01-04'", -200, "Recibo luz");
        // This one has no value date, so a value-date run has nothing to place it by.
        Movimiento(3, "572000001", "2026-01-03", "'2026-01-04'", "null", 50, "Ingreso cheque");
        // The cash account's single movement must stay at 0 while the bank account's balances are
        // rebuilt.
        Movimiento(4, "570000001", "2026-01-03", "null", "null", 10, "Caja");
        // A marker balance: the issue-date run overwrites it, and the value-date run must leave it
        // alone.
        empresa.ejecuta("update Bancos set Saldo = 7 where Primario = 3");
        // The next key drawn from the generator is therefore 101, which the save checks below rely
        // on.
        empresa.ejecuta("set generator GeBanco to 100");
    }

    // The two date arguments for charge/credit and value are pasted in unquoted, so callers pass
    // either "null" or an already quoted date.
    void Movimiento(int primario, const char* tesoreria, const char* emision, const char* ca, const char* valor,
                    double importe, const char* obs) {
        empresa.ejecuta(QStringLiteral("insert into Bancos( Primario, Tesoreria, FechaEmision, FechaCA, FechaValor, "
                                       "Importe, MedioPago, Observaciones, Concepto ) values( %1, '%2', '%3', %4, %5, %6, "
                                       "'Recibo', '%7', 4 )")
                            .arg(primario)
                            .arg(QLatin1String(tesoreria), QLatin1String(emision), QLatin1String(ca),
                                 QLatin1String(valor))
                            .arg(importe)
                            .arg(QLatin1String(obs)));
    }

    // Rows as text, for comparisons against the expected balances.
    pruebas::FilasTexto Textos(const QString& sql) { return pruebas::Textos(empresa.db(), sql); }
    // Only the keys matter for checking the order and the filtering of a load.
    static std::vector<double> Claves(const std::vector<CC::TApunte>& a) {
        std::vector<double> c;
        for (const auto& x : a) c.push_back(x.Primario);
        return c;
    }
};

// Issue order 1, 3, 2 gives 1000, 1000 + 50 = 1050, 1050 − 200 = 850.
TEST_F(EmpresaCuentasCorrientes, SaldosPorLasTresFechas) {
    // The calculator works on the shared data modules of the company copy.
    CC s(*modulos);
    EXPECT_EQ(Claves(s.Apuntes("572000001", CC::Carga::Primario)), (std::vector<double>{1, 2, 3}));
    s.CalculaSaldo("572000001", CC::TipoFecha::Emision);
    EXPECT_EQ(Textos(kSaldos), pruebas::FilasTexto({"1|1000", "2|850", "3|1050", "4|0"}));
    EXPECT_EQ(Claves(s.Apuntes("572000001", CC::Carga::Emision)), (std::vector<double>{1, 3, 2}));

    // By value date the third has none and keeps what it had.
    empresa.ejecuta("update Bancos set Saldo = 7 where Primario = 3");
    // Value order is 1 (03/01) then 2 (04/01): 1000, then 1000 − 200 = 800.
    s.CalculaSaldo("572000001", CC::TipoFecha::Valor);
    EXPECT_EQ(Textos(kSaldos), pruebas::FilasTexto({"1|1000", "2|800", "3|7", "4|0"}));
    // A load by value date drops the movement that has no value date.
    EXPECT_EQ(Claves(s.Apuntes("572000001", CC::Carga::Valor)), (std::vector<double>{1, 2}));

    // Charge/credit order is 3 (04/01) then 2 (05/01): 50, then 50 − 200 = −150. Movement 1 has no
    // such date and keeps the 1000 from the earlier runs.
    s.CalculaSaldo("572000001", CC::TipoFecha::CargoAbono);
    EXPECT_EQ(Textos(kSaldos), pruebas::FilasTexto({"1|1000", "2|-150", "3|50", "4|0"}));
    EXPECT_EQ(Claves(s.Apuntes("572000001", CC::Carga::CargoAbono)), (std::vector<double>{3, 2}));
    // Loads from a starting date or key.
    EXPECT_EQ(Claves(s.Apuntes("572000001", CC::Carga::Emision, {0, QDate(2026, 1, 3)})), (std::vector<double>{3, 2}));
    // Loading from key 2 includes key 2 itself.
    EXPECT_EQ(Claves(s.Apuntes("572000001", CC::Carga::Primario, {2, {}})), (std::vector<double>{2, 3}));
    // An account with no movements: nothing to show, nothing done.
    s.CalculaSaldo("572000009", CC::TipoFecha::Emision);
    EXPECT_TRUE(s.Apuntes("572000009", CC::Carga::Primario).empty());
    // An account text built from quotes and an always-true comparison still matches no movement.
    EXPECT_EQ(Claves(s.Apuntes("'or'1'='1", CC::Carga::Primario)), std::vector<double>{});
}

TEST_F(EmpresaCuentasCorrientes, ComprobacionesYGrabacion) {
    CC::TApunte a;
    a.Tesoreria = "570000001";
    a.FechaEmision = QDate(2026, 2, 1);
    // Three decimals, so the saved row can show whether the amount is rounded to cents.
    a.Importe = 12.345;
    a.Concepto = 4;
    a.Observaciones = "Ingreso caja";
    struct Caso {
        QString medio;
        const char* error;
    };
    // The saved rows show "Transferencia" kept as its first ten letters. The check accepts the
    // stored form of a medium and refuses the full "Tarjeta Crédito" and an empty medium.
    for (const Caso& c : {Caso{CC::MedioAlmacenado("Transferencia"), ""}, Caso{"Talón", ""}, Caso{"", "Medio Pago No Valido ..."},
                          Caso{"Tarjeta Crédito", "Medio Pago No Valido ..."}, Caso{CC::MedioAlmacenado("Tarjeta Crédito"), ""}}) {
        SCOPED_TRACE(c.medio.toStdString());
        a.MedioPago = c.medio;
        EXPECT_EQ(CC::Valida(a), QString::fromUtf8(c.error));
    }
    a.MedioPago = "Efectivo";
    // Identical to the valid movement except for the missing issue date.
    CC::TApunte sinFecha = a;
    sinFecha.FechaEmision = {};
    EXPECT_EQ(CC::Valida(sinFecha), "Obligatorio Fecha Emisión ...");

    CC s(*modulos);
    // A movement the check refuses is rejected with Rechazo instead of being written.
    EXPECT_THROW(s.Graba(sinFecha), CC::Rechazo);
    // No key yet, so the save inserts and takes the key from the generator.
    const double clave = s.Graba(a);
    EXPECT_EQ(clave, 101);
    EXPECT_EQ(Textos("select Tesoreria, Importe, MedioPago, Observaciones, Concepto from Bancos where Primario = 101"),
              pruebas::FilasTexto({"570000001|12,35|Efectivo|Ingreso caja|4"}));
    // With the key set, the same call updates row 101 and adds no new row.
    a.Primario = clave;
    a.Importe = -3;
    EXPECT_EQ(s.Graba(a), 101);
    EXPECT_EQ(Textos("select Importe from Bancos where Primario = 101"), pruebas::FilasTexto({"-3"}));
    // An unknown concept gives an empty name, not an error.
    EXPECT_EQ(s.NombreConcepto(4), "COBRO FACTURA");
    EXPECT_TRUE(s.NombreConcepto(87).isEmpty());
    // The only stored observation beginning with "Ingreso c" is movement 3's.
    EXPECT_EQ(s.CompletaObservaciones("Ingreso c"), "Ingreso cheque");
    EXPECT_TRUE(s.CompletaObservaciones("Nada").isEmpty());
}

// Drives the window through its grids, key presses and message answers, then prints the account
// listing.
TEST_F(EmpresaCuentasCorrientes, VentanaConTeclasYListado) {
    THCUENTASCORRIENTES w;
    w.FormCreate();
    w.show();
    // One row per account with movements; the cash account comes first and is selected first.
    ASSERT_EQ(w.BBanco->rowCount(), 2);
    EXPECT_EQ(w.BancoSeleccionado(), "570000001");
    // Selecting the bank row loads its three movements.
    w.BBanco->setCurrentCell(1, 0);
    EXPECT_EQ(w.BApuntesBanco->rowCount(), 3);
    w.CalculaSaldoFechaEmisionExecute();
    // The grid is in issue order, so row 2 is movement 2 with its running balance 1000 + 50 − 200.
    EXPECT_EQ(w.BApuntesBanco->item(2, THCUENTASCORRIENTES::cSaldo)->text(), "850,00");
    EXPECT_EQ(w.BApuntesBanco->item(1, THCUENTASCORRIENTES::cFechaEmision)->text(), "03/01/26");

    // A new line typed in: the observations complete from the stored ones.
    w.InsertaApunte();
    // The new line is appended at the end of the grid.
    const int f = w.BApuntesBanco->rowCount() - 1;
    ASSERT_EQ(f, 3);
    w.BApuntesBanco->item(f, THCUENTASCORRIENTES::cFechaEmision)->setText("10/02/26");
    w.BApuntesBanco->item(f, THCUENTASCORRIENTES::cConcepto)->setText("4");
    w.BApuntesBanco->item(f, THCUENTASCORRIENTES::cImporte)->setText("25,50");
    w.BApuntesBanco->setCurrentCell(f, THCUENTASCORRIENTES::cObservaciones);
    // Keys typed into the observations cell complete against the stored observations, and "Reci"
    // matches only "Recibo luz".
    QTest::keyClicks(w.BApuntesBanco, "Reci");
    EXPECT_EQ(w.BApuntesBanco->item(f, THCUENTASCORRIENTES::cObservaciones)->text(), "Recibo luz");
    // A medium the check refuses keeps the line unsaved.
    w.BApuntesBanco->item(f, THCUENTASCORRIENTES::cMedioPago)->setText("Bizum");
    // Messages are cleared so that the next save's refusal is the only text.
    mensajes->limpia();
    EXPECT_FALSE(w.GrabaApunte());
    EXPECT_EQ(mensajes->textos(), QStringList({"Medio Pago No Valido ..."}));
    w.BApuntesBanco->item(f, THCUENTASCORRIENTES::cMedioPago)->setText("Transferencia");
    // An unknown concept answered No refuses the line; OK opens the concepts window.
    w.BApuntesBanco->item(f, THCUENTASCORRIENTES::cConcepto)->setText("87");
    mensajes->limpia();
    // Cancel answers the offer to create the concept, so the line stays refused.
    mensajes->respuestas = {core::Respuesta::Cancel};
    EXPECT_FALSE(w.GrabaApunte());
    EXPECT_EQ(mensajes->textos(), QStringList({"Concepto No Existe Desea Darlo de Alta ..."}));
    int abiertos = 0;
    // For the scope of this object, opening "THCONCEPTOS" builds this dialog instead of the real
    // window. The dialog inserts concept 87 so that the save can go ahead.
    RegistroFormularios::Temporal conceptos("THCONCEPTOS", [&](QWidget* padre) -> QWidget* {
        ++abiertos;
        empresa.ejecuta("insert into Conceptos( CodigoConceptos, Denominacion ) values( 87, 'VARIOS' )");
        auto* d = new QDialog(padre);
        // The accept is queued so it runs once the dialog's own loop is going, which lets that
        // loop end instead of waiting for input.
        QMetaObject::invokeMethod(d, &QDialog::accept, Qt::QueuedConnection);
        return d;
    });
    mensajes->respuestas = {core::Respuesta::Ok};
    EXPECT_TRUE(w.GrabaApunte()) << mensajes->textos().join("\n").toStdString();
    EXPECT_EQ(abiertos, 1);
    EXPECT_EQ(Textos("select Primario, Tesoreria, extract(day from FechaEmision), Concepto, Importe, MedioPago, "
                     "Observaciones from Bancos where Primario > 100"),
              pruebas::FilasTexto({"101|572000001|10|87|25,5|Transferen|Recibo luz"}));

    // A screenshot is taken only when a capture folder is configured.
    if (!pruebas::CarpetaCapturas().isEmpty()) pruebas::Captura(w, QStringLiteral("THCUENTASCORRIENTES"));

    // The listing of the account.
    if (pruebas::Hay(QStringLiteral("pdftotext"))) {
        QString fichero = empresa.carpeta().fichero(QStringLiteral("bancos.pdf"));
        // Output is sent to a PDF file with no viewer launched; returning true lets the print go
        // ahead.
        w.EligeSalida = [&](IBQReportGet& l) {
            l.TipoImpresora = tiWindows;
            l.TipoSalidaImpresora = tsPDF;
            l.Pdf().FileName = fichero;
            l.Pdf().AutoLaunch = false;
            return true;
        };
        // The PDF holds the listing title, the bank's name and a movement's observations.
        ASSERT_TRUE(w.ImprimeApuntes());
        const QString texto = pruebas::PdfATexto(fichero);
        EXPECT_TRUE(texto.contains("LISTADO CUENTAS CORRIENTES")) << texto.toStdString();
        EXPECT_TRUE(texto.contains("BANCO NORTE"));
        EXPECT_TRUE(texto.contains("Recibo luz"));
    }

    // Esc in the movements goes to the accounts; Esc there closes.
    w.BApuntesBanco->setFocus();
    // Esc in the movements grid moves focus to the accounts grid, and Esc there closes the window.
    QTest::keyClick(w.BApuntesBanco, Qt::Key_Escape);
    EXPECT_EQ(w.focusWidget(), w.BBanco);
    EXPECT_TRUE(w.isVisible());
    QTest::keyClick(w.BBanco, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

}  // namespace

namespace {

// The searches: a concept 0 opens the concept search (cancelled, the line is refused); the
// navigator's search selects the account found and loads from its key or date; an unknown concept
// opens the concepts window on a new concept of the typed code.
TEST_F(EmpresaCuentasCorrientes, BusquedasYConceptoNuevo) {
    // Exercises the search requests without a real search window.
    THCUENTASCORRIENTES w;
    QList<int> tipos;
    std::optional<ResultadoBusqueda> respuesta;
    // Each request's kind is recorded; an empty answer stands for a cancelled search.
    w.Busca = [&](const PeticionBusqueda& p) {
        tipos << p.TipoBusqueda;
        return respuesta;
    };
    w.FormCreate();
    // A search result that names an account and an issue date.
    respuesta = ResultadoBusqueda{};
    respuesta->TesoreriaBusqueda = QStringLiteral("572000001");
    respuesta->FechaEmisionBusqueda = QStringLiteral("03/01/26");
    // The account found is selected, and loading starts at 03/01, leaving movements 3 and 2.
    w.BuscaApunte();
    EXPECT_EQ(w.BancoSeleccionado(), "572000001");
    ASSERT_EQ(w.BApuntesBanco->rowCount(), 2);
    EXPECT_EQ(w.BApuntesBanco->item(0, THCUENTASCORRIENTES::cFechaEmision)->text(), "03/01/26");

    w.InsertaApunte();
    const int f = w.BApuntesBanco->rowCount() - 1;
    w.BApuntesBanco->item(f, THCUENTASCORRIENTES::cFechaEmision)->setText("10/02/26");
    w.BApuntesBanco->item(f, THCUENTASCORRIENTES::cImporte)->setText("5");
    w.BApuntesBanco->item(f, THCUENTASCORRIENTES::cMedioPago)->setText("Recibo");
    w.BApuntesBanco->setCurrentCell(f, THCUENTASCORRIENTES::cConcepto);
    // The concept search is cancelled here, so a concept of 0 is refused.
    respuesta.reset();
    EXPECT_FALSE(w.ValidaConcepto());
    respuesta = ResultadoBusqueda{};
    respuesta->ConceptoBusqueda = 4;
    // This time the search answers with concept 4, which is written into the cell.
    EXPECT_TRUE(w.ValidaConcepto());
    EXPECT_EQ(w.BApuntesBanco->item(f, THCUENTASCORRIENTES::cConcepto)->text(), "4");
    // One navigator search (kind 43) and two concept searches (kind 35).
    EXPECT_EQ(tipos, (QList<int>{43, 35, 35}));

    // The concepts window gets a new concept of the typed code, its code field locked.
    w.BApuntesBanco->item(f, THCUENTASCORRIENTES::cConcepto)->setText("88");
    QString codigo;
    bool bloqueado = false;
    RegistroFormularios::Temporal conceptos("THCONCEPTOS", [&](QWidget* padre) -> QWidget* {
        auto* d = new QDialog(padre);
        auto* e = new QWidget(d);
        e->setObjectName("ECodigoConcepto");
        QMetaObject::invokeMethod(
            d,
            [&, d, e] {
                // Reads the code the window put into the new concept, records whether the code
                // field was disabled, names and saves the concept, then closes the dialog.
                codigo = DMConta().FConceptos.fieldByName("CodigoConceptos").asString();
                bloqueado = !e->isEnabled();
                DMConta().FConceptos.fieldByName("Denominacion").setString("NUEVO");
                DMConta().FConceptos.Graba();
                d->accept();
            },
            Qt::QueuedConnection);
        return d;
    });
    mensajes->respuestas = {core::Respuesta::Ok};
    EXPECT_TRUE(w.ValidaConcepto()) << mensajes->textos().join("\n").toStdString();
    EXPECT_EQ(codigo, "88");
    EXPECT_TRUE(bloqueado);
    EXPECT_EQ(Textos("select Denominacion from Conceptos where CodigoConceptos = 88"), pruebas::FilasTexto({"NUEVO"}));
}

}  // namespace
