// The sales screen's layout on a company copy: the options and items as the data modules hold
// them, and the grid layouts stored in Graficos over the layout by options.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "ClienteServidor/Facturacion/busqueda/ParrillasBusqueda.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/sales/ColumnasVentas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "tests/ClienteServidor/Facturacion/sales/PantallaColumnasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using pruebas::PantallaColumnas;

// Fixture on a company copy with the modules loaded; it writes configuration items and layout
// copies in the temporary folder, and lists a grid's columns.
class EmpresaColumnasVentas : public pruebas::ConModulosEmpresa {
protected:
    void Item(const QString& codigo, const QString& valor) {
        // Keyed on user and item, so writing an item twice replaces its value.
        empresa.ejecuta(QString("update or insert into Configuracion (Usuario, CodigoItem, ValorItem) "
                                "values ('SYSDBA', '%1', '%2') matching (Usuario, CodigoItem)")
                            .arg(codigo, valor));
    }
    static QString Temporal(const QString& nombre) { return TIBFunciones::TemporalDalmuro() + nombre; }
    static void Escribe(const QString& ruta, const QByteArray& bytes) {
        // The folder is made first so that opening the file for writing can succeed.
        QDir().mkpath(TIBFunciones::TemporalDalmuro());
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QStringList Campos(const TIBGridGet& g) {
        QStringList r;
        // One "FIELD:Caption" per column, in grid order, e.g. "SUPEDIDO:Matrícula".
        for (const auto& c : g.Columns) r << c->FieldName + ':' + c->Title.Caption;
        return r;
    }
};

TEST_F(EmpresaColumnasVentas, LasOpcionesSeLeenDeLosModulosYDeLaConfiguracion) {
    Item("AlbaranCV", "Si");
    Item("SeccionLV", "Si");
    Item("ComisionLV", "No");
    Item("EXPORTACIONCV", "Si");
    Conecta();  // the items just written, read as the screen is made
    // Set in memory after Conecta, next to the items read from Configuracion; LeeOpcionesColumnas
    // is expected to take both.
    OpVentas().VehiculoCV = "Si";
    OpVentas().SuPedidoCV = "No";
    OpModulos().MontajePR = "Si";
    TAp().Peluqueria = "No";
    TAp().PerfilUsuario = "Almacenero";
    TAp().NumeroAlmacenes = 2;
    TAp().AlmacenUsuario = "1";

    const ColumnasVentas::OpcionesColumnas o = ColumnasVentas::LeeOpcionesColumnas();
    EXPECT_TRUE(o.AlbaranCV);
    EXPECT_TRUE(o.SeccionLV);
    EXPECT_FALSE(o.ComisionLV);
    EXPECT_TRUE(o.ExportacionCV);
    EXPECT_FALSE(o.ColorLV);
    EXPECT_TRUE(o.VehiculoCV);
    EXPECT_FALSE(o.SuPedidoCV);
    EXPECT_TRUE(o.MontajePR);
    EXPECT_EQ(o.PerfilUsuario, "Almacenero");
    EXPECT_EQ(o.NumeroAlmacenes, 2);
    // AlmacenUsuario "1" sets AlmacenUsuarioUno.
    EXPECT_TRUE(o.AlmacenUsuarioUno);

    PantallaColumnas p;
    ColumnasVentas::ColumnasSegunOpciones(p);
    const TIBGridGet& cab = *p.BCabVentas;
    EXPECT_NE(cab.IndiceColumna("ALBARAN"), -1);
    EXPECT_TRUE(cab.Columns[cab.IndiceColumna("EXPORTACION")]->Visible());
    // With VehiculoCV on, the SUPEDIDO column is titled "Matrícula".
    EXPECT_TRUE(Campos(cab).contains("SUPEDIDO:Matrícula"));
    EXPECT_FALSE(p.BLinVentas->EsColumnaVisible("PRECIO"));
    EXPECT_TRUE(p.PPie->isHidden());
    EXPECT_TRUE(mensajes->textos().isEmpty());
}

TEST_F(EmpresaColumnasVentas, ElAjusteGuardadoSeAplicaYLasCopiasSeBorran) {
    // A stored line layout of four entries in a new order; NOHAY is not a column of the grid.
    ASSERT_TRUE(
        DMProcesos().GrabaParrilla("BVENTASLINVENTAS", parrillas::Texto({{"IMPORTE", "Importe", 120, true},
                                                                         {"ARTICULO", "Articulo", 90, true},
                                                                         {"PRECIOB", "Precio B", 70, true},
                                                                         {"NOHAY", "Ya no existe", 50, true}})));
    QFile::remove(Temporal("ParrillaLinVentas.win"));
    // A copy left in the temporary folder with no row behind it is not the layout in force.
    Escribe(Temporal("ParrillaCabVentas.win"), parrillas::Texto({{"CODIGO", "Cliente", 300, true}}));

    PantallaColumnas p;
    // Options are left empty, so the stored layout alone decides PRECIOB's visibility.
    ColumnasVentas::ColumnasSegunOpciones(p, {});
    const QStringList cabecera = Campos(*p.BCabVentas);
    const int lineas = p.BLinVentas->Columns.Count();
    ColumnasVentas::CargaParrillas(p);

    const TIBGridGet& lin = *p.BLinVentas;
    // NOHAY is dropped, and no column is added or lost.
    ASSERT_EQ(lin.Columns.Count(), lineas);  // a layout only arranges the grid's own columns
    EXPECT_EQ(lin.Columns[0]->FieldName, "IMPORTE");
    EXPECT_EQ(lin.Columns[0]->Width(), 120);
    EXPECT_EQ(lin.Columns[1]->FieldName, "ARTICULO");
    EXPECT_TRUE(lin.Columns[2]->Visible());  // the stored layout wins over the options
    EXPECT_EQ(lin.Columns[2]->FieldName, "PRECIOB");
    // The header grid had only a file copy and no stored row, so it keeps its columns.
    EXPECT_EQ(Campos(*p.BCabVentas), cabecera);
    EXPECT_FALSE(QFile::exists(Temporal("ParrillaLinVentas.win")));
    EXPECT_FALSE(QFile::exists(Temporal("ParrillaCabVentas.win")));
}

TEST_F(EmpresaColumnasVentas, UnAjusteIlegibleDejaLasColumnasDeDiseno) {
    // Stored text in another format: loading must leave names, titles and visibility as designed,
    // and show no message.
    ASSERT_TRUE(DMProcesos().GrabaParrilla("BVENTASCABVENTAS", "TPF0 no es nuestro formato"));
    mensajes->limpia();
    PantallaColumnas p;
    ColumnasVentas::ColumnasSegunOpciones(p, {});
    const QStringList antes = Campos(*p.BCabVentas);
    QList<bool> visibles;
    for (const auto& c : p.BCabVentas->Columns) visibles << c->Visible();
    ColumnasVentas::CargaParrillas(p);
    EXPECT_EQ(Campos(*p.BCabVentas), antes);
    QList<bool> despues;
    for (const auto& c : p.BCabVentas->Columns) despues << c->Visible();
    EXPECT_EQ(despues, visibles);
    EXPECT_TRUE(mensajes->textos().isEmpty());
}

}  // namespace
