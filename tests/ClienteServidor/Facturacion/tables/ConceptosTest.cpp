// Journal concepts: the norm-43 flags string both ways, the next code (the highest named code plus
// one, on the plain aggregate), a taken code refused on leaving the field and at the save, and the
// card's save of a new and a changed concept on the template company.
#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/tables/ReglasConceptos.h"
#include "ClienteServidor/Facturacion/tables/THCONCEPTOS.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

TEST(ReglasConceptos, LasBanderasDeLosCodigosBancarios) {
    // Twenty bank codes; entry 14 is the returns and unpaid items code.
    EXPECT_EQ(ReglasConceptos::CodigosBancarios().size(), 20);
    EXPECT_EQ(ReglasConceptos::CodigosBancarios().at(14), "14 Devoluciones e Impagados");
    struct Caso {
        QString guardado;
        QString regrabado;
    };
    const QString ceros(20, u'0');
    // Reading and rewriting always gives 20 characters. Empty input becomes 20 zeros, short input
    // is padded with '0', and anything past 20 is dropped. A character that is not '1', such as
    // the 'x' in "0101x", reads as unticked.
    const Caso casos[] = {
        {"", ceros},
        {"1", "1" + QString(19, u'0')},
        {"00000000000000100000", "00000000000000100000"},
        {"11111111111111111111XXXX", QString(20, u'1')},
        {"0101x", "0101" + QString(16, u'0')},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.guardado.toStdString());
        EXPECT_EQ(ReglasConceptos::Banderas(ReglasConceptos::LeeBanderas(c.guardado)), c.regrabado);
    }
    // A single tick at index 14 writes exactly one '1', at position 14.
    QVector<bool> solo14(20, false);
    solo14[14] = true;
    const QString s = ReglasConceptos::Banderas(solo14);
    EXPECT_EQ(s.indexOf('1'), 14);
    EXPECT_EQ(s.count('1'), 1);
}

class EmpresaConceptos : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // The table is emptied, then codes 1, 4 and 7 get names; code 40 gets none, so the next
        // code is 8, not 41.
        empresa.ejecuta("delete from Conceptos");
        for (const auto& [codigo, nombre] :
             std::vector<std::pair<int, QString>>{{1, "COBRO"}, {4, "PAGO"}, {7, "VARIOS"}})
            pruebas::InsertaFila(empresa.db(), "Conceptos", {{"CodigoConceptos", codigo}, {"Denominacion", nombre}});
        // A higher code without a name does not count for the next one.
        pruebas::InsertaFila(empresa.db(), "Conceptos", {{"CodigoConceptos", 40}});
    }
    void TearDown() override {
        formulario.reset();
        ConModulosEmpresa::TearDown();
    }
    TIBDataGet& Conceptos() { return DMConta().FConceptos; }
    // For an insert, the "is null" filter opens an empty set before Anade. For an edit, the set
    // holds only that code before Modifica. The form is built after the set is in that state, and
    // ECodigo is enabled only for inserts.
    THCONCEPTOS& Abre(bool alta, int codigo = 0) {
        formulario.reset();
        Conceptos().close();
        Conceptos().selectSql =
            alta ? QStringList{"Select * From Conceptos", "where CodigoConceptos is null"}
                 : QStringList{"Select * From Conceptos", "where CodigoConceptos = " + QString::number(codigo)};
        Conceptos().Abre();
        if (alta)
            Conceptos().Anade();
        else
            Conceptos().Modifica();
        formulario = std::make_unique<THCONCEPTOS>();
        formulario->ECodigo->setEnabled(alta);
        return *formulario;
    }
    void PonTexto(TIBGet* e, const QString& valor) {
        e->setText(valor);
        // Both the widget and its data field are written, so the save sees the value whether or
        // not the editor pushes it to the field itself.
        Conceptos().fieldByName(e->DataField()).setString(valor);
    }
    // Called by name through the meta-object, so Grabar must stay an invokable slot or this
    // silently does nothing.
    void Grabar(THCONCEPTOS& f) { QMetaObject::invokeMethod(&f, "Grabar"); }
    pruebas::FilasTexto Textos(const QString& sql) { return pruebas::Textos(empresa.db(), sql); }

    std::unique_ptr<THCONCEPTOS> formulario;
};

