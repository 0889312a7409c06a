// Two workstations invoicing the purchase delivery notes of one entry series at the same moment
// through the server, each a process of its own (this program again, on the worker test) with its
// own data modules, over supplier ranges that overlap. Afterwards every note is on exactly one
// entry, no entry holds two suppliers' notes, each supplier's notes share one entry, and every
// entry a workstation was told it made is in the database once and on no other's list. Then the
// screen's side of the same series: a header typed on the goods-receipt screen with the entry
// number the screen proposed, posted after (or while) another workstation's run takes that number.
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/negocio/compras/DocumentosCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/FacturacionCompras.h"
#include "ClienteServidor/Facturacion/purchases/THALBARANESENTRADAS.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/ClienteServidor/Facturacion/negocio/FalloRunPrueba.h"
#include "tests/server/PuestoServidor.h"
#include "tests/server/ServidorPrueba.h"

namespace {

constexpr int kPuestos = 2;
constexpr int kProveedores = 8;      // codes 601 to 608
constexpr int kNotasProveedor = 25;  // delivery notes per supplier, interleaved by number
constexpr const char* kPeriodo = "2026";
constexpr const char* kVariableBase = "DALMURO_COMPRAS_BASE";
constexpr const char* kVariableNumero = "DALMURO_COMPRAS_PUESTO";
constexpr const char* kListo = "puesto listo\n";
constexpr const char* kFacturas = "entradas: ";
constexpr const char* kFallo = "fallo ";

int PrimerProveedor(int puesto) { return puesto == 0 ? 601 : 603; }
int UltimoProveedor(int puesto) { return puesto == 0 ? 606 : 608; }

class EmpresaServidorFacturacionCompras : public pruebas::ConPuestosServidor {
protected:
    void SetUp() override {
        ConPuestosServidor::SetUp();
        if (HasFatalFailure()) return;
        fb::Attachment& db = base();
        fb::TransactionGuard t(db);
        fb::Statement s(&db, &t.transaction());
        for (int c = 601; c < 601 + kProveedores; ++c) {
            s.setSql(QStringLiteral("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion)"
                                    " values ('400000%1', %1, 'PRO', 'Proveedor %1')")
                         .arg(c));
            s.execQuery();
        }
        // Note n belongs to supplier 601 + n % 8: in number order the suppliers alternate.
        s.setSql(
            QStringLiteral("insert into CabCompras (Documento, Periodo, Albaran, FechaAlb, Codigo, Proveedor,"
                           " Denominacion, FormaPago, Almacen) values (:Documento, :Periodo, :Albaran, :FechaAlb,"
                           " :Codigo, :Proveedor, :Denominacion, 1, 1)"));
        fb::Statement l(&db, &t.transaction());
        l.setSql(
            QStringLiteral("insert into LinCompras (Primario, Documento, Periodo, Unidades, TotalUnidades, Precio,"
                           " Importe, TipoIva, Iva) values (:Primario, :Documento, :Periodo, 1, 1, 10, 10, '2', 21)"));
        for (int n = 0; n < kProveedores * kNotasProveedor; ++n) {
            const int proveedor = 601 + n % kProveedores;
            s.param("Documento").setInteger(1000 + n);
            s.param("Periodo").setString(QString::fromLatin1(kPeriodo));
            s.param("Albaran").setString(QStringLiteral("A%1").arg(n + 1, 5, 10, QLatin1Char('0')));
            s.param("FechaAlb").setDateTime(QDateTime(QDate(2026, 3, 1), QTime()));
            s.param("Codigo").setInteger(proveedor);
            s.param("Proveedor").setString(QStringLiteral("400000%1").arg(proveedor));
            s.param("Denominacion").setString(QStringLiteral("Proveedor %1").arg(proveedor));
            s.execQuery();
            l.param("Primario").setInteger(5000 + n);
            l.param("Documento").setInteger(1000 + n);
            l.param("Periodo").setString(QString::fromLatin1(kPeriodo));
            l.execQuery();
        }
        t.commit();
    }
    bool Arranca(int Puestos = kPuestos) {
        return ConPuestosServidor::Arranca(
            {Puestos, "FacturacionComprasServidorPuesto", kVariableBase, kVariableNumero, kListo});
    }
};

// Types into a cell as a user does: the key opens the editor, Enter puts the text in the cell.
void Teclea(QTableWidget* t, int fila, int columna, const QString& texto) {
    t->setFocus();
    t->setCurrentCell(fila, columna);
    QTest::keyClicks(t, texto.left(1));
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : t->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) editor = e;
    ASSERT_NE(editor, nullptr) << "no editor opened";
    QTest::keyClicks(editor, texto.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// This process as a workstation with the goods-receipt screen open, a new header typed with the
// entry number the screen proposes for supplier 609, which has no pending notes.
class PantallaEntradas : public EmpresaServidorFacturacionCompras {
protected:
    void SetUp() override {
        EmpresaServidorFacturacionCompras::SetUp();
        if (HasFatalFailure()) return;
        Ejecuta(
            QStringLiteral("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion)"
                           " values ('400000609', 609, 'PRO', 'Proveedor 609')"));
        puesto_ = std::make_unique<pruebas::PuestoServidor>();
        ASSERT_TRUE(puesto_->Conecta(nombre(), kPeriodo));
        propuesta = DocumentosCompras::DelPrograma().ProponeEntrada(QStringLiteral("E"), QString::fromLatin1(kPeriodo));
        ASSERT_EQ(propuesta, "E00001");
        f = std::make_unique<THALBARANESENTRADAS>();
        f->AjustaPantalla();
        f->show();
        QTableWidget* cab = f->BCabCompras;
        fila = cab->rowCount() - 1;
        Teclea(cab, fila, f->ColumnaCabecera("Entrada"), propuesta);
        Teclea(cab, fila, f->ColumnaCabecera("Codigo"), "609");
        Teclea(cab, fila, f->ColumnaCabecera("FechaDocumento"), "3103");
    }
    void TearDown() override {
        f.reset();
        puesto_.reset();
        EmpresaServidorFacturacionCompras::TearDown();
    }
    // End on the header typed: the post through the screen, with no box shown.
    void Graba() {
        QTest::keyClick(f->BCabCompras, Qt::Key_End);
        EXPECT_TRUE(puesto_->Mensajes().isEmpty()) << puesto_->Mensajes().toStdString();
        EXPECT_EQ(f->focusWidget(), f->BLinCompras);  // saved: the lines are typed next
    }
    // What the run told and what the database holds afterwards: every entry of one supplier, the
    // screen's header on an entry of its own that the run did not make, and that entry on the screen.
    void CompruebaEntradas(const Puesto& run) {
        EXPECT_TRUE(SinFallo(run, kFallo));
        const QStringList delRun = Dichos(run, kFacturas).value_or(QStringList());
        EXPECT_EQ(delRun.size(), 6);  // suppliers 601 to 606
        const QString periodo = QStringLiteral(" and Periodo = '%1'").arg(kPeriodo);
        EXPECT_TRUE(Ninguna("select Entrada, count( distinct Codigo ) from CabCompras where Entrada is not null" +
                            periodo + " group by Entrada having count( distinct Codigo ) <> 1"));
        const QStringList pantalla = Filas("select Entrada from CabCompras where Codigo = 609" + periodo);
        ASSERT_EQ(pantalla.size(), 1);
        EXPECT_FALSE(delRun.contains(pantalla.front())) << pantalla.front().toStdString();
        EXPECT_EQ(Filas("select count(*) from CabCompras where Entrada = '" + pantalla.front() + "'" + periodo)
                      .join(' ')
                      .toStdString(),
                  "1");
        EXPECT_EQ(Filas("select count( distinct Entrada ) from CabCompras where Entrada is not null" + periodo)
                      .join(' ')
                      .toStdString(),
                  "7");
        const int actual = f->BCabCompras->currentRow();
        EXPECT_EQ(f->BCabCompras->item(actual, f->ColumnaCabecera("Entrada"))->text().toStdString(),
                  pantalla.front().toStdString());
    }

    QString propuesta;
    int fila = 0;
    std::unique_ptr<THALBARANESENTRADAS> f;

private:
    std::unique_ptr<pruebas::PuestoServidor> puesto_;
};

TEST_F(EmpresaServidorFacturacionCompras, DosPuestosFacturanLaMismaSerieALaVez) {
    ASSERT_TRUE(Arranca());
    Adelante();
    // Every number each workstation was told it made, with how often it was told.
    std::map<QString, int> contadas;
    for (Puesto& a : puestos()) {
        ASSERT_TRUE(Termina(a, 90000));
        EXPECT_TRUE(SinFallo(a, kFallo));
        const std::optional<QStringList> dichos = Dichos(a, kFacturas);
        EXPECT_TRUE(dichos) << a.salida.toStdString();
        for (const QString& n : dichos.value_or(QStringList())) ++contadas[n];
    }

    const QString periodo = QStringLiteral(" and Periodo = '%1'").arg(kPeriodo);
    EXPECT_TRUE(Ninguna("select Albaran from CabCompras where ( Entrada is null or trim( Entrada ) = '' )" + periodo));
    // One supplier per entry and one entry per supplier.
    EXPECT_TRUE(Ninguna("select Entrada, count( distinct Proveedor ) from CabCompras where Entrada is not null" +
                        periodo + " group by Entrada having count( distinct Proveedor ) <> 1"));
    EXPECT_TRUE(Ninguna("select Codigo, count( distinct Entrada ) from CabCompras where Codigo between 601 and 608" +
                        periodo + " group by Codigo having count( distinct Entrada ) <> 1"));
    const QStringList enBase = Filas("select distinct Entrada from CabCompras where Entrada is not null" + periodo);
    EXPECT_EQ(enBase.size(), kProveedores);
    QStringList dichas;
    for (const auto& [numero, veces] : contadas) {
        EXPECT_EQ(veces, 1) << numero.toStdString() << " dicha por los dos puestos";
        dichas << numero;
    }
    QStringList guardadas = enBase;
    guardadas.sort();
    EXPECT_EQ(dichas.join(' ').toStdString(), guardadas.join(' ').toStdString());
    EXPECT_TRUE(Ninguna("select Albaran from CabCompras where FechaDocumento <> '3103' or FechaFra is null" + periodo));
}

// The number proposed while typing is taken by the run before the post: the post takes the first
// free one after the run's, never the run's supplier's entry.
TEST_F(PantallaEntradas, LaEntradaPropuestaTomadaAntesPorOtroPuestoPasaALaSiguienteLibre) {
    ASSERT_TRUE(Arranca(1));
    Adelante();
    ASSERT_TRUE(Termina(puestos().front(), 90000));
    Graba();
    CompruebaEntradas(puestos().front());
    EXPECT_EQ(Filas("select Entrada from CabCompras where Codigo = 609").join(' ').toStdString(), "E00007");
}

// The post while the run goes: whichever takes the series first, neither stores the other's number.
TEST_F(PantallaEntradas, LaEntradaGrabadaMientrasOtroPuestoFacturaNoSeComparte) {
    ASSERT_TRUE(Arranca(1));
    Adelante();
    Graba();
    ASSERT_TRUE(Termina(puestos().front(), 90000));
    CompruebaEntradas(puestos().front());
}

// One workstation: runs only when the tests above start it.
TEST(FacturacionComprasServidorPuesto, FacturaSuTramoDeProveedores) {
    const QString base = qEnvironmentVariable(kVariableBase);
    if (base.isEmpty()) GTEST_SKIP() << "Solo como puesto de EmpresaServidorFacturacionCompras";
    const int numero = qEnvironmentVariableIntValue(kVariableNumero);
    pruebas::PuestoServidor puesto;
    ASSERT_TRUE(puesto.Conecta(base, kPeriodo));

    OpCompras().FormaPagoCC = QStringLiteral("No");
    TFiltroFacturacionCompras filtro;
    filtro.CodigoD = PrimerProveedor(numero);
    filtro.CodigoH = UltimoProveedor(numero);
    filtro.Serie = QStringLiteral("E");
    filtro.FechaEntrada = QStringLiteral("31/03");
    ASSERT_TRUE(puesto.EsperaAdelante(kListo));

    TResultadoFacturacionCompras r;
    const pruebas::TFalloRun f =
        pruebas::Falla([&] { r = FacturacionCompras::DelPrograma().FacturaAlbaranesBloque(filtro); });
    if (f.Fallo)
        std::printf("%s%s %s | %s\n", kFallo, qUtf8Printable(f.Mensaje), qUtf8Printable(f.Motivo),
                    qUtf8Printable(puesto.Mensajes()));
    pruebas::PuestoServidor::Dice(kFacturas, r.Entradas);
}

}  // namespace
