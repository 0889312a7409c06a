// The option loaders: company items of "Configuracion" copied into the option records, each cut
// or converted to its kind; and the ticket override keys, kept only as hashes.
#include <gtest/gtest.h>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaOpcionesTest : public pruebas::ConModulosEmpresa {
protected:
    // The item's only row: written for the user given, every other row of the item removed.
    void Pon(const QString& item, const QString& valor, const QString& usuario = "SYSDBA") {
        Borra(item);
        fb::Transaction tr(&empresa.db());
        tr.start();
        fb::Statement st(&empresa.db(), &tr);
        st.setSql("insert into Configuracion (Usuario, CodigoItem, ValorItem) values (:U, :I, :V)");
        st.param("U").setString(usuario);
        st.param("I").setString(item);
        st.param("V").setString(valor);
        st.execQuery();
        tr.commit();
    }
    void Borra(const QString& item) {
        fb::Transaction tr(&empresa.db());
        tr.start();
        fb::Statement st(&empresa.db(), &tr);
        st.setSql("delete from Configuracion where upper(CodigoItem) = :I");
        st.param("I").setString(item.toUpper());
        st.execQuery();
        tr.commit();
    }

    // As the start-up does it: the parameter table opened, every loader in order, closed.
    static void CargaTodo() {
        TDMFactu& f = DMFactu();
        if (!f.Aplicacion) f.Aplicacion = std::make_unique<TIBAplicacion>(f.FConfiguracion);
        f.Aplicacion->AbreConfiguracion();
        f.CargaOpcionesVentas();
        f.CargaOpcionesCompras();
        f.CargaParametrosTextil();
        f.CargaParametrosFabricacion();
        f.CargaParametrosProtesis();
        f.Aplicacion->CierraConfiguracion();
    }
};

const QString kSi = QStringLiteral("Si");
const QString kNo = QStringLiteral("No");

TEST_F(EmpresaOpcionesTest, UnaEmpresaNuevaEmpiezaConLosValoresDeSusDatosIniciales) {
    // Without a reader made by the connection, the loaders make their own.
    DMFactu().Aplicacion.reset();
    DMFactu().CargaOpcionesVentas();
    DMFactu().CargaOpcionesCompras();

    for (const auto* v : {&OpVentas().NombreArticuloLV, &OpVentas().ParadaLV, &OpCompras().AlbaranCC,
                          &OpCompras().NombreArticuloLC, &OpCompras().ParadaLC})
        EXPECT_EQ(v->texto(), kSi);
    for (const auto* v : {&OpVentas().FormaPagoCV, &OpVentas().TicketCV, &OpVentas().CantidadLV, &OpCompras().CostesLC})
        EXPECT_EQ(v->texto(), kNo);
    EXPECT_EQ(OpVentas().CtaTpvCV.texto(), "430999999");
    EXPECT_EQ(OpVentas().AcumularLV.texto(), "No Acumular");
    for (const auto* v :
         {&OpVentas().SerieTPVFraCV, &OpVentas().OperacionCantidadLV, &OpCompras().OperacionUnidadesCLC})
        EXPECT_TRUE(v->texto().isEmpty());
    // Absent from the starting data: empty, off or 0.
    EXPECT_TRUE(OpVentas().NumeroMesasCV.texto().isEmpty());
    EXPECT_TRUE(OpVentas().MesasTactilCV.texto().isEmpty());
    EXPECT_EQ(OpVentas().DepartamentoCV, 0);
    EXPECT_TRUE(OpVentas().ClaveBorraTicketCV.isEmpty());
    // Not the "No" of the cost-lines switch: that would become the article of the lines.
    EXPECT_TRUE(OpCompras().ArticuloCostesLC.texto().isEmpty());
    EXPECT_TRUE(mensajes->mensajes.empty());
}

