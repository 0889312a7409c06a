// The users and the stored-documents pages of "Mantenimiento Tablas" walked with their real cards
// on a copy of the template company: the users' right refused and granted, the card opened on the
// row with its till and warehouse chosen and saved; the documents of the kind shown added and
// changed with the folder of the current row, their search listing that kind only, and no listing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <array>
#include <functional>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/shell/THLISTADOTABLAS.h"
#include "ClienteServidor/Facturacion/shell/THUSUARIOS.h"
#include "ClienteServidor/Facturacion/tables/ComandosTablas.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "ClienteServidor/Facturacion/tables/THGRAFICOS.h"
#include "ClienteServidor/Facturacion/tables/THTABLAS.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TCombo2011.h"
#include "IBObjetos/ui/THBuscar.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using Estado = fb::DataSetState;

// Base fixture for the users and documents pages. It registers the table forms and THUSUARIOS
// under an administrator profile. Its dialog runner records each dialog's class name and leaves
// the answer to respuesta, returning Rejected when respuesta is unset.
class EmpresaTablasUsuariosDocumentos : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        RegistraFormasTablas();
        RegistraTHUSUARIOS();
        TAp().EdicionCompleta = 0;
        TAp().PerfilUsuario = "Administrador";
        hub = std::make_unique<THTABLAS>();
        hub->EjecutaDialogo = [this](QDialog& d) {
            abiertas << d.metaObject()->className();
            return respuesta ? respuesta(d) : int(QDialog::Rejected);
        };
    }
    // The hub is destroyed first, so its forms are gone before THUSUARIOS is unregistered.
    // Deferred deletions are then flushed, so widgets queued with deleteLater are destroyed before
    // the company modules are torn down.
    void TearDown() override {
        hub.reset();
        RegistroFormularios::instancia().Quita("THUSUARIOS");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConModulosEmpresa::TearDown();
    }

    // The result of ConjuntoTipo is dereferenced without a check, so the kind must already have
    // been shown (MuestraTipo or an action), as both subclasses' SetUp do.
    TIBDataGet& Pagina(int tipo) { return *hub->ConjuntoTipo(tipo); }

    std::unique_ptr<THTABLAS> hub;
    QStringList abiertas;
    std::function<int(QDialog&)> respuesta;
};

// ---- users (kind 13)

class EmpresaTablasUsuarios : public EmpresaTablasUsuariosDocumentos {
protected:
    // Seeds warehouse 905 and user 2 with till 3, then shows the users page (kind 13) standing on
    // user 2, so Edit opens the card on that row.
    void SetUp() override {
        EmpresaTablasUsuariosDocumentos::SetUp();
        empresa.ejecuta("insert into Almacenes (CodigoAlmacenes, Denominacion) values (905, 'ALMACEN NORTE')");
        pruebas::InsertaFila(empresa.db(), "Usuarios",
                             {{"CodigoUsuarios", 2},
                              {"Denominacion", "CAJERO"},
                              {"Nivel", "Venta Mostrador"},
                              {"Almacen", 905},
                              {"Caja", 3}});
        TAp().NumeroAlmacenes = 2;
        hub->MuestraTipo(13);
        ASSERT_EQ(DMFactu().TipoConsulta, 13);
        ASSERT_TRUE(Pagina(13).locate("CodigoUsuarios", fb::Value(2)));
    }
    // Reads the saved row as "name|till|warehouse", the form the assertions compare against.
    pruebas::FilasTexto Usuario(int codigo) {
        return pruebas::Textos(
            empresa.db(),
            QString("select Denominacion, Caja, Almacen from Usuarios where CodigoUsuarios = %1").arg(codigo));
    }
};

