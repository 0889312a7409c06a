// The touch tabs: with none stored the visible families are the list and "Salida" stores them; a
// rename moves every article of the family, a tab added and renamed moves none, a removal blanks
// its articles at once; the selection page hands the article form a tab or a parent article.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/pos/THSOLAPAS.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaSolapas : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        const char* articulos[] = {"'C1', 'Café solo', 'CAFES', 'Si', 'No'",   "'C2', 'Cortado', 'CAFES', 'Si', 'No'",
                                   "'B1', 'Caña', 'BEBIDAS', 'Si', 'No'",     "'Z1', 'Interno', 'Z', 'Si', 'No'",
                                   "'V1', 'Oculto', 'VIEJOS', 'No', 'No'",    "'O1', 'Obsoleto', 'BAJAS', 'Si', 'Si'",
                                   "'S1', 'Sin solapa', '', 'Si', 'No'"};
        for (const char* a : articulos)
            empresa.ejecuta(QString::fromUtf8("insert into Articulos( CodigoArticulos, Denominacion, Familia, Visible, "
                                              "Obsoleto ) values( %1 )")
                                .arg(QString::fromUtf8(a)));
    }
    void TearDown() override {
        fb::FallosPrueba::desarma();
        ConModulosEmpresa::TearDown();
    }
    QString Guardadas() {
        return empresa.texto(
            "select list( ValorItem, ',' ) from ( select ValorItem from Configuracion where CodigoItem = 'SOLAPAS' "
            "order by ValorItem )");
    }
    QString Familias() {
        return empresa.texto(
            "select list( CodigoArticulos || '=' || coalesce( Familia, '' ), ',' ) from ( select * from Articulos "
            "where CodigoArticulos in ( 'C1', 'C2', 'B1' ) order by CodigoArticulos )");
    }
    static QStringList Nombres(const THSOLAPAS& w) {
        QStringList r;
        for (const TSolapa& s : w.FSolapas()) r << s.ValorItem;
        return r;
    }
};

TEST_F(EmpresaSolapas, SinListaSonLasFamiliasYSalidaLasGuardaYRenombra) {
    THSOLAPAS w;
    w.MuestraSolapas();
    w.show();
    EXPECT_EQ(w.PSolapas->currentWidget(), w.TabSolapas);
    EXPECT_EQ(Nombres(w), (QStringList{"BEBIDAS", "CAFES"}));
    EXPECT_FALSE(pruebas::Captura(w, QStringLiteral("solapas_mantenimiento")).isEmpty());

    QStringList respuestas{"INFUSIONES", "TES", "CAFETERIA", ""};
    w.PideTexto = [&](const QString&, QString& t) {
        t = respuestas.takeFirst();
        return true;
    };
    w.SBNuevo->click();      // INFUSIONES, new
    w.SBModificar->click();  // ... renamed TES before saving: no article has it
    w.GSolapas->setCurrentCell(1, 0);
    w.SBModificar->click();  // CAFES -> CAFETERIA
    w.SBNuevo->click();      // an empty name adds nothing
    EXPECT_EQ(Nombres(w), (QStringList{"BEBIDAS", "CAFETERIA", "TES"}));
    EXPECT_EQ(Familias(), "B1=BEBIDAS,C1=CAFES,C2=CAFES");  // nothing written yet

    // A failure half-way leaves the stored list and the articles as they were.
    {
        fb::FalloPruebaArmado fallo("set Familia = :InNueva");
        w.SBSalida->click();
    }
    EXPECT_EQ(mensajes->textos().size(), 1);
    EXPECT_EQ(Guardadas(), "");
    EXPECT_EQ(Familias(), "B1=BEBIDAS,C1=CAFES,C2=CAFES");
    EXPECT_TRUE(w.isVisible());

    w.SBSalida->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(Guardadas(), "BEBIDAS,CAFETERIA,TES");
    EXPECT_EQ(Familias(), "B1=BEBIDAS,C1=CAFETERIA,C2=CAFETERIA");

    // Read again: the stored list in name order, each tab remembering its name.
    THSOLAPAS otra;
    otra.MuestraSolapas();
    EXPECT_EQ(Nombres(otra), (QStringList{"BEBIDAS", "CAFETERIA", "TES"}));
    EXPECT_EQ(otra.FSolapas()[1].AnteriorItem, "CAFETERIA");
}

TEST_F(EmpresaSolapas, BorrarDejaSinFamiliaAlMomento) {
    empresa.ejecuta("insert into Configuracion( CodigoItem, ValorItem ) values( 'SOLAPAS', 'CAFES' )");
    empresa.ejecuta("insert into Configuracion( CodigoItem, ValorItem ) values( 'SOLAPAS', 'BEBIDAS' )");
    THSOLAPAS w;
    w.MuestraSolapas();
    w.GSolapas->setCurrentCell(1, 0);
    QStringList preguntas;
    bool si = false;
    w.Pregunta = [&](const QString& t) {
        preguntas << t;
        return si;
    };
    w.SBBorrar->click();
    EXPECT_EQ(Familias(), "B1=BEBIDAS,C1=CAFES,C2=CAFES");
    si = true;
    w.SBBorrar->click();
    EXPECT_EQ(preguntas, (QStringList{"Esta us Seguro de Borrar SOLAPA ...", "Esta us Seguro de Borrar SOLAPA ..."}));
    EXPECT_EQ(Nombres(w), QStringList{"BEBIDAS"});
    // Written at once, though the window closes without saving.
    w.close();
    EXPECT_EQ(Familias(), "B1=BEBIDAS,C1=,C2=");
    EXPECT_EQ(Guardadas(), "BEBIDAS");
}

TEST_F(EmpresaSolapas, LaSeleccionDevuelveSolapaOArticuloPadre) {
    // Tag 1: placed on the tab of the parent article C2, then on an article by its description.
    THSOLAPAS w;
    w.setProperty("Tag", 1);
    DMFactu().TextoResultado = QStringLiteral("C2");
    w.MuestraSeleccion();
    w.show();
    EXPECT_EQ(w.PSolapas->currentWidget(), w.TabSeleccion);
    EXPECT_EQ(w.GSeleccionSolapas->currentItem()->text(), "CAFES");
    ASSERT_EQ(w.GArticulos->rowCount(), 2);
    w.SituaArticulo(QStringLiteral("Cortado"));
    EXPECT_FALSE(pruebas::Captura(w, QStringLiteral("solapas_seleccion")).isEmpty());
    w.SBValidaPadre->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(QString(DMFactu().TextoResultado), "Cortado");
    EXPECT_EQ(QString(DMFactu().CodigoBusqueda), "C2");

    // Tag 0: placed on the tab named, moved to the other, which is chosen.
    THSOLAPAS s;
    s.setProperty("Tag", 0);
    DMFactu().TextoResultado = QStringLiteral("CAFES");
    s.MuestraSeleccion();
    EXPECT_EQ(s.GSeleccionSolapas->currentRow(), 1);
    s.SBSolapaArriba->click();
    EXPECT_EQ(s.GArticulos->item(0, 1)->text(), QString::fromUtf8("Caña"));
    s.SBValidaSolapa->click();
    EXPECT_EQ(QString(DMFactu().TextoResultado), "BEBIDAS");
}

}  // namespace