TEST_F(EmpresaOpcionesTest, CadaValorSeGuardaSegunSuClase) {
    using Lee = std::function<QString()>;
    const auto texto = [](const auto& v) { return Lee([&v] { return v.texto(); }); };
    const auto numero = [](const auto& v) { return Lee([&v] { return QString::number(v); }); };
    struct Caso {
        const char* item;
        QString valor;
        Lee leido;
        QString esperado;
        QString usuario = "SYSDBA";
    };
    const Caso casos[] = {
        // Switches are copied as stored: consumers compare with "Si" exactly.
        {"TicketCV", "si", texto(OpVentas().TicketCV), "si"},
        {"TicketCV", "SI", texto(OpVentas().TicketCV), "SI"},
        {"MesasTactilCV", "Sin mesas", texto(OpVentas().MesasTactilCV), "Si"},
        // Texts keep what their width holds.
        {"NumeroMesasCV", "120", texto(OpVentas().NumeroMesasCV), "12"},
        {"SerieAsientoCV", "AB", texto(OpVentas().SerieAsientoCV), "A"},
        {"CtaTpvCV", "4300000012", texto(OpVentas().CtaTpvCV), "430000001"},
        {"FamiliaPrensaCV", QString(300, 'F'), texto(OpVentas().FamiliaPrensaCV), QString(255, 'F')},
        {"ObservacionesCC", "Si", texto(OpCompras().ObservacionesCC), "S"},
        {"OrdenPermanenteFA", "1234567", texto(OpModulos().OrdenPermanenteFA), "123456"},
        {"ManoObraFA", "MANO-OBRA-DE-TALLER-1", texto(OpModulos().ManoObraFA), "MANO-OBRA-DE-TALLER-"},
        // Integers and reals through the system's conversions.
        {"DepartamentoCV", "1.234", numero(OpVentas().DepartamentoCV), "1234"},
        {"DepartamentoCV", "", numero(OpVentas().DepartamentoCV), "0"},
        {"AnchoTextosLV", " 40 ", numero(OpVentas().AnchoTextosLV), "40"},
        {"RetencionCunicultorLC", "2,5", numero(OpCompras().RetencionCunicultorLC), "2.5"},
        {"RetencionCunicultorLC", "2%", numero(OpCompras().RetencionCunicultorLC), "0"},
        {"SaldoInicialCajaTX", "1.500,75", numero(OpModulos().SaldoInicialCajaTX), "1500.75"},
        {"DescuentoPromocionTX", "10%", numero(OpModulos().DescuentoPromocionTX), "0"},
        // Trade-module integers are 16-bit: a larger number keeps its low 16 bits.
        {"CopiasFacturaPR", "40000", numero(OpModulos().CopiasFacturaPR), "-25536"},
        {"CopiasOrdenPR", "3", numero(OpModulos().CopiasOrdenPR), "3"},
        {"HoraIniFA", "", numero(OpModulos().HoraIniFA), "0"},
        // Items with a rule of their own.
        {"CanonLV", "Si", texto(OpCompras().CanonLC), "Si"},
        {"CostesLC", "Si", texto(OpCompras().ArticuloCostesLC), ""},
        {"ArticuloGastosLC", "GASTOSCOMPRA", texto(OpCompras().ArticuloCostesLC), "GASTOSCOMPRA"},
        // The form's item name; the field keeps one character.
        {"AgruparPagaresCC", "Si", texto(OpCompras().AgruparPagaresCC), "S"},
        // The configuration form's line switch of expiry dates reaches the sales screens.
        {"FechasCaducidadLV", "Si", texto(OpVentas().FechasCaducidadCV), "Si"},
        // Company rows are read whatever the case of the user or the item; a row of another user
        // serves only when the company has none.
        {"zonaventacv", "Si", texto(OpVentas().ZonaVentaCV), "Si", "sysdba"},
        {"TextilTX", "Si", texto(OpModulos().TextilTX), "Si", "PUESTO1"},
        {"EscandalloVentasFa", "Si", texto(OpModulos().EscandalloVentasFa), "Si"},
        {"SerieOrdenPr", "OR", texto(OpModulos().SerieOrdenPr), "O"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.item + QStringLiteral(" = ") + c.valor).toStdString());
        Pon(c.item, c.valor, c.usuario);
        CargaTodo();
        EXPECT_EQ(c.leido(), c.esperado);
    }
}

TEST_F(EmpresaOpcionesTest, LaFilaDeLaEmpresaGanaALaDeUnUsuario) {
    Pon("PantallaTactilCV", "No");
    fb::Transaction tr(&empresa.db());
    tr.start();
    fb::Statement st(&empresa.db(), &tr);
    st.setSql("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('PEPE', 'PANTALLATACTILCV', 'Si')");
    st.execQuery();
    tr.commit();
    CargaTodo();
    EXPECT_EQ(OpVentas().PantallaTactilCV.texto(), kNo);
}

TEST_F(EmpresaOpcionesTest, SinFilasDeConfiguracionTodoQuedaVacio) {
    for (const char* item : {"TicketCV", "ObservacionesLV", "AlbaranCC", "NumeroEtiquetasLC", "CanonLV",
                             "BuscaCodigosLV", "PistolaScanerFA", "ValesTX", "ConservaPacientesPr"})
        Pon(item, kSi);
    Pon("DepartamentoCC", "7");
    Pon("RetencionCunicultorLC", "1,5");
    Pon("CadenciaAlmacenPR", "4");
    Pon("ClaveTotalTicketCV", "999");
    CargaTodo();
    ASSERT_EQ(OpVentas().TicketCV.texto(), kSi);
    ASSERT_EQ(OpCompras().BuscaCodigosLC.texto(), kSi);

    empresa.ejecuta("delete from Configuracion");
    CargaTodo();
    for (const auto* v : {&OpVentas().TicketCV, &OpVentas().ObservacionesLV, &OpCompras().AlbaranCC,
                          &OpCompras().NumeroEtiquetasLC, &OpCompras().CanonLC, &OpCompras().BuscaCodigosLC,
                          &OpModulos().PistolaScanerFA, &OpModulos().ValesTX, &OpVentas().NombreArticuloLV})
        EXPECT_TRUE(v->texto().isEmpty());
    EXPECT_TRUE(OpModulos().ConservaPacientesPr.texto().isEmpty());
    EXPECT_TRUE(OpVentas().CtaTpvCV.texto().isEmpty());
    EXPECT_TRUE(OpVentas().AcumularLV.texto().isEmpty());
    EXPECT_TRUE(OpVentas().ClaveTotalTicketCV.isEmpty());
    EXPECT_EQ(OpCompras().DepartamentoCC, 0);
    EXPECT_EQ(OpCompras().RetencionCunicultorLC, 0.0);
    EXPECT_EQ(OpModulos().CadenciaAlmacenPR, 0);
}

