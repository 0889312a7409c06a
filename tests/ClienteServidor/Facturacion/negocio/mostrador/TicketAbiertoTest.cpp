// The open ticket on a company database: which work lines form the ticket of a till, document,
// table and scale account; the totals by VAT class (classes 4 and 5 included); the check before a
// charge; the emptied reopened ticket that clears its own period's amounts only; the ticket's date
// on New Year's night; and the till configuration the counter refuses to sell without.
#include "ClienteServidor/Facturacion/negocio/mostrador/TicketAbierto.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/TicketAbiertoConfiguracion.h"

#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaTicketAbierto : public pruebas::ConModulosEmpresa {
protected:
    fb::Attachment& db() { return modulos->DMFactu().DataFactu; }

    // A work line straight into the table, as another till or an earlier session left it.
    void Linea(double documento, int caja, const QString& tipoIva, double importe, double incluido, int mesa = 0,
               int cuenta = 0, const QString& denominacion = "X", double unidades = 1, const QString& articulo = "A") {
        empresa.ejecuta(QString("insert into Tickets (Primario, Documento, Caja, Mesa, Cuenta, TipoIva, Importe, "
                                "Total, TotalIvaIncluido, Denominacion, Unidades, Articulo) values (%1, %2, %3, %4, "
                                "%5, '%6', %7, %7, %8, '%9', %10, '%11')")
                            .arg(++primario)
                            .arg(documento)
                            .arg(caja)
                            .arg(mesa)
                            .arg(cuenta)
                            .arg(tipoIva)
                            .arg(importe)
                            .arg(incluido)
                            .arg(denominacion)
                            .arg(unidades)
                            .arg(articulo));
    }
    double primario = 5000;
};

TEST_F(EmpresaTicketAbierto, LasLineasSonLasDeSuCajaDocumentoYCuenta) {
    TIdentidadTicket id;
    id.DocumentoActual = 7;
    id.Caja = 1;
    EXPECT_EQ(TicketAbierto::CuentaLineas(db(), id, 7), 0);
    EXPECT_TRUE(TicketAbierto::Lineas(db(), id).empty());

    Linea(7, 1, "1", 10, 12.1, 0, 0, "***RECUPERADO*** 12");
    Linea(7, 1, "1", 20, 24.2);
    Linea(7, 2, "1", 99, 99);  // another till
    Linea(8, 1, "1", 99, 99);  // another document
    const auto lineas = TicketAbierto::Lineas(db(), id);
    ASSERT_EQ(lineas.size(), 2u);
    EXPECT_TRUE(lineas[0].Marcador());
    EXPECT_FALSE(lineas[1].Marcador());
    EXPECT_EQ(TicketAbierto::CuentaLineas(db(), id, 7), 2);
    EXPECT_FALSE(TicketAbierto::BorraLinea(db(), lineas[0]));  // the marker stays
    EXPECT_TRUE(TicketAbierto::BorraLinea(db(), lineas[1]));
    EXPECT_EQ(TicketAbierto::CuentaLineas(db(), id, 7), 1);

    // Scale: each account its own ticket; account 0 sees every account's lines.
    TIdentidadTicket bascula = id;
    bascula.DocumentoActual = 9;
    bascula.ModoBascula = true;
    Linea(9, 1, "1", 1, 1, 0, 1);
    Linea(9, 1, "1", 1, 1, 0, 2);
    Linea(9, 1, "1", 1, 1, 0, 2);
    bascula.CuentaActual = 2;
    EXPECT_EQ(TicketAbierto::Lineas(db(), bascula).size(), 2u);
    EXPECT_EQ(TicketAbierto::CuentaLineas(db(), bascula, 9), 2);
    bascula.CuentaActual = 0;
    EXPECT_EQ(TicketAbierto::Lineas(db(), bascula).size(), 3u);
    bascula.CuentaActual = 1;
    TicketAbierto::BorraLineasTicket(db(), bascula);
    bascula.CuentaActual = 0;
    EXPECT_EQ(TicketAbierto::Lineas(db(), bascula).size(), 2u);
}

