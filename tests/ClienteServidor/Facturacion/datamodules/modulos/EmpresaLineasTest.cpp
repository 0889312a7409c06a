// Line amounts on a company database: a sales line worked out as it is posted and stored with its
// header's key, a purchase line worked out whichever purchase dataset posts, the family lookup of
// aggregates and the tile measures read from the article.
#include <gtest/gtest.h>

#include <cmath>

#include "ClienteServidor/Facturacion/datamodules/modulos/FormatosNumericos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Fixture for the line-amount tests. Its helpers read a posted value back from the database, or a
// field of a dataset's current record.
class EmpresaLineasTest : public pruebas::ConModulosEmpresa {
protected:
    // The number in the first row of a query on the test's own connection; NaN when no row.
    double Numero(const QString& sql) {
        // The read uses its own transaction on the test's connection, started and committed here,
        // so it never touches the modules' transactions.
        fb::Transaction tr(&empresa.db());
        tr.start();
        fb::Statement st(&empresa.db(), &tr);
        st.setSql(sql);
        st.execQuery();
        // NaN for a missing row makes any EXPECT_DOUBLE_EQ on it fail, where 0 could match a real
        // amount.
        const double v = st.eof() ? std::nan("") : st.field(0).asDouble();
        st.close();
        tr.commit();
        return v;
    }

    static double Campo(const fb::DataSet& d, const char* campo) {
        // Reads the current record, posted or not, so values worked out before a post can be
        // checked.
        return d.fieldByName(QLatin1String(campo)).asFloat();
    }
};

TEST_F(EmpresaLineasTest, LineaVentasSeCalculaAlGrabarseYTomaLaCabecera) {
    // With CantidadLV on and the operation '*', TotalUnidades is Unidades times Cantidad, here 2 ×
    // 3 = 6.
    OpVentas().CantidadLV = QStringLiteral("Si");
    OpVentas().OperacionCantidadLV = QStringLiteral("*");
    Formatos().TipoPicturePrecioLV = tpDecimal2;
    Formatos().DecimalImporteLV = 0;
    empresa.ejecuta("insert into CabVentas (Documento, Periodo, Albaran) values (900001, '2026', 'A90001')");
    empresa.ejecuta("insert into CabVentas (Documento, Periodo, Albaran) values (900002, '2026', 'A90002')");

    TDMFactu& f = DMFactu();
    // Only the two test headers are loaded, ordered by Documento, so the header current at the
    // first post is 900001.
    f.FCabVentas.selectSql = QStringList{"select * from CabVentas where Documento >= 900001 order by Documento"};
    f.FCabVentas.Abre();
    ASSERT_TRUE(f.FCabVentas.active());
    f.FLinVentas.Abre();
    ASSERT_TRUE(f.FLinVentas.active());
    f.FLinVentas.append();
    f.FLinVentas.fieldByName("Primario").setFloat(800001);
    f.FLinVentas.fieldByName("Periodo").setString("2026");
    f.FLinVentas.fieldByName("Unidades").setFloat(2);
    f.FLinVentas.fieldByName("Cantidad").setFloat(3);
    f.FLinVentas.fieldByName("Precio").setFloat(10);
    f.FLinVentas.fieldByName("Descuento").setFloat(10);
    f.FLinVentas.fieldByName("DtoCascada1").setFloat(5);
    f.FLinVentas.fieldByName("Iva").setFloat(21);
    f.FLinVentas.fieldByName("TantoRetencion").setFloat(15);
    // Graba works out the amounts. 6 × 10 = 60, less 10% is 54, and less the 5% cascade discount
    // is an Importe of 51.3. 21% VAT on that is 10.773, rounded to 10.77, for a total of 62.07.
    // The 15% retention on 51.3 is 7.695, rounded to 7.7.
    f.FLinVentas.Graba();
    // Stops on any message and prints its texts, so a failed post shows why.
    ASSERT_TRUE(mensajes->mensajes.empty()) << qPrintable(mensajes->textos().join('\n'));

    EXPECT_EQ(Formatos().DecimalImporteLV, 2);  // 0 in the settings is taken as 2, and stays so
    EXPECT_DOUBLE_EQ(Numero("select Documento from LinVentas where Primario = 800001"), 900001);
    EXPECT_DOUBLE_EQ(Numero("select TotalUnidades from LinVentas where Primario = 800001"), 6);
    EXPECT_DOUBLE_EQ(Numero("select Importe from LinVentas where Primario = 800001"), 51.3);
    EXPECT_DOUBLE_EQ(Numero("select CuotaIva from LinVentas where Primario = 800001"), 10.77);
    EXPECT_DOUBLE_EQ(Numero("select Total from LinVentas where Primario = 800001"), 62.07);
    // 10.89 matches the price after the 10% discount, 9, with 21% VAT added.
    EXPECT_DOUBLE_EQ(Numero("select PrecioConIva from LinVentas where Primario = 800001"), 10.89);
    EXPECT_DOUBLE_EQ(Numero("select TotalIvaIncluido from LinVentas where Primario = 800001"), 62.07);
    EXPECT_DOUBLE_EQ(Numero("select Retencion from LinVentas where Primario = 800001"), 7.7);

    // Posted again in edit state with another header current: the line keeps its own header
    // and its amounts follow the new units.
    f.FCabVentas.last();
    f.FLinVentas.edit();
    f.FLinVentas.fieldByName("Unidades").setFloat(4);
    f.FLinVentas.Graba();
    EXPECT_DOUBLE_EQ(Numero("select Documento from LinVentas where Primario = 800001"), 900001);
    // Four units give 4 × 3 = 12 total units, and 120 less 10% and then 5% is 102.6.
    EXPECT_DOUBLE_EQ(Numero("select Importe from LinVentas where Primario = 800001"), 102.6);

    // Browsing, nothing is worked out or written.
    f.CalculaLineaVentas(f.FLinVentas);
    EXPECT_EQ(f.FLinVentas.state(), fb::DataSetState::Browse);
    EXPECT_DOUBLE_EQ(Campo(f.FLinVentas, "TotalUnidades"), 12);
}