TEST_F(EmpresaOpcionesTest, BuscaCodigosDeComprasSigueAlDeVentasEnCadaCarga) {
    Pon("BuscaCodigosLV", kSi);
    CargaTodo();
    EXPECT_EQ(OpCompras().BuscaCodigosLC.texto(), kSi);
    Pon("BuscaCodigosLV", kNo);
    CargaTodo();
    EXPECT_EQ(OpCompras().BuscaCodigosLC.texto(), kNo);
}

TEST_F(EmpresaOpcionesTest, LasClavesDeTicketSoloSeGuardanCifradas) {
    // Stored in clear by an older parameters form: the variable holds a hash, not the key.
    Pon("ClaveBorraTicketCV", "Borra1234");
    // Stored already hashed: kept as it is.
    const QString cifrada = CifraClaveTicket("Total");
    Pon("ClaveTotalTicketCV", cifrada);
    CargaTodo();
    EXPECT_FALSE(OpVentas().ClaveBorraTicketCV.contains("Borra1234"));
    EXPECT_TRUE(OpVentas().ClaveBorraTicketCV.startsWith("$argon2id$"));
    EXPECT_TRUE(ClaveTicketCorrecta("Borra1234", OpVentas().ClaveBorraTicketCV));
    EXPECT_TRUE(ClaveTicketCorrecta("BORRA1234", OpVentas().ClaveBorraTicketCV));  // compared in capitals
    EXPECT_FALSE(ClaveTicketCorrecta("Borra123", OpVentas().ClaveBorraTicketCV));
    EXPECT_EQ(OpVentas().ClaveTotalTicketCV, cifrada);
    EXPECT_TRUE(ClaveTicketCorrecta("Total", OpVentas().ClaveTotalTicketCV));

    // A key wider than its 20 characters counts by its first 20, as the key edit holds them.
    Pon("ClaveBorraTicketCV", "12345678901234567890XYZ");
    CargaTodo();
    EXPECT_TRUE(ClaveTicketCorrecta("12345678901234567890", OpVentas().ClaveBorraTicketCV));
    EXPECT_FALSE(ClaveTicketCorrecta("12345678901234567890XYZ", OpVentas().ClaveBorraTicketCV));
}

TEST(ClaveTicketTest, CifradoConSalYSinClaveNoHayAcierto) {
    const QString a = CifraClaveTicket("1111");
    const QString b = CifraClaveTicket("1111");
    EXPECT_NE(a, b);  // a fresh salt each time
    EXPECT_TRUE(EsClaveTicketCifrada(a));
    EXPECT_TRUE(ClaveTicketCorrecta("1111", a) && ClaveTicketCorrecta("1111", b));
    EXPECT_EQ(CifraClaveTicket(a), a);
    EXPECT_TRUE(a.startsWith("$argon2id$")) << a.toStdString();
    // The earlier form ("Total": "#", salt 00..0B, 10000 rounds of SHA-256 over the key as typed)
    // still checks as it was typed (hashed as typed: "TOTAL" is another key).
    const QString anterior = "#AAECAwQFBgcICQoLJb9wWtSbsbbUcLWyRfgeOejs9dnTQXhy0pIpK4wl0qo";
    EXPECT_TRUE(EsClaveTicketCifrada(anterior));
    EXPECT_EQ(CifraClaveTicket(anterior), anterior);
    EXPECT_TRUE(ClaveTicketCorrecta("Total", anterior));
    for (const char* t : {"Tota", "Total ", "", "TOTAL"}) EXPECT_FALSE(ClaveTicketCorrecta(t, anterior)) << t;
    // No key set, or a stored text that is not a hash, accepts nothing, not even itself.
    for (const QString& guardada : {QString(), QStringLiteral("1111"), a.left(a.size() - 1)}) {
        EXPECT_FALSE(EsClaveTicketCifrada(guardada));
        EXPECT_FALSE(ClaveTicketCorrecta("", guardada));
        EXPECT_FALSE(ClaveTicketCorrecta(guardada, guardada));
    }
}

}  // namespace