TEST_F(EmpresaConceptos, ElCodigoAlSalirDelCampo) {
    ReglasConceptos r(DMConta());
    // Code 40 has no name, so the highest counted code is 7, and an empty field proposes 8. A free
    // code such as 9 is kept without a message, and a taken one returns nullopt with "Concepto ya
    // Existe ...".
    EXPECT_EQ(r.SiguienteConcepto(), 7);
    EXPECT_EQ(r.SalidaCodigo(""), QString("8"));
    EXPECT_EQ(r.SalidaCodigo("9"), QString("9"));
    EXPECT_TRUE(mensajes->mensajes.empty());
    EXPECT_EQ(r.SalidaCodigo("4"), std::nullopt);
    EXPECT_EQ(mensajes->textos(), QStringList{"Concepto ya Existe ..."});
    empresa.ejecuta("delete from Conceptos");
    // On an empty table, a blank field proposes 1.
    EXPECT_EQ(r.SalidaCodigo(" "), QString("1"));
}

TEST_F(EmpresaConceptos, UnAltaGuardaSusBanderas) {
    THCONCEPTOS& f = Abre(true);
    EXPECT_EQ(f.objectName(), "HCONCEPTOS");
    EXPECT_EQ(f.ECodigo->objectName(), "ECodigoConcepto");
    PonTexto(f.ECodigo, "8");
    PonTexto(f.EDenominacion, "DEVOLUCION");
    // Ticking flag 14 is saved as twenty characters with '1' at index 14, and the saved code
    // becomes ConceptoBusqueda.
    f.CambiaMarca(14);
    Grabar(f);
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_TRUE(f.Guardada());
    EXPECT_EQ(Textos("select Denominacion, DenBancario from Conceptos where CodigoConceptos = 8"),
              pruebas::FilasTexto{"DEVOLUCION|00000000000000100000"});
    EXPECT_EQ(DMConta().ConceptoBusqueda, 8);
}

TEST_F(EmpresaConceptos, UnCodigoTomadoSeRehusaAlGrabarSinEscribirNada) {
    THCONCEPTOS& f = Abre(true);
    PonTexto(f.ECodigo, "4");
    PonTexto(f.EDenominacion, "OTRO PAGO");
    Grabar(f);
    // A taken code is refused at the save: the set stays in Insert and the existing concept 4 is
    // untouched. Correcting the code to 5 then saves within the same insert.
    EXPECT_EQ(mensajes->textos(), QStringList{"Código InCorrecto ..."});
    EXPECT_FALSE(f.Guardada());
    EXPECT_EQ(Conceptos().state(), fb::DataSetState::Insert);
    EXPECT_EQ(Textos("select Denominacion from Conceptos where CodigoConceptos = 4"), pruebas::FilasTexto{"PAGO"});
    // Corrected, it saves.
    mensajes->limpia();
    PonTexto(f.ECodigo, "5");
    Grabar(f);
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(Textos("select Denominacion from Conceptos where CodigoConceptos = 5"), pruebas::FilasTexto{"OTRO PAGO"});
}

TEST_F(EmpresaConceptos, UnCambioSinTocarGuardaVeinteCeros) {
    THCONCEPTOS& f = Abre(false, 7);
    // Concept 7 was seeded without flags, so it opens with none ticked and saves twenty zeros.
    EXPECT_EQ(f.Marcas(), QVector<bool>(20, false));
    Grabar(f);
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(Textos("select DenBancario from Conceptos where CodigoConceptos = 7"),
              pruebas::FilasTexto{"00000000000000000000"});
    // Opened again, its ticks come back.
    empresa.ejecuta("update Conceptos set DenBancario = '01100000000000000000' where CodigoConceptos = 7");
    THCONCEPTOS& g = Abre(false, 7);
    QVector<bool> esperado(20, false);
    // "011…" reads back as ticks at indexes 1 and 2.
    esperado[1] = esperado[2] = true;
    EXPECT_EQ(g.Marcas(), esperado);
    pruebas::Captura(g, "THCONCEPTOS");
    // The "Bancarios" action shows the bank-codes panel, TBancarios.
    for (QAction* a : g.actions())
        if (a->text() == "Bancarios") a->trigger();
    EXPECT_TRUE(g.TBancarios->isVisible());
    pruebas::Captura(g, "THCONCEPTOS_Bancarios");
}

}  // namespace