// Both the change and the new row are refused before any card opens. The page stays in Browse and
// the users count stays at the two present after SetUp.
TEST_F(EmpresaTablasUsuarios, SinElDerechoNadaSeAbre) {
    TAp().PerfilUsuario = "Venta Mostrador";
    ASSERT_FALSE(DMFactu().TieneAcceso(TAp().PerfilUsuario, "Usuarios"));
    for (const bool alta : {false, true}) {
        SCOPED_TRACE(alta);
        mensajes->limpia();
        // The loop tries the change first and then the new row, clearing messages each time, so
        // each refusal is checked on its own.
        alta ? hub->Comandos().Inserta() : hub->Comandos().Edita();
        EXPECT_EQ(mensajes->textos(), QStringList{"Usuario No Autorizado ..."});
        EXPECT_TRUE(abiertas.isEmpty());
        EXPECT_EQ(Pagina(13).state(), Estado::Browse);
    }
    EXPECT_EQ(empresa.numero("select count(*) from Usuarios"), 2);
}

TEST_F(EmpresaTablasUsuarios, CambioEnLaFilaConSuCajaYSuAlmacen) {
    // The card must open in Edit on user 2 with its code locked, and its combos preloaded from the
    // row: till 3, and warehouse 905 shown by its name. Only the name is then changed before OK.
    respuesta = [&](QDialog& d) {
        auto* f = qobject_cast<THUSUARIOS*>(&d);
        EXPECT_TRUE(f) << d.metaObject()->className();
        if (!f) return int(QDialog::Rejected);
        EXPECT_TRUE(f->windowTitle().startsWith("Mantenimiento Usuarios ...")) << f->windowTitle().toStdString();
        EXPECT_EQ(Pagina(13).state(), Estado::Edit);
        EXPECT_FALSE(f->ECodigo->isEnabled());
        EXPECT_EQ(f->CCaja->currentText(), "3");
        EXPECT_EQ(f->CAlmacen->CodigoSeleccionado(), "905");
        EXPECT_EQ(f->CAlmacen->currentText(), "ALMACEN NORTE");
        Pagina(13).fieldByName("Denominacion").setString("CAJERO TARDE");
        f->BOkClick();
        return f->result();
    };
    hub->Comandos().Edita();
    ASSERT_EQ(abiertas, QStringList{"THUSUARIOS"});
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join(" | ").toStdString();
    // What the combos chose is what is saved.
    EXPECT_EQ(Usuario(2), pruebas::FilasTexto{"CAJERO TARDE|3|905"});
    // After the save the page returns to Browse.
    EXPECT_EQ(Pagina(13).state(), Estado::Browse);
}

// On a new row the page is in Insert and the code field is enabled. The till is chosen through its
// combo, but no warehouse is picked.
TEST_F(EmpresaTablasUsuarios, AltaEnUnaFilaNueva) {
    respuesta = [&](QDialog& d) {
        auto& f = static_cast<THUSUARIOS&>(d);
        EXPECT_TRUE(f.windowTitle().startsWith("Altas Usuarios ...")) << f.windowTitle().toStdString();
        EXPECT_EQ(Pagina(13).state(), Estado::Insert);
        EXPECT_TRUE(f.ECodigo->isEnabled());
        TIBDataGet& u = Pagina(13);
        u.fieldByName("CodigoUsuarios").setString("7");
        u.fieldByName("Denominacion").setString("REPARTIDOR");
        u.fieldByName("Nivel").setString("Venta Mostrador");
        f.CCaja->setCurrentIndex(f.CCaja->findText("5"));
        f.BOkClick();
        return f.result();
    };
    hub->Comandos().Inserta();
    ASSERT_EQ(abiertas.size(), 1);
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join(" | ").toStdString();
    // The warehouse is saved as 0 because nothing was chosen in CAlmacen.
    EXPECT_EQ(Usuario(7), pruebas::FilasTexto{"REPARTIDOR|5|0"});

    // A card closed without saving leaves nothing behind.
    respuesta = nullptr;
    hub->Comandos().Inserta();
    EXPECT_EQ(Pagina(13).state(), Estado::Browse);
    EXPECT_EQ(empresa.numero("select count(*) from Usuarios"), 3);
}