TEST_F(EmpresaTicketAbierto, UnaLineaNuevaTomaLaIdentidadDelTicketYSeReescribe) {
    TIdentidadTicket id;
    id.DocumentoActual = TicketAbierto::NuevoDocumento(db());
    EXPECT_GT(id.DocumentoActual, 0);
    id.Caja = 3;
    TLineaTicket l;
    l.Articulo = "CAÑA";
    l.Denominacion = "Caña de cerveza";
    l.Unidades = 2;
    l.Precio = 1.5;
    l.TipoIva = "2";
    TicketAbierto::GrabaLinea(db(), id, l);
    EXPECT_GT(l.Primario, 0);
    l.Unidades = 3;
    TicketAbierto::GrabaLinea(db(), id, l);
    const auto lineas = TicketAbierto::Lineas(db(), id);
    ASSERT_EQ(lineas.size(), 1u);
    EXPECT_EQ(lineas[0].Articulo, "CAÑA");
    EXPECT_EQ(lineas[0].Denominacion, "Caña de cerveza");
    EXPECT_EQ(lineas[0].Unidades, 3);
    EXPECT_EQ(lineas[0].Caja, 3);
    EXPECT_EQ(qint64(lineas[0].Documento), id.DocumentoActual);
}

TEST_F(EmpresaTicketAbierto, LosTotalesSumanLasCincoClasesDeIva) {
    TIdentidadTicket id;
    id.DocumentoActual = 7;
    id.Caja = 1;
    const double tipos[5] = {21, 10, 4, 5, 0};
    TTotalesTicket vacio = TicketAbierto::Totales(db(), id, tipos);
    EXPECT_EQ(vacio.Total, 0);
    EXPECT_EQ(vacio.TotalIvaIncluido, 0);

    Linea(7, 1, "1", 10, 12.1);
    Linea(7, 1, "1", 0.05, 0.06);
    Linea(7, 1, "2", 20, 22);
    Linea(7, 1, "4", 100, 105);
    Linea(7, 1, "5", 3, 3);
    Linea(7, 2, "1", 500, 605);  // another till's
    const TTotalesTicket t = TicketAbierto::Totales(db(), id, tipos);
    EXPECT_DOUBLE_EQ(t.Base[0], 10.05);
    EXPECT_DOUBLE_EQ(t.Cuota[0], 2.11);  // 2.1105 rounded on the base, not summed per line
    EXPECT_DOUBLE_EQ(t.Cuota[1], 2);
    EXPECT_DOUBLE_EQ(t.Base[3], 100);
    EXPECT_DOUBLE_EQ(t.Cuota[3], 5);
    EXPECT_DOUBLE_EQ(t.Base[4], 3);
    EXPECT_DOUBLE_EQ(t.Importes, 133.05);
    EXPECT_DOUBLE_EQ(t.Total, 142.16);
    EXPECT_DOUBLE_EQ(t.TotalIvaIncluido, 142.16);
}

TEST_F(EmpresaTicketAbierto, SoloSeNiegaElCobroConCargosYTotalNegativo) {
    TIdentidadTicket id;
    id.DocumentoActual = 11;
    id.Caja = 1;
    EXPECT_TRUE(TicketAbierto::CompruebaTotalTicket(db(), id, "ABONO", "DTO"));
    Linea(11, 1, "1", -30, -30, 0, 0, "X", -1);  // a return only
    EXPECT_TRUE(TicketAbierto::CompruebaTotalTicket(db(), id, "ABONO", "DTO"));
    Linea(11, 1, "1", 10, 10, 0, 0, "X", 1);  // a smaller sale beside it
    EXPECT_FALSE(TicketAbierto::CompruebaTotalTicket(db(), id, "ABONO", "DTO"));
    Linea(11, 1, "1", 25, 25, 0, 0, "X", 1);
    EXPECT_TRUE(TicketAbierto::CompruebaTotalTicket(db(), id, "ABONO", "DTO"));
    Linea(11, 1, "1", -100, -100, 0, 0, "X", -1, "DTO");  // the discount article is left out
    EXPECT_TRUE(TicketAbierto::CompruebaTotalTicket(db(), id, "ABONO", "DTO"));
}

TEST_F(EmpresaTicketAbierto, UnTicketRecuperadoVaciadoSoloAnulaLasEntregasDeSuPeriodo) {
    empresa.ejecuta("insert into CabVentas (Documento, Ticket, Periodo, Entrega, Devuelta, ACuenta) values "
                    "(880001, 'T00040', '2025', 50, 5, 7)");
    empresa.ejecuta("insert into CabVentas (Documento, Ticket, Periodo, Entrega, Devuelta, ACuenta) values "
                    "(880002, 'T00040', '2026', 50, 5, 7)");
    TicketAbierto::AnulaEntregasRecuperado(db(), "T00040", "2026");
    EXPECT_EQ(empresa.numero("select Entrega + Devuelta + ACuenta from CabVentas where Documento = 880002"), 0);
    EXPECT_EQ(empresa.numero("select Entrega + Devuelta + ACuenta from CabVentas where Documento = 880001"), 62);
}

