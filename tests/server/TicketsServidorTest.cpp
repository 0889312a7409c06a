// Two tills of the counter write 500 tickets each in the same series at once through the server,
// each on an attachment of its own, both selling the same article: every ticket is written once,
// with a number no other has, and the stock counts every unit.
#include <QDateTime>
#include <atomic>
#include <set>
#include <thread>

#include "ClienteServidor/Facturacion/negocio/mostrador/EscrituraTicket.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/server/ServidorPrueba.h"

namespace {

// Two tills of 500 give the 1000 numbers checked below, T00001 to T01000.
constexpr int kTickets = 500;
constexpr const char* kPeriodo = "2026";

class TicketsServidor : public pruebas::ConEmpresaServidor {
protected:
    void SetUp() override {
        ConEmpresaServidor::SetUp();
        if (HasFatalFailure()) return;
        conecta(db_);
        // The article and the cash-customer account the tills use must exist and be committed
        // before the threads start.
        Ejecuta(QStringLiteral("insert into Articulos( CodigoArticulos, Denominacion, Iva, Stock, Periodo )"
                               " values( 'CANA', 'Caña', '21', 'Si', '%1' )")
                    .arg(QLatin1String(kPeriodo)));
        Ejecuta(
            QStringLiteral("insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion )"
                           " values( '430000001', 1, 'CLI', 'Clientes Contado' )"));
    }
    void TearDown() override { db_.disconnect(); }

    void Ejecuta(const QString& sql) {
        fb::TransactionGuard g(db_);
        fb::Statement s(&db_, &g.transaction());
        s.setSql(sql);
        s.execQuery();
        g.commit();
    }
    double Numero(const QString& sql) {
        fb::TransactionGuard g(db_);
        fb::Statement s(&db_, &g.transaction());
        s.setSql(sql);
        s.execQuery();
        // A missing row or null gives -1, so the check fails on a visible value instead of reading
        // an empty result.
        const double v = s.eof() || s.field(0).isNull() ? -1 : s.field(0).asDouble();
        s.close();
        return v;
    }

    // One till: a line rung up and the ticket written, kTickets times; the numbers it was given.
    void Caja(int caja, QStringList& numeros, QString& fallo) {
        // Only fb::Error is caught and stored for the main thread to assert on.
        try {
            // Each till uses its own attachment, so the server sees two separate connections.
            fb::Attachment db;
            conecta(db);
            TPuestoTicket p;
            p.Periodo = QLatin1String(kPeriodo);
            p.Caja = caja;
            p.SerieTicket = QStringLiteral("T");
            p.CuentaTpv = QStringLiteral("430000001");
            TTicketAbierto t;
            t.FechaHoraTicket = QDateTime(QDate(2026, 3, 15), QTime(12, 0));
            for (int i = 0; i < kTickets; ++i) {
                {
                    // Each line goes in and is committed in its own transaction before GrabaTicket
                    // writes the ticket; the test expects no Tickets rows left at the end.
                    fb::TransactionGuard g(db);
                    fb::Statement s(&db, &g.transaction());
                    // Documents never clash between tills while i < 100000: till 1 item 7 is
                    // 100007, till 2 item 7 is 200007.
                    t.DocumentoActual = caja * 100000 + i;
                    s.setSql(
                        "insert into Tickets( Primario, Documento, Articulo, Denominacion, Unidades, Precio, Importe, "
                        "Iva,"
                        " CuotaIva, Total, TipoIva, PrecioIvaIncluido, TotalIvaIncluido, Caja, Mesa )"
                        " values( gen_id( GeTickets, 1 ), :InDocumento, 'CANA', 'Caña', 1, 1.5, 1.5, 21, 0.32, 1.82, "
                        "'1',"
                        " 1.82, 1.82, :InCaja, 0 )");
                    s.param("InDocumento").setDouble(t.DocumentoActual);
                    s.param("InCaja").setInteger(caja);
                    s.execQuery();
                    g.commit();
                }
                TCobroTicket c;
                c.EstadoCobro = 0;
                c.FormaPagoCobro = 1;
                // TicketActual is the ticket number as text, as the checks compare it, such as
                // "T00001".
                numeros << EscrituraTicket::GrabaTicket(db, p, t, c).TicketActual;
            }
            db.disconnect();
        } catch (const fb::Error& e) {
            fallo = e.message();
        }
    }

    fb::Attachment db_;
};

TEST_F(TicketsServidor, DosCajasEscribenQuinientosTicketsCadaUnaSinRepetirNumero) {
    QStringList numeros[2];
    QString fallos[2];
    // Both threads start before either is joined, so their saves interleave on the server.
    std::thread a([&] { Caja(1, numeros[0], fallos[0]); });
    std::thread b([&] { Caja(2, numeros[1], fallos[1]); });
    a.join();
    b.join();
    ASSERT_TRUE(fallos[0].isEmpty()) << fallos[0].toStdString();
    ASSERT_TRUE(fallos[1].isEmpty()) << fallos[1].toStdString();
    std::set<QString> todos;
    for (const QStringList& n : numeros) {
        EXPECT_EQ(n.size(), kTickets);
        todos.insert(n.begin(), n.end());
    }
    EXPECT_EQ(todos.size(), size_t(2 * kTickets)) << "un número de ticket se dio dos veces";
    // The zero padding makes string order match numeric order, so these two ends show the
    // numbering ran from T00001 up to T01000.
    EXPECT_EQ(*todos.begin(), "T00001");
    EXPECT_EQ(*todos.rbegin(), "T01000");
    // Both counts at 1000 mean each number heads exactly one sale and no sale was written twice.
    EXPECT_EQ(Numero("select count( distinct Ticket ) from CabVentas where Ticket starting with 'T'"), 2 * kTickets);
    EXPECT_EQ(Numero("select count(*) from CabVentas"), 2 * kTickets);
    EXPECT_EQ(Numero("select count(*) from LinVentas"), 2 * kTickets);
    EXPECT_EQ(Numero("select count(*) from Tickets"), 0);
    // One unit per ticket: 2 × 500 = 1000; an update lost to the other till would leave less.
    EXPECT_EQ(Numero("select UnidadesV from Stocks where CodigoStocks = 'CANA' and Periodo = '2026'"), 2 * kTickets);
}

}  // namespace
