// Print events of the laboratory documents: the named print fields of a job, the product name in
// the clinic's language, the therapy marks of the declaration of conformity and the merging of
// two mark lists.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/print/TIBReportDocGet.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

TEST(KestrimaMarcasTest, CombinaDosListas) {
    const struct {
        const char* a;
        const char* b;
        const char* combinada;
    } casos[] = {
        // Five items each: both padded to 25, positions 1 to 24 written.
        {",1,,,", ",,,3,", ",1,,3,,,,,,,,,,,,,,,,,,,,,,"},
        {"", "", ",,,,,,,,,,,,,,,,,,,,,,,,,"},
        // Any non-empty item marks its position, whatever its text.
        {",x,,,", ",,si,,", ",1,2,,,,,,,,,,,,,,,,,,,,,,,"},
        // A first list longer than the second (24 items, not padded) keeps the marks past its end.
        {",,,,,,,,,,,,,,,,,,,,,,,,,,,27,", ",1,,,,,,,,,,,,,,,,,,,,,,", ",1,,,,,,,,,,,,,,,,,,,,,,,,,,27,,"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.a);
        EXPECT_EQ(TDMKestrima::CombinaListasMarcas(c.a, c.b), c.combinada);
    }
}

class EmpresaKestrimaImpresionTest : public pruebas::ConModulosEmpresa {
protected:
    void TearDown() override {
        TDMKestrima& k = DMKestrima();
        for (TIBDataGet* d :
             {&k.VPaciente, &k.VClinica, &k.VDoctor, &k.VProducto, &DMFactu().FConfiguracion, &DMFactu().FCabVentas})
            EXPECT_FALSE(d->TRSQLInterno.active()) << d->NombreTabla.toStdString();
        registro.reset();
        ConModulosEmpresa::TearDown();
    }

    void Item(const QString& item, const QString& valor) {
        empresa.ejecuta(QString("delete from Configuracion where CodigoItem = '%1'").arg(item));
        empresa.ejecuta(QString("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('', '%1', '%2')")
                            .arg(item, valor));
    }
    void Cuenta(const QString& cuenta, const QString& tipo, const QString& codigo, const QString& resto,
                const QString& valores) {
        empresa.ejecuta(QString("insert into Cuentas (CodigoCuentas, TipoCuenta, CodigoP, Periodo, %1)"
                                " values ('%2', '%3', '%4', '2026', %5)")
                            .arg(resto, cuenta, tipo, codigo, valores));
    }
    // The record being printed: a one-row dataset with the given columns.
    fb::DataSet& Registro(const QString& columnas, const QString& nombre = {}) {
        registro = std::make_unique<fb::DataSet>(&DMFactu().DataFactu, &lectura);
        lectura.setDatabase(&DMFactu().DataFactu);
        if (!lectura.active()) lectura.start();
        registro->setObjectName(nombre);
        registro->selectSql = QStringList{"select " + columnas + " from rdb$database"};
        registro->open();
        return *registro;
    }
    QString Campo(const QString& nombre, const fb::DataSet& r) {
        QString salida = "previo";
        DMKestrima().SacaCampoProtesis(nombre, r, salida);
        return salida;
    }

    fb::Transaction lectura;
    std::unique_ptr<fb::DataSet> registro;
};

TEST_F(EmpresaKestrimaImpresionTest, CamposDeUnTrabajo) {
    Item("NOMBREEMPRESA", "Laboratorio Dental Norte");
    Item("DIRECCIONEMPRESA", "");
    Item("NIFEMPRESA", "B12345678");
    Item("POSTALEMPRESA", "");
    Item("POBLACIONEMPRESA", "");
    Item("RESPONSABLEEMPRESA", "Marta Vidal");
    Item("LICENCIAEMPRESA", "CS-1234");
    Cuenta("430000001", "ILC", "CLI000001", "Denominacion, Direccion, Postal, Poblacion",
           "'Clinica Sol', 'Calle Mayor 1', '12001', 'Castellon'");
    Cuenta("430000002", "DOC", "DOC000001", "Denominacion, NombreComercial, Postal, Poblacion",
           "'Dr. Gil', '12/3456', '46001', 'Valencia'");
    Cuenta("430000003", "PAC", "PAC000001", "Denominacion, Direccion, Postal, Poblacion, Nif",
           "'Ana Ruiz', 'Plaza 2', '12002', 'Villarreal', '11111111H'");
    Cuenta("430000004", "PAC", "PAC000002", "Denominacion", "'Pedro Sanz'");
    const fb::DataSet& r = Registro(
        "'CLI000001' as Clinica, 'DOC000001' as Doctor, 'PAC000001' as Paciente, 'PAC000002' as NombrePacienteLineas");

    const struct {
        const char* campo;
        const char* valor;
    } casos[] = {
        {"NombreEmpresa", "Laboratorio Dental Norte"},
        {"nombreempresa", "Laboratorio Dental Norte"},  // names are not case-sensitive
        {"DireccionEmpresa", "@@@"},                    // a handled field without value
        {"NifEmpresa", "B12345678"},
        {"PoblacionEmpresa", " "},  // the blank between them is a value
        {"Responsable", "Marta Vidal"},
        {"LicenciaEmpresa", "CS-1234"},
        {"NombreClinica", "Clinica Sol"},
        {"DireccionClinica", "Calle Mayor 1"},
        {"PoblacionClinica", "12001Castellon"},
        {"NombreDoctor", "Dr. Gil"},
        {"Colegiado", "12/3456"},
        {"DireccionDoctor", "@@@"},
        {"PoblacionDoctor", "46001Valencia"},
        {"NombrePaciente", "Ana Ruiz"},
        {"NombrePacienteLineas", "Pedro Sanz"},
        {"DireccionPaciente", "Plaza 2"},
        {"PoblacionPaciente", "12002 Villarreal"},
        {"NifPaciente", "11111111H"},
        {"Denominacion", ""},    // not a laboratory field: the design's own value prints
        {"NombreProducto", ""},  // only the lines being printed have a product
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        EXPECT_EQ(Campo(c.campo, r), c.valor);
    }
    // Patient without postal code and town: a single blank, not the marker.
    const fb::DataSet& sinPoblacion = Registro("'PAC000002' as Paciente, 'CLI000404' as Clinica");
    EXPECT_EQ(Campo("PoblacionPaciente", sinPoblacion), " ");
    EXPECT_EQ(Campo("NombreClinica", sinPoblacion), "@@@");  // a clinic that does not exist
    // A record without the field the value needs is the caller's error.
    EXPECT_THROW(Campo("NombreDoctor", sinPoblacion), std::exception);
    EXPECT_TRUE(mensajes->mensajes.empty());
}