TEST(TicketAbierto, FechaHoraDelTicketEnAnoNuevo) {
    struct Caso {
        QDateTime ahora;
        QDateTime esperado;
    };
    const QDateTime fin(QDate(2026, 12, 31), QTime(23, 59));
    const Caso casos[] = {
        {QDateTime(QDate(2027, 1, 1), QTime(0, 10)), fin},
        {QDateTime(QDate(2027, 1, 1), QTime(6, 59, 59)), fin},
        {QDateTime(QDate(2027, 1, 1), QTime(7, 0)), QDateTime(QDate(2027, 1, 1), QTime(7, 0))},
        {QDateTime(QDate(2026, 12, 31), QTime(5, 0)), QDateTime(QDate(2026, 12, 31), QTime(5, 0))},
        {QDateTime(QDate(2026, 3, 1), QTime(3, 0)), QDateTime(QDate(2026, 3, 1), QTime(3, 0))},
    };
    for (const Caso& c : casos) EXPECT_EQ(TicketAbierto::FechaHoraTicket(c.ahora, "2026"), c.esperado) << qUtf8Printable(c.ahora.toString());
}

TEST(ConfiguracionMostrador, LaPrimeraFaltaEsLaQueSeDice) {
    TConfiguracionMostrador c;
    EXPECT_EQ(ConfiguracionMostrador::CompruebaConfiguracion(c), "Imposible Confeccionar Tickets, SerieFacturaTPV Erronea");
    c.SerieFactura = "F";
    EXPECT_EQ(ConfiguracionMostrador::CompruebaConfiguracion(c), "Imposible Confeccionar Tickets, SerieTicketTPV Erronea");
    c.SerieTicket = "T";
    EXPECT_EQ(ConfiguracionMostrador::CompruebaConfiguracion(c), "Imposible Confeccionar Tickets, Forma de Pago Erronea");
    c.FormaPagoMostrador = 1;
    EXPECT_EQ(ConfiguracionMostrador::CompruebaConfiguracion(c),
              "Imposible Confeccionar Tickets, Necesita por los Menos 1 Vendedor Activo");
    c.VendedorTicket = 4;
    EXPECT_EQ(ConfiguracionMostrador::CompruebaConfiguracion(c), "");
}

TEST_F(EmpresaTicketAbierto, LaConfiguracionDeLaCajaSaleDeSusItemsYDeSuAlmacen) {
    empresa.ejecuta("delete from Configuracion where Upper(CodigoItem) in ('TARIFAACTIVATPV', 'COPIASTICKETTPV', "
                    "'BASCULATPV', 'SERIEABONOCV')");
    empresa.ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('PEPE', 'TarifaActivaTPV', '5')");
    empresa.ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', 'TarifaActivaTPV', '3')");
    empresa.ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', 'BasculaTPV', 'Si')");
    empresa.ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', 'CopiasTicketTPV', '0')");
    const TOpcionesTPV o = ConfiguracionMostrador::LeeOpciones(db());
    EXPECT_EQ(o.TarifaActiva, 3);
    EXPECT_EQ(o.BasculaTPV, "Si");
    EXPECT_EQ(o.CopiasTicket, 1);

    empresa.ejecuta("update Almacenes set SerieFacturaTPV = 'GX', SerieTicketTPV = 'K', CuentaTPV = '430000077' "
                    "where CodigoAlmacenes = 1");
    TEntradaMostrador e;
    e.Periodo = "2026";
    e.NumeroAlmacenes = 2;
    e.AlmacenUsuario = "1";
    e.SerieTPVFraCV = "A";
    e.SerieTPVCV = "B";
    const TConfiguracionMostrador c = ConfiguracionMostrador::Lee(db(), e);
    if (empresa.numero("select count(*) from Almacenes where CodigoAlmacenes = 1") > 0) {
        EXPECT_EQ(c.SerieFactura, "G");
        EXPECT_EQ(c.SerieTicket, "K");
        EXPECT_EQ(c.CtaTpv, "430000077");
        EXPECT_EQ(c.SerieAbono, "G");  // no credit series of its own
    }
}

}  // namespace