TEST_F(EmpresaLineasTest, AridosConPorteLeenLaFamiliaDelArticulo) {
    OpVentas().AridosCV = QStringLiteral("Si");
    OpVentas().FamiliaGranelCV = QStringLiteral("GRANEL");
    empresa.ejecuta(
        "insert into Articulos (CodigoArticulos, Denominacion, Familia) values ('ARENA', 'Arena', 'GRANEL')");
    empresa.ejecuta("insert into Articulos (CodigoArticulos, Denominacion, Familia) values ('SACO', 'Saco', 'SACOS')");
    TDMFactu& f = DMFactu();
    f.FLinVentas.Abre();
    ASSERT_TRUE(f.FLinVentas.active());
    // ARENA belongs to the bulk family, so the 10% discount covers price and carriage: 5 × (10 +
    // 1) = 55, less 10%, is 49.50. For SACO only the goods are discounted: 50 less 10% is 45, plus
    // 5 × 1 carriage, is 50.00.
    for (auto [articulo, importe] : {std::pair{"ARENA", 49.50}, std::pair{"SACO", 50.00}}) {
        f.FLinVentas.append();
        f.FLinVentas.fieldByName("Articulo").setString(QString::fromLatin1(articulo));
        f.FLinVentas.fieldByName("Unidades").setFloat(5);
        f.FLinVentas.fieldByName("Precio").setFloat(10);
        f.FLinVentas.fieldByName("PrecioPorte").setFloat(1);
        f.FLinVentas.fieldByName("Descuento").setFloat(10);
        f.CalculaLineaVentas(f.FLinVentas);
        EXPECT_DOUBLE_EQ(Campo(f.FLinVentas, "Importe"), importe) << articulo;
        // Cancelled so each article starts from a fresh append and nothing is posted.
        f.FLinVentas.cancel();
    }
}

