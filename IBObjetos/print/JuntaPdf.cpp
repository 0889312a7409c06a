#include "IBObjetos/print/JuntaPdf.h"

// qpdf's current API, without its old PointerHolder type.
#define POINTERHOLDER_TRANSITION 4

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <exception>
#include <memory>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <vector>

#include "IBObjetos/print/FicheroAparte.h"
#include "IBObjetos/print/RegistroPrint.h"

bool JuntaPdf::Junta(const QStringList& entradas, const QString& salida, QString* error) {
    auto falla = [&](const QString& motivo) {
        if (error) *error = motivo;
        qCWarning(lcPrint) << "No se juntan los Pdf en" << salida << motivo;
        return false;
    };
    if (entradas.isEmpty()) return falla(QStringLiteral("No hay ficheros Pdf que juntar"));
    for (const QString& e : entradas)
        if (!QFileInfo(e).isFile()) return falla(QStringLiteral("No existe el fichero %1").arg(e));

    FicheroAparte aparte(salida);
    QString motivo;
    if (!aparte.Prepara(&motivo)) return falla(motivo);
    const QByteArray nombreAparte = aparte.Nombre();

    QString leyendo;
    try {
        // The inputs stay open until the output is written: their pages are copied from them then.
        std::vector<std::unique_ptr<QPDF>> fuentes;
        QPDF junto;
        junto.emptyPDF();
        QPDFPageDocumentHelper paginas(junto);
        for (const QString& e : entradas) {
            leyendo = e;
            auto fuente = std::make_unique<QPDF>();
            fuente->setSuppressWarnings(true);
            fuente->processFile(QFile::encodeName(e).constData());
            for (QPDFPageObjectHelper& pagina : QPDFPageDocumentHelper(*fuente).getAllPages())
                paginas.addPage(pagina, false);
            fuentes.push_back(std::move(fuente));
        }
        leyendo = salida;
        QPDFWriter escritor(junto, nombreAparte.constData());
        escritor.setStaticID(false);
        escritor.write();
    } catch (const std::exception& ex) {
        qCWarning(lcPrint) << "qpdf:" << ex.what();
        return falla(QStringLiteral("Error en %1: %2").arg(leyendo, QString::fromLocal8Bit(ex.what())));
    }

    if (!aparte.Sustituye(&motivo)) return falla(motivo);
    return true;
}
