// The stored document templates of the tables hub on a copy of the template company: a document
// taken out to its temporary file, changed there and stored back into the same row on the next
// press; a spreadsheet button that only switches the kind; an SQL view edited in the SQL console.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/tables/PlantillasDocumentos.h"
#include "ClienteServidor/Facturacion/tables/THTABLAS.h"
#include "ClienteServidor/Facturacion/utilidades/THHIPERMODIFICADOR.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/HubPrueba.h"

namespace {

using pruebas::FilasTexto;

QByteArray Lee(const QString& fichero) {
    QFile f(fichero);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sin fichero)");
}

void Escribe(const QString& fichero, const QByteArray& datos) {
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(datos);
}

class EmpresaTablasPlantillas : public pruebas::ConHubEmpresa<THTABLAS> {
protected:
    void SetUp() override {
        ConHubEmpresa::SetUp();
        hub = std::make_unique<THTABLAS>();
    }
    void Documento(int primario, const char* tipo, const char* carpeta, const char* descripcion, const char* datos) {
        empresa.ejecuta(QString("insert into Graficos( Primario, TipoGrafico, ClaseA, ClaseB, Descripcion, Usuario, "
                                "Fecha, Grafico ) values( %1, '%2', '%3', 'SUB', '%4', 3, '2026-01-15', %5 )")
                            .arg(primario)
                            .arg(tipo, carpeta, descripcion, datos));
    }
    QByteArray Guardado(int primario) {
        const auto filas =
            pruebas::Filas(empresa.db(), QString("select Grafico from Graficos where Primario = %1").arg(primario));
        return filas.empty() ? QByteArray("(sin fila)") : filas[0][0].asBytes();
    }
    FilasTexto Resto() {
        return pruebas::Textos(empresa.db(),
                               "select Primario || TipoGrafico || ClaseA || ClaseB || Descripcion || Usuario || "
                               "extract( day from Fecha ) from Graficos order by Primario");
    }
};

TEST_F(EmpresaTablasPlantillas, DocumentoFueraYDeVueltaEnSuFila) {
    Documento(1, "W", "CARTAS", "CARTA UNO", "'uno'");
    Documento(2, "W", "CARTAS", "CARTA DOS", "'dos'");
    Documento(3, "X", "HOJAS", "HOJA", "null");
    const FilasTexto resto = Resto();
    QList<QByteArray> abiertos;
    QByteArray cambio = "uno cambiado";
    hub->AbreDocumento = [&](const QString& fichero) {
        EXPECT_EQ(fichero, FuncionesFicheros::TemporalDalmuro() + (abiertos.isEmpty() ? "Temporal.Doc" : "Temporal.Xls"));
        abiertos << Lee(fichero);
        if (!cambio.isNull()) Escribe(fichero, cambio);
        return true;
    };

    // From another page the first press only shows the word-processor documents.
    hub->BSWinWord->click();
    EXPECT_EQ(hub->PTablas->currentWidget(), hub->PaginaTipo(49));
    EXPECT_EQ(hub->ModoGraficos, 0);
    EXPECT_EQ(hub->Etiqueta->text(), "Procesador Textos");
    EXPECT_TRUE(abiertos.isEmpty());

    // The next press takes the current one out and opens it.
    TIBDataGet& graficos = DMFactu().FGraficos;
    ASSERT_TRUE(graficos.locate("Primario", fb::Value(1.0)));
    hub->BSWinWord->click();
    EXPECT_EQ(abiertos, QList<QByteArray>{"uno"});
    EXPECT_EQ(hub->DocumentoFuera(0), 1.0);
    EXPECT_TRUE(hub->BSWinWord->isChecked());
    EXPECT_EQ(Guardado(1), "uno");
    EXPECT_FALSE(pruebas::Captura(*hub, "TablasDocumentoFuera").isEmpty());

    // The user moved to another row meanwhile: the file still goes back into its own row only.
    ASSERT_TRUE(graficos.locate("Primario", fb::Value(2.0)));
    hub->BSWinWord->click();
    EXPECT_EQ(abiertos.size(), 1);
    EXPECT_EQ(Guardado(1), "uno cambiado");
    EXPECT_EQ(Guardado(2), "dos");
    EXPECT_EQ(Resto(), resto);
    EXPECT_EQ(hub->DocumentoFuera(0), 0.0);
    EXPECT_FALSE(hub->BSWinWord->isChecked());

    // The spreadsheet button on the word-processor page only switches the kind.
    hub->BSExcel->click();
    EXPECT_EQ(hub->ModoGraficos, 1);
    EXPECT_EQ(hub->Etiqueta->text(), "Hojas Calculo");
    EXPECT_EQ(abiertos.size(), 1);

    // An empty document gives an empty file; left unsaved, it goes back as it was.
    cambio = QByteArray();
    hub->BSExcel->click();
    ASSERT_EQ(abiertos.size(), 2);
    EXPECT_TRUE(abiertos.last().isEmpty());
    hub->BSExcel->click();
    EXPECT_TRUE(Guardado(3).isEmpty());
    EXPECT_EQ(Resto(), resto);

    // Nothing could open it: said, and nothing is waiting to be stored.
    hub->AbreDocumento = [](const QString&) { return false; };
    mensajes->limpia();
    hub->BSExcel->click();
    EXPECT_EQ(mensajes->textos(), QStringList{"No se puede abrir " + PlantillasDocumentos::FicheroTemporal(1)});
    EXPECT_EQ(hub->DocumentoFuera(1), 0.0);
}

TEST_F(EmpresaTablasPlantillas, VistaSQLEnLaConsola) {
    RegistroFormularios::Temporal consola{"THHIPERMODIFICADOR",
                                          [](QWidget* p) -> QWidget* { return new THHIPERMODIFICADOR(p); }};
    Documento(4, "Q", "VISTAS", "VISTA", "'select 1 from rdb$database'");
    QString visto;
    hub->EjecutaDialogo = [&](QDialog& d) {
        auto* c = qobject_cast<THHIPERMODIFICADOR*>(&d);
        EXPECT_NE(c, nullptr);
        if (!c) return int(QDialog::Rejected);
        visto = c->SQL->toPlainText();
        c->SQL->setPlainText("select 2\nfrom rdb$database");
        c->reject();  // closing writes the text back
        return int(QDialog::Rejected);
    };
    hub->BSVistasSQL->click();
    EXPECT_EQ(hub->ModoGraficos, 2);
    EXPECT_TRUE(visto.isEmpty());
    hub->BSVistasSQL->click();
    EXPECT_EQ(visto, "select 1 from rdb$database");
    EXPECT_EQ(Guardado(4), "select 2\nfrom rdb$database\n");
    EXPECT_EQ(hub->DocumentoFuera(2), 0.0);
    EXPECT_EQ(hub->PTablas->currentWidget(), hub->PaginaTipo(49));
}

}  // namespace
