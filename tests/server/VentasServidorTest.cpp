// Three workstations saving sales documents at once through the server, each a process of its own
// (this program again, on the worker test) with its own data modules and the sales document screen:
// headers typed and posted, lines typed and saved on the same two articles, each invoice printed
// once so that its receivables are made. Every save must go through, and afterwards every document
// is whole, no number is shared, and totals, stock and receivables are exact.
#include <QProcess>
#include <map>
#include <memory>
#include <set>

#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/server/ServidorPrueba.h"
#include "tests/server/VentasServidorPuesto.h"
#include "tests/support/EmpresaPrueba.h"

namespace {

using pruebas::PuestoVentas;

// A copy of the template company in a folder the server writes, with the customer, its payment
// method and the two articles every workstation sells.
class EmpresaServidorVentas : public pruebas::ConPuestosServidor {
protected:
    void SetUp() override {
        ConPuestosServidor::SetUp();
        if (HasFatalFailure()) return;
        for (const QString& sql : PuestoVentas::DatosEmpresa()) Ejecuta(sql);
    }
    // The first column of the first row; null reads as a number no check expects.
    double Numero(const QString& sql, const QString& texto = QString()) {
        fb::TransactionGuard t(base());
        fb::Statement s(&base(), &t.transaction());
        s.setSql(sql);
        if (!texto.isNull()) s.param("Texto").setString(texto);
        s.execQuery();
        const double v = s.eof() || s.field(0).isNull() ? -1e9 : s.field(0).asDouble();
        s.close();
        return v;
    }

    // The workstations started, each waiting for the go; false when one did not get ready.
    bool Arranca() {
        return ConPuestosServidor::Arranca({PuestoVentas::kPuestos, "VentasServidorPuesto", PuestoVentas::kVariableBase,
                                            PuestoVentas::kVariableNumero, PuestoVentas::kListo});
    }
};

TEST_F(EmpresaServidorVentas, TresPuestosGrabanDocumentosALaVezYTodoCuadra) {
    ASSERT_TRUE(Arranca());
    Adelante();
    // Documento|Factura|Albaran of every save each workstation was told succeeded.
    std::set<QString> grabados;
    for (Puesto& a : puestos()) {
        ASSERT_TRUE(Termina(a, 50000));
        EXPECT_EQ(a.proceso->exitCode(), 0) << a.salida.toStdString();
        int suyos = 0;
        for (const QByteArray& l : a.salida.split('\n'))
            if (const qsizetype i = l.indexOf(PuestoVentas::kGrabado); i >= 0) {
                grabados.insert(QString::fromUtf8(l.mid(i + qsizetype(qstrlen(PuestoVentas::kGrabado)))).trimmed());
                ++suyos;
            }
        EXPECT_EQ(suyos, PuestoVentas::kDocumentos) << a.salida.toStdString();
    }
    constexpr int kTotal = PuestoVentas::kPuestos * PuestoVentas::kDocumentos;
    ASSERT_EQ(grabados.size(), size_t(kTotal)) << "dos puestos dijeron haber grabado el mismo documento";

    // The documents in the database are the ones saved, each with its own invoice and delivery
    // note number, and each whole.
    const QString cabeceras = QStringLiteral("from CabVentas where Codigo = %1").arg(PuestoVentas::kCliente);
    const QStringList enBase = Filas("select Documento, Factura, Albaran " + cabeceras + " order by Documento");
    EXPECT_EQ(std::set<QString>(enBase.begin(), enBase.end()), grabados);
    EXPECT_EQ(Numero("select count( distinct Factura ) " + cabeceras), kTotal);
    EXPECT_EQ(Numero("select count( distinct Albaran ) " + cabeceras), kTotal);
    EXPECT_TRUE(Ninguna("select Documento " + cabeceras +
                        " and ( select count(*) from LinVentas l where l.Documento = CabVentas.Documento ) <> " +
                        QString::number(PuestoVentas::kLineas)));
    EXPECT_EQ(Numero("select count(*) from LinVentas l where not exists( select 1 from CabVentas c"
                     " where c.Documento = l.Documento )"),
              0);

    // The totals of each document are its lines', and all of them what the workstations typed.
    EXPECT_TRUE(
        Ninguna("select t.Documento, t.Importes from TotVentas t where t.Documento in ( select Documento " + cabeceras +
                " ) and abs( coalesce( t.Importes, -1 ) - ( select coalesce( sum( l.Importe ), 0 ) from LinVentas l"
                " where l.Documento = t.Documento ) ) > 0.005"));
    double importes = 0;
    std::map<QString, double> unidades;
    for (int p = 0; p < PuestoVentas::kPuestos; ++p)
        for (int d = 0; d < PuestoVentas::kDocumentos; ++d)
            for (int l = 0; l < PuestoVentas::kLineas; ++l) {
                const PuestoVentas::Linea lin = PuestoVentas::LineaDe(p, d, l);
                importes += lin.unidades * lin.precio;
                unidades[lin.articulo] += lin.unidades;
            }
    EXPECT_NEAR(Numero("select sum( t.Importes ) from TotVentas t where t.Documento in ( select Documento " +
                       cabeceras + " )"),
                importes, 0.005);
    EXPECT_EQ(Numero("select count(*) from TotVentas t where t.Documento in ( select Documento " + cabeceras + " )"),
              kTotal);

    // Stock: sold and in hand move by exactly the units saved, whatever order the lines took.
    ASSERT_EQ(unidades.size(), 2u);
    for (const auto& [articulo, pedidas] : unidades) {
        SCOPED_TRACE(articulo.toStdString());
        EXPECT_NEAR(Numero("select sum( TotalUnidades ) from LinVentas where Articulo = :Texto", articulo), pedidas,
                    0.005);
        EXPECT_NEAR(Numero("select sum( UnidadesV ) from Stocks where CodigoStocks = :Texto", articulo), pedidas,
                    0.005);
        EXPECT_NEAR(Numero("select sum( UnidadesA ) from Stocks where CodigoStocks = :Texto", articulo), -pedidas,
                    0.005);
    }

    // The receivables of each invoice: both instalments, adding up to its total, all of it to collect.
    const QString recibos =
        "from RecibosTesoreria r where r.Factura = c.Factura and r.Periodo = c.Periodo and r.EmitidoRecibido = "
        "'Emitido'";
    EXPECT_TRUE(
        Ninguna("select * from ( select c.Factura, coalesce( t.Totales, 0 ) Totales, coalesce( t.Liquido, 0 )"
                " Liquido, ( select count(*) " +
                recibos + " ) Recibos, ( select coalesce( sum( r.Importe ), 0 ) " + recibos +
                " ) Cobrar from CabVentas c join TotVentas t on t.Documento = c.Documento where c.Codigo = " +
                QString::number(PuestoVentas::kCliente) +
                " ) where Totales <= 0 or Recibos <> 2 or abs( Totales - Cobrar ) > 0.005 or"
                " abs( Liquido - Cobrar ) > 0.005"));
}

// One workstation: runs only when the test above starts it.
TEST(VentasServidorPuesto, GrabaSusDocumentosEnLaPantalla) {
    const QString base = qEnvironmentVariable(PuestoVentas::kVariableBase);
    if (base.isEmpty()) GTEST_SKIP() << "Solo como puesto de EmpresaServidorVentas";
    PuestoVentas puesto(qEnvironmentVariableIntValue(PuestoVentas::kVariableNumero));
    puesto.Corre(base);
}

}  // namespace
