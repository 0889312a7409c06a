// The layouts of the search grids kept in the company's Graficos table: what one grid saves the
// next grid of the same design loads; a save the database refuses says so, never the
// confirmation, and keeps the earlier layout; a blob that is not ours leaves the designed columns.
#include <gtest/gtest.h>
#include <QFile>
#include <QHeaderView>

#include "ClienteServidor/Facturacion/busqueda/ParrillasBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/RejillaBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/ClienteServidor/Facturacion/busqueda/BusquedaPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

const QString kConfirmacion = QStringLiteral("Ajuste Parrilla Grabado Satisfactoriamente ...");

// The designed columns of a document grid.
void Disena(TIBGridGet& g) {
    g.Columns.Add(QStringLiteral("Factura"), QStringLiteral("Factura"), 50);
    g.Columns.Add(QStringLiteral("Fecha"), QStringLiteral("Fecha"), 60);
    g.Columns.Add(QStringLiteral("Denominacion"), QStringLiteral("Denominación"), 200);
    g.Columns.Add(QStringLiteral("Total"), QStringLiteral("Total"), 70);
}

int FilasParrilla(fb::Attachment& db, const QString& clave) {
    const auto filas = pruebas::Textos(db,
                                       "select count(*) from Graficos where TipoGrafico = 'PARRILLA' "
                                       "and Descripcion = '" +
                                           clave + "'");
    return std::stoi(filas.at(0));
}

QStringList Campos(const TIBGridGet& g) {
    QStringList r;
    for (const auto& c : g.Columns) r << QStringLiteral("%1/%2").arg(c->FieldName).arg(c->Width());
    return r;
}

class EmpresaParrillasTest : public pruebas::ConModulosEmpresa {
protected:
    // As the user arranges it: "Total" dragged to the front, "Denominación" narrowed.
    static void Arregla(TIBGridGet& g, int anchoDenominacion) {
        QHeaderView* cabecera = g.horizontalHeader();
        cabecera->setSectionsMovable(true);
        cabecera->moveSection(cabecera->visualIndex(3), 0);
        cabecera->resizeSection(2, anchoDenominacion);
    }
    int FilasParrilla(const QString& clave) { return ::FilasParrilla(empresa.db(), clave); }
};

TEST_F(EmpresaParrillasTest, LoGrabadoLoCargaOtraRejillaYSoloParaSuClave) {
    TIBGridGet primera;
    Disena(primera);
    Arregla(primera, 150);
    ASSERT_TRUE(parrillas::Graba(primera, "BUSCARCABVENTAS"));
    EXPECT_TRUE(mensajes->textos().contains(kConfirmacion));
    // The grid keeps what the user arranged also after its view is rebuilt.
    primera.RefrescaColumnas();
    EXPECT_EQ(Campos(primera), (QStringList{"Total/70", "Factura/50", "Fecha/60", "Denominacion/150"}));

    // A second save replaces the first: one row per grid.
    primera.horizontalHeader()->resizeSection(0, 85);
    ASSERT_TRUE(parrillas::Graba(primera, "BUSCARCABVENTAS"));
    EXPECT_EQ(FilasParrilla("BUSCARCABVENTAS"), 1);

    TIBGridGet nueva;
    Disena(nueva);
    ASSERT_TRUE(parrillas::Carga(nueva, "BUSCARCABVENTAS"));
    EXPECT_EQ(Campos(nueva), (QStringList{"Total/85", "Factura/50", "Fecha/60", "Denominacion/150"}));

    TIBGridGet otra;
    Disena(otra);
    EXPECT_FALSE(parrillas::Carga(otra, "BUSCARPEDIDOSVENTAS"));
    EXPECT_EQ(Campos(otra), (QStringList{"Factura/50", "Fecha/60", "Denominacion/200", "Total/70"}));
}

TEST_F(EmpresaParrillasTest, UnaGrabacionRechazadaLoDiceNoConfirmaYConservaLaAnterior) {
    TIBGridGet rejilla;
    Disena(rejilla);
    Arregla(rejilla, 150);
    ASSERT_TRUE(parrillas::Graba(rejilla, "BUSCARCABVENTAS"));

    empresa.ejecuta("create exception EPruebaParrilla 'Graficos en solo lectura'");
    empresa.ejecuta(
        "create trigger TPruebaParrilla for Graficos before insert position 0 as "
        "begin exception EPruebaParrilla; end");
    Conecta();  // modules that see the trigger
    mensajes->limpia();

    TIBGridGet otra;
    Disena(otra);
    Arregla(otra, 90);
    EXPECT_FALSE(parrillas::Graba(otra, "BUSCARCABVENTAS"));
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes[0].tipo, core::TipoMensaje::Error);
    EXPECT_FALSE(mensajes->textos().contains(kConfirmacion));

    // The delete of the earlier row went back with the refused insert.
    EXPECT_EQ(FilasParrilla("BUSCARCABVENTAS"), 1);
    TIBGridGet nueva;
    Disena(nueva);
    ASSERT_TRUE(parrillas::Carga(nueva, "BUSCARCABVENTAS"));
    EXPECT_EQ(Campos(nueva), (QStringList{"Total/70", "Factura/50", "Fecha/60", "Denominacion/150"}));
}

