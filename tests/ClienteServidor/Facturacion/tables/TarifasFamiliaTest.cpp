// The two family rate cards on a copy of the template company, opened by class name as the tables
// hub opens them: one table of cases per card (the save's checks in order, a new row under the
// next generator value, a change that keeps its key, a post the database refuses keeping the card
// open), the supplier check of the prices card, what the saved rows do to the articles' rates,
// Escape, and the pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "ClienteServidor/Facturacion/tables/THTARIFASPRECIO.h"
#include "ClienteServidor/Facturacion/tables/THTARIFASTANTO.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/ClienteServidor/Facturacion/tables/FichaFamiliaPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using Estado = fb::DataSetState;
using core::TipoMensaje;

struct Tarjeta {
    const char* clase;
    const char* valor;  // a column the card keeps
    const char* dato;   // and the value typed in it
    QStringList validaciones;
};

void PrintTo(const Tarjeta& t, std::ostream* os) { *os << t.clase; }

const std::vector<Tarjeta>& Tarjetas() {
    static const std::vector<Tarjeta> t = {
        {"THTARIFASTANTO", "TantoT1", "25", {"Nombre Tarifa InCorrecto ...", "Familia Tarifas InCorrecta ..."}},
        {"THTARIFASPRECIO", "PrecioT1", "12,5", {"Nombre Tarifa InCorrecto ...", "Familia Tarifas InCorrecta ..."}},
    };
    return t;
}

class EmpresaTarifasFamilia : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        RegistraTHTARIFASTANTO();
        RegistraTHTARIFASPRECIO();
        empresa.ejecuta("delete from TarifasFamilia");
    }
    void TearDown() override {
        ficha.reset();
        ConModulosEmpresa::TearDown();
    }

    TIBDataGet& Tarifas() { return DMTablas().FTarifasFamilia; }

    // The card as the hub opens it: a new row added, or the row read again and put in edit.
    FichaFamilia& Abre(const char* clase, bool alta, int codigo = 0) {
        ficha.reset();
        TIBDataGet& d = Tarifas();
        d.close();
        d.selectSql = {"Select * From TarifasFamilia",
                       alta ? QString("where CodigoTarifa is null") : QString("where CodigoTarifa = :InCodigo")};
        if (!alta) d.param("InCodigo").setInteger(codigo);
        ficha = pruebas::AbreFichaFamilia(d, alta, clase);
        ficha->ECodigo->setEnabled(true);
        mensajes->limpia();
        return *ficha;
    }
    void Pon(const char* campo, const QString& valor) { Tarifas().fieldByName(campo).setString(valor); }
    // The family typed in its field, as the checks read it.
    void Familia(const QString& f) {
        Pon("Familia", f);
        ficha->ECodigo->setText(f);
    }
    qint64 Generador() { return qint64(empresa.numero("select gen_id( GeTarifasFamilia, 0 ) from rdb$database")); }

    std::unique_ptr<FichaFamilia> ficha;
};

class EmpresaTarifasFamiliaTarjeta : public EmpresaTarifasFamilia, public ::testing::WithParamInterface<Tarjeta> {};

