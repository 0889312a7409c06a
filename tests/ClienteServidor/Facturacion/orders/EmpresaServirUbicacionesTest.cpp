// Serving a sales order by storage locations: how a line is split over the locations of its
// article, what the delivery note and the order keep, the order line's discounts carried to the
// note, a failure half-way that leaves everything as it was, and the serving page's keys.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/RegistroLineaUbicacion.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/ServirUbicaciones.h"
#include "ClienteServidor/Facturacion/orders/THALBARANARPEDIDOS.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/ClienteServidor/Facturacion/negocio/FalloRunPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Document number of the test order. Formatted with no decimals wherever it goes into SQL, so the
// statement gets a plain integer.
constexpr double kPedido = 910001;

// The fixture is a company with one client account, the articles AZ01 and TUBO, and one order
// header. Each test adds its own order lines and location stock before serving the order.
class EmpresaServirUbicaciones : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        DMFactu().CargaTiposIva();
        // The account's DtoComercial 5 and DtoProntoPago 2 are what the note header shows as
        // TantoGeneral and TantoProntoPago, not the order header's TantoProntoPago 9.
        empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion, DtoComercial,"
                        " DtoProntoPago ) values( '430000001', 1, 'CLI', 'Distribuciones Norte SL', 5, 2 )");
        for (const char* a : {"AZ01", "TUBO"})
            empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Periodo, TipoIva, Iva )"
                                    " values( '%1', 'Articulo %1', '%2', '1', %3 )")
                                .arg(QLatin1String(a), TAp().Periodo)
                                .arg(TAp().Iva1));
        // Fields of the order header that the header test expects to find again in the delivery
        // note: SuPedido, Almacen, Obs1, the sale conditions and the port.
        empresa.ejecuta(QString("insert into CabPedidosVentas( Documento, Pedido, SuPedido, Cliente, Codigo,"
                                " Denominacion, Almacen, Obs1, CondicionesVenta, PuertoSalida, TantoProntoPago )"
                                " values( %1, 'A00001', 'SU-77', '430000001', 1, 'Distribuciones Norte SL', 1,"
                                " 'Entregar por la mañana', 'Portes pagados', 'Bilbao', 9 )")
                            .arg(kPedido, 0, 'f', 0));
    }

    // An order line of 10 units and 20 m² unless told otherwise.
    void Linea(int primario, const char* articulo, double unidades = 10, double total = 10, double metros = 20) {
        // Servidas starts at 0, so the order's "units/served/m²" readings begin at for example
        // 10/0/20. Unidades and TotalUnidades are separate arguments so a case can set either one
        // to zero.
        empresa.ejecuta(QString("insert into LinPedidosVentas( Primario, Documento, Articulo, Denominacion, Unidades,"
                                " TotalUnidades, Servidas, MetrosCuadrados, Precio, Iva, TipoIva )"
                                " values( %1, %2, '%3', 'Articulo %3', %4, %5, 0, %6, 10, %7, '1' )")
                            .arg(primario)
                            .arg(kPedido, 0, 'f', 0)
                            .arg(QLatin1String(articulo))
                            .arg(unidades)
                            .arg(total)
                            .arg(metros)
                            .arg(TAp().Iva1));
    }
    // "A01=4 A02=10" for the article; "-" for a location row with null units.
    void Ubicaciones(const char* articulo, const QString& lista) {
        // Splitting with SkipEmptyParts makes an empty list insert no rows, which is the SinStock
        // case. Each entry is "code=units", and "-" is written as SQL null.
        for (const QString& u : lista.split(' ', Qt::SkipEmptyParts)) {
            const QStringList p = u.split('=');
            // Primario comes from the generator, so rows are numbered in insertion order. Foto
            // lists the locations in that order.
            empresa.ejecuta(QString("insert into Ubicaciones( Primario, CodigoUbicacion, Articulo, Unidades )"
                                    " values( gen_id( GeUbicaciones, 1 ), '%1', '%2', %3 )")
                                .arg(p[0], QLatin1String(articulo), p[1] == "-" ? QString("null") : p[1]));
        }
    }

    // Conditions shared by the tests. The day and month "15/03" come back as FechaAlb 15/3 and
    // FechaDocumento "1503". The type "Por Ubicaciones" selects serving by location.
    TCondicionesServir Condiciones() {
        TCondicionesServir c;
        c.FechaAlbaran = QStringLiteral("15/03");
        c.Tipo = QStringLiteral("Por Ubicaciones");
        return c;
    }
    double Numero(const QString& sql) { return empresa.numero(sql); }
    QString Texto(const QString& sql) { return empresa.texto(sql); }
    // The note's lines: location:units:m².
    QString LineasNota() {
        // Units and m² are cast to integer so a part reads "A01:4:8". When the note has no lines
        // this reads as an empty string, which is what SinStock expects.
        return Texto("select list( Ubicacion || ':' || cast( Unidades as integer ) || ':' || cast( MetrosCuadrados"
                     " as integer ), ' ' ) from ( select * from LinVentas order by Primario )");
    }
    // The order's lines: units/served/m².
    QString LineasPedido() {
        // Servidas goes through coalesce so a null served count reads as 0 rather than emptying
        // the whole entry.
        return Texto("select list( cast( Unidades as integer ) || '/' || cast( coalesce( Servidas, 0 ) as integer )"
                     " || '/' || cast( MetrosCuadrados as integer ), ' ' ) from ( select * from LinPedidosVentas"
                     " order by Primario )");
    }
    // Snapshot of the note's header, line and total counts, the location stock (null units shown
    // as -1) and the order lines, joined with '|'. Equal snapshots before and after a failed run
    // show that none of these changed.
    QString Foto() {
        QStringList partes;
        for (const char* sql : {"select count(*) from CabVentas", "select count(*) from LinVentas",
                                "select count(*) from TotVentas",
                                "select list( CodigoUbicacion || '=' || cast( coalesce( Unidades, -1 ) as integer ),"
                                " ' ' ) from"
                                " ( select * from Ubicaciones order by Primario )"})
            partes << Texto(QString::fromLatin1(sql));
        partes << LineasPedido();
        return partes.join(QLatin1Char('|'));
    }
    // The run left no file in the program's temporary folder.
    QStringList Temporales() {
        // The dot entries are excluded, so an empty result means the run removed its private
        // folder and file from the temporary folder.
        return QDir(core::Carpetas::temporal()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }
};

