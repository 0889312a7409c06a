// The article purchase statistics screen on a company copy, driven by its keys: the choices it opens
// with and those the purchase options switch off, ranges typed and run to the printed list with no
// work-table row left, the remembered filters, the detail list, and the registration page whose
// choice is read on entering it.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTabBar>
#include <QTemporaryDir>
#include <vector>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/purchases/TLARTICULOSCOMPRAS.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/ClienteServidor/Facturacion/negocio/compras/ComprasEstadisticaPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaTLARTICULOSCOMPRAS : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        RegistraFormasCompras();
        OpCompras().RepresentanteCC = QStringLiteral("Si");
        OpCompras().ReferenciaClienteLC = QStringLiteral("No");
        pruebas::ComprasEstadistica(empresa, TAp().Periodo);
        empresa.ejecuta("insert into Almacenes( CodigoAlmacenes, Denominacion ) values( 2, 'Almacen Sur' )");
        Abre();
    }
    void TearDown() override {
        f.reset();
        ConModulosEmpresa::TearDown();
    }
    void Abre() {
        f.reset();
        f = std::make_unique<TLARTICULOSCOMPRAS>();
        f->AbreBusqueda = [](const PeticionBusqueda&) { return std::optional<ResultadoBusqueda>(); };
        f->AbreFecha = [] { return false; };
        f->EligeSalida = [this](IBQReportGet& r) {
            titulo = r.TituloListado;
            r.TipoSalidaImpresora = tsPDF;
            r.Pdf().FileName = carpeta.filePath("lista.pdf");
            return true;
        };
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    }
    void Teclas(const QString& texto) {
        QTest::keyClicks(QApplication::focusWidget(), texto);
        QCoreApplication::processEvents();
    }
    void Tecla(Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        QCoreApplication::processEvents();
    }
    QString Texto() {
        QProcess p;
        p.start("pdftotext", {"-layout", carpeta.filePath("lista.pdf"), "-"});
        EXPECT_TRUE(p.waitForFinished());
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    std::unique_ptr<TLARTICULOSCOMPRAS> f;
    QString titulo;
    QTemporaryDir carpeta;
};

TEST_F(EmpresaTLARTICULOSCOMPRAS, AbreConSusEleccionesYOpciones) {
    EXPECT_EQ(f->PArticulosCompras->currentWidget(), f->TabArticulosCompras);
    EXPECT_FALSE(f->PArticulosCompras->tabBar()->isVisible());
    EXPECT_EQ(f->COrden->Items().size(), 7);
    EXPECT_EQ(f->CAgrupar->currentText(), "Sin Agrupar");
    EXPECT_EQ(f->CSubTotal->count(), 21);
    EXPECT_EQ(f->CAlmacenes->currentText(), "Todos");
    EXPECT_TRUE(f->CAlmacenes->Items().contains("Almacen Sur"));
    EXPECT_TRUE(f->CRepresentantes->isEnabled());
    EXPECT_TRUE(f->CRepresentantes->Items().contains("Agente Tres"));
    // Without customer references on purchase lines the choice holds "Todas" only.
    EXPECT_FALSE(f->CReferenciaCliente->isEnabled());
    EXPECT_EQ(f->CReferenciaCliente->Items(), QStringList{"Todas"});
    EXPECT_FALSE(pruebas::Captura(*f, QStringLiteral("TLARTICULOSCOMPRAS")).isEmpty());

    OpCompras().RepresentanteCC = QStringLiteral("No");
    TLARTICULOSCOMPRAS sin;
    EXPECT_FALSE(sin.CRepresentantes->isEnabled());
    EXPECT_FALSE(sin.Peticion().Filtro.ConRepresentante);
}

// The range rows search through the search the form holds, put after it was built: from the
// "from" bound the code found fills the range, from the "to" bound that bound only; the supplier
// search starts at the "from" supplier whichever bound asked.
TEST_F(EmpresaTLARTICULOSCOMPRAS, BusquedasDeLosRangos) {
    std::vector<PeticionBusqueda> pedidas;
    f->AbreBusqueda = [&pedidas](const PeticionBusqueda& p) {
        pedidas.push_back(p);
        ResultadoBusqueda r;
        r.CodigoBusqueda = QStringLiteral("ART9");
        r.ProveedorBusqueda = 7;
        return std::optional<ResultadoBusqueda>(r);
    };
    f->EArticuloH->AlBuscar(f->EArticuloH);
    EXPECT_EQ(f->EArticuloD->text(), QString());
    EXPECT_EQ(f->EArticuloH->text(), QStringLiteral("ART9"));
    f->MArticuloD->AlBuscar(f->MArticuloD);
    EXPECT_EQ(f->MArticuloD->text(), QStringLiteral("ART9"));
    EXPECT_EQ(f->MArticuloH->text(), QStringLiteral("ART9"));

    f->ECodigoProveedorD->setText(QStringLiteral("5"));
    f->ECodigoProveedorH->AlBuscar(f->ECodigoProveedorH);
    ASSERT_EQ(pedidas.size(), 3u);
    EXPECT_EQ(pedidas.back().ProveedorBusqueda, 5);
    EXPECT_EQ(f->ECodigoProveedorD->text(), QStringLiteral("5"));
    EXPECT_EQ(f->ECodigoProveedorH->text(), QStringLiteral("7"));
    // Families are typed, never searched.
    EXPECT_FALSE(f->EFamiliaD->AlBuscar);
}