// Printing opens the listing form titled for users and leaves the page kind at 13.
TEST_F(EmpresaTablasUsuarios, ListadoDeUsuarios) {
    QString titulo;
    respuesta = [&](QDialog& d) {
        if (auto* l = qobject_cast<THLISTADOTABLAS*>(&d)) titulo = l->Etiqueta->text();
        return int(QDialog::Rejected);
    };
    hub->Comandos().Imprime();
    EXPECT_EQ(titulo, "Listado Usuarios ...");
    EXPECT_EQ(DMFactu().TipoConsulta, 13);
}

// ---- stored documents (kind 49)

class EmpresaTablasDocumentos : public EmpresaTablasUsuariosDocumentos {
protected:
    // Empties Graficos and sets the generator to 69, so the test expects the next new document to
    // get Primario 70. It seeds one W, two X and one Q document, then shows the spreadsheets page
    // (kind 49, mode 1).
    void SetUp() override {
        EmpresaTablasUsuariosDocumentos::SetUp();
        empresa.ejecuta("delete from Graficos");
        empresa.ejecuta("set generator GeGraficos to 69");
        int primario = 1;
        for (const auto& [tipo, carpeta, sub, descripcion] :
             std::vector<std::array<const char*, 4>>{{"W", "CARTAS", "CLIENTES", "BIENVENIDA"},
                                                     {"X", "PRESUPUESTOS", "OBRAS", "HOJA OBRA"},
                                                     {"X", "PRESUPUESTOS", "REFORMAS", "HOJA REFORMA"},
                                                     {"Q", "VISTAS", "VENTAS", "VENTAS MES"}})
            pruebas::InsertaFila(empresa.db(), "Graficos",
                                 {{"Primario", primario++},
                                  {"TipoGrafico", tipo},
                                  {"ClaseA", carpeta},
                                  {"ClaseB", sub},
                                  {"Descripcion", descripcion}});
        ASSERT_TRUE(hub->EjecutaAccion("Hojas Calculo"));
        ASSERT_EQ(DMFactu().TipoConsulta, 49);
        ASSERT_EQ(hub->ModoGraficos, 1);
    }
    QString Actual(const char* campo) { return Pagina(49).fieldByName(campo).asString().trimmed(); }
    pruebas::FilasTexto Documento(int primario) {
        return pruebas::Textos(
            empresa.db(),
            QString("select TipoGrafico, ClaseA, ClaseB, Descripcion from Graficos where Primario = %1").arg(primario));
    }
};