struct CasoReparto {
    const char* nombre;
    const char* ubicaciones;  // of AZ01
    double unidades, total, metros;
    const char* nota;    // location:units:m²
    const char* pedido;  // units/served/m²; null: only the measures are looked at
    // Expected m² of the order line; only compared when pedido is null.
    double metrosPedido = 0;
};

class EmpresaServirUbicacionesReparto : public EmpresaServirUbicaciones,
                                        public ::testing::WithParamInterface<CasoReparto> {};

TEST_P(EmpresaServirUbicacionesReparto, RepartePorUbicacionesYReduceElPedido) {
    const CasoReparto& c = GetParam();
    Linea(910101, "AZ01", c.unidades, c.total, c.metros);
    Ubicaciones("AZ01", QString::fromLatin1(c.ubicaciones));
    // Serves the order through the business layer alone, without the screen.
    const TResultadoServir r = ServirUbicaciones::DelPrograma().GeneraAlbaranUbicaciones(kPedido, Condiciones());
    // The first delivery note of the company is numbered "000001".
    EXPECT_EQ(r.Albaran, "000001");
    EXPECT_TRUE(QString(DMFactu().AlbaranBusqueda).isEmpty());  // the screen's to set
    EXPECT_EQ(Numero("select count(*) from CabVentas"), 1);
    EXPECT_EQ(LineasNota(), QString::fromLatin1(c.nota));
    if (c.pedido) EXPECT_EQ(LineasPedido(), QString::fromLatin1(c.pedido));
    else EXPECT_EQ(Numero("select MetrosCuadrados from LinPedidosVentas"), c.metrosPedido);
    // Listing the entries in the failure message names any leftover file.
    EXPECT_TRUE(Temporales().isEmpty()) << Temporales().join(' ').toStdString();
}

