// The workstation's CUPS printers through Qt Print Support. With no printer installed the list
// is empty, the current printer is -1 and every job fails with its reason.
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "IBObjetos/core/ImpresoraRaw.h"
#include "IBObjetos/print/RegistroPrint.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TLienzo.h"

// The printer list is read once, here; printers added or removed later are not seen by this
// object.
ImpresorasCups::ImpresorasCups() : nombres_(QPrinterInfo::availablePrinterNames()) {
    actual_ = nombres_.indexOf(QPrinterInfo::defaultPrinterName());
    // With no default printer in the list the first one becomes current; with none installed
    // actual_ stays -1.
    if (actual_ < 0 && !nombres_.isEmpty()) actual_ = 0;
}

QStringList ImpresorasCups::Impresoras() const { return nombres_; }

int ImpresorasCups::Actual() const { return actual_; }

void ImpresorasCups::PonActual(int indice) {
    // An out-of-range index is ignored and the current printer stays as it was.
    if (indice >= 0 && indice < nombres_.size()) actual_ = indice;
}

// Qt names a CUPS printer by its queue, which is also where raw jobs go.
QString ImpresorasCups::Puerto(int indice) const {
    return indice >= 0 && indice < nombres_.size() ? nombres_.at(indice) : QString();
}

QSize ImpresorasCups::TamanoPagina(int indice) const {
    const QSize a4(impresion::AnchoA4, impresion::AltoA4);
    // A bad index, or a printer without a valid default page size, falls back to A4 in the same
    // units.
    if (indice < 0 || indice >= nombres_.size()) return a4;
    const QPageSize pagina = QPrinterInfo::printerInfo(nombres_.at(indice)).defaultPageSize();
    if (!pagina.isValid()) return a4;
    // The size goes through inches: a page of 8.5 x 11 in becomes 8.5 and 11 times
    // UnidadesPorPulgada, each rounded.
    const QSizeF pulgadas = pagina.size(QPageSize::Inch);
    return QSize(qRound(pulgadas.width() * impresion::UnidadesPorPulgada),
                 qRound(pulgadas.height() * impresion::UnidadesPorPulgada));
}

bool ImpresorasCups::ImprimePaginas(int indice, const TDocumentoImpreso& documento, int desde,
                                    int hasta, QString* error) {
    // Each failure is logged and, when the caller asked for it, its reason is stored; the lambda
    // returns false so that each check can return it directly.
    auto falla = [&](const QString& motivo) {
        qCWarning(lcPrint) << "No se imprimió:" << motivo;
        if (error) *error = motivo;
        return false;
    };
    if (indice < 0 || indice >= nombres_.size()) return falla(QStringLiteral("No hay impresora"));
    // The checks run in order (printer index, page count, printer validity, then painting), and
    // the first failure is the one reported.
    if (documento.PageCount() == 0) return falla(QStringLiteral("No hay páginas que imprimir"));
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setPrinterName(nombres_.at(indice));
    if (!impresora.isValid())
        return falla(QStringLiteral("La impresora %1 no está disponible").arg(nombres_.at(indice)));
    impresora.setFullPage(true);  // the pages carry their own margins
    impresora.setDocName(documento.Titulo.isEmpty() ? QStringLiteral("Dalmuro") : documento.Titulo);
    // The page range desde..hasta is handed to the document, which paints it onto the QPrinter.
    if (!documento.Pinta(impresora, desde, hasta))
        return falla(QStringLiteral("No se pudo imprimir en %1").arg(nombres_.at(indice)));
    return true;
}

bool ImpresorasCups::EnviaRaw(const QString& destino, const QByteArray& datos, QString* error) {
    // destino is a queue name of the kind Puerto returns.
    core::ImpresoraRaw raw(destino);
    if (raw.imprime(datos)) return true;
    qCWarning(lcPrint) << "No se envió a" << destino << ":" << raw.error();
    if (error) *error = raw.error();
    return false;
}

bool ImpresorasCups::Configura(QWidget* padre) {
    // There is nothing to configure when no printer is installed.
    if (actual_ < 0) return false;
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setPrinterName(nombres_.at(actual_));
    QPrintDialog dialogo(&impresora, padre);
    if (dialogo.exec() != QDialog::Accepted) return false;
    // The dialog may switch printers; the choice becomes current only if it is in the list read at
    // construction, yet an accepted dialog returns true either way.
    const int elegida = nombres_.indexOf(impresora.printerName());
    if (elegida >= 0) actual_ = elegida;
    return true;
}
