// Two workstations making credit notes of one series at the same moment through the server, each a
// process of its own (this program again, on the worker test) crediting its own customer's invoice
// over and over; both invoices carry the same article, which each credit note writes back. The
// numbers come out distinct and consecutive from the first of the series, with no gap, each on a
// credit note of its own workstation's customer, and every one a workstation was told is stored.
#include <cstdio>
#include <map>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"
#include "ClienteServidor/Facturacion/negocio/ventas/RecuperacionFacturas.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/server/PuestoServidor.h"
#include "tests/server/ServidorPrueba.h"
#include "tests/support/CarpetaPrueba.h"

namespace {

constexpr int kPuestos = 2;
constexpr int kAbonosPuesto = 6;
constexpr const char* kPeriodo = "2026";
constexpr const char* kVariableBase = "DALMURO_ABONOS_BASE";
constexpr const char* kVariableNumero = "DALMURO_ABONOS_PUESTO";
constexpr const char* kListo = "puesto listo\n";
constexpr const char* kAbonos = "abonos: ";
constexpr const char* kFallo = "fallo ";

// Workstation p credits invoice F0000(p+1) of customer 701 + p.
int Cliente(int puesto) { return 701 + puesto; }
QString Factura(int puesto) { return QStringLiteral("F%1").arg(puesto + 1, 5, 10, QLatin1Char('0')); }

class EmpresaServidorAbonos : public pruebas::ConPuestosServidor {
protected:
    void SetUp() override {
        ConPuestosServidor::SetUp();
        if (HasFatalFailure()) return;
        fb::Attachment& db = base();
        fb::TransactionGuard t(db);
        fb::Statement s(&db, &t.transaction());
        s.setSql(QStringLiteral("insert into Articulos (CodigoArticulos, Denominacion, Periodo, Stock, TipoIva, Iva,"
                                " Tarifa1) values ('PIEZA', 'Pieza', '%1', 'Si', '2', 21, 10)")
                     .arg(kPeriodo));
        s.execQuery();
        for (int p = 0; p < kPuestos; ++p) {
            const int c = Cliente(p);
            s.setSql(QStringLiteral("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, Tarifa)"
                                    " values ('430000%1', %1, 'CLI', 'Cliente %1', '1')")
                         .arg(c));
            s.execQuery();
            s.setSql(QStringLiteral("insert into CabVentas (Documento, Periodo, Factura, Albaran, FechaAlb, FechaFra,"
                                    " FechaDocumento, Codigo, Cliente, Denominacion, Almacen) values (%1, '%2', '%3',"
                                    " 'A%4', '2026-03-01', '2026-03-01', '0103', %5, '430000%5', 'Cliente %5', 1)")
                         .arg(1000 + p)
                         .arg(kPeriodo, Factura(p))
                         .arg(p + 1, 5, 10, QLatin1Char('0'))
                         .arg(c));
            s.execQuery();
            // Two lines of the shared article: 3 and p + 1 units at 10.
            for (int l = 0; l < 2; ++l) {
                const int unidades = l == 0 ? 3 : p + 1;
                s.setSql(QStringLiteral("insert into LinVentas (Primario, Documento, Periodo, Articulo, Denominacion,"
                                        " Unidades, TotalUnidades, Precio, Importe, TipoIva, Iva) values (%1, %2, '%3',"
                                        " 'PIEZA', 'Pieza', %4, %4, 10, %5, '2', 21)")
                             .arg(5000 + 10 * p + l)
                             .arg(1000 + p)
                             .arg(kPeriodo)
                             .arg(unidades)
                             .arg(10 * unidades));
                s.execQuery();
            }
        }
        t.commit();
    }
    bool Arranca() {
        return ConPuestosServidor::Arranca({kPuestos, "AbonosServidorPuesto", kVariableBase, kVariableNumero, kListo});
    }
};

TEST_F(EmpresaServidorAbonos, DosPuestosAbonanLaMismaSerieALaVez) {
    ASSERT_TRUE(Arranca());
    Adelante();
    // The numbers each workstation was told, by workstation.
    std::map<QString, int> dichas;
    for (int p = 0; p < kPuestos; ++p) {
        Puesto& a = puestos()[p];
        ASSERT_TRUE(Termina(a, 90000));
        EXPECT_TRUE(SinFallo(a, kFallo));
        for (const QString& n : Dichos(a, kAbonos).value_or(QStringList())) {
            EXPECT_FALSE(dichas.count(n)) << n.toStdString() << " dicho dos veces";
            dichas[n] = p;
        }
    }

    // R00001 up to the last, one header each, every one told by the workstation of its customer.
    const QStringList guardadas =
        Filas(QStringLiteral("select Factura, Codigo, count(*) from CabVentas where Factura starting with 'R'"
                             " and Periodo = '%1' group by Factura, Codigo order by Factura")
                  .arg(kPeriodo));
    ASSERT_EQ(guardadas.size(), kPuestos * kAbonosPuesto) << guardadas.join('\n').toStdString();
    for (int i = 0; i < guardadas.size(); ++i) {
        const QStringList c = guardadas[i].split('|');
        const QString numero = QStringLiteral("R%1").arg(i + 1, 5, 10, QLatin1Char('0'));
        EXPECT_EQ(c[0], numero) << guardadas.join('\n').toStdString();
        EXPECT_EQ(c[2], "1") << numero.toStdString();
        ASSERT_TRUE(dichas.count(c[0])) << c[0].toStdString() << " no lo dijo ningún puesto";
        EXPECT_EQ(c[1].toInt(), Cliente(dichas[c[0]])) << c[0].toStdString();
    }
    EXPECT_EQ(dichas.size(), size_t(kPuestos * kAbonosPuesto));
    // Each credit note holds its invoice's lines with the signs turned.
    EXPECT_TRUE(Ninguna(QStringLiteral("select C.Factura, C.Codigo, sum(L.Importe) from CabVentas C, LinVentas L"
                                       " where L.Documento = C.Documento and C.Factura starting with 'R'"
                                       " and C.Periodo = '%1' group by C.Factura, C.Codigo"
                                       " having count(*) <> 2 or sum(L.Importe) <> -10 * (3 + C.Codigo - 700)")
                            .arg(kPeriodo)));
}

// One workstation: runs only when the test above starts it.
TEST(AbonosServidorPuesto, AbonaLaFacturaDeSuCliente) {
    const QString base = qEnvironmentVariable(kVariableBase);
    if (base.isEmpty()) GTEST_SKIP() << "Solo como puesto de EmpresaServidorAbonos";
    const int numero = qEnvironmentVariableIntValue(kVariableNumero);
    // The dump file of each workstation in its own folder.
    pruebas::CarpetaPrueba carpeta;
    pruebas::PuestoServidor puesto;
    ASSERT_TRUE(puesto.Conecta(base, kPeriodo));
    ASSERT_TRUE(DMProcesos().SacaUnaFactura(Factura(numero)));

    ASSERT_TRUE(puesto.EsperaAdelante(kListo));

    QStringList numeros;
    for (int i = 0; i < kAbonosPuesto; ++i) {
        try {
            QString abono;
            RecuperacionFacturas::RecuperaUnaFactura(negocio::ModulosDelPrograma(),
                                                     {QStringLiteral("R"), QStringLiteral("31/03")}, &abono);
            numeros << abono;
        } catch (const std::exception& e) {
            std::printf("%s%s | %s\n", kFallo, e.what(), qUtf8Printable(puesto.Mensajes()));
        }
    }
    pruebas::PuestoServidor::Dice(kAbonos, numeros);
}

}  // namespace