// The test names are taken from each case's nombre field.
INSTANTIATE_TEST_SUITE_P(
    Casos, EmpresaServirUbicacionesReparto,
    ::testing::Values(
        CasoReparto{"DosUbicaciones", "A01=4 A02=10", 10, 10, 20, "A01:4:8 A02:6:12", "0/0/0"},
        CasoReparto{"SoloUna", "A01=4", 10, 10, 20, "A01:4:8", "6/0/12"},
        // Null and 0 units are never used; codes in ascending order, A10 before B01.
        CasoReparto{"OrdenYVacias", "B01=5 A00=- A10=3 A05=0", 5, 5, 10, "A10:3:6 B01:2:4", "0/0/0"},
        CasoReparto{"SinStock", "", 10, 10, 20, "", "10/0/20"},
        CasoReparto{"TotalCero", "A01=4 A02=10", 10, 0, 20, "A01:0:20", "10/0/20"},
        // No units to take a ratio from: the parts before the last take no measures, and the
        // order line keeps its own.
        CasoReparto{"SinUnidades", "A01=2 A02=10", 0, 5, 20, "A01:2:0 A02:3:20", nullptr, 20}),
    [](const ::testing::TestParamInfo<CasoReparto>& i) { return std::string(i.param.nombre); });

// Two lines are served from the same order: AZ01 from two locations and TUBO with 1 of its 3 units
// from C01.
TEST_F(EmpresaServirUbicaciones, LaNotaLlevaCabeceraDelPedidoYLosDescuentosDeLaLinea) {
    Linea(910101, "AZ01");
    Linea(910102, "TUBO", 3, 3, 0);
    // Only AZ01's line carries discounts, cascades, quantities, tariff, tone, calibre, factor and
    // text, so the expected values below can only come from that line.
    empresa.ejecuta("update LinPedidosVentas set Descuento = 10, DtoCascada1 = 5, DtoCascada5 = 2, Cantidad = 2,"
                    " UnidadesA = 3, UnidadesH = 4, Tarifa = '2', Tono = 'T1', Calibre = 'C9', Factor = 'Mts.',"
                    " Texto = 'Cara vista' where Primario = 910101");
    Ubicaciones("AZ01", "A01=4 A02=10");
    Ubicaciones("TUBO", "C01=1");
    const TResultadoServir r = ServirUbicaciones::DelPrograma().GeneraAlbaranUbicaciones(kPedido, Condiciones());

    // FechaDocumento "1503" and Mes 3 come from the date 15/03. The trailing Periodo is the
    // program's working period.
    EXPECT_EQ(Texto("select Albaran || ' ' || Codigo || ' ' || Cliente || ' ' || FechaDocumento || ' ' || Mes || ' '"
                    " || SuPedido || ' ' || cast( TantoGeneral as integer ) || ' ' || cast( TantoProntoPago as"
                    " integer ) || ' ' || Almacen || ' ' || Obs1 || ' ' || CondicionVenta || ' ' || PuertoSalida ||"
                    " ' ' || Periodo from CabVentas"),
              QString::fromUtf8("000001 1 430000001 1503 3 SU-77 5 2 1 Entregar por la mañana Portes pagados "
                                "Bilbao ") +
                  TAp().Periodo);
    EXPECT_EQ(Texto("select extract( day from FechaAlb ) || '/' || extract( month from FechaAlb ) from CabVentas"),
              "15/3");
    // Parts are listed by Primario: AZ01's locations in code order, then TUBO's.
    EXPECT_EQ(Texto("select list( Articulo || ':' || Ubicacion, ' ' ) from ( select * from LinVentas order by"
                    " Primario )"),
              "AZ01:A01 AZ01:A02 TUBO:C01");
    // Discounts, cascades, quantity and units of the order line reach every part; the amount
    // takes them.
    EXPECT_EQ(Texto("select list( cast( Descuento as integer ) || ' ' || cast( DtoCascada1 as integer ) || ' ' ||"
                    " cast( DtoCascada5 as integer ) || ' ' || cast( Cantidad as integer ) || ' ' || cast( UnidadesA"
                    " as integer ) || ' ' || cast( UnidadesH as integer ) || ' ' || Tarifa || ' ' || Tono || ' ' || Calibre || ' ' ||"
                    " Factor || ' ' || Texto || ' ' || TipoIva || ' ' || Visible, '|' ) from LinVentas"
                    " where Articulo = 'AZ01'"),
              "10 5 2 2 3 4 2 T1 C9 Mts. Cara vista 1 T|10 5 2 2 3 4 2 T1 C9 Mts. Cara vista 1 T");
    // 10 × 0.9 × 0.95 × 0.98 = 8.379. Each part's Importe must equal its TotalUnidades times
    // 8.379, within 0.02.
    const double neto = 10 * 0.9 * 0.95 * 0.98;  // price 10 less the discount and the cascades
    EXPECT_NEAR(Numero("select Importe - TotalUnidades * " + QString::number(neto, 'f', 6) +
                       " from LinVentas where Ubicacion = 'A01'"),
                0, 0.02);
    // Guards against a part with zero units and zero amount, which would also pass the check
    // above.
    EXPECT_NE(Numero("select Importe from LinVentas where Ubicacion = 'A01'"), 0);
    // AZ01 is fully served. TUBO keeps 2 of its 3 units, because C01 held 1.
    EXPECT_EQ(LineasPedido(), "0/0/0 2/0/0");
}