// Supplier and dates typed with the keys, grouped by supplier: the list printed, the empty fields
// given their defaults where the user sees them, nothing left in the work table, the filters kept.
TEST_F(EmpresaTLARTICULOSCOMPRAS, ProcesaLoTecleadoYRecuerdaLosFiltros) {
    f->ECodigoProveedorD->setFocus();
    QCoreApplication::processEvents();
    Teclas("8");
    Tecla(Qt::Key_Return);
    Teclas("8");
    Tecla(Qt::Key_Return);
    Tecla(Qt::Key_Tab);  // past the agents
    ASSERT_EQ(QApplication::focusWidget(), f->EFechaD);
    Tecla(Qt::Key_Return);  // empty: the first day of the year
    Teclas("3004");
    Tecla(Qt::Key_Return);
    EXPECT_EQ(f->EFechaD->text(), "01/01");
    EXPECT_EQ(f->EFechaH->text(), "30/04");
    f->CAgrupar->setCurrentIndex(2);
    QTest::mouseClick(f->FBProcesar, Qt::LeftButton);
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
    EXPECT_EQ(titulo, "ARTICULOS EN COMPRAS");
    const QString texto = Texto();
    EXPECT_TRUE(texto.contains(QRegularExpression("8\\s+Proveedor 8\\s+9,00\\s+44,00"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Proveedor 7")) << texto.toStdString();
    EXPECT_EQ(empresa.texto("select count(*) from Estadisticas"), "0");
    EXPECT_EQ(f->EArticuloH->text(), QString(20, 'Z'));

    // Opened again: the fields and choices as they were, warehouse and agent back at "Todos".
    f->CAlmacenes->setCurrentIndex(1);
    f->FBProcesarClick();
    Abre();
    EXPECT_EQ(f->ECodigoProveedorD->text(), "8");
    EXPECT_EQ(f->EFechaH->text(), "30/04");
    EXPECT_EQ(f->CAgrupar->currentIndex(), 2);
    EXPECT_EQ(f->CAlmacenes->currentIndex(), 0);
}

TEST_F(EmpresaTLARTICULOSCOMPRAS, DetalleYFechaImposible) {
    f->CTipo->setCurrentIndex(1);
    f->FBProcesarClick();
    EXPECT_EQ(titulo, "ARTICULO COMPRAS DETALLE");
    EXPECT_TRUE(Texto().contains(QRegularExpression("13,00\\s+61,00"))) << Texto().toStdString();
    // A date the field did not check (restored, or set by code) is refused by the run.
    titulo.clear();
    f->CTipo->setCurrentIndex(0);
    f->EFechaH->setText(QStringLiteral("31/02"));
    f->FBProcesarClick();
    EXPECT_EQ(mensajes->textos(), QStringList{"Fecha Incorrecta ..."});
    EXPECT_TRUE(titulo.isEmpty());
    EXPECT_EQ(empresa.texto("select count(*) from Estadisticas"), "0");
}

// The process menu turns to the registration page; entering the choice reads the numbers of the
// page's ranges, and "Procesar" prints the chosen one's lines.
TEST_F(EmpresaTLARTICULOSCOMPRAS, MatriculasDelCamion) {
    f->ArticulosMatriculas->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(f->PArticulosCompras->currentWidget(), f->TabArticulosCamion);
    EXPECT_FALSE(pruebas::Captura(*f, QStringLiteral("TLARTICULOSCOMPRAS-Camion")).isEmpty());
    f->MMatricula->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(f->MMatricula->Items(), QStringList({"1234ABC", "9999XYZ"}));
    f->MCodigoD->setText("8");
    f->MCodigoH->setText("8");
    f->MFechaD->setFocus();
    QCoreApplication::processEvents();
    f->MMatricula->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(f->MMatricula->Items(), QStringList({"1234ABC"}));
    f->MMatricula->setCurrentIndex(0);
    QTest::mouseClick(f->BProcesarMatricula, Qt::LeftButton);
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
    EXPECT_EQ(titulo, "ARTICULOS EN COMPRAS");
    const QString texto = Texto();
    EXPECT_TRUE(texto.contains(QRegularExpression("1234ABC\\s+E00005\\s+02/04/\\d\\d\\s+8\\s+Proveedor 8\\s+AB2")))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains("Proveedor 7")) << texto.toStdString();
    f->ArticulosCompras->trigger();
    EXPECT_EQ(f->PArticulosCompras->currentWidget(), f->TabArticulosCompras);
}

}  // namespace