TEST_P(EmpresaTarifasFamiliaTarjeta, ValidacionesAltaCambioYFallo) {
    const Tarjeta& t = GetParam();
    // The card's family field is its code field, which the hub enables and focuses.
    Abre(t.clase, true);
    EXPECT_EQ(ficha->ECodigo->objectName(), "EFamilia");
    for (int i = 0; i < t.validaciones.size(); ++i) {
        SCOPED_TRACE(t.validaciones[i].toStdString());
        mensajes->limpia();
        ficha->Grabar();
        ASSERT_EQ(mensajes->textos(), QStringList{t.validaciones[i]});
        EXPECT_EQ(mensajes->mensajes[0].tipo, TipoMensaje::Error);
        EXPECT_FALSE(ficha->Guardada());
        EXPECT_EQ(Tarifas().state(), Estado::Insert);
        if (i == 0) Pon("Denominacion", "FERRETERIA");
        if (i == 1) {
            // Blanks alone are no family.
            Familia("   ");
            ficha->Grabar();
            EXPECT_EQ(mensajes->textos().size(), 2);
            Familia("FER");
        }
    }

    // A new row takes the next generator value, whatever the row held.
    Pon("CodigoTarifa", "999");
    Pon(t.valor, t.dato);
    const qint64 siguiente = Generador() + 1;
    mensajes->limpia();
    ficha->Grabar();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join(" | ").toStdString();
    ASSERT_TRUE(ficha->Guardada());
    EXPECT_EQ(ficha->result(), QDialog::Accepted);
    EXPECT_EQ(Tarifas().state(), Estado::Browse);
    EXPECT_EQ(Tarifas().fieldByName("CodigoTarifa").asString(), QString::number(siguiente));
    EXPECT_EQ(
        pruebas::TextosConPunto(
            empresa.db(),
            QString("select CodigoTarifa, Familia, Denominacion, %1 from TarifasFamilia").arg(QLatin1String(t.valor))),
        (pruebas::FilasTexto{
            QString("%1|FER|FERRETERIA|%2").arg(siguiente).arg(QString(t.dato).replace(',', '.')).toStdString()}));

    // A change keeps the key; the list stands on the saved row and leaves out rows without name.
    empresa.ejecuta("insert into TarifasFamilia( CodigoTarifa, Familia ) values( -1, 'SIN' )");
    Abre(t.clase, false, int(siguiente));
    Pon("Denominacion", "CAMBIADA");
    ficha->Grabar();
    ASSERT_TRUE(ficha->Guardada()) << mensajes->textos().join(" | ").toStdString();
    EXPECT_EQ(Tarifas().fieldByName("CodigoTarifa").asString(), QString::number(siguiente));
    EXPECT_EQ(Generador(), siguiente);
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select count(*) from TarifasFamilia where Denominacion = 'CAMBIADA'"),
              (pruebas::FilasTexto{"1"}));

    // A post the database refuses: told, the card stays open on what was typed, nothing saved.
    empresa.ejecuta("create exception ExPruebaTarifa 'Tarifa rechazada'");
    empresa.ejecuta(
        "create trigger TrPruebaTarifa for TarifasFamilia before insert or update as begin "
        "if ( new.Denominacion = 'MALA' ) then exception ExPruebaTarifa; end");
    Conecta();
    Abre(t.clase, false, int(siguiente));
    Pon("Denominacion", "MALA");
    ficha->Grabar();
    EXPECT_FALSE(ficha->Guardada());
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_TRUE(mensajes->mensajes[0].texto.contains("Tarifa rechazada"));
    EXPECT_EQ(Tarifas().state(), Estado::Edit);
    EXPECT_EQ(Tarifas().fieldByName("Denominacion").asString(), "MALA");
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select count(*) from TarifasFamilia where Denominacion = 'CAMBIADA'"),
              (pruebas::FilasTexto{"1"}));

    // Escape closes and drops what was typed.
    ficha->reject();
    EXPECT_EQ(Tarifas().state(), Estado::Browse);
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select count(*) from TarifasFamilia where Denominacion = 'MALA'"),
              (pruebas::FilasTexto{"0"}));
}

INSTANTIATE_TEST_SUITE_P(Tarjetas, EmpresaTarifasFamiliaTarjeta, ::testing::ValuesIn(Tarjetas()),
                         [](const auto& i) { return std::string(i.param.clase); });

// Supplier 0 goes unchecked, an unknown supplier is refused with the focus on the family, and one
// family may have rows for several suppliers.
TEST_F(EmpresaTarifasFamilia, ProveedorDeLosPrecios) {
    empresa.ejecuta(
        "update or insert into Cuentas( CodigoCuentas, Denominacion, PlanGeneral, Codigo, TipoCuenta ) "
        "values( '400000040', 'ALMACENES SUR', 'A', 40, 'PRO' ) matching( CodigoCuentas )");
    empresa.ejecuta("delete from Cuentas where CodigoCuentas starting with '4' and Codigo = 77");
    Abre("THTARIFASPRECIO", true);
    auto& precios = *qobject_cast<THTARIFASPRECIO*>(ficha.get());
    Pon("Denominacion", "TORNILLERIA");
    Familia("TOR");
    Pon("Proveedor", "77");
    precios.Grabar();
    EXPECT_EQ(mensajes->textos(), QStringList{"Código Proveedor InCorrecto ..."});
    EXPECT_FALSE(precios.Guardada());
    EXPECT_EQ(precios.Paginas->currentWidget(), precios.TGeneral);

    // The search leaves the chosen supplier in the field and the row.
    precios.BuscaProveedor = [](const PeticionBusqueda& p) {
        EXPECT_EQ(p.TipoBusqueda, 3);
        ResultadoBusqueda r;
        r.ProveedorBusqueda = 40;
        return std::optional(r);
    };
    precios.EProveedorAlBuscar();
    EXPECT_EQ(precios.EProveedor->text(), "40");
    mensajes->limpia();
    precios.Grabar();
    ASSERT_TRUE(precios.Guardada()) << mensajes->textos().join(" | ").toStdString();

    for (const char* proveedor : {"0", ""}) {
        Abre("THTARIFASPRECIO", true);
        Pon("Denominacion", "TORNILLERIA");
        Familia("TOR");
        if (*proveedor)
            Pon("Proveedor", proveedor);
        else
            Tarifas().fieldByName("Proveedor").setValue(fb::Value());
        ficha->Grabar();
        EXPECT_TRUE(ficha->Guardada()) << mensajes->textos().join(" | ").toStdString();
    }
    EXPECT_EQ(pruebas::Textos(empresa.db(),
                              "select Z( Proveedor ) from TarifasFamilia where Familia = 'TOR' order by 1"),
              (pruebas::FilasTexto{"0", "0", "40"}));
}

