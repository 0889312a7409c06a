// The table map's services on a company database: the layout rows read, changed and stored back
// (compared with a text written by hand), a store that fails half-way, the change of table and the
// diners with two tills' lines in the work table, the state colours' rules, the tariff button.
#include <gtest/gtest.h>

#include <QFile>

#include "ClienteServidor/Facturacion/negocio/mostrador/ComensalesMesa.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/DisposicionMesas.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/MesasTactil.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/RutasPrueba.h"

namespace {

class EmpresaMesasTactil : public ::testing::Test {
protected:
    void PonFila(const QString& item, const QString& valor) {
        empresa.ejecuta(QStringLiteral("insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( 'SYSDBA', '%1', '%2' )")
                            .arg(item, valor));
    }
    // A work line of till Caja on table Mesa (null: no table).
    void PonLinea(int Documento, int Caja, const QString& Mesa, const QString& Denominacion = "Caña",
                  int Recuperado = 0) {
        empresa.ejecuta(QStringLiteral("insert into Tickets( Primario, Documento, Articulo, Denominacion, Unidades, Caja, "
                                       "Mesa, Recuperado, Comensales ) values( gen_id( GeTickets, 1 ), %1, 'CANA', '%2', "
                                       "1, %3, %4, %5, 2 )")
                            .arg(Documento)
                            .arg(Denominacion)
                            .arg(Caja)
                            .arg(Mesa)
                            .arg(Recuperado));
    }
    // "Usuario|CodigoItem|ValorItem" of every layout row, in item order.
    QString Filas() {
        fb::TransactionGuard t(empresa.db());
        fb::Statement s(&empresa.db(), &t.transaction());
        s.setSql("select Usuario, CodigoItem, ValorItem from Configuracion where CodigoItem starting with 'MESATACTIL' "
                 "order by CodigoItem");
        QString r;
        for (s.execQuery(); !s.eof(); s.next())
            r += s.field(0).asString().trimmed() + '|' + s.field(1).asString().trimmed() + '|' +
                 s.field(2).asString() + '\n';
        s.close();
        t.commit();
        return r;
    }
    QString Lineas(const QString& sql) {
        fb::TransactionGuard t(empresa.db());
        fb::Statement s(&empresa.db(), &t.transaction());
        s.setSql(sql);
        QStringList r;
        for (s.execQuery(); !s.eof(); s.next()) {
            QStringList campos;
            for (int i = 0; i < s.fieldCount(); ++i)
                campos << (s.field(i).isNull() ? QStringLiteral("null") : s.field(i).asString().trimmed());
            r << campos.join('|');
        }
        s.close();
        t.commit();
        return r.join(' ');
    }