TEST_F(EmpresaKestrimaImpresionTest, ProductoEnElIdiomaDeLaClinica) {
    empresa.ejecuta(
        "insert into Articulos (CodigoArticulos, Barras2, Producto, Periodo, Denominacion, DenIngles, DenFrances)"
        " values ('ART1', 'PR0001', 'Si', '2026', 'Corona', 'Crown', 'Couronne')");
    empresa.ejecuta(
        "insert into Articulos (CodigoArticulos, Barras2, Producto, Periodo, Denominacion)"
        " values ('ART2', 'PR0002', 'Si', '2026', 'Puente')");
    const struct {
        const char* columnas;
        const char* valor;
    } casos[] = {
        {"'PR0001' as Producto, 0 as Idioma", "Corona"},
        {"'PR0001' as Producto, 1 as Idioma", "Crown"},
        {"'PR0001' as Producto, 2 as Idioma", "Couronne"},
        {"'PR0001' as Producto, 3 as Idioma", "Crown"},
        {"'PR0001' as Producto", "Corona"},         // no language on the record
        {"'PR0002' as Producto, 2 as Idioma", ""},  // no French name: nothing, not the marker
        {"'PR0404' as Producto, 0 as Idioma", ""},  // no such product
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.columnas);
        EXPECT_EQ(Campo("NombreProducto", Registro(c.columnas, "FTemLinVentas")), c.valor);
    }
}

class EmpresaKestrimaMarcasTest : public EmpresaKestrimaImpresionTest {
protected:
    // The header being printed, with those marks.
    void Cabecera(const QString& marcas) {
        empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Albaran, Terapeutica) values (%1, '2026', "
                                "'A00077', %2)")
                            .arg(++documento)
                            .arg(marcas.isNull() ? QString("null") : "'" + marcas + "'"));
        TIBDataGet& cab = DMFactu().FTemCabVentas;
        cab.close();
        if (cab.transaction() && !cab.transaction()->active()) cab.transaction()->start();
        cab.selectSql = QStringList{QString("select * from CabVentas where Documento = %1").arg(documento)};
        cab.open();
    }
    TEstilosFuente Estilo(const char* etiqueta) {
        TFuenteCampo fuente;
        fuente.Style = efNegrita | efItalica;  // the design's style
        DMKestrima().MarcaTerapeutica(QString::fromUtf8(etiqueta), fuente);
        return fuente.Style;
    }
    int documento = 900000;
};

TEST_F(EmpresaKestrimaMarcasTest, SubrayaLasTerapiasMarcadas) {
    const TEstilosFuente diseno = efNegrita | efItalica, subrayado = efSubRayado, plano;
    // Position 1 marked, 25 items.
    Cabecera(",1,,,,,,,,,,,,,,,,,,,,,,,");
    const struct {
        const char* etiqueta;
        TEstilosFuente estilo;
    } casos[] = {
        {"ESQUELÉTICO SUPERIOR", subrayado},
        {"ESQUELÉTICO INFERIOR", plano},
        {"Sustitución o modificación de la anatomía dental", plano},
        {"Prótesis parcial removible metálica", subrayado},
        {"Removable partial prosthesis of metal", subrayado},
        {"Prótesis fija", plano},
        {"Fixed prosthesis", plano},
        {"ORTODONCIA", plano},
        {"Ortodoncia", plano},
        {"esquelético superior", diseno},  // labels compare exactly
        {"Nombre del paciente", diseno},   // not a therapy label
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.etiqueta);
        EXPECT_EQ(Estilo(c.etiqueta), c.estilo);
    }

    // Without marks, or with a list too short for a group, the design's style stays.
    Cabecera(QString());
    EXPECT_EQ(Estilo("ESQUELÉTICO SUPERIOR"), diseno);
    EXPECT_EQ(Estilo("Prótesis fija"), diseno);
    Cabecera(",,,,,,,,8,");
    EXPECT_EQ(Estilo("METAL RESINA"), subrayado);
    EXPECT_EQ(Estilo("IMPLANTE"), diseno);
    EXPECT_EQ(Estilo("Prótesis fija"), diseno);
    EXPECT_TRUE(mensajes->mensajes.empty());
}

TEST_F(EmpresaKestrimaMarcasTest, UnErrorAvisaYDejaLaFuente) {
    // A header whose select lacks the job's key cannot be looked up.
    Cabecera(",1,");
    TIBDataGet& cab = DMFactu().FTemCabVentas;
    cab.close();
    cab.selectSql = QStringList{QString("select Albaran from CabVentas where Documento = %1").arg(documento)};
    cab.open();
    EXPECT_EQ(Estilo("ESQUELÉTICO SUPERIOR"), efNegrita | efItalica);
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes.front().texto, QString::fromUtf8("Repase CARACTERISTÍCAS del ALBARÁN A00077"));
}

}  // namespace