TEST_F(EmpresaTablasDocumentos, AltaConLaCarpetaDeLaFilaYCambio) {
    // The page opens on the first spreadsheet row, whose subfolder is OBRAS; the new card must
    // copy this row's folder and subfolder.
    ASSERT_EQ(Actual("ClaseB"), "OBRAS");
    respuesta = [&](QDialog& d) {
        auto* f = qobject_cast<THGRAFICOS*>(&d);
        EXPECT_TRUE(f) << d.metaObject()->className();
        if (!f) return int(QDialog::Rejected);
        EXPECT_TRUE(f->windowTitle().startsWith("Nuevo Documento ...")) << f->windowTitle().toStdString();
        EXPECT_EQ(f->ModoGraficos(), 1);
        EXPECT_EQ(Pagina(49).state(), Estado::Insert);
        EXPECT_EQ(f->ECarpeta->text().trimmed(), "PRESUPUESTOS");
        EXPECT_EQ(f->ESubCarpeta->text().trimmed(), "OBRAS");
        Pagina(49).fieldByName("Descripcion").setString("HOJA NUEVA");
        f->BGrabarClick();
        EXPECT_TRUE(f->Guardada()) << mensajes->textos().join(" | ").toStdString();
        return f->result();
    };
    hub->Comandos().Inserta();
    ASSERT_EQ(abiertas, QStringList{"THGRAFICOS"});
    // Primario 70 follows from the generator set to 69 in SetUp.
    EXPECT_EQ(Documento(70), pruebas::FilasTexto{"X|PRESUPUESTOS|OBRAS|HOJA NUEVA"});

    // The change opens on the current row, handed the same kind.
    hub->EjecutaAccion("Hojas Calculo");
    ASSERT_TRUE(Pagina(49).locate("Primario", fb::Value(3)));
    respuesta = [&](QDialog& d) {
        auto& f = static_cast<THGRAFICOS&>(d);
        EXPECT_TRUE(f.windowTitle().startsWith("Modificando Documento ...")) << f.windowTitle().toStdString();
        EXPECT_EQ(f.ModoGraficos(), 1);
        EXPECT_EQ(Pagina(49).state(), Estado::Edit);
        EXPECT_EQ(f.ECarpeta->text().trimmed(), "PRESUPUESTOS");
        Pagina(49).fieldByName("Descripcion").setString("HOJA REFORMA II");
        f.BGrabarClick();
        EXPECT_TRUE(f.Guardada()) << mensajes->textos().join(" | ").toStdString();
        return f.result();
    };
    hub->Comandos().Edita();
    EXPECT_EQ(abiertas.size(), 2);
    EXPECT_EQ(Documento(3), pruebas::FilasTexto{"X|PRESUPUESTOS|REFORMAS|HOJA REFORMA II"});
    // Five rows: the four seeded plus the one added here; the change added none.
    EXPECT_EQ(empresa.numero("select count(*) from Graficos"), 5);
}

// For each kind the search lists only documents of that kind. After OK the documents page is shown
// again with the same mode and label.
TEST_F(EmpresaTablasDocumentos, LaBusquedaListaSoloLaClaseMostrada) {
    struct Caso {
        const char* accion;
        int modo;
        QStringList documentos;
    };
    // Worked case: the X kind lists both spreadsheets in order, while W and Q list one document
    // each.
    for (const Caso& c : {Caso{"Procesador Textos", 0, {"BIENVENIDA"}},
                          Caso{"Hojas Calculo", 1, {"HOJA OBRA", "HOJA REFORMA"}},
                          Caso{"Vistas SQL", 2, {"VENTAS MES"}}}) {
        SCOPED_TRACE(c.accion);
        ASSERT_TRUE(hub->EjecutaAccion(c.accion));
        QStringList listados;
        QString titulo;
        respuesta = [&](QDialog& d) {
            auto* h = qobject_cast<THBuscar*>(&d);
            EXPECT_TRUE(h) << d.metaObject()->className();
            if (!h) return int(QDialog::Rejected);
            titulo = h->windowTitle();
            // The list opens searched on the empty text: every document of the kind, no other.
            for (h->FBuscar.first(); !h->FBuscar.eof(); h->FBuscar.next())
                listados << h->FBuscar.fieldByName("Grafico").asString().trimmed();
            return int(QDialog::Accepted);
        };
        hub->Comandos().Busca();
        EXPECT_EQ(listados, c.documentos);
        EXPECT_EQ(titulo, "BUSCAR GRAFICOS");
        // On OK the page of the same kind is shown again.
        EXPECT_EQ(DMFactu().TipoConsulta, 49);
        EXPECT_EQ(hub->ModoGraficos, c.modo);
        EXPECT_EQ(hub->Etiqueta->text(), c.accion);
        EXPECT_TRUE(hub->PTablas->isEnabled());
        EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join(" | ").toStdString();
    }
}

// On the documents page, printing opens no dialog, shows no message and leaves the page in Browse,
// unlike the users listing.
TEST_F(EmpresaTablasDocumentos, ImprimirNoHaceNada) {
    hub->Comandos().Imprime();
    EXPECT_TRUE(abiertas.isEmpty());
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join(" | ").toStdString();
    EXPECT_EQ(Pagina(49).state(), Estado::Browse);
}

}  // namespace