TEST_F(EmpresaLineasTest, LineaComprasDesdeCualquieraDeSusConjuntos) {
    TAp().Cunicultor = QStringLiteral("Si");
    empresa.ejecuta("insert into CabCompras (Documento, Periodo) values (910001, '2026')");
    TDMFactu& f = DMFactu();
    f.FCabCompras.selectSql = QStringList{"select * from CabCompras where Documento = 910001"};
    f.FCabCompras.Abre();
    f.FLinCompras.Abre();
    f.FTemLinCompras.Abre();
    ASSERT_TRUE(f.FCabCompras.active() && f.FLinCompras.active() && f.FTemLinCompras.active());

    f.FLinCompras.append();
    f.FLinCompras.fieldByName("Unidades").setFloat(100);
    f.FLinCompras.fieldByName("Precio").setFloat(3);
    f.FLinCompras.fieldByName("TantoRetencion").setFloat(2);
    // FTemLinCompras holds its own record in insert state while FLinCompras holds another, to show
    // which record the shared calculation writes to.
    f.FTemLinCompras.append();
    f.FTemLinCompras.fieldByName("Unidades").setFloat(7);
    // The other purchase dataset posting works out the current line of FLinCompras.
    ASSERT_TRUE(f.FTemLinCompras.beforePost);
    // The handler is called directly instead of through a post, so neither record reaches the
    // database.
    f.FTemLinCompras.beforePost(f.FTemLinCompras);
    // Documento comes from the open header, 910001, and Importe is 100 × 3 = 300. Both are written
    // to FLinCompras, while the posting dataset's own fields stay null.
    EXPECT_DOUBLE_EQ(Campo(f.FLinCompras, "Documento"), 910001);
    EXPECT_DOUBLE_EQ(Campo(f.FLinCompras, "Importe"), 300);
    EXPECT_DOUBLE_EQ(Campo(f.FLinCompras, "Retencion"), 2);  // per unit: a rabbit farmer's
    EXPECT_TRUE(f.FTemLinCompras.fieldByName("Importe").isNull());
    EXPECT_TRUE(f.FTemLinCompras.fieldByName("Documento").isNull());
    f.FTemLinCompras.cancel();
    f.FLinCompras.cancel();
}

TEST_F(EmpresaLineasTest, MedidasDelArticuloDeLaLinea) {
    empresa.ejecuta(
        "insert into Articulos (CodigoArticulos, Denominacion, PiezasMetro, PiezasCaja, CajasPalet, Peso)"
        " values ('AZ3030', 'Azulejo', 11.11, 10, 50, 20)");
    TDMFactu& f = DMFactu();
    TDMPedidos& p = DMPedidos();
    f.FLinVentas.Abre();
    p.FLinPedidosVentas.Abre();
    ASSERT_TRUE(f.FLinVentas.active() && p.FLinPedidosVentas.active());

    // origen picks the line dataset: 0 is FLinVentas and 1 is FLinPedidosVentas, while 2 matches
    // neither.
    struct Caso {
        quint8 origen;
        fb::DataSet* linea;
        const char* articulo;
        bool medidas;
    };
    const Caso casos[] = {
        {0, &f.FLinVentas, "AZ3030", true},
        {1, &p.FLinPedidosVentas, "AZ3030", true},
        {0, &f.FLinVentas, "NOEXISTE", false},  // no article: nothing written
        {2, &f.FLinVentas, "AZ3030", false},    // no such origin
    };
    for (const Caso& c : casos) {
        fb::DataSet& l = *c.linea;
        l.append();
        l.fieldByName("Articulo").setString(QString::fromLatin1(c.articulo));
        l.fieldByName("Factor").setString("Mts.");
        l.fieldByName("MetrosCuadrados").setFloat(10);
        // Only the origin is passed, so the calculation works on the current record of that
        // origin's dataset, which must be the one just appended.
        DMProcesos().CalculaMedidasLinea(c.origen);
        if (c.medidas) {
            // 10 square metres × 11.11 pieces per metre is 111.1 pieces. Over 10 per box that is
            // 11.11 boxes, and over 50 boxes per palet it is 0.2222, rounded to 0.22. The weight
            // is 11.11 × 20 = 222.2.
            EXPECT_DOUBLE_EQ(Campo(l, "Piezas"), 111.10) << int(c.origen);
            EXPECT_DOUBLE_EQ(Campo(l, "Cajas"), 11.11) << int(c.origen);
            EXPECT_DOUBLE_EQ(Campo(l, "Palets"), 0.22) << int(c.origen);
            EXPECT_DOUBLE_EQ(Campo(l, "Peso"), 222.20) << int(c.origen);
        } else {
            for (const char* campo : {"Piezas", "Cajas", "Palets", "Peso"})
                EXPECT_TRUE(l.fieldByName(campo).isNull()) << c.articulo << " " << int(c.origen) << " " << campo;
        }
        l.cancel();
    }
    // The lookup leaves no transaction behind.
    EXPECT_FALSE(f.FArticulos.TRSQLInterno.active());
}

}  // namespace