    pruebas::EmpresaPrueba empresa;
};

TEST_F(EmpresaMesasTactil, LaDisposicionLeidaCambiadaYGuardadaEsLaEscritaAMano) {
    PonFila("MESATACTIL01", QString::fromUtf8("Sala  Nº  1,MESATACTIL01,120,40,60,60,01,4,Circle"));
    // A label with a comma shifts the fields: the ninth is no shape and the table stays a rectangle.
    PonFila("MESATACTIL02", QString::fromUtf8("Sala  Nº  1,MESATACTIL02,200,40,50,50,Barra, ventana,,Rectangle"));
    PonFila("MESATACTIL05", QString::fromUtf8("Sala  Nº  2,MESATACTIL05,10,20,50,80,05"));
    PonFila("MESATACTIL07", ",MESATACTIL07,1,1,1,1,07");  // no room: skipped, and kept as it is
    PonFila("MESATACTIL08", QString::fromUtf8("Sala  Nº  2,MESATACTIL08,30,x,50,50,08"));
    PonFila("MESATACTIL08V", "");

    std::vector<TMesaDispuesta> mesas = DisposicionMesas::Carga(empresa.db());
    ASSERT_EQ(mesas.size(), 4u);
    const TMesaDispuesta cinco{QString::fromUtf8("Sala  Nº  2"), "MESATACTIL05", 5, 10, 20, 50, 80, "05", "", false};
    EXPECT_EQ(mesas[2], cinco);
    EXPECT_TRUE(mesas[0].Circulo);
    EXPECT_EQ(mesas[0].Caption, "4");
    EXPECT_FALSE(mesas[1].Circulo);
    EXPECT_EQ(mesas[1].Etiqueta, "Barra");
    EXPECT_EQ(mesas[1].Caption, " ventana");
    // A bad number stops the reading there: the table has its left and nothing after it.
    EXPECT_EQ(mesas[3].Left, 30);
    EXPECT_EQ(mesas[3].Top, 0);
    EXPECT_EQ(mesas[3].Etiqueta, "");

    mesas[0].Left = 130;
    mesas[0].Top = 45;
    mesas[1].Caption.clear();
    mesas[2].Etiqueta = "Terraza";
    mesas[2].Circulo = true;
    const int n = DisposicionMesas::SiguienteNumero(empresa.db());
    EXPECT_EQ(n, 9);
    mesas.push_back({QString::fromUtf8("Sala  Nº  1"), DisposicionMesas::NombreMesa(n), n, 0, 0, 50, 50, "09", "", false});
    DisposicionMesas::Guarda(empresa.db(), mesas);
    // Deleting table 8 takes every row named after it.
    EXPECT_EQ(DisposicionMesas::Borra(empresa.db(), 8), 2);

    QFile f(pruebas::Fuentes() + "tests/ClienteServidor/Facturacion/negocio/mostrador/MesasDisposicion.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(Filas().toStdString(), QString::fromUtf8(f.readAll()).toStdString());

    // Two digits: the table after 99 is 00.
    PonFila("MESATACTIL99", QString::fromUtf8("Sala  Nº  1,MESATACTIL99,0,0,50,50,99"));
    EXPECT_EQ(DisposicionMesas::SiguienteNumero(empresa.db()), 0);
    EXPECT_EQ(DisposicionMesas::NombreMesa(0), "MESATACTIL00");
    EXPECT_EQ(DisposicionMesas::NombreMesa(112), "MESATACTIL12");
}

TEST_F(EmpresaMesasTactil, UnaGuardaQueFallaNoDejaNadaEscrito) {
    const TMesaDispuesta tres{QString::fromUtf8("Sala  Nº  1"), "MESATACTIL03", 3, 1, 2, 50, 50, "03", "", false};
    TMesaDispuesta cuatro = tres;
    cuatro.Nombre = "MESATACTIL04";
    cuatro.Etiqueta = QString(40000, 'x');  // no row holds it
    EXPECT_THROW(DisposicionMesas::Guarda(empresa.db(), {tres, cuatro}), fb::Error);
    EXPECT_EQ(Filas(), "");
}

TEST_F(EmpresaMesasTactil, CambioDeMesaYComensalesConLineasDeDosCajas) {
    PonLinea(100, 3, "0");     // till 3's bar ticket
    PonLinea(100, 3, "null");  // a line of no table: never moved
    PonLinea(200, 4, "0");     // till 4's bar ticket
    PonLinea(300, 3, "2");     // table 2, rung up at both tills
    PonLinea(300, 4, "2");

    // From the bar only this till's ticket goes.
    EXPECT_EQ(MesasTactil::CambiaMesa(empresa.db(), 0, 5, 3), 1);
    // A numbered table moves whole, whatever the till.
    EXPECT_EQ(MesasTactil::CambiaMesa(empresa.db(), 2, 6, 3), 2);
    EXPECT_EQ(Lineas("select Documento, Caja, Mesa from Tickets order by Primario"),
              "100|3|5 100|3|null 200|4|0 300|3|6 300|4|6");

    EXPECT_EQ(ComensalesMesa::Actuales(empresa.db(), 6), 2);
    EXPECT_EQ(ComensalesMesa::Actuales(empresa.db(), 9), 0);
    TMesaDispuesta seis{QString::fromUtf8("Sala  Nº  1"), "MESATACTIL06", 6, 10, 10, 50, 50, "06", "0", false};
    EXPECT_TRUE(ComensalesMesa::HayQuePreguntar(true, seis.Caption, false));
    EXPECT_FALSE(ComensalesMesa::HayQuePreguntar(false, seis.Caption, true));
    ComensalesMesa::Pon(empresa.db(), seis, 4);
    EXPECT_EQ(seis.Caption, "4");
    EXPECT_FALSE(ComensalesMesa::HayQuePreguntar(true, seis.Caption, false));
    EXPECT_TRUE(ComensalesMesa::HayQuePreguntar(true, seis.Caption, true));
    EXPECT_EQ(Lineas("select Caja, Comensales from Tickets where Mesa = 6 order by Primario"), "3|4 4|4");
    EXPECT_EQ(Filas(), QString::fromUtf8("SYSDBA|MESATACTIL06|Sala  Nº  1,MESATACTIL06,10,10,50,50,06,4,Rectangle\n"));
    EXPECT_EQ(ComensalesMesa::Texto(2.5), "2.5");

    // The state at each till: only its own lines count.
    auto estados = MesasTactil::Estados(empresa.db(), 4, {1, 5, 6});
    EXPECT_EQ(estados[1].Estado, EstadoMesa::Libre);
    EXPECT_EQ(estados[5].Estado, EstadoMesa::Libre);
    EXPECT_EQ(estados[6].Estado, EstadoMesa::Abierta);
    EXPECT_EQ(estados[6].Comensales, "4");
    EXPECT_TRUE(MesasTactil::MesaOcupada(empresa.db(), 3, 5));
    EXPECT_FALSE(MesasTactil::MesaOcupada(empresa.db(), 4, 5));

    ComensalesMesa::BorraTodos(empresa.db());
    EXPECT_EQ(empresa.numero("select count(*) from Tickets where Comensales <> 0"), 0);
}

TEST_F(EmpresaMesasTactil, ElColorLoDecideLaPrimeraLinea) {
    PonLinea(10, 3, "1", "Ticket nº T00012");
    PonLinea(11, 3, "2", "Caña");  // an ordinary first line, then a ticket line: open
    PonLinea(11, 3, "2", "Ticket nº T00013");
    PonLinea(12, 3, "3", "Caña", 1);
    PonLinea(13, 3, "4", "ticket de regalo");  // lower case names nothing
    PonLinea(0, 3, "7", "Caña");               // no document: the table is free
    auto e = MesasTactil::Estados(empresa.db(), 3, {1, 2, 3, 4, 7, 8});
    EXPECT_EQ(e[1].Estado, EstadoMesa::Pendiente);
    EXPECT_EQ(e[2].Estado, EstadoMesa::Abierta);
    EXPECT_EQ(e[3].Estado, EstadoMesa::Recuperada);
    EXPECT_EQ(e[3].Comensales, "2");
    EXPECT_EQ(e[4].Estado, EstadoMesa::Abierta);
    EXPECT_EQ(e[7].Estado, EstadoMesa::Libre);
    EXPECT_EQ(e[8].Estado, EstadoMesa::Libre);
}

TEST(MesasTarifa, BotonDeTarifaDeDiaYDeNoche) {
    struct Caso {
        int tarifa, hora, nocturna, espera;
        bool aviso, cambiada;
    };
    const Caso casos[] = {
        {1, 23, 22, 2, true, true},  {2, 23, 22, 2, false, false}, {2, 12, 22, 1, false, true},
        {1, 12, 22, 2, false, true}, {1, 6, 22, 2, true, true},    {3, 12, 22, 1, false, true},
        {1, 12, 0, 2, false, true},  {4, 12, 0, 1, false, true},   {7, 12, 0, 7, false, true},
    };
    for (const Caso& c : casos) {
        const TCambioTarifa r = MesasTactil::CambiaTarifa(c.tarifa, c.hora, c.nocturna);
        EXPECT_EQ(r.Tarifa, c.espera) << c.tarifa << " a las " << c.hora;
        EXPECT_EQ(r.AvisoNocturna, c.aviso) << c.tarifa << " a las " << c.hora;
        EXPECT_EQ(r.Cambiada, c.cambiada) << c.tarifa << " a las " << c.hora;
    }
}

}  // namespace
