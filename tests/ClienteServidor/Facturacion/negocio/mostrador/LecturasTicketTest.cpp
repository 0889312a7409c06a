// The reads both ticket prints share: a field of the open header, the settings item of its table,
// the telesales card's fields, and the work set reopened on another sentence.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/LecturasTicket.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class LecturasTicket_ : public pruebas::ConModulosEmpresa {
protected:
    // The work header reopened as a header of the table and card given.
    TIBDataGet& Cabecera(qint64 Mesa, qint64 Chico) {
        SentenciaSQL s;
        s << QStringLiteral("select cast( :InMesa as integer ) as Mesa, cast( :InChico as integer ) as Chico,")
          << QStringLiteral("       ' T1 ' as Ticket, cast( null as varchar(10) ) as Nada from rdb$database");
        s.Parametro(QStringLiteral("InMesa"), fb::Value(Mesa));
        s.Parametro(QStringLiteral("InChico"), fb::Value(Chico));
        TIBDataGet& c = DMFactu().FTemCabVentas;
        LecturasTicket::Reabre(c, s);
        return c;
    }
};

TEST_F(LecturasTicket_, CamposDeLaCabeceraAbiertaYCerrada) {
    TIBDataGet& c = Cabecera(3, 0);
    EXPECT_EQ(LecturasTicket::Texto(c, "Ticket"), "T1");
    EXPECT_EQ(LecturasTicket::Numero(c, "Mesa"), 3);
    for (const char* vacio : {"Nada", "NoExiste"}) {
        EXPECT_EQ(LecturasTicket::Texto(c, vacio), "") << vacio;
        EXPECT_EQ(LecturasTicket::Numero(c, vacio), 0) << vacio;
    }
    // Reopened on another sentence, the set shows the new row.
    EXPECT_EQ(LecturasTicket::Numero(Cabecera(8, 0), "Mesa"), 8);
    c.close();
    EXPECT_EQ(LecturasTicket::Texto(c, "Ticket"), "");
    EXPECT_EQ(LecturasTicket::Numero(c, "Mesa"), 0);
}

TEST_F(LecturasTicket_, ElItemDeLaMesaYLaFichaDeTeleventa) {
    empresa.ejecuta(
        "insert into Configuracion (CodigoItem, ValorItem) values ('MESATACTIL03', '1,2,3,4,5,6, Terraza ')");
    empresa.ejecuta("insert into Chicos( CodigoChico, Nombre, Telefono ) values( 5, ' Ana ', '950111222' )");
    EXPECT_EQ(LecturasTicket::ItemMesa(empresa.db(), Cabecera(3, 5)), "1,2,3,4,5,6, Terraza");
    EXPECT_EQ(LecturasTicket::ItemMesa(empresa.db(), Cabecera(4, 5)), "");

    struct Caso {
        const char* campo;
        qint64 chico;
        bool suyo;
        const char* valor;
    };
    for (const Caso& k : {Caso{"NOMBRETELEVENTA", 5, true, "Ana"}, Caso{"TELEFONOTELEVENTA", 5, true, "950111222"},
                          Caso{"DIRECCIONTELEVENTA", 5, true, ""}, Caso{"NOMBRETELEVENTA", 0, true, ""},
                          Caso{"NOMBRETELEVENTA", 6, true, ""}, Caso{"NOMBREMESA", 5, false, "sin tocar"}}) {
        QVariant v = QStringLiteral("sin tocar");
        EXPECT_EQ(LecturasTicket::CampoTeleventa(empresa.db(), k.campo, Cabecera(3, k.chico), v), k.suyo)
            << k.campo << k.chico;
        EXPECT_EQ(v.toString(), k.valor) << k.campo << k.chico;
    }
}

}  // namespace