TEST_F(EmpresaParrillasTest, UnBlobAjenoOCorruptoDejaLasColumnasDeDiseno) {
    const QByteArray ajenos[] = {
        QByteArray("TPF0\x0eTDBGridColumns\x00\x01\x02\xff", 22),  // another program's dump
        "PARRILLA 1\nFactura\tFactura\tcincuenta\t1\n",
        "PARRILLA 1\nNoHay\tNo hay\t80\t1\n",  // readable, but names no column of the grid
    };
    for (const QByteArray& datos : ajenos) {
        SCOPED_TRACE(datos.toStdString());
        const QString ruta = empresa.carpeta().fichero("ajeno.win");
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(datos);
        f.close();
        ASSERT_TRUE(DMProcesos().GrabaGrafico("PARRILLA", "BUSCARARTICULOSPRECIOS", true, ruta));

        TIBGridGet rejilla;
        Disena(rejilla);
        EXPECT_FALSE(parrillas::Carga(rejilla, "BUSCARARTICULOSPRECIOS"));
        EXPECT_EQ(Campos(rejilla), (QStringList{"Factura/50", "Fecha/60", "Denominacion/200", "Total/70"}));
    }
    EXPECT_TRUE(mensajes->mensajes.empty());  // logged, not shown
}

// The same through the search window: Ctrl+G on the sales documents grid, and a new window.
class EmpresaParrillasVentanaTest : public pruebas::ConBusqueda {
protected:
    RejillaBusqueda* Documentos() { return Ventana().Rejilla(QStringLiteral("BCabVentas")); }
    // The fields of the visible columns in the order shown.
    QStringList Visibles() {
        QStringList r;
        for (const ColumnaParrilla& c : parrillas::DeRejilla(*Documentos()))
            if (c.Visible) r << c.Campo;
        return r;
    }
};

TEST_F(EmpresaParrillasVentanaTest, ElAjusteDeLosDocumentosVuelveEnLaSiguienteVentana) {
    Abre(5);
    ASSERT_TRUE(Documentos());
    const QStringList disenada = Visibles();
    ASSERT_GE(disenada.size(), 3);

    // Another program's layout under the key: the designed columns stay.
    const QString ruta = empresa.carpeta().fichero("ajena.win");
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("TPF0\x0eTDBGridColumns\x00\x01", 19));
    }
    ASSERT_TRUE(DMProcesos().GrabaGrafico("PARRILLA", "BUSCARCABVENTAS", true, ruta));
    THBUSCARGENERAL& f = Abre(5);
    EXPECT_EQ(Visibles(), disenada);

    // Ctrl+G with the focus in the search box: nothing saved, nothing confirmed.
    mensajes->limpia();
    Pulsa(Qt::Key_G, Qt::ControlModifier, f.EBuscar);
    EXPECT_TRUE(mensajes->mensajes.empty());

    // The third column dragged to the front and widened, then Ctrl+G on the grid.
    RejillaBusqueda* g = Documentos();
    QHeaderView* cabecera = g->horizontalHeader();
    EXPECT_TRUE(cabecera->sectionsMovable());
    const int tercera = g->IndiceColumna(disenada[2]);
    cabecera->moveSection(cabecera->visualIndex(tercera), 0);
    cabecera->resizeSection(tercera, 234);
    g->setFocus();
    Pulsa(Qt::Key_G, Qt::ControlModifier, g);
    EXPECT_EQ(mensajes->textos(), QStringList{kConfirmacion});
    EXPECT_EQ(FilasParrilla(empresa.db(), "BUSCARCABVENTAS"), 1);
    EXPECT_EQ(FilasParrilla(empresa.db(), "BUSCARPEDIDOSVENTAS"), 0);

    Cancela();
    Abre(5);
    QStringList esperada = disenada;
    esperada.move(2, 0);
    EXPECT_EQ(Visibles(), esperada);
    // Searching again fits the other columns, not the one the user sized.
    Busca(QStringLiteral("Factura"), QString());
    EXPECT_EQ(Documentos()->columnWidth(Documentos()->IndiceColumna(disenada[2])), 234);
    EXPECT_EQ(Visibles(), esperada);
}

}  // namespace
