/*
 * Reads the PDF command file named by the print environment, checks that its last line closes the
 * document (its first "|" field is 2), and replays it into "NombrePDF.pdf" in the user's documents
 * folder, which is then opened. GeneraPDF is the only working entry point; the dialog itself only
 * carries the name and is never shown. Failures are logged, and those that come with an error text
 * are also shown to the user.
 */
#include "IBObjetos/print/THAGRUPAPDF.h"

#include <QApplication>

#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/print/ComandosPdf.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/RegistroPrint.h"

THAGRUPAPDF::THAGRUPAPDF(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HAGRUPAPDF"));
    setWindowTitle(QStringLiteral("Reconstituye PFD"));
}

bool THAGRUPAPDF::GeneraPDF() {
    const QString comandos = EntornoImpresion::FicheroComandosPdf();
    QStringList lineas;
    QString error;
    if (!ComandosPdf::LeeLineas(comandos, lineas, &error)) {
        qCWarning(lcPrint) << "Sin fichero de comandos Pdf:" << error;
        core::mensaje(core::TipoMensaje::Error, error);
        return false;
    }
    // An empty command file is only logged, not shown to the user.
    if (lineas.isEmpty()) {
        qCInfo(lcPrint) << "Fichero de comandos Pdf vacío:" << comandos;
        return false;
    }

    // The override cursor needs a QApplication; under a plain core application it is skipped, and
    // the same flag decides the restore below.
    const bool cursor = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (cursor) QApplication::setOverrideCursor(Qt::WaitCursor);
    // Every failure inside returns from the lambda rather than from the method, so the cursor
    // restore after it runs on each of those paths.
    const bool hecho = [&] {
        // The default is written into the member, so later calls reuse it.
        if (NombrePDF.isEmpty()) NombrePDF = QStringLiteral("NombrePDF");
        // Without its closing "2" the last listing never ended: there is no document to write.
        if (TIBFunciones::TextoToEntero(lineas.constLast().section(u'|', 0, 0)) != 2) {
            qCWarning(lcPrint) << "El fichero de comandos Pdf no termina el documento:" << comandos;
            return false;
        }
        QString carpeta;
        try {
            carpeta = TIBFunciones::MisDocumentos();
        } catch (const std::exception& e) {
            qCWarning(lcPrint) << "Sin carpeta de documentos para el Pdf:" << e.what();
            core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
            return false;
        }
        // For example, with NombrePDF "Ventas" the file is the documents folder + "/Ventas.pdf".
        const QString pdf = carpeta + u'/' + NombrePDF + QStringLiteral(".pdf");
        if (!ComandosPdf::Reconstruye(comandos, pdf, &error)) {
            core::mensaje(core::TipoMensaje::Error, error);
            return false;
        }
        EntornoImp().Abre(pdf);
        return true;
    }();
    if (cursor) QApplication::restoreOverrideCursor();
    return hecho;
}