TEST_F(EmpresaServirUbicaciones, LaDivisionDeLineaEnElFicheroDejaServidas) {
    Linea(910101, "AZ01");
    Linea(910102, "TUBO", 3, 3, 0);
    Ubicaciones("AZ01", "A01=4 A02=10");
    // The private folder for the split file. Its permissions are checked to be owner read, write
    // and execute only, and it is checked to sit under the program's temporary folder.
    const auto carpeta = ServirUbicaciones::CarpetaPrivada();
    ASSERT_TRUE(carpeta);
    // Owner only: nothing for the group or the others.
    const QFileDevice::Permissions permisos = QFile::permissions(carpeta->path());
    EXPECT_EQ(permisos & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(permisos & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                             QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther));
    EXPECT_TRUE(carpeta->path().startsWith(core::Carpetas::temporal()));
    const QString archivo = carpeta->filePath(ServirUbicaciones::NombreArchivo);
    {
        // The split runs inside a transaction that the test commits itself, so its changes to the
        // order can be read afterwards.
        fb::TransactionGuard t(DMFactu().DataFactu);
        // It returns 2: AZ01's two location parts. TUBO has no location stock and gives no record.
        EXPECT_EQ(ServirUbicaciones::PreparaLineasUbicaciones(t, kPedido, archivo), 2);
        t.commit();
    }
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray datos = f.readAll();
    // The file holds fixed 1000-byte records, so two parts make 2000 bytes and each record is read
    // from its own slice.
    ASSERT_EQ(datos.size(), 2000);
    RegistroLineaUbicacion a, b;
    ASSERT_TRUE(RegistroLineaUbicacion::Lee(datos.left(1000), a));
    ASSERT_TRUE(RegistroLineaUbicacion::Lee(datos.mid(1000), b));
    EXPECT_EQ(a.Ubicacion + ' ' + QString::number(a.Unidades) + ' ' + QString::number(a.MetrosCuadrados),
              "A01 4 8");
    EXPECT_EQ(b.Ubicacion + ' ' + QString::number(b.Unidades) + ' ' + QString::number(b.MetrosCuadrados),
              "A02 6 12");
    EXPECT_EQ(a.Articulo, "AZ01");
    EXPECT_DOUBLE_EQ(a.Precio, 10);
    // The served units are added; the line without location stock keeps its own.
    EXPECT_EQ(LineasPedido(), "10/10/20 3/0/0");
}

TEST_F(EmpresaServirUbicaciones, FalloAMitadNoEscribeNada) {
    Linea(910101, "AZ01");
    Ubicaciones("AZ01", "A01=4 A02=10");
    // The database refuses the second line of the note: the header, the split's Servidas and
    // the first line were already written in the same run.
    empresa.ejecuta("create exception EPruebaUbicaciones 'Fallo de prueba al servir'");
    // The trigger rejects any LinVentas insert for a document that already has a line. The first
    // part goes in and the second raises the exception.
    empresa.ejecuta(
        "create trigger TPruebaUbicaciones for LinVentas before insert as begin"
        " if ((select count(*) from LinVentas where Documento = new.Documento) >= 1) then exception"
        " EPruebaUbicaciones; end");
    const QString antes = Foto();
    const pruebas::TFalloRun r =
        pruebas::Falla([&] { ServirUbicaciones::DelPrograma().GeneraAlbaranUbicaciones(kPedido, Condiciones()); });
    // Fallo without Rechazo means the run ended in a database error, not in a refusal of the
    // conditions.
    EXPECT_TRUE(r.Fallo && !r.Rechazo);
    EXPECT_TRUE(r.Mensaje.contains("Fallo de prueba al servir")) << r.Mensaje.toStdString();
    // An unchanged snapshot shows that the header, the first line, Servidas and the location stock
    // were all left as they were.
    EXPECT_EQ(Foto(), antes);
    EXPECT_TRUE(QString(DMFactu().AlbaranBusqueda).isEmpty());
    EXPECT_TRUE(Temporales().isEmpty());
}

