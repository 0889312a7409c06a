// Two workstations invoicing the delivery notes of one series at the same moment through the
// server, each a process of its own (this program again, on the worker test) with its own data
// modules, over customer ranges that overlap. Afterwards every note is on exactly one invoice,
// every invoice holds one customer's notes, each customer's notes share one invoice, and every
// number a workstation was told it made is in the database once and on no other's list.
#include <cstdio>
#include <map>
#include <optional>

#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionAlbaranes.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/server/PuestoServidor.h"
#include "tests/server/ServidorPrueba.h"
#include "tests/ClienteServidor/Facturacion/negocio/FalloRunPrueba.h"

namespace {

constexpr int kPuestos = 2;
constexpr int kClientes = 8;       // codes 601 to 608
constexpr int kNotasCliente = 25;  // delivery notes per customer, interleaved by number
constexpr const char* kPeriodo = "2026";
constexpr const char* kVariableBase = "DALMURO_FACTURACION_BASE";
constexpr const char* kVariableNumero = "DALMURO_FACTURACION_PUESTO";
constexpr const char* kListo = "puesto listo\n";
constexpr const char* kFacturas = "numeros de factura: ";
constexpr const char* kFallo = "fallo ";

int PrimerCliente(int puesto) { return puesto == 0 ? 601 : 603; }
int UltimoCliente(int puesto) { return puesto == 0 ? 606 : 608; }

class EmpresaServidorFacturacion : public pruebas::ConPuestosServidor {
protected:
    void SetUp() override {
        ConPuestosServidor::SetUp();
        if (HasFatalFailure()) return;
        fb::Attachment& db = base();
        fb::TransactionGuard t(db);
        fb::Statement s(&db, &t.transaction());
        for (int c = 601; c < 601 + kClientes; ++c) {
            s.setSql(QStringLiteral("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, Tarifa,"
                                    " PermitirAlbaran, JuntaAlbaranes, JuntaReferencias) values ('430000%1', %1, 'CLI',"
                                    " 'Cliente %1', '1', 'Si', 'Si', 'Si')")
                         .arg(c));
            s.execQuery();
        }
        s.setSql(QStringLiteral("insert into Articulos (CodigoArticulos, Denominacion, Periodo, Stock, TipoIva, Iva,"
                                " Tarifa1) values ('PIEZA', 'Pieza', '%1', 'Si', '2', 21, 10)")
                     .arg(kPeriodo));
        s.execQuery();
        // Note n belongs to customer 601 + n % 8: in number order the customers alternate.
        s.setSql(
            QStringLiteral("insert into CabVentas (Documento, Periodo, Albaran, FechaAlb, FechaDocumento, Codigo, "
                           "Cliente, Denominacion,"
                           " Almacen) values (:Documento, :Periodo, :Albaran, :FechaAlb, '0103', :Codigo, :Cliente, "
                           ":Denominacion, 1)"));
        fb::Statement l(&db, &t.transaction());
        l.setSql(
            QStringLiteral("insert into LinVentas (Primario, Documento, Periodo, Articulo, Denominacion, Unidades, "
                           "TotalUnidades, Precio,"
                           " Importe, TipoIva, Iva) values (:Primario, :Documento, :Periodo, 'PIEZA', 'Pieza', 1, 1, "
                           "10, 10, '2', 21)"));
        for (int n = 0; n < kClientes * kNotasCliente; ++n) {
            const int cliente = 601 + n % kClientes;
            s.param("Documento").setInteger(1000 + n);
            s.param("Periodo").setString(QString::fromLatin1(kPeriodo));
            s.param("Albaran").setString(QStringLiteral("A%1").arg(n + 1, 5, 10, QLatin1Char('0')));
            s.param("FechaAlb").setDateTime(QDateTime(QDate(2026, 3, 1), QTime()));
            s.param("Codigo").setInteger(cliente);
            s.param("Cliente").setString(QStringLiteral("430000%1").arg(cliente));
            s.param("Denominacion").setString(QStringLiteral("Cliente %1").arg(cliente));
            s.execQuery();
            l.param("Primario").setInteger(5000 + n);
            l.param("Documento").setInteger(1000 + n);
            l.param("Periodo").setString(QString::fromLatin1(kPeriodo));
            l.execQuery();
        }
        t.commit();
    }
    bool Arranca() {
        return ConPuestosServidor::Arranca(
            {kPuestos, "FacturacionServidorPuesto", kVariableBase, kVariableNumero, kListo});
    }
};

TEST_F(EmpresaServidorFacturacion, DosPuestosFacturanLaMismaSerieALaVez) {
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
    // No note left out, none on two invoices (a note holds one number: one left behind by the other
    // workstation's run would show as a number told and not in the database).
    EXPECT_TRUE(Ninguna("select Albaran from CabVentas where ( Factura is null or trim( Factura ) = '' )" + periodo));
    // One customer per invoice and one invoice per customer.
    EXPECT_TRUE(Ninguna("select Factura, count( distinct Codigo ) from CabVentas where Factura is not null" + periodo +
                        " group by Factura having count( distinct Codigo ) <> 1"));
    EXPECT_TRUE(Ninguna("select Codigo, count( distinct Factura ) from CabVentas where Codigo between 601 and 608" +
                        periodo + " group by Codigo having count( distinct Factura ) <> 1"));
    const QStringList enBase = Filas("select distinct Factura from CabVentas where Factura is not null" + periodo);
    EXPECT_EQ(enBase.size(), kClientes);
    // Each number told once, by one workstation, and all of them in the database.
    QStringList dichas;
    for (const auto& [numero, veces] : contadas) {
        EXPECT_EQ(veces, 1) << numero.toStdString() << " dicho por los dos puestos";
        dichas << numero;
    }
    QStringList guardadas = enBase;
    guardadas.sort();
    EXPECT_EQ(dichas.join(' ').toStdString(), guardadas.join(' ').toStdString());
    // The invoice's date on every note.
    EXPECT_TRUE(Ninguna("select Albaran from CabVentas where FechaDocumento <> '3103' or FechaFra is null" + periodo));
}

// One workstation: runs only when the test above starts it.
TEST(FacturacionServidorPuesto, FacturaSuTramoDeClientes) {
    const QString base = qEnvironmentVariable(kVariableBase);
    if (base.isEmpty()) GTEST_SKIP() << "Solo como puesto de EmpresaServidorFacturacion";
    const int numero = qEnvironmentVariableIntValue(kVariableNumero);
    pruebas::PuestoServidor puesto;
    ASSERT_TRUE(puesto.Conecta(base, kPeriodo));

    TFiltroFacturacion filtro;
    filtro.CodigoD = PrimerCliente(numero);
    filtro.CodigoH = UltimoCliente(numero);
    filtro.Serie = QStringLiteral("F");
    filtro.FechaFactura = QStringLiteral("31/03");
    ASSERT_TRUE(puesto.EsperaAdelante(kListo));

    TResultadoFacturacion r;
    const pruebas::TFalloRun f = pruebas::Falla([&] { r = FacturacionAlbaranes::ProcesaFacturacion(filtro); });
    if (f.Fallo)
        std::printf("%s%s | %s\n", kFallo, qUtf8Printable(f.Mensaje), qUtf8Printable(puesto.Mensajes()));
    pruebas::PuestoServidor::Dice(kFacturas, r.Numeros);
    EXPECT_EQ(r.Numeros.size(), r.Facturas);
}

}  // namespace