// What the saved rows do: the family percentages drive the explicit run, the family prices the
// price of the active rate.
TEST_F(EmpresaTarifasFamilia, LasFilasGrabadasSeAplican) {
    pruebas::InsertaFila(
        empresa.db(), "Articulos",
        {{"CodigoArticulos", "T1"}, {"Denominacion", "TORNILLO"}, {"Familia", "TOR"}, {"TarifaActiva", "2"}});
    empresa.ejecuta("delete from Stocks where CodigoStocks = 'T1'");
    empresa.ejecuta(QString("insert into Stocks( CodigoStocks, Periodo, PrecioUltimaC ) values( 'T1', '%1', 8 )")
                        .arg(TAp().Periodo));

    Abre("THTARIFASTANTO", true);
    Pon("Denominacion", "TORNILLERIA");
    Familia("TOR");
    Pon("TantoT1", "25");
    Pon("Cambios", "No");
    ficha->Grabar();
    ASSERT_TRUE(ficha->Guardada()) << mensajes->textos().join(" | ").toStdString();
    empresa.ejecuta(QString("execute procedure PrTarifasTanto( '', 'ZZZ', '', 'ZZZ', '', 'ZZZ', 0, 999999, '%1' )")
                        .arg(TAp().Periodo));
    EXPECT_EQ(pruebas::TextosConPunto(empresa.db(), "select Tarifa1 from Articulos where CodigoArticulos = 'T1'"),
              (pruebas::FilasTexto{"10"}));

    empresa.ejecuta("delete from TarifasFamilia");
    Abre("THTARIFASPRECIO", true);
    Pon("Denominacion", "TORNILLERIA");
    Familia("TOR");
    Pon("PrecioT2", "3,75");
    ficha->Grabar();
    ASSERT_TRUE(ficha->Guardada()) << mensajes->textos().join(" | ").toStdString();
    empresa.ejecuta("execute procedure prActualizaPreciosTarifas");
    EXPECT_EQ(pruebas::TextosConPunto(empresa.db(),
                                      "select PrecioTarifaActiva from Articulos where CodigoArticulos = 'T1'"),
              (pruebas::FilasTexto{"3.75"}));
}

// The keys: End goes to "Fin" on the save button, the menu's entries show their pages, Escape
// closes without a row; and the pictures of both cards.
TEST_F(EmpresaTarifasFamilia, TeclasMenuYCapturas) {
    for (const char* clase : {"THTARIFASTANTO", "THTARIFASPRECIO"}) {
        SCOPED_TRACE(clase);
        Abre(clase, true);
        Pon("Denominacion", "FERRETERIA");
        Familia("FER");
        ficha->show();
        QApplication::setActiveWindow(ficha.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(ficha.get()));
        ficha->ECodigo->setFocus();
        pruebas::Captura(*ficha, QString(clase).toLower());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        EXPECT_EQ(ficha->Paginas->currentWidget(), ficha->TFin);
        EXPECT_EQ(QApplication::focusWidget(), ficha->BGrabar);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(ficha->isVisible());
        EXPECT_EQ(Tarifas().state(), Estado::Browse);
    }
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select count(*) from TarifasFamilia"), (pruebas::FilasTexto{"0"}));
}

}  // namespace
