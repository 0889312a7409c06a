// The documents page's buttons: a word-processor document or spreadsheet taken out into its
// temporary file and opened with the desktop's program, then stored back into the same row on the
// next press (the desktop hands the file over and does not say when the user is done); an SQL view
// edited in the SQL console and stored when the console closes.
#include <QDesktopServices>
#include <QDialog>
#include <QToolButton>
#include <QUrl>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/tables/PlantillasDocumentos.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "ClienteServidor/Facturacion/tables/ReglasGraficos.h"
#include "ClienteServidor/Facturacion/tables/THTABLAS.h"
#include "ClienteServidor/Facturacion/utilidades/THHIPERMODIFICADOR.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

constexpr int kDocumentos = 49;

// The key of the current document of the page; 0 when there is none.
double PrimarioActual() {
    const TIBDataGet& d = DMFactu().FGraficos;
    if (!d.active() || d.isEmpty()) return 0;
    const fb::Field* f = d.findField(QStringLiteral("Primario"));
    return f ? f->asFloat() : 0;
}

}  // namespace

void THTABLAS::BSWinWordClick() { DocumentoExterno(0); }
void THTABLAS::BSExcelClick() { DocumentoExterno(1); }
void THTABLAS::BSVistasSQLClick() { DocumentoExterno(2); }

void THTABLAS::DocumentoExterno(quint8 modo) {
    static const char* const acciones[] = {"Procesador Textos", "Hojas Calculo", "Vistas SQL"};
    QToolButton* const botones[] = {BSWinWord, BSExcel, BSVistasSQL};
    if (PTablas->currentWidget() != PaginaTipo(kDocumentos) || ModoGraficos != modo) {
        // Only the kind changes; the user picks the row and presses again.
        EjecutaAccion(QString::fromUtf8(acciones[modo]));
        RejillaTipo(kDocumentos)->ActivaSeleccionFila();
        return;
    }
    fb::Attachment& db = DMFactu().DataFactu;
    const QString letra = ReglasGraficos::Letra(modo);
    const QString fichero = PlantillasDocumentos::FicheroTemporal(modo);
    QToolButton* boton = botones[modo];

    if (fuera_[modo] != 0) {
        // The document taken out goes back into its own row, whichever row is current now.
        PlantillasDocumentos::Guarda(db, fuera_[modo], letra, fichero);
        fuera_[modo] = 0;
        boton->setCheckable(false);
        CargaTipo(kDocumentos);
        return;
    }
    const double primario = PrimarioActual();
    if (primario == 0) return;
    PlantillasDocumentos::Extrae(db, primario, fichero);

    if (modo == 2) {
        const int r = AbreFicha(QStringLiteral("THHIPERMODIFICADOR"), [&](QDialog& v) {
            if (auto* consola = qobject_cast<THHIPERMODIFICADOR*>(&v))
                consola->AbreFichero(fichero);
            else
                qCWarning(lcTablas, "Tablas: THHIPERMODIFICADOR es un %s", v.metaObject()->className());
        });
        // Absent console: nothing was edited.
        if (r < 0) return;
        // The console wrote its text back to the file when it closed.
        PlantillasDocumentos::Guarda(db, primario, letra, fichero);
        CargaTipo(kDocumentos);
        return;
    }

    const bool abierto =
        AbreDocumento ? AbreDocumento(fichero) : QDesktopServices::openUrl(QUrl::fromLocalFile(fichero));
    if (!abierto) {
        qCWarning(lcTablas, "Tablas: no se pudo abrir %s", qUtf8Printable(fichero));
        FuncionesTexto::MensajeError(QStringLiteral("No se puede abrir ") + fichero);
        return;
    }
    fuera_[modo] = primario;
    // The button stays down while its document is out.
    boton->setCheckable(true);
    boton->setChecked(true);
}
