// The remembered filters of a form, with fakes for the input components.
#include <gtest/gtest.h>

#include <QObject>
#include <stdexcept>

#include "IBObjetos/core/ComponentesEntrada.h"
#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TProcesosGenerales.h"
#include "IBObjetos/db/Statement.h"
#include "tests/IBObjetos/core/ConfiguracionPrueba.h"
#include "tests/support/BaseDatosPrueba.h"

namespace {

struct Configuracion : pruebas::ConfiguracionPrueba {
    QStringList filas() {
        fb::Transaction t(&b.db());
        fb::Statement s(&b.db(), &t);
        s.setSql("select Usuario, CodigoItem, ValorItem from Configuracion order by 1, 2");
        QStringList l;
        for (s.execQuery(); !s.eof(); s.next())
            l << s.field(0).asString() + "|" + s.field(1).asString() + "|" + s.field(2).asString();
        t.commit();
        return l;
    }
};

class EditFalso : public QObject, public core::EntradaEditGet {
public:
    QString texto;
    bool falla = false;
    QString Texto() const override { return texto; }
    void RestauraTexto(const QString& t) override {
        if (falla) throw std::runtime_error("campo sin editor");
        texto = t;
    }
};

class ComboFalso : public QObject, public core::EntradaXComboGet {
public:
    QStringList items{"Todos", "Pendientes", "Servidos", "Facturados", "Anulados"};
    int indice = -1;
    int ItemIndex() const override { return indice; }
    void PonItemIndex(int i) override { indice = i; }
    QStringList Items() const override { return items; }
};

class EquisFalso : public QObject, public core::EntradaEquisGet {
public:
    bool marcado = false;
    bool Marcado() const override { return marcado; }
    void PonMarcado(bool m) override { marcado = m; }
};

// A listing form: date field, label, combo, text field, check box.
struct Formulario {
    EditFalso fecha;
    QObject etiqueta;
    ComboFalso estado;
    EditFalso cliente;
    EquisFalso detalle;
    core::ComponentesFormulario componentes() {
        return {"HListadoAlbaranes", {&fecha, &etiqueta, &estado, &cliente, &detalle}};
    }
};

}  // namespace

TEST(TProcesosGenerales, GuardaYRecuperaLosFiltrosDelUsuario) {
    Configuracion c;
    Formulario f;
    f.fecha.texto = "01/01/26";
    f.estado.indice = 3;
    f.cliente.texto = "A|B C";  // a "|" would shift every later piece
    f.detalle.marcado = true;
    TProcesosGenerales pg(c.ap, "Administradora General");
    pg.GuardaFiltros(f.componentes());
    EXPECT_EQ(c.filas(), QStringList{"ADMINISTRADORA |HLISTADOALBARANES|010126||3|AB C|"});

    Formulario otro;
    otro.estado.indice = 0;
    otro.cliente.texto = "antes";
    otro.detalle.marcado = true;
    pg.RecuperaFiltros(otro.componentes());
    EXPECT_EQ(otro.fecha.texto, "010126");
    EXPECT_EQ(otro.estado.indice, 3);
    EXPECT_EQ(otro.cliente.texto, "AB C");
    EXPECT_TRUE(otro.detalle.marcado);  // check boxes are not part of the filters
    EXPECT_FALSE(c.tabla.active());      // the table is closed again

    // Saving again replaces the same row; nothing selected is stored as -1.
    f.estado.indice = -1;
    pg.GuardaFiltros(f.componentes());
    EXPECT_EQ(c.filas(), QStringList{"ADMINISTRADORA |HLISTADOALBARANES|010126||-1|AB C|"});
    pg.RecuperaFiltros(otro.componentes());
    EXPECT_EQ(otro.estado.indice, -1);
}

TEST(TProcesosGenerales, RecuperaSoloLoQueEncaja) {
    Configuracion c;
    TProcesosGenerales pg(c.ap, "ana");

    // Nothing stored yet: the form keeps what it starts with.
    Formulario f;
    f.fecha.texto = "hoy";
    pg.RecuperaFiltros(f.componentes());
    EXPECT_EQ(f.fecha.texto, "hoy");

    // Stored when the form had two components; it has gained three since.
    {
        EditFalso fecha;
        ComboFalso estado;
        fecha.texto = "31/12/25";
        estado.indice = 2;
        pg.GuardaFiltros({"HListadoAlbaranes", {&fecha, &estado}});
    }
    f.cliente.texto = "queda";
    pg.RecuperaFiltros(f.componentes());
    EXPECT_EQ(f.fecha.texto, "311225");
    EXPECT_EQ(f.cliente.texto, "queda");

    // A stored index the combo does not have any more leaves it alone.
    Formulario g;
    g.estado.items = {"Todos"};
    g.estado.indice = 0;
    pg.RecuperaFiltros({"HListadoAlbaranes", {&g.fecha, &g.estado}});
    EXPECT_EQ(g.estado.indice, 0);
}

TEST(TProcesosGenerales, UnErrorAlRecuperarDejaLoYaPuesto) {
    Configuracion c;
    TProcesosGenerales pg(c.ap, "ana");
    EditFalso a, b, d;
    a.texto = "uno";
    b.texto = "dos";
    d.texto = "tres";
    pg.GuardaFiltros({"HFiltro", {&a, &b, &d}});
    a.texto = b.texto = d.texto = "";
    b.falla = true;
    EXPECT_NO_THROW(pg.RecuperaFiltros({"HFiltro", {&a, &b, &d}}));
    EXPECT_EQ(a.texto, "uno");
    EXPECT_EQ(b.texto, "");
    EXPECT_EQ(d.texto, "");
}