TEST_F(EmpresaServirUbicaciones, FechaNoValidaNoEscribeNada) {
    Linea(910101, "AZ01");
    Ubicaciones("AZ01", "A01=4");
    const QString antes = Foto();
    TCondicionesServir c = Condiciones();
    // "3102" reads as 31/02, which is not a date. The run is refused with the validation message
    // before anything is written.
    c.FechaAlbaran = QStringLiteral("3102");
    const pruebas::TFalloRun r =
        pruebas::Falla([&] { ServirUbicaciones::DelPrograma().GeneraAlbaranUbicaciones(kPedido, c); });
    EXPECT_TRUE(r.Rechazo);
    EXPECT_EQ(r.Mensaje, QString::fromUtf8("Revise Condiciones de Validación ..."));
    EXPECT_EQ(Foto(), antes);
}

class EmpresaServirUbicacionesVentana : public EmpresaServirUbicaciones {
protected:
    void SetUp() override {
        EmpresaServirUbicaciones::SetUp();
        Linea(910101, "AZ01");
        Ubicaciones("AZ01", "A01=4 A02=10");
        // The screen's order dataset is reopened on the test order alone; 910001 is kPedido.
        fb::DataSet& c = DMPedidos().FCabPedidosVentas;
        c.close();
        c.selectSql = {QStringLiteral("select * from CabPedidosVentas where Documento = 910001")};
        c.open();
    }
};

TEST_F(EmpresaServirUbicacionesVentana, ConLasTeclasSeEligePorUbicacionesYSeGenera) {
    THALBARANARPEDIDOS w;
    w.PreparaPedidoVentas();
    w.show();
    // "Por Ubicaciones" must be the last entry, because the test reaches it with three Down keys
    // from the first one.
    ASSERT_EQ(w.CCompleto->findText("Por Ubicaciones"), w.CCompleto->count() - 1);
    w.EFechaAlbaran->setFocus();
    QTest::keyClicks(w.EFechaAlbaran, "1503");
    w.CCompleto->setFocus();
    // Completo, Parcial, No Servir, Por Ubicaciones.
    for (int i = 0; i < 3; ++i) QTest::keyClick(w.CCompleto, Qt::Key_Down);
    EXPECT_EQ(w.CCompleto->currentText(), "Por Ubicaciones");
    pruebas::Captura(w, QStringLiteral("THALBARANARPEDIDOS_ubicaciones"));
    w.BGenerar->setFocus();
    // Space on the focused button triggers it, as a user would.
    QTest::keyClick(w.BGenerar, Qt::Key_Space);
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(LineasNota(), "A01:4:8 A02:6:12");
    // After the screen's run AlbaranBusqueda holds the new note, unlike the business-layer run
    // above, which leaves it empty.
    EXPECT_EQ(QString(DMFactu().AlbaranBusqueda), "000001");
    // The stock taken leaves the locations.
    EXPECT_EQ(Texto("select list( CodigoUbicacion || '=' || cast( Unidades as integer ), ' ' ) from ( select *"
                    " from Ubicaciones order by Primario )"),
              "A01=0 A02=4");
}

TEST_F(EmpresaServirUbicacionesVentana, UnFalloSeMuestraYLaVentanaSigue) {
    empresa.ejecuta("create exception EPruebaUbicaciones 'Fallo de prueba al servir'");
    // This trigger rejects every line insert, so the run fails on the note's first line.
    empresa.ejecuta("create trigger TPruebaUbicaciones for LinVentas before insert as begin"
                    " exception EPruebaUbicaciones; end");
    THALBARANARPEDIDOS w;
    w.PreparaPedidoVentas();
    w.show();
    w.EFechaAlbaran->setText("1503");
    w.CCompleto->setCurrentIndex(w.CCompleto->findText("Por Ubicaciones"));
    w.BGenerarClick();
    // Exactly one message, an error that carries the database's text. The dialog stays visible, is
    // not accepted, and no note header is left.
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes[0].tipo, core::TipoMensaje::Error);
    EXPECT_TRUE(mensajes->mensajes[0].texto.contains("Fallo de prueba al servir"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_EQ(Numero("select count(*) from CabVentas"), 0);
}

}  // namespace
