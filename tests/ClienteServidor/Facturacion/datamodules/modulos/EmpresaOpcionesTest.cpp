// The option loaders: company items of "Configuracion" copied into the option variables, each cut
// or converted to its kind; and the ticket override keys, kept only as hashes.
#include <functional>
#include <gtest/gtest.h>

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

namespace {

class EmpresaOpcionesTest : public ::testing::Test {
protected:
    void SetUp() override {
        TAp() = TRegistroAp{};
        core::Reloj::fija(QDateTime(QDate(2026, 3, 5), QTime(12, 0)));
        auto registro = std::make_unique<core::RegistroMensajes>();
        mensajes = registro.get();
        core::ServicioMensajes::instala(std::move(registro));
        modulos = std::make_unique<ModulosDatos>();
        fb::Attachment& db = DMFactu().DataFactu;
        db.setDatabaseName(empresa.ruta());
        pruebas::credencialesPrueba(db);
        db.connect();
    }
    void TearDown() override {
        modulos.reset();
        core::Reloj::libera();
        TAp() = TRegistroAp{};
    }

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

    pruebas::EmpresaPrueba empresa;
    core::RegistroMensajes* mensajes = nullptr;
    std::unique_ptr<ModulosDatos> modulos;
};

const QString kSi = QStringLiteral("Si");
const QString kNo = QStringLiteral("No");

TEST_F(EmpresaOpcionesTest, UnaEmpresaNuevaEmpiezaConLosValoresDeSusDatosIniciales) {
    // Without a reader made by the connection, the loaders make their own.
    DMFactu().Aplicacion.reset();
    DMFactu().CargaOpcionesVentas();
    DMFactu().CargaOpcionesCompras();

    for (const auto* v : {&NombreArticuloLV, &ParadaLV, &AlbaranCC, &NombreArticuloLC, &ParadaLC})
        EXPECT_EQ(v->texto(), kSi);
    for (const auto* v : {&FormaPagoCV, &TicketCV, &CantidadLV, &CostesLC}) EXPECT_EQ(v->texto(), kNo);
    EXPECT_EQ(CtaTpvCV.texto(), "430000001");
    EXPECT_EQ(AcumularLV.texto(), "No Acumular");
    for (const auto* v : {&SerieTPVFraCV, &OperacionCantidadLV, &OperacionUnidadesCLC}) EXPECT_TRUE(v->texto().isEmpty());
    // Absent from the starting data: empty, off or 0.
    EXPECT_TRUE(NumeroMesasCV.texto().isEmpty());
    EXPECT_TRUE(MesasTactilCV.texto().isEmpty());
    EXPECT_EQ(DepartamentoCV, 0);
    EXPECT_TRUE(ClaveBorraTicketCV.isEmpty());
    // Not the "No" of the cost-lines switch: that would become the article of the lines.
    EXPECT_TRUE(ArticuloCostesLC.texto().isEmpty());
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
        {"TicketCV", "si", texto(TicketCV), "si"},
        {"TicketCV", "SI", texto(TicketCV), "SI"},
        {"MesasTactilCV", "Sin mesas", texto(MesasTactilCV), "Si"},
        // Texts keep what their width holds.
        {"NumeroMesasCV", "120", texto(NumeroMesasCV), "12"},
        {"SerieAsientoCV", "AB", texto(SerieAsientoCV), "A"},
        {"CtaTpvCV", "4300000012", texto(CtaTpvCV), "430000001"},
        {"FamiliaPrensaCV", QString(300, 'F'), texto(FamiliaPrensaCV), QString(255, 'F')},
        {"ObservacionesCC", "Si", texto(ObservacionesCC), "S"},
        {"OrdenPermanenteFA", "1234567", texto(OrdenPermanenteFA), "123456"},
        {"ManoObraFA", "MANO-OBRA-DE-TALLER-1", texto(ManoObraFA), "MANO-OBRA-DE-TALLER-"},
        // Integers and reals through the system's conversions.
        {"DepartamentoCV", "1.234", numero(DepartamentoCV), "1234"},
        {"DepartamentoCV", "", numero(DepartamentoCV), "0"},
        {"AnchoTextosLV", " 40 ", numero(AnchoTextosLV), "40"},
        {"RetencionCunicultorLC", "2,5", numero(RetencionCunicultorLC), "2.5"},
        {"RetencionCunicultorLC", "2%", numero(RetencionCunicultorLC), "0"},
        {"SaldoInicialCajaTX", "1.500,75", numero(SaldoInicialCajaTX), "1500.75"},
        {"DescuentoPromocionTX", "10%", numero(DescuentoPromocionTX), "0"},
        // Trade-module integers are 16-bit: a larger number keeps its low 16 bits.
        {"CopiasFacturaPR", "40000", numero(CopiasFacturaPR), "-25536"},
        {"CopiasOrdenPR", "3", numero(CopiasOrdenPR), "3"},
        {"HoraIniFA", "", numero(HoraIniFA), "0"},
        // Items with a rule of their own.
        {"CanonLV", "Si", texto(CanonLC), "Si"},
        {"CostesLC", "Si", texto(ArticuloCostesLC), ""},
        {"ArticuloCostesLC", "GASTOSCOMPRA", texto(ArticuloCostesLC), "GASTOSCOMPRA"},
        // Company rows are read whatever the case of the user or the item; a row of another user
        // serves only when the company has none.
        {"zonaventacv", "Si", texto(ZonaVentaCV), "Si", "sysdba"},
        {"TextilTX", "Si", texto(TextilTX), "Si", "PUESTO1"},
        {"EscandalloVentasFa", "Si", texto(EscandalloVentasFa), "Si"},
        {"SerieOrdenPr", "OR", texto(SerieOrdenPr), "O"},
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
    EXPECT_EQ(PantallaTactilCV.texto(), kNo);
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
    ASSERT_EQ(TicketCV.texto(), kSi);
    ASSERT_EQ(BuscaCodigosLC.texto(), kSi);

    empresa.ejecuta("delete from Configuracion");
    CargaTodo();
    for (const auto* v : {&TicketCV, &ObservacionesLV, &AlbaranCC, &NumeroEtiquetasLC, &CanonLC, &BuscaCodigosLC,
                          &PistolaScanerFA, &ValesTX, &NombreArticuloLV})
        EXPECT_TRUE(v->texto().isEmpty());
    EXPECT_TRUE(ConservaPacientesPr.texto().isEmpty());
    EXPECT_TRUE(CtaTpvCV.texto().isEmpty());
    EXPECT_TRUE(AcumularLV.texto().isEmpty());
    EXPECT_TRUE(ClaveTotalTicketCV.isEmpty());
    EXPECT_EQ(DepartamentoCC, 0);
    EXPECT_EQ(RetencionCunicultorLC, 0.0);
    EXPECT_EQ(CadenciaAlmacenPR, 0);
}

TEST_F(EmpresaOpcionesTest, BuscaCodigosDeComprasSigueAlDeVentasEnCadaCarga) {
    Pon("BuscaCodigosLV", kSi);
    CargaTodo();
    EXPECT_EQ(BuscaCodigosLC.texto(), kSi);
    Pon("BuscaCodigosLV", kNo);
    CargaTodo();
    EXPECT_EQ(BuscaCodigosLC.texto(), kNo);
}

TEST_F(EmpresaOpcionesTest, LasClavesDeTicketSoloSeGuardanCifradas) {
    // Stored in clear by an older parameters form: the variable holds a hash, not the key.
    Pon("ClaveBorraTicketCV", "Borra1234");
    // Stored already hashed: kept as it is.
    const QString cifrada = CifraClaveTicket("Total");
    Pon("ClaveTotalTicketCV", cifrada);
    CargaTodo();
    EXPECT_FALSE(ClaveBorraTicketCV.contains("Borra1234"));
    EXPECT_TRUE(ClaveTicketCorrecta("Borra1234", ClaveBorraTicketCV));
    EXPECT_FALSE(ClaveTicketCorrecta("borra1234", ClaveBorraTicketCV));
    EXPECT_FALSE(ClaveTicketCorrecta("Borra123", ClaveBorraTicketCV));
    EXPECT_EQ(ClaveTotalTicketCV, cifrada);
    EXPECT_TRUE(ClaveTicketCorrecta("Total", ClaveTotalTicketCV));

    // A key wider than its 20 characters counts by its first 20, as the key edit holds them.
    Pon("ClaveBorraTicketCV", "12345678901234567890XYZ");
    CargaTodo();
    EXPECT_TRUE(ClaveTicketCorrecta("12345678901234567890", ClaveBorraTicketCV));
    EXPECT_FALSE(ClaveTicketCorrecta("12345678901234567890XYZ", ClaveBorraTicketCV));
}

TEST(ClaveTicketTest, CifradoConSalYSinClaveNoHayAcierto) {
    const QString a = CifraClaveTicket("1111");
    const QString b = CifraClaveTicket("1111");
    EXPECT_NE(a, b);  // a fresh salt each time
    EXPECT_TRUE(EsClaveTicketCifrada(a));
    EXPECT_TRUE(ClaveTicketCorrecta("1111", a) && ClaveTicketCorrecta("1111", b));
    EXPECT_EQ(CifraClaveTicket(a), a);
    // No key set, or a stored text that is not a hash, accepts nothing, not even itself.
    for (const QString& guardada : {QString(), QStringLiteral("1111"), a.left(a.size() - 1)}) {
        EXPECT_FALSE(EsClaveTicketCifrada(guardada));
        EXPECT_FALSE(ClaveTicketCorrecta("", guardada));
        EXPECT_FALSE(ClaveTicketCorrecta(guardada, guardada));
    }
}

}  // namespace
