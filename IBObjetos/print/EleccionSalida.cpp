/*
 * Runs the output dialog and turns its answer into the engine's output kind, printer kind,
 * orientation and file names. Elige resets the output kind and the cancel flag but keeps the
 * printer kind passed in. It then applies the dialog's checks in a fixed order, so that a later
 * check overrides an earlier one.
 */
#include "IBObjetos/print/EleccionSalida.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>

#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/RegistroPrint.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TRolePDF.h"
#include "IBObjetos/print/TSETUPIMPRESORA.h"

QString EleccionSalida::NombreFicheroImpresion(const QString& nombre) {
    if (nombre.trimmed().isEmpty()) return QStringLiteral("Default.PRN");
    // The test is case-sensitive, so "informe.prn" becomes "informe.prn.PRN".
    if (nombre.contains(QStringLiteral(".PRN"))) return nombre;
    return nombre + QStringLiteral(".PRN");
}

void EleccionSalida::Elige(TRolePDF& pdf) {
    TipoSalida = tsImpresora;
    Cancelado = false;

    TSETUPIMPRESORA dialogo;
    // Landscape preselects the dialog's second orientation, when there is one.
    if (Orientacion == opLandScape && dialogo.COrientacion->count() > 1) dialogo.COrientacion->setCurrentIndex(1);
    const int resultado = EntornoImp().EjecutaDialogoSalida(dialogo);
    QCoreApplication::processEvents();

    if (resultado == QDialog::Accepted) {
        // Each rule below overrides the ones before it.
        auto& impresoras = EntornoImp().Impresoras();
        const int elegida = dialogo.CImpresoras->currentIndex();
        // The chosen printer becomes the current one even when a later check sends the output
        // elsewhere.
        if (elegida >= 0) impresoras.PonActual(elegida);
        const QString nombre = dialogo.CImpresoras->currentText().toUpper();
        if (nombre.contains(QStringLiteral("MATRI"))) TipoImpresora = tiMatricial;
        // Example: a printer called "MATRICIAL TERMINAL" with nothing checked gives tiMatricial
        // and tsGrafico. Checking KPdf as well would end as tiWindows and tsPDF.
        if (nombre.contains(QStringLiteral("TERMINAL"))) TipoSalida = tsGrafico;
        if (dialogo.KPantalla->isChecked()) {
            TipoImpresora = tiWindows;
            TipoSalida = tsPantalla;
        }
        if (dialogo.KFichero->isChecked()) {
            NombreFichero = NombreFicheroImpresion(dialogo.NombreFichero());
            TipoImpresora = tiMatricial;
            TipoSalida = tsFichero;
        }
        if (dialogo.KExcel->isChecked()) {
            TipoImpresora = tiMatricial;
            TipoSalida = tsExcel;
            Excel97 = dialogo.KExcel97->isChecked();
            ExcelSinTotales = dialogo.KExcelSinCab->isChecked();
        }
        if (dialogo.KPdf->isChecked()) {
            TipoImpresora = tiWindows;
            TipoSalida = tsPDF;
            QString nombrePdf = QStringLiteral("Fichero_PDF");
            // A cancelled input box gives its default, as the original's did.
            EntornoImp().PideTextoUsuario(QStringLiteral("En el Directorio Mis Documentos"),
                                          QStringLiteral("Nombre Fichero Pdf"), nombrePdf);
            QString carpeta;
            try {
                carpeta = TIBFunciones::MisDocumentos();
            } catch (const std::exception& e) {
                // The file still goes where the user finds it; the log says why it is not there.
                qCWarning(lcPrint) << "Sin carpeta de documentos para el PDF:" << e.what();
                carpeta = QDir::homePath();
            }
            pdf.FileName = carpeta + u'/' + nombrePdf + QStringLiteral(".pdf");
            pdf.AutoLaunch = true;
        }
    } else {
        Cancelado = true;
    }
    // This also runs when the dialog is cancelled: the orientation is read back whenever the
    // printer kind ends as tiWindows, or already was tiWindows.
    if (TipoImpresora == tiWindows) Orientacion = dialogo.COrientacion->currentIndex() == 1 ? opLandScape : opPortrait;
}
